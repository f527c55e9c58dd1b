// The HUD: bar widths and colours, measured on the drawn back buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "common/assets.h"
#include "hud/hud.h"
#include "monster_fixture.h"
#include "platform/headless/headless.h"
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

// Each glyph of the HUD is the right tile at the right place: the HUD drawn whole matches,
// cell by cell, the expected tiles drawn one at a time.
TEST_F(HudDrawing, GlyphsAndCounters) {
    const char* env = std::getenv("TESS_DATA_DIR");
    std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::absolute(env ? env : "data"));
    Assets saved = assets;
    GfxLoadImageTiles("tessabmp\\alffonts.gd1", 107, 13, 9, 32, 32, assets.letterGlyphs);
    GfxLoadImageTiles("tessabmp\\numfonts.gd1", 40, 10, 4, 32, 32, assets.digitGlyphs);
    std::filesystem::current_path(here);

    struct Glyph {
        bool letter;
        int tile, x, y;
    };
    game.heroHp = 9;
    game.heroHpMax = 12345;  // counters show at most 9999
    game.heroMp = 208;
    game.heroLevel = 12;
    const std::vector<Glyph> want = {
        {true, 7, 0, -2},    {true, 15, 16, -2},  {false, 9, 96, -2},  {true, 104, 112, -2},
        {false, 9, 128, -2}, {false, 9, 144, -2}, {false, 9, 160, -2}, {false, 9, 176, -2},
        {true, 18, 0, 25},   {true, 15, 16, 25},  {false, 2, 64, 25},  {false, 0, 80, 25},
        {false, 8, 96, 25},  {true, 104, 112, 25}, {false, 2, 144, 25}, {false, 0, 160, 25},
        {false, 8, 176, 25}, {true, 11, 530, -2}, {true, 21, 546, -2}, {false, 1, 578, -2},
        {false, 2, 594, -2},
    };
    // Glyph ink lies in the left 16 columns of a tile; rows 0-24 stay clear of the bars.
    auto cell = [](int x, int y) {
        std::vector<std::uint32_t> px;
        for (int j = std::max(y, 0); j < 25; ++j)
            for (int i = x; i < x + 16; ++i) px.push_back(HeadlessPixel(i, j));
        return px;
    };
    GfxClear();
    DrawHud();
    std::vector<std::vector<std::uint32_t>> drawn;
    for (const Glyph& g : want) drawn.push_back(cell(g.x, g.y));
    // The empty cells of the counters stay empty.
    GfxClear();
    std::vector<std::uint32_t> blank = cell(48, -2);
    EXPECT_EQ(cell(48, -2), blank);
    for (std::size_t i = 0; i < want.size(); ++i) {
        const Glyph& g = want[i];
        SCOPED_TRACE(testing::Message() << "glyph at " << g.x << "," << g.y);
        GfxClear();
        GfxDraw(g.x, g.y, g.letter ? assets.letterGlyphs[g.tile] : assets.digitGlyphs[g.tile], 1);
        std::vector<std::uint32_t> alone = cell(g.x, g.y);
        EXPECT_NE(alone, blank);  // the tile has ink
        EXPECT_EQ(drawn[i], alone);
    }
    GfxClear();
    DrawHud();
    for (int x : {48, 64, 80}) EXPECT_EQ(cell(x, -2), blank) << x;  // "9" alone, right-aligned
    assets = saved;
}

}  // namespace
