// Whole-map previews for level design: each map's sky, rock edges and strips as the game
// lays them out, with the gates (gold), the arrival points and where the heroine lands from
// them (teal, copper) and the monsters' spawn points with the way they drift as they fall
// (red), at half size. Written next to the data set (level-previews/mapN.png), not into it.
#include <cstdio>
#include <filesystem>
#include <map>

#include "datagen.h"
#include "level_catalogue.h"
#include "level_paint.h"
#include "level_parts.h"

using namespace lvpaint;
namespace fs = std::filesystem;

namespace {

// Panels are 640 world pixels wide and both ends are included, so the picture covers 11 panels:
// 7040 by 480 world pixels, or 3520 by 240 at half scale.
constexpr int kFirstPanel = 1, kLastPanel = 11;  // the rock just outside the playable strips
constexpr double kScale = 0.5;

// Turns a game path with backslashes into a file under OutDir and loads it as PNG, whatever its
// extension. The pictures must already have been written there. Cairo reports a failed read
// through the surface's status, hence the check before use. The caller owns the surface.
cairo_surface_t* ReadPicture(const std::string& gamePath) {
    std::string p = gamePath;
    for (char& c : p)
        if (c == '\\') c = '/';
    fs::path full = fs::path(OutDir()) / p;
    cairo_surface_t* s = cairo_image_surface_create_from_png(full.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) Fail(gamePath + ": cannot read back for the preview");
    return s;
}

// x and y are the top left corner in world pixels. The fill keeps the path so that the stroke can
// outline the same rectangle; the line width of 3 comes out as 1.5 pixels at half scale.
void Box(cairo_t* cr, double x, double y, double w, double h, Rgb colour) {
    cairo_rectangle(cr, x, y, w, h);
    Set(cr, colour, 0.25);
    cairo_fill_preserve(cr);
    Set(cr, colour);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

}  // namespace

void WriteMapPreviews(const std::vector<StripPattern>&, const std::vector<levels::Grid>& grids) {
    fs::path dir = fs::path(OutDir()).parent_path() / "level-previews";
    fs::create_directories(dir);
    std::map<std::string, cairo_surface_t*> pictures;
    // Reads each picture once and shares it between the maps, since skies, strips and the rock can
    // recur. The map owns the surfaces, so users of the lambda must not destroy them.
    auto picture = [&](const std::string& path) {
        auto it = pictures.find(path);
        if (it != pictures.end()) return it->second;
        return pictures[path] = ReadPicture(path);
    };
    const double worldLeft = kFirstPanel * 640.0, worldRight = (kLastPanel + 1) * 640.0;
    int width = static_cast<int>((worldRight - worldLeft) * kScale);
    int height = static_cast<int>(480 * kScale);
    for (int m = 0; m < levels::kMapCount; ++m) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(s);
        cairo_scale(cr, kScale, kScale);
        // From here on everything is drawn in world coordinates: world x 1280 lands at (1280 -
        // 640) * 0.5 = 320 in the picture.
        cairo_translate(cr, -worldLeft, 0);
        // The sky goes down first because the open tiles of the strips are transparent and let it
        // show through.
        for (double x = worldLeft; x < worldRight; x += 640) {
            cairo_set_source_surface(cr, picture(levels::kMaps[m].sky), x, 0);
            cairo_paint(cr);
        }
        for (int i = kFirstPanel; i <= kLastPanel; ++i) {
            // With strips at panels 2 to 10, panel 2 takes strips[0] and panel 10 takes strips[8];
            // panels 1 and 11 get the rock picture.
            bool strip = i >= levels::kFirstStrip && i < levels::kFirstStrip + levels::kStripCount;
            std::string path = strip ? "bmp\\1\\map" + std::to_string(levels::kMaps[m].strips[i - levels::kFirstStrip]) + ".gd1"
                                     : std::string("bmp\\black.gd1");
            cairo_set_source_surface(cr, picture(path), i * 640.0, 0);
            cairo_paint(cr);
        }
        // Strip boundaries.
        for (int i = kFirstPanel; i <= kLastPanel + 1; ++i) {
            cairo_move_to(cr, i * 640.0, 0);
            cairo_line_to(cr, i * 640.0, 12);
            Set(cr, kWhite, 0.8);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        levels::MapPoints pts = PointsOfMap(m);
        std::printf("level preview map%d.png: %s\n", m + 1,
                    levels::TierSummary(levels::CountTiers(grids[m], pts)).c_str());
        // The gate's point is not the centre of its box: 36 pixels lie above it and 92 below.
        for (const auto& g : pts.gates) Box(cr, g.x - 64, g.y - 36, 128, 128, kGold);
        for (const auto& a : pts.arrivals) {
            Box(cr, a.x - 16, a.y - 56, 32, 112, kHeroCloak);
            levels::Stand st;
            std::string why;
            // The landing box is drawn only when the drop succeeds. Its bottom edge is one pixel
            // above the top of tile row st.f: for row 12 it spans y 271 to 383, and the row starts
            // at 384.
            if (levels::DropHeroine(grids[m], a.x, a.y, st, why))
                Box(cr, a.x - 16, st.f * 32 - 113, 32, 112, kHeroHair);
        }
        for (const auto& sp : pts.spawns) {
            Box(cr, sp.x - pts.monsterW / 2.0, sp.y - pts.monsterH / 2.0, pts.monsterW, pts.monsterH, kUiRed);
            // Where it comes down: it walks on while it falls.
            float x = static_cast<float>(sp.x);
            // x goes in as the spawn position and is read back below as the place where the fall
            // ended.
            levels::MonsterSettles(grids[m], x, static_cast<float>(sp.y), static_cast<float>(sp.speed),
                                   pts.monsterW, pts.monsterH);
            double dashes[] = {8, 8};
            cairo_set_dash(cr, dashes, 2, 0);
            cairo_move_to(cr, sp.x, sp.y + pts.monsterH / 2.0);
            // The line always ends at y 400, so its end shows how far the monster drifts sideways,
            // not the height at which it settles.
            cairo_line_to(cr, x, 400);
            Set(cr, kUiRed, 0.8);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            // The dash pattern stays set on the context, so without this reset the next monster's
            // box would get a dashed outline.
            cairo_set_dash(cr, nullptr, 0, 0);
        }
        cairo_destroy(cr);
        fs::path file = dir / ("map" + std::to_string(m + 1) + ".png");
        if (cairo_surface_write_to_png(s, file.c_str()) != CAIRO_STATUS_SUCCESS)
            Fail(file.string() + ": cannot write the preview");
        cairo_surface_destroy(s);
    }
    // Released only after the last map, because every map draws from the same cache.
    for (auto& [path, surface] : pictures) cairo_surface_destroy(surface);
}
