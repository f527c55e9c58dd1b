// Drawing a picture straight into a surface in memory, scaled by nearest pixel, mirrored or
// upside down, or turned; blended by an opacity: what the headless backend's stretched, turned
// and blended draws use instead of the software renderer's generic scaler and rotator.
#include <algorithm>
#include <cmath>

#include "platform/pixel_lanes.h"
#include "platform/platform_internal.h"

namespace {

// A source pixel's own opacity (keyed: its alpha; else opaque) scaled by the draw's opacity.
inline Uint32 PixelAlpha(Uint32 p, bool keyed, Uint32 opacity) {
    Uint32 a = keyed ? p >> 24 : 255;
    return opacity == 255 ? a : (a * opacity + 127) / 255;
}

// One pixel put down: clear ones leave the screen as it was, opaque ones replace it, the rest
// blend.
inline void PutPixel(Uint32& out, Uint32 p, Uint32 a) {
    if (a == 0) return;
    out = a == 255 ? (p | 0xFF000000u) : lanes::BlendOne(out, p, a);
}

// Four pixels put down together, each as PutPixel does.
inline void PutFour(Uint32* out, lanes::Pixels src, bool keyed, Uint32 opacity) {
    lanes::Pixels alpha = lanes::Alphas(src, keyed, opacity);
    if (lanes::AllEqual(alpha, 0)) return;
    if (lanes::AllEqual(alpha, 255)) {
        lanes::Store(out, lanes::Opaque(src));
        return;
    }
    lanes::Store(out, lanes::Blend(lanes::Load(out), src, alpha));
}

}  // namespace

void BlitNearest(SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to, const SDL_Rect& dst, bool flipH,
                 bool flipV, bool keyed, int alpha) {
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0 || alpha <= 0) return;
    SDL_Rect area{0, 0, to->w, to->h};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&dst, &area, &shown)) return;

    // Sample at pixel centres, as SDL's own scaler does.
    const long long stepX = (static_cast<long long>(src.w) << 16) / dst.w;
    const long long stepY = (static_cast<long long>(src.h) << 16) / dst.h;
    int columns[kScreenWidth];
    if (shown.w > kScreenWidth) shown.w = kScreenWidth;
    for (int i = 0; i < shown.w; ++i) {
        long long dx = shown.x + i - static_cast<long long>(dst.x);
        int sx = static_cast<int>((dx * stepX + stepX / 2) >> 16);
        if (sx >= src.w) sx = src.w - 1;
        columns[i] = src.x + (flipH ? src.w - 1 - sx : sx);
    }
    // At its own width and not mirrored, each row's pixels lie side by side in the picture.
    const bool straight = stepX == (1 << 16) && !flipH;
    const Uint32 opacity = static_cast<Uint32>(alpha > 255 ? 255 : alpha);
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        long long dy = y - static_cast<long long>(dst.y);
        int sy = static_cast<int>((dy * stepY + stepY / 2) >> 16);
        if (sy >= src.h) sy = src.h - 1;
        sy = src.y + (flipV ? src.h - 1 - sy : sy);
        const Uint32* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) +
                                                           static_cast<std::size_t>(sy) * from->pitch);
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) +
                                                static_cast<std::size_t>(y) * to->pitch) + shown.x;
        int i = 0;
        if (straight) {
            for (; i + 4 <= shown.w; i += 4) PutFour(out + i, lanes::Load(in + columns[i]), keyed, opacity);
        } else {
            for (; i + 4 <= shown.w; i += 4) {
                PutFour(out + i, lanes::Make(in[columns[i]], in[columns[i + 1]], in[columns[i + 2]], in[columns[i + 3]]),
                        keyed, opacity);
            }
        }
        for (; i < shown.w; ++i) {
            Uint32 p = in[columns[i]];
            PutPixel(out[i], p, PixelAlpha(p, keyed, opacity));
        }
    }
}

void BlitRotated(SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to, double centreX, double centreY,
                 double scale, double angle, bool mirrored, bool keyed, int alpha) {
    if (src.w <= 0 || src.h <= 0 || !(scale > 0.0) || alpha <= 0) return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The turned rectangle's bounds on screen.
    const double halfW = src.w * scale / 2.0;
    const double halfH = src.h * scale / 2.0;
    const double extentX = std::fabs(halfW * c) + std::fabs(halfH * s);
    const double extentY = std::fabs(halfW * s) + std::fabs(halfH * c);
    const int left = std::max(0, static_cast<int>(std::floor(centreX - extentX)));
    const int right = std::min(to->w, static_cast<int>(std::ceil(centreX + extentX)));
    const int top = std::max(0, static_cast<int>(std::floor(centreY - extentY)));
    const int bottom = std::min(to->h, static_cast<int>(std::ceil(centreY + extentY)));
    if (left >= right || top >= bottom) return;

    // Each screen pixel's centre turned back into the picture: one step right on screen moves
    // (cos, -sin) / scale in the picture, one step down (sin, cos) / scale.
    const double stepXx = c / scale, stepXy = -s / scale;
    const double stepYx = s / scale, stepYy = c / scale;
    const Uint32 opacity = static_cast<Uint32>(alpha > 255 ? 255 : alpha);
    constexpr double kOne = 65536.0;  // picture positions in 16.16 fixed point
    const long long du = std::llround(stepXx * kOne);
    const long long dv = std::llround(stepXy * kOne);
    // The picture's top left pixel, and its rows' stride in pixels: four pixels' places are
    // worked out together while every offset in the picture fits 16 bits.
    const Uint32* corner = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) +
                                                           static_cast<std::size_t>(src.y) * from->pitch) + src.x;
    const std::uint32_t stride = static_cast<std::uint32_t>(from->pitch / 4);
    const std::uint32_t lastX = static_cast<std::uint32_t>(src.w - 1), lastY = static_cast<std::uint32_t>(src.h - 1);
    const bool inLanes = src.w < 32768 && src.h < 32768 && stride < 32768 && from->pitch % 4 == 0;
    for (int y = top; y < bottom; ++y) {
        const double dx = left + 0.5 - centreX;
        const double dy = y + 0.5 - centreY;
        const double u0 = dx * stepXx + dy * stepYx + src.w / 2.0;
        const double v0 = dx * stepXy + dy * stepYy + src.h / 2.0;
        // The run of this row whose pixels fall inside the picture: 0 <= u < w and 0 <= v < h.
        double first = 0.0;
        double last = right - left;
        auto within = [&](double start, double step, double size) {
            if (step == 0.0) {
                if (start < 0.0 || start >= size) last = -1.0;
            } else if (step > 0.0) {
                first = std::max(first, -start / step);
                last = std::min(last, (size - start) / step);
            } else {
                first = std::max(first, (size - start) / step);
                last = std::min(last, -start / step);
            }
        };
        within(u0, stepXx, src.w);
        within(v0, stepXy, src.h);
        const int from_ = static_cast<int>(std::ceil(first - 1e-9));
        const int to_ = static_cast<int>(std::ceil(last - 1e-9));
        if (from_ >= to_) continue;
        long long u = std::llround((u0 + from_ * stepXx) * kOne);
        long long v = std::llround((v0 + from_ * stepXy) * kOne);
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + static_cast<std::size_t>(y) * to->pitch) +
                      left;
        // The picture's pixel under position (u, v).
        auto pick = [&](long long pu, long long pv) {
            int sx = std::clamp(static_cast<int>(pu >> 16), 0, src.w - 1);
            int sy = std::clamp(static_cast<int>(pv >> 16), 0, src.h - 1);
            if (mirrored) sx = src.w - 1 - sx;
            return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) +
                                                   static_cast<std::size_t>(src.y + sy) * from->pitch)[src.x + sx];
        };
        int i = from_;
        if (inLanes) {
            // The four positions side by side: the same sums as one at a time, modulo 2^32, and
            // each position inside the run fits 32 bits.
            auto at = [](long long p, long long step, int k) { return static_cast<std::uint32_t>(p + k * step); };
            lanes::Pixels us = lanes::Make(at(u, du, 0), at(u, du, 1), at(u, du, 2), at(u, du, 3));
            lanes::Pixels vs = lanes::Make(at(v, dv, 0), at(v, dv, 1), at(v, dv, 2), at(v, dv, 3));
            const lanes::Pixels stepU = lanes::Splat(at(0, du, 4)), stepV = lanes::Splat(at(0, dv, 4));
            for (; i + 4 <= to_; i += 4, u += 4 * du, v += 4 * dv) {
                lanes::Pixels sx = lanes::Whole(us, lastX);
                if (mirrored) sx = lanes::Sub(lanes::Splat(lastX), sx);
                lanes::Pixels sy = lanes::Whole(vs, lastY);
                alignas(16) std::uint32_t k[4];
                lanes::Store(k, lanes::Offsets(sx, sy, stride));
                PutFour(out + i, lanes::Make(corner[k[0]], corner[k[1]], corner[k[2]], corner[k[3]]), keyed, opacity);
                us = lanes::Add(us, stepU);
                vs = lanes::Add(vs, stepV);
            }
        }
        for (; i < to_; ++i, u += du, v += dv) {
            Uint32 p = pick(u, v);
            PutPixel(out[i], p, PixelAlpha(p, keyed, opacity));
        }
    }
}
