// The heroine as the defeat pictures show her: knocked down, sitting on the ground with a
// hand on her head and stars circling above it, her staff dropped in front of her. The same
// outfit as her sprites: copper hair with a ponytail, cream tunic, teal cloak with gold trim,
// teal leggings, brown boots, a wooden staff with a blue orb.
#include <cmath>

#include "defeat_scene.h"

namespace mon {

namespace {

const Rgb kTunic = kCream;
const Rgb kLegging = kHeroCloakDark;
const Rgb kBoot = kEarth;
const Rgb kWood = Mix(kEarth, kCream, 0.22);
const Rgb kOrb = Mix(kHeroCloak, kWhite, 0.35);

void Swirl(const Pen& pen, double x, double y, double r) {
    cairo_t* cr = pen.cr;
    const int n = 40;
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        double a = t * 2.6 * 2 * kPi;
        double rr = r * t;
        double px = x + rr * std::cos(a), py = y + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    Line(pen, 0.75);
}

}  // namespace

void DrawDazedHeroine(const Pen& pen, double x, double scale) {
    cairo_t* cr = pen.cr;
    cairo_save(cr);
    cairo_translate(cr, x, kGroundY);
    cairo_scale(cr, scale, scale);
    Pen p{cr, pen.ink / scale};
    // Shadow under her.
    Ellipse(cr, 14, 0, 52, 5);
    SetColor(cr, kInk, 0.25);
    cairo_fill(cr);
    // The dropped staff, rolled away in front of her.
    cairo_save(cr);
    cairo_translate(cr, 66, -4);
    cairo_rotate(cr, -0.04);
    Limb(cr, 0, 0, 52, 0, 5, 5);
    Body(p, kWood, 0.5);
    Circle(cr, 58, -1, 6.5);
    Body(p, kGold, 0.5);
    Circle(cr, 58, -1, 4.2);
    Body(p, kOrb, 0.6);
    cairo_restore(cr);
    // Ponytail and the cloak spread behind her.
    cairo_move_to(cr, -8, -66);
    cairo_curve_to(cr, -30, -70, -38, -50, -32, -30);
    cairo_curve_to(cr, -30, -24, -24, -22, -20, -27);
    cairo_curve_to(cr, -24, -40, -18, -54, -2, -58);
    cairo_close_path(cr);
    Body(p, kHeroHair, 0.6);
    cairo_move_to(cr, -8, -42);
    cairo_curve_to(cr, -24, -34, -40, -12, -46, 0);
    cairo_line_to(cr, 8, 0);
    cairo_curve_to(cr, 10, -18, 10, -32, 8, -42);
    cairo_close_path(cr);
    Body(p, kHeroCloak, 0.8);
    cairo_move_to(cr, -46, 0);
    cairo_curve_to(cr, -30, 2, -10, 2, 8, 0);
    Line(p, 1.4, kGold);
    // Far arm propping her up behind.
    Limb(cr, -4, -34, -14, -18, 7, 6.5);
    Limb(cr, -14, -18, -22, -4, 6.5, 6);
    UnionBody(p, Darker(kTunic, 0.2), 0.4);
    Ellipse(cr, -23, -3, 4.5, 3.2);
    Body(p, Darker(kHeroSkin, 0.15), 0.4);
    // Far leg, the knee a little raised.
    Rgb legging = Mix(kLegging, kHeroCloak, 0.4);
    Limb(cr, 2, -10, 24, -20, 11, 9);
    Limb(cr, 24, -20, 42, -12, 9, 8);
    UnionBody(p, Darker(legging, 0.25), 0.5);
    cairo_save(cr);
    cairo_translate(cr, 44, -12);
    cairo_rotate(cr, -0.35);
    cairo_move_to(cr, -6, -6);
    cairo_line_to(cr, 6, -6);
    cairo_curve_to(cr, 12, -10, 17, -10, 17, -4);
    cairo_curve_to(cr, 17, 4, 12, 6, 6, 6);
    cairo_line_to(cr, -6, 6);
    cairo_close_path(cr);
    cairo_restore(cr);
    Body(p, Darker(kBoot, 0.25), 0.5);
    // Near leg stretched out, the boot tipped up.
    Limb(cr, 4, -7, 30, -8, 12, 9);
    Limb(cr, 30, -8, 48, -7, 9, 8);
    UnionBody(p, legging, 0.5);
    cairo_move_to(cr, 44, -13);
    cairo_line_to(cr, 54, -13);
    cairo_curve_to(cr, 60, -18, 66, -20, 66, -14);
    cairo_curve_to(cr, 66, -4, 62, -1, 56, -1);
    cairo_line_to(cr, 44, -1);
    cairo_close_path(cr);
    Body(p, kBoot, 0.5);
    cairo_move_to(cr, 45, -11);
    cairo_line_to(cr, 53, -11);
    Line(p, 1.2, kGold);
    // Tunic over the body, flaring over the hips.
    cairo_move_to(cr, -6, -40);
    cairo_curve_to(cr, 2, -44, 10, -44, 14, -40);
    cairo_curve_to(cr, 16, -30, 16, -20, 18, -13);
    cairo_curve_to(cr, 24, -8, 24, -3, 19, -1);
    cairo_curve_to(cr, 6, 1, -6, 0, -12, -2);
    cairo_curve_to(cr, -12, -9, -8, -14, -6, -19);
    cairo_curve_to(cr, -8, -28, -8, -34, -6, -40);
    cairo_close_path(cr);
    Body(p, kTunic);
    cairo_rectangle(cr, -8, -19, 24, 5);
    Body(p, kEarthDark, 0.3);
    Circle(cr, 6, -16.5, 2.4);
    Flat(Pen{cr, p.ink * 0.6}, kGold);
    // The cloak's collar over her shoulders.
    cairo_move_to(cr, -8, -42);
    cairo_curve_to(cr, 0, -46, 10, -46, 16, -41);
    cairo_curve_to(cr, 12, -36, 0, -34, -8, -36);
    cairo_close_path(cr);
    Body(p, kHeroCloak, 0.5);
    // Head, tilted, hair behind: drawn large, as her sprites are.
    cairo_save(cr);
    cairo_translate(cr, 6, -60);
    cairo_rotate(cr, 0.14);
    cairo_scale(cr, 1.3, 1.3);
    Pen hp{cr, p.ink / 1.3};
    Circle(cr, -2, -2, 16);
    Body(hp, kHeroHair, 0.7);
    Circle(cr, 3, 1, 13.5);
    Body(hp, kHeroSkin, 0.6);
    // Fringe.
    cairo_move_to(cr, -12, -6);
    cairo_curve_to(cr, -10, -16, 6, -20, 16, -8);
    cairo_line_to(cr, 13, -4);
    cairo_line_to(cr, 10, -8);
    cairo_line_to(cr, 7, -2);
    cairo_line_to(cr, 3, -7);
    cairo_line_to(cr, -1, -1);
    cairo_line_to(cr, -4, -6);
    cairo_line_to(cr, -8, 2);
    cairo_close_path(cr);
    Body(hp, kHeroHair, 0.5);
    // A gold tie where the ponytail starts.
    Circle(cr, -13, -7, 3.6);
    Flat(Pen{cr, hp.ink * 0.7}, kGold);
    // Dizzy face.
    Swirl(hp, 2.5, 2.5, 4.4);
    Swirl(hp, 12.5, 3, 4.2);
    Blush(cr, 1, 8.5, 3.2, 1.8);
    Blush(cr, 14, 9, 3, 1.7);
    cairo_move_to(cr, 5, 10.5);
    cairo_curve_to(cr, 6.5, 9, 8, 9, 9, 10.5);
    cairo_curve_to(cr, 10, 12, 11, 12, 12, 10.5);
    Line(hp, 0.8);
    cairo_restore(cr);
    // Near arm: a hand on the top of her sore head.
    Limb(cr, 10, -38, 32, -58, 7.5, 6.5);
    Limb(cr, 32, -58, 18, -80, 6.5, 6);
    UnionBody(p, kTunic, 0.5);
    Circle(cr, 16, -82, 5.2);
    Body(p, kHeroSkin, 0.5);
    // Stars circling over her head.
    cairo_save(cr);
    cairo_translate(cr, 4, -98);
    cairo_scale(cr, 1, 0.3);
    Circle(cr, 0, 0, 26);
    cairo_restore(cr);
    cairo_set_dash(cr, (const double[]){3, 3}, 2, 0);
    Line(p, 0.5, kHolyLight);
    cairo_set_dash(cr, nullptr, 0, 0);
    const double orbit[3] = {0.4, 2.5, 4.4};
    for (double a : orbit) {
        double sx = 4 + 26 * std::cos(a), sy = -98 + 8 * std::sin(a);
        StarPath(cr, sx, sy, 6 + 1.2 * std::sin(a), 2.6, 0.2 * a);
        Body(Pen{cr, p.ink * 0.8}, kGold, 0.4);
    }
    cairo_restore(cr);
}

}  // namespace mon
