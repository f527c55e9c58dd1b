// Four ARGB pixels at a time: SSE2 on x86-64, SIMD128 in WebAssembly (-msimd128), and plain
// code elsewhere, all giving the same bytes. The drawing code (direct_blit.cpp, gfx_fill.cpp)
// is written once against these few operations.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace lanes {

#if defined(__SSE2__)
using Pixels = __m128i;
inline Pixels Load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(std::uint32_t* p, Pixels v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline Pixels Make(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return _mm_setr_epi32(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
}
inline Pixels Splat(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
#elif defined(__wasm_simd128__)
using Pixels = v128_t;
inline Pixels Load(const std::uint32_t* p) { return wasm_v128_load(p); }
inline void Store(std::uint32_t* p, Pixels v) { wasm_v128_store(p, v); }
inline Pixels Make(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return wasm_u32x4_make(a, b, c, d);
}
inline Pixels Splat(std::uint32_t v) { return wasm_u32x4_splat(v); }
#else
struct Pixels {
    std::uint32_t p[4];
};
inline Pixels Load(const std::uint32_t* p) {
    Pixels v;
    std::memcpy(v.p, p, sizeof v.p);
    return v;
}
inline void Store(std::uint32_t* p, Pixels v) { std::memcpy(p, v.p, sizeof v.p); }
inline Pixels Make(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) { return {{a, b, c, d}}; }
inline Pixels Splat(std::uint32_t v) { return {{v, v, v, v}}; }
#endif

// The pixels made opaque (alpha byte 255).
inline Pixels Opaque(Pixels v) {
#if defined(__SSE2__)
    return _mm_or_si128(v, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
#elif defined(__wasm_simd128__)
    return wasm_v128_or(v, wasm_u32x4_splat(0xFF000000u));
#else
    for (std::uint32_t& p : v.p) p |= 0xFF000000u;
    return v;
#endif
}

// Each pixel's opacity as drawn, in its lane (0 to 255): its alpha byte when keyed, else 255;
// scaled by the draw's opacity, (a * opacity + 127) / 255, when that is below 255.
inline Pixels Alphas(Pixels p, bool keyed, std::uint32_t opacity) {
#if defined(__SSE2__)
    __m128i a = keyed ? _mm_srli_epi32(p, 24) : _mm_set1_epi32(255);
    if (opacity == 255) return a;
    // Products of two bytes fit the low 16 bits of each lane; (x + 1 + (x >> 8)) >> 8 is x / 255.
    __m128i x = _mm_add_epi32(_mm_mullo_epi16(a, _mm_set1_epi32(static_cast<int>(opacity))), _mm_set1_epi32(127));
    return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(x, _mm_set1_epi32(1)), _mm_srli_epi32(x, 8)), 8);
#elif defined(__wasm_simd128__)
    v128_t a = keyed ? wasm_u32x4_shr(p, 24) : wasm_u32x4_splat(255);
    if (opacity == 255) return a;
    v128_t x = wasm_i32x4_add(wasm_i32x4_mul(a, wasm_u32x4_splat(opacity)), wasm_u32x4_splat(127));
    return wasm_u32x4_shr(wasm_i32x4_add(wasm_i32x4_add(x, wasm_u32x4_splat(1)), wasm_u32x4_shr(x, 8)), 8);
#else
    Pixels a;
    for (int i = 0; i < 4; ++i) {
        a.p[i] = keyed ? p.p[i] >> 24 : 255;
        if (opacity != 255) a.p[i] = (a.p[i] * opacity + 127) / 255;
    }
    return a;
#endif
}

// Whether every lane holds v.
inline bool AllEqual(Pixels a, std::uint32_t v) {
#if defined(__SSE2__)
    return _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(static_cast<int>(v)))) == 0xFFFF;
#elif defined(__wasm_simd128__)
    return wasm_i32x4_all_true(wasm_i32x4_eq(a, wasm_u32x4_splat(v)));
#else
    return a.p[0] == v && a.p[1] == v && a.p[2] == v && a.p[3] == v;
#endif
}

// Lane by lane sums and differences (modulo 2^32).
inline Pixels Add(Pixels a, Pixels b) {
#if defined(__SSE2__)
    return _mm_add_epi32(a, b);
#elif defined(__wasm_simd128__)
    return wasm_i32x4_add(a, b);
#else
    for (int i = 0; i < 4; ++i) a.p[i] += b.p[i];
    return a;
#endif
}
inline Pixels Sub(Pixels a, Pixels b) {
#if defined(__SSE2__)
    return _mm_sub_epi32(a, b);
#elif defined(__wasm_simd128__)
    return wasm_i32x4_sub(a, b);
#else
    for (int i = 0; i < 4; ++i) a.p[i] -= b.p[i];
    return a;
#endif
}

// Positions in 16.16 fixed point (signed) to whole pixels, each kept within 0 to last.
inline Pixels Whole(Pixels fixed, std::uint32_t last) {
#if defined(__SSE2__)
    __m128i x = _mm_srai_epi32(fixed, 16);
    x = _mm_and_si128(x, _mm_cmpgt_epi32(x, _mm_setzero_si128()));
    const __m128i top = _mm_set1_epi32(static_cast<int>(last));
    const __m128i above = _mm_cmpgt_epi32(x, top);
    return _mm_or_si128(_mm_and_si128(above, top), _mm_andnot_si128(above, x));
#elif defined(__wasm_simd128__)
    return wasm_i32x4_min(wasm_i32x4_max(wasm_i32x4_shr(fixed, 16), wasm_i32x4_splat(0)),
                          wasm_i32x4_splat(static_cast<std::int32_t>(last)));
#else
    for (std::uint32_t& v : fixed.p) {
        std::int32_t w = static_cast<std::int32_t>(v) >> 16;
        v = static_cast<std::uint32_t>(w < 0 ? 0 : static_cast<std::uint32_t>(w) > last ? static_cast<std::int32_t>(last) : w);
    }
    return fixed;
#endif
}

// Positions in 16.16 fixed point known to lie from 0 to below 2^31 to whole pixels.
inline Pixels WholeInside(Pixels fixed) {
#if defined(__SSE2__)
    return _mm_srli_epi32(fixed, 16);
#elif defined(__wasm_simd128__)
    return wasm_u32x4_shr(fixed, 16);
#else
    for (std::uint32_t& v : fixed.p) v >>= 16;
    return fixed;
#endif
}

// x + y * stride in each lane, for x, y and stride below 32768.
inline Pixels Offsets(Pixels x, Pixels y, std::uint32_t stride) {
#if defined(__SSE2__)
    // x and y side by side in 16-bit halves, multiplied by 1 and stride and added in one step.
    return _mm_madd_epi16(_mm_or_si128(x, _mm_slli_epi32(y, 16)), _mm_set1_epi32(static_cast<int>(1 | stride << 16)));
#elif defined(__wasm_simd128__)
    return wasm_i32x4_add(x, wasm_i32x4_mul(y, wasm_u32x4_splat(stride)));
#else
    for (int i = 0; i < 4; ++i) x.p[i] += y.p[i] * stride;
    return x;
#endif
}

// One pixel: dst * (255 - a) + src * a, divided by 255, in red, green and blue, opaque; for
// 0 < a <= 255 (a = 255 gives src itself). Red and blue are worked on together in one word.
inline std::uint32_t BlendOne(std::uint32_t dst, std::uint32_t src, std::uint32_t a) {
    const std::uint32_t keep = 255 - a;
    std::uint32_t rb = (dst & 0xFF00FF) * keep + (src & 0xFF00FF) * a;
    std::uint32_t g = ((dst >> 8) & 0xFF) * keep + ((src >> 8) & 0xFF) * a;
    // (v + 1 + (v >> 8)) >> 8 is v / 255 for every v up to 255 * 255, in each half.
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    g = (g + 1 + (g >> 8)) >> 8;
    return 0xFF000000u | rb | g << 8;
}

// Four pixels of src over four of dst, each by its own opacity (alpha's lanes, 0 to 255), as
// BlendOne does; a lane of opacity 0 keeps its dst pixel as it was, alpha byte included. Each
// channel is worked on in a 16-bit lane: the sums stay below 255 * 255 + 255.
inline Pixels Blend(Pixels dst, Pixels src, Pixels alpha) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));  // a a per pixel
    auto half = [&](__m128i d, __m128i s, __m128i a) {
        __m128i v = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), _mm_mullo_epi16(s, a));
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
    __m128i lo = half(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi32(pairs, pairs));
    __m128i hi = half(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi32(pairs, pairs));
    __m128i mixed = _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    return _mm_or_si128(_mm_and_si128(clear, dst), _mm_andnot_si128(clear, mixed));
#elif defined(__wasm_simd128__)
    const v128_t full = wasm_i16x8_splat(255);
    const v128_t one = wasm_i16x8_splat(1);
    const v128_t pairs = wasm_v128_or(alpha, wasm_i32x4_shl(alpha, 16));
    auto half = [&](v128_t d, v128_t s, v128_t a) {
        v128_t v = wasm_i16x8_add(wasm_i16x8_mul(d, wasm_i16x8_sub(full, a)), wasm_i16x8_mul(s, a));
        return wasm_u16x8_shr(wasm_i16x8_add(wasm_i16x8_add(v, one), wasm_u16x8_shr(v, 8)), 8);
    };
    v128_t lo = half(wasm_u16x8_extend_low_u8x16(dst), wasm_u16x8_extend_low_u8x16(src),
                     wasm_i32x4_shuffle(pairs, pairs, 0, 0, 1, 1));
    v128_t hi = half(wasm_u16x8_extend_high_u8x16(dst), wasm_u16x8_extend_high_u8x16(src),
                     wasm_i32x4_shuffle(pairs, pairs, 2, 2, 3, 3));
    v128_t mixed = wasm_v128_or(wasm_u8x16_narrow_i16x8(lo, hi), wasm_u32x4_splat(0xFF000000u));
    return wasm_v128_bitselect(dst, mixed, wasm_i32x4_eq(alpha, wasm_i32x4_splat(0)));
#else
    Pixels out;
    for (int i = 0; i < 4; ++i) out.p[i] = alpha.p[i] == 0 ? dst.p[i] : BlendOne(dst.p[i], src.p[i], alpha.p[i]);
    return out;
#endif
}

// Pixels blended over pixels at one opacity (1 to 254), four at a time: what Blend gives with
// that opacity in every lane, without working out each lane's opacity (an opaque picture
// fading in).
class EvenBlend {
public:
    explicit EvenBlend(std::uint32_t a) : a_(a) {
#if defined(__SSE2__)
        keep_ = _mm_set1_epi16(static_cast<short>(255 - a));
        alpha_ = _mm_set1_epi16(static_cast<short>(a));
#elif defined(__wasm_simd128__)
        keep_ = wasm_i16x8_splat(static_cast<std::int16_t>(255 - a));
        alpha_ = wasm_i16x8_splat(static_cast<std::int16_t>(a));
#endif
    }

    // src over dst, opaque.
    Pixels Over(Pixels dst, Pixels src) const {
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i divide = _mm_set1_epi16(static_cast<short>(0x8081));
        // (v * 0x8081) >> 23 is v / 255 for v up to 255 * 255, as in ColourBlend.
        auto half = [&](__m128i d, __m128i s) {
            __m128i v = _mm_add_epi16(_mm_mullo_epi16(d, keep_), _mm_mullo_epi16(s, alpha_));
            return _mm_srli_epi16(_mm_mulhi_epu16(v, divide), 7);
        };
        return _mm_or_si128(_mm_packus_epi16(half(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi8(src, zero)),
                                             half(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi8(src, zero))),
                            _mm_set1_epi32(static_cast<int>(0xFF000000u)));
#elif defined(__wasm_simd128__)
        const v128_t one = wasm_i16x8_splat(1);
        auto half = [&](v128_t d, v128_t s) {
            v128_t v = wasm_i16x8_add(wasm_i16x8_mul(d, keep_), wasm_i16x8_mul(s, alpha_));
            return wasm_u16x8_shr(wasm_i16x8_add(wasm_i16x8_add(v, one), wasm_u16x8_shr(v, 8)), 8);
        };
        return wasm_v128_or(wasm_u8x16_narrow_i16x8(half(wasm_u16x8_extend_low_u8x16(dst), wasm_u16x8_extend_low_u8x16(src)),
                                                    half(wasm_u16x8_extend_high_u8x16(dst), wasm_u16x8_extend_high_u8x16(src))),
                            wasm_u32x4_splat(0xFF000000u));
#else
        for (int i = 0; i < 4; ++i) dst.p[i] = BlendOne(dst.p[i], src.p[i], a_);
        return dst;
#endif
    }

    std::uint32_t OverOne(std::uint32_t dst, std::uint32_t src) const { return BlendOne(dst, src, a_); }

    // n pixels from src over n from row on. A copy of this blend keeps its constant lanes in
    // registers, so that stores into the row cannot make the compiler read them again.
    void OverRow(std::uint32_t* row, const std::uint32_t* src, int n) const {
        const EvenBlend blend = *this;
        int x = 0;
        for (; x + 4 <= n; x += 4) Store(row + x, blend.Over(Load(row + x), Load(src + x)));
        for (; x < n; ++x) row[x] = BlendOne(row[x], src[x], a_);
    }

private:
    std::uint32_t a_;
#if defined(__SSE2__)
    __m128i keep_, alpha_;
#elif defined(__wasm_simd128__)
    v128_t keep_, alpha_;
#endif
};

// One colour blended over pixels at one opacity (1 to 254), four at a time: what Blend gives
// with that colour and opacity in every lane, with the products that stay the same worked out
// once.
class ColourBlend {
public:
    ColourBlend(std::uint32_t colour, std::uint32_t a) : colour_(colour), a_(a) {
        const std::uint32_t b = colour & 0xFF, g = (colour >> 8) & 0xFF, r = (colour >> 16) & 0xFF;
#if defined(__SSE2__)
        const auto k = static_cast<short>(255 - a);
        keep_ = _mm_setr_epi16(k, k, k, 0, k, k, k, 0);
        add_ = _mm_setr_epi16(static_cast<short>(b * a), static_cast<short>(g * a), static_cast<short>(r * a), 0,
                              static_cast<short>(b * a), static_cast<short>(g * a), static_cast<short>(r * a), 0);
        // Black adds nothing: each channel is then d * keep / 255, which is (d * m) >> 16 for
        // every byte d with m = keep * 65536 / 255 rounded up (the error stays below 1/255).
        scale_ = _mm_set1_epi16(static_cast<short>(((255 - a) * 65536 + 254) / 255));
#elif defined(__wasm_simd128__)
        const auto k = static_cast<std::uint16_t>(255 - a);
        keep_ = wasm_u16x8_make(k, k, k, 0, k, k, k, 0);
        add_ = wasm_u16x8_make(static_cast<std::uint16_t>(b * a), static_cast<std::uint16_t>(g * a),
                               static_cast<std::uint16_t>(r * a), 0, static_cast<std::uint16_t>(b * a),
                               static_cast<std::uint16_t>(g * a), static_cast<std::uint16_t>(r * a), 0);
#else
        (void)b, (void)g, (void)r;
#endif
    }

    // The colour over n pixels from row on. The constant lanes are read once, so that stores
    // into the row cannot make the compiler read them again.
    void OverRow(std::uint32_t* row, int n) const {
        int x = 0;
#if defined(__SSE2__)
        const __m128i keep = keep_, add = add_;
        const __m128i zero = _mm_setzero_si128();
        const __m128i divide = _mm_set1_epi16(static_cast<short>(0x8081));
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        // For v up to 255 * 255, (v * 0x8081) >> 23 is v / 255 too.
        auto half = [&](__m128i d) {
            __m128i v = _mm_add_epi16(_mm_mullo_epi16(d, keep), add);
            return _mm_srli_epi16(_mm_mulhi_epu16(v, divide), 7);
        };
        if ((colour_ & 0xFFFFFF) == 0) {
            const __m128i scale = scale_;
            for (; x + 4 <= n; x += 4) {
                __m128i dst = Load(row + x);
                Store(row + x, _mm_or_si128(_mm_packus_epi16(_mm_mulhi_epu16(_mm_unpacklo_epi8(dst, zero), scale),
                                                             _mm_mulhi_epu16(_mm_unpackhi_epi8(dst, zero), scale)),
                                            opaque));
            }
        }
        for (; x + 4 <= n; x += 4) {
            __m128i dst = Load(row + x);
            Store(row + x, _mm_or_si128(_mm_packus_epi16(half(_mm_unpacklo_epi8(dst, zero)),
                                                         half(_mm_unpackhi_epi8(dst, zero))),
                                        opaque));
        }
#elif defined(__wasm_simd128__)
        const v128_t keep = keep_, add = add_;
        const v128_t one = wasm_i16x8_splat(1);
        const v128_t opaque = wasm_u32x4_splat(0xFF000000u);
        auto half = [&](v128_t d) {
            v128_t v = wasm_i16x8_add(wasm_i16x8_mul(d, keep), add);
            return wasm_u16x8_shr(wasm_i16x8_add(wasm_i16x8_add(v, one), wasm_u16x8_shr(v, 8)), 8);
        };
        for (; x + 4 <= n; x += 4) {
            v128_t dst = Load(row + x);
            Store(row + x, wasm_v128_or(wasm_u8x16_narrow_i16x8(half(wasm_u16x8_extend_low_u8x16(dst)),
                                                                half(wasm_u16x8_extend_high_u8x16(dst))),
                                        opaque));
        }
#endif
        for (; x < n; ++x) row[x] = BlendOne(row[x], colour_, a_);
    }

private:
    std::uint32_t colour_, a_;
#if defined(__SSE2__)
    __m128i keep_, add_, scale_;
#elif defined(__wasm_simd128__)
    v128_t keep_, add_;
#endif
};

}  // namespace lanes
