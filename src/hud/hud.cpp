// The heads-up display: HP and SP with their bars on the left, the level and the experience
// bar on the right. The level-up check runs between the bars and the level digits, so a new
// level shows in the very frame it is reached.
#include "hud/hud.h"

#include <algorithm>

#include "common/assets.h"
#include "game_state.h"
#include "hero/experience.h"
#include "platform/platform.h"

namespace {

constexpr int kGlyphH = 7, kGlyphP = 15, kGlyphS = 18, kGlyphL = 11, kGlyphV = 21;
constexpr int kGlyphSlash = 104;

// Counters show four digits; larger values show as 9999.
constexpr int kCounterMax = 9999;

void Letter(int tile, int x, int y) { GfxDraw(x, y, assets.letterGlyphs[tile], 1); }
void Digit(int d, int x, int y) { GfxDraw(x, y, assets.digitGlyphs[d], 1); }

// A bar: its dark background, and the fill that grows rightward from fillLeft.
struct BarFrame {
    int bgLeft, bgTop, bgRight, bgBottom;
    int fillLeft, fillTop, fillBottom, fillWidth;
};
constexpr BarFrame kHpBar{214, 3, 518, 26, 216, 5, 24, 300};
constexpr BarFrame kSpBar{214, 29, 518, 52, 216, 31, 50, 300};
constexpr BarFrame kExpBar{529, 28, 631, 45, 530, 29, 44, 100};

void Bar(const BarFrame& b, std::int64_t value, std::int64_t max, std::uint32_t colour) {
    GfxRect(b.bgLeft, b.bgTop, b.bgRight, b.bgBottom, GfxColor(0, 0, 16), 1);
    GfxRect(b.fillLeft, b.fillTop, HudBarEnd(value, max, b.fillLeft, b.fillWidth), b.fillBottom,
            colour, 1);
}

}  // namespace

int HudBarEnd(std::int64_t value, std::int64_t max, int left, int width) {
    if (max <= 0 || value <= 0) return left;
    std::int64_t fill = std::min<std::int64_t>(value * width / max, width);
    return left + static_cast<int>(fill);
}

bool HudHpLow(std::int32_t hp, std::int32_t hpMax) {
    return !(static_cast<double>(hp) > static_cast<double>(hpMax) * 0.3);
}

void DrawCounter(int v, int x0, int y) {
    v = std::clamp(v, 0, kCounterMax);
    Digit(v % 10, x0 + 48, y);
    if (v > 9) Digit(v / 10 % 10, x0 + 32, y);
    if (v > 99) Digit(v / 100 % 10, x0 + 16, y);
    if (v > 999) Digit(v / 1000, x0, y);
}

void DrawHud() {
    // HP
    Letter(kGlyphH, 0, -2);
    Letter(kGlyphP, 16, -2);
    DrawCounter(game.heroHp, 48, -2);
    Letter(kGlyphSlash, 112, -2);
    DrawCounter(game.heroHpMax, 128, -2);
    std::uint32_t hpColour =
        HudHpLow(game.heroHp, game.heroHpMax) ? GfxColor(255, 0, 0) : GfxColor(0, 255, 128);
    Bar(kHpBar, game.heroHp, game.heroHpMax, hpColour);

    // SP
    Letter(kGlyphS, 0, 25);
    Letter(kGlyphP, 16, 25);
    DrawCounter(game.heroMp, 48, 25);
    Letter(kGlyphSlash, 112, 25);
    DrawCounter(game.heroMpMax, 128, 25);
    Bar(kSpBar, game.heroMp, game.heroMpMax, GfxColor(0, 64, 255));

    CheckLevelUp();

    // Level: two digits at most (higher levels show as 99).
    int level = std::clamp(game.heroLevel, 0, 99);
    Letter(kGlyphL, 530, -2);
    Letter(kGlyphV, 546, -2);
    if (level > 9) Digit(level / 10, 578, -2);
    Digit(level % 10, 594, -2);

    // Experience toward the next level.
    Bar(kExpBar, game.heroExp, ExpRequired(game.heroLevel), GfxColor(135, 0, 200));
}
