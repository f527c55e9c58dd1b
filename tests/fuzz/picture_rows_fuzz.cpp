// The picture decoder on any bytes, a few rows at a time as pictures decoded ahead are, and
// whole as a load decodes them: a picture read in slices (the first byte sets how many rows a
// slice) is either nothing or the very picture, transparency and all, that a whole decoding
// gives. What the slices refuse is left to SDL_image at its load, as before, and not followed
// here.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "memory_file.h"
#include "platform/platform_internal.h"

namespace {

MemoryFile file;

void Fail(const char* what) {
    std::fprintf(stderr, "picture rows: %s\n", what);
    std::abort();
}

// A PNG whose header asks for more than a million pixels is passed over: it would only be slow.
bool TooLarge(const std::uint8_t* data, std::size_t size) {
    if (size < 24) return false;
    auto word = [&](std::size_t at) {
        return std::uint64_t{data[at]} << 24 | std::uint64_t{data[at + 1]} << 16 | std::uint64_t{data[at + 2]} << 8 |
               data[at + 3];
    };
    return word(16) * word(20) > (1u << 20);
}

__attribute__((no_sanitize("coverage"))) void Compare(SDL_Surface* sliced, bool slicedClear, SDL_Surface* whole,
                                                     bool wholeClear) {
    if (!whole) Fail("read in slices, but not whole");
    if (sliced->w != whole->w || sliced->h != whole->h) Fail("other size");
    if (slicedClear != wholeClear) Fail("other transparency");
    for (int y = 0; y < whole->h; ++y) {
        const auto* a = static_cast<const std::uint8_t*>(sliced->pixels) + static_cast<std::size_t>(y) * sliced->pitch;
        const auto* b = static_cast<const std::uint8_t*>(whole->pixels) + static_cast<std::size_t>(y) * whole->pitch;
        if (std::memcmp(a, b, static_cast<std::size_t>(whole->w) * 4) != 0) Fail("other pixels");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    file = MakeMemoryFile("picture");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || TooLarge(data + 1, size - 1)) return 0;
    const int rows = data[0] % 8 + 1;
    SetBytes(file, data + 1, size - 1);

    SDL_Surface* sliced = nullptr;
    bool slicedClear = false;
    PictureRows reader;
    if (reader.Open(file.path)) {
        while (!reader.Read([left = rows]() mutable { return left-- > 0; })) {
        }
        if (SDL_Surface* raw = reader.Take()) sliced = KeyPicture(raw, file.path, true, false, &slicedClear);
    }
    if (!sliced) return 0;  // not such a PNG, or damaged: its load takes it to SDL_image as before
    bool wholeClear = false;
    SDL_Surface* whole = DecodePicture(file.path, true, false, &wholeClear);
    Compare(sliced, slicedClear, whole, wholeClear);
    SDL_FreeSurface(sliced);
    SDL_FreeSurface(whole);
    return 0;
}
