/*
 * Judges pictures by their pixels, as fractions from 0 to 1. StillPartOf marks the pixels that are
 * identical in two pictures, and StillMatch measures how many of those a third picture shows
 * nearly alike, so pixels that differed between the first two do not count.
 */
#include "picture_checks.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr int kStillTolerance = 24;  // per channel: the window's renderer may round differently

bool Close(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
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

StillPart StillPartOf(const Image& early, const Image& late) {
    StillPart part;
    part.picture = early;
    // Nothing to compare pixel by pixel: count stays 0, and StillMatch then answers 0.
    if (early.Empty() || early.width != late.width || early.height != late.height) return part;
    part.still.resize(early.pixels.size());
    for (size_t i = 0; i < early.pixels.size(); ++i) {
        part.still[i] = Close(early.pixels[i], late.pixels[i], 0);
        part.count += part.still[i] ? 1 : 0;
    }
    return part;
}

double StillMatch(const Image& picture, const StillPart& reference) {
    // A count above 0 also means that `still` was filled, one entry per pixel of the reference, so
    // the loop's index fits it.
    if (reference.count == 0 || picture.width != reference.picture.width ||
        picture.height != reference.picture.height) {
        return 0;
    }
    int matching = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if (reference.still[i] && Close(picture.pixels[i], reference.picture.pixels[i], kStillTolerance)) ++matching;
    }
    // With 200 still pixels of which 150 match, this gives 0.75.
    return static_cast<double>(matching) / reference.count;
}
