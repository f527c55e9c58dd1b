// The sky, middle and map layers, and the fade that opens every map.
#pragma once

#include <cstdint>

constexpr int kPanelWidth = 640;
constexpr int kLayerPositions = 20;

// image(i) gives the handle of panel i of the layer.
void DrawParallaxLayer(int (*image)(int i), std::int32_t divisor, float scroll);
void DrawBackground();
void DrawEntryFade();

// The panels of the three layer slots by position: the sky alternates its two panels, the
// middle layer repeats its one picture, the map layer shows strip i (none past the last).
int SkyPanel(int i);
int MiddlePanel(int i);
int MapPanel(int i);

// Where one layer's panels go: each position i whose span [640 i, 640 (i + 1)] holds the
// scrolled distance places panel i and panel i + 1 side by side.
struct PanelPlacement {
    int panel;
    int x;
};
constexpr int kMaxPanelPlacements = 2 * kLayerPositions;
// Fills `out` in drawing order and returns how many placements there are (none when the
// divisor switches the layer off).
int PlaceLayerPanels(std::int32_t divisor, float scroll,
                     PanelPlacement (&out)[kMaxPanelPlacements]);
