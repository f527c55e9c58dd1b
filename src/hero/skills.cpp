// The four magic skills: casting, their timelines, the banners with their rising texts,
// the bonus read-outs, and the holy light with its cross.
#include "hero/skills.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/assets.h"
#include "common/pad.h"
#include "common/random.h"
#include "game_state.h"
#include "platform/platform.h"
#include "world/truncate.h"

namespace {

// Glyph tiles.
constexpr int kLetterStyleStep = 26;  // the same letters in a second style
constexpr int kGlyphPlus = 106;
constexpr int kHiruDigitRow = 20;  // digitGlyphs row of the healing digits
constexpr int Letter(char c) { return c - 'A'; }

// Skill timelines and placing.
constexpr std::int32_t kOpeningEnd = 200;  // an opening phase ends when its timer exceeds this
constexpr int kCrossTiles = 24;
constexpr float kLightFrom = 117;  // holy timer value at which the light sets off
constexpr int kLightSteps = 64;    // light steps e = 0..64; e > 64 ends the skill
constexpr int kBannerLift = 100;   // banner top above heroY
constexpr int kHolyRise = 35;      // the cross and light stand this far above heroY
constexpr int kReadoutY = 50;      // the bonus read-outs under the HUD

// A value worked in double precision, stored into a 32-bit field: truncated, and held
// within the field's range.
std::int32_t ToInt32(double v) {
    return static_cast<std::int32_t>(std::clamp<double>(v, INT32_MIN, INT32_MAX));
}

// Pays a cast when the MP suffice; with too little MP nothing happens.
bool TryPay(double cost) {
    if (!(cost <= static_cast<double>(game.heroMp))) return false;
    game.heroMp = ToInt32(static_cast<double>(game.heroMp) - cost);
    SndPlay(assets.sndTakara, 1, 1);
    return true;
}

void ResetHolyCounters() {
    for (auto& kind : game.monsterSlots)
        for (MonsterSlot& slot : kind) slot.holyHitCounter = 0;
}

// --- Drawing helpers ---------------------------------------------------------------

void DrawTile(double x, double y, ImageHandle image) { GfxDraw(Trunc(x), Trunc(y), image, 1); }

// Draws both banner tiles, tile 1 then tile 0, with the blending of the timeline.
void DrawBanner(const ImageHandle (&tiles)[2], double t) {
    BannerBlend blend = BannerAlpha(t);
    double x = game.heroX - 64, y = game.heroY - kBannerLift;
    GfxSetBlend(1, blend.tile1Alpha);
    DrawTile(x, y, tiles[1]);
    GfxSetBlend(0, 0);
    if (blend.tile0Alpha != kBannerOpaque) GfxSetBlend(1, blend.tile0Alpha);
    DrawTile(x, y, tiles[0]);
    GfxSetBlend(0, 0);
}

// The text over her head rises and falls back over the opening, fading in its second half.
void BeginRisingText(std::int32_t t) {
    if (t > 100) {
        std::int64_t alpha = 255 - (std::int64_t{t} - 100) * 255 / 100;
        GfxSetBlend(1, static_cast<int>(std::max<std::int64_t>(alpha, 0)));
    }
}
void EndRisingText() { GfxSetBlend(0, 0); }

struct Placed {
    char letter;
    int dx;
};

void DrawRisingWord(const Placed* letters, int count, std::int32_t t) {
    int style = game.frameCount % 8 == 0 ? kLetterStyleStep : 0;
    double y = game.heroY - RisingTextLift(t);
    BeginRisingText(t);
    for (int i = 0; i < count; ++i) {
        ImageHandle glyph = assets.letterGlyphs[Letter(letters[i].letter) + style];
        DrawTile(game.heroX + letters[i].dx, y, glyph);
    }
    EndRisingText();
}

constexpr Placed kBlessText[] = {{'S', -88}, {'T', -72}, {'R', -56}, {'U', -35}, {'P', -19},
                                 {'D', 8},   {'E', 24},  {'X', 40},  {'U', 61},  {'P', 77}};
constexpr Placed kGuroText[] = {{'L', -40}, {'U', -24}, {'K', -8}, {'U', 8}, {'P', 24}};

// Decimal digits of v (not below 0), most significant first; returns their count.
int Digits(std::int32_t v, int (&out)[10]) {
    int tmp[10];
    int n = 0;
    std::uint32_t u = v > 0 ? static_cast<std::uint32_t>(v) : 0;
    do {
        tmp[n++] = static_cast<int>(u % 10);
        u /= 10;
    } while (u != 0);
    for (int i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
    return n;
}

// The healed amount, centred over her head, 16 pixels a digit.
void DrawHealDigits(std::int32_t t) {
    int digits[10];
    int n = Digits(game.hiruHeal, digits);
    double y = game.heroY - RisingTextLift(t);
    BeginRisingText(t);
    for (int i = 0; i < n; ++i)
        DrawTile(game.heroX - 8 * n + 16 * i, y, assets.digitGlyphs[kHiruDigitRow + digits[i]]);
    EndRisingText();
}

// A bonus read-out number, 14 pixels a digit from x0.
void DrawReadoutNumber(std::int32_t v, int x0) {
    int digits[10];
    int n = Digits(v, digits);
    for (int i = 0; i < n; ++i) GfxDraw(x0 + 14 * i, kReadoutY, assets.digitGlyphs[digits[i]], 1);
}

void DrawReadoutLabel(char letter, int x) {
    GfxDraw(x, kReadoutY, assets.letterGlyphs[Letter(letter)], 1);
    GfxDraw(x + 18, kReadoutY, assets.letterGlyphs[kGlyphPlus], 1);
}

void DrawBlessReadout() {
    DrawReadoutLabel('S', 400);
    DrawReadoutNumber(game.blessBonus, 436);
    DrawReadoutLabel('D', 480);
    DrawReadoutNumber(game.blessBonus, 516);
}

void DrawGuroReadout() {
    DrawReadoutLabel('L', 560);
    DrawReadoutNumber(game.guroBonus, 596);
}

// --- Timelines -----------------------------------------------------------------------

void RunHiru() {
    if (game.hiruActive == 0) return;
    if (game.hiruTimer == 0) {
        game.hiruHeal = HealAmount(Rand(), game.heroMpMax);
        std::int64_t hp = std::int64_t{game.heroHp} + game.hiruHeal;
        hp = std::max<std::int64_t>(std::min<std::int64_t>(hp, game.heroHpMax), INT32_MIN);
        game.heroHp = static_cast<std::int32_t>(hp);
    }
    DrawBanner(assets.hiruImages, game.hiruTimer);
    DrawHealDigits(game.hiruTimer);
    game.hiruTimer += 1;
    if (game.hiruTimer > kOpeningEnd) {
        game.hiruTimer = 0;
        game.hiruActive = 0;
    }
}

// bless and guro share their timeline: an opening with banner and text, then a lasting
// phase counted in play frames only, whose length grows with INT.
struct LastingSkill {
    std::uint8_t& state;
    std::int32_t& timer;
    std::int32_t& after;
    std::int32_t& bonus;
    const ImageHandle (&banner)[2];
    const Placed* text;
    int textCount;
};

void RunLasting(const LastingSkill& s) {
    if (s.state == 1) {
        DrawBanner(s.banner, s.timer);
        DrawRisingWord(s.text, s.textCount, s.timer);
        s.timer += 1;
        if (s.timer > kOpeningEnd) {
            s.state = 2;
            s.after = 0;
        }
    } else if (s.state == 2 && game.menuState == 0) {
        s.after += 1;
        if (s.after >= LastingFrames(game.heroMagic)) {
            s.state = 0;
            s.bonus = 0;
            s.timer = 0;
            s.after = 0;
        }
    }
}

void RunHoly() {
    if (game.holyActive == 1) {
        DrawBanner(assets.holyImages, game.holyTimer);
        game.holyTimer += 1.0f;
        if (game.holyTimer > kOpeningEnd) game.holyActive = 2;
    } else if (game.holyActive == 2 && game.menuState == 0) {
        game.holyTimer += 1.0f;
    }
}

}  // namespace

// --- Numbers -------------------------------------------------------------------------

BannerBlend BannerAlpha(double t) {
    if (t < 32) return {Trunc(t * 8) / 2, Trunc(t * 8)};
    if (t <= 168) return {128, kBannerOpaque};
    return {Trunc((200 - t) * 8) / 2, Trunc((200 - t) * 8)};
}

int RisingTextLift(std::int32_t t) { return Trunc(std::sin(t / 200.0 * 3.14) * 77); }

std::int32_t HealAmount(int draw, std::int32_t mpMax) {
    return ToInt32((draw % 21 + 80) / 100.0 * mpMax);
}

std::int64_t LastingFrames(std::int32_t magic) { return std::int64_t{magic} * 70 + 7000; }

SkillCosts CostsFor(std::int32_t mpMax, std::int32_t magic) {
    return {
        .hiru = mpMax / 24 + 30,
        .bless = (magic / 5) * 4 + 40,
        .guro = (magic / 3) * 1.7 + 20,
        .holy = mpMax / 20 + 17,
    };
}

// --- Casting -------------------------------------------------------------------------

void StartSkills() {
    if ((game.padHeld & kPadMagic) == 0) return;
    bool left = (game.padHeld & kPadLeft) != 0;
    bool right = (game.padHeld & kPadRight) != 0;
    bool up = (game.padHeld & kPadUp) != 0;
    bool free = game.heroCrouching == 0 && game.heroAttacking == 0;
    if (!free) return;
    SkillCosts costs = CostsFor(game.heroMpMax, game.heroMagic);

    // Each row tests states an earlier success sets, so one skill at most starts a frame.
    if (!left && !right && !up && game.hiruActive == 0 && game.blessState != 1 &&
        game.guroState != 1 && game.holyActive != 1) {
        if (TryPay(costs.hiru)) {
            game.hiruActive = 1;
            game.hiruTimer = 0;
        }
    }
    if (right && game.hiruActive == 0 && game.blessState == 0 && game.guroState != 1 &&
        game.holyActive != 1) {
        if (TryPay(costs.bless)) {
            game.blessState = 1;
            game.blessTimer = 0;
            game.blessBonus = game.heroMagic / 10 + 7;
        }
    }
    if (left && game.hiruActive == 0 && game.blessState != 1 && game.guroState == 0 &&
        game.holyActive != 1) {
        if (TryPay(costs.guro)) {
            game.guroState = 1;
            game.guroTimer = 0;
            game.guroBonus = game.heroMagic / 7 + 11;
        }
    }
    if (up && game.hiruActive == 0 && game.blessState != 1 && game.guroState != 1 &&
        game.holyActive == 0) {
        if (TryPay(costs.holy)) {
            game.holyActive = 1;
            game.holyTimer = 0;
            game.holyShiftX = 0;
            game.holyFacing = game.heroFacing;
            game.holyX = game.heroFacing == 0 ? game.heroX : game.heroX - 64;
            game.holyY = game.heroY - kHolyRise;
            ResetHolyCounters();
        }
    }
}

// --- Drawing -------------------------------------------------------------------------

void DrawSkillEffects() {
    RunHiru();
    RunLasting({game.blessState, game.blessTimer, game.blessAfter, game.blessBonus,
                assets.blessImages, kBlessText, static_cast<int>(std::size(kBlessText))});
    if (game.blessBonus != 0) DrawBlessReadout();
    RunLasting({game.guroState, game.guroTimer, game.guroAfter, game.guroBonus,
                assets.guroImages, kGuroText, static_cast<int>(std::size(kGuroText))});
    if (game.guroBonus != 0) DrawGuroReadout();
    RunHoly();
}

void DrawHolyLight() {
    float t = game.holyTimer;
    int cross = Trunc(t / 8);
    if (cross >= 0 && cross < kCrossTiles) {
        double x = game.holyFacing == 0 ? game.heroX : game.heroX - 64;
        DrawTile(x, game.heroY - kHolyRise, assets.juujiSheet[cross]);
    }
    if (!(t >= kLightFrom)) return;
    game.holyX += game.holyFacing == 0 ? 1.0f : -1.0f;
    int e = Trunc(t - kLightFrom) / 4;
    if (e > kLightSteps) {
        game.holyActive = 0;
        game.holyTimer = 0;
        return;
    }
    int tile = LightTile(e);
    if (tile >= 0) DrawTile(game.holyX - game.holyShiftX, game.holyY, assets.ballSheet[tile]);
}

int LightTile(int e) {
    if (e < 0 || e >= kLightSteps) return -1;
    return e < 32 ? e : 63 - e;
}
