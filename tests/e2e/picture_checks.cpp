#include "picture_checks.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr int kStillTolerance = 24;  // per channel: the window's renderer may round differently

bool Close(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The correlation of after[x] with before[x + dx] over the overlap, the three channels taken
// as samples alike: 1 when one is the other brightened or darkened, 0 when unrelated.
double Correlation(const Image& before, const Image& after, int y0, int y1, int dx) {
    double n = 0, sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    int xFrom = dx < 0 ? -dx : 0;
    int xTo = dx > 0 ? after.width - dx : after.width;
    for (int y = y0; y < y1; ++y) {
        for (int x = xFrom; x < xTo; ++x) {
            const Rgb& p = before.At(x + dx, y);
            const Rgb& q = after.At(x, y);
            for (auto [a, b] : {std::pair{p.r, q.r}, std::pair{p.g, q.g}, std::pair{p.b, q.b}}) {
                sa += a;
                sb += b;
                saa += a * a;
                sbb += b * b;
                sab += a * b;
            }
            n += 3;
        }
    }
    if (n == 0) return 0;
    double cov = sab - sa * sb / n, va = saa - sa * sa / n, vb = sbb - sb * sb / n;
    return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0;
}

}  // namespace

bool NearWhite(const Rgb& p) { return p.r >= 232 && p.g >= 232 && p.b >= 232; }
bool Dark(const Rgb& p) { return p.r <= 32 && p.g <= 32 && p.b <= 40; }

double Share(const Image& picture, bool (*test)(const Rgb&)) {
    if (picture.Empty()) return 0;
    size_t n = 0;
    for (const Rgb& p : picture.pixels) n += test(p) ? 1 : 0;
    return static_cast<double>(n) / static_cast<double>(picture.pixels.size());
}

double MeanLevel(const Image& picture, int y0, int y1) {
    if (y0 < 0) y0 = 0;
    if (y1 > picture.height) y1 = picture.height;
    double sum = 0, n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb& p = picture.At(x, y);
            sum += p.r + p.g + p.b;
            n += 3;
        }
    }
    return n ? sum / n : 0;
}

StillPart StillPartOf(const Image& early, const Image& late) {
    StillPart part;
    part.picture = early;
    if (early.Empty() || early.width != late.width || early.height != late.height) return part;
    part.still.resize(early.pixels.size());
    for (size_t i = 0; i < early.pixels.size(); ++i) {
        part.still[i] = Close(early.pixels[i], late.pixels[i], 0);
        part.count += part.still[i] ? 1 : 0;
    }
    return part;
}

double StillMatch(const Image& picture, const StillPart& reference) {
    if (reference.count == 0 || picture.width != reference.picture.width ||
        picture.height != reference.picture.height) {
        return 0;
    }
    int matching = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if (reference.still[i] && Close(picture.pixels[i], reference.picture.pixels[i], kStillTolerance)) ++matching;
    }
    return static_cast<double>(matching) / reference.count;
}

ViewShift ViewShiftBetween(const Image& before, const Image& after, int y0, int y1, int maxShift) {
    ViewShift best;
    if (before.Empty() || before.width != after.width || before.height != after.height) return best;
    if (y0 < 0) y0 = 0;
    if (y1 > before.height) y1 = before.height;
    if (maxShift > before.width / 2) maxShift = before.width / 2;
    best.unmoved = Correlation(before, after, y0, y1, 0);
    best.match = best.unmoved;
    for (int dx = -maxShift; dx <= maxShift; ++dx) {
        double c = Correlation(before, after, y0, y1, dx);
        if (c > best.match) {
            best.match = c;
            best.dx = dx;
        }
    }
    return best;
}
