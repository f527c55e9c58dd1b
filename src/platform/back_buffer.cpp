// The back buffer: one 640 x 480 ARGB picture in memory that keeps its pixels between frames.
// Both backends draw every operation into it with the same code (images.cpp, direct_blit.cpp,
// gfx_fill.cpp, text.cpp); the window backend only shows it.
#include <SDL_image.h>

#include "platform/platform_internal.h"
#include "platform/scripting.h"

GfxContext gfx;

bool OpenBackBuffer() {
    if (gfx.target) return true;
    gfx.target = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!gfx.target) return false;
    gfx.blending = false;
    gfx.blendAlpha = 255;
    gfx.fontSize = 16;
    GfxClear();
    return true;
}

void CloseBackBuffer() {
    ReleaseAllImages();
    ReleaseFonts();
    if (gfx.target) SDL_FreeSurface(gfx.target);
    gfx.target = nullptr;
}

const std::uint32_t* BackBufferPixels() {
    if (!gfx.target) return nullptr;
    return static_cast<const std::uint32_t*>(gfx.target->pixels);
}

bool WritePicturePng(const std::uint32_t* pixels, const char* path) {
    if (!pixels || !path) return false;
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), kScreenWidth,
                                                           kScreenHeight, 32, kScreenWidth * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!argb) return false;
    // Without the alpha channel: what was drawn with transparency off may have left alpha 0.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(argb);
    if (!rgb) return false;
    bool ok = IMG_SavePNG(rgb, path) == 0;
    SDL_FreeSurface(rgb);
    return ok;
}

namespace {

void UpdateNullDraw() { gfx.nullDraw = gfx.drawingOff || !(gfx.pictureShown || gfx.pictureAsked); }

}  // namespace

void BeginPassDrawing(bool shown) {
    gfx.pictureAsked = false;
    SetPictureShown(shown);
}

void SetPictureShown(bool shown) {
    gfx.pictureShown = shown;
    UpdateNullDraw();
}

void SetDrawingOff(bool off) {
    gfx.drawingOff = off;
    UpdateNullDraw();
}

void GfxWantPicture() {
    gfx.pictureAsked = true;
    UpdateNullDraw();
}

bool GfxDrawsNothing() { return gfx.drawingOff; }
bool GfxPassDrawn() { return !gfx.nullDraw; }
