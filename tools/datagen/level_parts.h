// The pieces of the level data: the strip patterns read from the level sources, the
// composed collision grids, and the pictures drawn from them. MakeLevels runs them all.
#pragma once

#include <cairo.h>

#include <array>
#include <string>
#include <vector>

#include "level_check.h"

// One strip pattern: 15 rows of 20 tile characters (legend in tools/levels/legend.txt).
struct StripPattern {
    int number = 0;  // the N of "bmp\1\mapN.gd1"
    std::array<std::string, levels::kRows> rows;
    char At(int c, int r) const { return rows[r][c]; }
};

constexpr int kStripColumns = 20;

bool IsSolidTile(char t);

// Reads the eighteen patterns from the level folder; a missing or malformed file fails the
// generator with a message naming the file and line.
std::vector<StripPattern> LoadStripPatterns(const std::string& dir);
const StripPattern& PatternOf(const std::vector<StripPattern>& patterns, int number);

// The collision grid of map index m (0..4): rock outside strips 2..10.
levels::Grid ComposeGrid(const std::vector<StripPattern>& patterns, int m);
// The collision file text: 15 lines of 400 digits.
std::string CollisionText(const levels::Grid& grid);

// The level rules on the sources and the composed maps; fails the generator on a problem.
void CheckLevelSources(const std::vector<StripPattern>& patterns);
void CheckComposedMaps(const std::vector<levels::Grid>& grids);
levels::MapPoints PointsOfMap(int m);

// Pictures.
cairo_surface_t* DrawStrip(const StripPattern& pattern);  // 640 x 480, open tiles transparent
// Fails when a strip picture does not show its pattern: a solid tile drawn see-through, or
// an open tile drawn as if solid.
void CheckStripPicture(const StripPattern& pattern, cairo_surface_t* picture);
cairo_surface_t* DrawRockFace();                          // 640 x 480, opaque
cairo_surface_t* DrawSky(const std::string& gamePath);    // 640 x 480, joins itself
void WriteMapPreviews(const std::vector<StripPattern>& patterns,
                      const std::vector<levels::Grid>& grids);
