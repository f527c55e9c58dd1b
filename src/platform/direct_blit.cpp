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

// Narrows [first, last) to the steps i at which start + i * step lies within lo to before hi.
inline void Narrow(double start, double step, double lo, double hi, double& first, double& last) {
    if (step == 0.0) {
        if (!(start >= lo && start < hi)) last = -1.0;
    } else if (step > 0.0) {
        first = std::max(first, (lo - start) / step);
        last = std::min(last, (hi - start) / step);
    } else {
        first = std::max(first, (hi - start) / step);
        last = std::min(last, (lo - start) / step);
    }
}

// Narrows the run [begin, end) of a screen row of a turned draw, whose picture positions start
// at (u0, v0) and move by (stepU, stepV) a pixel, to the pixels that may land on ink; false when
// none may. Each band's ink box is widened by one picture pixel, and the run by one screen pixel,
// each way: the positions a draw works with stray from the exact ones by far less than a pixel,
// so every pixel left out lands on a clear pixel of the picture and would have drawn nothing.
bool InkRun(const std::vector<InkSpan>& ink, int w, int h, bool mirrored, double u0, double v0, double stepU,
            double stepV, int& begin, int& end) {
    const double va = v0 + begin * stepV, vb = v0 + (end - 1) * stepV;
    const int lowest = std::max(0, static_cast<int>(std::floor((std::min(va, vb) - 1.0) / kInkBandRows)));
    const int highest = std::min(static_cast<int>(ink.size()) - 1,
                                 static_cast<int>(std::floor((std::max(va, vb) + 1.0) / kInkBandRows)));
    double lo = end, hi = begin;
    for (int b = lowest; b <= highest; ++b) {
        const InkSpan span = ink[static_cast<std::size_t>(b)];
        if (span.first >= span.end) continue;
        const int x0 = mirrored ? w - span.end : span.first;
        const int x1 = mirrored ? w - span.first : span.end;
        double first = begin, last = end;
        Narrow(u0, stepU, x0 - 1.0, x1 + 1.0, first, last);
        Narrow(v0, stepV, b * kInkBandRows - 1.0, std::min((b + 1) * kInkBandRows, h) + 1.0, first, last);
        if (first < last) {
            lo = std::min(lo, first);
            hi = std::max(hi, last);
        }
    }
    if (!(lo < hi)) return false;
    begin = std::max(begin, static_cast<int>(std::floor(lo)) - 1);
    end = std::min(end, static_cast<int>(std::ceil(hi)) + 1);
    return begin < end;
}

}  // namespace

std::vector<InkSpan> InkBands(const SDL_Surface* from, const SDL_Rect& src) {
    std::vector<InkSpan> bands(static_cast<std::size_t>((std::max(src.h, 0) + kInkBandRows - 1) / kInkBandRows),
                               InkSpan{src.w, 0});
    for (int y = 0; y < src.h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) +
                                                            static_cast<std::size_t>(src.y + y) * from->pitch) + src.x;
        int first = 0, end = src.w;
        while (first < end && (row[first] >> 24) == 0) ++first;
        while (end > first && (row[end - 1] >> 24) == 0) --end;
        if (first >= end) continue;
        InkSpan& band = bands[static_cast<std::size_t>(y / kInkBandRows)];
        band.first = std::min(band.first, first);
        band.end = std::max(band.end, end);
    }
    return bands;
}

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
    // Four pixels put down: without a key every pixel has the draw's opacity, so the opaque
    // ones are copied and the rest blended evenly, with no opacity worked out pixel by pixel.
    const lanes::EvenBlend even(opacity);
    auto putFour = [&](Uint32* out, lanes::Pixels p) {
        if (keyed) {
            PutFour(out, p, true, opacity);
        } else if (opacity == 255) {
            lanes::Store(out, lanes::Opaque(p));
        } else {
            lanes::Store(out, even.Over(lanes::Load(out), p));
        }
    };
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
        if (straight && !keyed && opacity < 255) {
            even.OverRow(out, in + columns[0], shown.w);
            continue;
        }
        if (straight) {
            for (; i + 4 <= shown.w; i += 4) putFour(out + i, lanes::Load(in + columns[i]));
        } else {
            for (; i + 4 <= shown.w; i += 4) {
                putFour(out + i, lanes::Make(in[columns[i]], in[columns[i + 1]], in[columns[i + 2]], in[columns[i + 3]]));
            }
        }
        for (; i < shown.w; ++i) {
            Uint32 p = in[columns[i]];
            PutPixel(out[i], p, PixelAlpha(p, keyed, opacity));
        }
    }
}

void BlitRotated(SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to, double centreX, double centreY,
                 double scale, double angle, bool mirrored, bool keyed, int alpha, const std::vector<InkSpan>* ink) {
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
        Narrow(u0, stepXx, 0.0, src.w, first, last);
        Narrow(v0, stepXy, 0.0, src.h, first, last);
        // A step of next to nothing (a turn of almost exactly a quarter) puts the ends far beyond
        // the row, further than an int reaches: kept within it, the run is the same.
        first = std::min(first, static_cast<double>(right - left));
        last = std::max(last, -1.0);
        const int from_ = static_cast<int>(std::ceil(first - 1e-9));
        int to_ = static_cast<int>(std::ceil(last - 1e-9));
        if (from_ >= to_) continue;
        // The positions are counted from the run's first pixel whatever part of it is drawn, so
        // that each pixel's position is the same.
        int i = from_;
        if (ink && keyed && !InkRun(*ink, src.w, src.h, mirrored, u0, v0, stepXx, stepXy, i, to_)) continue;
        long long u = std::llround((u0 + from_ * stepXx) * kOne) + (i - from_) * du;
        long long v = std::llround((v0 + from_ * stepXy) * kOne) + (i - from_) * dv;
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
        if (inLanes) {
            // The four positions side by side: the same sums as one at a time, modulo 2^32, and
            // each position inside the run fits 32 bits.
            auto at = [](long long p, long long step, int k) { return static_cast<std::uint32_t>(p + k * step); };
            lanes::Pixels us = lanes::Make(at(u, du, 0), at(u, du, 1), at(u, du, 2), at(u, du, 3));
            lanes::Pixels vs = lanes::Make(at(v, dv, 0), at(v, dv, 1), at(v, dv, 2), at(v, dv, 3));
            const lanes::Pixels stepU = lanes::Splat(at(0, du, 4)), stepV = lanes::Splat(at(0, dv, 4));
            // Where the positions at both ends of what the lanes draw lie inside the picture,
            // every one between does too (they move in a straight line), and none needs keeping
            // within it.
            const int groups = (to_ - i) / 4;
            const long long uLast = u + (4LL * groups - 1) * du, vLast = v + (4LL * groups - 1) * dv;
            auto inside = [](long long a, long long b, std::uint32_t lastWhole) {
                const long long end = (static_cast<long long>(lastWhole) + 1) << 16;
                return a >= 0 && b >= 0 && a < end && b < end;
            };
            const bool within = groups > 0 && inside(u, uLast, lastX) && inside(v, vLast, lastY);
            for (; i + 4 <= to_; i += 4, u += 4 * du, v += 4 * dv) {
                lanes::Pixels sx = within ? lanes::WholeInside(us) : lanes::Whole(us, lastX);
                if (mirrored) sx = lanes::Sub(lanes::Splat(lastX), sx);
                lanes::Pixels sy = within ? lanes::WholeInside(vs) : lanes::Whole(vs, lastY);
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
