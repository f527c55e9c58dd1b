// Damage numbers: the glyph layout, the arc's ageing and freeing, the critical colour steps.
#include <gtest/gtest.h>

#include <vector>

#include "monster_fixture.h"
#include "monsters/popups.h"

namespace {

constexpr int kMiss[4] = {38, 34, 44, 44};

struct LayoutCase {
    std::int32_t v;
    int row;
    std::vector<PopGlyph> want;
};

TEST(Popups, GlyphLayout) {
    const LayoutCase cases[] = {
        {0, 0, {{true, 38, -32}, {true, 34, -16}, {true, 44, 0}, {true, 44, 16}}},
        {7, 0, {{false, 7, -8}}},
        {42, 1, {{false, 14, -16}, {false, 12, 0}}},
        {305, 0, {{false, 3, -24}, {false, 0, -8}, {false, 5, 8}}},
        {1234, 3, {{false, 31, -32}, {false, 32, -16}, {false, 33, 0}, {false, 34, 16}}},
        {9999, 0, {{false, 9, -32}, {false, 9, -16}, {false, 9, 0}, {false, 9, 16}}},
        // 10000 and more: five digits, centred the same way; the leading digit stays a digit.
        {10000, 3, {{false, 31, -40}, {false, 30, -24}, {false, 30, -8}, {false, 30, 8},
                    {false, 30, 24}}},
        {99999, 3, {{false, 39, -40}, {false, 39, -24}, {false, 39, -8}, {false, 39, 8},
                    {false, 39, 24}}},
        // Beyond what a hit can deal: held at 99999.
        {2000000000, 0, {{false, 9, -40}, {false, 9, -24}, {false, 9, -8}, {false, 9, 8},
                         {false, 9, 24}}},
        {-5, 0, {{true, 38, -32}, {true, 34, -16}, {true, 44, 0}, {true, 44, 16}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.v);
        PopGlyph out[kMaxPopGlyphs];
        int n = LayoutPopValue(c.v, c.row, kMiss, out);
        EXPECT_EQ(std::vector<PopGlyph>(out, out + n), c.want);
        for (int i = 0; i < n; ++i) {
            EXPECT_GE(out[i].tile, 0);
            EXPECT_LT(out[i].tile, out[i].letter ? 107 : 40);
        }
    }
}

TEST(Popups, EntriesAgeAndFreeAfter200Frames) {
    ResetToNewGame();
    MonsterSlot& s = game.monsterSlots[Kind::polin][3];
    s.state = MonsterState::Empty;  // numbers fly on after the slot is emptied
    s.popTimer[0] = 1;
    s.popTimer[1] = 200;
    s.popTimer[2] = 0;
    s.popTimer[3] = 201;  // a reused entry can reach 201 before it is drawn
    s.popValue[3] = 5;
    game.heroPopTimer[0] = 200;
    game.heroPopTimer[29] = 57;
    DrawAllPopups();
    EXPECT_EQ(s.popTimer[0], 2);
    EXPECT_EQ(s.popTimer[1], 0);
    EXPECT_EQ(s.popTimer[2], 0);
    EXPECT_EQ(s.popTimer[3], 0);
    EXPECT_EQ(game.heroPopTimer[0], 0);
    EXPECT_EQ(game.heroPopTimer[29], 58);
}

TEST(Popups, EveryNumberIsVisibleFor200Frames) {
    ResetToNewGame();
    MonsterSlot& s = game.monsterSlots[Kind::luna][0];
    s.popTimer[4] = 1;
    int drawn = 0;
    while (s.popTimer[4] != 0) {
        ++drawn;
        DrawAllPopups();
    }
    EXPECT_EQ(drawn, 200);
}

// The colour step advances once per critical number drawn and wraps after 21.
TEST(Popups, CriticalColourStepAdvancesPerCritical) {
    ResetToNewGame();
    MonsterSlot& a = game.monsterSlots[Kind::wil][0];
    MonsterSlot& b = game.monsterSlots[Kind::polin][7];
    for (int e = 0; e < kPopsPerSlot; ++e) {
        a.popTimer[e] = 1;
        a.popValue[e] = 100000 + 12;  // critical
        b.popTimer[e] = 1;
        b.popValue[e] = e == 0 ? 100001 : 40;  // one critical, four plain
    }
    game.critColourStep = 15;
    DrawAllPopups();
    EXPECT_EQ(game.critColourStep, (15 + 6) % 21);
    game.critColourStep = 20;
    DrawMonsterPopups(b, 7);
    EXPECT_EQ(game.critColourStep, 0);
    game.critColourStep = 99;  // out of range: starts over
    DrawMonsterPopups(b, 7);
    EXPECT_EQ(game.critColourStep, 1);
}

}  // namespace
