// Playing the generated levels with the game's own movement: from every arrival point of
// every map (and the new game's start) the heroine can walk and jump to every gate of that
// map. The rule check of the level tools is cautious on paper; this is the same question
// answered frame by frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "levels_fixture.h"
#include "levels_planner.h"
#include "monsters/monster_movement.h"

namespace {

using level_test::kMaps;

class LevelsPlay : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::filesystem::current_path();
        EnterDataDir();
        game = GameState{};
    }
    void TearDown() override { std::filesystem::current_path(home_); }

    // Puts map m into play for the heroine: its grid, its gates.
    std::vector<level_play::Gate> EnterMap(int m) {
        ReadCollisionFile(kMapCatalogue[m].collisionFile, game.collisionGrid);
        game.mapId = kMapCatalogue[m].code;
        std::vector<level_play::Gate> gates;
        for (const MapWarp& w : kMapCatalogue[m].warps) gates.push_back({w.x, w.y});
        return gates;
    }
    std::filesystem::path home_;
};

TEST_F(LevelsPlay, EveryGateCanBeReachedFromEveryArrival) {
    for (int m = 0; m < kMaps; ++m) {
        std::vector<level_play::Gate> gates = EnterMap(m);
        for (const auto& a : level_test::PointsOf(m).arrivals) {
            level_play::Result r = level_play::Explore(static_cast<float>(a.x), static_cast<float>(a.y), gates, false);
            ASSERT_GT(r.places, 0) << "map " << m + 1 << ": nowhere to land at " << a.what;
            for (size_t g = 0; g < gates.size(); ++g)
                EXPECT_TRUE(r.reached[g]) << "map " << m + 1 << ": the gate at x " << gates[g].x
                                          << " cannot be reached from " << a.what << " ("
                                          << r.places << " places explored)";
        }
    }
}

// Every monster a map places comes down on a floor and is still on the map a second after:
// it walks on while it falls from its spawn point, so a pit a little to its right would
// swallow it as play begins. Moved by the game's own monster pass, the heroine far away.
TEST_F(LevelsPlay, EveryMonsterLandsOnAFloor) {
    for (int m = 0; m < kMaps; ++m) {
        game = GameState{};
        EnterMap(m);
        for (const MapSpawn& s : kMapCatalogue[m].spawns) SpawnMonster(s.kind, s.slot, s.x, s.y);
        game.heroX = 320;
        game.cameraX = -100000;
        for (int frame = 0; frame < 200; ++frame) {
            game.frameCount += 1;
            MoveMonsters();
        }
        for (int kind = 0; kind < kMonsterKindCount; ++kind)
            for (int slot = 0; slot < kSlotsPerKind; ++slot) {
                const MonsterSlot& mon = game.monsterSlots[kind][slot];
                if (mon.state != MonsterState::Alive) continue;
                EXPECT_LT(mon.y, 480) << "map " << m + 1 << ": " << kRoster[kind].name << " " << slot
                                      << " fell into a pit at x " << mon.x;
            }
    }
}

// The search itself, on a small flat synthetic map (columns 40-119) with one obstacle
// between the arrival (column 50) and the gate (columns 110-111): it finds what the heroine can do (a full jump clears three tiles up and a gap of
// five) and nothing she cannot.
TEST_F(LevelsPlay, SearchKnowsHerReach) {
    struct Case {
        const char* name;
        int c0, c1, r0, r1, value;  // cells changed
        int gateFloor;              // row of the floor under the gate
        bool reached;
    };
    constexpr int kFloor = 10;
    const Case cases[] = {
        {"flat", 0, 0, 0, 0, 0, kFloor, true},
        {"step of three up", 80, 119, 7, 9, 1, 7, true},
        {"step of four up", 80, 119, 6, 9, 1, 6, false},
        {"gap of five", 80, 84, kFloor, 14, 0, kFloor, true},
        {"gap of eight", 80, 87, kFloor, 14, 0, kFloor, false},
        {"passage of four rows", 80, 85, 0, kFloor - 5, 1, kFloor, true},
        {"passage of three rows", 80, 85, 0, kFloor - 4, 1, kFloor, false},
    };
    for (const Case& c : cases) {
        for (int r = 0; r < kGridRows; ++r)
            for (int col = 0; col < kGridColumns; ++col)
                game.collisionGrid[r * kGridColumns + col] = (r >= kFloor || col < 40 || col > 119) ? 1 : 0;
        for (int r = c.r0; r <= c.r1; ++r)
            for (int col = c.c0; col <= c.c1; ++col)
                game.collisionGrid[r * kGridColumns + col] = static_cast<std::int8_t>(c.value);
        level_play::Result r = level_play::Explore(50 * 32 + 16, kFloor * 32 - 96,
                                                   {{110 * 32 + 16, c.gateFloor * 32.0f - 96}}, false);
        EXPECT_EQ(r.reached[0], c.reached) << c.name << " (" << r.places << " places explored)";
    }
}

// Writes the runner script of the level tour that the walkthrough scenario plays: from the
// new game through maps 1, 2, 3 and 4, back to 3 and on to 5, each leg the inputs this search
// finds. Run it after changing a level, from the build folder:
//   TESS_TOUR_OUT=../tests/scenarios/levels_tour.sim tests/tessaveril-unit
//       --gtest_also_run_disabled_tests --gtest_filter='*WriteTour*'
// (one command line)
TEST_F(LevelsPlay, DISABLED_WriteTour) {
    struct Leg {
        int map;   // 1-5
        int gate;  // warp slot; -1: the tour ends here
    };
    const Leg legs[] = {{1, 0}, {2, 1}, {3, 1}, {4, 1}, {3, 2}, {5, -1}};
    int x, y, code;
    level_test::NewGameEntry(x, y, code);
    std::string script =
        "# The level tour, written by LevelsPlay.DISABLED_WriteTour (tests/unit/levels_play_test.cpp)\n"
        "# from the generated levels: do not edit by hand, write it again after changing a level.\n"
        "# It starts on the first play frame of a new game. Each leg: the heroine lands, stands\n"
        "# while the entry fade ends (dump, shot), then walks and jumps to a gate and takes it.\n";
    for (const Leg& leg : legs) {
        std::vector<level_play::Gate> gates = EnterMap(leg.map - 1);
        int landing = level_play::Arrive(static_cast<float>(x), static_cast<float>(y));
        ASSERT_GE(landing, 0) << "map " << leg.map;
        constexpr int kStand = 130;  // while the entry fade ends
        script += "# map " + std::to_string(leg.map) + "\nset heroHp 617\n" + std::to_string(landing) + " -\n" +
                  std::to_string(kStand) + " -\ndump\nshot tour_map" + std::to_string(leg.map) + ".png\n";
        if (leg.gate < 0) break;
        level_play::Result r =
            level_play::Explore(static_cast<float>(x), static_cast<float>(y), gates, true, kStand);
        ASSERT_TRUE(r.reached[leg.gate]) << "map " << leg.map;
        script += level_play::ScriptLines(r.inputs[leg.gate]) + "1 -\n1 up\n";
        const MapWarp& w = kMapCatalogue[leg.map - 1].warps[leg.gate];
        x = w.destX + 320;
        y = w.destY;
    }
    const char* out = std::getenv("TESS_TOUR_OUT");
    if (!out) {
        std::printf("%s", script.c_str());
        return;
    }
    FILE* f = std::fopen((home_ / out).c_str(), "w");
    ASSERT_NE(f, nullptr) << out;
    std::fputs(script.c_str(), f);
    std::fclose(f);
}

}  // namespace
