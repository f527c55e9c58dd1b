// The rooted kinds: the mandrake, the hydra plant (and the ghost's strike), and the strikes
// they raise from the ground where the heroine stands.
#include <algorithm>
#include <cmath>

#include "creature.h"

namespace mon {

namespace {

void DirtMound(const Pen& pen, double x, double w, double h) {
    cairo_t* cr = pen.cr;
    cairo_move_to(cr, x - w, 0);
    cairo_curve_to(cr, x - w * 0.7, -h, x + w * 0.7, -h, x + w, 0);
    cairo_close_path(cr);
    Body(pen, kEarth, 0.5);
    Circle(cr, x - w * 0.3, -h * 0.35, 1.4);
    Circle(cr, x + w * 0.35, -h * 0.3, 1.2);
    Fill(pen, kEarthDark);
}

// The table holds fractions of spread and height. The second number also scales the radius, so
// higher clods are bigger: with height 6 and size 2.6 the top one sits at -6 with radius 2.6, the
// last at -3.3 with radius about 2.25.
void Clods(const Pen& pen, double x, double spread, double height, double size) {
    cairo_t* cr = pen.cr;
    const double c[4][2] = {{-1, 0.7}, {-0.4, 1.0}, {0.5, 0.85}, {1, 0.55}};
    for (const auto& p : c) Circle(cr, x + p[0] * spread, -p[1] * height, size * (0.7 + 0.3 * p[1]));
    Body(Pen{cr, pen.ink * 0.8}, kEarth, 0.4);
}

void Crack(const Pen& pen, double x, double w) {
    cairo_t* cr = pen.cr;
    cairo_move_to(cr, x - w, -1);
    cairo_line_to(cr, x - w * 0.4, -2.5);
    cairo_line_to(cr, x, -0.5);
    cairo_line_to(cr, x + w * 0.5, -3);
    cairo_line_to(cr, x + w, -1);
    Line(pen, 1.1, kEarthDark);
}

// The leaf is built along +x from its base at the origin and then placed by the transform, so
// angle is the direction it points: 0 is right, -pi/2 is straight up. pointed moves the outer
// control points from 75% to 90% of the length.
void Leaf(const Pen& pen, double x, double y, double len, double width, double angle, Rgb colour,
          bool pointed) {
    cairo_t* cr = pen.cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    double tip = pointed ? 0.9 : 0.75;
    cairo_curve_to(cr, len * 0.25, -width, len * tip, -width * 0.8, len, 0);
    cairo_curve_to(cr, len * tip, width * 0.8, len * 0.25, width, 0, 0);
    cairo_close_path(cr);
    Body(pen, colour, 0.4);
    cairo_move_to(cr, len * 0.12, 0);
    cairo_line_to(cr, len * 0.78, 0);
    Line(pen, 0.5, Darker(colour, 0.5));
    cairo_restore(cr);
}

void Flower(const Pen& pen, double x, double y, double r, Rgb colour) {
    cairo_t* cr = pen.cr;
    // Petals start straight up and follow at 72 degree steps. Their centres lie about 0.88r apart
    // against a diameter of 1.1r, so they overlap, and they reach 1.3r from the middle, further
    // than r suggests.
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * kPi / 5 - kPi / 2;
        Circle(cr, x + std::cos(a) * r * 0.75, y + std::sin(a) * r * 0.75, r * 0.55);
    }
    Body(Pen{cr, pen.ink * 0.7}, colour, 0.4);
    Circle(cr, x, y, r * 0.4);
    Flat(Pen{cr, pen.ink * 0.6}, kGold);
}

// A flytrap head facing left: two lobes hinged at the back, gape 0..1.
void TrapHead(const Pen& pen, const Look& look, double x, double y, double size, double gape,
              double tilt, Mood mood) {
    cairo_t* cr = pen.cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    cairo_scale(cr, size, size);
    // The scale above would thicken the ink as well, so it is divided out here. Drawing inside
    // this frame must use p and not pen, or larger heads get heavier outlines.
    Pen p{cr, pen.ink / size};
    double a = 0.55 * gape;
    // Inside of the mouth.
    if (gape > 0.1) {
        cairo_move_to(cr, 6, 0);
        cairo_line_to(cr, -14 * std::cos(a), -14 * std::sin(a) - 1);
        cairo_line_to(cr, -14 * std::cos(a), 14 * std::sin(a) + 1);
        cairo_close_path(cr);
        Fill(p, Darker(look.accent, 0.3));
    }
    // The upper lobe goes first, then the lower over it. Lobes extend towards -x from the hinge,
    // so a positive turn lifts the upper one and the negated turn drops the lower. At a gape of 1
    // the two turns add up to 1.1 radians, about 63 degrees.
    for (int lobe = 1; lobe >= -1; lobe -= 2) {
        cairo_save(cr);
        cairo_translate(cr, 6, 0);
        cairo_rotate(cr, lobe * a);
        double s = -lobe;  // upper lobe bulges up (negative y)
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 0, s * 12, -16, s * 12, -20, s * 1.5);
        cairo_line_to(cr, 0, 0);
        cairo_close_path(cr);
        Body(p, lobe == 1 ? look.main : look.main, 0.6);
        // Soft teeth along the rim.
        for (int i = 0; i < 3; ++i) {
            double tx = -17 + i * 5;
            cairo_move_to(cr, tx - 1.6, s * 1.2);
            cairo_line_to(cr, tx, -s * 2.5);
            cairo_line_to(cr, tx + 1.6, s * 1.2);
            cairo_close_path(cr);
        }
        Flat(Pen{cr, p.ink * 0.6}, kCream);
        cairo_restore(cr);
    }
    // Spots and an eye on top.
    Eye(p, -4, -10 - 6 * std::sin(a), 4.6, -0.6, 0.1, mood);
    // The brow repeats the eye's centre and size, so the two must change together. Both ride up
    // with the upper jaw, from -10 when shut to about -13.1 at full gape.
    if (mood == Mood::Alert) Brow(p, -4, -10 - 6 * std::sin(a), 4.6, 0.6);
    cairo_restore(cr);
}

}  // namespace

// Painted back to front: roots, crown, flower, arms, body, face. The pose's lift and strike fields
// are not read, since the plant stays put and DrawRootedStrike draws the blow. Movements use whole
// multiples of ph, so phases 0 and 1 give the same picture and the cycle loops without a jump.
void DrawMandrake(const Pen& pen, const Look& look, const Pose& pose) {
    cairo_t* cr = pen.cr;
    double ph = 2 * kPi * pose.phase;
    bool thorny = look.extras & kThorns;
    Rgb root = Darker(look.main, 0.35);
    // Roots gripping the ground.
    cairo_move_to(cr, -4, -4);
    cairo_curve_to(cr, -10, -2, -16, -1, -22, 0);
    cairo_move_to(cr, 4, -4);
    cairo_curve_to(cr, 10, -2, 16, -1, 21, 0);
    cairo_move_to(cr, 0, -3);
    cairo_line_to(cr, 1, 0);
    Line(pen, 2.2, root);
    cairo_save(cr);
    // The roots were drawn before this transform, so they stay planted while the rest tilts about
    // the ground point. A positive lean tips the top to the left. A squash of 1 makes the body 0.6
    // as high and 1.3 as wide, which brings the top from -44 to -26.4.
    cairo_rotate(cr, -pose.lean * 0.6);
    double sy = 1 - 0.4 * pose.squash, sx = 1 + 0.3 * pose.squash;
    cairo_scale(cr, sx, sy);
    double top = -44;
    // Leaf crown, swaying.
    const double leaves[5][2] = {{-2.5, 20}, {-2.05, 24}, {-1.6, 26}, {-1.15, 23}, {-0.7, 19}};
    for (int i = 0; i < 5; ++i) {
        double sway = 0.12 * std::sin(ph + i * 0.9) - pose.lean;
        Leaf(pen, 0, top + 3, leaves[i][1], thorny ? 4.5 : 6.5, leaves[i][0] + sway,
             i % 2 ? look.second : Lighter(look.second, 0.15), thorny);
    }
    Flower(pen, 2, top - 2, thorny ? 5 : 6, look.accent);
    // Root arms.
    double wave = pose.scene ? -10 : 2 * std::sin(ph + 1);
    // The arms go down before the body, which hides their shoulders. The right hand moves half as
    // far and the opposite way: in a scene, wave is -10, so the left hand rises from -14 to -24
    // and the right drops from -15 to -10.
    Limb(cr, -15, -22, -24, -14 + wave, 5, 3);
    Limb(cr, 15, -22, 23, -15 - wave * 0.5, 5, 3);
    Body(pen, root, 0.3);
    // The plump root body.
    cairo_move_to(cr, 0, -2);
    cairo_curve_to(cr, -10, -4, -21, -14, -20, -26);
    cairo_curve_to(cr, -19, -38, -9, top, 0, top);
    cairo_curve_to(cr, 9, top, 19, -38, 20, -26);
    cairo_curve_to(cr, 21, -14, 10, -4, 0, -2);
    cairo_close_path(cr);
    Body(pen, look.main);
    cairo_move_to(cr, 10, -12);
    cairo_line_to(cr, 14, -13);
    cairo_move_to(cr, -13, -34);
    cairo_line_to(cr, -9, -35);
    Line(pen, 0.6, Darker(look.main, 0.5));
    Mood mood = pose.scene ? Mood::Glee : pose.mood;
    Eye(pen, -8, -28, 5.6, -0.6, 0.1, mood);
    Eye(pen, 4, -29, 5.2, -0.6, 0.1, mood);
    Blush(cr, -12, -20, 3.8, 2.2);
    Blush(cr, 8, -21, 3.8, 2.2);
    double o = pose.scene ? 1.0 : 0.5 + 0.3 * std::sin(ph * 2);
    Ellipse(cr, -2, -16, 3.2, 2 + 2.2 * o);
    Flat(Pen{cr, pen.ink * 0.8}, Hex(0x7a2f4a));
    cairo_restore(cr);
}

void DrawHydra(const Pen& pen, const Look& look, const Pose& pose) {
    cairo_t* cr = pen.cr;
    double ph = 2 * kPi * pose.phase;
    Mood mood = pose.scene ? Mood::Glee : pose.mood;
    // Broad leaves at its foot.
    Leaf(pen, -6, -2, 30, 7, kPi + 0.25, look.second, false);
    Leaf(pen, 6, -2, 28, 7, -0.22, look.second, false);
    // Three heads on stalks, swaying out of step.
    const double heads[3][3] = {{18, -64, 0.9}, {-6, -82, 1.0}, {-30, -60, 1.05}};
    const double bases[3][2] = {{10, -34}, {0, -38}, {-10, -34}};
    // Heads run from back to front: the first is the smallest and has a darker stalk, the last
    // overlaps the others. The 2.1 radian offset is about a third of a turn, which spaces the
    // three evenly through the cycle.
    for (int i = 0; i < 3; ++i) {
        double sway = 4 * std::sin(ph + i * 2.1) - 20 * pose.lean;
        double hx = heads[i][0] + sway, hy = heads[i][1] + 2 * std::cos(ph + i * 2.1);
        std::vector<Pt> c = Smooth({{bases[i][0], bases[i][1]},
                                    {(bases[i][0] + hx) / 2 + 6, (bases[i][1] + hy) / 2},
                                    {hx + 6, hy + 8}},
                                   8);
        TubePath(cr, c, Widths(c.size(), {{0, 9}, {1, 6}}));
        Body(pen, Darker(look.main, i == 0 ? 0.25 : 0.0), 0.4);
        // Negative sine values are cut to 0, so an idle head stays shut for half of each swing and
        // otherwise opens to at most 0.5.
        double gape = pose.scene ? 0.9 : std::max(0.0, std::sin(ph * 2 + i * 2.1)) * 0.5;
        TrapHead(pen, look, hx, hy, heads[i][2], gape, 0.05 * std::sin(ph + i), mood);
    }
    // The bulb.
    cairo_move_to(cr, -20, -6);
    // The bulb is painted after the stalks because their lower ends lie inside its outline and
    // have to be hidden.
    cairo_curve_to(cr, -26, -24, -12, -40, 0, -40);
    cairo_curve_to(cr, 12, -40, 26, -24, 20, -6);
    cairo_curve_to(cr, 12, -1, -12, -1, -20, -6);
    cairo_close_path(cr);
    Body(pen, look.main);
    cairo_move_to(cr, -8, -36);
    cairo_curve_to(cr, -14, -24, -12, -10, -8, -4);
    cairo_move_to(cr, 8, -36);
    cairo_curve_to(cr, 14, -24, 12, -10, 8, -4);
    Line(pen, 0.8, look.second);
}

// step indexes tables of seven entries, so it must be 0 to 6. Step 3 is the blow, where the height
// peaks and the hydra and vine cases add their impact stars. x = 0 is the spot under attack;
// families without a case of their own get the vines.
void DrawRootedStrike(const Pen& pen, const Look& look, int step) {
    cairo_t* cr = pen.cr;
    switch (look.family) {
        case Family::Hydra: {
            // A snapping head bursts out of the ground beside her and bites across.
            constexpr double kHeight[7] = {0, 22, 52, 76, 70, 36, 0};
            // The jaws are widest at step 2 and shut at step 3, just as the lean below jumps from
            // 10 to 26. That pairing makes the bite, so the tables must be tuned together.
            constexpr double kGape[7] = {0, 0.6, 1.0, 0.0, 0.3, 0.2, 0};
            constexpr double kLean[7] = {0, 4, 10, 26, 22, 10, 0};
            const double root = 30;
            double h = kHeight[step], lean = kLean[step];
            if (h > 0) {
                // The lean grows up the stalk: none at the ground, 0.6 of it near the neck, all at
                // the top. At step 3 the neck ends at (4, -76) and the head is centred at (-4,
                // -80), right over the target.
                std::vector<Pt> c = Smooth({{root, -3}, {root + 6, -h * 0.5}, {root - lean * 0.6, -h * 0.85}, {root - lean, -h}}, 8);
                TubePath(cr, c, Widths(c.size(), {{0, 11}, {1, 7}}));
                Body(pen, look.main, 0.4);
                Leaf(pen, root + 4, -h * 0.35, 14, 5, -0.4, look.second, false);
                TrapHead(pen, look, root - lean - 8, -h - 4, 1.2, kGape[step], step == 3 ? -0.2 : 0.1,
                         step == 3 ? Mood::Effort : Mood::Alert);
                if (step == 3) {
                    StarPath(cr, root - lean - 34, -h - 6, 9, 4, 0.3);
                    Flat(Pen{cr, pen.ink * 0.8}, kHolyLight);
                }
            }
            // These are the two steps where the height is 0, so bare ground shows a crack. On the
            // others the mound is painted after the stalk and covers the place where it leaves the
            // soil.
            if (step == 0 || step == 6) {
                Crack(pen, root, 16);
                Clods(pen, root, 12, step == 0 ? 6 : 12, 2.6);
            } else {
                DirtMound(pen, root + 2, 15, 7);
                if (step <= 2) Clods(pen, root + 2, 16, 14 + step * 6, 2.4);
            }
            break;
        }
        case Family::Ghost: {
            // A pillar of spirit flames with a grinning face at its height.
            constexpr double kHeight[7] = {10, 30, 56, 82, 76, 50, 20};
            constexpr double kAlpha[7] = {0.7, 0.85, 1, 1, 0.9, 0.6, 0.35};
            double h = kHeight[step];
            Ellipse(cr, 0, -1.5, 44, 6);
            SetColor(cr, look.second, 0.45 * kAlpha[step]);
            cairo_fill(cr);
            // The flames, face and sparks go into a layer of their own and are faded once when it
            // is painted back. Fading each shape by itself would let the ones beneath show
            // through. The push must stay paired with the pop below.
            cairo_push_group(cr);
            for (int i = 0; i < 3; ++i) {
                double x = -30 + i * 30, hh = h * (i == 1 ? 1.0 : 0.8);
                double wv = 5 * std::sin(step * 1.3 + i * 2) + (i - 1) * 3;
                cairo_move_to(cr, x - 11, 0);
                cairo_curve_to(cr, x - 16, -hh * 0.35, x - 8, -hh * 0.62, x + wv, -hh);
                cairo_curve_to(cr, x + 5, -hh * 0.62, x + 16, -hh * 0.35, x + 11, 0);
                cairo_close_path(cr);
            }
            UnionBody(pen, look.second);
            for (int i = 0; i < 3; ++i) {
                double x = -30 + i * 30, hh = h * (i == 1 ? 0.62 : 0.5);
                double wv = 3 * std::sin(step * 1.3 + i * 2);
                cairo_move_to(cr, x - 6, 0);
                cairo_curve_to(cr, x - 9, -hh * 0.35, x - 4, -hh * 0.62, x + wv, -hh);
                cairo_curve_to(cr, x + 3, -hh * 0.62, x + 9, -hh * 0.35, x + 6, 0);
                cairo_close_path(cr);
            }
            Fill(pen, Lighter(look.second, 0.6));
            if (step >= 3 && step <= 4) {
                double fy = -h * 0.42, fx = -30;
                Eye(pen, fx - 5, fy, 4, -0.5, 0.2, Mood::Glee);
                Eye(pen, fx + 5, fy, 4, -0.5, 0.2, Mood::Glee);
                Ellipse(cr, fx, fy + 7, 3.4, 3);
                Flat(Pen{cr, pen.ink * 0.8}, Hex(0x7a2f4a));
            }
            for (int i = 0; i < 4; ++i) {
                double sx = -36 + i * 24 + 3 * std::sin(step + i), sy = -h * (0.35 + 0.2 * (i % 2)) - 8;
                StarPath(cr, sx, sy, 3, 1.3, 0.2 * i);
            }
            Flat(Pen{cr, pen.ink * 0.6}, look.accent);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, kAlpha[step]);
            break;
        }
        default: {
            // Vines lash up out of the ground.
            constexpr double kHeight[7] = {0, 20, 44, 68, 62, 34, 0};
            bool thorny = look.extras & kThorns;
            Rgb vine = thorny ? Hex(0x6b3f8f) : kGrass;
            double h = kHeight[step];
            const double vx[4] = {-36, -22, 22, 36}, vh[4] = {0.78, 1.0, 0.94, 0.72};
            for (int i = 0; i < 4 && h > 0; ++i) {
                double hh = h * vh[i], in = vx[i] < 0 ? 1 : -1;  // towards her
                // Taller vines bend further in. At step 3 the vine at -22 is 68 high, curls by
                // about 19 and ends near x = -3. The points bow it outward by a quarter of the
                // curl before it turns inward.
                double curl = in * (4 + hh * 0.22);
                std::vector<Pt> c = Smooth({{vx[i], -3},
                                            {vx[i] - curl * 0.25, -hh * 0.4},
                                            {vx[i] + curl * 0.3, -hh * 0.75},
                                            {vx[i] + curl, -hh}},
                                           6);
                TubePath(cr, c, Widths(c.size(), {{0, 7}, {1, 2.5}}));
                Body(pen, vine, 0.4);
                if (hh > 20) {
                    Pt m = c[c.size() / 2];
                    Leaf(pen, m.x, m.y, 10, 3.5, in > 0 ? -2.6 : -0.5, thorny ? look.second : kGrassDark, thorny);
                }
                if (thorny) {
                    // Thorns sit on the outer side at every fourth point. Testing k + 2 against
                    // the size keeps them off the thin tip without an unsigned subtraction that
                    // could wrap.
                    for (size_t k = 3; k + 2 < c.size(); k += 4) {
                        Pt a = c[k];
                        cairo_move_to(cr, a.x - 2.5 * in, a.y);
                        cairo_line_to(cr, a.x - 6 * in, a.y - 3);
                        cairo_line_to(cr, a.x - 1 * in, a.y - 2);
                        cairo_close_path(cr);
                    }
                    Flat(Pen{cr, pen.ink * 0.5}, kCream);
                }
            }
            if (step == 3) {
                StarPath(cr, -22, -h * 0.78, 8, 3.6, 0.3);
                StarPath(cr, 24, -h * 0.72, 8, 3.6, 0.1);
                Flat(Pen{cr, pen.ink * 0.8}, kHolyLight);
            }
            // One mound or crack serves two vines: 29 is midway between their roots at 22 and 36,
            // and the mound's half width of 16 covers both.
            for (int side = -1; side <= 1; side += 2) {
                if (step == 0 || step == 6) {
                    Crack(pen, side * 29, 14);
                    Clods(pen, side * 29, 10, step == 0 ? 6 : 12, 2.4);
                } else {
                    DirtMound(pen, side * 29, 16, 6);
                    if (step <= 2) Clods(pen, side * 29, 14, 12 + step * 6, 2.2);
                }
            }
            break;
        }
    }
}

}  // namespace mon
