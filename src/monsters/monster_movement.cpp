// The movement pass: a monster notices the heroine (and stops to fight) or loses her, takes a
// random chance to turn back at fixed intervals, falls, and walks against the collision grid.
#include "monsters/monster_movement.h"

#include "common/random.h"
#include "game_state.h"
#include "monsters/monster_classes.h"
#include "monsters/roster.h"
#include "world/collision.h"

namespace {

// Advances one Alive monster by a frame. The attack state is settled first because it decides
// whether the monster may walk below.
void MoveOne(MonsterSlot& s, const MonsterKind& kind, int slot) {
    const ClassRules& rules = RulesOf(kind.monsterClass);
    const float sx = s.x - game.cameraX;
    const float range = static_cast<float>(kind.engageRange);
    // Letting go farther out than engaging stops flicker at the edge: with a range of 64 she is
    // noticed closer than 64 pixels and lost at 80 or more. A Striking monster is not released
    // here.
    const float release = range + static_cast<float>(kReleaseMargin);

    if (s.attackState == AttackState::Roaming && sx - range < game.heroX &&
        game.heroX < sx + range)
        s.attackState = AttackState::Engaged;
    if (s.attackState == AttackState::Engaged &&
        !(sx - release < game.heroX && game.heroX < sx + release))
        s.attackState = AttackState::Roaming;

    // The slot number staggers the turns: with a period of 300, slot 2 is due at frames 234 and
    // 534. The period test must come first to avoid a modulo by zero, and the random draw happens
    // only on due frames.
    if (rules.walks && kind.turnPeriod > 0 &&
        (static_cast<std::uint32_t>(slot) * 33 + game.frameCount) %
                static_cast<std::uint32_t>(kind.turnPeriod) == 0 &&
        Rand() % 100 >= 50)
        s.speed = -s.speed;

    if (s.airborne == 1) s.vy += kMonsterGravity;

    // Standing monsters still go through the collision step, so they keep falling.
    float dx = rules.walks && s.attackState == AttackState::Roaming ? s.speed : 0.0f;
    MoveAndCollide(s.x, s.y, s.vy, dx, s.vy, static_cast<float>(kind.boxWidth),
                   static_cast<float>(kind.boxHeight), s.airborne, kind.collisionCode, slot);
    if (s.y > kMonsterFallFloor) {
        s.y = kMonsterFallFloor;
        s.vy = 0.0f;
    }

    s.facesLeft = s.speed < 0 ? 1 : 0;
}

}  // namespace

void MoveMonsters() {
    for (int kind : kMovementPassOrder) {
        const MonsterKind& row = kRoster[kind];
        for (int slot = 0; slot < kSlotsPerKind; ++slot) {
            MonsterSlot& s = game.monsterSlots[kind][slot];
            // Dying monsters freeze in place, without gravity.
            if (s.state == MonsterState::Alive) MoveOne(s, row, slot);
        }
    }
}
