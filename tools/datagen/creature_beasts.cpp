// Animal families: the frog, the snake, the fish-folk, the dragon.
#include <algorithm>
#include <cmath>

#include "creature.h"

namespace mon {

namespace {

// Draws four animal figures facing left, in figure units with the ground near y = 0. Parts are
// laid from back to front, so far limbs and fins come first and the order of the blocks decides
// what hides what. Off the strike tiles the pose's lift or a sine of its phase moves the parts;
// when strikeTile is 0 or more, ByReach turns the pose's reach into offsets and angles instead.
// Limbs that must stay on the ground are placed outside the leaning body frame, and markings are
// clipped to a second copy of the outline they belong to.
double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// Interpolates rest -> wound-up (reach -1) -> full reach (reach 1).
double ByReach(double reach, double rest, double back, double forward) {
    // Both halves start from rest at reach 0, so a strike passes through it without a jump. The
    // frog's shift (0, 5, 4) is 2.5 at reach -0.5 and 2 at reach 0.5.
    return reach < 0 ? Lerp(rest, back, -reach) : Lerp(rest, forward, reach);
}

void OpenMouth(const Pen& pen, double x1, double y1, double x2, double y2, double gape) {
    // A wedge mouth hinged at (x2, y2), opening towards (x1, y1).
    cairo_t* cr = pen.cr;
    cairo_move_to(cr, x2, y2);
    cairo_line_to(cr, x1, y1 - gape * 0.5);
    cairo_curve_to(cr, x1 - 2, y1, x1 - 2, y1 + 1, x1, y1 + gape * 0.5);
    cairo_close_path(cr);
    Flat(Pen{cr, pen.ink * 0.9}, Hex(0x7a2f4a));
    // The tongue's size follows the gape, so it shrinks along with the mouth; it sits below the
    // upper lip line, at a quarter of the gape.
    Ellipse(cr, (x1 + x2) / 2, y1 + gape * 0.25, std::fabs(x2 - x1) * 0.3, gape * 0.18);
    Fill(pen, Hex(0xff7a8a));
}

void Claws(const Pen& pen, double x, double y, double dir, double size, Rgb colour) {
    // Three small toes along the ground at (x, y), pointing towards dir (-1 left).
    for (int i = 0; i < 3; ++i) {
        // The offsets come to 0.05, 0.37 and 0.69 of size: for size 7 about 0.35, 2.6 and 4.8. The
        // toes are wider than these steps, so they overlap into one foot while the outline still
        // marks each toe.
        double tx = x + dir * (size * 0.35 + i * size * 0.32) - dir * size * 0.3;
        Ellipse(pen.cr, tx, y - size * 0.22, size * 0.24, size * 0.22);
    }
    Body(Pen{pen.cr, pen.ink * 0.8}, colour, 0.3);
}

void FirePuff(const Pen& pen, double x, double y, double r, double alpha) {
    cairo_t* cr = pen.cr;
    // The puff is drawn opaque into a group and faded as a whole at the end. Fading each layer by
    // itself would let the outlines and lower colours show through.
    cairo_push_group(cr);
    const double off[5][3] = {{0, 0, 1}, {0.7, -0.4, 0.7}, {0.8, 0.5, 0.65}, {-0.6, -0.5, 0.6}, {-0.7, 0.45, 0.55}};
    for (const auto& o : off) Circle(cr, x + o[0] * r, y + o[1] * r, r * o[2]);
    Body(pen, Hex(0xff8a3c), 0.7);
    // The yellow core reuses the first three lobes, pulled in to 0.6 of their distance and shrunk
    // to 0.55, so an orange rim stays around it.
    for (int i = 0; i < 3; ++i) Circle(cr, x + off[i][0] * r * 0.6, y + off[i][1] * r * 0.6, r * off[i][2] * 0.55);
    Fill(pen, Hex(0xffd85a));
    Circle(cr, x, y, r * 0.3);
    Fill(pen, kHolyLight);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

}  // namespace

void DrawFrog(const Pen& pen, const Look& look, const Pose& pose) {
    cairo_t* cr = pen.cr;
    bool strike = pose.strikeTile >= 0;
    // How far into the jump the frog is, 0 on the ground to 1 at full bounce; it stretches the
    // legs below. The lower bound of 1 keeps a look without bounce from dividing by zero.
    double air = strike ? 0 : std::clamp(pose.lift / std::max(1.0, look.bounce), 0.0, 1.0);
    double shift = strike ? ByReach(pose.reach, 0, 5, 4) : 0;
    // Drawn before the figure is moved, so the shadow stays on the ground and narrows as the frog
    // rises: lift 15 gives a half width of 18 instead of 24.
    if (pose.lift > 1) GroundShadow(cr, 0, -1.5, 24 * (1 - pose.lift / 60), 3.2, 0.4);
    Rgb far = Darker(look.main, 0.3);
    cairo_save(cr);
    cairo_translate(cr, shift, -pose.lift);
    // Squash widens while it flattens: 0.2 gives sx 1.06 and sy 0.91. The scale is about the
    // ground line, so the feet do not leave it.
    double sy = 1 - 0.45 * pose.squash, sx = 1 + 0.3 * pose.squash;
    cairo_rotate(cr, -pose.lean);
    cairo_scale(cr, sx, sy);
    // Far legs.
    double footX = Lerp(26, 38, air), footY = Lerp(-1, 6, air);
    // The foot runs from x 26 on the ground to 38 in the air, so the leg trails behind during the
    // jump.
    Limb(cr, 12, -12, footX - 4, footY - 3, 9, 6);
    Body(pen, far, 0.3);
    Limb(cr, -8, -14, Lerp(-8, -24, air), Lerp(-4, -10, air), 7, 6);
    Body(pen, far, 0.3);
    // Body: head high in front, rump low behind.
    cairo_move_to(cr, -27, -14);
    cairo_curve_to(cr, -30, -26, -24, -34, -12, -34);
    cairo_curve_to(cr, 4, -34, 22, -26, 26, -12);
    cairo_curve_to(cr, 28, -4, 20, -1, 10, -1);
    cairo_line_to(cr, -14, -1);
    cairo_curve_to(cr, -22, -1, -26, -6, -27, -14);
    cairo_close_path(cr);
    Body(pen, look.main);
    // Belly.
    cairo_save(cr);
    // The same outline as the body above, which painting has used up. Change both together, or the
    // belly and spots will be cut to a different shape.
    cairo_move_to(cr, -27, -14);
    cairo_curve_to(cr, -30, -26, -24, -34, -12, -34);
    cairo_curve_to(cr, 4, -34, 22, -26, 26, -12);
    cairo_curve_to(cr, 28, -4, 20, -1, 10, -1);
    cairo_line_to(cr, -14, -1);
    cairo_curve_to(cr, -22, -1, -26, -6, -27, -14);
    cairo_clip(cr);
    // This ellipse reaches y 6 while the body ends at -1; the clip trims it to the underside.
    Ellipse(cr, -10, -3, 19, 9);
    Fill(pen, look.second);
    if (look.extras & kSpots) {
        Circle(cr, 6, -26, 3.5);
        Circle(cr, 15, -19, 2.6);
        Circle(cr, -2, -21, 2.2);
        Circle(cr, 19, -9, 2.4);
        Fill(pen, look.accent);
    }
    cairo_restore(cr);
    // Near hind leg: a big thigh and a long foot, stretched back in the air.
    cairo_save(cr);
    cairo_translate(cr, 13, -11);
    // The thigh turns from -0.5 radians on the ground to 0.1 at full height. The turn is undone
    // before painting, so the shade still falls on the lower right of the frog and not of the
    // turned ellipse.
    cairo_rotate(cr, -0.5 + 0.6 * air);
    Ellipse(cr, 0, 0, 12, 8.5);
    cairo_restore(cr);
    Body(pen, look.main, 0.7);
    double fx = Lerp(14, 34, air), fy = Lerp(-1, 3, air);
    Limb(cr, fx - 6, fy - 2, fx + 9, fy - 1.5, 5, 4);
    Body(pen, look.main, 0.4);
    Claws(pen, fx - 7, fy + 1, -1, 7, look.main);
    // Near arm.
    double hx = Lerp(-14, -28, air), hy = Lerp(-1, -8, air);
    Limb(cr, -12, -12, hx, hy - 3, 7, 5);
    Body(pen, look.main, 0.4);
    Claws(pen, hx + 1, hy + 1, -1, 7, look.main);
    // The horns come before the eye bulges, which then cover their bases.
    if (look.extras & kHorns) {
        for (int i = 0; i < 2; ++i) {
            double bx = -18 + i * 13;
            cairo_move_to(cr, bx - 3, -40);
            cairo_line_to(cr, bx + 3, -50);
            cairo_line_to(cr, bx + 4, -39);
            cairo_close_path(cr);
            Body(Pen{cr, pen.ink * 0.8}, look.accent, 0.4);
        }
    }
    // Eye bulges on the crown.
    Mood mood = pose.scene ? Mood::Glee : pose.mood;
    Circle(cr, -3, -37, 8.5);
    Body(pen, look.main, 0.5);
    Circle(cr, -17, -36, 9);
    Body(pen, look.main, 0.5);
    // No iris is passed for the frog, so both eyes take the default colour and look.iris has no
    // effect here.
    Eye(pen, -17, -37, 6.5, -0.6, 0.1, mood);
    Eye(pen, -3, -38, 6, -0.6, 0.1, mood);
    if (mood == Mood::Alert) Brow(pen, -17, -37, 6.5, 0.6);
    Blush(cr, -20, -24, 4.5, 2.6);
    // The wide mouth; opened for the tongue.
    double gape = strike ? 10 * pose.open : (pose.scene ? 6 : 0);
    // Below this gape the wedge would be too thin to read, so a closed line is drawn. On a strike,
    // open 0.1 gives 1 and stays closed, while 0.5 gives 5 and opens.
    if (gape < 1.5) {
        cairo_move_to(cr, -28, -19);
        cairo_curve_to(cr, -22, -15, -12, -15, -5, -19);
        Line(pen, 0.9);
    } else {
        OpenMouth(pen, -28, -18, -6, -19, gape);
    }
    cairo_restore(cr);
    if (strike && pose.reach > 0) {
        // The tongue lashes out, ending in a round pink tip.
        double mx = shift - 26 * sx, my = -pose.lift - 17 * sy;
        // The figure's frame has been left, so the mouth position above carries shift, lift and
        // squash by hand. The tip stops at -54 / look.size, which is -54 once the figure is
        // scaled: at size 1, shift 4, no squash and full reach, -62 becomes -54.
        double tipX = std::max(-54.0 / look.size, mx - 40 * pose.reach), tipY = my + 2;
        cairo_move_to(cr, mx, my);
        cairo_curve_to(cr, mx - 10, my - 6, tipX + 12, tipY - 4, tipX, tipY);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Stroking consumes the path, and the tongue needs it twice: a wide ink stroke first, then
        // a pink one over it that leaves pen.ink showing along each side.
        cairo_path_t* tongue = cairo_copy_path(cr);
        cairo_set_line_width(cr, 6 + 2 * pen.ink);
        SetColor(cr, kInk);
        cairo_stroke(cr);
        cairo_append_path(cr, tongue);
        cairo_set_line_width(cr, 6);
        SetColor(cr, Hex(0xff7a8a));
        cairo_stroke(cr);
        cairo_path_destroy(tongue);
        Circle(cr, tipX, tipY, 5);
        Body(pen, Hex(0xff8f9f), 0.4);
    }
}

void DrawSnake(const Pen& pen, const Look& look, const Pose& pose) {
    cairo_t* cr = pen.cr;
    double ph = 2 * kPi * pose.phase;
    bool strike = pose.strikeTile >= 0;
    // The head sways 2 units each way as it crawls. In a strike it draws back and up to (-4, -46),
    // then goes forward and down to (-24, -22).
    double hx = strike ? ByReach(pose.reach, -20, -4, -24) : -20 + 2 * std::sin(ph);
    double hy = strike ? ByReach(pose.reach, -36, -46, -22) : -36 - pose.lift;
    // The centre line: tail on the ground behind, humps travelling back, neck up to the head.
    std::vector<Pt> pts;
    double hump = strike ? 0 : 3;
    pts.push_back({38, -3});
    for (int i = 0; i < 4; ++i) {
        double x = 28 - i * 10;
        // Each point towards the head follows the wave 1.6 radians later. The clamp lets humps
        // only rise: a quarter into the cycle the first point is at -11 and the second still at
        // -8.
        double y = -8 - hump * std::max(0.0, std::sin(ph - i * 1.6)) - (i == 3 ? 1 : 0);
        pts.push_back({x, y});
    }
    // Halfway between the head and the last body point, which is near (-2, -8): a head at (-20,
    // -36) gives (-11, -22). When wound up the neck is pushed back by up to 8 below, giving it a
    // bend.
    double nx = (hx + 2) * 0.5 - 2, ny = (hy - 8) * 0.5;
    pts.push_back({nx + (strike && pose.reach < 0 ? 8 : 0), ny});
    pts.push_back({hx + 4, hy + 5});
    // Seven points at 8 per span make 49 samples, running from tail to head; the widths, belly and
    // markings below all rely on that order and count.
    std::vector<Pt> c = Smooth(pts, 8);
    std::vector<double> w = Widths(c.size(), {{0, 3}, {0.25, 13}, {0.6, 15}, {1, 13}});
    // Painted before the body tube, so the neck runs in front of the hood.
    if (look.extras & kHood) {
        // The hood spreads behind the head.
        Egg(cr, hx + 9, hy + 10, 14, 18, 1.1);
        Body(pen, Darker(look.main, 0.2), 0.6);
        Egg(cr, hx + 9, hy + 12, 8, 11, 1.1);
        Fill(pen, look.accent);
    }
    TubePath(cr, c, w);
    // Kept because painting uses up the tube, and the belly and markings are clipped to the same
    // shape.
    cairo_path_t* body = cairo_copy_path(cr);
    Body(pen, look.main);
    // Belly scales along the underside, bands across the back.
    cairo_save(cr);
    cairo_append_path(cr, body);
    cairo_clip(cr);
    std::vector<Pt> belly;
    for (size_t i = 0; i < c.size(); ++i) {
        Pt a = c[i == 0 ? 0 : i - 1], b = c[i + 1 < c.size() ? i + 1 : i];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::max(1e-9, std::hypot(dx, dy));
        // Right of travel (towards the ground, then towards the front of the neck).
        belly.push_back({c[i].x + dy / len * w[i] * 0.36, c[i].y - dx / len * w[i] * 0.36});
    }
    std::vector<double> bw(belly.size());
    // The belly strip lies 0.36 of the width off centre and is 0.34 wide, so its outer edge
    // reaches 0.53, just past the body's 0.5, and the clip leaves no gap along the rim.
    for (size_t i = 0; i < bw.size(); ++i) bw[i] = w[i] * 0.34;
    TubePath(cr, belly, bw);
    Fill(pen, look.second);
    if (look.extras & kBands) {
        // With 49 samples this marks six bands, at 6, 13 and so on to 41, which keeps clear of the
        // tail tip and the head.
        for (size_t i = 6; i + 3 < c.size(); i += 7) {
            Circle(cr, c[i].x, c[i].y, w[i] * 0.42);
        }
        Fill(pen, look.accent);
    } else {
        for (size_t i = 8; i + 6 < c.size(); i += 9) {
            Ellipse(cr, c[i].x + 1, c[i].y - w[i] * 0.15, 3.2, 2.2);
        }
        Fill(pen, look.accent);
    }
    cairo_restore(cr);
    cairo_path_destroy(body);
    // Head.
    double tilt = strike ? ByReach(pose.reach, 0, 0.35, -0.25) : 0;
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, tilt);
    cairo_scale(cr, 1.3, 1.3);
    // The head is drawn 1.3 times larger, so the ink is divided by the same factor to match the
    // body outline. Head parts must use hp; with pen their lines would come out too thick.
    const Pen hp{cr, pen.ink / 1.3};
    double gape = strike ? 9 * pose.open : (pose.scene ? 4 : 0);
    if (gape > 1.5) {
        // Lower jaw hinged back.
        cairo_save(cr);
        cairo_translate(cr, 6, 2);
        // A negative turn swings the left-pointing jaw downwards about its hinge, by 0.54 radians
        // at the full gape of 9. The head is painted afterwards and hides the hinge.
        cairo_rotate(cr, -0.06 * gape);
        Egg(cr, -10, 1, 9, 3.2, 1.0);
        Body(hp, look.second, 0.4);
        cairo_restore(cr);
        Ellipse(cr, -5, 2 + gape * 0.25, 8, gape * 0.45);
        Fill(hp, Hex(0x7a2f4a));
    }
    cairo_move_to(cr, -13, -2);
    cairo_curve_to(cr, -14, -9, -6, -11, 2, -10);
    cairo_curve_to(cr, 10, -9, 12, -3, 11, 2);
    cairo_curve_to(cr, 9, 7, 0, 6, -6, 4);
    cairo_curve_to(cr, -11, 3, -13, 2, -13, -2);
    cairo_close_path(cr);
    Body(hp, look.main, 0.7);
    Circle(cr, -11, -4, 0.9);
    Fill(hp, kInk);
    // Uses the same limit as the jaw above, so the head has either an open mouth or a mouth line,
    // not both.
    if (gape <= 1.5) {
        cairo_move_to(cr, -12, 1);
        cairo_curve_to(cr, -7, 4, -1, 4, 3, 2);
        Line(hp, 0.8);
    }
    Blush(cr, -3, 2, 3.5, 2);
    Mood mood = pose.scene ? Mood::Glee : pose.mood;
    Eye(hp, -3, -6, 5.2, -0.6, 0.1, mood, look.iris);
    if (mood == Mood::Alert) Brow(hp, -3, -6, 5.2, 0.7);
    if (look.extras & kCrown) {
        cairo_move_to(cr, -3, -10);
        cairo_line_to(cr, -4, -18);
        cairo_line_to(cr, 0, -14);
        cairo_line_to(cr, 3, -20);
        cairo_line_to(cr, 6, -14);
        cairo_line_to(cr, 10, -17);
        cairo_line_to(cr, 9, -9);
        cairo_close_path(cr);
        Body(Pen{cr, hp.ink * 0.8}, kGold, 0.5);
    }
    // The forked tongue flickers out.
    bool tongue = strike ? pose.strikeTile >= 3 && pose.strikeTile <= 4
                         : std::sin(ph * 2) > 0.3;
    // In a strike the tongue shows on tiles 3 and 4; otherwise it follows the doubled phase and
    // comes out twice per cycle.
    if (tongue) {
        // The root follows the mouth: at gape 9 it starts at 4.25, inside the opening, and with
        // the mouth closed at 1, on the lip.
        double tx = -13, ty = gape > 1.5 ? 2 + gape * 0.25 : 1;
        cairo_move_to(cr, tx, ty);
        cairo_line_to(cr, tx - 7, ty);
        cairo_line_to(cr, tx - 10, ty - 2.5);
        cairo_move_to(cr, tx - 7, ty);
        cairo_line_to(cr, tx - 10, ty + 2.5);
        Line(hp, 1.6, Hex(0xe0483e));
    }
    cairo_restore(cr);
}

void DrawFishFolk(const Pen& pen, const Look& look, const Pose& pose) {
    cairo_t* cr = pen.cr;
    double ph = 2 * kPi * pose.phase;
    bool strike = pose.strikeTile >= 0;
    double step = strike ? 0 : std::sin(ph);
    double lean = pose.lean + (strike ? ByReach(pose.reach, 0.05, -0.25, 0.4) : 0);
    double shift = strike ? ByReach(pose.reach, 0, 4, -6) : 0;
    Rgb far = Darker(look.main, 0.3);
    // Legs: stubby, with flipper feet.
    for (int side = 0; side < 2; ++side) {
        double s = side == 0 ? step : -step;
        // The legs swing in opposite directions, and a foot rises only while its own swing is
        // positive. At step 1 the far foot is 4 to the right and 3 up, while the near one is 4 to
        // the left on the ground.
        double fx = shift + 4 * s + (side == 0 ? -4 : 6), lift = std::max(0.0, s) * 3;
        Limb(cr, shift + (side == 0 ? -2 : 6), -14, fx, -4 - lift, 8, 7);
        Body(pen, side == 0 ? far : look.main, 0.4);
        Ellipse(cr, fx - 4, -2.5 - lift, 7.5, 3);
        Body(pen, side == 0 ? Darker(look.accent, 0.2) : look.accent, 0.3);
    }
    cairo_save(cr);
    cairo_translate(cr, shift, -14 - pose.lift);
    // The body turns about the hip at y -14. The legs were drawn before this frame, so leaning and
    // lifting do not drag the feet off the ground.
    cairo_rotate(cr, -lean);
    // Dorsal sail along the back.
    cairo_move_to(cr, 4, -36);
    cairo_curve_to(cr, 12, -50, 22, -50, 28, -44);
    cairo_curve_to(cr, 24, -34, 20, -20, 14, -8);
    cairo_close_path(cr);
    // The sail, like the tail fin after it, is painted before the torso so that its root
    // disappears behind the back.
    Body(pen, look.accent, 0.5);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 8 + i * 5, -36 + i * 6);
        cairo_line_to(cr, 14 + i * 5, -46 + i * 3);
    }
    Line(pen, 0.6, Darker(look.accent, 0.5));
    // Tail fin low behind.
    cairo_move_to(cr, 12, -4);
    cairo_curve_to(cr, 18, -6, 22, -10, 28, -16);
    cairo_curve_to(cr, 26, -8, 26, -2, 30, 4);
    cairo_curve_to(cr, 22, 2, 16, 2, 12, 2);
    cairo_close_path(cr);
    Body(pen, look.accent, 0.5);
    // Torso: an upright fish.
    cairo_move_to(cr, -14, -30);
    cairo_curve_to(cr, -12, -44, 6, -46, 14, -34);
    cairo_curve_to(cr, 20, -22, 18, -4, 8, 2);
    cairo_curve_to(cr, 0, 5, -12, 2, -15, -10);
    cairo_curve_to(cr, -16, -18, -16, -24, -14, -30);
    cairo_close_path(cr);
    // Copied for the clip below, as Body uses up the outline; it is freed once the belly and
    // stripes are done.
    cairo_path_t* torso = cairo_copy_path(cr);
    Body(pen, look.main);
    cairo_save(cr);
    cairo_append_path(cr, torso);
    cairo_clip(cr);
    Ellipse(cr, -10, -10, 10, 18);
    Fill(pen, look.second);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 2 + i * 6, -36 + i * 2);
        cairo_curve_to(cr, 0 + i * 6, -26, 0 + i * 6, -16, 3 + i * 6, -8);
    }
    Line(pen, 1.6, Lighter(look.main, 0.35));
    cairo_restore(cr);
    cairo_path_destroy(torso);
    // The sword bill.
    double bill = strike && pose.strikeTile == 3 ? 4 : 0;
    cairo_move_to(cr, -12, -36);
    // The bill grows by 4 on strike tile 3 alone, putting its tip at -44 instead of -40 before the
    // lean is applied.
    cairo_line_to(cr, -40 - bill, -37);
    cairo_line_to(cr, -12, -31);
    cairo_close_path(cr);
    Body(Pen{cr, pen.ink * 0.8}, Lighter(look.accent, 0.2), 0.3);
    // Gill and eye.
    cairo_move_to(cr, 2, -32);
    cairo_curve_to(cr, 5, -28, 5, -24, 2, -20);
    Line(pen, 0.8);
    Mood mood = pose.scene ? Mood::Glee : pose.mood;
    Eye(pen, -4, -37, 6, -0.6, 0.1, mood, look.iris);
    if (mood == Mood::Alert) Brow(pen, -4, -37, 6, 0.6);
    double gape = strike ? 5 * pose.open : (pose.scene ? 4 : 0);
    // The mouth opens at the front of the torso, under the bill. Small gapes fall back to a line:
    // on a strike, open 0.3 gives exactly 1.5 and is still closed.
    if (gape > 1.5) {
        Ellipse(cr, -11, -27, 3.5, gape * 0.6);
        Flat(Pen{cr, pen.ink * 0.8}, Hex(0x7a2f4a));
    } else {
        cairo_move_to(cr, -14, -28);
        cairo_curve_to(cr, -11, -25, -8, -25, -6, -27);
        Line(pen, 0.8);
    }
    // Pectoral fin as an arm.
    double arm = strike ? ByReach(pose.reach, 0, 0.5, -0.6) : 0.2 * step;
    cairo_save(cr);
    cairo_translate(cr, 0, -20);
    // Turns about the shoulder at (0, -20). The angle is 0.4 at rest, 0.9 when wound up and -0.2
    // at full reach; walking adds up to 0.2 either way.
    cairo_rotate(cr, 0.4 + arm);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -4, 6, -6, 12, -2, 16);
    cairo_curve_to(cr, 4, 12, 6, 6, 0, 0);
    cairo_close_path(cr);
    Body(pen, look.accent, 0.4);
    cairo_restore(cr);
    cairo_restore(cr);
}

void DrawDragon(const Pen& pen, const Look& look, const Pose& pose) {
    cairo_t* cr = pen.cr;
    cairo_save(cr);
    cairo_translate(cr, 8, 0);  // the tail behind, the fire in front
    double ph = 2 * kPi * pose.phase;
    bool strike = pose.strikeTile >= 0;
    double step = strike ? 0 : std::sin(ph);
    double lean = pose.lean + (strike ? ByReach(pose.reach, 0, -0.12, 0.22) : 0);
    Rgb far = Darker(look.main, 0.3);
    // While walking the wings beat twice per cycle, by up to 0.12 radians.
    double flap = strike ? ByReach(pose.reach, 0, 0.35, -0.2) : 0.12 * std::sin(ph * 2);
    // Tail curling on the ground behind.
    std::vector<Pt> tail = Smooth({{8, -18}, {22, -10}, {34, -6}, {41, -12 + 3 * step}, {39, -20}}, 6);
    TubePath(cr, tail, Widths(tail.size(), {{0, 16}, {0.7, 7}, {1, 3}}));
    Body(pen, look.main, 0.6);
    // The arrowhead starts on the tail's last point, which stays fixed while the point before it
    // moves with the step, so the two remain joined.
    cairo_move_to(cr, 39, -20);
    cairo_line_to(cr, 45, -28);
    cairo_line_to(cr, 35, -24);
    cairo_close_path(cr);
    Body(Pen{cr, pen.ink * 0.8}, look.accent, 0.3);
    // Far wing.
    auto wing = [&](double ox, double oy, double angle, Rgb colour) {
        // Draws in whatever frame is current, so both calls are made inside the leaning body frame
        // and the wings follow the body. The origin is the shoulder, about which the angle turns.
        cairo_save(cr);
        cairo_translate(cr, ox, oy);
        cairo_rotate(cr, angle);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 6, -14, 16, -26, 30, -30);
        cairo_curve_to(cr, 30, -22, 34, -14, 36, -8);
        cairo_curve_to(cr, 30, -8, 28, -4, 26, 0);
        cairo_curve_to(cr, 20, -2, 16, 0, 14, 4);
        cairo_curve_to(cr, 10, 2, 4, 4, 0, 0);
        cairo_close_path(cr);
        Body(pen, colour, 0.6);
        cairo_move_to(cr, 2, -2);
        cairo_line_to(cr, 30, -29);
        cairo_move_to(cr, 6, -1);
        cairo_line_to(cr, 26, -1);
        cairo_move_to(cr, 4, -2);
        cairo_line_to(cr, 34, -9);
        Line(pen, 0.6, Darker(colour, 0.5));
        cairo_restore(cr);
    };
    // Legs behind the body: far leg first.
    double stepF = 4 * step;
    // The far leg is drawn outside the body frame, so lean and lift leave it standing. It rises
    // while step is positive and the near leg while it is negative, so the feet take turns.
    Limb(cr, 2, -24, 4 + stepF, -4 - std::max(0.0, step) * 3, 13, 10);
    Body(pen, far, 0.4);
    Claws(pen, 2 + stepF, -std::max(0.0, step) * 3, -1, 10, far);
    cairo_save(cr);
    cairo_translate(cr, 0, -pose.lift);
    cairo_rotate(cr, -lean);
    // The far wing adds flap and the near one subtracts it, so they turn in opposite directions.
    // This one comes before the torso, which covers its root.
    wing(3, -48, -0.25 + flap, Darker(look.accent, 0.2));
    // Body: a pear, belly forward.
    cairo_move_to(cr, -12, -54);
    cairo_curve_to(cr, -22, -40, -22, -18, -14, -10);
    cairo_curve_to(cr, -6, -2, 14, -4, 18, -16);
    cairo_curve_to(cr, 22, -30, 16, -50, 4, -60);
    cairo_close_path(cr);
    cairo_path_t* torso = cairo_copy_path(cr);
    Body(pen, look.main);
    cairo_save(cr);
    cairo_append_path(cr, torso);
    cairo_clip(cr);
    Ellipse(cr, -16, -30, 9, 24);
    Fill(pen, look.second);
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, -24, -48 + i * 8);
        cairo_line_to(cr, -10, -46 + i * 8);
    }
    Line(pen, 0.6, Darker(look.second, 0.4));
    cairo_restore(cr);
    cairo_path_destroy(torso);
    // Back spikes.
    for (int i = 0; i < 3; ++i) {
        // Each spike sits 4 further back and 12 lower than the one before, following the slope of
        // the back from (10, -52) to (18, -28).
        double bx = 10 + i * 4, by = -52 + i * 12;
        cairo_move_to(cr, bx - 3, by - 3);
        cairo_line_to(cr, bx + 8, by - 2);
        cairo_line_to(cr, bx + 1, by + 5);
        cairo_close_path(cr);
        Body(Pen{cr, pen.ink * 0.8}, look.second, 0.3);
    }
    // Head: snout forward, horns back.
    double hTilt = strike ? ByReach(pose.reach, 0, -0.3, 0.15) : 0.03 * step;
    cairo_save(cr);
    // Still inside the body frame, so the head takes on the body's lean and lift, and hTilt comes
    // on top of them.
    cairo_translate(cr, -8, -64);
    cairo_rotate(cr, hTilt);
    // Both horns are painted before the skull so that it hides their bases; the first is darker
    // and reads as the far one.
    if (look.extras & kHorns) {
        for (int i = 0; i < 2; ++i) {
            double bx = 4 + i * 8;
            cairo_move_to(cr, bx - 4, -8);
            cairo_curve_to(cr, bx + 2, -16, bx + 8, -20, bx + 14, -20);
            cairo_curve_to(cr, bx + 8, -14, bx + 6, -10, bx + 4, -4);
            cairo_close_path(cr);
            Body(Pen{cr, pen.ink * 0.8}, i == 0 ? Darker(look.second, 0.2) : look.second, 0.4);
        }
    }
    double gape = strike ? 12 * pose.open : (pose.scene ? 8 : 0);
    // Lower jaw.
    cairo_save(cr);
    cairo_translate(cr, 6, 4);
    // Drops the jaw by 0.42 radians at the full strike gape of 12. The upper head is painted over
    // its hinge.
    cairo_rotate(cr, -0.035 * gape);
    cairo_move_to(cr, 0, -2);
    cairo_curve_to(cr, -10, -2, -20, -1, -24, 2);
    cairo_curve_to(cr, -22, 7, -8, 8, 2, 6);
    cairo_close_path(cr);
    Body(pen, look.second, 0.4);
    cairo_restore(cr);
    if (gape > 1.5) {
        Ellipse(cr, -10, 4 + gape * 0.2, 10, gape * 0.4);
        Fill(pen, Hex(0x7a2f4a));
    }
    // Upper head and snout.
    cairo_move_to(cr, -26, -4);
    cairo_curve_to(cr, -28, -10, -20, -14, -10, -14);
    cairo_curve_to(cr, -4, -22, 12, -22, 16, -10);
    cairo_curve_to(cr, 18, 0, 12, 6, 4, 5);
    cairo_curve_to(cr, -6, 4, -16, 5, -24, 3);
    cairo_curve_to(cr, -27, 2, -27, 0, -26, -4);
    cairo_close_path(cr);
    Body(pen, look.main, 0.8);
    Ellipse(cr, -23, -5, 1.6, 1.1);
    Fill(pen, kInk);
    Mood mood = pose.scene ? Mood::Glee : pose.mood;
    Eye(pen, -3, -11, 6.5, -0.6, 0.1, mood, look.iris);
    if (mood == Mood::Alert) Brow(pen, -3, -11, 6.5, 0.7);
    Blush(cr, -12, -1, 4, 2.2);
    if (gape <= 1.5) {
        cairo_move_to(cr, -24, 2);
        cairo_curve_to(cr, -16, 4, -8, 4, 0, 2);
        Line(pen, 0.8);
    }
    cairo_restore(cr);
    // Near arm, small, clawed.
    double arm = strike ? ByReach(pose.reach, 0, 0.5, -0.5) : 0.15 * step;
    // The hand below repeats these offsets one unit further out, so change both together or it
    // will come off the arm. At full reach the arm ends near (-14, -35), wound up near (-18, -29).
    Limb(cr, -6, -42, -16 - 4 * std::sin(arm), -32 + 6 * arm, 8, 6);
    Body(pen, look.main, 0.4);
    Circle(cr, -17 - 4 * std::sin(arm), -31 + 6 * arm, 4);
    Body(Pen{cr, pen.ink * 0.8}, look.second, 0.3);
    // Drawn after the arm and torso so that the near wing lies over them, and still before the
    // body frame is left.
    wing(9, -46, -0.05 - flap, look.accent);
    cairo_restore(cr);
    // Near leg.
    double stepN = -4 * step;
    cairo_save(cr);
    // The thigh is outside the body frame, so lift is subtracted by hand to keep it on the hip;
    // the foot ignores lift and stays down.
    Ellipse(cr, 4, -22 - pose.lift, 13, 12);
    Body(pen, look.main, 0.7);
    Limb(cr, 2, -16, stepN - 2, -5 - std::max(0.0, -step) * 3, 11, 10);
    Body(pen, look.main, 0.4);
    Claws(pen, stepN - 4, -std::max(0.0, -step) * 3, -1, 11, look.second);
    cairo_restore(cr);
    // The flame lasts three tiles and is drawn last, over the figure and free of its lean. Per
    // tile both puffs move 2 left and 5 down and grow by 1: the larger goes from (-40, -60) with
    // radius 9 to (-44, -50) with radius 11, where it is half faded.
    if (strike && pose.strikeTile >= 3 && pose.strikeTile <= 5) {
        int k = pose.strikeTile - 3;
        double alpha = k == 2 ? 0.5 : 1.0;
        FirePuff(pen, -40 - 2 * k, -60 + 5 * k, 9 + k, alpha);
        FirePuff(pen, -50 - 2 * k, -52 + 5 * k, 6 + k, alpha);
    }
    cairo_restore(cr);
}

}  // namespace mon
