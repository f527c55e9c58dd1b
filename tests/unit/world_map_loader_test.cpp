/*
 * Loads maps through LoadMap and compares the global `game` with tables written out by hand:
 * monsters, warps, the heroine's entry state, the layers and the collision grid. The MapLoad
 * fixture gives such a test a fresh `game` and an empty working folder, so file contents come from
 * what the test itself writes. Random speeds can be predicted because a fresh `game` starts the
 * generator at state 1 and each spawn takes one draw, which makes the order of spawn calls part of
 * what is checked. The catalogue lookups need neither folder nor game state and run as plain
 * tests.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game_state.h"
#include "monsters/roster.h"
#include "world/collision_file.h"
#include "world/map_catalogue.h"
#include "world/map_loader.h"

namespace fs = std::filesystem;

namespace {

// Runs each test in an empty folder of its own (no data files: every picture stays invalid
// and every collision file is missing unless the test writes one).
class MapLoad : public ::testing::Test {
protected:
    // The old working folder is saved before the switch, because TearDown has to return to it.
    void SetUp() override {
        home_ = fs::current_path();
        dir_ = fs::temp_directory_path() /
               ("tess_world_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would bring its files into the
        // test.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        game = GameState{};
    }
    // The test folder is left before it is deleted, so the process never stands in a removed
    // directory.
    void TearDown() override {
        fs::current_path(home_);
        fs::remove_all(dir_);
    }
    static void Write(const std::string& path, const std::string& text) {
        fs::path p(path);
        // A bare name such as "bare.col" has an empty parent path, which is nothing to create.
        if (p.has_parent_path()) fs::create_directories(p.parent_path());
        // Binary mode keeps "\r\n" exactly as given. The stream is a temporary, so the file is
        // flushed and closed at the end of this statement, before a reader opens it.
        std::ofstream(p, std::ios::binary) << text;
    }
    fs::path home_, dir_;
};

// The generator's draws from state 1, worked out here on their own.
std::vector<int> Draws(int n) {
    std::vector<int> out;
    std::uint32_t s = 1;
    for (int i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps at 32 bits, which is the generator's modulus. From state 1 the
        // first step gives 214013 + 2531011 = 2745024.
        s = s * 214013u + 2531011u;
        // Bits 16 to 30 form the draw, 0 to 32767. State 2745024 gives 41.
        out.push_back(static_cast<int>((s >> 16) & 0x7FFF));
    }
    return out;
}

struct Placed {
    int kind, slot;
    float x, y;
};
// The destination map comes before its coordinates here, while PlaceWarp takes it last.
struct Warp {
    int slot;
    float x, y;
    int destMap, destX, destY;
};
struct MapCase {
    std::int8_t code;
    // Counts calls, not occupied slots: map 5 makes 19 calls for 18 monsters, since one slot is
    // placed twice.
    int spawnCalls;
    std::vector<Placed> monsters;  // every occupied slot after the load
    std::vector<Warp> warps;       // every active warp slot
};

// Warps come in pairs. A destination lies 320 left of and 24 above the warp that leads back: map 1
// sends her to (1648, 264) on map 2, whose return warp stands at (1968, 288). The 320 is the
// heroine's screen x, as the destination x is a camera position. Moving one warp therefore means
// changing its partner's destination too.
const MapCase kMaps[] = {
    {1, 13,
     {{Kind::polin, 0, 2240, 108}, {Kind::polin, 10, 3200, 108}, {Kind::polin, 19, 3840, 108},
      {Kind::polin, 15, 4480, 108}, {Kind::polin, 4, 5760, 108}, {Kind::polin, 2, 3392, 108},
      {Kind::doro, 15, 2400, 108}, {Kind::doro, 4, 3200, 108}, {Kind::doro, 8, 4480, 108},
      {Kind::doro, 2, 5760, 108}, {Kind::fabl, 4, 4000, 108}, {Kind::fabl, 8, 4480, 108},
      {Kind::fabl, 2, 5760, 108}},
     {{0, 6352, 320, 2, 1648, 264}}},
    {2, 16,
     {{Kind::polin, 10, 3200, 108}, {Kind::polin, 19, 3840, 108}, {Kind::polin, 4, 5760, 108},
      {Kind::polin, 2, 3392, 108}, {Kind::doro, 15, 2304, 108}, {Kind::doro, 4, 3200, 108},
      {Kind::doro, 2, 5440, 108}, {Kind::fabl, 1, 4000, 108}, {Kind::fabl, 13, 5440, 108},
      {Kind::fabl, 4, 2112, 108}, {Kind::fabl, 8, 3200, 108}, {Kind::fabl, 2, 5760, 108},
      {Kind::flog, 0, 3360, 108}, {Kind::flog, 10, 4000, 108}, {Kind::flog, 19, 5920, 108},
      {Kind::luna, 19, 5920, 108}},
     {{0, 1968, 288, 1, 6032, 296}, {1, 6288, 320, 3, 6032, 232}}},
    {3, 22,
     {{Kind::polin, 10, 3200, 108}, {Kind::polin, 19, 3840, 108}, {Kind::polin, 15, 4480, 108},
      {Kind::polin, 4, 5120, 108}, {Kind::polin, 8, 2848, 108}, {Kind::doro, 15, 2304, 108},
      {Kind::doro, 4, 3200, 108}, {Kind::doro, 2, 4800, 108}, {Kind::fabl, 1, 4000, 108},
      {Kind::fabl, 13, 4800, 108}, {Kind::fabl, 4, 2432, 108}, {Kind::fabl, 8, 3200, 108},
      {Kind::fabl, 3, 5760, 108}, {Kind::fabl, 6, 3072, 108}, {Kind::fabl, 12, 5120, 108},
      {Kind::flog, 3, 3360, 108}, {Kind::flog, 13, 4640, 108}, {Kind::flog, 0, 2400, 108},
      {Kind::flog, 10, 2720, 108}, {Kind::flog, 19, 5280, 108}, {Kind::luna, 10, 4000, 108},
      {Kind::luna, 14, 2720, 108}},
     {{0, 6352, 256, 2, 5968, 296}, {1, 5904, 320, 4, 2128, 296},
      {2, 2064, 320, 5, 5392, 232}, {3, 2352, 320, 4, 1712, 296}}},
    {4, 1, {{Kind::wil, 2, 2176, 236}},
     {{0, 2448, 320, 3, 5584, 296}, {1, 2032, 320, 3, 2032, 296}}},
    // luna slot 8 is placed twice: the second call (x 3200) is the one that stands.
    {5, 19,
     {{Kind::polin, 15, 4480, 108}, {Kind::luna, 8, 3200, 108}, {Kind::luna, 18, 4480, 108},
      {Kind::doro, 15, 2080, 108}, {Kind::doro, 4, 3200, 108}, {Kind::doro, 8, 4480, 108},
      {Kind::doro, 2, 4800, 108}, {Kind::fabl, 13, 4800, 108}, {Kind::fabl, 4, 3072, 108},
      {Kind::fabl, 6, 3072, 108}, {Kind::fabl, 12, 5120, 108}, {Kind::flog, 13, 4640, 108},
      {Kind::flog, 0, 2176, 108}, {Kind::flog, 10, 2720, 108}, {Kind::flog, 19, 5280, 108},
      {Kind::spore, 16, 5920, 108}, {Kind::hebi, 15, 2784, 108}, {Kind::hebi, 4, 4064, 108}},
     {{0, 5712, 256, 3, 1744, 296}}},
};

// Each map places exactly its monsters and warps, whatever the slots held before.
TEST_F(MapLoad, EachMapPlacesItsMonstersAndWarps) {
    for (const MapCase& c : kMaps) {
        SCOPED_TRACE("map " + std::to_string(c.code));
        game = GameState{};
        // Every slot starts occupied, so one that the load fails to clear shows up as a leftover.
        for (auto& kindSlots : game.monsterSlots)
            for (MonsterSlot& m : kindSlots) m.state = MonsterState::Alive;
        for (WarpSlot& w : game.warpSlots) w.active = 1;

        LoadMap(c.code);

        std::map<std::pair<int, int>, const Placed*> want;
        // A slot listed twice would keep just its last entry, so the tables name each slot once.
        // The pointers stay valid because kMaps is static.
        for (const Placed& p : c.monsters) want[{p.kind, p.slot}] = &p;
        for (int k = 0; k < kMonsterKindCount; ++k) {
            for (int s = 0; s < kSlotsPerKind; ++s) {
                const MonsterSlot& m = game.monsterSlots[k][s];
                auto it = want.find({k, s});
                if (it == want.end()) {
                    EXPECT_EQ(m.state, MonsterState::Empty) << kRoster[k].name << " " << s;
                    continue;
                }
                EXPECT_EQ(m.state, MonsterState::Alive) << kRoster[k].name << " " << s;
                EXPECT_FLOAT_EQ(m.x, it->second->x) << kRoster[k].name << " " << s;
                EXPECT_FLOAT_EQ(m.y, it->second->y) << kRoster[k].name << " " << s;
                EXPECT_EQ(m.hp, kRoster[k].spawnHp);
                // The exact speed depends on the draw and is checked in
                // SpeedsFollowTheDrawsInCallOrder.
                EXPECT_GT(m.speed, 0);
            }
        }
        std::uint32_t state = 1;
        // Steps the state once per expected call. A missing, extra or repeated call leaves a
        // different final state even when the slots look right.
        for (int i = 0; i < c.spawnCalls; ++i) state = state * 214013u + 2531011u;
        EXPECT_EQ(game.randState, state) << "one draw per SpawnMonster call";

        for (int i = 0; i < kWarpSlotCount; ++i) {
            const WarpSlot& w = game.warpSlots[i];
            if (i >= static_cast<int>(c.warps.size())) {
                EXPECT_EQ(w.active, 0) << "warp " << i;
                continue;
            }
            // Expected warps are matched by position, so a table must list them from slot 0
            // upwards without gaps.
            const Warp& e = c.warps[i];
            EXPECT_EQ(w.active, 1);
            EXPECT_FLOAT_EQ(w.x, e.x);
            EXPECT_FLOAT_EQ(w.y, e.y);
            EXPECT_EQ(w.destMap, e.destMap);
            EXPECT_EQ(w.destX, e.destX);
            EXPECT_EQ(w.destY, e.destY);
        }
    }
}

// The speeds are those of the draws in call order: map 1's first polin takes the first draw,
// map 5's luna in slot 8 the ninth (its second placing).
TEST_F(MapLoad, SpeedsFollowTheDrawsInCallOrder) {
    // Map 5 makes the most calls used here, 19, so r[18] is the last draw needed.
    std::vector<int> r = Draws(19);
    LoadMap(1);
    // The draw becomes a percentage from 90 to 110 of the kind's base speed. The first draw is 41:
    // 41 % 21 + 90 = 110, so this polin gets 0.7 * 110 / 100 = 0.77.
    EXPECT_FLOAT_EQ(game.monsterSlots[Kind::polin][0].speed,
                    static_cast<float>(0.7 * (r[0] % 21 + 90) / 100));
    // Six polins are placed first, so this doro takes the seventh draw.
    EXPECT_FLOAT_EQ(game.monsterSlots[Kind::doro][15].speed,
                    static_cast<float>(0.8 * (r[6] % 21 + 90) / 100));
    EXPECT_FLOAT_EQ(game.monsterSlots[Kind::fabl][2].speed,
                    static_cast<float>(0.4 * (r[12] % 21 + 90) / 100));

    // Puts the generator back to state 1. Without it map 5 would go on from map 1's fourteenth
    // draw.
    game = GameState{};
    LoadMap(5);
    EXPECT_FLOAT_EQ(game.monsterSlots[Kind::luna][8].speed,
                    static_cast<float>(1.2 * (r[8] % 21 + 90) / 100));
    EXPECT_FLOAT_EQ(game.monsterSlots[Kind::hebi][4].speed,
                    static_cast<float>(1.0 * (r[18] % 21 + 90) / 100));
}

// What a load resets and what it leaves to the heroine.
TEST_F(MapLoad, EntryStateOfTheHeroineAndTheView) {
    // Fields start at values unlike those expected after a reset, so a reset and a kept value can
    // be told apart.
    game.savedX = 1648;
    game.savedY = 264;
    game.heroX = 320;
    game.heroY = 1800;
    game.heroVy = 4;
    game.heroAirborne = 0;
    game.heroHp = 33;
    game.holyActive = 2;
    game.holyTimer = 300;
    game.holyShiftX = -55;
    game.hiruActive = 1;
    game.blessState = 2;
    game.frameCount = 999;
    game.entryFade = 3;

    LoadMap(2);

    EXPECT_EQ(game.mapId, 2);
    // The saved x goes to the camera and the saved y to the heroine. Her own x stays at 320 on
    // screen, which puts her at world x 1968.
    EXPECT_FLOAT_EQ(game.cameraX, 1648);
    EXPECT_FLOAT_EQ(game.heroY, 264);
    EXPECT_FLOAT_EQ(game.heroX, 320);
    EXPECT_FLOAT_EQ(game.heroVy, 0);
    EXPECT_EQ(game.heroAirborne, 1);
    EXPECT_EQ(game.heroResetPending, 1);
    EXPECT_EQ(game.holyActive, 0);
    EXPECT_FLOAT_EQ(game.holyTimer, 0);
    EXPECT_FLOAT_EQ(game.holyShiftX, 0);
    // Kept: points, the other skills, the frame counter.
    EXPECT_EQ(game.heroHp, 33);
    EXPECT_EQ(game.hiruActive, 1);
    EXPECT_EQ(game.blessState, 2);
    EXPECT_EQ(game.frameCount, 999u);
    // The layers of a map.
    EXPECT_EQ(game.skyDivisor, 7);
    EXPECT_EQ(game.middleDivisor, 7);
    EXPECT_EQ(game.mapDivisor, 1);
    EXPECT_EQ(game.entryFade, 127);
    EXPECT_EQ(game.middleImage, -1);
}

// A code the catalogue does not hold: the map objects are reset and the layers emptied, the
// grid keeps the previous map's content and nothing is placed.
TEST_F(MapLoad, UnknownCodeEmptiesTheLayersAndKeepsTheGrid) {
    // 0 and 6 lie just outside the known codes 1 to 5; -3 and 127 try a negative code and the
    // largest one the type holds.
    for (std::int8_t code : {std::int8_t{0}, std::int8_t{6}, std::int8_t{-3}, std::int8_t{127}}) {
        game = GameState{};
        game.collisionGrid[123] = 1;
        game.skyImages[0] = game.skyImages[1] = 5;
        game.mapStrips[7] = 9;
        game.monsterSlots[Kind::polin][3].state = MonsterState::Alive;
        game.warpSlots[2].active = 1;
        game.entryFade = 0;
        LoadMap(code);
        EXPECT_EQ(game.mapId, code);
        EXPECT_EQ(game.collisionGrid[123], 1);
        EXPECT_EQ(game.skyImages[0], -1);
        EXPECT_EQ(game.skyImages[1], -1);
        EXPECT_EQ(game.mapStrips[7], -1);
        EXPECT_EQ(game.monsterSlots[Kind::polin][3].state, MonsterState::Empty);
        EXPECT_EQ(game.warpSlots[2].active, 0);
        // The fade that a known map sets to 127 is not started.
        EXPECT_EQ(game.entryFade, 0);
        // No monster is spawned, so no draw is taken.
        EXPECT_EQ(game.randState, 1u);
    }
}

TEST(MapCatalogue, StripPicturesOfAMap) {
    const MapEntry* map4 = FindMap(4);
    ASSERT_NE(map4, nullptr);
    EXPECT_STREQ(map4->skyPicture, "bmp\\sorapink.gd1");
    EXPECT_STREQ(map4->collisionFile, "bmp\\4\\4.col");
    // Map 4 borrows its pictures from map 1's folder for strips 2 to 10; the strips on either side
    // are black.
    const char* want[kMapStripCount] = {
        "bmp\\black.gd1",      "bmp\\black.gd1",      "bmp\\1\\map10.gd1", "bmp\\1\\map26.gd1",
        "bmp\\1\\map10.gd1",   "bmp\\1\\map15.gd1",   "bmp\\1\\map1.gd1",  "bmp\\1\\map5.gd1",
        "bmp\\1\\map15.gd1",   "bmp\\1\\map6.gd1",    "bmp\\1\\map4.gd1",  "bmp\\black.gd1",
        "bmp\\black.gd1",      "bmp\\black.gd1",      "bmp\\black.gd1",    "bmp\\black.gd1",
        "bmp\\black.gd1",      "bmp\\black.gd1",      "bmp\\black.gd1",    "bmp\\black.gd1"};
    for (int i = 0; i < kMapStripCount; ++i) EXPECT_STREQ(StripPicture(*map4, i), want[i]) << i;
    EXPECT_EQ(FindMap(0), nullptr);
    EXPECT_EQ(FindMap(6), nullptr);
}

TEST(MapCatalogue, MusicTrackOfEachCode) {
    // Neighbouring codes pin where the track changes, as with 9, 10 and 12 giving 1, 3 and 2.
    // Codes past either end, such as -1 and 100, fall back to track 1.
    const std::pair<int, int> cases[] = {
        {0, 1},  {1, 1},  {5, 1},  {9, 1},  {10, 3}, {11, 3}, {12, 2}, {18, 4}, {19, 2},
        {22, 4}, {26, 4}, {32, 5}, {36, 5}, {45, 5}, {46, 2}, {50, 3}, {51, 4}, {60, 4},
        {65, 2}, {71, 1}, {72, 3}, {73, 1}, {79, 1}, {80, 5}, {81, 4}, {84, 2}, {90, 6},
        {99, 6}, {100, 1}, {127, 1}, {-1, 1}, {-128, 1},
    };
    for (auto [code, track] : cases) EXPECT_EQ(MusicTrackOfMap(code), track) << code;
}

std::string Digits(int n, int seed) {
    std::string s;
    // Seed 1 gives "001001..." and seed 2 "010010...". A reader that slips by one cell therefore
    // meets a mismatch within three digits.
    for (int i = 0; i < n; ++i) s += ((i * 7 + seed) % 3 == 0) ? '1' : '0';
    return s;
}

// Separators of any kind between the digits read like the bare digits; digits past the
// 6000th are never read.
TEST_F(MapLoad, CollisionReaderSkipsEverythingButTheDigits) {
    std::string bare = Digits(kGridCells, 1);
    std::string noisy;
    for (int i = 0; i < kGridCells; ++i) {
        noisy += bare[i];
        if (i % 400 == 399) noisy += "\r\n";
        else if (i % 37 == 0) noisy += " ,x9\t2";
    }
    Write("bare.col", bare);
    // The header has neither 0 nor 1; either one would be read as a cell and shift the whole grid.
    Write("noisy.col", "header 23456789\n" + noisy);
    Write("long.col", bare + Digits(500, 2));

    std::int8_t a[kGridCells], b[kGridCells], c[kGridCells];
    EXPECT_EQ(ReadCollisionFile("bare.col", a), kGridCells);
    EXPECT_EQ(ReadCollisionFile("noisy.col", b), kGridCells);
    EXPECT_EQ(ReadCollisionFile("long.col", c), kGridCells);
    for (int i = 0; i < kGridCells; ++i) {
        // Cells hold the numbers 0 and 1, not the characters. ASSERT stops at the first bad cell
        // instead of reporting thousands.
        ASSERT_EQ(a[i], bare[i] - '0') << i;
        ASSERT_EQ(b[i], a[i]) << i;
        ASSERT_EQ(c[i], a[i]) << i;
    }
}

// A short file fills what it has; every cell it does not supply is open, as are all cells
// of a missing file (the heroine then falls and the fall brings her back; nothing crashes).
TEST_F(MapLoad, CollisionReaderOpensTheCellsAFileDoesNotSupply) {
    // 450 digits fill row 0 and the first 50 cells of row 1, so the file ends in the middle of a
    // row.
    Write("short.col", std::string(450, '1'));
    std::int8_t grid[kGridCells];
    // Solid cells beforehand prove that the reader itself opens the rest.
    for (auto& cell : grid) cell = 1;
    EXPECT_EQ(ReadCollisionFile("short.col", grid), 450);
    for (int i = 0; i < kGridCells; ++i) ASSERT_EQ(grid[i], i < 450 ? 1 : 0) << i;

    for (auto& cell : grid) cell = 1;
    EXPECT_EQ(ReadCollisionFile("missing.col", grid), 0);
    for (int i = 0; i < kGridCells; ++i) ASSERT_EQ(grid[i], 0) << i;

    Write("empty.col", "");
    for (auto& cell : grid) cell = 1;
    EXPECT_EQ(ReadCollisionFile("empty.col", grid), 0);
    for (int i = 0; i < kGridCells; ++i) ASSERT_EQ(grid[i], 0) << i;
}

// The map's own file, found by its game path with backslashes.
TEST_F(MapLoad, LoadReadsTheMapsCollisionFile) {
    std::string grid(kGridCells, '0');
    // The last row, column 77: index 14 * 400 + 77 = 5677.
    grid[14 * kGridColumns + 77] = '1';
    Write("bmp/3/3.col", grid);
    for (auto& cell : game.collisionGrid) cell = 1;
    LoadMap(3);
    for (int i = 0; i < kGridCells; ++i)
        ASSERT_EQ(game.collisionGrid[i], i == 14 * kGridColumns + 77 ? 1 : 0) << i;
    // Loading a map whose file is missing leaves no cell of the previous map behind.
    LoadMap(2);
    // The solid cell from map 3 must be gone as well.
    for (int i = 0; i < kGridCells; ++i) ASSERT_EQ(game.collisionGrid[i], 0) << i;
}

TEST_F(MapLoad, PlaceWarpFillsOneSlot) {
    PlaceWarp(7, 100.5f, 200, 300, 400, 5);
    const WarpSlot& w = game.warpSlots[7];
    EXPECT_EQ(w.active, 1);
    EXPECT_FLOAT_EQ(w.x, 100.5f);
    EXPECT_FLOAT_EQ(w.y, 200);
    EXPECT_EQ(w.destX, 300);
    EXPECT_EQ(w.destY, 400);
    EXPECT_EQ(w.destMap, 5);
    PlaceWarp(20, 1, 1, 1, 1, 1);  // no such slot
    PlaceWarp(-1, 1, 1, 1, 1, 1);
    int active = 0;
    // `active` is 0 or 1, so the sum counts the warps in use. A total of 1 shows that the two
    // calls with slots out of range switched on no other slot.
    for (const WarpSlot& s : game.warpSlots) active += s.active;
    EXPECT_EQ(active, 1);
}

}  // namespace
