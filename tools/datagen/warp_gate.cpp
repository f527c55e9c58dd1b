// The warp gate ("tessabmp\warp.gd1"): a ring of carved stone hovering over a glowing rune
// circle, with a swirl of light inside. The game draws it over the heroine, 36 pixels above
// its reference point, and shows one tile per 12 frames, so the 6 tiles are one turn of a loop:
// the swirl turns a third of a turn (its arms repeat every third), the gems light up one after
// another and the motes rise one step. The swirl is thin so that she shows through it.
// The ground under the gate is 4 pixels below the picture, so the gate floats above it.
#include <cmath>

#include "datagen.h"
#include "figure.h"
#include "heroine_effects.h"

using namespace hero;

namespace {

constexpr int kSize = 128;
constexpr int kFrames = 6;
constexpr double kCx = 64, kCy = 62;           // centre of the ring
constexpr double kOuterX = 44, kOuterY = 56;   // outer edge of the ring
constexpr double kInnerX = 33, kInnerY = 45;   // the opening
constexpr double kLine = 2.0;  // outline width

const Rgb kSwirlA = kBlessBlue;
const Rgb kSwirlB = kGuroViolet;

void EllipsePath(cairo_t* cr, double rx, double ry) { Ellipse(cr, kCx, kCy, rx, ry); }

void Outline(cairo_t* cr, double width = kLine) {
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, kInk);
    cairo_stroke(cr);
}

// The rune circle on the ground under the ring, seen from the side.
void Pad(cairo_t* cr, int frame) {
    double cy = 119.5;
    cairo_save(cr);
    cairo_translate(cr, kCx, cy);
    cairo_scale(cr, 1.0, 0.12);
    Glow(cr, 0, 0, 46, kSwirlA, 0.55);
    cairo_restore(cr);
    for (int pass = 0; pass < 2; ++pass)
        for (double r : {40.0, 30.0}) {
            Ellipse(cr, kCx, cy, r, r * 0.12);
            cairo_set_line_width(cr, pass == 0 ? 2.4 : 0.9);
            SetColor(cr, pass == 0 ? Mix(kSwirlA, kSwirlB, 0.5) : kWhite, 0.9);
            cairo_stroke(cr);
        }
    for (int k = 0; k < 8; ++k) {  // runes turning slowly around the circle
        double a = (k + frame / double(kFrames)) * kPi / 4;
        double x = kCx + std::cos(a) * 35, y = cy + std::sin(a) * 35 * 0.12;
        Sparkle(cr, x, y, 2.2 + 0.8 * (std::sin(a) > 0), 0.3, 0);
        SetColor(cr, kWhite, 0.6 + 0.4 * (std::sin(a) > 0));
        cairo_fill(cr);
    }
    // A column of faint light between the pad and the ring.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kCy + kOuterY - 6, 0, cy);
    cairo_pattern_add_color_stop_rgba(g, 0, kSwirlA.r, kSwirlA.g, kSwirlA.b, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 1, kSwirlA.r, kSwirlA.g, kSwirlA.b, 0.35);
    cairo_rectangle(cr, kCx - 30, kCy + kOuterY - 6, 60, cy - (kCy + kOuterY - 6));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The swirl inside the opening: three arms turning with the frames, a bright heart.
void Swirl(cairo_t* cr, int frame) {
    cairo_save(cr);
    EllipsePath(cr, kInnerX, kInnerY);
    cairo_clip(cr);
    EllipsePath(cr, kInnerX, kInnerY);
    cairo_pattern_t* g = cairo_pattern_create_radial(kCx, kCy, 0, kCx, kCy, kInnerY);
    Rgb deep = Mix(kSwirlA, kSkyNight, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0.0, kWhite.r, kWhite.g, kWhite.b, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 0.45, kSwirlB.r, kSwirlB.g, kSwirlB.b, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1.0, deep.r, deep.g, deep.b, 0.55);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    double turn = frame * (2 * kPi / 3) / kFrames;
    for (int arm = 0; arm < 3; ++arm) {
        const int n = 40;
        double a0 = turn + arm * 2 * kPi / 3;
        auto at = [&](double t, double off) {
            double a = a0 + t * 3.4;
            double r = 3 + t * 48;
            double w = (1 - t) * 0.28 + 0.08;
            return Vec{kCx + std::cos(a + off * w) * r * (kInnerX / kInnerY),
                       kCy + std::sin(a + off * w) * r};
        };
        cairo_new_path(cr);
        for (int i = 0; i <= n; ++i) {
            Vec p = at(double(i) / n, 1);
            if (i == 0)
                cairo_move_to(cr, p.x, p.y);
            else
                cairo_line_to(cr, p.x, p.y);
        }
        for (int i = n; i >= 0; --i) {
            Vec p = at(double(i) / n, -1);
            cairo_line_to(cr, p.x, p.y);
        }
        cairo_close_path(cr);
        Rgb c = arm == 0 ? kWhite : (arm == 1 ? kSwirlA : kSwirlB);
        SetColor(cr, Mix(c, kWhite, 0.2), 0.55);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.8);
        SetColor(cr, kWhite, 0.5);
        cairo_stroke(cr);
    }
    Glow(cr, kCx, kCy, 14, kWhite, 0.7);
    cairo_restore(cr);
}

// The stone ring with its gold rims and six gems; gem `frame` shines brightest.
void Ring(cairo_t* cr, int frame) {
    EllipsePath(cr, kOuterX, kOuterY);
    EllipsePath(cr, kInnerX, kInnerY);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_path_t* band = cairo_copy_path(cr);
    // Stone, lit from the upper left.
    cairo_pattern_t* g = cairo_pattern_create_linear(kCx - kOuterX, kCy - kOuterY, kCx + kOuterX,
                                                     kCy + kOuterY);
    Rgb light = Mix(kStone, kWhite, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 0.0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, kStone.r, kStone.g, kStone.b);
    cairo_pattern_add_color_stop_rgb(g, 1.0, kStoneDark.r, kStoneDark.g, kStoneDark.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Blocks of the ring.
    cairo_save(cr);
    cairo_append_path(cr, band);
    cairo_clip(cr);
    for (int k = 0; k < 12; ++k) {
        double a = k * kPi / 6 + kPi / 12;
        cairo_move_to(cr, kCx + std::cos(a) * kInnerX * 0.95, kCy + std::sin(a) * kInnerY * 0.95);
        cairo_line_to(cr, kCx + std::cos(a) * kOuterX * 1.05, kCy + std::sin(a) * kOuterY * 1.05);
    }
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, kStoneDark, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
    // A gold rim round the opening, glowing runes carved in the stone.
    EllipsePath(cr, kInnerX + 1.8, kInnerY + 1.8);
    cairo_set_line_width(cr, 1.4);
    SetColor(cr, kGold);
    cairo_stroke(cr);
    for (int k = 0; k < 12; ++k) {
        if (k % 2 == 0) continue;
        double a = k * kPi / 6 - kPi / 3 + kPi / 6;
        double x = kCx + std::cos(a) * (kInnerX + kOuterX) / 2;
        double y = kCy + std::sin(a) * (kInnerY + kOuterY) / 2;
        double pulse = 0.55 + 0.45 * std::cos(a * 3 - frame * 2 * kPi / kFrames);
        cairo_move_to(cr, x - 1.8, y - 2.2);
        cairo_line_to(cr, x + 1.8, y);
        cairo_line_to(cr, x - 1.8, y + 2.2);
        cairo_set_line_width(cr, 1.2);
        SetColor(cr, Mix(kSwirlA, kWhite, 0.5), pulse);
        cairo_stroke(cr);
    }
    cairo_append_path(cr, band);
    cairo_path_destroy(band);
    Outline(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Gems: a chase of light around the ring.
    double mx = (kInnerX + kOuterX) / 2, my = (kInnerY + kOuterY) / 2;
    for (int k = 0; k < kFrames; ++k) {
        double a = -kPi / 3 + k * 2 * kPi / kFrames;
        double x = kCx + std::cos(a) * mx, y = kCy + std::sin(a) * my;
        int since = (frame - k + kFrames) % kFrames;  // 0 = lit this frame
        double lit = since == 0 ? 1.0 : (since == 1 ? 0.55 : 0.15);
        Rgb gem = k % 2 ? kSwirlA : kSwirlB;
        Glow(cr, x, y, 5 + 5 * lit, Mix(gem, kWhite, 0.4), 0.8 * lit);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - 5);
        cairo_line_to(cr, x + 3.6, y);
        cairo_line_to(cr, x, y + 5);
        cairo_line_to(cr, x - 3.6, y);
        cairo_close_path(cr);
        SetColor(cr, Mix(gem, kWhite, 0.5 * lit));
        cairo_fill_preserve(cr);
        Outline(cr, 1.4);
        Circle(cr, x - 1.0, y - 1.5, 0.9);
        SetColor(cr, kWhite, 0.9);
        cairo_fill(cr);
    }
    // The keystone at the top.
    cairo_new_path(cr);
    double ky = kCy - kOuterY;
    cairo_move_to(cr, kCx - 8, ky + 1);
    cairo_line_to(cr, kCx + 8, ky + 1);
    cairo_line_to(cr, kCx + 6, ky + 13);
    cairo_line_to(cr, kCx - 6, ky + 13);
    cairo_close_path(cr);
    SetColor(cr, Mix(kStone, kWhite, 0.2));
    cairo_fill_preserve(cr);
    Outline(cr);
    Sparkle(cr, kCx, ky + 7, 4.5, 0.3, 0);
    SetColor(cr, kGold);
    cairo_fill_preserve(cr);
    Outline(cr, 1.0);
}

// Motes rising through the gate, one step per frame.
void Motes(cairo_t* cr, int frame) {
    for (int k = 0; k < 7; ++k) {
        double phase = std::fmod(k * 0.31 + double(frame) / kFrames, 1.0);
        double x = kCx + std::sin(k * 2.3) * 24 + std::sin(phase * 2 * kPi + k) * 3;
        double y = 116 - phase * 92;
        double alpha = std::sin(phase * kPi);
        double size = 1.6 + (k % 3) * 0.8;
        Glow(cr, x, y, size * 2.5, kSwirlA, 0.6 * alpha);
        Sparkle(cr, x, y, size, 0.3, 0);
        SetColor(cr, kWhite, alpha);
        cairo_fill(cr);
    }
}

}  // namespace

void MakeWarpGate() {
    cairo_surface_t* sheet = NewSheet(3, 2, kSize, kSize);
    cairo_t* cr = cairo_create(sheet);
    for (int f = 0; f < kFrames; ++f) {
        cairo_save(cr);
        cairo_translate(cr, (f % 3) * kSize, (f / 3) * kSize);
        cairo_rectangle(cr, 0, 0, kSize, kSize);
        cairo_clip(cr);
        Pad(cr, f);
        Swirl(cr, f);
        Ring(cr, f);
        Motes(cr, f);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    CheckTileEdges(sheet, 3, kSize, kSize, kFrames, "tessabmp\\warp.gd1");
    WritePicture("tessabmp\\warp.gd1", sheet, 3 * kSize, 2 * kSize);
}
