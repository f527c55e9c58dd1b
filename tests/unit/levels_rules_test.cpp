// The five generated levels: collision files in the game's format, composed as the level
// tools and the game's catalogue both say, and keeping the level rules (floors under gates,
// arrivals and spawns, walled sides, every gate reachable, no dead ends). The rule checker
// itself is tried on a small synthetic map with one fault at a time.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "../../tools/datagen/level_catalogue.h"
#include "levels_fixture.h"

namespace {

using level_test::kMaps;

class Levels : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::filesystem::current_path();
        EnterDataDir();
    }
    void TearDown() override { std::filesystem::current_path(home_); }
    std::filesystem::path home_;
};

std::string HostPath(std::string gamePath) {
    for (char& c : gamePath)
        if (c == '\\') c = '/';
    return gamePath;
}

TEST_F(Levels, CollisionFilesHoldFifteenLinesOf400Digits) {
    for (int m = 0; m < kMaps; ++m) {
        std::ifstream in(HostPath(kMapCatalogue[m].collisionFile), std::ios::binary);
        ASSERT_TRUE(in) << kMapCatalogue[m].collisionFile;
        std::stringstream text;
        text << in.rdbuf();
        std::string line;
        int lines = 0;
        while (std::getline(text, line)) {
            ++lines;
            EXPECT_EQ(line.size(), 400u) << "map " << m + 1 << " line " << lines;
            EXPECT_EQ(line.find_first_not_of("01"), std::string::npos) << "map " << m + 1;
        }
        EXPECT_EQ(lines, 15) << "map " << m + 1;
        int digits = 0;
        level_test::ReadGrid(m, &digits);
        EXPECT_EQ(digits, kGridCells) << "map " << m + 1;
    }
}

// The level tools compose and check the maps from their own copy of the catalogue; it must
// be the game's.
TEST(LevelCatalogue, MatchesTheGamesCatalogue) {
    for (int m = 0; m < kMaps; ++m) {
        const MapEntry& game = kMapCatalogue[m];
        const levels::MapInfo& tool = levels::kMaps[m];
        EXPECT_EQ(game.code, m + 1);
        EXPECT_STREQ(game.skyPicture, tool.sky);
        EXPECT_STREQ(game.collisionFile, tool.collision);
        for (int i = 0; i < kCatalogueStripCount; ++i)
            EXPECT_EQ(std::string(game.strips[i]), "bmp\\1\\map" + std::to_string(tool.strips[i]) + ".gd1")
                << "map " << m + 1 << " strip " << i + 2;
        std::vector<levels::SpawnPoint> spawns;
        for (const auto& s : levels::kSpawns)
            if (s.map == m + 1) spawns.push_back(s);
        ASSERT_EQ(game.spawns.size(), spawns.size()) << "map " << m + 1;
        for (size_t i = 0; i < spawns.size(); ++i) {
            EXPECT_STREQ(kRoster[game.spawns[i].kind].name, spawns[i].kind);
            EXPECT_EQ(game.spawns[i].slot, spawns[i].slot);
            EXPECT_EQ(game.spawns[i].x, spawns[i].x);
            EXPECT_EQ(game.spawns[i].y, spawns[i].y);
        }
        std::vector<levels::WarpPoint> warps;
        for (const auto& w : levels::kWarps)
            if (w.map == m + 1) warps.push_back(w);
        ASSERT_EQ(game.warps.size(), warps.size()) << "map " << m + 1;
        for (size_t i = 0; i < warps.size(); ++i) {
            EXPECT_EQ(game.warps[i].slot, warps[i].slot);
            EXPECT_EQ(game.warps[i].x, warps[i].x);
            EXPECT_EQ(game.warps[i].y, warps[i].y);
            EXPECT_EQ(game.warps[i].destMap, warps[i].destMap);
            EXPECT_EQ(game.warps[i].destX, warps[i].destX);
            EXPECT_EQ(game.warps[i].destY, warps[i].destY);
        }
    }
    int x, y, map;
    level_test::NewGameEntry(x, y, map);
    EXPECT_EQ(map, levels::kNewGameMap);
    EXPECT_EQ(x, levels::kNewGameX);
    EXPECT_EQ(y, levels::kNewGameY);
}

TEST_F(Levels, EveryMapKeepsTheLevelRules) {
    for (int m = 0; m < kMaps; ++m) {
        std::vector<std::string> problems = levels::CheckMap(level_test::ReadGrid(m), level_test::PointsOf(m));
        std::string all;
        for (const auto& p : problems) all += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << "map " << m + 1 << ":" << all;
    }
}

// Every map plays in two tiers: a quarter of its columns raised, in three stretches or
// more, a full screen where a raised route runs over a path she walks under, and monsters
// that come down on the upper tier.
TEST_F(Levels, EveryMapPlaysInTwoTiers) {
    for (int m = 0; m < kMaps; ++m) {
        levels::TierCounts t = levels::CountTiers(level_test::ReadGrid(m), level_test::PointsOf(m));
        std::vector<std::string> problems = levels::CheckTiers(t);
        std::string all;
        for (const auto& p : problems) all += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << "map " << m + 1 << " (" << levels::TierSummary(t) << "):" << all;
    }
}

// Strips meet floor to floor: at every boundary between two strips the ground at the two
// edge columns lies within two tiles, with room above it.
TEST_F(Levels, StripsJoinAtTheirEdges) {
    for (int m = 0; m < kMaps; ++m) {
        levels::Grid g = level_test::ReadGrid(m);
        for (int boundary = 60; boundary <= 200; boundary += 20) {
            int floors[2];
            for (int side = 0; side < 2; ++side) {
                int c = boundary - 1 + side, f = 0;
                while (f < levels::kRows && !levels::Solid(g, c, f)) ++f;
                floors[side] = f;
                EXPECT_TRUE(f >= 11 && f <= 13) << "map " << m + 1 << " column " << c;
            }
            EXPECT_LE(std::abs(floors[0] - floors[1]), 2) << "map " << m + 1 << " column " << boundary;
        }
    }
}

// ---- the checker on a synthetic map: rock outside columns 40-219, a floor from row 10 ----

constexpr int kFloor = 10;
constexpr int kGateColumn = 200;  // the gate's box stands over columns 200-201

void Fill(levels::Grid& g, int c0, int c1, int r0, int r1, int value) {
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r) g[r * levels::kColumns + c] = static_cast<std::uint8_t>(value);
}

levels::Grid FlatMap() {
    levels::Grid g;
    g.fill(1);
    Fill(g, levels::kPlayFirstColumn, levels::kPlayLastColumn, 0, kFloor - 1, 0);
    return g;
}

levels::MapPoints FlatPoints() {
    levels::MapPoints p;
    p.gates.push_back({kGateColumn * 32 + 16, kFloor * 32 - 96});
    p.arrivals.push_back({"the arrival", 60 * 32 + 16, kFloor * 32 - 96});
    p.spawns.push_back({"polin 0", 3200, 108});
    return p;
}

struct Fault {
    const char* name;
    std::function<void(levels::Grid&)> change;
    const char* expected;  // part of a reported problem; empty when the map stays sound
};

TEST(LevelChecker, FindsEachKindOfBrokenLevel) {
    const Fault faults[] = {
        {"sound map", [](levels::Grid&) {}, ""},
        {"gate without floor", [](levels::Grid& g) { Fill(g, 200, 201, kFloor, 14, 0); }, "no floor under it"},
        {"rock in the gate's space", [](levels::Grid& g) { Fill(g, 201, 201, kFloor - 2, kFloor - 2, 1); },
         "space above its floor is blocked"},
        {"pit under a spawn", [](levels::Grid& g) { Fill(g, 99, 100, kFloor, 14, 0); }, "stands over a pit"},
        {"spawn inside rock", [](levels::Grid& g) { Fill(g, 100, 100, 3, 3, 1); }, "appears inside rock"},
        {"pit under the arrival", [](levels::Grid& g) { Fill(g, 60, 61, kFloor, 14, 0); }, "a pit under"},
        {"arrival inside rock", [](levels::Grid& g) { Fill(g, 61, 61, 6, 6, 1); }, "overlaps rock"},
        {"left side open", [](levels::Grid& g) { Fill(g, 39, 39, 5, 5, 0); }, "left edge of the playable area"},
        {"right side open", [](levels::Grid& g) { Fill(g, 220, 220, 2, 2, 0); }, "right edge of the playable area"},
        {"wall of seven", [](levels::Grid& g) { Fill(g, 150, 151, 3, 9, 1); }, "cannot be reached"},
        {"step of three up", [](levels::Grid& g) { Fill(g, 150, 170, 7, 9, 1); }, ""},
        {"step of four up", [](levels::Grid& g) { Fill(g, 150, 170, 6, 9, 1); }, "cannot be reached"},
        {"gap of three", [](levels::Grid& g) { Fill(g, 130, 132, kFloor, 14, 0); }, ""},
        {"gap of five", [](levels::Grid& g) { Fill(g, 130, 134, kFloor, 14, 0); }, "cannot be reached"},
        {"well four deep", [](levels::Grid& g) { Fill(g, 120, 123, kFloor, 13, 0); }, "a dead end"},
        {"well three deep", [](levels::Grid& g) { Fill(g, 120, 123, kFloor, 12, 0); }, ""},
        {"ceiling too low to pass", [](levels::Grid& g) { Fill(g, 140, 145, 0, kFloor - 4, 1); }, "cannot be reached"},
        {"ceiling just high enough", [](levels::Grid& g) { Fill(g, 140, 145, 0, kFloor - 5, 1); }, ""},
    };
    for (const Fault& f : faults) {
        levels::Grid g = FlatMap();
        f.change(g);
        std::vector<std::string> problems = levels::CheckMap(g, FlatPoints());
        std::string all;
        for (const auto& p : problems) all += "\n  " + p;
        if (*f.expected == 0) {
            EXPECT_TRUE(problems.empty()) << f.name << ":" << all;
        } else {
            EXPECT_NE(all.find(f.expected), std::string::npos) << f.name << ": expected \"" << f.expected
                                                               << "\", got:" << all;
        }
    }
}

// ---- the two-tier counts on a synthetic map: ground at row 13, arrival at column 60 ----

levels::Grid GroundMap() {
    levels::Grid g;
    g.fill(1);
    Fill(g, levels::kPlayFirstColumn, levels::kPlayLastColumn, 0, 12, 0);
    return g;
}

TEST(LevelChecker, CountsTheTiers) {
    struct Case {
        const char* name;
        std::function<void(levels::Grid&)> change;
        int raised, stretches;
        bool twoTiers;  // a stretch of a full screen
        int spawnsUp;
    };
    const Case cases[] = {
        {"flat ground", [](levels::Grid&) {}, 0, 0, false, 0},
        {"a knoll three up", [](levels::Grid& g) { Fill(g, 100, 105, 10, 12, 1); }, 6, 1, false, 1},
        {"a knoll two up is not raised", [](levels::Grid& g) { Fill(g, 100, 105, 11, 12, 1); }, 0, 0, false, 0},
        {"two knolls apart", [](levels::Grid& g) { Fill(g, 100, 103, 10, 12, 1), Fill(g, 110, 113, 10, 12, 1); },
         8, 2, false, 1},
        {"a slab out of reach", [](levels::Grid& g) { Fill(g, 104, 130, 7, 7, 1); }, 0, 0, false, 0},
        // A step, then a slab on row 7 over the path: the upper route and the path under it.
        {"a high walk from a step",
         [](levels::Grid& g) { Fill(g, 100, 101, 10, 12, 1), Fill(g, 104, 125, 7, 7, 1); }, 24, 2, true, 1},
        {"a high walk too short",
         [](levels::Grid& g) { Fill(g, 100, 101, 10, 12, 1), Fill(g, 104, 118, 7, 7, 1); }, 17, 2, false, 1},
        // A slab on row 9 cannot be walked under from row 13 (her box needs four open tiles).
        {"a walk too low to pass under",
         [](levels::Grid& g) { Fill(g, 100, 101, 10, 12, 1), Fill(g, 104, 125, 9, 9, 1); }, 24, 2, false, 1},
    };
    levels::MapPoints p;
    p.gates.push_back({kGateColumn * 32 + 16, 13 * 32 - 96});
    p.arrivals.push_back({"the arrival", 60 * 32 + 16, 13 * 32 - 96});
    p.spawns.push_back({"polin 0", 3200, 108, 0.7});
    for (const Case& c : cases) {
        levels::Grid g = GroundMap();
        c.change(g);
        levels::TierCounts t = levels::CountTiers(g, p);
        EXPECT_EQ(t.raisedColumns, c.raised) << c.name;
        EXPECT_EQ(t.raisedStretches, c.stretches) << c.name;
        EXPECT_EQ(t.twoTierColumns >= levels::kTwoTierColumns, c.twoTiers) << c.name << ": " << t.twoTierColumns;
        EXPECT_EQ(t.spawnsUp, c.spawnsUp) << c.name;
        EXPECT_EQ(levels::CheckTiers(t).empty(), false) << c.name;  // none of them has enough
    }
}

}  // namespace
