// The heroine's step: input, walking, air control, crouching, the attack, the jump and
// gravity, then her move against the grid. Also her regeneration, the attack timeline and
// the penalty for falling out of the map.
#include "hero/hero_movement.h"

#include <algorithm>

#include "common/assets.h"
#include "common/pad.h"
#include "game_state.h"
#include "hero/skills.h"
#include "platform/platform.h"
#include "world/collision.h"

namespace {

constexpr std::uint32_t kPadAttack = 0x0010;  // first button
constexpr std::uint32_t kPadJump = 0x0020;    // second button

// Negative speed is up: from -2.95, adding 0.036 a step brings an uncut jump's speed past zero on
// the 82nd step.
constexpr double kGravity = 0.036;
constexpr double kJumpSpeed = -2.95;
constexpr double kAirAccelLeft = 0.025;
constexpr double kAirAccelRight = 0.045;
constexpr double kAirDrag = 0.007;
constexpr float kHeroWidth = 32;
constexpr float kHeroHeight = 112;

// Timer units, not frames: AttackStep adds 1 at AGI 0 (144 frames) and 1.5 at AGI 50 (96 frames).
constexpr float kAttackEnd = 144;
constexpr float kAttackSound = 72;

// The game keeps its speeds in single precision and works its constants in double.
void Add(float& v, double d) { v = static_cast<float>(v + d); }

bool Held(std::uint32_t bits) { return (game.padHeld & bits) != 0; }

std::int32_t ClampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// UpdateHeroine has just zeroed heroVx, so she walks only while a direction is held; right, tested
// last, wins over left. A swing begun below keeps this frame's speed.
void WalkAndAct() {
    bool free = game.heroAttacking == 0 && !CastLocksAction();
    if (Held(kPadLeft) && free) game.heroVx = -game.maxWalkSpeed;
    if (Held(kPadRight) && free) game.heroVx = game.maxWalkSpeed;
    if (Held(kPadDown)) {
        if (free) game.heroCrouching = 1;
    } else if (game.heroAttacking == 0) {
        game.heroCrouching = 0;
    }
    if (Held(kPadAttack) && game.heroCrouching == 0 && game.heroAttacking == 0 &&
        !CastLocksAction()) {
        game.heroAttacking = 1;
        game.heroAttackTimer = 0;
    }
    StartSkills();
}

// Left pulls harder than right pushes, and the term is added once per test, so holding
// both drifts left; with neither held the speed decays toward 0.
void AirControl() {
    // Within the limits both tests add the term: left from rest, with no acceleration yet, gives
    // heroAirAccel -0.025 and heroVx -0.05 in one step. The acceleration builds up until Jump
    // zeroes it, and the limits are tested before adding, so the speed can overshoot them.
    bool left = Held(kPadLeft), right = Held(kPadRight);
    if (game.heroVx > -game.maxWalkSpeed) {
        if (left) Add(game.heroAirAccel, -kAirAccelLeft);
        Add(game.heroVx, game.heroAirAccel);
    }
    if (game.heroVx < game.maxWalkSpeed) {
        if (right) Add(game.heroAirAccel, kAirAccelRight);
        Add(game.heroVx, game.heroAirAccel);
    }
    if (!left && !right) {
        if (game.heroVx > 0) {
            Add(game.heroVx, -kAirDrag);
            // Drag stops at zero instead of reversing her: 0.004 - 0.007 becomes 0.
            if (game.heroVx < 0) game.heroVx = 0;
        }
        if (game.heroVx < 0) {
            Add(game.heroVx, kAirDrag);
            if (game.heroVx > 0) game.heroVx = 0;
        }
    }
}

void Jump() {
    // Needs a fresh press, and runs after WalkAndAct so that a swing begun this frame already
    // blocks it.
    if (game.heroAirborne == 0 && (game.padPressed & kPadJump) != 0 &&
        game.heroAttacking == 0 && !CastLocksAction()) {
        game.heroVy = static_cast<float>(kJumpSpeed);
        game.heroAirborne = 1;
        game.heroAirAccel = 0;
        game.jumpCutEarly = 0;
        game.jumpCutLate = 0;
        game.heroCrouching = 0;
    }
}

// Letting go of the jump button early adds gravity until the top of the rise: once in the
// fast part, once more in the slow part.
void CutJump() {
    bool jumpHeld = Held(kPadJump);
    // Tested before the early cut, which it blocks: released at -1.5, she gets one extra 0.036 a
    // step. Released at -2.4, the early cut starts first and this one joins past -2, for 0.108 a
    // step with normal gravity. Both flags last until the next jump.
    if (game.heroAirborne == 1 && game.heroVy > -2 && game.heroVy < 0 && !jumpHeld &&
        game.jumpCutLate == 0)
        game.jumpCutLate = 1;
    if (game.jumpCutLate == 1 && game.heroVy > -2 && game.heroVy < 0)
        Add(game.heroVy, kGravity);
    if (game.heroAirborne == 1 && game.heroVy > -2.5f && game.heroVy < -1 && !jumpHeld &&
        game.jumpCutLate == 0)
        game.jumpCutEarly = 1;
    if (game.jumpCutEarly == 1 && game.heroVy > -3 && game.heroVy < 0)
        Add(game.heroVy, kGravity);
}

}  // namespace

float MaxWalkSpeed(std::int32_t agility) {
    return static_cast<float>(std::max(agility, 0) / 100.0 + 1.2);
}

float AttackStep(std::int32_t agility) {
    return static_cast<float>(std::max(agility, 0) / 100.0 + 1.0);
}

// Never below 1, because RegenTick takes a remainder by it. Base 39999 with a maximum of 300 gives
// one point every 133 frames.
int RegenPeriod(int base, std::int32_t maximum) {
    if (maximum <= 0) return 1;
    return std::max(base / maximum, 1);
}

// A holyActive of 2 no longer locks her, whatever its timer says.
bool CastLocksAction() {
    return (game.hiruActive != 0 && game.hiruTimer <= kCastLockFrames) ||
           (game.blessState == 1 && game.blessTimer <= kCastLockFrames) ||
           (game.guroState == 1 && game.guroTimer <= kCastLockFrames) ||
           (game.holyActive == 1 && game.holyTimer <= kHolyLockFrames);
}

void UpdateHeroine() {
    if (game.heroResetPending == 1) {
        game.heroVx = 0;
        game.heroResetPending = 0;
    }
    if (game.heroAirborne == 0) game.heroVx = 0;
    // The wall mark comes from the previous step, so it is used here before being cleared ahead of
    // the new move.
    if (game.heroHitWall == 1) game.heroVx = 0;
    game.maxWalkSpeed = MaxWalkSpeed(game.heroAgility);

    if (game.heroAirborne == 0) WalkAndAct();
    else AirControl();

    Jump();
    CutJump();

    game.heroHitWall = 0;
    Add(game.heroVy, kGravity);
    MoveAndCollide(game.heroX, game.heroY, game.heroVy, game.heroVx, game.heroVy, kHeroWidth,
                   kHeroHeight, game.heroAirborne, kHeroCollisionCode, 0);

    if (game.heroVx > 0) game.heroFacing = 0;
    if (game.heroVx < 0) game.heroFacing = 1;
}

// The period shrinks as the maximum grows, so for maxima well below the base, filling from empty
// takes roughly base frames.
void RegenTick(int hpBase, int mpBase) {
    std::uint32_t hpPeriod = static_cast<std::uint32_t>(RegenPeriod(hpBase, game.heroHpMax));
    std::uint32_t mpPeriod = static_cast<std::uint32_t>(RegenPeriod(mpBase, game.heroMpMax));
    if (game.frameCount % hpPeriod == 0 && game.heroHp < game.heroHpMax) game.heroHp += 1;
    if (game.frameCount % mpPeriod == 0 && game.heroMp < game.heroMpMax) game.heroMp += 1;
}

void AdvanceAttack(bool withSound) {
    float step = AttackStep(game.heroAgility);
    game.heroAttackTimer += step;
    // The window is one step wide so that a swing sounds once: at 1.5 a step the timer reaches 72,
    // and the next value, 73.5, is outside.
    if (withSound && game.heroAttackTimer >= kAttackSound &&
        game.heroAttackTimer < kAttackSound + step)
        SndPlay(assets.sndTh, 1, 1);
    if (game.heroAttackTimer >= kAttackEnd) {
        game.heroAttacking = 0;
        game.heroAttackTimer = 0;
    }
}

void UpdateStrikeMarks() {
    if (game.heroAttackTimer >= kStrikeFrom) {
        // The previous mark trails by one call: 1 with 0 before it marks the first striking frame,
        // 1 with 1 the later ones.
        game.strikeFramePrev = game.strikeFrame;
        game.strikeFrame = 1;
    } else {
        game.strikeFramePrev = 0;
        game.strikeFrame = 0;
    }
}

// Costs half of each maximum but never kills: 40 HP of 100 would be -10 and becomes 1, while MP
// may reach 0.
void ApplyPitPenalty() {
    std::int64_t hp = std::int64_t{game.heroHp} - game.heroHpMax / 2;
    game.heroHp = hp <= 0 ? 1 : ClampToInt32(hp);
    std::int64_t mp = std::int64_t{game.heroMp} - game.heroMpMax / 2;
    game.heroMp = mp <= 0 ? 0 : ClampToInt32(mp);
}
