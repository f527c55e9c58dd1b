// Drawing the heroine: one tile of her sheet chosen from her state, mirrored by her
// direction. Her regeneration, the attack timeline and the strike marks run here, once per
// drawn frame, and so does the holy skill's casting pose and light.
#include "hero/hero_drawing.h"

#include <algorithm>

#include "common/assets.h"
#include "game_state.h"
#include "hero/hero_movement.h"
#include "hero/skills.h"
#include "platform/platform.h"
#include "world/truncate.h"

namespace {

constexpr int kWalkTiles = 11;
constexpr int kAttackFirstTile = 11;
constexpr int kAttackLastTile = 22;
constexpr int kCrouchTile = 30;
constexpr int kStandTile = 31;
constexpr int kHeroTiles = 32;
constexpr int kHipdannTiles = 12;
constexpr float kHolyPoseEnd = 156;

// Regeneration bases: the period is base / maximum frames.
constexpr int kHpBase = 39999, kMpBase = 36000;
constexpr int kCrouchHpBase = 5000, kCrouchMpBaseRight = 3900, kCrouchMpBaseLeft = 4500;

void Draw(const HeroSprite& s) {
    ImageHandle image = assets.heroSheet[std::clamp(s.tile, 0, kHeroTiles - 1)];
    if (s.mirrored) GfxDrawMirrored(s.x, s.y, image, 1);
    else GfxDraw(s.x, s.y, image, 1);
}

// Crouching still is the one pose that regenerates faster; facing right the MP come back a
// little faster than facing left.
void Regenerate(HeroPose pose) {
    if (pose == HeroPose::Crouching)
        RegenTick(kCrouchHpBase, game.heroFacing == 0 ? kCrouchMpBaseRight : kCrouchMpBaseLeft);
    else
        RegenTick(kHpBase, kMpBase);
}

// Draws her as the pose asks, advancing the attack after its tile is shown.
void DrawPose(bool inMenu, bool regenerate) {
    HeroSprite sprite = ChooseHeroSprite(inMenu);
    if (regenerate) Regenerate(sprite.pose);
    Draw(sprite);
    if (sprite.pose == HeroPose::Attacking) AdvanceAttack(!inMenu);
    UpdateStrikeMarks();
}

}  // namespace

int JumpTile(float vy) {
    if (vy < -3) return 23;
    if (vy < 0) {
        if (Trunc(vy * 10 + 43) >= 31) return 29;
        return Trunc(vy * 2 + 29);
    }
    // Falling: lower tiles the faster she falls; a fall too fast for the sheet stays on 0.
    if (vy < 14.5f) return Trunc(29 - 2 * vy);
    return 0;
}

int WalkTile() {
    std::int32_t period = std::max(12 - game.heroAgility / 20, 1);
    return static_cast<int>(game.frameCount / static_cast<std::uint32_t>(period) % kWalkTiles);
}

HeroSprite ChooseHeroSprite(bool inMenu) {
    HeroSprite s{};
    s.x = Trunc(game.heroX - 64);
    s.y = Trunc(game.heroY - 67);
    s.mirrored = game.heroFacing == 1;
    bool grounded = game.heroAirborne == 0;
    if (game.heroVx != 0) {
        s.pose = HeroPose::Moving;
        s.tile = grounded ? WalkTile() : JumpTile(game.heroVy);
        s.mirrored = game.heroVx < 0;
    } else if (grounded && game.heroAttacking == 1) {
        s.pose = HeroPose::Attacking;
        s.tile = std::clamp(Trunc(game.heroAttackTimer / 12 + 11), kAttackFirstTile,
                            kAttackLastTile);
        s.x = game.heroFacing == 0 ? Trunc(game.heroX - 64 + 16) : Trunc(game.heroX - 64 - 16);
    } else if (grounded && game.heroCrouching == 1) {
        s.pose = HeroPose::Crouching;
        s.tile = kCrouchTile;
        if (!inMenu) s.y = Trunc(game.heroY - 64);
    } else if (grounded) {
        s.pose = HeroPose::Standing;
        s.tile = kStandTile;
    } else {
        s.pose = HeroPose::Falling;
        s.tile = JumpTile(game.heroVy);
    }
    return s;
}

void DrawHeroine() {
    if (game.holyActive != 0 && game.holyTimer < kHolyPoseEnd) {
        // The casting pose: no regeneration, no attack progress, no strike marks.
        int tile = std::clamp(Trunc(game.holyTimer) / 13, 0, kHipdannTiles - 1);
        int x = Trunc(game.heroX - 64), y = Trunc(game.heroY - 67);
        if (game.holyFacing == 1) GfxDrawMirrored(x, y, assets.hipdannSheet[tile], 1);
        else GfxDraw(x, y, assets.hipdannSheet[tile], 1);
    } else {
        DrawPose(false, true);
    }
    if (game.holyActive != 0) DrawHolyLight();
}

void DrawHeroineInMenu() { DrawPose(true, false); }
