// The level sources: reading the strip patterns, composing the maps' collision grids and
// the rules that the patterns and the maps must keep.
#include <cstring>
#include <fstream>

#include "datagen.h"
#include "level_catalogue.h"
#include "level_parts.h"

namespace {

// The loader accepts only characters from these two lists, so a new tile must be added to one of
// them. The choice decides whether it collides.
constexpr const char* kSolidTiles = "#S=-";
constexpr const char* kOpenTiles = ".tbfgrmplkv";
// A subset of the open tiles, without '.' and 'v'; 'v' hangs from the tile above it instead.
constexpr const char* kStandingDecor = "tbfgrmplk";  // drawn on the floor below them
constexpr int kEdgeFloorFirst = 11, kEdgeFloorLast = 13;

std::string StripName(int number) { return "map" + std::to_string(number); }

}  // namespace

bool IsSolidTile(char t) { return std::strchr(kSolidTiles, t) != nullptr; }

// Returns the patterns in the order of kStripFileNumbers, each with exactly 15 rows of 20 known
// tiles. The other functions index rows and columns without checking and rely on this.
std::vector<StripPattern> LoadStripPatterns(const std::string& dir) {
    std::vector<StripPattern> patterns;
    for (int number : levels::kStripFileNumbers) {
        std::string path = dir + "/" + StripName(number) + ".txt";
        std::ifstream in(path);
        if (!in) Fail(path + ": cannot read the level source");
        StripPattern p;
        p.number = number;
        int row = 0, lineNo = 0;
        std::string line;
        while (std::getline(in, line)) {
            // Skipped lines are counted too, so that error messages give the line number an editor
            // shows.
            ++lineNo;
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            // Blank lines and ';' comments do not use up a row. Trailing spaces were trimmed
            // above, so open tiles at the end of a row must be written as '.'.
            if (line.empty() || line[0] == ';') continue;
            std::string where = path + ":" + std::to_string(lineNo) + ": ";
            // Tested before the row is stored, since a sixteenth row would be written past the end
            // of the array.
            if (row >= levels::kRows) Fail(where + "more than 15 rows");
            if (static_cast<int>(line.size()) != kStripColumns)
                Fail(where + "a row must be 20 tiles, this one is " + std::to_string(line.size()));
            for (char t : line)
                if (!IsSolidTile(t) && !std::strchr(kOpenTiles, t))
                    Fail(where + "unknown tile '" + std::string(1, t) + "' (see legend.txt)");
            p.rows[row++] = line;
        }
        if (row != levels::kRows) Fail(path + ": 15 rows needed, found " + std::to_string(row));
        patterns.push_back(p);
    }
    return patterns;
}

// The reference points into the vector passed in, so it lasts only while that vector is alive and
// unchanged. An unknown number ends in Fail, which must not return, as there is no pattern to hand
// back.
const StripPattern& PatternOf(const std::vector<StripPattern>& patterns, int number) {
    for (const auto& p : patterns)
        if (p.number == number) return p;
    Fail("no level source for strip " + StripName(number));
}

levels::Grid ComposeGrid(const std::vector<StripPattern>& patterns, int m) {
    levels::Grid g;
    // Starts as solid rock everywhere; the loop then overwrites only the columns of the strips.
    // With the first strip at 2, strip i = 0 fills columns 40 to 59 and i = 8 fills 200 to 219, so
    // the columns on either side stay rock.
    g.fill(1);
    for (int i = 0; i < levels::kStripCount; ++i) {
        const StripPattern& p = PatternOf(patterns, levels::kMaps[m].strips[i]);
        int c0 = (levels::kFirstStrip + i) * kStripColumns;
        for (int r = 0; r < levels::kRows; ++r)
            for (int c = 0; c < kStripColumns; ++c)
                g[r * levels::kColumns + c0 + c] = IsSolidTile(p.At(c, r)) ? 1 : 0;
    }
    return g;
}

std::string CollisionText(const levels::Grid& grid) {
    std::string text;
    // One extra character per row for the newline: 15 * 401 = 6015 in all.
    text.reserve(levels::kRows * (levels::kColumns + 1));
    for (int r = 0; r < levels::kRows; ++r) {
        for (int c = 0; c < levels::kColumns; ++c) text += grid[r * levels::kColumns + c] ? '1' : '0';
        text += '\n';
    }
    return text;
}

// The edge floor row of column c of a pattern, or -1 when the column does not stand on a
// floor there: solid from the floor down, open for six rows above it.
static int EdgeFloor(const StripPattern& p, int c) {
    // Takes the topmost solid tile as the floor. A ledge higher in the column, say at row 5, is
    // therefore found first and gives -1, and a fully open column runs to row 15 and is refused as
    // well.
    int f = 0;
    while (f < levels::kRows && !IsSolidTile(p.At(c, f))) ++f;
    if (f < kEdgeFloorFirst || f > kEdgeFloorLast) return -1;
    for (int r = f; r < levels::kRows; ++r)
        if (!IsSolidTile(p.At(c, r))) return -1;
    for (int r = f - 6; r < f; ++r)
        if (IsSolidTile(p.At(c, r))) return -1;
    return f;
}

// Checks each pattern on its own before comparing neighbours, and stops at the first problem. The
// order matters: once the first loop has passed, every pattern has a real floor row at both edges.
void CheckLevelSources(const std::vector<StripPattern>& patterns) {
    for (const auto& p : patterns) {
        std::string name = StripName(p.number) + ".txt: ";
        for (int c : {0, kStripColumns - 1})
            if (EdgeFloor(p, c) < 0)
                Fail(name + "column " + std::to_string(c) +
                     " must stand on a floor at row 11, 12 or 13, solid below and open above, "
                     "so that it joins the next strip");
        for (int r = 0; r < levels::kRows; ++r)
            for (int c = 0; c < kStripColumns; ++c) {
                char t = p.At(c, r);
                std::string at = name + "'" + std::string(1, t) + "' at column " +
                                 std::to_string(c) + ", row " + std::to_string(r);
                // Decor in the bottom row fails, having nothing below it. The row test comes first
                // so that At is not asked for row 15.
                if (std::strchr(kStandingDecor, t) && (r + 1 >= levels::kRows || !IsSolidTile(p.At(c, r + 1))))
                    Fail(at + " must stand on a solid tile");
                // Likewise, a 'v' in the top row fails before row -1 could be read.
                if (t == 'v' && (r == 0 || !IsSolidTile(p.At(c, r - 1))))
                    Fail(at + " must hang from a solid tile");
            }
    }
    // Neighbours in every map: their edge floors within two tiles of each other.
    for (int m = 0; m < levels::kMapCount; ++m)
        for (int i = 0; i + 1 < levels::kStripCount; ++i) {
            const StripPattern& a = PatternOf(patterns, levels::kMaps[m].strips[i]);
            const StripPattern& b = PatternOf(patterns, levels::kMaps[m].strips[i + 1]);
            // The last column of the left strip meets column 0 of the right one. Neither value can
            // be -1 here, which would make the difference meaningless.
            int fa = EdgeFloor(a, kStripColumns - 1), fb = EdgeFloor(b, 0);
            if (fa - fb > 2 || fb - fa > 2)
                Fail("map " + std::to_string(m + 1) + ": " + StripName(a.number) + " and " +
                     StripName(b.number) + " meet at floors more than two tiles apart");
        }
}

// Gathers a map's points from the level tables for both the rule checks and the previews, so the
// pictures mark the same points the rules test. m counts from 0 but the tables number maps from 1,
// hence code.
levels::MapPoints PointsOfMap(int m) {
    int code = m + 1;
    levels::MapPoints pts;
    pts.monsterW = levels::kMonsterBoxW;
    pts.monsterH = levels::kMonsterBoxH;
    for (const auto& w : levels::kWarps) {
        if (w.map == code) pts.gates.push_back({w.x, w.y});
        // Not an else: a warp that leads back to its own map adds both a gate and an arrival. The
        // arrival's x is destX plus 320, half a strip's width, so a destX of 1000 gives 1320; the
        // new game's start below is used as it stands.
        if (w.destMap == code)
            pts.arrivals.push_back({"the arrival from map " + std::to_string(w.map) + " (x " +
                                        std::to_string(w.destX + 320) + ")",
                                    w.destX + 320, w.destY});
    }
    if (code == levels::kNewGameMap)
        pts.arrivals.push_back({"the new game's start", levels::kNewGameX, levels::kNewGameY});
    for (const auto& s : levels::kSpawns) {
        if (s.map != code) continue;
        // Zero marks a kind not found in kKindSpeeds, so a spawn without a positive speed stops
        // the generator instead of being tested as standing still.
        double speed = 0;
        for (const auto& k : levels::kKindSpeeds)
            if (std::strcmp(k.kind, s.kind) == 0) speed = k.speed;
        if (speed <= 0) Fail(std::string("no spawn speed for ") + s.kind);
        pts.spawns.push_back({std::string(s.kind) + " " + std::to_string(s.slot), s.x, s.y, speed});
    }
    return pts;
}

// Expects one grid per map, in map order. The tier rules run only on a map that CheckMap passes.
// All problems found for a map go into one message, but the first bad map ends the run, so later
// maps are not reported.
void CheckComposedMaps(const std::vector<levels::Grid>& grids) {
    for (int m = 0; m < levels::kMapCount; ++m) {
        levels::MapPoints points = PointsOfMap(m);
        std::vector<std::string> problems = levels::CheckMap(grids[m], points);
        if (problems.empty()) problems = levels::CheckTiers(levels::CountTiers(grids[m], points));
        if (problems.empty()) continue;
        std::string all = "map " + std::to_string(m + 1) + " breaks the level rules:";
        for (const auto& p : problems) all += "\n  " + p;
        Fail(all);
    }
}
