// The holy skill's light: the cross that shines in front of the heroine while she casts
// ("tessabmp\juujiall.gd1", one tile per 8 frames) and the travelling light it sends off
// ("tessabmp\ball.gd1", played forward and then backward, 4 frames a tile). Both are drawn
// unmirrored whichever way she faces, so both are left-right symmetric.
#include <algorithm>
#include <cmath>

#include "datagen.h"
#include "figure.h"
#include "heroine_effects.h"

using namespace hero;

namespace {

constexpr int kSize = 64;
constexpr double kMid = kSize / 2.0;

double Smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A tapered beam from the centre to length len, half-width w at its root.
void Beam(cairo_t* cr, double cx, double cy, double angle, double len, double w) {
    double ca = std::cos(angle), sa = std::sin(angle);
    auto pt = [&](double along, double across) {
        return Vec{cx + ca * along - sa * across, cy + sa * along + ca * across};
    };
    Vec a = pt(0, w), b = pt(len * 0.55, w * 0.55), tip = pt(len, 0), c = pt(len * 0.55, -w * 0.55),
        d = pt(0, -w);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, b.x, b.y, tip.x, tip.y, tip.x, tip.y);
    cairo_curve_to(cr, tip.x, tip.y, c.x, c.y, d.x, d.y);
    cairo_close_path(cr);
}

// The four beams of a cross of light, with a gold edge so that it reads on bright skies.
void CrossOfLight(cairo_t* cr, double cx, double cy, double len, double w, double alpha) {
    if (len <= 0.5 || alpha <= 0) return;
    for (int k = 0; k < 4; ++k) Beam(cr, cx, cy, k * kPi / 2 - kPi / 2, len, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, kGold, alpha);
    cairo_stroke_preserve(cr);
    SetColor(cr, kHolyLight, alpha);
    cairo_fill(cr);
    for (int k = 0; k < 4; ++k) Beam(cr, cx, cy, k * kPi / 2 - kPi / 2, len * 0.8, w * 0.45);
    SetColor(cr, kWhite, alpha);
    cairo_fill(cr);
}

void Twinkle(cairo_t* cr, double x, double y, double r, double alpha) {
    if (r <= 0.3 || alpha <= 0) return;
    Sparkle(cr, x, y, r, 0.25, 0);
    SetColor(cr, kWhite, alpha);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.7);
    SetColor(cr, kGold, alpha * 0.9);
    cairo_stroke(cr);
}

// Cross tile i (8 frames each): a spark appears (0-3), opens into the cross (4-7), shines
// (8-13), flashes as the light leaves it (14), then fades away in sparks (15-23).
void DrawCross(cairo_t* cr, int i) {
    double grow = Smooth(i / 7.0);                       // 0..1 over the opening
    double fade = i <= 14 ? 1.0 : 1.0 - Smooth((i - 14) / 9.0);
    double flash = i == 14 ? 1.0 : (i == 13 || i == 15 ? 0.45 : 0.0);
    double pulse = 1.0 + 0.06 * std::sin(i * 1.3);
    double len = (6 + 20 * grow) * pulse * (0.55 + 0.45 * fade) + 3 * flash;
    double alpha = fade;

    Glow(cr, kMid, kMid, 10 + 16 * grow + 5 * flash, kHolyLight, (0.55 + 0.35 * flash) * alpha);
    // Halo ring, widening as the cross fades.
    if (i >= 3) {
        double ring = i <= 14 ? 10 + 8 * Smooth((i - 3) / 5.0) : 18 + (i - 14) * 1.4;
        Circle(cr, kMid, kMid, ring);
        cairo_set_line_width(cr, 2.4 * (0.5 + 0.5 * fade));
        SetColor(cr, kGold, 0.85 * alpha);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.0);
        SetColor(cr, kWhite, 0.9 * alpha);
        cairo_stroke(cr);
    }
    CrossOfLight(cr, kMid, kMid, len, 3.2 + 1.6 * grow + flash, alpha);
    // Small diagonal rays between the arms.
    double diag = len * 0.42;
    for (int k = 0; k < 4; ++k) Beam(cr, kMid, kMid, kPi / 4 + k * kPi / 2, diag, 1.8);
    SetColor(cr, kWhite, 0.85 * alpha);
    cairo_fill(cr);
    // Core.
    Circle(cr, kMid, kMid, 3.0 + 1.5 * grow + 2 * flash);
    SetColor(cr, kWhite, std::min(1.0, alpha + 0.2));
    cairo_fill(cr);
    // Sparks: drawn in while it opens, drifting out as it fades.
    for (int k = 0; k < 8; ++k) {
        double a = k * kPi / 4 + kPi / 8;
        double r, size, al;
        if (i <= 14) {
            r = 26 - 16 * grow + 2 * std::sin(i * 0.9 + k);
            size = 1.6 + 1.2 * std::fabs(std::sin(i * 0.7 + k * 1.7));
            al = 0.9 * std::min(1.0, i / 2.0);
        } else {
            r = 14 + (i - 14) * 1.7;
            size = 2.8 * fade + 0.6;
            al = fade;
        }
        r = std::min(r, 27.0);
        Twinkle(cr, kMid + std::cos(a) * r, kMid + std::sin(a) * r, size, al);
    }
}

// Light tile i: an orb that swells from a spark (0) to its full size and shines with
// pulsing rays and twinkling motes; the game plays the tiles forward and back, so nothing
// in it turns one way.
void DrawBall(cairo_t* cr, int i) {
    double grow = Smooth(i / 9.0);
    double beat = std::sin(i * 0.85);
    double r = 4 + 9 * grow + 0.8 * beat;
    Glow(cr, kMid, kMid, std::min(r * 2.3, 30.0), kHolyLight, 0.75);
    // Rays: long on the axes, short on the diagonals, breathing.
    double ray = r * (1.55 + 0.25 * beat) + 3;
    CrossOfLight(cr, kMid, kMid, std::min(ray, 29.0), 2.2 + 1.2 * grow, 0.95);
    for (int k = 0; k < 4; ++k)
        Beam(cr, kMid, kMid, kPi / 4 + k * kPi / 2, std::min(ray * 0.62, 22.0), 1.6);
    SetColor(cr, kWhite, 0.8);
    cairo_fill(cr);
    // The orb: gold rim, warm body, white heart.
    Circle(cr, kMid, kMid, r);
    cairo_pattern_t* g = cairo_pattern_create_radial(kMid - r * 0.3, kMid - r * 0.3, 0, kMid,
                                                     kMid, r);
    Rgb edge = Mix(kHolyLight, kGold, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 0.0, kWhite.r, kWhite.g, kWhite.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.6, kHolyLight.r, kHolyLight.g, kHolyLight.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1.0, edge.r, edge.g, edge.b, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, kGold, 0.85);
    cairo_stroke(cr);
    // The cross it was born from, shining in its heart.
    Sparkle(cr, kMid, kMid, r * 0.8, 0.22, -kPi / 2);
    SetColor(cr, kWhite, 0.95);
    cairo_fill(cr);
    // Twinkling motes around it, symmetric left and right.
    for (int k = 0; k < 6; ++k) {
        double a = -kPi / 2 + (k % 3 + 1) * kPi / 4;  // upper right quarter, mirrored below
        double rr = std::min(27.0, r + 7 + 3 * ((k * 5) % 3));
        double tw = 0.5 + 0.5 * std::sin(i * 1.1 + k * 2.1);
        double x = std::cos(a) * rr, y = std::sin(a) * rr * (k < 3 ? 1 : -1);
        double size = (1.2 + 2.2 * tw) * (0.4 + 0.6 * grow);
        Twinkle(cr, kMid + x, kMid + y, size, 0.4 + 0.6 * tw);
        Twinkle(cr, kMid - x, kMid + y, size, 0.4 + 0.6 * tw);
    }
}

void MakeSheet(const char* name, int columns, int rows, void (*draw)(cairo_t*, int)) {
    int count = columns * rows;
    cairo_surface_t* sheet = NewSheet(columns, rows, kSize, kSize);
    cairo_t* cr = cairo_create(sheet);
    for (int i = 0; i < count; ++i) {
        cairo_save(cr);
        cairo_translate(cr, (i % columns) * kSize, (i / columns) * kSize);
        cairo_rectangle(cr, 0, 0, kSize, kSize);
        cairo_clip(cr);
        draw(cr, i);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    CheckTileEdges(sheet, columns, kSize, kSize, count, name);
    WritePicture(name, sheet, columns * kSize, rows * kSize);
}

}  // namespace

void MakeHolyEffects() {
    MakeSheet("tessabmp\\juujiall.gd1", 6, 4, DrawCross);
    MakeSheet("tessabmp\\ball.gd1", 8, 4, DrawBall);
}
