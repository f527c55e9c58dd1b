// Damage numbers: each hit, miss or critical rises from the one who took it in an arc over
// 200 frames, drifting sideways and fading out in its second half. Criticals on monsters cycle
// through three digit colours, one step per critical drawn.
#include "monsters/popups.h"

#include <algorithm>
#include <cmath>

#include "common/assets.h"
#include "common/drawing.h"
#include "game_state.h"
#include "monsters/roster.h"
#include "monsters/screen_coord.h"
#include "platform/platform.h"

namespace {

// Glyph x offsets by the number of digits (the miss uses the four-glyph row).
constexpr int kDigitOffsets[kMaxPopGlyphs + 1][kMaxPopGlyphs] = {
    {},
    {-8},
    {-16, 0},
    {-24, -8, 8},
    {-32, -16, 0, 16},
    {-40, -24, -8, 8, 24},  // 10000 and more: a fifth digit, still centred
};
constexpr int kMissOffsets[4] = {-32, -16, 0, 16};

// M, I, S, S: the heroine's in the first letter style, the monsters' in the second.
constexpr int kHeroMiss[4] = {12, 8, 18, 18};
constexpr int kMonsterMiss[4] = {38, 34, 44, 44};

constexpr int kCriticalMarker = 100000;
constexpr int kPopLife = 200;
constexpr int kHeroDigitRow = 1;

// Colour row of a critical number for the shared colour step: 7 steps each of rows 0, 1, 3.
int CriticalRow(std::int32_t step) { return step < 7 ? 0 : step < 14 ? 1 : 3; }

// 255 at the top of the arc, fading to 0 as the number sinks back.
int FadeAlpha(std::int32_t t) {
    std::int64_t a = 255 - (static_cast<std::int64_t>(t) - 100) * 255 / 100;
    return static_cast<int>(std::clamp<std::int64_t>(a, 0, 255));
}

std::int32_t AgeEntry(std::int32_t t) { return t >= kPopLife ? 0 : t + 1; }

void DrawValue(std::int32_t v, int row, const int (&miss)[4], float bx, float by) {
    PopGlyph glyphs[kMaxPopGlyphs];
    int n = LayoutPopValue(v, row, miss, glyphs);
    int y = ScreenCoord(by);
    for (int i = 0; i < n; ++i) {
        const PopGlyph& g = glyphs[i];
        ImageHandle image = g.letter ? assets.letterGlyphs[g.tile] : assets.digitGlyphs[g.tile];
        GfxDraw(ScreenCoord(bx + static_cast<float>(g.dx)), y, image, 1);
    }
}

}  // namespace

int LayoutPopValue(std::int32_t v, int row, const int (&missTiles)[4],
                   PopGlyph (&out)[kMaxPopGlyphs]) {
    if (v <= 0) {
        for (int i = 0; i < 4; ++i) out[i] = {true, missTiles[i], kMissOffsets[i]};
        return 4;
    }
    v = std::min(v, kMaxShownDamage);
    int digits[kMaxPopGlyphs];
    int n = 0;
    for (std::int32_t rest = v; rest > 0; rest /= 10) digits[n++] = rest % 10;
    for (int i = 0; i < n; ++i) out[i] = {false, 10 * row + digits[n - 1 - i], kDigitOffsets[n][i]};
    return n;
}

void DrawMonsterPopups(MonsterSlot& s, int slot) {
    for (int e = 0; e < kPopsPerSlot; ++e) {
        std::int32_t t = s.popTimer[e];
        if (t <= 0) continue;
        std::int32_t v = s.popValue[e];
        int row = 0;
        if (v > kCriticalMarker) {
            v -= kCriticalMarker;
            std::int32_t& step = game.critColourStep;
            if (step < 0 || step > 20) step = 0;
            row = CriticalRow(step);
            if (++step == 21) step = 0;
        }
        if (drawingWanted) {
            int lift = static_cast<int>(std::sin(t / 200.0 * 3.14) * (2 * slot + 60));
            int drift = static_cast<int>((slot - 10) / 20.0 * t);
            if (t > 100) GfxSetBlend(1, FadeAlpha(t));
            float bx = s.x + static_cast<float>(drift) - game.cameraX;
            float by = s.y - static_cast<float>(lift);
            DrawValue(v, row, kMonsterMiss, bx, by);
            GfxSetBlend(0, 0);
        }
        s.popTimer[e] = AgeEntry(t);
    }
}

void DrawHeroPopups() {
    for (int i = 0; i < kHeroPops; ++i) {
        std::int32_t t = game.heroPopTimer[i];
        if (t <= 0) continue;
        if (drawingWanted) {
            int lift = static_cast<int>(std::sin(t / 200.0 * 3.14) * ((i % 2) * 23 + 60));
            int drift = static_cast<int>(((i % 3) * 10 - 10) / 50.0 * t);
            if (t > 100) GfxSetBlend(1, FadeAlpha(t));
            float bx = game.heroX + static_cast<float>(drift);
            float by = game.heroY - static_cast<float>(lift);
            DrawValue(game.heroPopValue[i], kHeroDigitRow, kHeroMiss, bx, by);
            GfxSetBlend(0, 0);
        }
        game.heroPopTimer[i] = AgeEntry(t);
    }
}

void DrawAllPopups() {
    for (int slot = 0; slot < kSlotsPerKind; ++slot) {
        for (int kind : kPopupPassOrder) {
            // Most slots have no number in flight: a quick look before the full pass, which
            // passes over idle entries (0, or below 0 in a damaged state) itself.
            MonsterSlot& s = game.monsterSlots[kind][slot];
            static_assert(kPopsPerSlot == 5);
            const std::int32_t* t = s.popTimer;
            if ((t[0] | t[1] | t[2] | t[3] | t[4]) != 0) DrawMonsterPopups(s, slot);
        }
    }
    DrawHeroPopups();
}
