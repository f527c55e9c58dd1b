// Decoding pictures by their content, whatever the file's extension, into 32-bit ARGB.
#include <SDL_image.h>

#include <utility>

#include "platform/platform_internal.h"

namespace {

constexpr int kMaxPictureSide = 16384;

// Decodes one file as it is: BMP, PNG, JPEG, GIF and the other formats SDL_image recognises by
// their signature, and Targa, which has none, as the last resort.
SDL_Surface* DecodeFile(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_Load_RW(rw, 0);
    if (!raw && SDL_RWseek(rw, 0, RW_SEEK_SET) == 0) raw = IMG_LoadTyped_RW(rw, 0, "TGA");
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    if (raw->w <= 0 || raw->h <= 0 || raw->w > kMaxPictureSide || raw->h > kMaxPictureSide) {
        SDL_FreeSurface(raw);
        return nullptr;
    }
    // A colour key (palette pictures) turns into alpha 0 on the way to ARGB.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}

Uint32* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch);
}

// The companion picture's brightness becomes the alpha of each pixel.
void ApplyCompanionAlpha(SDL_Surface* picture, const std::string& path) {
    std::string companionPath = CompanionAlphaPath(path);
    SDL_RWops* probe = SDL_RWFromFile(companionPath.c_str(), "rb");
    if (!probe) return;
    SDL_RWclose(probe);
    SDL_Surface* mask = DecodeFile(companionPath);
    if (!mask) return;
    if (mask->w == picture->w && mask->h == picture->h) {
        for (int y = 0; y < picture->h; ++y) {
            Uint32* p = Row(picture, y);
            const Uint32* m = Row(mask, y);
            for (int x = 0; x < picture->w; ++x) {
                Uint32 a = (((m[x] >> 16) & 0xFF) + ((m[x] >> 8) & 0xFF) + (m[x] & 0xFF)) / 3;
                p[x] = (p[x] & 0x00FFFFFF) | a << 24;
            }
        }
    }
    SDL_FreeSurface(mask);
}

}  // namespace

SDL_Surface* DecodePicture(const std::string& resolvedPath, bool keyed, bool mirrored,
                           bool* hasTransparency) {
    SDL_Surface* s = DecodeFile(resolvedPath);
    if (!s) return nullptr;
    ApplyCompanionAlpha(s, resolvedPath);

    bool transparent = false;
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = Row(s, y);
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = row[x];
            if (!keyed) {
                p |= 0xFF000000u;
            } else if ((p & 0x00FFFFFF) == 0) {
                p = 0;  // the transparent colour, pure black
            }
            if ((p >> 24) != 0xFF) transparent = true;
            row[x] = p;
        }
        if (mirrored) {
            for (int l = 0, r = s->w - 1; l < r; ++l, --r) std::swap(row[l], row[r]);
        }
    }
    if (hasTransparency) *hasTransparency = transparent;
    return s;
}
