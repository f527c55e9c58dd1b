// Small painting helpers for the interface pictures (glyphs, arrow, logo, loading picture,
// title panels): colours from the shared palette, gradients, stars and outlined text.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "palette.h"

namespace ui {

constexpr double kPi = 3.14159265358979323846;

inline Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

inline void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

// A vertical gradient source from y0 to y1 through three colours (top, middle, bottom).
inline void SetVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb mid,
                                Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(p, 0.0, top);
    AddStop(p, 0.5, mid);
    AddStop(p, 1.0, bottom);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// A star outline with `points` tips around (cx, cy), the first tip straight up.
inline void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner,
                     int points = 4) {
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        double a = -kPi / 2 + i * kPi / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// A four-pointed sparkle with a soft glow, the magic twinkle of the whole interface.
inline void Sparkle(cairo_t* cr, double cx, double cy, double size, Rgb colour,
                    double alpha = 1.0, Rgb core = kWhite) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, size * 1.1);
    AddStop(glow, 0.0, colour, 0.55 * alpha);
    AddStop(glow, 1.0, colour, 0.0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, cx, cy, size * 1.1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    StarPath(cr, cx, cy, size, size * 0.22);
    SetColor(cr, core, alpha);
    cairo_fill(cr);
}

// Unhinted outlines at exact sizes: glyph shapes scale freely and land where they are
// placed, whatever the machine's font settings.
inline void SelectFont(cairo_t* cr, const char* family, cairo_font_slant_t slant,
                       cairo_font_weight_t weight) {
    cairo_select_font_face(cr, family, slant, weight);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

inline void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

// A small deterministic generator for scattered details (stars, grass, leaves).
struct Dice {
    std::uint32_t state;
    explicit Dice(std::uint32_t seed) : state(seed ? seed : 1) {}
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double Unit() { return (Next() >> 8) / 16777216.0; }  // 0 <= u < 1
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
};

}  // namespace ui
