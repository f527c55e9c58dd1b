// Odd walkers: the storybook, the toadstool, the beetle, the golem.
#include <algorithm>
#include <cmath>

#include "creature.h"

namespace mon {

namespace {

// Does not clamp: t of 0 gives a, 1 gives b, and values beyond that range extrapolate past them.
double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// Maps a signed reach onto three key values: -1 gives back, 0 gives rest and 1 gives forward, with
// straight blends between. For ByReach(reach, 0, 5, -12), a reach of -0.5 gives 2.5 and a reach of
// 1 gives -12. The walkers face left, so in their shifts a negative result moves them towards the
// blow.
double ByReach(double reach, double rest, double back, double forward) {
    return reach < 0 ? Lerp(rest, back, -reach) : Lerp(rest, forward, reach);
}

void Burst(const Pen& pen, double x, double y, double r) {
    StarPath(pen.cr, x, y, r, r * 0.45, 0.3);
    Flat(Pen{pen.cr, pen.ink * 0.8}, kHolyLight);
}

// Paints a three-lobed puff standing on the ground line y. The lobes go into a group first, so
// alpha fades the finished puff as one picture instead of fading each paint operation separately
// and letting the layers show through one another.
void Dust(const Pen& pen, double x, double y, double r, double alpha) {
    cairo_t* cr = pen.cr;
    cairo_push_group(cr);
    Circle(cr, x, y - r * 0.6, r);
    Circle(cr, x - r * 1.1, y - r * 0.4, r * 0.75);
    Circle(cr, x + r * 1.1, y - r * 0.4, r * 0.75);
    Body(pen, kCream, 0.6);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// One slab of the book: a cover board and its half of the pages, hinged at the spine on
// the right; rotated by angle about the hinge. upper: the board is on top.
void BookSlab(const Pen& pen, const Look& look, double angle, bool upper) {
    cairo_t* cr = pen.cr;
    // The hinge at (20, -23) is repeated in DrawBook for the mouth and the eyes, and the slab
    // depth of pages + board = 14 sets the spine's outer ends at -23 - 14 = -37 and -23 + 14 = -9.
    // Change these together or the parts come apart.
    const double hx = 20, hy = -23, len = 44, board = 6, pages = 8;
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, angle);
    // Every y below is multiplied by s, so one set of numbers draws both halves: the lower board
    // spans 8 to 14 below the hinge line and the upper one -8 to -14 above it.
    double s = upper ? -1 : 1;  // away from the hinge line
    // Pages.
    cairo_rectangle(cr, -len + 3, upper ? -pages : 0, len - 3, pages);
    Flat(Pen{cr, pen.ink * 0.8}, look.second);
    for (int i = 1; i < 3; ++i) {
        double y = s * i * pages / 3;
        cairo_move_to(cr, -len + 5, y);
        cairo_line_to(cr, -3, y);
    }
    Line(pen, 0.45, Darker(look.second, 0.45));
    // Board.
    double y0 = s * pages, y1 = s * (pages + board);
    cairo_move_to(cr, 0, y0);
    cairo_line_to(cr, -len + 2, y0);
    cairo_curve_to(cr, -len - 1, y0, -len - 1, y1, -len + 2, y1);
    cairo_line_to(cr, 2, y1);
    cairo_close_path(cr);
    Body(pen, look.main, 0.5);
    // Gold corner cap.
    cairo_move_to(cr, -len - 0.5, y0 + s * 0.5);
    cairo_line_to(cr, -len + 7, y1);
    cairo_line_to(cr, -len + 1, y1);
    cairo_curve_to(cr, -len - 1, y1, -len - 1, y1 - s, -len - 0.5, y0 + s * 0.5);
    cairo_close_path(cr);
    Body(Pen{cr, pen.ink * 0.7}, look.accent, 0.3);
    cairo_restore(cr);
}

}  // namespace

// Draws the walking storybook facing left, with the ground at y = 0. A negative strikeTile selects
// the walk, driven by phase, where 1 is a full cycle; otherwise the frame comes from strikeTile
// and reach. The legs go first, then the mouth, the two slabs, the spine and the eyes, each
// covering what lies under it.
void DrawBook(const Pen& pen, const Look& look, const Pose& pose) {
    cairo_t* cr = pen.cr;
    double ph = 2 * kPi * pose.phase;
    bool strike = pose.strikeTile >= 0;
    // How far the covers stand apart on each strike frame. The table is indexed directly by
    // strikeTile, so a strike may only use 0 to 6. The book gapes widest on tile 2 and is fully
    // shut on tile 3, the frame that also gets the burst.
    constexpr double kSnap[7] = {0.25, 0.7, 1.0, 0.0, 0.06, 0.3, 0.12};
    // Outside a strike or scene the opening swings between 0 and 0.2, twice per walk cycle, so the
    // mouth below shows only near the top of each swing.
    double open = strike ? kSnap[pose.strikeTile] : (pose.scene ? 0.55 : 0.1 + 0.1 * std::sin(2 * ph));
    double shift = strike ? ByReach(pose.reach, 0, 5, -12) : 0;
    // Zero during a strike, which keeps both feet planted while the body moves.
    double step = strike ? 0 : std::sin(ph);
    // Legs in little boots.
    for (int side = 0; side < 2; ++side) {
        double s = side == 0 ? -step : step;
        double fx = shift + (side == 0 ? 6 : -6) + 4 * s, lift = std::max(0.0, s) * 3;
        Rgb boot = side == 0 ? Darker(kEarth, 0.3) : kEarth;
        // The hip end rises with pose.lift while the foot end does not, so the leg stretches to
        // stay joined to a lifted body. The legs add shift themselves because they are drawn
        // outside the body's transform.
        Limb(cr, fx + 1, -12 - pose.lift, fx, -5 - lift, 5, 5);
        Body(pen, side == 0 ? Darker(look.second, 0.3) : look.second, 0.3);
        Egg(cr, fx - 2, -2.5 - lift, 6, 2.5, 1.4);
        Body(pen, boot, 0.4);
    }
    cairo_save(cr);
    cairo_translate(cr, shift, -pose.lift);
    // Cairo's y axis points down, so a positive angle turns clockwise on screen. Negating lean
    // makes a positive lean tip the top of the book to the left, the way it faces.
    cairo_rotate(cr, -pose.lean);
    // Fully open is 0.85 radians, about 49 degrees. The mouth, the upper slab and the eyes all use
    // this one angle, which keeps them joined.
    double angle = 0.85 * open;
    // Inside of the mouth and the bookmark tongue when open.
    if (open > 0.15) {
        cairo_save(cr);
        cairo_translate(cr, 20, -23);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -42, 0);
        // The corner lies where (-42, 0) lands when turned by angle about the hinge, so the wedge
        // follows the inner edge of the upper slab.
        cairo_line_to(cr, -42 * std::cos(angle), -42 * std::sin(angle));
        cairo_close_path(cr);
        Fill(pen, Hex(0x7a2f4a));
        // Fanned pages.
        for (int i = 1; i < 4; ++i) {
            // Places the three pages at a quarter, a half and three quarters of the opening, so
            // they spread evenly and never touch either cover.
            double a = angle * i / 4;
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, -40 * std::cos(a), -40 * std::sin(a));
        }
        Line(pen, 1.4, look.second);
        cairo_restore(cr);
        cairo_move_to(cr, 8, -24);
        cairo_curve_to(cr, -4, -26, -14, -20 - 6 * open, -24, -22 - 4 * open);
        cairo_line_to(cr, -21, -18 - 4 * open);
        cairo_curve_to(cr, -12, -17 - 4 * open, -4, -21, 8, -21);
        cairo_close_path(cr);
        Body(Pen{cr, pen.ink * 0.8}, kUiRed, 0.4);
    }
    // Both slabs come after the mouth, so they cover the edges of the wedge and the root of the
    // tongue.
    BookSlab(pen, look, 0, false);
    BookSlab(pen, look, angle, true);
    // The spine holds the two covers.
    cairo_move_to(cr, 16, -9);
    cairo_curve_to(cr, 28, -9, 28, -37, 16, -37);
    cairo_line_to(cr, 16, -37 + 3);
    cairo_curve_to(cr, 22, -32, 22, -14, 16, -12);
    cairo_close_path(cr);
    Body(pen, Darker(look.main, 0.15), 0.4);
    cairo_move_to(cr, 22, -30);
    cairo_line_to(cr, 25, -30);
    cairo_move_to(cr, 22, -16);
    cairo_line_to(cr, 25, -16);
    Line(pen, 1.2, look.accent);
    // Eyes on the upper cover ride with it.
    cairo_save(cr);
    cairo_translate(cr, 20, -23);
    // Repeats the hinge transform of the upper slab, so the eye positions are in that slab's
    // coordinates: -19 and -20 lie just beyond its outer edge at -14.
    cairo_rotate(cr, angle);
    Mood mood = pose.scene ? Mood::Glee : pose.mood;
    Eye(pen, -30, -19, 7, -0.6, 0.15, mood);
    Eye(pen, -16, -20, 6.5, -0.6, 0.15, mood);
    if (mood == Mood::Alert) {
        Brow(pen, -30, -19, 7, 0.6);
        Brow(pen, -16, -20, 6.5, 0.6);
    }
    cairo_restore(cr);
    cairo_restore(cr);
    // The body transform has been undone by now, so shift is added by hand, and lift and lean do
    // not move the burst or the strokes behind the book.
    if (strike && pose.strikeTile == 3) {
        Burst(pen, shift - 30, -24, 8);
        cairo_move_to(cr, shift + 30, -30);
        cairo_line_to(cr, shift + 40, -30);
        cairo_move_to(cr, shift + 30, -20);
        cairo_line_to(cr, shift + 44, -20);
        Line(pen, 0.9);
    }
}

// Draws the toadstool in layers: feet, stem and face, then the cap over the top of the stem, and
// spores last. The feet are outside the lift and lean transform and stay on the ground while the
// rest moves.
void DrawMushroom(const Pen& pen, const Look& look, const Pose& pose) {
    cairo_t* cr = pen.cr;
    double ph = 2 * kPi * pose.phase;
    bool strike = pose.strikeTile >= 0;
    double step = strike ? 0 : std::sin(ph);
    // Positive values push the cap down: 6 at full wind-up, -4 at full reach. While walking it
    // dips by up to 2 on each step, twice per cycle.
    double capDrop = strike ? ByReach(pose.reach, 0, 6, -4) : 2 * std::fabs(step);
    // Feet.
    for (int side = 0; side < 2; ++side) {
        double s = side == 0 ? -step : step;
        double fx = (side == 0 ? 8 : -7) + 3 * s, lift = std::max(0.0, s) * 3;
        Ellipse(cr, fx, -3.5 - lift, 7, 4);
        Body(pen, side == 0 ? Darker(look.second, 0.3) : Darker(look.second, 0.1), 0.4);
    }
    cairo_save(cr);
    cairo_translate(cr, 0, -pose.lift);
    cairo_rotate(cr, -pose.lean);
    // A squash of 1 halves the height of the stem's top. The stem's foot at -5 is not scaled, so
    // it shrinks towards the ground, and the face and cap use the same factor to follow it.
    double sq = 1 - 0.5 * pose.squash;
    // Stem with the face.
    cairo_move_to(cr, -14, -5);
    cairo_curve_to(cr, -16, -16, -12, -28 * sq, -10, -30 * sq);
    cairo_line_to(cr, 10, -30 * sq);
    cairo_curve_to(cr, 12, -28 * sq, 16, -16, 14, -5);
    cairo_curve_to(cr, 8, -2, -8, -2, -14, -5);
    cairo_close_path(cr);
    Body(pen, look.second);
    Mood mood = pose.scene ? Mood::Glee : pose.mood;
    double ey = -18 * sq;
    Eye(pen, -6, ey, 5, -0.6, 0.1, mood);
    Eye(pen, 4, ey - 0.5, 4.6, -0.6, 0.1, mood);
    Blush(cr, -9, ey + 6, 3.5, 2);
    Blush(cr, 7, ey + 6, 3.5, 2);
    double gape = strike ? pose.open : (pose.scene ? 0.6 : 0);
    // Small openings fall back to the closed smile, so the mouth never shrinks to a sliver. A
    // scene always gets the open mouth, with a vertical radius of 2.5 * 0.6 + 0.8 = 2.3.
    if (gape > 0.25) {
        Ellipse(cr, -2, ey + 7, 3, 2.5 * gape + 0.8);
        Flat(Pen{cr, pen.ink * 0.8}, Hex(0x7a2f4a));
    } else {
        cairo_move_to(cr, -5, ey + 6);
        cairo_curve_to(cr, -3, ey + 8.5, 0, ey + 8.5, 2, ey + 6);
        Line(pen, 0.8);
    }
    // Cap: a dome over gills, tilted with the walk.
    cairo_save(cr);
    // Unsquashed and at rest the rim sits at -26, four units below the stem's top at -30, which
    // hides the join. A capDrop of -4 brings the two level, so a higher cap would begin to part
    // from the stem.
    cairo_translate(cr, 0, -26 * sq + capDrop);
    cairo_rotate(cr, -0.08 * step);
    // Squash widens the cap as it flattens it: at 1 the half-width goes from 32 to 41.6 and ch
    // from 24 to 12.
    double cw = 32 * (1 + 0.3 * pose.squash), ch = 24 * (1 - 0.5 * pose.squash);
    Ellipse(cr, 0, 0, cw * 0.85, 5);
    Body(pen, Darker(look.second, 0.25), 0.3);
    cairo_move_to(cr, -cw, 0);
    cairo_curve_to(cr, -cw, -ch * 0.9, -cw * 0.5, -ch * 1.1, 0, -ch * 1.1);
    cairo_curve_to(cr, cw * 0.5, -ch * 1.1, cw, -ch * 0.9, cw, 0);
    cairo_curve_to(cr, cw * 0.6, 4, -cw * 0.6, 4, -cw, 0);
    cairo_close_path(cr);
    // The copy lets one outline serve as both the fill and the clip for the spots. It belongs to
    // this function and must be destroyed after its last use.
    cairo_path_t* cap = cairo_copy_path(cr);
    if (look.extras & kGlow) {
        SoftGlow(cr, 0, -ch * 0.5, cw * 1.35, look.accent, 0.3);
    }
    cairo_append_path(cr, cap);
    Body(pen, look.main);
    if (look.extras & kSpots) {
        cairo_save(cr);
        cairo_append_path(cr, cap);
        cairo_clip(cr);
        // Centres are fractions of cw and ch, so the spots travel with a squashed cap; the radii
        // are plain units and keep their size. The clip trims any spot that crosses the cap's
        // edge.
        const double spots[5][3] = {{-0.55, -0.45, 5.5}, {0.05, -0.8, 6}, {0.55, -0.4, 4.5}, {-0.1, -0.3, 3.5}, {0.85, -0.12, 3}};
        for (const auto& sp : spots) Ellipse(cr, sp[0] * cw, sp[1] * ch, sp[2] * 1.1, sp[2] * 0.9);
        Body(Pen{cr, pen.ink * 0.6}, look.accent, 0.4);
        cairo_restore(cr);
    }
    cairo_path_destroy(cap);
    cairo_restore(cr);
    cairo_restore(cr);
    if (strike && pose.strikeTile >= 3 && pose.strikeTile <= 5) {
        // A puff of spores.
        int k = pose.strikeTile - 3;
        double alpha = k == 2 ? 0.45 : 0.85;
        cairo_push_group(cr);
        const double puffs[4][3] = {{-24, -40, 7}, {-34, -30, 9}, {-28, -22, 6}, {-40, -42, 6}};
        for (const auto& p : puffs) Circle(cr, p[0] - 3 * k, p[1] - 2 * k, p[2] + 1.5 * k);
        Body(pen, Lighter((look.extras & kGlow) ? look.accent : Hex(0xe8d27a), 0.35), 0.5);
        for (int i = 0; i < 6; ++i) Circle(cr, -22 - i * 4 - 3 * k, -44 + (i % 3) * 9, 1.6);
        Fill(pen, Darker(look.main, 0.2));
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
}

// Draws either a pincered or a horned beetle, chosen by kStag. Far legs, body and near legs are
// painted in that order so the body passes between the two rows. The legs get shift but neither
// lift nor tilt, which keeps the feet on the ground.
void DrawBeetle(const Pen& pen, const Look& look, const Pose& pose) {
    cairo_t* cr = pen.cr;
    double ph = 2 * kPi * pose.phase;
    bool strike = pose.strikeTile >= 0;
    bool stag = look.extras & kStag;
    cairo_save(cr);
    if (stag) cairo_translate(cr, 6, 0);  // the pincers reach far forward
    double tilt = strike ? ByReach(pose.reach, 0, 0.16, -0.2) : 0.02 * std::sin(2 * ph);
    double shift = strike ? ByReach(pose.reach, 0, 4, -8) : 0;
    // Legs: front pair reaching forward, back pair trailing, knees raised; alternating
    // tripods.
    auto leg = [&](int i, bool nearSide) {
        const double hip[3] = {-8, 4, 16}, foot[3] = {-19, 3, 25}, knee[3] = {-16, 3, 22};
        // Near legs 0 and 2 move with far leg 1, and the other three run half a cycle behind.
        double phase = (i % 2 == 0) == nearSide ? 0 : kPi;
        double s = strike ? 0 : std::sin(ph + phase);
        double up = strike ? 0 : std::max(0.0, std::cos(ph + phase)) * 3;
        // Sets the far row four units to the right so it shows beside the near one.
        double off = nearSide ? 0 : 4;
        double hx = hip[i] + shift + off, fx = foot[i] + 4 * s + shift + off;
        double kx = knee[i] + 2 * s + shift + off, ky = -19 - up;
        Limb(cr, hx, -13, kx, ky, 6, 5);
        Limb(cr, kx, ky, fx, -2 - up, 5, 3.5);
        Body(pen, nearSide ? look.second : Darker(look.second, 0.35), 0.3);
    };
    for (int i = 0; i < 3; ++i) leg(i, false);
    cairo_save(cr);
    cairo_translate(cr, shift, -pose.lift);
    // These translations make the body turn about (-4, -14) instead of the origin. A positive tilt
    // lifts the head on the wind-up and a negative one drives it down on the blow.
    cairo_translate(cr, -4, -14);
    cairo_rotate(cr, tilt);
    cairo_translate(cr, 4, 14);
    Rgb head = Darker(look.main, 0.2);
    Mood mood = pose.scene ? Mood::Glee : pose.mood;
    if (stag) {
        // Two curved pincers, opening on the wind-up and closing on the blow.
        double open = strike ? ByReach(pose.reach, 0.15, 0.45, -0.05) : 0.12 + 0.05 * std::sin(ph * 2);
        for (int i = 0; i < 2; ++i) {
            double side = i == 0 ? -1 : 1;  // upper, lower
            cairo_save(cr);
            cairo_translate(cr, -24, -20);
            cairo_rotate(cr, side * open);
            // Multiplying each y by side mirrors one outline into the pair. The roots near x = -22
            // fall inside the head circle, which is painted afterwards and covers them.
            cairo_move_to(cr, 2, side * 5);
            cairo_curve_to(cr, -8, side * 14, -22, side * 12, -27, side * 1);
            cairo_curve_to(cr, -22, side * 5, -18, side * 5, -15, side * 4.5);
            cairo_line_to(cr, -13, side * 1);  // inner tooth
            cairo_line_to(cr, -10, side * 4.5);
            cairo_curve_to(cr, -6, side * 4, -2, side * 2, 2, -side * 1);
            cairo_close_path(cr);
            Body(pen, i == 0 ? look.accent : Darker(look.accent, 0.25), 0.5);
            cairo_restore(cr);
        }
    }
    Circle(cr, -20, -20, 10);
    Body(pen, head, 0.6);
    if (!stag) {
        // A rhinoceros horn curving up from the head, forked at the tip.
        cairo_move_to(cr, -29, -18);
        cairo_curve_to(cr, -38, -24, -40, -36, -35, -46);
        cairo_line_to(cr, -32, -40);
        cairo_line_to(cr, -27, -44);
        cairo_curve_to(cr, -29, -34, -24, -30, -16, -27);
        cairo_close_path(cr);
        Body(pen, Darker(look.main, 0.1), 0.6);
    }
    // Shell: two wing cases with a seam and a gloss.
    cairo_move_to(cr, -14, -14);
    cairo_curve_to(cr, -16, -30, -4, -38, 8, -38);
    cairo_curve_to(cr, 24, -38, 32, -26, 30, -16);
    cairo_curve_to(cr, 28, -10, 18, -9, 6, -9);
    cairo_curve_to(cr, -4, -9, -12, -10, -14, -14);
    cairo_close_path(cr);
    Body(pen, look.main);
    cairo_move_to(cr, -10, -20);
    cairo_curve_to(cr, 0, -26, 16, -26, 29, -18);
    Line(pen, 0.7, Darker(look.main, 0.5));
    cairo_save(cr);
    cairo_translate(cr, 2, -31);
    cairo_rotate(cr, -0.25);
    Ellipse(cr, 0, 0, 8, 2.6);
    // Restoring before the fill is fine because cairo does not keep the path in the saved state:
    // the turned ellipse survives and only the transform is dropped.
    cairo_restore(cr);
    Fill(pen, Lighter(look.accent, 0.5), 0.9);
    Eye(pen, -21, -22, 5.6, -0.6, 0.1, mood);
    if (mood == Mood::Alert) Brow(pen, -21, -22, 5.6, 0.7);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) leg(i, true);
    if (strike && pose.strikeTile == 3) Burst(pen, shift - (stag ? 34 : 42), stag ? -24 : -46, 8);
    cairo_restore(cr);
}

// Draws the golem from back to front: legs, far arm, torso, head and then the near arm. The legs
// stay outside the lift and lean transform. A crowned golem gets a seam and gem in place of facets
// and runes, and its crown takes precedence over the moss cap, though kMoss still covers the
// shoulders.
void DrawGolem(const Pen& pen, const Look& look, const Pose& pose) {
    cairo_t* cr = pen.cr;
    double ph = 2 * kPi * pose.phase;
    bool strike = pose.strikeTile >= 0;
    double step = strike ? 0 : std::sin(ph);
    bool gold = look.extras & kCrown;
    Rgb far = Darker(look.main, 0.3);
    // Arms: raised overhead on the wind-up, slammed down in front on the blow.
    double raise = strike ? (pose.reach < 0 ? -pose.reach : 0) : 0;
    double slam = strike ? std::max(0.0, pose.reach) : 0;
    auto arm = [&](double sx, double sy, double swing, Rgb colour) {
        double fx = sx - 10 + 6 * swing, fy = -18;
        // At full raise the near fist goes to -12 * 1.5 - 18 = -36 and the far one to 16 * 1.5 -
        // 18 = 6, both at height -72. At full slam both arrive at (-38, -11), whichever shoulder
        // they hang from.
        fx = Lerp(fx, sx * 1.5 - 18, raise);
        fy = Lerp(fy, -72, raise);
        fx = Lerp(fx, -38, slam);
        fy = Lerp(fy, -11, slam);
        // The elbow is the midpoint pushed six units forward; the bend fades to nothing as the arm
        // is raised, leaving it straight overhead.
        double ex = (sx + fx) / 2 - 6 * (1 - raise), ey = (sy + fy) / 2;
        Limb(cr, sx, sy, ex, ey, 16, 14);
        Body(pen, colour, 0.5);
        Limb(cr, ex, ey, fx, fy, 14, 13);
        Body(pen, colour, 0.5);
        Circle(cr, fx, fy, 10.5);
        Body(pen, colour, 0.7);
    };
    double lean = pose.lean + (strike ? ByReach(pose.reach, 0, -0.08, 0.12) : 0);
    // Legs.
    for (int side = 0; side < 2; ++side) {
        double s = side == 0 ? step : -step;
        double lx = side == 0 ? 12 : -8, lift = std::max(0.0, s) * 4;
        // The leg tops at -24 reach six units above the torso's lower edge at -18, so the torso
        // hides the joint when it lifts or leans a little.
        cairo_move_to(cr, lx - 9, -24);
        cairo_line_to(cr, lx - 10 + 2 * s, -lift);
        cairo_line_to(cr, lx + 10 + 2 * s, -lift);
        cairo_line_to(cr, lx + 9, -24);
        cairo_close_path(cr);
        Body(pen, side == 0 ? far : look.main, 0.5);
    }
    cairo_save(cr);
    cairo_translate(cr, 0, -pose.lift);
    // Moves the pivot to the waist at y = -20, so the torso, head and arms lean together over
    // standing legs.
    cairo_translate(cr, 0, -20);
    cairo_rotate(cr, -lean);
    cairo_translate(cr, 0, 20);
    // Each arm takes the opposite sign of step to the leg on its own side, giving a natural
    // counter-swing.
    arm(16, -56, -step, far);
    // Far shoulder boulder, then the body: broad at the shoulders, narrow at the waist.
    Circle(cr, 22, -66, 12);
    Body(pen, far, 0.6);
    cairo_move_to(cr, -26, -64);
    cairo_curve_to(cr, -26, -74, -16, -78, -6, -78);
    cairo_line_to(cr, 20, -78);
    cairo_curve_to(cr, 32, -76, 36, -64, 33, -50);
    cairo_curve_to(cr, 30, -36, 26, -24, 20, -18);
    cairo_line_to(cr, -14, -18);
    cairo_curve_to(cr, -22, -26, -28, -44, -26, -64);
    cairo_close_path(cr);
    // Kept because the outline is needed again as a clip, which stops the surface markings from
    // spilling past the torso.
    cairo_path_t* torso = cairo_copy_path(cr);
    Body(pen, look.main);
    cairo_save(cr);
    cairo_append_path(cr, torso);
    cairo_clip(cr);
    if (gold) {
        cairo_move_to(cr, -26, -44);
        cairo_curve_to(cr, -8, -40, 12, -40, 32, -46);
        Line(pen, 0.8, Darker(look.main, 0.5));
        Circle(cr, -4, -56, 5);
        Flat(Pen{cr, pen.ink * 0.7}, look.iris);
    } else {
        // Lighter rock facets, cracks and glowing runes.
        cairo_move_to(cr, -20, -66);
        cairo_line_to(cr, -6, -72);
        cairo_line_to(cr, 2, -62);
        cairo_line_to(cr, -14, -56);
        cairo_close_path(cr);
        cairo_move_to(cr, 8, -40);
        cairo_line_to(cr, 22, -44);
        cairo_line_to(cr, 24, -30);
        cairo_line_to(cr, 12, -28);
        cairo_close_path(cr);
        Fill(pen, look.second, 0.55);
        cairo_move_to(cr, 18, -70);
        cairo_line_to(cr, 12, -60);
        cairo_line_to(cr, 16, -52);
        cairo_move_to(cr, -20, -30);
        cairo_line_to(cr, -12, -26);
        Line(pen, 0.7, Darker(look.main, 0.5));
        if (look.extras & kGlow) {
            cairo_move_to(cr, -6, -60);
            cairo_line_to(cr, -6, -42);
            cairo_move_to(cr, -12, -52);
            cairo_line_to(cr, 0, -52);
            cairo_move_to(cr, -10, -44);
            cairo_line_to(cr, -2, -40);
            Line(pen, 1.6, look.iris);
        }
    }
    cairo_restore(cr);
    cairo_path_destroy(torso);
    if (look.extras & kMoss) {
        // Moss on the shoulders with a few flowers.
        cairo_move_to(cr, -26, -64);
        cairo_curve_to(cr, -26, -74, -16, -78, -6, -78);
        cairo_line_to(cr, 20, -78);
        cairo_curve_to(cr, 30, -77, 34, -70, 34, -62);
        for (int i = 0; i < 6; ++i) {
            // Six scallops of ten units run back from x = 34 to -26. The last ends at (-26, -63),
            // one unit from the starting point, so closing the path leaves no visible step.
            double x = 34 - i * 10;
            QuadTo(cr, x - 5, -60 + (i % 2) * 5, x - 10, -65 + (i % 2) * 2);
        }
        cairo_close_path(cr);
        Body(pen, look.accent, 0.5);
        Circle(cr, 6, -73, 2);
        Circle(cr, 24, -70, 2);
        Fill(pen, Hex(0xff8fb1));
    }
    // Head, sunk between the shoulders.
    cairo_move_to(cr, -26, -70);
    cairo_curve_to(cr, -28, -82, -20, -88, -8, -88);
    cairo_curve_to(cr, 4, -88, 6, -80, 4, -68);
    cairo_curve_to(cr, -6, -64, -20, -64, -26, -70);
    cairo_close_path(cr);
    Body(pen, look.main, 0.8);
    Mood mood = pose.scene ? Mood::Glee : pose.mood;
    // Eyes: glowing slits (or gems), a heavy brow.
    for (int i = 0; i < 2; ++i) {
        double ex = -18 + i * 10, ey = -76;
        if (mood == Mood::Glee) {
            cairo_move_to(cr, ex - 3.5, ey + 1);
            cairo_curve_to(cr, ex - 2, ey - 3, ex + 2, ey - 3, ex + 3.5, ey + 1);
            Line(pen, 1.4, look.iris);
        } else {
            // Effort narrows the eyes to slits. The wider, fainter ellipse acts as a halo around
            // the bright core painted next.
            Ellipse(cr, ex, ey, 3.4, mood == Mood::Effort ? 1.2 : 2.6);
            SetColor(cr, look.iris, 0.35);
            cairo_fill(cr);
            Ellipse(cr, ex, ey, 2.4, mood == Mood::Effort ? 0.8 : 1.8);
            Fill(pen, Lighter(look.iris, 0.5));
        }
    }
    cairo_move_to(cr, -24, -81);
    // The right end of the brow drops three units for Alert and Effort, which gives the frown.
    cairo_line_to(cr, -2, mood == Mood::Alert || mood == Mood::Effort ? -79 : -82);
    Line(pen, 1.6);
    if (gold) {
        cairo_move_to(cr, -22, -86);
        cairo_line_to(cr, -24, -98);
        cairo_line_to(cr, -17, -92);
        cairo_line_to(cr, -10, -101);
        cairo_line_to(cr, -4, -92);
        cairo_line_to(cr, 3, -98);
        cairo_line_to(cr, 1, -86);
        cairo_close_path(cr);
        Body(pen, look.second, 0.5);
        Circle(cr, -10, -90, 2.2);
        Fill(pen, look.iris);
    } else if (look.extras & kMoss) {
        cairo_move_to(cr, -24, -82);
        cairo_curve_to(cr, -22, -90, -6, -92, 2, -84);
        QuadTo(cr, -2, -80, -6, -83);
        QuadTo(cr, -10, -79, -14, -83);
        QuadTo(cr, -19, -79, -24, -82);
        cairo_close_path(cr);
        Body(pen, look.accent, 0.5);
    }
    // Comes after the torso and head so the near arm passes in front of them; the disc that
    // follows covers its shoulder joint.
    arm(-12, -54, step, look.main);
    Circle(cr, -11, -55, 9.5);
    Body(pen, look.main, 0.7);
    cairo_restore(cr);
    // Drawn after the body transform is undone, so the dust stays on the ground at y = 0, close to
    // where the fists land. It fades from 0.95 on tile 3 to 0.5 on tile 4, and the burst lasts for
    // tile 3 alone.
    if (strike && (pose.strikeTile == 3 || pose.strikeTile == 4)) {
        double a = pose.strikeTile == 3 ? 0.95 : 0.5;
        Dust(pen, -40, 0, 7, a);
        Dust(pen, -22, 0, 5, a);
        if (pose.strikeTile == 3) Burst(pen, -52, -14, 8);
    }
}

}  // namespace mon
