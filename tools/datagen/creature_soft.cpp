// Soft-bodied families: the jelly blob, the mud mound, the flame wisp, the ghost, the moon.
#include <algorithm>
#include <cmath>

#include "creature.h"

namespace mon {

namespace {

// Where the strike moves a figure: back while winding up, forward on the blow.
double StrikeShift(const Pose& pose, double forward, double back) {
    // A negative strikeTile means no strike is under way, and reach is then ignored. Figures face
    // left, so forward is negative x: with forward 16 and back 6, a reach of 1 gives -16 and a
    // reach of -0.5 gives +3.
    if (pose.strikeTile < 0) return 0;
    return pose.reach > 0 ? -forward * pose.reach : back * -pose.reach;
}

// Three short speed lines trailing behind a lunge.
void SpeedLines(const Pen& pen, double x, double y, double len, double gap) {
    for (int i = 0; i < 3; ++i) {
        double yy = y + (i - 1) * gap;
        double l = len * (i == 1 ? 1.0 : 0.7);
        cairo_move_to(pen.cr, x, yy);
        cairo_line_to(pen.cr, x + l, yy);
    }
    Line(pen, 0.9);
}

// A small impact burst: a white star with an ink rim.
void Impact(const Pen& pen, double x, double y, double r) {
    StarPath(pen.cr, x, y, r, r * 0.45, 0.3);
    Flat(Pen{pen.cr, pen.ink * 0.8}, kHolyLight);
}

void Mouth(const Pen& pen, double x, double y, double w, double open, Rgb inner) {
    cairo_t* cr = pen.cr;
    // Below 0.2 the mouth is a plain smile line. Above it the curve's depth comes to about hh,
    // because 1.3 times the three-quarter peak of such a curve is 0.975: w = 9 fully open is
    // roughly 6.6 deep.
    if (open < 0.2) {
        cairo_move_to(cr, x - w / 2, y);
        cairo_curve_to(cr, x - w / 4, y + w * 0.45, x + w / 4, y + w * 0.45, x + w / 2, y);
        Line(pen, 0.9);
        return;
    }
    double hh = w * 0.75 * open;
    cairo_move_to(cr, x - w / 2, y);
    cairo_curve_to(cr, x - w / 2, y + hh * 1.3, x + w / 2, y + hh * 1.3, x + w / 2, y);
    cairo_close_path(cr);
    Flat(Pen{cr, pen.ink * 0.9}, Darker(inner, 0.75));
    // Painting uses up the path, so the same outline is built again to serve as a clip. The tongue
    // is centred near the lower lip and would hang out of the mouth without it. The restore lifts
    // the clip, so it must come after the tongue is filled.
    cairo_save(cr);
    cairo_move_to(cr, x - w / 2, y);
    cairo_curve_to(cr, x - w / 2, y + hh * 1.3, x + w / 2, y + hh * 1.3, x + w / 2, y);
    cairo_close_path(cr);
    cairo_clip(cr);
    Ellipse(cr, x + w * 0.1, y + hh, w * 0.32, hh * 0.45);
    Fill(pen, Hex(0xff7a8a));
    cairo_restore(cr);
}

// Here the width follows from the length, and the upper edge bulges a little more than the lower.
// The leaf in the plants file has other parameters; both sit in unnamed namespaces, so they do not
// clash.
void Leaf(const Pen& pen, double x, double y, double len, double angle, Rgb colour) {
    cairo_t* cr = pen.cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.38, len * 0.75, -len * 0.32, len, 0);
    cairo_curve_to(cr, len * 0.75, len * 0.3, len * 0.3, len * 0.3, 0, 0);
    cairo_close_path(cr);
    Body(pen, colour, 0.4);
    cairo_move_to(cr, len * 0.1, 0);
    cairo_line_to(cr, len * 0.8, 0);
    Line(pen, 0.5, Darker(colour, 0.5));
    cairo_restore(cr);
}

}  // namespace

void DrawBlob(const Pen& pen, const Look& look, const Pose& pose) {
    cairo_t* cr = pen.cr;
    double q = pose.squash;
    // Squash trades height for width: a value of 1 turns 58 by 46 into 89.9 by 18.4. The outline
    // and the positions of the face are fractions of w and h and follow along, while eye sizes
    // stay fixed.
    double w = 58 * (1 + 0.55 * q), h = 46 * (1 - 0.6 * q);
    double shift = StrikeShift(pose, 16, 6);
    double lift = pose.lift + (pose.reach > 0 ? 7 * pose.reach : 0);
    // The shadow appears once the blob is off the ground and narrows as it rises, to half its
    // width at a lift of 45. The lift has to stay below 90 for the radius to remain positive.
    if (lift > 1) GroundShadow(cr, shift, -1.5, w * 0.4 * (1 - lift / 90), 3.2, 0.4);
    if (pose.strikeTile == 3) SpeedLines(pen, shift + w * 0.5 + 6, -lift - h * 0.45, 14, 9);
    cairo_save(cr);
    cairo_translate(cr, shift, -lift);
    // The order matters: after the translate, the rotation pivots on the point where the blob
    // meets the ground. A forward reach tips it left into the blow, and a negative reach rears it
    // back.
    cairo_rotate(cr, -pose.lean - (pose.strikeTile >= 0 ? 0.18 * pose.reach : 0));
    double tipX = w * 0.1 + 10 * pose.lean, tipY = -h - 7;
    // Sprouts behind the body's tip.
    if (look.extras & (kSprout | kTwinSprout)) {
        // The stem starts 3 units below the tip and is drawn before the body, which then hides its
        // root. Either sprout flag gives the first leaf; the twin flag adds a second on the other
        // side.
        cairo_move_to(cr, tipX, tipY + 3);
        cairo_curve_to(cr, tipX + 1, tipY - 3, tipX + 4, tipY - 6, tipX + 3, tipY - 9);
        Line(pen, 1.4, Darker(look.accent, 0.6));
        Leaf(pen, tipX + 3, tipY - 8, 13, -2.6 - pose.lean, look.accent);
        if (look.extras & kTwinSprout) Leaf(pen, tipX + 3, tipY - 8, 12, -0.6 - pose.lean, look.accent);
    }
    cairo_move_to(cr, -w * 0.5, -h * 0.24);
    cairo_curve_to(cr, -w * 0.52, -h * 0.72, tipX - w * 0.2, -h * 0.96, tipX, tipY);
    cairo_curve_to(cr, tipX + w * 0.14, -h * 0.98, w * 0.52, -h * 0.74, w * 0.5, -h * 0.24);
    cairo_curve_to(cr, w * 0.49, 0, w * 0.3, 0, 0, 0);
    cairo_curve_to(cr, -w * 0.3, 0, -w * 0.49, 0, -w * 0.5, -h * 0.24);
    cairo_close_path(cr);
    Body(pen, look.main);
    if (look.extras & kSpots) {
        Circle(cr, w * 0.3, -h * 0.55, 3.2);
        Circle(cr, w * 0.18, -h * 0.8, 2.2);
        Circle(cr, w * 0.36, -h * 0.3, 2.0);
        Fill(pen, look.second, 0.9);
    }
    // Gloss.
    cairo_save(cr);
    cairo_translate(cr, -w * 0.22, -h * 0.76);
    cairo_rotate(cr, -0.7);
    Ellipse(cr, 0, 0, 6.5, 3.4);
    // Cairo keeps the current path outside the saved state, so the ellipse stays tilted after this
    // restore and can be filled in the outer frame.
    cairo_restore(cr);
    Fill(pen, kWhite, 0.9);
    Circle(cr, -w * 0.32, -h * 0.6, 1.8);
    Fill(pen, kWhite, 0.9);
    // Face.
    Mood mood = pose.scene ? Mood::Glee : pose.mood;
    double ey = -h * 0.5;
    Blush(cr, -w * 0.37, ey + 9, 5, 3);
    Blush(cr, w * 0.2, ey + 9, 5, 3);
    Eye(pen, -w * 0.25, ey, 7.5, -0.7, 0.15, mood);
    Eye(pen, w * 0.05, ey - 1, 7, -0.7, 0.15, mood);
    if (mood == Mood::Alert) {
        Brow(pen, -w * 0.25, ey, 7.5, 0.5);
        Brow(pen, w * 0.05, ey - 1, 7, 0.5);
    }
    Mouth(pen, -w * 0.1, ey + 10, 9, pose.open, look.main);
    cairo_restore(cr);
    // This comes after the restore, so the burst is not tilted with the body and has to add shift
    // and lift itself. With no squash and a reach of 1 it lands at -16 - 31.9 = -47.9, just ahead
    // of the front edge.
    if (pose.strikeTile == 3) Impact(pen, shift - w * 0.55, -lift - h * 0.45, 8);
}

void DrawMud(const Pen& pen, const Look& look, const Pose& pose) {
    cairo_t* cr = pen.cr;
    double q = pose.squash;
    // A negative reach is the wind-up, and the mud answers it by rearing up instead of sliding
    // back: with no squash, a reach of -1 raises the height from 34 to 50.
    double strikeUp = pose.strikeTile >= 0 && pose.reach < 0 ? -pose.reach : 0;
    double w = 66 * (1 + 0.4 * q), h = 34 * (1 - 0.6 * q) + 16 * strikeUp;
    double shear = -pose.lean * 1.4 - (pose.strikeTile >= 0 ? 0.32 * pose.reach : 0);
    double phase = pose.phase * 2 * kPi;
    // The puddle it oozes on.
    cairo_move_to(cr, -w * 0.62, 0);
    cairo_curve_to(cr, -w * 0.62, -5, -w * 0.4, -7, 0, -7);
    cairo_curve_to(cr, w * 0.4, -7, w * 0.64, -5, w * 0.64, 0);
    cairo_close_path(cr);
    Body(pen, Darker(look.main, 0.15), 0.4);
    cairo_save(cr);
    cairo_matrix_t m;
    // Points at y = 0 do not move, so the foot stays on the puddle, which was drawn before this
    // transform. With no lean and a reach of 1 the shear is -0.32, and a point 34 units up moves
    // about 10.9 to the left.
    cairo_matrix_init(&m, 1, 0, -shear, 1, 0, 0);  // x += shear * height
    cairo_transform(cr, &m);
    // The mound: a lumpy dome with a rippling top.
    const int n = 36;
    for (int i = 0; i <= n; ++i) {
        double u = double(i) / n;
        double x = -w / 2 + u * w;
        // c runs from about -1 to 1 across the mound. The sine term moves the crest 6% of the
        // width to either side, so the whole dome rocks with the phase.
        double c = 2 * u - 1 - 0.12 * std::sin(phase);
        // When the crest moves over, c can reach 1.12 in size and the expression falls below 0.
        // The clamp is needed because pow with a negative base and a fractional exponent gives
        // NaN, which would spoil the path. The two factors make the left and right slopes slightly
        // different.
        double prof = std::pow(std::max(0.0, 1 - c * c * (c < 0 ? 0.92 : 0.85)), 0.55);
        // Two waves fit across the width and travel right as the phase grows. Multiplying by prof
        // fades them towards the edges, where the dome is low.
        double ripple = (pose.scene ? 0.8 : 1.8) * std::sin(u * 4 * kPi - phase) * prof;
        double y = -3 - (h * prof + ripple);
        if (i == 0)
            cairo_move_to(cr, x, -3);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w / 2, -3);
    cairo_close_path(cr);
    Body(pen, look.main);
    // Lighter mud swirls and bubbles.
    cairo_move_to(cr, -w * 0.3, -h * 0.55);
    cairo_curve_to(cr, -w * 0.15, -h * 0.75, w * 0.05, -h * 0.7, w * 0.2, -h * 0.55);
    Line(pen, 1.6, look.second);
    Circle(cr, w * 0.3, -h * 0.45, 3.4);
    Circle(cr, w * 0.17, -h * 0.25, 2.2);
    Body(Pen{cr, pen.ink * 0.6}, look.second, 0.4);
    // Drips down its face.
    for (int i = 0; i < 2; ++i) {
        double dx = -w * 0.38 + i * w * 0.62;
        double len = 7 + 3 * std::sin(phase + i * 2);
        double top = -3 - h * 0.42;
        cairo_move_to(cr, dx - 3.5, top);
        cairo_curve_to(cr, dx - 3.5, top + len * 0.6, dx - 3, top + len, dx, top + len);
        cairo_curve_to(cr, dx + 3, top + len, dx + 3.5, top + len * 0.6, dx + 3.5, top);
        Line(pen, 0.7, Darker(look.main, 0.5));
    }
    if (look.extras & kSprout) {
        double lx = w * 0.05, ly = -3 - h * 0.98;
        cairo_move_to(cr, lx, ly + 3);
        cairo_line_to(cr, lx + 2, ly - 5);
        Line(pen, 1.3, kEarthDark);
        Leaf(pen, lx + 2, ly - 5, 12, -0.5, look.accent);
    }
    // Its googly eyes are its charm: they stay open even when it gloats.
    Mood mood = pose.scene ? Mood::Calm : pose.mood;
    double ey = -3 - h * 0.82;
    Eye(pen, -w * 0.2, ey, 8.5, -0.6, 0.2, mood);
    Eye(pen, w * 0.06, ey - 4, 7.5, -0.6, 0.2, mood);
    if (mood == Mood::Alert) Brow(pen, -w * 0.2, ey, 8.5, 0.6);
    Mouth(pen, -w * 0.2, -3 - h * 0.42, 13, pose.open, look.main);
    cairo_restore(cr);
    if (pose.strikeTile >= 3 && pose.strikeTile <= 4) {
        // A wave of mud flung forward in an arc.
        double far = pose.strikeTile == 3 ? 0 : 6;
        const double blobs[5][3] = {{-36, -20, 6}, {-44, -30, 5}, {-50, -18, 4.5}, {-40, -38, 3.5}, {-54, -28, 3}};
        // On the second step each clod has flown 6 further left, fallen 4.8 and shrunk by 0.9, so
        // {-36, -20, 6} becomes (-42, -15.2) with radius 5.1. Painting them one at a time gives
        // each its own outline.
        for (const auto& b : blobs) {
            Circle(cr, b[0] - far, b[1] + far * 0.8, b[2] - far * 0.15);
            Body(Pen{cr, pen.ink * 0.7}, look.main, 0.4);
        }
    }
}

void DrawWisp(const Pen& pen, const Look& look, const Pose& pose) {
    cairo_t* cr = pen.cr;
    double lift = pose.lift;
    // The flame swells both in the wind-up and in the blow, by up to 10% and 12% for a reach of -1
    // and 1. Squash affects only the height, so the round base keeps its size.
    double grow = pose.strikeTile >= 0 ? (pose.reach < 0 ? -0.1 * pose.reach : 0.12 * pose.reach) : 0;
    double r = 16 * (1 + grow), hgt = 40 * (1 + grow) * (1 - 0.5 * pose.squash);
    double shift = StrikeShift(pose, 8, 4);
    double sway = 6 * std::sin(2 * kPi * pose.phase * 2) + 14 * pose.lean;
    GroundShadow(cr, shift, -2, 14, 3, 0.42);
    cairo_save(cr);
    // The origin becomes the centre of the round base, one radius up, so the bottom of the flame
    // sits exactly at the lift height.
    cairo_translate(cr, shift, -lift - r);
    cairo_rotate(cr, -pose.lean);
    // A soft glow around the flame.
    SoftGlow(cr, 0, -hgt * 0.3, r * 2.1, look.main, 0.35);
    // Embers drifting behind.
    for (int i = 0; i < 3; ++i) {
        // The three embers are a third of a cycle apart, and fmod sends each back to its start: at
        // phase 0.5 the last one is at about 0.17. Over its life an ember drifts 14 right and 26
        // up while its radius shrinks from 4 to 1.2.
        double ph = std::fmod(pose.phase + i / 3.0, 1.0);
        double ex = r * 0.9 + 6 + ph * 14, ey = r * 0.3 - 6 - ph * 26 + i * 3;
        double er = 2.8 * (1 - ph) + 1.2;
        Circle(cr, ex, ey, er);
        Flat(Pen{cr, pen.ink * 0.6}, Lighter(look.main, 0.4));
    }
    // The flame body: round below, three tongues above curling back.
    double tipX = r * 0.3 + sway, tipY = -hgt;
    // The side tongues take half the sway, so the middle tip whips furthest.
    double s2 = 0.5 * sway;
    cairo_move_to(cr, -r, 0);
    cairo_curve_to(cr, -r * 1.05, -r * 0.8, -r * 0.9, -hgt * 0.35, -r * 0.55 + s2, -hgt * 0.62);
    cairo_curve_to(cr, -r * 0.45 + s2, -hgt * 0.45, -r * 0.3, -hgt * 0.4, -r * 0.2, -hgt * 0.42);
    cairo_curve_to(cr, -r * 0.3, -hgt * 0.7, tipX - r * 0.5, tipY + r * 0.6, tipX, tipY);
    cairo_curve_to(cr, tipX + r * 0.05, tipY + r * 0.7, r * 0.55, -hgt * 0.55, r * 0.45, -hgt * 0.36);
    cairo_curve_to(cr, r * 0.7, -hgt * 0.42, r * 0.85 + s2, -hgt * 0.5, r * 1.05 + s2, -hgt * 0.58);
    cairo_curve_to(cr, r * 1.05, -hgt * 0.3, r * 1.05, -r * 0.4, r, 0);
    // With y pointing down, the arc from 0 to pi passes through the bottom. It begins where the
    // last curve ended, at (r, 0), and returns to the starting point at (-r, 0).
    cairo_arc(cr, 0, 0, r, 0, kPi);
    cairo_close_path(cr);
    Body(pen, look.main);
    // The bright core holding the face.
    Egg(cr, -r * 0.12, r * 0.05, r * 0.68, r * 0.68, 1.35);
    Fill(pen, look.second);
    Mood mood = pose.scene ? Mood::Glee : pose.mood;
    double ey = -r * 0.2;
    if (look.extras & kCrown) {
        // An elder: bushy brows.
        cairo_move_to(cr, -r * 0.72, ey - 8);
        cairo_curve_to(cr, -r * 0.5, ey - 12, -r * 0.2, ey - 11, -r * 0.05, ey - 8);
        cairo_move_to(cr, r * 0.08, ey - 9);
        cairo_curve_to(cr, r * 0.2, ey - 12, r * 0.42, ey - 12, r * 0.55, ey - 9);
        Line(pen, 2.0, Lighter(look.accent, 0.7));
    }
    Eye(pen, -r * 0.45, ey, 5.2, -0.7, 0.1, mood);
    Eye(pen, r * 0.22, ey - 0.5, 4.8, -0.7, 0.1, mood);
    if (mood == Mood::Alert) Brow(pen, -r * 0.45, ey, 5.2, 0.6);
    Mouth(pen, -r * 0.15, ey + 8, 6, pose.open, look.accent);
    cairo_restore(cr);
    if (look.extras & kCrown) {
        // A little gold crown riding the flame.
        cairo_save(cr);
        // The crown has its own frame, so it tilts about its own foot and not about the flame's
        // centre. It follows shift, lift and growth but not the sway; at normal size it sits 40.8
        // above the lift height.
        cairo_translate(cr, shift - 2, -lift - r - hgt * 0.62);
        cairo_rotate(cr, -pose.lean - 0.15);
        cairo_move_to(cr, -8, 0);
        cairo_line_to(cr, -9, -9);
        cairo_line_to(cr, -4, -4);
        cairo_line_to(cr, 0, -11);
        cairo_line_to(cr, 4, -4);
        cairo_line_to(cr, 9, -9);
        cairo_line_to(cr, 8, 0);
        cairo_close_path(cr);
        Body(Pen{cr, pen.ink * 0.8}, kGold, 0.5);
        cairo_restore(cr);
    }
    if (pose.strikeTile >= 3 && pose.strikeTile <= 5) {
        // A fireball thrown forward.
        int k = pose.strikeTile - 3;
        double fx = shift - r - 10 - k * 3, fy = -lift - r - 2 - k * 2, fr = 8 + k;
        cairo_move_to(cr, fx + fr * 2.2, fy - fr * 0.6);
        cairo_curve_to(cr, fx + fr, fy - fr * 1.1, fx, fy - fr, fx, fy - fr);
        // Running negatively from -pi/2 to pi/2 takes the arc round the left side, which gives the
        // ball a round front and leaves its tail pointing right.
        cairo_arc_negative(cr, fx, fy, fr, -kPi / 2, kPi / 2);
        cairo_curve_to(cr, fx + fr, fy + fr * 0.9, fx + fr * 1.6, fy + fr * 0.5, fx + fr * 2.2, fy - fr * 0.6);
        cairo_close_path(cr);
        // The last of the three steps fades the ball. Ball and core share a group so that they
        // turn transparent as one picture, at 55%, without the ball showing through its core.
        if (k == 2) {
            cairo_push_group(cr);
            Body(Pen{cr, pen.ink * 0.8}, look.main, 0.5);
            Circle(cr, fx, fy, fr * 0.5);
            Fill(pen, look.second);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 0.55);
        } else {
            Body(Pen{cr, pen.ink * 0.8}, look.main, 0.5);
            Circle(cr, fx, fy, fr * 0.5);
            Fill(pen, look.second);
        }
    }
}

// The ghost hovers at least 8 above the pose's lift. It ignores the strike fields, since its blow
// is the pillar of flames in DrawRootedStrike. The lantern is painted before the arm so that the
// hand covers the top of its string.
void DrawGhost(const Pen& pen, const Look& look, const Pose& pose) {
    cairo_t* cr = pen.cr;
    double lift = pose.lift + 8;
    double r = 23;
    double ph = 2 * kPi * pose.phase;
    GroundShadow(cr, 0, -2, 17, 3.5, 0.42);
    cairo_save(cr);
    cairo_translate(cr, 0, -lift - 30);
    cairo_rotate(cr, -pose.lean);
    // The sheet: a dome head flowing into a wavy tail that trails back.
    double tailX = 16 + 5 * std::sin(ph), tailY = 26;
    cairo_move_to(cr, -r, 0);
    // Angles from pi to 2 pi lie above the centre when y points down, so this draws the top of the
    // head from left to right. The hem then comes back leftwards, and most of its points hang on
    // tailX so that it swings as a whole.
    cairo_arc(cr, 0, 0, r, kPi, 2 * kPi);
    cairo_curve_to(cr, r, 10, r + 2, 18, tailX + 8, tailY - 2 + 2 * std::sin(ph + 1));
    cairo_curve_to(cr, tailX, tailY + 4, tailX - 8, tailY, tailX - 10, tailY - 6);
    cairo_curve_to(cr, tailX - 14, tailY + 2, tailX - 22, tailY + 2, tailX - 26, tailY - 6);
    cairo_curve_to(cr, tailX - 30, tailY + 1, -r - 2, tailY - 2, -r - 1, 12);
    cairo_curve_to(cr, -r - 1, 8, -r, 4, -r, 0);
    cairo_close_path(cr);
    Body(pen, look.main);
    // A lantern hanging from its near arm.
    double sw = 0.15 * std::sin(ph + 0.5) + (pose.scene ? -0.4 : 0);
    double hx = -r - 1, hy = 21 + (pose.scene ? -10 : 0);
    // The lantern hangs like a pendulum on a string 5 long. Only its hanging point swings; the box
    // and lid are placed from lx and ly and stay upright.
    double lx = hx - 5 * std::sin(sw), ly = hy + 5 * std::cos(sw);
    cairo_move_to(cr, hx, hy);
    cairo_line_to(cr, lx, ly);
    Line(pen, 0.9);
    cairo_rectangle(cr, lx - 5, ly + 1, 10, 10);
    Flat(Pen{cr, pen.ink * 0.8}, Lighter(look.accent, 0.55));
    Ellipse(cr, lx, ly + 6.5, 2.2, 3.2);
    Fill(pen, look.accent);
    cairo_move_to(cr, lx - 7, ly + 1);
    cairo_line_to(cr, lx + 7, ly + 1);
    cairo_line_to(cr, lx + 4, ly - 2.5);
    cairo_line_to(cr, lx - 4, ly - 2.5);
    cairo_close_path(cr);
    Flat(Pen{cr, pen.ink * 0.8}, look.second);
    cairo_rectangle(cr, lx - 6, ly + 11, 12, 2.5);
    Flat(Pen{cr, pen.ink * 0.8}, look.second);
    Limb(cr, -r * 0.7, 12, hx, hy, 8, 6.5);
    Body(Pen{cr, pen.ink * 0.9}, look.main, 0.4);
    // A curl on its crown.
    double fl = 2 * std::sin(ph * 2);
    cairo_move_to(cr, -4, -r + 1);
    cairo_curve_to(cr, -5, -r - 7, 4 + fl, -r - 10, 7 + fl, -r - 5);
    cairo_curve_to(cr, 3 + fl, -r - 5, 2, -r - 2, 4, -r + 1);
    cairo_close_path(cr);
    Body(Pen{cr, pen.ink * 0.8}, look.main, 0.3);
    Mood mood = pose.scene ? Mood::Glee : pose.mood;
    Eye(pen, -11, -3, 6.5, -0.6, 0.2, mood, look.second);
    Eye(pen, 4, -4, 6, -0.6, 0.2, mood, look.second);
    Blush(cr, -15, 5, 4, 2.5);
    // A round "oo" mouth.
    Ellipse(cr, -4, 6, 3.2, 3.2 + 2.5 * pose.open);
    Flat(Pen{cr, pen.ink * 0.8}, Darker(look.second, 0.6));
    cairo_restore(cr);
}

void DrawMoon(const Pen& pen, const Look& look, const Pose& pose) {
    cairo_t* cr = pen.cr;
    bool full = look.extras & kFull;
    double r = full ? 26 : 24;
    // The extra 2 makes up for the crescent's smaller radius: both shapes have their centre 28
    // above the ground at a lift of 0, since 0 + 26 + 2 equals 2 + 24 + 2.
    double lift = pose.lift + (full ? 0 : 2);
    double shift = StrikeShift(pose, 12, 4);
    double spin = pose.strikeTile >= 0 ? 0.55 * pose.reach : 0;
    GroundShadow(cr, shift, -2, r * 0.7, 3.5, 0.42);
    cairo_save(cr);
    cairo_translate(cr, shift, -lift - r - 2);
    cairo_rotate(cr, -pose.lean - spin);
    if (look.extras & kGlow) {
        SoftGlow(cr, 0, 0, r + 12, look.iris, 0.3);
    }
    // Body: a full disc, or the disc less an offset disc (horns pointing forward).
    cairo_new_path(cr);
    if (full) {
        Circle(cr, 0, 0, r);
    } else {
        double ix = -13, iy = -3, ir = 20.5;
        // Intersections of the two circles give the horn tips.
        double d = std::sqrt(ix * ix + iy * iy);
        // a is the distance from the moon's centre to the line through both horn tips, and hh is
        // half that line's length. With r = 24, d is about 13.34, a 12.51 and hh 20.48, which puts
        // the tips near (-7.6, -22.8) and (-16.8, 17.1). The circles must really cross, or the
        // square root below has no real value.
        double a = (r * r - ir * ir + d * d) / (2 * d);
        double hh = std::sqrt(r * r - a * a);
        double mx = a * ix / d, my = a * iy / d;
        double p1x = mx - hh * iy / d, p1y = my + hh * ix / d;  // upper horn
        double p2x = mx + hh * iy / d, p2y = my - hh * ix / d;  // lower horn
        double a1 = std::atan2(p1y, p1x), a2 = std::atan2(p2y, p2x);
        // The angles here are about -1.89 and 2.35, so no extra turn is added and the arc runs
        // round the back, on the right. The inner arc then returns from the lower horn to the
        // upper one in the negative direction, along the right side of the cut disc.
        cairo_arc(cr, 0, 0, r, a1, a2 + 2 * kPi * (a2 < a1 ? 1 : 0));
        double b2 = std::atan2(p2y - iy, p2x - ix), b1 = std::atan2(p1y - iy, p1x - ix);
        cairo_arc_negative(cr, ix, iy, ir, b2, b1);
        cairo_close_path(cr);
    }
    Body(pen, look.main);
    Mood mood = pose.scene ? Mood::Glee : pose.mood;
    if (full) {
        Circle(cr, 9, 9, 4.5);
        Circle(cr, 14, -6, 3);
        Circle(cr, -4, 15, 2.6);
        Body(Pen{cr, pen.ink * 0.5}, look.second, 0.6);
        Eye(pen, -10, -3, 6, -0.6, 0.1, mood, look.iris);
        Eye(pen, 5, -4, 5.5, -0.6, 0.1, mood, look.iris);
        Blush(cr, -15, 6, 4, 2.5);
        Blush(cr, 10, 5, 4, 2.5);
        Mouth(pen, -4, 8, 8, pose.open, look.main);
        if (mood == Mood::Alert) Brow(pen, -10, -3, 6, 0.6);
    } else {
        // A profile face along the inner curve: eye, cheek and smile on the thick middle.
        Eye(pen, 13, -3, 5, -0.7, 0.1, mood, look.iris);
        if (mood == Mood::Alert) Brow(pen, 13, -3, 5, 0.6);
        Blush(cr, 12, 7, 3.5, 2.2);
        cairo_move_to(cr, 4, 11);
        cairo_curve_to(cr, 5, 14 + 3 * pose.open, 8, 15 + 3 * pose.open, 10, 14);
        Line(pen, 0.9);
    }
    if (look.extras & kCap) {
        // A floppy nightcap with a pom-pom, flopping back.
        double cx = full ? 2 : 8, cy = -r + (full ? 3 : 2);
        double flop = 3 * std::sin(2 * kPi * pose.phase);
        cairo_move_to(cr, cx - 13, cy + 2);
        // The cap's tip and the pom-pom below both add flop; leave it out of one and they come
        // apart.
        cairo_curve_to(cr, cx - 10, cy - 12, cx + 8, cy - 18, cx + 20, cy - 8 + flop);
        cairo_curve_to(cr, cx + 14, cy - 8, cx + 10, cy - 4, cx + 12, cy + 2);
        cairo_close_path(cr);
        Body(pen, look.accent, 0.6);
        Limb(cr, cx - 14, cy + 2, cx + 13, cy + 2, 5, 5);
        Body(Pen{cr, pen.ink * 0.8}, kCream, 0.4);
        Circle(cr, cx + 21, cy - 7 + flop, 4);
        Body(Pen{cr, pen.ink * 0.8}, kCream, 0.4);
    }
    cairo_restore(cr);
    // Twinkles around it; a star burst on the blow.
    double tw = std::sin(2 * kPi * pose.phase * 2);
    // Drawn after the restore, the twinkles follow shift and lift but do not spin with the moon.
    // tw enters with opposite signs, so one grows while the other shrinks.
    StarPath(cr, shift + r + 6, -lift - r * 1.7, 3.2 + tw, 1.3, 0);
    StarPath(cr, shift - r - 3, -lift - r * 0.4, 2.4 - tw * 0.6, 1.0, 0.3);
    Flat(Pen{cr, pen.ink * 0.6}, kHolyLight);
    if (pose.strikeTile == 3 || pose.strikeTile == 4) {
        double k = pose.strikeTile - 3;
        StarPath(cr, shift - r - 8 - 6 * k, -lift - r, 9 - 2 * k, 4, 0.2 * k);
        Flat(Pen{cr, pen.ink * 0.8}, kGold);
    }
}

}  // namespace mon
