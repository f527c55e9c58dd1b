// Small painting helpers for the level pictures (strips, rock edge, skies): colour mixing
// over the shared palette and a position hash that varies tiles without any random state.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "palette.h"

namespace lvpaint {

constexpr double kPi = 3.14159265358979323846;

inline Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb Lighten(Rgb c, double t) { return Mix(c, kWhite, t); }
inline Rgb Darken(Rgb c, double t) { return Mix(c, kInk, t); }

inline void Set(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}
inline void Stop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

// A well-mixed 32-bit hash of up to four integers.
inline std::uint32_t Hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0,
                          std::uint32_t d = 0) {
    std::uint32_t h = 0x9e3779b9u;
    for (std::uint32_t v : {a, b, c, d}) {
        h ^= v + 0x7f4a7c15u + (h << 6) + (h >> 2);
        h ^= h >> 16;
        h *= 0x85ebca6bu;
        h ^= h >> 13;
        h *= 0xc2b2ae35u;
        h ^= h >> 16;
    }
    return h;
}
// A number in [0, 1) from a hash.
inline double Unit(std::uint32_t h) { return (h & 0xffffff) / double(0x1000000); }

inline void Circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

inline void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

inline double Smooth(double t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

}  // namespace lvpaint
