// The levels: the five collision grids composed from the strip patterns, checked against
// the level rules, the eighteen strip pictures, the rock edge and the skies.
#include <vector>

#include "datagen.h"
#include "level_catalogue.h"
#include "level_parts.h"

void MakeLevels() {
    std::vector<StripPattern> patterns = LoadStripPatterns(LevelDir());
    CheckLevelSources(patterns);
    std::vector<levels::Grid> grids;
    for (int m = 0; m < levels::kMapCount; ++m) grids.push_back(ComposeGrid(patterns, m));
    CheckComposedMaps(grids);
    for (int m = 0; m < levels::kMapCount; ++m) {
        std::string text = CollisionText(grids[m]);
        WriteBytes(levels::kMaps[m].collision, std::vector<unsigned char>(text.begin(), text.end()),
                   false);
    }
    for (const auto& p : patterns) {
        cairo_surface_t* picture = DrawStrip(p);
        CheckStripPicture(p, picture);
        WritePicture("bmp\\1\\map" + std::to_string(p.number) + ".gd1", picture, 640, 480);
    }
    WritePicture("bmp\\black.gd1", DrawRockFace(), 640, 480);
    for (const char* sky : {"bmp\\sora.gd1", "bmp\\sorapink.gd1", "bmp\\sorakumo.gd1"})
        WritePicture(sky, DrawSky(sky), 640, 480);
    WriteMapPreviews(patterns, grids);
}
