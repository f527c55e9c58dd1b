#include "shell/loading_screen.h"

#include <initializer_list>

#include "common/assets.h"
#include "game_state.h"
#include "platform/platform.h"
#include "shell/catalogue.h"
#include "shell/frame_loop.h"

namespace {

constexpr int kLoadFrame = 128;  // the pass in which the sounds are loaded
constexpr int kLastFrame = 256;  // drawn but not presented

void DrawPictureAndCaption() {
    GfxDraw(64, 90, assets.loadingPicture, 1);
    GfxPrint(100, 400, GfxColor(0, 0, 0), "Now Loading...");
}

// One progress frame of the loading step: the bar filled up to x = fill.
void DrawProgress(int fill) {
    GfxRect(0, 0, 640, 480, GfxColor(255, 255, 255), 1);
    DrawPictureAndCaption();
    GfxRect(300, 400, 500, 424, GfxColor(0, 0, 0), 1);
    GfxRect(300, 402, fill, 422, GfxColor(200, 0, 0), 1);
}

// Loads the sounds, showing the bar grow; the last frame is presented by the pass itself.
void RunLoadingStep() {
    LoadSoundEffects();
    for (int fill : {320, 340}) {
        DrawProgress(fill);
        GfxPresent();
    }
    LoadMusic();
    for (int fill = 360; fill <= 480; fill += 20) {
        DrawProgress(fill);
        GfxPresent();
    }
    DrawProgress(500);
}

}  // namespace

void RunLoadingScreen() {
    GfxSetFontSize(24);
    int c = 0;
    for (;;) {
        game.screen = Screen::Loading;
        if (ProcessMessage() != 0) return;
        GfxClear();
        WaitNextFrame();
        c += 1;

        GfxRect(0, 0, 640, 480, GfxColor(255, 255, 255), 1);
        // The fade-out runs from 383, not 511: the picture drops to half at once, then the
        // platform's clamp leaves plain white from frame 192 on.
        if (c < kLoadFrame) GfxSetBlend(1, 2 * c);
        else if (c > kLoadFrame) GfxSetBlend(1, 383 - 2 * c);
        else GfxSetBlend(0, 0);
        DrawPictureAndCaption();
        if (c > kLoadFrame) {
            GfxRect(300, 400, 500, 424, GfxColor(0, 0, 0), 1);
            GfxRect(300, 402, 500, 422, GfxColor(200, 0, 0), 1);
        }
        GfxSetBlend(0, 0);

        if (c == kLoadFrame) RunLoadingStep();
        if (c >= kLastFrame) return;
        GfxPresent();
    }
}
