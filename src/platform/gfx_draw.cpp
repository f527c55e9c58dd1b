// Drawing pictures into the back buffer: as they are, mirrored, stretched and rotated.
#include <algorithm>
#include <cmath>

#include "platform/platform_internal.h"

namespace {

int Span(int a, int b) {
    long long s = std::llabs(static_cast<long long>(b) - a);
    return static_cast<int>(std::min<long long>(s, 0x7FFFFFFF));
}

}  // namespace

int GfxDraw(int x, int y, ImageHandle image, int transparent) {
    if (gfx.nullDraw) return 0;
    int w, h;
    if (ImageSize(image, w, h)) DrawImage(image, SDL_Rect{x, y, w, h}, false, false, transparent);
    return 0;
}

int GfxDrawMirrored(int x, int y, ImageHandle image, int transparent) {
    if (gfx.nullDraw) return 0;
    int w, h;
    if (ImageSize(image, w, h)) DrawImage(image, SDL_Rect{x, y, w, h}, true, false, transparent);
    return 0;
}

// With x1 > x2 the picture is mirrored left to right, with y1 > y2 upside down.
int GfxDrawStretched(int x1, int y1, int x2, int y2, ImageHandle image, int transparent) {
    if (x1 == x2 || y1 == y2 || gfx.nullDraw) return 0;
    SDL_Rect dst{std::min(x1, x2), std::min(y1, y2), Span(x1, x2), Span(y1, y2)};
    DrawImage(image, dst, x1 > x2, y1 > y2, transparent);
    return 0;
}

// Centred on (x, y); the angle in radians, clockwise on screen; mirroring before rotating.
int GfxDrawRotated(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                   int mirrored) {
    if (!(scale > 0.0) || scale > 1.0e4 || !std::isfinite(angle) || gfx.nullDraw) return 0;
    DrawImageRotated(image, x, y, scale, angle, mirrored != 0, transparent);
    return 0;
}
