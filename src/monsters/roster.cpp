/*
 * Checks the roster tables at compile time and fills or empties the monster slots at run time. The
 * static assertions stop the build when a row, collision code or pass order breaks a rule that the
 * lookups and passes rely on. SpawnMonster and ClearMonsters write to the shared game state, and a
 * slot's state byte decides whether it counts as occupied.
 */
#include "monsters/roster.h"

#include "common/random.h"
#include "game_state.h"


namespace {

// Kind numbers index the roster directly, so a row out of place would give a kind another's
// constants.
constexpr bool RowsNumberedInOrder() {
    for (int k = 0; k < kMonsterKindCount; ++k)
        if (kRoster[k].number != k) return false;
    return true;
}

// KindOfCollisionCode returns the first match, so a shared code would hide the later kind.
constexpr bool CollisionCodesDistinct() {
    for (int a = 0; a < kMonsterKindCount; ++a) {
        if (kRoster[a].collisionCode == 0) return false;  // 0 is the heroine's
        for (int b = a + 1; b < kMonsterKindCount; ++b)
            if (kRoster[a].collisionCode == kRoster[b].collisionCode) return false;
    }
    return true;
}

constexpr bool VisitsEveryKindOnce(const int (&order)[kMonsterKindCount]) {
    bool seen[kMonsterKindCount] = {};
    for (int k : order) {
        // With as many entries as kinds, ruling out repeats and bad numbers also proves that none
        // is left out.
        if (k < 0 || k >= kMonsterKindCount || seen[k]) return false;
        seen[k] = true;
    }
    return true;
}

constexpr bool UpdateOrderGroupsClasses() {
    for (int i = 0; i < kMonsterKindCount; ++i) {
        MonsterClass want = i < 6 ? MonsterClass::Giant
                            : i < 10 ? MonsterClass::Rooted
                                     : MonsterClass::Walker;
        if (kRoster[kUpdatePassOrder[i]].monsterClass != want) return false;
    }
    return true;
}

static_assert(RowsNumberedInOrder());
static_assert(CollisionCodesDistinct());
static_assert(VisitsEveryKindOnce(kMovementPassOrder));
static_assert(VisitsEveryKindOnce(kUpdatePassOrder));
static_assert(VisitsEveryKindOnce(kPopupPassOrder));
static_assert(UpdateOrderGroupsClasses());

}  // namespace

bool KindSpawns(int kind) {
    return kind >= 0 && kind < kMonsterKindCount && kRoster[kind].spawnHp > 0;
}

int KindOfCollisionCode(std::uint8_t code) {
    if (code == 0) return -1;
    for (int k = 0; k < kMonsterKindCount; ++k)
        if (kRoster[k].collisionCode == code) return k;
    return -1;
}

void SpawnMonster(int kind, int slot, float x, float y) {
    // Refused calls return before the random draw, leaving the generator's sequence untouched.
    if (!KindSpawns(kind) || slot < 0 || slot >= kSlotsPerKind) return;
    MonsterSlot& m = game.monsterSlots[kind][slot];
    m.x = x;
    m.y = y;
    int r = Rand();
    // Scales the speed to 90 to 110 percent: 0.7 becomes 0.63 to 0.77. It is never negative, so no
    // monster starts out walking left.
    m.speed = static_cast<float>(kRoster[kind].spawnSpeed * (r % 21 + 90) / 100);
    m.hp = kRoster[kind].spawnHp;
    m.attackState = AttackState::Roaming;
    m.state = MonsterState::Alive;
}

void ClearMonsters() {
    for (auto& kindSlots : game.monsterSlots) {
        for (MonsterSlot& m : kindSlots) {
            // The pop-up timers stay as they are, so numbers in flight finish their arc over the
            // emptied slot.
            m.state = MonsterState::Empty;
            m.holyHitCounter = 0;
        }
    }
}
