// The title backgrounds: one 1280-pixel landscape that repeats itself, cut into two
// 640 x 480 panels ("haik02" the left half, "haik03" the right). The title screen lays them
// side by side in turn, so each joins the other on both sides.
//
// Far to near: a morning sky with the sun and clouds, snowy blue mountains, a castle on a
// green hill, rolling hills with groves, and a flowery meadow. Every ridge is a sum of
// waves whose periods divide 1280, and every object is drawn wrapped around, so the seam
// does not exist.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "datagen.h"
#include "interface_parts.h"
#include "ui_paint.h"

namespace {

// The width has to stay even: the ridge loops step by 2 and must land exactly on x = kW, and Half
// cuts the landscape at kW / 2.
constexpr int kW = 1280;  // the whole landscape; each panel is half of it
constexpr int kH = 480;

using ui::kPi;
using ui::Mix;
using ui::SetColor;

// One term of a ridge line. A pointed wave lifts the line by 0 to amp above the base, while a
// rounded one swings it by amp both up and down, so the base is the lowest level only when all
// waves are pointed.
struct Wave {
    int k;  // whole waves over the landscape: keeps the ridge periodic
    // For a rounded wave the phase is doubled along with the rest of the angle, so the same number
    // shifts the two kinds by different amounts.
    double amp, phase;
    bool pointed;  // 1 - |sin| gives sharp peaks, sin gives rolling hills
};

// Returns the picture y of the ridge at x, where smaller is higher, hence the subtraction. Both
// wave shapes repeat each time the angle grows by pi, so an integer k gives equal heights at x and
// x + kW, also for x outside the picture, which the wrapped trees rely on.
double Ridge(double x, double base, std::initializer_list<Wave> waves) {
    double y = base;
    for (const Wave& w : waves) {
        // With k = 4 and phase 0, a pointed wave peaks at x = 0, where the angle is 0, touches the
        // base at x = 160, where it is pi / 2, and peaks again at x = 320.
        double a = kPi * w.k * x / kW + w.phase;
        // The rounded form takes 2 * a because sin needs a full 2 pi per wave; |sin| already
        // repeats after pi. Without the factor an odd k would leave the ends at different heights.
        y -= w.pointed ? w.amp * (1.0 - std::fabs(std::sin(a))) : w.amp * std::sin(2 * a);
    }
    return y;
}

// Fills the land under a ridge line with a vertical gradient (lit top, shaded bottom).
template <typename F>
void FillUnder(cairo_t* cr, F ridge, double top, double bottom, Rgb lit, Rgb mid, Rgb dark) {
    // The outline runs from the bottom left corner along the ridge to the bottom right, so
    // everything below the line is painted and hides whatever was drawn there before. Callers
    // therefore go from far to near.
    cairo_move_to(cr, 0, kH);
    for (int x = 0; x <= kW; x += 2) cairo_line_to(cr, x, ridge(x));
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    // The colours depend on absolute y and not on the distance from the ridge. Above top and below
    // bottom the end colours simply continue, cairo's default for gradients.
    ui::SetVerticalGradient(cr, top, bottom, lit, mid, dark);
    cairo_fill(cr);
}

// Strokes a ridge line: the lit rim of a hill, or a soft outline.
template <typename F>
void StrokeRidge(cairo_t* cr, F ridge, Rgb colour, double alpha, double width, double dy) {
    for (int x = 0; x <= kW; x += 2) {
        if (x == 0) cairo_move_to(cr, x, ridge(x) + dy);
        else cairo_line_to(cr, x, ridge(x) + dy);
    }
    cairo_set_line_width(cr, width);
    SetColor(cr, colour, alpha);
    cairo_stroke(cr);
}

// Calls draw(x) at x and at its copies one landscape to the left and right.
template <typename F>
void Wrapped(double x, double halfWidth, F draw) {
    for (double off : {-double(kW), 0.0, double(kW)}) {
        double cx = x + off;
        // For x = 1270 and halfWidth 20 the copies at -10 and 1270 are drawn, and the one at 2550
        // is skipped because its left end, 2530, lies beyond 1280.
        if (cx + halfWidth >= 0 && cx - halfWidth <= kW) draw(cx);
    }
}

void Sky(cairo_t* cr) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 330);
    ui::AddStop(sky, 0.0, Hex(0x58aeea));
    ui::AddStop(sky, 0.45, kSkyDay);
    ui::AddStop(sky, 0.85, Hex(0xd6efff));
    ui::AddStop(sky, 1.0, Hex(0xfdf1d6));
    cairo_set_source(cr, sky);
    // Paints the whole canvas, including the part below the gradient's end at y 330, so this has
    // to come before all other layers.
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // The morning sun, high on the left of the first panel.
    Wrapped(250, 200, [&](double x) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(x, 95, 20, x, 95, 190);
        ui::AddStop(glow, 0.0, kHolyLight, 0.85);
        ui::AddStop(glow, 0.35, kHolyLight, 0.3);
        ui::AddStop(glow, 1.0, kHolyLight, 0.0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, x, 95, 190, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        cairo_arc(cr, x, 95, 30, 0, 2 * kPi);
        SetColor(cr, Hex(0xfffbe6));
        cairo_fill(cr);
    });
}

// A cumulus cloud: a flat-bottomed heap of puffs, lit from the upper left.
void Cloud(cairo_t* cr, double x, double y, double size, ui::Dice& dice) {
    struct Puff {
        double dx, dy, r;
    };
    std::vector<Puff> puffs;
    // Unit stays below 1, so the count is 4, 5 or 6.
    int n = 4 + static_cast<int>(dice.Unit() * 3);
    for (int i = 0; i < n; ++i) {
        // t is the middle of the puff's slot: with four puffs 0.125, 0.375, 0.625 and 0.875, which
        // puts the outer centres 0.825 * size from the middle. The sine makes the middle puffs the
        // largest.
        double t = (i + 0.5) / n;
        double dx = (t - 0.5) * 2.2 * size;
        double r = size * (0.38 + 0.32 * std::sin(t * kPi)) * dice.Range(0.85, 1.1);
        puffs.push_back({dx, -r * 0.55, r});
    }
    // Adds all puffs and a base strip as separate sub-paths. They run in the same direction, so
    // cairo's default winding rule fills their overlaps as one solid shape.
    auto shape = [&](double ox, double oy) {
        for (const Puff& p : puffs) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + p.dx + ox, y + p.dy + oy, p.r, 0, 2 * kPi);
        }
        cairo_rectangle(cr, x - 1.1 * size + ox, y - size * 0.3 + oy, 2.2 * size,
                        size * 0.3);
    };
    // A soft outline in a deeper sky blue, then the shaded body and its lit upper left.
    shape(0, 0);
    // The stroke also draws the circles' inner arcs; the body filled next covers them and the
    // inner half of the line, leaving about 1.5 pixels outside.
    cairo_set_line_width(cr, 3.0);
    SetColor(cr, Hex(0x6aa6d8), 0.6);
    cairo_stroke(cr);
    shape(0, 0);
    SetColor(cr, Hex(0xd3e4f6));
    cairo_fill(cr);
    cairo_save(cr);
    // The white copy is shifted up and to the left but clipped to the unshifted cloud, so a shaded
    // edge remains at the lower right. For size 40 the shift is 4 left and 5.6 up.
    shape(0, 0);
    cairo_clip(cr);
    shape(-size * 0.1, -size * 0.14);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Clouds(cairo_t* cr) {
    ui::Dice dice(0xC10D5);
    // Far, thin streaks first.
    for (int i = 0; i < 6; ++i) {
        // Each streak starts in its own sixth of the width, about 213 pixels, so random placing
        // cannot heap them all in one place.
        double x = i * kW / 6.0 + dice.Range(0, 120);
        double y = dice.Range(150, 215);
        double len = dice.Range(80, 160);
        Wrapped(x, len, [&](double cx) {
            // A thin lens of haze, fading out towards its ends.
            cairo_pattern_t* p = cairo_pattern_create_linear(cx - len / 2, 0, cx + len / 2, 0);
            ui::AddStop(p, 0.0, kWhite, 0.0);
            ui::AddStop(p, 0.3, kWhite, 0.6);
            ui::AddStop(p, 0.7, kWhite, 0.6);
            ui::AddStop(p, 1.0, kWhite, 0.0);
            // The gradient is set before the translate and scale, so its ends stay in picture
            // coordinates. Scaling then turns the unit circle into a flat ellipse, and the path
            // keeps that form after the restore.
            cairo_set_source(cr, p);
            cairo_save(cr);
            cairo_translate(cr, cx, y);
            cairo_scale(cr, len / 2, 3.5);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        });
    }
    for (int i = 0; i < 7; ++i) {
        double x = i * kW / 7.0 + dice.Range(-30, 30);
        double y = dice.Range(60, 170);
        // Lower clouds shrink and so look farther away: the factor is 1.0 at y 60 and 0.725 at y
        // 170.
        double size = dice.Range(32, 58) * (1.0 - (y - 60) / 400.0);
        // The cloud's shape gets its own seed, and each copy restarts from it. Both halves of a
        // cloud that crosses the edge then match, and the outer sequence advances by one step
        // however many copies are drawn.
        std::uint32_t seed = dice.Next();
        Wrapped(x, size * 1.4, [&](double cx) {
            ui::Dice shapeDice(seed);
            Cloud(cr, cx, y, size, shapeDice);
        });
    }
}

void Birds(cairo_t* cr) {
    // Each row holds x, y and wing size; the wings reach that size to either side of x.
    const double birds[][3] = {{520, 120, 6}, {540, 110, 5}, {556, 126, 4},
                               {1130, 70, 5}, {1146, 80, 4}};
    cairo_set_line_width(cr, 1.8);
    // The round cap stays set on the shared context, so the strokes of the later layers inherit
    // it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& b : birds) {
        Wrapped(b[0], 10, [&](double x) {
            double y = b[1], s = b[2];
            cairo_move_to(cr, x - s, y - s * 0.4);
            cairo_curve_to(cr, x - s * 0.5, y - s * 0.7, x - s * 0.2, y - s * 0.3, x, y);
            cairo_curve_to(cr, x + s * 0.2, y - s * 0.3, x + s * 0.5, y - s * 0.7, x + s,
                           y - s * 0.4);
            SetColor(cr, kShadow, 0.8);
            cairo_stroke(cr);
        });
    }
}

// All waves are pointed, so the line stays between y 176 (300 - 70 - 38 - 16) and y 300.
double FarMountains(double x) {
    return Ridge(x, 300, {{3, 70, 0.3, true}, {5, 38, 1.1, true}, {11, 16, 0.2, true}});
}
double NearMountains(double x) {
    return Ridge(x, 318, {{4, 46, 2.0, true}, {7, 22, 0.7, true}, {13, 9, 1.9, false}});
}

void Mountains(cairo_t* cr) {
    Rgb far = Hex(0xa5b8e0);
    FillUnder(cr, FarMountains, 215, 330, Hex(0xc4d2f0), far, Hex(0xb4c6e6));
    // Snow on the high peaks: the band just under the ridge where it rises above y 250.
    cairo_move_to(cr, 0, FarMountains(0));
    // The snow outline follows the ridge to the right and comes back along the lower edge of the
    // snow. Both loops visit the same x values, so where there is no snow the two edges coincide
    // and enclose nothing.
    for (int x = 0; x <= kW; x += 2) cairo_line_to(cr, x, FarMountains(x));
    for (int x = kW; x >= 0; x -= 2) {
        double r = FarMountains(x);
        double snowLine = 250 + 6 * std::sin(2 * kPi * 14 * x / kW);  // 14 waves: periodic
        // Snow is at most 26 pixels deep and ends at the snow line. With the line at 250, a ridge
        // at 200 has snow down to 226, one at 240 down to 250, and one at 260 none.
        cairo_line_to(cr, x, r < snowLine ? std::min(snowLine, r + 26) : r);
    }
    cairo_close_path(cr);
    SetColor(cr, Hex(0xf4f7ff), 0.95);
    cairo_fill(cr);
    StrokeRidge(cr, FarMountains, Hex(0x7d8fbf), 0.7, 2.0, 0);

    FillUnder(cr, NearMountains, 250, 340, Hex(0x9db9cf), Hex(0x86a6c4), Hex(0x94b4cc));
    StrokeRidge(cr, NearMountains, Hex(0x62799f), 0.7, 2.0, 0);
    // Morning haze over the feet of the mountains.
    cairo_pattern_t* haze = cairo_pattern_create_linear(0, 280, 0, 340);
    ui::AddStop(haze, 0.0, Hex(0xeef7ff), 0.0);
    ui::AddStop(haze, 1.0, Hex(0xeef7ff), 0.7);
    cairo_set_source(cr, haze);
    cairo_rectangle(cr, 0, 280, kW, 60);
    cairo_fill(cr);
    cairo_pattern_destroy(haze);
}

double CastleHill(double x) {
    return Ridge(x, 336, {{2, 16, 1.35, false}, {5, 7, 0.4, false}, {9, 4, 2.2, false}});
}

// A round tree: trunk and a canopy of three puffs, with a highlight on the upper left.
void RoundTree(cairo_t* cr, double x, double ground, double s, Rgb leaf, Rgb outline,
               double outlineWidth) {
    cairo_rectangle(cr, x - s * 0.12, ground - s * 0.9, s * 0.24, s * 0.9);
    SetColor(cr, Mix(kEarth, leaf, 0.2));
    cairo_fill_preserve(cr);
    SetColor(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_stroke(cr);
    auto canopy = [&]() {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, ground - s * 1.45, s * 0.62, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x - s * 0.42, ground - s * 1.05, s * 0.48, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + s * 0.42, ground - s * 1.08, s * 0.5, 0, 2 * kPi);
    };
    canopy();
    SetColor(cr, outline);
    // Twice the width, because the canopy fill hides the inner half of the stroke along with the
    // lines between the puffs.
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_stroke(cr);
    canopy();
    ui::SetVerticalGradient(cr, ground - s * 2.1, ground - s * 0.6, Mix(leaf, kWhite, 0.25),
                            leaf, Mix(leaf, kInk, 0.25));
    cairo_fill(cr);
    cairo_arc(cr, x - s * 0.2, ground - s * 1.62, s * 0.22, 0, 2 * kPi);
    SetColor(cr, kWhite, 0.25);
    cairo_fill(cr);
}

// A pointed fir: three stacked triangles.
void Fir(cairo_t* cr, double x, double ground, double s, Rgb leaf, Rgb outline,
         double outlineWidth) {
    cairo_rectangle(cr, x - s * 0.1, ground - s * 0.5, s * 0.2, s * 0.5);
    SetColor(cr, Mix(kEarthDark, leaf, 0.2));
    cairo_fill(cr);
    auto shape = [&]() {
        for (int i = 0; i < 3; ++i) {
            // In units of s above ground the tiers span 2.3 to 1.2, 1.75 to 0.7 and 1.2 to 0.2,
            // with half widths 0.45, 0.6 and 0.75. Each tier overlaps the next, and only the
            // lowest 0.2 of the trunk shows.
            double top = ground - s * (2.3 - i * 0.55);
            double bottom = ground - s * (1.2 - i * 0.5);
            double half = s * (0.45 + i * 0.15);
            cairo_move_to(cr, x, top);
            cairo_line_to(cr, x + half, bottom);
            cairo_line_to(cr, x - half, bottom);
            cairo_close_path(cr);
        }
    };
    shape();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, outlineWidth * 2);
    SetColor(cr, outline);
    cairo_stroke(cr);
    shape();
    ui::SetVerticalGradient(cr, ground - s * 2.3, ground - s * 0.2, Mix(leaf, kWhite, 0.2),
                            leaf, Mix(leaf, kInk, 0.3));
    cairo_fill(cr);
}

// The distant castle: a keep between two towers behind a crenellated wall, blue with
// distance, teal roofs and golden pennants.
void Castle(cairo_t* cr, double cx, double ground) {
    Rgb wall = Hex(0xc9d3e6);
    Rgb wallShade = Hex(0xa6b2cf);
    Rgb roof = Mix(kHeroCloak, kSkyDay, 0.25);
    Rgb line = Hex(0x5d6a93);
    Rgb window = Hex(0x4a5680);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    auto block = [&](double x, double y, double w, bool merlons) {
        cairo_move_to(cr, x, ground);
        cairo_line_to(cr, x, y);
        if (merlons) {
            int n = static_cast<int>(w / 8);
            // An odd number of slots makes the wall begin and end with a raised one. For w = 92, n
            // is 11, giving 23 slots of 4 pixels; for w = 22, n is 2, giving 5 slots of 4.4. Odd
            // slots are cut 5 pixels deep.
            double step = w / (2 * n + 1);
            for (int i = 0; i < 2 * n + 1; ++i) {
                double mx = x + i * step;
                if (i % 2 == 0) {
                    cairo_line_to(cr, mx + step, y);
                } else {
                    cairo_line_to(cr, mx, y + 5);
                    cairo_line_to(cr, mx + step, y + 5);
                    cairo_line_to(cr, mx + step, y);
                }
            }
        } else {
            cairo_line_to(cr, x + w, y);
        }
        cairo_line_to(cr, x + w, ground);
        cairo_close_path(cr);
        cairo_set_line_width(cr, 2.0);
        SetColor(cr, line);
        cairo_stroke_preserve(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
        ui::AddStop(p, 0.0, Mix(wall, kWhite, 0.35));
        ui::AddStop(p, 0.55, wall);
        ui::AddStop(p, 1.0, wallShade);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    auto cone = [&](double x, double y, double w, double h) {
        // The eaves stand out 3 pixels beyond the tower on both sides; x and w are those of the
        // block below.
        cairo_move_to(cr, x - 3, y);
        cairo_line_to(cr, x + w / 2, y - h);
        cairo_line_to(cr, x + w + 3, y);
        cairo_close_path(cr);
        cairo_set_line_width(cr, 2.0);
        SetColor(cr, line);
        cairo_stroke_preserve(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
        ui::AddStop(p, 0.0, Mix(roof, kWhite, 0.3));
        ui::AddStop(p, 0.5, roof);
        ui::AddStop(p, 1.0, Mix(roof, kInk, 0.25));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Pennant on the tip.
        double px = x + w / 2, py = y - h;
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px, py - 12);
        cairo_set_line_width(cr, 1.5);
        SetColor(cr, line);
        cairo_stroke(cr);
        cairo_move_to(cr, px, py - 12);
        cairo_line_to(cr, px + 10, py - 9.5);
        cairo_line_to(cr, px, py - 7);
        cairo_close_path(cr);
        SetColor(cr, kGold);
        cairo_fill(cr);
    };
    // y is the crown of the arch: the half circle has radius w / 2 and its centre w / 2 below y.
    // So h must be at least w / 2.
    auto windowAt = [&](double x, double y, double w, double h) {
        cairo_move_to(cr, x, y + h);
        cairo_line_to(cr, x, y + w / 2);
        cairo_arc(cr, x + w / 2, y + w / 2, w / 2, kPi, 2 * kPi);
        cairo_line_to(cr, x + w, y + h);
        cairo_close_path(cr);
        SetColor(cr, window);
        cairo_fill(cr);
    };

    // Back: the tall keep.
    block(cx - 20, ground - 96, 40, false);
    cone(cx - 20, ground - 96, 40, 44);
    windowAt(cx - 5, ground - 84, 10, 16);
    windowAt(cx - 12, ground - 52, 7, 11);
    windowAt(cx + 5, ground - 52, 7, 11);
    // Side towers.
    for (int side : {-1, 1}) {
        double tx = cx + side * 58 - 14;
        block(tx, ground - 74, 28, false);
        cone(tx, ground - 74, 28, 34);
        windowAt(tx + 9, ground - 62, 9, 13);
    }
    // The curtain wall with its gate.
    block(cx - 46, ground - 38, 92, true);
    block(cx - 82, ground - 30, 22, true);
    block(cx + 60, ground - 30, 22, true);
    cairo_move_to(cr, cx - 11, ground);
    cairo_line_to(cr, cx - 11, ground - 16);
    cairo_arc(cr, cx, ground - 16, 11, kPi, 2 * kPi);
    cairo_line_to(cr, cx + 11, ground);
    cairo_close_path(cr);
    SetColor(cr, window);
    cairo_fill(cr);
    for (double wx : {-34.0, 24.0}) windowAt(cx + wx, ground - 28, 7, 10);
}

void CastleHillAndGroves(cairo_t* cr) {
    constexpr double kCastleX = 905;
    // A gentle rise under the castle, part of the hill line.
    auto hill = [&](double x) {
        // remainder gives the shorter way around the landscape, so the rise is as periodic as the
        // ridge: x = 0 and x = 1280 are both 375 from the castle.
        double d = std::fabs(std::remainder(x - kCastleX, double(kW)));
        // The cosine gives 26 at the centre, 13 at distance 95 and 0 at 190, where it flattens out
        // and meets the plain ridge without a kink.
        double bump = d < 190 ? 26 * (0.5 + 0.5 * std::cos(d / 190 * kPi)) : 0;
        return CastleHill(x) - bump;
    };
    // The base is sunk 6 pixels below the hilltop, and the hill is painted after the castle so
    // that it covers the foot.
    double ground = hill(kCastleX) + 6;
    Castle(cr, kCastleX, ground);

    Rgb hillLit = Hex(0x9fd98f), hillMid = Hex(0x79c07a), hillDark = Hex(0x5fa46a);
    FillUnder(cr, hill, 290, 400, hillLit, hillMid, hillDark);
    StrokeRidge(cr, hill, Hex(0x4f8a63), 0.8, 2.0, 0);
    StrokeRidge(cr, hill, Hex(0xd9f5c4), 0.6, 2.0, 2.0);

    // Groves along the hill.
    ui::Dice dice(0x6A0E5);
    Rgb leaf = Hex(0x4f9f66), outline = Hex(0x3c6f58);
    for (int i = 0; i < 26; ++i) {
        double x = dice.Range(0, kW);
        double s = dice.Range(7, 11);
        bool fir = dice.Unit() < 0.45;
        double dx = std::fabs(std::remainder(x - kCastleX, double(kW)));
        // The skip comes after all three random draws, so each pass uses the same number of
        // values, and changing this distance leaves the remaining trees where they were.
        if (dx < 100) continue;  // keep the castle clear
        Wrapped(x, 20, [&](double cx) {
            // The foot is set a little below the ridge, 7 pixels for s = 10, so the trees stand on
            // the slope and not on its outline.
            double g = hill(cx) + 4 + s * 0.3;
            if (fir) Fir(cr, cx, g, s * 1.1, Mix(leaf, kSkyDay, 0.1), outline, 1.0);
            else RoundTree(cr, cx, g, s, leaf, outline, 1.0);
        });
    }
}

double NearHills(double x) {
    return Ridge(x, 392, {{3, 16, 0.9, false}, {6, 9, 2.6, false}, {10, 4, 0.3, false}});
}
double Meadow(double x) {
    return Ridge(x, 446, {{2, 7, 2.1, false}, {8, 4, 1.0, false}, {15, 2, 0.5, false}});
}

void NearLand(cairo_t* cr) {
    FillUnder(cr, NearHills, 360, 450, Hex(0x8fd66f), kGrass, Hex(0x4a9e50));
    StrokeRidge(cr, NearHills, Hex(0x2f6b3f), 0.9, 2.5, 0);
    StrokeRidge(cr, NearHills, Hex(0xcff5a8), 0.7, 2.0, 2.2);

    ui::Dice dice(0x7BEE5);
    Rgb leaf = Hex(0x3f8f4a), outline = Mix(kInk, kGrassDark, 0.4);
    for (int i = 0; i < 14; ++i) {
        double x = dice.Range(0, kW);
        double s = dice.Range(14, 20);
        bool fir = dice.Unit() < 0.3;
        Wrapped(x, 40, [&](double cx) {
            double g = NearHills(cx) + 10;
            if (fir) Fir(cr, cx, g, s * 1.05, leaf, outline, 1.5);
            else RoundTree(cr, cx, g, s, Hex(0x4aa356), outline, 1.5);
        });
    }

    // The meadow in front, with grass tufts and flowers.
    FillUnder(cr, Meadow, 430, 480, Hex(0x7cc95e), Hex(0x55ad4f), kGrassDark);
    StrokeRidge(cr, Meadow, Hex(0x2d6138), 0.9, 2.5, 0);
    StrokeRidge(cr, Meadow, Hex(0xc4f09a), 0.7, 2.0, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 160; ++i) {
        double x = dice.Range(0, kW);
        // Computed from the unwrapped x, once for all copies; Meadow has the same height one
        // landscape away.
        double y = Meadow(x) + dice.Range(4, 34);
        double h = dice.Range(4, 8);
        Wrapped(x, 6, [&](double cx) {
            cairo_move_to(cr, cx - 2, y);
            cairo_line_to(cr, cx - 3, y - h);
            cairo_move_to(cr, cx, y);
            cairo_line_to(cr, cx + 1, y - h * 1.2);
            cairo_move_to(cr, cx + 2, y);
            cairo_line_to(cr, cx + 4, y - h * 0.9);
            cairo_set_line_width(cr, 1.3);
            SetColor(cr, Hex(0x3f8a45));
            cairo_stroke(cr);
        });
    }
    const Rgb petals[3] = {kWhite, Hex(0xffd84a), Hex(0xff9fc6)};
    for (int i = 0; i < 70; ++i) {
        double x = dice.Range(0, kW);
        double y = Meadow(x) + dice.Range(6, 30);
        Rgb c = petals[dice.Next() % 3];
        double r = dice.Range(1.6, 2.6);
        Wrapped(x, 6, [&](double cx) {
            // Five petals of radius 0.75 * r sit at distance r from the centre, so a flower
            // reaches 1.75 * r, at most 4.55, within the half width of 6. The centre is drawn
            // last, over the inner ends of the petals.
            for (int p = 0; p < 5; ++p) {
                double a = p * 2 * kPi / 5;
                cairo_arc(cr, cx + r * std::cos(a), y + r * std::sin(a), r * 0.75, 0,
                          2 * kPi);
                SetColor(cr, c);
                cairo_fill(cr);
            }
            cairo_arc(cr, cx, y, r * 0.6, 0, 2 * kPi);
            SetColor(cr, Hex(0xf2a12e));
            cairo_fill(cr);
        });
    }
}

// Returns a new surface with the kW / 2 columns of land that start at left; land itself is only
// read.
cairo_surface_t* Half(cairo_surface_t* land, int left) {
    cairo_surface_t* panel = NewPicture(kW / 2, kH);
    cairo_t* cr = cairo_create(panel);
    // The negative offset moves column left to column 0 of the panel; what falls outside the panel
    // is cut off.
    cairo_set_source_surface(cr, land, -left, 0);
    // SOURCE copies the pixels with their alpha and does not blend them with what the new picture
    // holds.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return panel;
}

}  // namespace

// The layers share one context and cover each other, so their order is the depth order and drawing
// settings carry over from one to the next. The land surface must outlive both Half calls, which
// read from it.
void MakeTitlePanels() {
    cairo_surface_t* land = NewPicture(kW, kH);
    cairo_t* cr = cairo_create(land);
    Sky(cr);
    Clouds(cr);
    Birds(cr);
    Mountains(cr);
    CastleHillAndGroves(cr);
    NearLand(cr);
    cairo_destroy(cr);
    WritePicture("bmp\\12\\haik02.gd1", Half(land, 0), kW / 2, kH);
    WritePicture("bmp\\12\\haik03.gd1", Half(land, kW / 2), kW / 2, kH);
    cairo_surface_destroy(land);
}
