// The image table: pictures loaded once into textures, and the handles the game draws with.
//
// A picture file becomes one sheet (one texture); GfxLoadImage makes one image covering it all,
// GfxLoadImageTiles one image per tile, each a source rectangle on the shared texture.
// A handle carries the slot's index and a generation, so a released handle stays invalid when
// its slot is reused.
#include <algorithm>
#include <vector>

#include "platform/platform_internal.h"

namespace {

// Textures of a sheet, built when first needed: bit 0 mirrored left to right (software
// renderers only, where flipping while drawing is slow), bit 1 every pixel opaque (a picture
// drawn without transparency under blending).
constexpr int kMirroredVariant = 1;
constexpr int kOpaqueVariant = 2;

struct Sheet {
    SDL_Texture* textures[4] = {};
    bool failed[4] = {};
    std::string path;
    int width = 0;
    int height = 0;
    bool hasTransparency = false;
    int images = 0;  // loaded images cut from this sheet; 0 = free
};

struct ImageSlot {
    int sheet = -1;  // -1: free
    SDL_Rect src{};
    int generation = 0;
};

constexpr int kMaxImageSlots = 0xFFFF;  // the index takes the low 16 bits of a handle
constexpr int kMaxGeneration = 0x7FFF;  // the generation the next 15, so handles stay positive

std::vector<Sheet> sheets;
std::vector<int> freeSheets;
std::vector<ImageSlot> images;
std::vector<int> freeImages;

SDL_Texture* MakeTexture(SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(gfx.renderer, surface);
    if (t) {
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    return t;
}

void ReleaseSheet(int index) {
    Sheet& s = sheets[index];
    for (SDL_Texture*& t : s.textures) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
    s = Sheet{};
    freeSheets.push_back(index);
}

// A new sheet for the picture at path, or -1 when it cannot be decoded.
int LoadSheet(const std::string& path) {
    if (!gfx.renderer) return -1;
    bool hasTransparency = false;
    SDL_Surface* surface = DecodePicture(path, true, false, &hasTransparency);
    if (!surface) return -1;
    SDL_Texture* texture = MakeTexture(surface);
    int width = surface->w;
    int height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return -1;

    int index;
    if (!freeSheets.empty()) {
        index = freeSheets.back();
        freeSheets.pop_back();
    } else {
        index = static_cast<int>(sheets.size());
        sheets.emplace_back();
    }
    Sheet& s = sheets[index];
    s.textures[0] = texture;
    s.path = path;
    s.width = width;
    s.height = height;
    s.hasTransparency = hasTransparency;
    return index;
}

ImageHandle NewImage(int sheet, const SDL_Rect& src) {
    int index;
    if (!freeImages.empty()) {
        index = freeImages.back();
        freeImages.pop_back();
    } else {
        if (images.size() >= static_cast<std::size_t>(kMaxImageSlots)) return -1;
        index = static_cast<int>(images.size());
        images.emplace_back();
    }
    ImageSlot& slot = images[index];
    slot.sheet = sheet;
    slot.src = src;
    sheets[sheet].images += 1;
    return slot.generation << 16 | (index + 1);
}

ImageSlot* Lookup(ImageHandle handle) {
    if (handle <= 0) return nullptr;
    int index = (handle & 0xFFFF) - 1;
    if (index < 0 || index >= static_cast<int>(images.size())) return nullptr;
    ImageSlot& slot = images[index];
    if (slot.sheet < 0 || slot.generation != (handle >> 16)) return nullptr;
    return &slot;
}

void ReleaseImage(int index) {
    ImageSlot& slot = images[index];
    int sheet = slot.sheet;
    slot.sheet = -1;
    slot.generation = slot.generation >= kMaxGeneration ? 0 : slot.generation + 1;
    freeImages.push_back(index);
    if (--sheets[sheet].images == 0) ReleaseSheet(sheet);
}

SDL_Texture* SheetTexture(Sheet& s, int variant) {
    if (s.textures[variant] || s.failed[variant]) return s.textures[variant];
    SDL_Surface* surface =
        DecodePicture(s.path, (variant & kOpaqueVariant) == 0, (variant & kMirroredVariant) != 0, nullptr);
    // The file may have changed since it was loaded: a twin must match the original's size.
    if (surface && surface->w == s.width && surface->h == s.height) s.textures[variant] = MakeTexture(surface);
    if (surface) SDL_FreeSurface(surface);
    if (!s.textures[variant]) s.failed[variant] = true;
    return s.textures[variant];
}

void FillInvalid(ImageHandle* table, int count) {
    if (!table) return;
    for (int i = 0; i < count; ++i) table[i] = -1;
}

}  // namespace

ImageHandle GfxLoadImage(const char* path) {
    int sheet = LoadSheet(ResolvePath(path));
    if (sheet < 0) return -1;
    ImageHandle h = NewImage(sheet, SDL_Rect{0, 0, sheets[sheet].width, sheets[sheet].height});
    if (h < 0) ReleaseSheet(sheet);
    return h;
}

int GfxLoadImageTiles(const char* path, int count, int columns, int rows, int width, int height,
                      ImageHandle* table) {
    if (!table || count <= 0 || count > kMaxImageSlots) return -1;
    if (columns <= 0 || rows <= 0 || width <= 0 || height <= 0) {
        FillInvalid(table, count);
        return -1;
    }
    int sheet = LoadSheet(ResolvePath(path));
    if (sheet < 0) {
        FillInvalid(table, count);
        return -1;
    }
    const Sheet& s = sheets[sheet];
    const long long cells = static_cast<long long>(columns) * rows;
    for (int k = 0; k < count; ++k) {
        table[k] = -1;
        if (k >= cells) continue;
        // Row by row, left to right; a tile reaching past the picture keeps the part inside.
        long long x = static_cast<long long>(k % columns) * width;
        long long y = static_cast<long long>(k / columns) * height;
        if (x >= s.width || y >= s.height) continue;
        SDL_Rect src{static_cast<int>(x), static_cast<int>(y),
                     static_cast<int>(std::min<long long>(width, s.width - x)),
                     static_cast<int>(std::min<long long>(height, s.height - y))};
        table[k] = NewImage(sheet, src);
    }
    if (sheets[sheet].images == 0) {
        ReleaseSheet(sheet);
        return -1;
    }
    return 0;
}

int GfxFreeImage(ImageHandle image, int unused) {
    (void)unused;
    if (!Lookup(image)) return -1;
    ReleaseImage((image & 0xFFFF) - 1);
    return 0;
}

int GfxFreeAllImages(int unused) {
    (void)unused;
    ReleaseAllImages();
    return 0;
}

void ReleaseAllImages() {
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (images[i].sheet >= 0) ReleaseImage(static_cast<int>(i));
    }
}

bool PrepareImageDraw(ImageHandle image, bool mirrored, bool flippedVertically, int transparent,
                      ImageDraw& out) {
    if (!gfx.renderer || gfx.nullDraw) return false;
    const ImageSlot* slot = Lookup(image);
    if (!slot) return false;
    int alpha = DrawAlpha();
    if (alpha == 0) return false;
    Sheet& s = sheets[slot->sheet];

    // With transparency black is left out and the picture's own alpha honoured; without it
    // every pixel covers what is below: the plain texture copied as it is when nothing blends,
    // else the opaque twin blended by the opacity alone.
    int variant = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (!s.hasTransparency || !transparent) {
        if (alpha == 255) {
            mode = SDL_BLENDMODE_NONE;
        } else if (s.hasTransparency) {
            variant |= kOpaqueVariant;
        }
    }
    bool flipH = mirrored;
    if (mirrored && gfx.software) {
        variant |= kMirroredVariant;
        flipH = false;
    }

    SDL_Texture* texture = SheetTexture(s, variant);
    if (!texture && (variant & kMirroredVariant)) {
        variant &= ~kMirroredVariant;
        flipH = mirrored;
        texture = SheetTexture(s, variant);
    }
    if (!texture) {
        variant = variant & kMirroredVariant;
        texture = SheetTexture(s, variant);
    }
    if (!texture) return false;

    out.texture = texture;
    out.src = slot->src;
    if (variant & kMirroredVariant) out.src.x = s.width - out.src.x - out.src.w;
    out.flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flippedVertically ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(alpha));
    return true;
}
