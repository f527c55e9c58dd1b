// The monster update pass. It runs in the draw phase of every play frame, menus open or not:
// hits on each living monster, its own attack and its drawing, the dying blink, and after each
// kind's 20 slots the defeat check that charges that kind with the heroine's defeat.
#include "monsters/monster_combat.h"

#include "common/assets.h"
#include "common/drawing.h"
#include "game_state.h"
#include "monsters/monster_damage.h"
#include "monsters/roster.h"
#include "monsters/screen_coord.h"
#include "platform/platform.h"

namespace {

constexpr int kPopRearm = 20;    // a pop-up entry can be reused once older than this
constexpr int kDyingFrames = 200;
constexpr int kEngagedTile = 10;
constexpr int kLastTile = 16;

int FrameLength(const MonsterKind& kind, const ClassRules& rules) {
    return rules.frameLength != 0 ? rules.frameLength : kind.frameTicks;
}

// The entry the next hit will use is free or has flown for more than 20 frames.
bool PopEntryReady(const MonsterSlot& s) {
    int i = s.popIndex >= 0 && s.popIndex < kPopsPerSlot ? s.popIndex : 0;
    return s.popTimer[i] == 0 || s.popTimer[i] > kPopRearm;
}

// Draws tile `tile` of the kind's sheet at the class's place for the monster; mirrored faces
// right (the tiles face left).
void DrawMonsterTile(const MonsterSlot& s, const MonsterKind& kind, const ClassRules& rules,
                     int tile, bool mirrored) {
    if (!drawingWanted || tile < 0 || tile > kLastTile) return;
    ImageHandle image = assets.monsterSheets[kind.number][tile];
    float half = static_cast<float>(rules.halfSprite);
    float yOffset = static_cast<float>(kind.drawYOffset);
    int left = ScreenCoord(s.x - half - game.cameraX);
    int top = ScreenCoord(s.y - half - yOffset);
    if (rules.stretched) {
        int right = ScreenCoord(s.x + half - game.cameraX);
        int bottom = ScreenCoord(s.y + half - yOffset);
        if (mirrored) GfxDrawStretched(right, top, left, bottom, image, 1);
        else GfxDrawStretched(left, top, right, bottom, image, 1);
    } else if (mirrored) {
        GfxDrawMirrored(left, top, image, 1);
    } else {
        GfxDraw(left, top, image, 1);
    }
}

// True when the heroine stands right of (or level with) the monster: it is drawn mirrored.
bool HeroineOnRight(const MonsterSlot& s) { return s.x - game.cameraX <= game.heroX; }

// A. The holy light.
void HolyLightHits(MonsterSlot& s, const MonsterKind& kind, const ClassRules& rules) {
    if (s.holyHitCounter >= 1 && s.holyHitCounter <= rules.holyCountMax) s.holyHitCounter += 1;
    float hx = game.holyX - game.holyShiftX;
    bool inReach = hx < s.x + 32.0f - game.cameraX && s.x - 32.0f - game.cameraX < hx + 64.0f;
    if (!inReach || !PopEntryReady(s) || !rules.holyWindow.Contains(s.y - game.holyY)) return;
    bool onBeat = false;
    for (int i = 0; i < rules.holyHitValueCount; ++i)
        onBeat = onBeat || s.holyHitCounter == rules.holyHitValues[i];
    if (!onBeat) return;
    s.holyHitCounter += 1;
    ApplyHit(s, kind, HolyDamage(kind));
}

// B. The heroine's strike, on its strike frame only.
void HeroineStrikeHits(MonsterSlot& s, const MonsterKind& kind, const ClassRules& rules) {
    float hw = static_cast<float>(rules.strikeHalfWidth);
    float left = s.x - hw - game.cameraX;
    float right = s.x + hw - game.cameraX;
    bool inReach = game.heroFacing == 0
                       ? game.heroX + 32.0f < right && left < game.heroX + 96.0f
                       : left < game.heroX - 32.0f && game.heroX - 96.0f < right;
    if (!inReach || !PopEntryReady(s) || !rules.strikeWindow.Contains(s.y - game.heroY)) return;
    ApplyHit(s, kind, StrikeDamage(kind, game.heroFacing == 0 ? 3 : 5));
}

// The idle cycle of a rooted monster, drawn facing the heroine.
int RootedIdleTile() { return static_cast<int>(game.frameCount / kRootedFrameLength % 10); }

// C. Its own attack, and its drawing.
void AttackAndDraw(MonsterSlot& s, const MonsterKind& kind, int slot, const ClassRules& rules) {
    const int frameLength = FrameLength(kind, rules);
    const std::uint32_t phase = static_cast<std::uint32_t>(slot);
    if (s.attackState == AttackState::Roaming) {
        if (!drawingWanted) return;
        int tile = 0;
        if (s.airborne == 0)
            tile = static_cast<int>((phase * 39 + game.frameCount) /
                                    static_cast<std::uint32_t>(frameLength) % 10);
        DrawMonsterTile(s, kind, rules, tile, s.speed >= 0);
        return;
    }

    if (s.attackState == AttackState::Engaged) {
        bool onRight = HeroineOnRight(s);
        DrawMonsterTile(s, kind, rules, rules.strikesAtHeroine ? RootedIdleTile() : kEngagedTile,
                        onRight);
        s.facesLeft = onRight ? 0 : 1;
    }
    if ((phase * 33 + game.frameCount) % static_cast<std::uint32_t>(kind.attackPeriod) == 0) {
        s.attackState = AttackState::Striking;
        s.strikeTimer = 0;
    }
    if (s.attackState != AttackState::Striking) return;

    const int landing = kStrikeLandingTiles * frameLength;
    const int end = kStrikeTiles * frameLength;
    if (s.strikeTimer < 0 || s.strikeTimer > end) s.strikeTimer = end;  // never out of step
    int strikeTile = kEngagedTile + s.strikeTimer / frameLength;
    if (strikeTile > kLastTile) strikeTile = kLastTile;
    bool onRight = HeroineOnRight(s);
    if (rules.strikesAtHeroine) {
        DrawMonsterTile(s, kind, rules, RootedIdleTile(), onRight);
        s.facesLeft = onRight ? 0 : 1;
        if (drawingWanted) {
            ImageHandle image = assets.monsterSheets[kind.number][strikeTile];
            GfxDraw(ScreenCoord(game.heroX - 64.0f),
                    ScreenCoord(s.y - 64.0f - static_cast<float>(kind.drawYOffset)), image, 1);
        }
    } else {
        DrawMonsterTile(s, kind, rules, strikeTile, onRight);
    }
    s.strikeTimer += 1;
    if (s.strikeTimer == landing && rules.hitWindow.Contains(s.y - game.heroY))
        MonsterHitsHeroine(kind);
    if (s.strikeTimer >= end) {
        s.attackState = AttackState::Engaged;
        s.strikeTimer = 0;
    }
}

// The dying blink: shown 4 frames, hidden 4, and the slot empties on the 201st frame.
void DyingStep(MonsterSlot& s, const MonsterKind& kind, const ClassRules& rules) {
    if (game.frameCount / 4 % 2 == 1) DrawMonsterTile(s, kind, rules, 0, s.facesLeft != 1);
    if (s.dyingTimer < 0) s.dyingTimer = 0;
    if (s.dyingTimer >= kDyingFrames) {
        s.dyingTimer = 0;
        s.state = MonsterState::Empty;
    } else {
        s.dyingTimer += 1;
    }
}

}  // namespace

void UpdateMonsterSlot(MonsterSlot& s, const MonsterKind& kind, int slot, const ClassRules& rules) {
    if (s.state == MonsterState::Alive) {
        if (game.holyActive != 0) HolyLightHits(s, kind, rules);
        if (s.state == MonsterState::Alive && game.strikeFrame != game.strikeFramePrev)
            HeroineStrikeHits(s, kind, rules);
        if (s.state == MonsterState::Alive) AttackAndDraw(s, kind, slot, rules);
    }
    if (s.state == MonsterState::Dying) DyingStep(s, kind, rules);
}

bool UpdateMonsters() {
    for (int kind : kUpdatePassOrder) {
        const MonsterKind& row = kRoster[kind];
        const ClassRules& rules = RulesOf(row.monsterClass);
        for (int slot = 0; slot < kSlotsPerKind; ++slot) {
            // Only the living and the dying have anything to do; most slots are empty.
            MonsterSlot& s = game.monsterSlots[kind][slot];
            if (s.state == MonsterState::Alive || s.state == MonsterState::Dying) UpdateMonsterSlot(s, row, slot, rules);
        }
        if (game.heroHp == 0) {
            game.defeatPicture = kind;
            return true;
        }
    }
    return false;
}
