// The hit rolls, at known generator states: values, misses, criticals, dodges, and the exact
// number of draws each makes. Expected values were worked out by hand from the formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "monster_fixture.h"
#include "monsters/monster_damage.h"

namespace {

// From state 1 the first draws are 41, 18467, 6334, 26500: mod 101 they are 41, 85, 72, 38.
struct Stats {
    std::int32_t str = 1, dex = 1, level = 1, luck = 1, magic = 1, agility = 1, defence = 1;
    std::int32_t bless = 0, guro = 0;
};

void Apply(const Stats& s, std::uint32_t frame) {
    ResetToNewGame();
    game.heroStrength = s.str;
    game.heroDexterity = s.dex;
    game.heroLevel = s.level;
    game.heroLuck = s.luck;
    game.heroMagic = s.magic;
    game.heroAgility = s.agility;
    game.heroDefence = s.defence;
    game.blessBonus = s.bless;
    game.guroBonus = s.guro;
    game.frameCount = frame;
}

struct RollCase {
    const char* name;
    int kind;
    Stats stats;
    std::uint32_t frame;
    int c;  // strike only: 3 facing right, 5 facing left
    std::int32_t want;
    int wantDraws;
};

TEST(MonsterDamage, StrikeDamageRolls) {
    const RollCase cases[] = {
        // base 35; first draw 41 -> 110 % -> 38.5; miss roll 85 >= 4; critical roll 72 >= 3.
        {"plain hit", Kind::polin, {}, 0, 3, 38, 3},
        // taraflog: evasion 60 -> threshold 118, every roll misses; no critical draw follows.
        {"certain miss", Kind::taraflog, {}, 0, 3, 0, 2},
        // luck 200 -> threshold 103; fourth draw 26500 mod 61 = 26 -> 96 % of 70 = 67.2.
        {"critical", Kind::polin, {.luck = 200}, 0, 3, 100067, 4},
        // frame 32: critical roll (32 + 72) mod 101 = 3, threshold 0/2 + c.
        {"facing right misses the threshold by one", Kind::polin, {.luck = 0}, 32, 3, 38, 3},
        {"facing left gets two more points", Kind::polin, {.luck = 0}, 32, 5, 100067, 4},
        // bless adds to STR and DEX: s = 58, base 30+10+20+8+174+121 = 363; 2 x base 726.
        {"bless and guro", Kind::polin,
         {.str = 50, .dex = 20, .level = 10, .luck = 200, .bless = 8, .guro = 12}, 0, 3, 100696, 4},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(c.stats, c.frame);
        EXPECT_EQ(StrikeDamage(kRoster[c.kind], c.c), c.want);
        EXPECT_EQ(game.randState, StateAfterDraws(c.wantDraws));
    }
}

TEST(MonsterDamage, HolyDamageRolls) {
    const RollCase cases[] = {
        // base 3 + (1/3.8)^2 + 20 + 2 = 25.07; 91 % -> 22.8.
        {"plain hit", Kind::polin, {}, 0, 0, 22, 3},
        // taraflog: 2 x (60 - 11) = 98 > 85: the miss roll hits.
        {"miss", Kind::taraflog, {}, 0, 0, 0, 2},
        {"critical", Kind::polin, {.luck = 200}, 0, 0, 100050, 4},
        // INT 30: base 90 + 62.33 + 20 + 2 x 20 = 212.33; critical threshold (4+11)/2 + 3 = 10.
        {"strong caster, no critical", Kind::spore,
         {.str = 10, .dex = 12, .luck = 4, .magic = 30, .bless = 10, .guro = 11}, 0, 0, 193, 3},
        // frame 32: critical roll 3 < 10; fourth draw mod 51 = 31 -> 101 % of 2 x base = 428.9.
        {"strong caster, critical", Kind::spore,
         {.str = 10, .dex = 12, .luck = 4, .magic = 30, .bless = 10, .guro = 11}, 32, 0, 100428, 4},
        // The holy light's critical threshold is always luck/2 + 3: at frame 32 with luck 0 the
        // roll of 3 is not below it (the strike facing left would be critical here).
        {"threshold 3 whatever the facing", Kind::polin, {.luck = 0}, 32, 0, 22, 3},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(c.stats, c.frame);
        EXPECT_EQ(HolyDamage(kRoster[c.kind]), c.want);
        EXPECT_EQ(game.randState, StateAfterDraws(c.wantDraws));
    }
}

TEST(MonsterDamage, MonsterHitsHeroineRolls) {
    const RollCase cases[] = {
        // polin: 30 - 1 - 0 = 29; 110 % -> 31.9. Dodge threshold 2 x (1 - 0) = 2 <= 85.
        {"plain hit", Kind::polin, {}, 0, 0, 31, 2},
        // AGI 10: threshold 20. Frame 28: dodge roll 12, second roll 100 > 2: dodged.
        {"dodged", Kind::polin, {.agility = 10}, 28, 0, 0, 3},
        // Frame 29: dodge roll 13, second roll 0: the hit goes through after all.
        {"dodge undone by the second roll", Kind::polin, {.agility = 10}, 29, 0, 31, 3},
        // VIT 40 outweighs the attack: never negative.
        {"armour stops it", Kind::polin, {.defence = 40}, 0, 0, 0, 2},
        // enc: 700 - 5 - 4 = 691 -> 760.1.
        {"heavy hitter", Kind::enc, {.level = 9, .defence = 5}, 0, 0, 760, 2},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(c.stats, c.frame);
        game.heroPopIndex = 3;
        MonsterHitsHeroine(kRoster[c.kind]);
        EXPECT_EQ(game.randState, StateAfterDraws(c.wantDraws));
        EXPECT_EQ(game.heroPopValue[3], c.want);
        EXPECT_EQ(game.heroPopTimer[3], 1);
        EXPECT_EQ(game.heroPopIndex, 4);
        EXPECT_EQ(game.heroHp, std::max(617 - c.want, 0));
    }
}

TEST(MonsterDamage, HeroineRingAndHitPointFloor) {
    ResetToNewGame();
    game.heroHp = 10;
    game.heroPopIndex = 29;
    game.heroPopTimer[29] = 50;  // still flying: reused, keeps its age
    MonsterHitsHeroine(kRoster[Kind::polin]);
    EXPECT_EQ(game.heroHp, 0);
    EXPECT_EQ(game.heroPopValue[29], 31);
    EXPECT_EQ(game.heroPopTimer[29], 51);
    EXPECT_EQ(game.heroPopIndex, 0);
}

TEST(MonsterDamage, ApplyHitRecordsAndKills) {
    ResetToNewGame();
    MonsterSlot& s = PlaceMonster(Kind::polin, 0, 400, 200, 120);
    game.heroExp = 5;

    ApplyHit(s, kRoster[Kind::polin], 0);  // a miss: recorded, costs nothing
    EXPECT_EQ(s.hp, 120);
    EXPECT_EQ(s.popValue[0], 0);
    EXPECT_EQ(s.popTimer[0], 1);
    EXPECT_EQ(s.popIndex, 1);

    ApplyHit(s, kRoster[Kind::polin], 100070);  // a critical of 70
    EXPECT_EQ(s.hp, 50);
    EXPECT_EQ(s.popValue[1], 100070);
    EXPECT_EQ(s.state, MonsterState::Alive);

    s.popIndex = 4;
    ApplyHit(s, kRoster[Kind::polin], 50);  // exactly to 0: dies, experience once
    EXPECT_EQ(s.hp, 0);
    EXPECT_EQ(s.state, MonsterState::Dying);
    EXPECT_EQ(s.dyingTimer, 0);
    EXPECT_EQ(game.heroExp, 15);
    EXPECT_EQ(s.popIndex, 0);
}

// Stats far beyond play: every conversion stays defined, a plain hit never reads as a
// critical one, and pop-up values stay within what the digits can show.
TEST(MonsterDamage, ExtremeStatsStayInRange) {
    const std::int32_t extremes[] = {0, 5000, 1000000, INT32_MAX, -1000000, INT32_MIN};
    for (std::int32_t v : extremes) {
        SCOPED_TRACE(v);
        for (int luck : {0, 1000}) {
            Stats s{v, v, v, luck, v, v, v, v, v};
            Apply(s, 0);
            std::int32_t strike = StrikeDamage(kRoster[Kind::polin], 3);
            std::int32_t holy = HolyDamage(kRoster[Kind::polin]);
            for (std::int32_t hit : {strike, holy}) {
                std::int32_t shown = hit > kCriticalMarker ? hit - kCriticalMarker : hit;
                EXPECT_GE(shown, 0);
                EXPECT_LE(shown, kMaxHitDamage);
                if (hit > kCriticalMarker) {
                    EXPECT_GE(shown, 1);
                }
            }
            MonsterHitsHeroine(kRoster[Kind::enc]);
            EXPECT_GE(game.heroHp, 0);
            EXPECT_GE(game.heroPopValue[0], 0);
            EXPECT_LE(game.heroPopValue[0], kMaxHitDamage);
        }
    }
    // Very strong: plain hits are held at the largest shown value.
    Apply(Stats{.str = 5000}, 0);
    EXPECT_EQ(StrikeDamage(kRoster[Kind::polin], 3), kMaxHitDamage);
    // Killing at the top of the experience range saturates instead of wrapping.
    ResetToNewGame();
    game.heroExp = INT32_MAX - 3;
    MonsterSlot& m = PlaceMonster(Kind::wil, 0, 400, 200, 1);
    ApplyHit(m, kRoster[Kind::wil], 5);
    EXPECT_EQ(game.heroExp, INT32_MAX);
    m.hp = INT32_MIN + 2;
    m.state = MonsterState::Alive;
    ApplyHit(m, kRoster[Kind::wil], 100000 + kMaxHitDamage);
    EXPECT_EQ(m.hp, INT32_MIN);
}

}  // namespace
