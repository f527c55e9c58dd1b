// Text: GfxPrint in DejaVu Sans through SDL2_ttf, one opened font per size, and a small cache
// of rendered lines so that a text drawn every frame is rendered once. Lines are blended into
// the back buffer by their own alpha and the blend setting, through the same blend as pictures.
#include <SDL_ttf.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host_files.h"
#include "platform/platform_internal.h"

namespace {

// The font beside the program (fonts/ in its folder, as the Windows downloads ship it, for a
// system without one), else the system's own.
constexpr const char* kFontBesideProgram = "/fonts/DejaVuSans.ttf";
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};
constexpr int kMaxFontSize = 256;
constexpr int kTextLength = 512;
constexpr int kCachedTexts = 16;

TTF_Font* fonts[kMaxFontSize + 1] = {};
bool fontFailed[kMaxFontSize + 1] = {};
bool ttfStarted = false;

struct CachedText {
    char text[kTextLength];
    int size;
    std::uint32_t colour;
    SDL_Surface* surface;  // null: free entry
    int w, h;
    unsigned lastUse;
};
CachedText cache[kCachedTexts] = {};
unsigned useClock = 0;

TTF_Font* Font(int size) {
    if (size < 1) size = 1;
    if (size > kMaxFontSize) size = kMaxFontSize;
    if (fonts[size] || fontFailed[size]) return fonts[size];
    if (!ttfStarted) {
        if (TTF_Init() != 0) return nullptr;
        ttfStarted = true;
    }
    fonts[size] = OpenTextFont(size);
    if (!fonts[size]) fontFailed[size] = true;
    return fonts[size];
}

// The cache entry holding this text, rendered now if it is not there yet.
CachedText* Rendered(const char* text, int size, std::uint32_t colour) {
    CachedText* oldest = &cache[0];
    for (CachedText& c : cache) {
        if (c.surface && c.size == size && c.colour == colour && std::strcmp(c.text, text) == 0) {
            c.lastUse = ++useClock;
            return &c;
        }
        if (!c.surface || (oldest->surface && c.lastUse < oldest->lastUse)) oldest = &c;
    }
    TTF_Font* font = Font(size);
    if (!font) return nullptr;
    SDL_Color fg{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                 static_cast<Uint8>(colour), 255};
    SDL_Surface* s = std::strchr(text, '\n') ? TTF_RenderUTF8_Blended_Wrapped(font, text, fg, 0)
                                             : TTF_RenderUTF8_Blended(font, text, fg);
    if (!s) return nullptr;
    int w = s->w;
    int h = s->h;
    if (oldest->surface) SDL_FreeSurface(oldest->surface);
    std::snprintf(oldest->text, sizeof oldest->text, "%s", text);
    oldest->size = size;
    oldest->colour = colour;
    oldest->surface = s;
    oldest->w = w;
    oldest->h = h;
    oldest->lastUse = ++useClock;
    return oldest;
}

}  // namespace

TTF_Font* OpenTextFont(int size) {
    TTF_Font* font = nullptr;
    const std::string program = ProgramFolder();
    if (!program.empty()) font = TTF_OpenFont((program + kFontBesideProgram).c_str(), size);
    for (const char* file : kFontFiles) {
        if (font) break;
        font = TTF_OpenFont(file, size);
    }
    return font;
}

int GfxSetFontSize(int size) {
    gfx.fontSize = size < 1 ? 1 : size > kMaxFontSize ? kMaxFontSize : size;
    return 0;
}

int GfxPrint(int x, int y, std::uint32_t colour, const char* format, ...) {
    if (!gfx.target || gfx.nullDraw || !format) return 0;
    int alpha = DrawAlpha();
    if (alpha == 0) return 0;
    char text[kTextLength];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (text[0] == '\0') return 0;

    CachedText* c = Rendered(text, gfx.fontSize, colour & 0xFFFFFF);
    if (!c) return 0;
    // Our own blend, as pictures use, rather than SDL's blitter: SDL picks a routine by the
    // processor, so its edges would differ between the desktop and the web.
    SDL_Rect whole{0, 0, c->w, c->h};
    SDL_Rect dst{x, y, c->w, c->h};
    BlitNearest(c->surface, whole, gfx.target, dst, false, false, true, alpha);
    return 0;
}

void ReleaseFonts() {
    for (CachedText& c : cache) {
        if (c.surface) SDL_FreeSurface(c.surface);
        c.surface = nullptr;
    }
    for (int i = 0; i <= kMaxFontSize; ++i) {
        if (fonts[i]) TTF_CloseFont(fonts[i]);
        fonts[i] = nullptr;
        fontFailed[i] = false;
    }
    if (ttfStarted) TTF_Quit();
    ttfStarted = false;
}
