// The two overlays that stop play: the pause menu (RETURN or EXIT to the title screen) and
// the status window, where the points of each level-up are spent on the six stats.
#include "shell/menus.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/assets.h"
#include "common/pad.h"
#include "game_state.h"
#include "platform/platform.h"
#include "shell/glyph_text.h"
#include "world/truncate.h"

namespace {

constexpr int kGlyphSpacing = 16;

// The animation counters go back to 0 long before they could overflow, at a whole arrow
// cycle (30 frames of 5).
constexpr std::int32_t kAnimWrap = 1'500'000'000;

std::int32_t Advance(std::int32_t& counter) {
    counter = counter < 0 || counter + 1 >= kAnimWrap ? 0 : counter + 1;
    return counter;
}

ImageHandle Arrow(std::int32_t anim) { return assets.arrowFrames[(anim / 5) % 30]; }

bool Pressed(std::uint32_t bits) { return (game.padPressed & bits) != 0; }

void Play(SoundHandle sound) { SndPlay(sound, 1, 1); }

void Shade(int x1, int y1, int x2, int y2, int alpha) {
    GfxSetBlend(1, alpha);
    GfxRect(x1, y1, x2, y2, GfxColor(0, 0, 0), 1);
    GfxSetBlend(0, 0);
}

// Pause menu: RETURN and EXIT, the entry under the cursor bobbing.
struct PauseEntry {
    const char* text;
    int x;
    int y;
    int arrowY;
};
constexpr PauseEntry kPauseEntries[2] = {{"RETURN", 272, 160, 152}, {"EXIT", 288, 224, 216}};
constexpr int kPauseArrowX = 220;
constexpr int kPauseBob = 15;

// Status window rows, top to bottom, and the stat each raises.
struct StatRow {
    const char* label;
    std::int32_t GameState::*stat;
};
constexpr StatRow kStatRows[] = {
    {"STR", &GameState::heroStrength}, {"AGI", &GameState::heroAgility},
    {"VIT", &GameState::heroDefence},  {"INT", &GameState::heroMagic},
    {"DEX", &GameState::heroDexterity}, {"LUK", &GameState::heroLuck},
};
constexpr int kStatRowCount = 6;
constexpr int kExitRow = kStatRowCount;
constexpr int kStatusRows = kStatRowCount + 1;
static_assert(std::size(kStatRows) == kStatRowCount);

constexpr int kWindowLeft = 200, kWindowTop = 80, kWindowRight = 490, kWindowBottom = 360;
constexpr int kStatusArrowX = 210, kStatusArrowY = 120, kRowStep = 32;
constexpr int kRowY = 128, kCostX = 268, kLabelX = 300, kValueX = 428;
constexpr int kHeadingX = 205, kHeadingY = 80, kPointsX = 444;
constexpr int kExitX = 284, kExitY = 320;

// The level-up banner: L, V, U, P rising half a pixel a frame for 256 frames, fading out
// in the second half; its letter style changes every 7 frames.
constexpr int kBannerFrames = 256;
constexpr int kBannerLetters[] = {11, 21, 20, 15};
constexpr int kBannerStyles[] = {0, 26, 78};

void DrawLevelUpBanner(std::int32_t w) {
    int style = kBannerStyles[(w / 7) % 3];
    if (w > 128) GfxSetBlend(1, 511 - 2 * w);
    for (int i = 0; i < 4; ++i) {
        int x = 192 + 64 * i;
        GfxDrawStretched(x, 208 - w / 2, x + 128, 288 - w / 2,
                         assets.letterGlyphs[kBannerLetters[i] + style], 1);
    }
    GfxSetBlend(0, 0);
}

// Closing the window: the maxima follow the stats and both pools are refilled.
void CloseStatusWindow() {
    game.menuState = 0;
    game.heroHpMax = HpMaxFor(game.heroLevel, game.heroDefence);
    game.heroMpMax = MpMaxFor(game.heroLevel, game.heroMagic);
    game.heroHp = game.heroHpMax;
    game.heroMp = game.heroMpMax;
    game.menuCursor = 0;
}

std::int32_t ClampToInt(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

std::int32_t StatCost(std::int32_t v) { return std::max(v / 20 + 1, 1); }

std::int32_t HpMaxFor(std::int32_t level, std::int32_t defence) {
    std::int64_t l = level, d = defence, q = (l + d) / 5;
    return ClampToInt(12 * d + 8 * l + q * q + 600);
}

std::int32_t MpMaxFor(std::int32_t level, std::int32_t magic) {
    std::int64_t l = level, m = magic, q = (l + m) / 10;
    return ClampToInt(6 * m + 4 * l + q * q + 200);
}

bool UpdatePauseMenu() {
    std::int32_t p = Advance(game.pauseAnim);
    if (game.menuCursor != 1) game.menuCursor = 0;
    int cursor = game.menuCursor;

    Shade(0, 0, 640, 480, 64);
    GfxDraw(kPauseArrowX, kPauseEntries[cursor].arrowY, Arrow(p), 1);
    int bob = Trunc(kPauseBob * std::sin(p / 20.0));
    for (int i = 0; i < 2; ++i) {
        const PauseEntry& e = kPauseEntries[i];
        DrawGlyphText(e.text, e.x, e.y + (i == cursor ? bob : 0), kGlyphSpacing);
    }

    if (Pressed(kPadConfirm)) {
        Play(assets.sndSenntaku);
        if (cursor == 0) {
            game.menuState = 0;
        } else {
            game.quitToTitle = 1;
            for (SoundHandle music : assets.musicTracks) SndStop(music);
            game.menuCursor = 0;
            return true;
        }
    }
    if (Pressed(kPadUp | kPadDown)) {
        Play(assets.sndSelect);
        game.menuCursor = 1 - game.menuCursor;
    }
    return false;
}

void UpdateStatusWindow() {
    std::int32_t q = Advance(game.statusAnim);
    // The timer only matters for the banner; it stops counting once the banner is gone.
    if (game.statusWindowTimer < 0) game.statusWindowTimer = 0;
    if (game.statusWindowTimer < kBannerFrames) game.statusWindowTimer += 1;
    std::int32_t w = game.statusWindowTimer;
    if (game.menuCursor < 0 || game.menuCursor >= kStatusRows) game.menuCursor = 0;

    Shade(kWindowLeft, kWindowTop, kWindowRight, kWindowBottom, 96);
    if (w < kBannerFrames) DrawLevelUpBanner(w);
    GfxDraw(kStatusArrowX, kStatusArrowY + kRowStep * game.menuCursor, Arrow(q), 1);

    DrawGlyphText("STATUS POINT", kHeadingX, kHeadingY, kGlyphSpacing);
    DrawGlyphNumber(game.statusPoints, kPointsX, kHeadingY, kGlyphSpacing);
    for (int r = 0; r < kStatRowCount; ++r) {
        int y = kRowY + kRowStep * r;
        std::int32_t v = game.*kStatRows[r].stat;
        DrawGlyphNumber(StatCost(v), kCostX, y, kGlyphSpacing);
        DrawGlyphText(kStatRows[r].label, kLabelX, y, kGlyphSpacing);
        DrawGlyphNumber(v, kValueX, y, kGlyphSpacing);
    }
    DrawGlyphText("EXIT", kExitX, kExitY, kGlyphSpacing);

    if (Pressed(kPadConfirm)) {
        if (game.menuCursor == kExitRow) {
            Play(assets.sndSenntaku);
            CloseStatusWindow();
        } else {
            std::int32_t& stat = game.*kStatRows[game.menuCursor].stat;
            std::int32_t cost = StatCost(stat);
            // Too few points: nothing changes and nothing sounds.
            if (game.statusPoints >= cost && stat < INT32_MAX) {
                Play(assets.sndSenntaku);
                game.statusPoints -= cost;
                stat += 1;
            }
        }
    }
    if (Pressed(kPadUp)) {
        Play(assets.sndSelect);
        game.menuCursor = game.menuCursor == 0 ? kExitRow : game.menuCursor - 1;
    }
    if (Pressed(kPadDown)) {
        Play(assets.sndSelect);
        game.menuCursor = game.menuCursor == kExitRow ? 0 : game.menuCursor + 1;
    }
}
