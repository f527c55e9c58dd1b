#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

#include "game_state.h"
#include "monsters/roster.h"
#include "world/collision.h"

namespace {

// Solid rectangle of cells, rows r0..r1 and columns c0..c1 inclusive.
struct Cells {
    int r0, r1, c0, c1;
};

void SetGrid(const std::vector<Cells>& solid) {
    for (auto& cell : game.collisionGrid) cell = 0;
    for (const Cells& s : solid)
        for (int r = s.r0; r <= s.r1; ++r)
            for (int c = s.c0; c <= s.c1; ++c) game.collisionGrid[r * kGridColumns + c] = 1;
}

constexpr std::uint8_t kPolinCode = 7;  // kind 10
constexpr int kPolin = 10;

struct MoveCase {
    const char* name;
    std::vector<Cells> solid;
    std::uint8_t code;
    float cameraX;
    float x, y, vy, dx, dy, w, h;
    float speed;  // the monster's speed before the move (monster cases)
    // expected
    float wantX, wantY, wantVy, wantCameraX;
    std::uint8_t wantAirborne;
    std::uint8_t wantHitWall;
    float wantSpeed;
};

// Test listings name a case rather than dumping its bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

const MoveCase kMoveCases[] = {
    // A monster box (56 x 48) falling 10 px onto a floor in row 7 (y 224): its bottom edge
    // ends on row 223, speed 0, and the ground test finds the tile below.
    {"falls onto floor", {{7, 7, 0, 399}}, kPolinCode, 0, 100, 195, 10, 0, 10, 56, 48, 0.7f,
     100, 199, 0, 0, 0, 0, 0.7f},
    // Rising 12 px into a ceiling in row 3 (ends y 127): one free row (128) remains above the
    // top edge (129), the vertical speed turns into a small downward one.
    {"rises into ceiling", {{3, 3, 0, 399}}, kPolinCode, 0, 100, 160, -3, 0, -12, 56, 48, 0.7f,
     100, 153, -3 * -0.1f, 0, 1, 0, 0.7f},
    // The heroine (screen x 320, camera 1000, offset 8 in its tile) walking right into a wall
    // at world column 42 (x 1344): her right probe stops on world x 1343.
    {"heroine wall right", {{0, 14, 42, 42}}, 0, 1000, 320, 200, 0, 10, 0, 32, 112, 0,
     320, 200, 0, 1006, 1, 1, 0},
    // Walking left into a wall at world column 39 (x 1248-1279): her left edge stops on
    // world x 1281, one free column (1280) from the wall.
    {"heroine wall left", {{0, 14, 39, 39}}, 0, 1000, 320, 200, 0, -30, 0, 32, 112, 0,
     320, 200, 0, 977, 1, 1, 0},
    // A monster walking right into column 5 (x 160): its right probe (one pixel outside the
    // box) stays on x 159, and its speed turns around.
    {"monster wall right", {{0, 14, 5, 5}}, kPolinCode, 0, 130, 100, 0, 2, 0, 56, 48, 0.7f,
     130, 100, 0, 0, 1, 0, -0.7f},
    // Walking left into column 4 (x 128-159): its left edge stops on x 161.
    {"monster wall left", {{0, 14, 4, 4}}, kPolinCode, 0, 200, 100, 0, -15, 0, 56, 48, -0.7f,
     189, 100, 0, 0, 1, 0, 0.7f},
    // Two probes clamp in one move (the bottom one at column 6, then the top one at column 5
    // with the clamped displacement): the speed is reversed twice.
    {"two clamps reverse twice", {{3, 3, 6, 6}, {2, 2, 5, 5}}, kPolinCode, 0, 130, 100, 0, 40,
     0, 56, 48, 0.7f, 130, 100, 0, 0, 1, 0, 0.7f},
    // A box whose bottom is 7 px deep in a solid cell and moves down is pushed up to one
    // pixel above the cell and lands.
    {"embedded box pushed up", {{7, 14, 0, 399}}, kPolinCode, 0, 100, 206, 1, 0, 1, 56, 48,
     0.7f, 100, 199, 0, 0, 0, 0, 0.7f},
    // Top corners inside a solid cell and no motion: each top probe reports a ceiling, so the
    // vertical speed is multiplied by -0.1 once per corner.
    {"resting with top in solid", {{2, 2, 0, 399}}, kPolinCode, 0, 100, 100, 2, 0, 0, 56, 48,
     0.7f, 100, 100, 2 * -0.1f * -0.1f, 0, 1, 0, 0.7f},
    // Open air: the whole move is applied and the box is airborne.
    {"free flight", {}, kPolinCode, 0, 100, 100, 1.5f, 3, 1.5f, 56, 48, 0.7f, 103, 101.5f,
     1.5f, 0, 1, 0, 0.7f},
};

class MoveAndCollideCases : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveAndCollideCases, EndsAsExpected) {
    const MoveCase& c = GetParam();
    game = GameState{};
    SetGrid(c.solid);
    game.cameraX = c.cameraX;
    game.monsterSlots[kPolin][3].speed = c.speed;
    game.heroAirAccel = 0.5f;
    float x = c.x, y = c.y, vy = c.vy;
    std::uint8_t airborne = 7;
    MoveAndCollide(x, y, vy, c.dx, c.dy, c.w, c.h, airborne, c.code, 3);
    EXPECT_FLOAT_EQ(x, c.wantX);
    EXPECT_FLOAT_EQ(y, c.wantY);
    EXPECT_FLOAT_EQ(vy, c.wantVy);
    EXPECT_FLOAT_EQ(game.cameraX, c.wantCameraX);
    EXPECT_EQ(airborne, c.wantAirborne);
    EXPECT_EQ(game.heroHitWall, c.wantHitWall);
    EXPECT_FLOAT_EQ(game.monsterSlots[kPolin][3].speed, c.wantSpeed);
    // The air-acceleration term is cleared by the heroine's step only.
    EXPECT_FLOAT_EQ(game.heroAirAccel, c.code == 0 ? 0.0f : 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Collision, MoveAndCollideCases, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST(Collision, WallReactionNamesTheKindAndSlot) {
    game = GameState{};
    SetGrid({{0, 14, 5, 5}});
    for (int k = 0; k < kMonsterKindCount; ++k)
        for (int s = 0; s < kSlotsPerKind; ++s) game.monsterSlots[k][s].speed = 1.0f;
    float x = 130, y = 100, vy = 0;
    std::uint8_t airborne = 0;
    MoveAndCollide(x, y, vy, 2, 0, 56, 48, airborne, kRoster[Kind::luna].collisionCode, 11);
    for (int k = 0; k < kMonsterKindCount; ++k)
        for (int s = 0; s < kSlotsPerKind; ++s)
            EXPECT_FLOAT_EQ(game.monsterSlots[k][s].speed,
                            k == Kind::luna && s == 11 ? -1.0f : 1.0f)
                << "kind " << k << " slot " << s;
    EXPECT_EQ(game.heroHitWall, 0);
}

TEST(Collision, HeroineMoveShiftsHolyLightWhileItRuns) {
    game = GameState{};
    SetGrid({});
    float x = 320, y = 100, vy = 0;
    game.cameraX = 500;
    game.holyShiftX = 10;
    game.heroX = 320;
    game.heroY = 100;
    MoveAndCollide(game.heroX, game.heroY, game.heroVy, 4, 0, 32, 112, game.heroAirborne, 0, 0);
    EXPECT_FLOAT_EQ(game.cameraX, 504);
    EXPECT_FLOAT_EQ(game.holyShiftX, 10);  // no holy skill running
    game.holyActive = 2;
    MoveAndCollide(x, y, vy, -3, 0, 32, 112, game.heroAirborne, 0, 0);
    EXPECT_FLOAT_EQ(game.cameraX, 501);
    EXPECT_FLOAT_EQ(game.holyShiftX, 7);
    EXPECT_FLOAT_EQ(x, 320);  // her screen x never changes
}

TEST(Collision, ProbeInsideSolidWithoutMotionReportsCeiling) {
    game = GameState{};
    SetGrid({{4, 4, 4, 4}});
    float dx = 0, dy = 0;
    EXPECT_EQ(ProbeTile(140, 140, dx, dy, kPolinCode, 0), ProbeCeiling);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    EXPECT_EQ(ProbeTile(100, 100, dx, dy, kPolinCode, 0), ProbeNone);
}

struct TileCase {
    float x, y;
    std::uint8_t code;
    float cameraX;
    std::uint8_t want;
};

// On a grid that is solid everywhere: what reads as inside and what as outside.
TEST(Collision, TileAtEdgesOfTheGrid) {
    game = GameState{};
    for (auto& cell : game.collisionGrid) cell = 1;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const TileCase cases[] = {
        {0, 0, 7, 0, 1},
        {-0.5f, 5, 7, 0, 1},       // (-32, 0) truncates into column 0
        {-31.99f, 5, 7, 0, 1},
        {-32, 5, 7, 0, 0},         // further left is outside
        {12799.9f, 479.9f, 7, 0, 1},
        {12800, 5, 7, 0, 0},
        {5, -31.9f, 7, 0, 1},      // (-32, 0) truncates into row 0
        {5, -32, 7, 0, 0},
        {5, 480, 7, 0, 0},
        {5, 1e30f, 7, 0, 0},       // far below: open, and no overflow
        {1e30f, 5, 7, 0, 0},
        {-1e30f, 5, 7, 0, 0},
        {inf, 5, 7, 0, 0},
        {5, -inf, 7, 0, 0},
        {320, 5, 0, -330.5f, 1},   // heroine: 320 + (-330) = -10, column 0
        {297, 5, 0, -330.5f, 0},   // 297 - 330 = -33: outside
        {320, 5, 0, 12479.9f, 1},  // 320 + 12479 = 12799
        {320, 5, 0, 12480, 0},     // 12800
        {320, 5, 0, 1e30f, 0},
        {320, 5, 0, -1e30f, 0},
        {1e9f, 5, 7, 0, 0},        // the last value truncated as it is
        {-1e9f, 5, 7, 0, 0},
        {nan, 5, 7, 0, 1},         // NaN truncates to 0: column 0, row 0
        {5, nan, 7, 0, 1},
        {nan, 5, 0, 0, 1},
        {320, 5, 0, nan, 1},
    };
    for (const TileCase& c : cases) {
        game.cameraX = c.cameraX;
        EXPECT_EQ(TileAt(c.x, c.y, c.code), c.want)
            << "x " << c.x << " y " << c.y << " code " << int(c.code) << " camera " << c.cameraX;
    }
}

TEST(Collision, TileAtReadsRowMajorCells) {
    game = GameState{};
    SetGrid({{14, 14, 399, 399}, {0, 0, 1, 1}});
    EXPECT_EQ(TileAt(12799, 479, 7), 1);
    EXPECT_EQ(TileAt(12799, 447, 7), 0);
    EXPECT_EQ(TileAt(32, 0, 7), 1);
    EXPECT_EQ(TileAt(31, 0, 7), 0);
    EXPECT_EQ(TileAt(32, 32, 7), 0);
}

}  // namespace
