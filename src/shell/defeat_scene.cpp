// The defeat scene: the full-screen picture of the kind that dealt the last blow fades in
// from black, "GAME OVER" fades in over it, and from the 769th frame a new press of Z, X or C
// ends it. The penalty applies however the scene ends, a quit request included.
#include "shell/defeat_scene.h"

#include <algorithm>
#include <iterator>

#include "common/assets.h"
#include "common/pad.h"
#include "game_state.h"
#include "hero/experience.h"
#include "platform/platform.h"
#include "shell/frame_loop.h"

namespace {

constexpr int kFadeInFrames = 255;    // black cover while c < 255
constexpr int kCaptionStart = 512;    // caption drawn while c > 512
constexpr int kCaptionOpaque = 767;   // blended while c < 767
constexpr int kKeyGate = 768;         // a key counts while c > 768
constexpr std::uint32_t kCloseKeys = kPadBack | kPadConfirm | kPadMagic;

// "GAME OVER": letter tiles and x positions, 20 pixels apart with a space after GAME.
struct CaptionGlyph {
    int tile;
    int x;
};
constexpr CaptionGlyph kCaption[] = {
    {6, 230}, {0, 250}, {12, 270}, {4, 290}, {14, 330}, {21, 350}, {4, 370}, {17, 390},
};
constexpr int kCaptionY = 220;

void DrawCaption() {
    for (const CaptionGlyph& g : kCaption) GfxDraw(g.x, kCaptionY, assets.letterGlyphs[g.tile], 1);
}

ImageHandle DefeatPicture() {
    int k = game.defeatPicture;
    return k >= 0 && k < kKindCount ? assets.galleryPictures[k] : -1;
}

void ApplyDefeatPenalty() {
    game.heroHp = game.heroHpMax / 2;
    game.heroMp = game.heroMpMax / 2;
    std::int64_t exp = std::int64_t{game.heroExp} - ExpRequired(game.heroLevel) / 5;
    game.heroExp = static_cast<std::int32_t>(std::max<std::int64_t>(exp, 0));
    std::fill(std::begin(game.heroPopTimer), std::end(game.heroPopTimer), 0);
}

}  // namespace

void RunDefeatScene() {
    for (SoundHandle track : assets.musicTracks) SndStop(track);

    std::int32_t c = 0;
    for (;;) {
        game.screen = Screen::Defeat;
        if (ProcessMessage() != 0) break;
        GfxClear();
        WaitNextFrame();
        c += 1;
        ReadPadEdges();

        GfxDraw(0, 0, DefeatPicture(), 0);
        if (c < kFadeInFrames) {
            GfxSetBlend(1, 255 - c);
            GfxRect(0, 0, 640, 480, GfxColor(0, 0, 0), 1);
            GfxSetBlend(0, 0);
        }
        if (c > kCaptionStart) {
            if (c < kCaptionOpaque) {
                GfxSetBlend(1, c - kCaptionStart);
                DrawCaption();
                GfxSetBlend(0, 0);
            } else {
                DrawCaption();
            }
        }
        if (c > kKeyGate && (game.padPressed & kCloseKeys) != 0) break;
        GfxPresent();
        // The counter only matters up to the key gate; holding it there keeps it in range
        // however long the scene stays open.
        c = std::min(c, kKeyGate + 1);
    }

    ApplyDefeatPenalty();
    game.screen = Screen::Play;
}
