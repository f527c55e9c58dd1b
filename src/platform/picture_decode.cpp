// Decoding pictures by their content, whatever the file's extension, into 32-bit ARGB.
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include "platform/platform_internal.h"

namespace {

constexpr int kMaxPictureSide = 16384;

bool SizeAllowed(int w, int h) { return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide; }

// The pictures of the data set, 8-bit RGB or RGBA PNG files, decoded by libpng straight into
// the ARGB surface (PictureRows): the same pixels SDL_image and the conversion to ARGB give (RGB
// made opaque, alpha as stored, no gamma applied), without the intermediate surface and
// conversion. The zlib checksum is not worked out: the chunks' own CRCs already check the same
// bytes. Anything else (other colour types and depths, interlacing, a transparent colour, a
// file that is not PNG) is left to SDL_image, and so is a picture libpng gives up on, which then
// fails there as before.

// Quietly: a file the fast path gives up on goes to SDL_image, which reports as it always has.
void PngFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// Four pixels at a time, for the passes over whole pictures below.
typedef Uint32 Pixels4 __attribute__((vector_size(16)));

// One row of bytes red, green, blue, alpha made ARGB8888 words in place (little-endian).
void RgbaToArgb(Uint8* row, int w) {
    auto swap = [](auto p) { return (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | ((p >> 16) & 0xFFu); };
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        Pixels4 p;
        std::memcpy(&p, row + 4 * x, sizeof p);
        p = swap(p);
        std::memcpy(row + 4 * x, &p, sizeof p);
    }
    for (; x < w; ++x) {
        Uint32 p;
        std::memcpy(&p, row + 4 * x, sizeof p);
        p = swap(p);
        std::memcpy(row + 4 * x, &p, sizeof p);
    }
}

// Row y of an 8-bit RGB or RGBA PNG into its line of an ARGB surface of the picture's size. An
// RGB row is read into the end of its line and spread to four bytes a pixel from the front,
// where each pixel written lies before the bytes still to be read.
void ReadPngRow(png_structp png, SDL_Surface* surface, int y, bool opaque) {
    const int w = surface->w;
    Uint8* row = static_cast<Uint8*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
    if (opaque) {
        Uint8* in = row + w;
        png_read_row(png, in, nullptr);
        for (int x = 0; x < w; ++x, in += 3) {
            const Uint8 r = in[0], g = in[1], b = in[2];
            row[4 * x] = b;
            row[4 * x + 1] = g;
            row[4 * x + 2] = r;
            row[4 * x + 3] = 0xFF;
        }
    } else {
        png_read_row(png, row, nullptr);
        RgbaToArgb(row, w);
    }
}

}  // namespace

struct PictureRows::State {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    SDL_Surface* surface = nullptr;  // made before the rows are read, freed here if not taken
    int nextRow = 0;
    bool opaque = false;
    bool failed = false;
    ~State() {
        png_destroy_read_struct(&png, &info, nullptr);
        if (surface) SDL_FreeSurface(surface);
        if (file) std::fclose(file);
    }
};

PictureRows::PictureRows() = default;
PictureRows::~PictureRows() = default;

bool PictureRows::Open(const std::string& resolvedPath) {
    state.reset();
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return false;
    auto s = std::make_unique<State>();
    s->file = OpenFile(resolvedPath, "rb");
    if (!s->file) return false;
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, s->file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
        return false;
    s->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarning);
    if (!s->png) return false;
    s->info = png_create_info_struct(s->png);
    if (!s->info) return false;
    if (setjmp(png_jmpbuf(s->png))) return false;  // s, unchanged since, cleans up
#ifdef PNG_IGNORE_ADLER32
    png_set_option(s->png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_init_io(s->png, s->file);
    png_set_sig_bytes(s->png, sizeof signature);
    png_read_info(s->png, s->info);
    const int type = png_get_color_type(s->png, s->info);
    const int w = static_cast<int>(png_get_image_width(s->png, s->info));
    const int h = static_cast<int>(png_get_image_height(s->png, s->info));
    if (png_get_bit_depth(s->png, s->info) != 8 || (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA) ||
        png_get_interlace_type(s->png, s->info) != PNG_INTERLACE_NONE ||
        png_get_valid(s->png, s->info, PNG_INFO_tRNS) || !SizeAllowed(w, h))
        return false;
    s->surface = NewArgbSurface(w, h);
    if (!s->surface) return false;
    s->opaque = type == PNG_COLOR_TYPE_RGB;
    state = std::move(s);
    return true;
}

bool PictureRows::Read(const std::function<bool()>& more) {
    if (!state) return true;
    State& s = *state;
    if (s.failed) return true;
    // A damaged row jumps back here: the picture is given up, and so is the rest of it.
    if (setjmp(png_jmpbuf(s.png))) {
        s.failed = true;
        return true;
    }
    while (s.nextRow < s.surface->h) {
        if (!more()) return false;
        ReadPngRow(s.png, s.surface, s.nextRow, s.opaque);
        ++s.nextRow;
    }
    png_read_end(s.png, nullptr);
    return true;
}

SDL_Surface* PictureRows::Take() {
    SDL_Surface* picture = nullptr;
    if (state && !state->failed && state->nextRow >= state->surface->h) std::swap(picture, state->surface);
    state.reset();
    return picture;
}

namespace {

// Decodes one file as it is: BMP, PNG, JPEG, GIF and the other formats SDL_image recognises by
// their signature, and Targa, which has none, as the last resort.
SDL_Surface* DecodeFile(const std::string& path) {
    PictureRows rows;
    if (rows.Open(path)) {
        rows.Read([] { return true; });
        if (SDL_Surface* direct = rows.Take()) return direct;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_Load_RW(rw, 0);
    if (!raw && SDL_RWseek(rw, 0, RW_SEEK_SET) == 0) raw = IMG_LoadTyped_RW(rw, 0, "TGA");
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    if (!SizeAllowed(raw->w, raw->h)) {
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

SDL_Surface* NewArgbSurface(int w, int h) {
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return nullptr;
    void* pixels = SDL_malloc(static_cast<std::size_t>(w) * h * 4);
    if (!pixels) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        SDL_free(pixels);
        return nullptr;
    }
    // The surface owns its pixels from now on: SDL_FreeSurface (and run-length coding, which
    // replaces them) hands them to SDL_free.
    s->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
    return s;
}

SDL_Surface* DecodePicture(const std::string& resolvedPath, bool keyed, bool mirrored,
                           bool* hasTransparency) {
    SDL_Surface* s = DecodeFile(resolvedPath);
    if (!s) return nullptr;
    return KeyPicture(s, resolvedPath, keyed, mirrored, hasTransparency);
}

SDL_Surface* KeyPicture(SDL_Surface* s, const std::string& resolvedPath, bool keyed, bool mirrored,
                        bool* hasTransparency) {
    ApplyCompanionAlpha(s, resolvedPath);

    // Pure black is the transparent colour; four pixels at a time.
    Pixels4 notOpaque4{};
    Uint32 notOpaque = 0;
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = Row(s, y);
        if (keyed) {
            int x = 0;
            for (; x + 4 <= s->w; x += 4) {
                Pixels4 p;
                std::memcpy(&p, row + x, sizeof p);
                p &= reinterpret_cast<Pixels4>((p & 0x00FFFFFFu) != 0);  // lanes all ones or all zeros
                notOpaque4 |= ~p & 0xFF000000u;
                std::memcpy(row + x, &p, sizeof p);
            }
            for (; x < s->w; ++x) {
                const Uint32 q = (row[x] & 0x00FFFFFF) == 0 ? 0 : row[x];
                notOpaque |= ~q & 0xFF000000u;
                row[x] = q;
            }
        } else {
            for (int x = 0; x < s->w; ++x) row[x] |= 0xFF000000u;
        }
        if (mirrored) {
            for (int l = 0, r = s->w - 1; l < r; ++l, --r) std::swap(row[l], row[r]);
        }
    }
    notOpaque |= notOpaque4[0] | notOpaque4[1] | notOpaque4[2] | notOpaque4[3];
    if (hasTransparency) *hasTransparency = notOpaque != 0;
    return s;
}
