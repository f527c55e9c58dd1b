/*
 * Turns combat stats and random rolls into hit values and books the results. HolyDamage and
 * StrikeDamage work out a value without touching the slot, and ApplyHit then records it there;
 * MonsterHitsHeroine does both steps for blows on the heroine. One integer carries the outcome: 0
 * is a miss, 1 to 99999 a plain hit, above 100000 a critical. The rolls draw from a shared
 * generator, so reordering them changes the results that follow.
 */
#include "monsters/monster_damage.h"

#include <cmath>
#include <cstdint>

#include "common/assets.h"
#include "common/random.h"
#include "game_state.h"
#include "monsters/roster.h"
#include "platform/platform.h"

namespace {

using i64 = std::int64_t;

// trunc(damage) within 0 .. kMaxHitDamage.
template <class Real>
std::int32_t PlainHit(Real damage) {
    if (!(damage > Real(0))) return 0;  // also NaN
    // Bounded before the cast, because converting an out-of-range floating value to an integer is
    // undefined.
    if (!(damage < Real(kMaxHitDamage))) return kMaxHitDamage;
    return static_cast<std::int32_t>(damage);
}

// trunc(damage + 100000) with the damage kept within 1 .. kMaxHitDamage, so the value always
// carries the critical marker. The sum is formed in the same precision as the damage.
template <class Real>
std::int32_t CriticalHit(Real damage) {
    // ApplyHit looks for values strictly above the marker, so a critical of 0 damage would read as
    // a plain hit of 100000; the floor of 1 prevents that.
    if (!(damage >= Real(1))) return kCriticalMarker + 1;
    if (!(damage < Real(kMaxHitDamage))) return kCriticalMarker + kMaxHitDamage;
    return static_cast<std::int32_t>(damage + Real(kCriticalMarker));
}

// The miss and critical checks compare a 0-100 roll with a threshold that can be anything.
bool RollBelow(i64 threshold) { return RollPercent() < threshold; }

}  // namespace

std::int32_t HolyDamage(const MonsterKind& kind) {
    double magic = game.heroMagic;
    double base = 3.0 * magic + (magic / 3.8) * (magic / 3.8) + 20.0 +
                  2.0 * (static_cast<double>(game.heroStrength) + game.blessBonus);
    std::int32_t value = PlainHit((Rand() % 91 + 50) / 100.0 * base);
    // Evasion 70 against dexterity 40 with no bonus gives 2 * (70 - 50) = 40, so rolls 0 to 39
    // miss. A threshold of 0 or less never misses.
    i64 evade = 2 * (kind.evasion - (i64{game.heroDexterity} + 10 + game.blessBonus));
    if (RollBelow(evade)) return 0;
    i64 luck = (i64{game.heroLuck} + game.guroBonus) / 2 + 3;
    // A critical rolls afresh at 1.4 to 2.4 times the base instead of scaling the plain value.
    if (RollBelow(luck)) value = CriticalHit((Rand() % 51 + 70) / 100.0 * 2.0 * base);
    return value;
}

std::int32_t StrikeDamage(const MonsterKind& kind, int c) {
    i64 s = i64{game.heroStrength} + game.blessBonus;
    // The integer division makes the square grow in steps: s from 50 to 54 adds 100, 55 adds 121.
    i64 base = 30 + i64{game.heroLevel} + game.heroDexterity + game.blessBonus + 3 * s +
               (s / 5) * (s / 5);
    float baseF = static_cast<float>(base);
    std::int32_t value = PlainHit(static_cast<float>(Rand() % 21 + 90) / 100.0f * baseF);
    i64 evade = 2 * (kind.evasion - (i64{game.heroDexterity} + game.blessBonus));
    if (RollBelow(evade)) return 0;
    i64 luck = (i64{game.heroLuck} + game.guroBonus) / 2 + c;
    if (RollBelow(luck)) {
        float twiceBase = static_cast<float>(2 * base);
        value = CriticalHit(static_cast<float>(Rand() % 61 + 70) / 100.0f * twiceBase);
    }
    return value;
}

// The slot's state is not checked here: a call on a Dying slot would grant the experience again
// and restart its blink.
void ApplyHit(MonsterSlot& s, const MonsterKind& kind, std::int32_t v) {
    if (s.popIndex < 0 || s.popIndex >= kPopsPerSlot) s.popIndex = 0;
    s.popValue[s.popIndex] = v;
    if (v > 0) SndPlay(assets.sndBomb, 1, 1);
    i64 damage = v > kCriticalMarker ? i64{v} - kCriticalMarker : v;
    i64 hp = i64{s.hp} - damage;
    s.hp = static_cast<std::int32_t>(hp < INT32_MIN ? INT32_MIN : hp);
    if (s.hp <= 0) {
        s.state = MonsterState::Dying;
        s.dyingTimer = 0;
        i64 exp = i64{game.heroExp} + kind.experience;
        game.heroExp = static_cast<std::int32_t>(exp > INT32_MAX ? INT32_MAX : exp);
    }
    // An idle entry must reach 1 here, since the pop-up pass skips ages of 0 or less.
    if (s.popTimer[s.popIndex] < 0) s.popTimer[s.popIndex] = 0;
    s.popTimer[s.popIndex] += 1;
    s.popIndex = s.popIndex < kPopsPerSlot - 1 ? s.popIndex + 1 : 0;
}

void MonsterHitsHeroine(const MonsterKind& kind) {
    i64 base = kind.attackPower - i64{game.heroDefence} - game.heroLevel / 2;
    float baseF = static_cast<float>(base);
    std::int32_t d = PlainHit(static_cast<float>(Rand() % 21 + 90) / 100.0f * baseF);
    i64 dodge = 2 * (i64{game.heroAgility} - kind.accuracy);
    // The second roll is drawn only after a successful dodge, and 0, 1 or 2 on it lets the blow
    // land anyway, so no agility gives full immunity.
    if (RollBelow(dodge) && RollPercent() > 2) d = 0;

    if (game.heroPopIndex >= kHeroPops) game.heroPopIndex = 0;
    std::uint8_t i = game.heroPopIndex;
    game.heroPopValue[i] = d;
    if (d > 0) SndPlay(assets.sndDie, 1, 1);
    i64 hp = i64{game.heroHp} - d;
    game.heroHp = static_cast<std::int32_t>(hp <= 0 ? 0 : hp);
    if (game.heroPopTimer[i] < 0) game.heroPopTimer[i] = 0;
    game.heroPopTimer[i] += 1;
    game.heroPopIndex = i < kHeroPops - 1 ? i + 1 : 0;
}
