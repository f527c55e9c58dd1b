// The sky, middle and map layers, and the fade that opens every map.
#pragma once

#include <cstdint>

// image(i) gives the handle of panel i of the layer.
void DrawParallaxLayer(int (*image)(int i), std::int32_t divisor, float scroll);
void DrawBackground();
void DrawEntryFade();
