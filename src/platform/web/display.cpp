// The web backend's display: the back buffer on the page's canvas, whose own size is the
// game's 640 x 480 (the page scales it with CSS, pixels kept crisp).
//
// The back buffer holds each pixel as ARGB in a 32-bit word, bytes B, G, R, A in memory; the
// canvas takes R, G, B, A bytes. Alpha is set opaque: what was drawn with transparency off may
// have left it 0, and the canvas would show such pixels as holes.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <vector>
#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include "platform/aid_notes.h"
#include "platform/platform_internal.h"
#include "platform/scripting.h"
#include "platform/web/web_internal.h"

namespace {

constexpr std::size_t kPixelCount = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;

alignas(16) std::uint8_t canvasBytes[kPixelCount * 4];
bool pictureWaiting = false;

// The aids' notes on the page: each a canvas of its own over the game's (page.js), made again
// when what it says changes.
struct PageNote {
    AidNoteDrawn drawn;
    int alpha = -1;
};
PageNote pageNotes[2];
std::vector<std::uint8_t> noteBytes;

void ShowNote(int which, const AidNotesView& v, int k, int alpha) {
    PageNote& n = pageNotes[which];
    AidNoteKind kind = which == 0 ? AidNoteKind::Marker : AidNoteKind::Caption;
    bool changed = n.drawn.Changed(v, kind, k);
    if (!changed && n.alpha == alpha) return;
    n.alpha = alpha;
    if (!changed) {
        web_show_note(which, nullptr, 0, 0, 0, 0, 0, 0, alpha);
        return;
    }
    SDL_Rect place{};
    SDL_Surface* box = n.drawn.text.empty() ? nullptr : DrawAidNote(v, kind, k, place);
    if (!box) {
        web_show_note(which, nullptr, 0, 0, 0, 0, 0, 0, 0);
        return;
    }
    noteBytes.resize(static_cast<std::size_t>(box->w) * box->h * 4);
    for (int y = 0; y < box->h; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(box->pixels) + y * box->pitch);
        for (int x = 0; x < box->w; ++x) {
            std::uint8_t* c = &noteBytes[(static_cast<std::size_t>(y) * box->w + x) * 4];
            c[0] = static_cast<std::uint8_t>(in[x] >> 16);
            c[1] = static_cast<std::uint8_t>(in[x] >> 8);
            c[2] = static_cast<std::uint8_t>(in[x]);
            c[3] = static_cast<std::uint8_t>(in[x] >> 24);
        }
    }
    web_show_note(which, noteBytes.data(), box->w, box->h, place.x, place.y, place.w, place.h, alpha);
    SDL_FreeSurface(box);
}

void ToCanvasOrder(const std::uint32_t* from, std::uint8_t* to) {
    std::size_t i = 0;
#ifdef __wasm_simd128__
    const v128_t opaque = wasm_u32x4_splat(0xFF000000u);
    for (; i + 4 <= kPixelCount; i += 4) {
        v128_t argb = wasm_v128_load(from + i);
        v128_t rgba = wasm_i8x16_shuffle(argb, argb, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
        wasm_v128_store(to + i * 4, wasm_v128_or(rgba, opaque));
    }
#endif
    for (; i < kPixelCount; ++i) {
        std::uint32_t p = from[i];
        to[i * 4 + 0] = static_cast<std::uint8_t>(p >> 16);
        to[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        to[i * 4 + 2] = static_cast<std::uint8_t>(p);
        to[i * 4 + 3] = 0xFF;
    }
}

}  // namespace

void KeepPicture(const std::uint32_t* pixels) {
    if (!pixels) return;
    ToCanvasOrder(pixels, canvasBytes);
    pictureWaiting = true;
    web_picture_kept();
}

void ShowAidNotes() {
    AidNotesView v = AidNotesAt(static_cast<std::uint32_t>(emscripten_get_now()));
    int k = PageScale();
    ShowNote(0, v, k, 255);
    ShowNote(1, v, k, v.captionAlpha);
}

void ShowLastPicture() { web_show(canvasBytes); }

const std::uint8_t* LastPictureBytes() { return canvasBytes; }

void ShowKeptPicture() {
    if (!pictureWaiting) return;
    web_show(canvasBytes);
    pictureWaiting = false;
}

// A runner script's `shot`: the back buffer, as it is, goes to the canvas at once, and the page
// keeps the canvas's pixels under the shot's name. No file is written: a script's names stay
// out of the browser's storage.
bool GfxWriteScreenshot(const char* path) {
    const std::uint32_t* pixels = BackBufferPixels();
    if (!pixels || !path) return false;
    KeepPicture(pixels);
    ShowKeptPicture();
    web_capture(path);
    return true;
}
