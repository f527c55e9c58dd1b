/*
 * Draws the scrolling layers from far to near and the fade over a fresh map. Each layer divides
 * cameraX by its own divisor, so a larger divisor moves it more slowly.
 */
#include "world/parallax.h"

#include "game_state.h"
#include "platform/platform.h"
#include "world/truncate.h"

int SkyPanel(int i) { return game.skyImages[i % 2]; }

int MiddlePanel(int) { return game.middleImage; }

int MapPanel(int i) { return i >= 0 && i < kMapStripCount ? game.mapStrips[i] : -1; }

int PlaceLayerPanels(std::int32_t divisor, float scroll,
                     PanelPlacement (&out)[kMaxPanelPlacements]) {
    // 42 switches a layer off; 0 would leave no distance to scroll by.
    if (divisor == kLayerOff || divisor == 0) return 0;
    float d = scroll / divisor;
    int n = 0;
    for (int i = 0; i < kLayerPositions; ++i) {
        // With scroll 1648 and divisor 1, i = 2 matches: panel 2 goes to -368 and panel 3 to 272.
        // Both ends count, so exactly 640 matches i = 0 and i = 1.
        if (i * kPanelWidth <= d && d <= (i + 1) * kPanelWidth) {
            out[n++] = {i, Trunc(i * kPanelWidth - d)};
            out[n++] = {i + 1, Trunc((i + 1) * kPanelWidth - d)};
        }
    }
    return n;
}

void DrawParallaxLayer(int (*image)(int i), std::int32_t divisor, float scroll) {
    PanelPlacement placed[kMaxPanelPlacements];
    int n = PlaceLayerPanels(divisor, scroll, placed);
    for (int k = 0; k < n; ++k) GfxDraw(placed[k].x, 0, image(placed[k].panel), 1);
}

void DrawBackground() {
    DrawParallaxLayer(SkyPanel, game.skyDivisor, game.cameraX);
    DrawParallaxLayer(MiddlePanel, game.middleDivisor, game.cameraX);
    DrawParallaxLayer(MapPanel, game.mapDivisor, game.cameraX);
    GfxSetBlend(0, 0);
}

// Blend starts at 254 for entryFade 127 and drops by 2 per call.
void DrawEntryFade() {
    if (game.entryFade <= 0) return;
    GfxSetBlend(1, 2 * game.entryFade);
    GfxRect(0, 0, 640, 480, GfxColor(0, 0, 16), 1);
    GfxSetBlend(0, 0);
    game.entryFade -= 1;
}
