// The HUD: bar widths and colours, measured on the drawn back buffer.
#include <gtest/gtest.h>

#include <climits>

#include "hud/hud.h"
#include "monster_fixture.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

TEST(Hud, BarEnds) {
    struct Case {
        std::int64_t value, max;
        int left, width, want;
    } cases[] = {
        {0, 617, 216, 300, 216},        // empty: zero width
        {617, 617, 216, 300, 516},      // full: two pixels inside the background's end
        {308, 617, 216, 300, 365},      // 308 * 300 / 617 = 149.7 -> 149
        {25, 50, 530, 100, 580},        // experience half-way at level 1
        {0, 50, 530, 100, 530},
        {900, 617, 216, 300, 516},      // above the maximum: held at full
        {-4, 617, 216, 300, 216},
        {10, 0, 216, 300, 216},         // no maximum: empty, no division by zero
        {INT_MAX, INT_MAX, 216, 300, 516},  // no overflow
        {INT_MAX - 1, INT_MAX, 530, 100, 629},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(HudBarEnd(c.value, c.max, c.left, c.width), c.want);
    }
}

TEST(Hud, HpTurnsRedAtThirtyPercent) {
    struct Case {
        std::int32_t hp, max;
        bool low;
    } cases[] = {{185, 617, true}, {186, 617, false}, {0, 617, true}, {30, 100, true},
                 {31, 100, false}, {617, 617, false}};
    for (const Case& c : cases) EXPECT_EQ(HudHpLow(c.hp, c.max), c.low) << c.hp << "/" << c.max;
}

class HudDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SysInit(), 0);
        GfxSetDrawTarget(-2);
        ResetToNewGame();
    }
    void TearDown() override { SysEnd(); }
};

constexpr std::uint32_t kDark = 0x000010, kGreen = 0x00FF80, kRed = 0xFF0000, kBlue = 0x0040FF,
                        kPurple = 0x8700C8;

TEST_F(HudDrawing, BarsOnTheBackBuffer) {
    struct Case {
        const char* name;
        std::int32_t hp, mp, level, exp;
        int hpEnd;  // first x past the HP fill
        std::uint32_t hpColour;
        int mpEnd, expEnd;
    } cases[] = {
        {"red at 185", 185, 208, 1, 25, 216 + 89, kRed, 516, 580},
        {"green at 186", 186, 0, 1, 0, 216 + 90, kGreen, 216, 530},
        {"full", 617, 104, 3, 149, 516, kGreen, 366, 629},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.heroHp = c.hp;
        game.heroMp = c.mp;
        game.heroLevel = c.level;
        game.heroExp = c.exp;
        GfxClear();
        DrawHud();
        EXPECT_EQ(HeadlessPixel(214, 3), kDark);
        EXPECT_EQ(HeadlessPixel(517, 25), kDark);
        EXPECT_EQ(HeadlessPixel(518, 10), 0u);
        // The last filled column has the fill's colour, the next one the background's.
        EXPECT_EQ(HeadlessPixel(c.hpEnd - 1, 10), c.hpEnd > 216 ? c.hpColour : kDark);
        EXPECT_EQ(HeadlessPixel(c.hpEnd, 10), kDark);
        EXPECT_EQ(HeadlessPixel(c.mpEnd - 1, 40), c.mpEnd > 216 ? kBlue : kDark);
        EXPECT_EQ(HeadlessPixel(c.mpEnd, 40), kDark);
        EXPECT_EQ(HeadlessPixel(c.expEnd - 1, 35), c.expEnd > 530 ? kPurple : kDark);
        EXPECT_EQ(HeadlessPixel(c.expEnd, 35), kDark);
        EXPECT_EQ(HeadlessPixel(530, 29), c.expEnd > 530 ? kPurple : kDark);
    }
}

// The level-up check runs between the bars and the level: right after a level-up the
// experience bar is already empty.
TEST_F(HudDrawing, LevelUpShowsAnEmptyBarAtOnce) {
    game.heroExp = 50;
    GfxClear();
    DrawHud();
    EXPECT_EQ(game.heroLevel, 2);
    EXPECT_EQ(game.heroExp, 0);
    EXPECT_EQ(game.menuState, 2);
    EXPECT_EQ(HeadlessPixel(530, 35), kDark);
}

}  // namespace
