// The heroine's skeleton and her clothes: poses are solved into joint positions (legs and arms
// by two-bone inverse kinematics towards the feet and hands of the pose), then dressed part by
// part from the back to the front.
#include "figure.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "datagen.h"

namespace hero {
namespace {

// Body measures, in sprite pixels.
constexpr double kThigh = 23, kShin = 22, kAnkle = 4.5;
constexpr double kSpine = 26;
constexpr double kUpperArm = 15, kForearm = 14.5;
// The pose gives grips as fractions of this length measured from the bottom end, so changing it
// also moves the hands along the shaft.
constexpr double kStaff = 76;
constexpr double kCape = 44;
constexpr double kHeadSize = 1.1;

// Colours of her outfit (all from the shared palette).
const Rgb kTunic = kCream;
const Rgb kLegging = kHeroCloakDark;
const Rgb kBoot = kEarth;
const Rgb kBelt = kEarthDark;
const Rgb kWood = Mix(kEarth, kCream, 0.22);
const Rgb kGem = Mix(kHeroCloak, kWhite, 0.35);
const Rgb kBlushPink = Mix(kHeroSkin, kUiRed, 0.45);

double Rad(double deg) { return deg * kPi / 180.0; }
Vec Add(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec Sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec Mul(Vec a, double k) { return {a.x * k, a.y * k}; }
Vec Lerp(Vec a, Vec b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
double Len(Vec a) { return std::hypot(a.x, a.y); }
// A vector shorter than 1e-9 has no direction, so straight down is returned instead of dividing by
// zero. This keeps a limb whose hand lies exactly on its shoulder free of NaN.
Vec Unit(Vec a) {
    double l = Len(a);
    return l > 1e-9 ? Vec{a.x / l, a.y / l} : Vec{0, -1};
}
Vec Perp(Vec a) { return {-a.y, a.x}; }  // a quarter turn counter-clockwise (y up)
// Direction at angle deg from upright, + towards the front.
Vec Dir(double deg) { return {std::sin(Rad(deg)), std::cos(Rad(deg))}; }
// Direction at angle deg from hanging straight down, + towards the back.
Vec Hang(double deg) { return {-std::sin(Rad(deg)), -std::cos(Rad(deg))}; }

// Tints the limbs on her far side 30% towards a dark brown shadow tone, so that they stand apart
// from the near limbs of the same base colour.
Rgb Far(Rgb c) { return Mix(c, Mix(kShadow, kEarthDark, 0.5), 0.3); }
Rgb Lighter(Rgb c, double t) { return Mix(c, kWhite, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, kShadow, t); }

// Two-bone chain from a towards c; the middle joint bends to the left of a->c when bend > 0.
// Returns the middle joint and moves c to the reachable end.
Vec SolveLimb(Vec a, Vec& c, double l1, double l2, double bend, bool* reached) {
    Vec d = Sub(c, a);
    double dist = Len(d);
    // The tiny margin keeps the chain just short of fully straight. For a leg the limit is 23 + 22
    // = 45, for an arm 15 + 14.5 = 29.5.
    double maxReach = l1 + l2 - 1e-6;
    // This must be decided before c is moved below. The tolerance lets a foot that is 0.05 too far
    // away count as reached, although its end is still pulled in.
    if (reached) *reached = dist <= maxReach + 0.05;
    if (dist > maxReach) {
        c = Add(a, Mul(Unit(d), maxReach));
        dist = maxReach;
    }
    // A target closer than the difference of the bones (1 for a leg, 0.5 for an arm) makes no
    // triangle. Only the distance used for the angle is raised, which also rules out dividing by
    // zero; c itself stays where it is.
    dist = std::max(dist, std::fabs(l1 - l2) + 1e-6);
    // The law of cosines gives the angle at a between the first bone and the line to c. For a leg
    // with its ankle 40 away: (529 + 1600 - 484) / (2 * 23 * 40) = 0.894, about 26.6 degrees.
    double cosA = (l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist);
    // Rounding can push the cosine slightly beyond 1, where acos would return NaN.
    double angA = std::acos(std::clamp(cosA, -1.0, 1.0));
    double base = std::atan2(d.y, d.x);
    // With y up, adding the angle turns counter-clockwise. For a leg pointing straight down (-90
    // degrees) the 26.6 degrees above give -63.4, so the knee goes forward; the arms pass -1 and
    // their elbows go back.
    double ang = base + (bend > 0 ? angA : -angA);
    return {a.x + l1 * std::cos(ang), a.y + l1 * std::sin(ang)};
}

// A pose solved into points, in figure units with y up and the front towards +x; mirroring and
// scaling happen later in the cairo matrix. Hands, ankles and soles hold the positions actually
// reached, which may differ from those the pose asked for.
struct Skeleton {
    Vec hip, u, v;  // hips; spine up and forward
    Vec shoulders, neck, head;
    double headAngle;  // degrees from upright, + forward
    Vec nearShoulder, farShoulder;
    Vec nearElbow, farElbow, nearHand, farHand;
    Vec nearHip, farHip, nearKnee, farKnee, nearAnkle, farAnkle;
    Vec nearSole, farSole;
    // Degrees, where a positive angle lifts the toe and a negative one lifts the heel.
    double nearToe, farToe;
    // staffDir is a unit vector from bottom to top, and both ends are derived from the near hand.
    Vec staffBottom, staffTop, staffDir;
    bool nearFootReached, farFootReached;
};

// A foot is given as x and y of its sole point and its tilt in degrees. The ankle sits kAnkle
// along the foot's own upward direction: a flat foot at (5, 0) has its ankle at (5, 4.5), and one
// tilted 90 degrees has it 4.5 behind the sole point.
Vec AnkleOf(const double foot[3]) {
    double f = Rad(foot[2]);
    return {foot[0] - std::sin(f) * kAnkle, foot[1] + std::cos(f) * kAnkle};
}

// Works outwards from the hips: spine, head and limb roots first, then the limbs, then the staff.
// The staff needs the near hand after it has been brought within reach, and the far hand may in
// turn depend on the staff.
Skeleton Solve(const Pose& p) {
    Skeleton s{};
    s.hip = {p.hipX, p.hipY};
    s.u = Dir(p.lean);
    // v is u turned a quarter clockwise, so it points out of her chest. Upright gives u = (0, 1)
    // and v = (1, 0); everything fixed to the torso is measured along these two and leans with it.
    s.v = {s.u.y, -s.u.x};
    s.shoulders = Add(s.hip, Mul(s.u, kSpine));
    s.neck = Add(s.shoulders, Mul(s.u, 1.5));
    // The head takes over only half of the lean, so she keeps looking ahead when she bends: lean
    // 20 and nod 5 tilt it by 15 degrees.
    s.headAngle = p.lean * 0.5 + p.nod;
    s.head = Add(s.neck, Mul(Dir(s.headAngle), 14.0));
    // The near shoulder sits 4 units further forward than the far one, which turns her chest
    // slightly towards the viewer.
    s.nearShoulder = Add(s.shoulders, Add(Mul(s.v, 1.0), Mul(s.u, -1.5)));
    s.farShoulder = Add(s.shoulders, Add(Mul(s.v, -3.0), Mul(s.u, -1.0)));

    s.nearHip = Add(s.hip, Mul(s.v, 1.0));
    s.farHip = Add(s.hip, Add(Mul(s.v, -1.5), Mul(s.u, 0.5)));
    s.nearSole = {p.nearFoot[0], p.nearFoot[1]};
    s.farSole = {p.farFoot[0], p.farFoot[1]};
    s.nearToe = p.nearFoot[2];
    s.farToe = p.farFoot[2];
    s.nearAnkle = AnkleOf(p.nearFoot);
    s.farAnkle = AnkleOf(p.farFoot);
    // SolveLimb overwrites the ankles, so the wanted positions are kept to measure how far each
    // one was moved.
    Vec na = s.nearAnkle, fa = s.farAnkle;
    s.nearKnee = SolveLimb(s.nearHip, s.nearAnkle, kThigh, kShin, 1, &s.nearFootReached);
    s.farKnee = SolveLimb(s.farHip, s.farAnkle, kThigh, kShin, 1, &s.farFootReached);
    // A foot that cannot reach follows the leg (in the air that is only a straight leg).
    s.nearSole = Add(s.nearSole, Sub(s.nearAnkle, na));
    // The shift is zero when the foot was in reach. Otherwise the sole moves by the same vector as
    // the ankle: an ankle pulled up by 3 takes the boot up by 3, and the boot stays attached to
    // the shin.
    s.farSole = Add(s.farSole, Sub(s.farAnkle, fa));

    s.nearHand = {p.nearHand[0], p.nearHand[1]};
    // The elbow is found with the opposite bend to the knees. The hand is pulled in to arm's
    // length if necessary, so it must be solved before the staff is placed through it.
    s.nearElbow = SolveLimb(s.nearShoulder, s.nearHand, kUpperArm, kForearm, -1, nullptr);
    s.staffDir = Dir(p.staffAngle);
    // staffGrip is the fraction of the staff below the near hand: at 0.5 the bottom end lies 38
    // units below it along the shaft.
    s.staffBottom = Sub(s.nearHand, Mul(s.staffDir, p.staffGrip * kStaff));
    s.staffTop = Add(s.staffBottom, Mul(s.staffDir, kStaff));
    // A negative farGrip means a free hand placed by the pose. Zero or more puts the hand on the
    // staff at that fraction from the bottom, and farHand of the pose is then ignored.
    s.farHand = p.farGrip >= 0 ? Add(s.staffBottom, Mul(s.staffDir, p.farGrip * kStaff))
                               : Vec{p.farHand[0], p.farHand[1]};
    // The hand may still be moved here: a grip more than about 29.5 from the far shoulder leaves
    // the shaft, because the arm keeps its length. Two-handed poses have to keep the grip within
    // that distance.
    s.farElbow = SolveLimb(s.farShoulder, s.farHand, kUpperArm, kForearm, -1, nullptr);
    return s;
}

// Paints the current path as a shaded part: base fill, a shade crescent on the lower right
// and a highlight rim on the upper left (both measured on the screen, whatever the figure's
// facing), optional markings clipped to the part, then the ink outline.
struct Brush {
    // Shared with the Dresser that owns this brush: paths are built on the context directly, and
    // the methods here paint them and use them up.
    cairo_t* cr;
    double ink;    // outline width, device pixels
    double scale;  // device pixels per figure unit
    bool soft;     // a gentle light-to-shade gradient under the crescents (large pictures)

    // The base colour of the current path: flat, or graded from the upper left of the
    // screen to the lower right.
    void SetBase(Rgb base) const {
        if (!soft) {
            SetColor(cr, base);
            return;
        }
        // The figure is drawn with y flipped and possibly mirrored, so its own box does not tell
        // where the light comes from. The corners are taken to device space, sorted there and
        // brought back, which makes the gradient start at the upper left of the screen for either
        // facing. The current path is left alone, and Part relies on that.
        double x0, y0, x1, y1;
        cairo_path_extents(cr, &x0, &y0, &x1, &y1);
        double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
        double dx0 = 1e9, dy0 = 1e9, dx1 = -1e9, dy1 = -1e9;
        for (int i = 0; i < 4; ++i) {
            cairo_user_to_device(cr, &xs[i], &ys[i]);
            dx0 = std::min(dx0, xs[i]);
            dy0 = std::min(dy0, ys[i]);
            dx1 = std::max(dx1, xs[i]);
            dy1 = std::max(dy1, ys[i]);
        }
        cairo_device_to_user(cr, &dx0, &dy0);  // the corners of the screen box, back in
        cairo_device_to_user(cr, &dx1, &dy1);  // figure space
        cairo_pattern_t* g = cairo_pattern_create_linear(dx0, dy0, dx1, dy1);
        Rgb a = Lighter(base, 0.2), c = Darker(base, 0.16);
        cairo_pattern_add_color_stop_rgb(g, 0.0, a.r, a.g, a.b);
        // The plain base colour sits a little before the middle, so that most of a part keeps a
        // colour close to the palette tone.
        cairo_pattern_add_color_stop_rgb(g, 0.45, base.r, base.g, base.b);
        cairo_pattern_add_color_stop_rgb(g, 1.0, c.r, c.g, c.b);
        cairo_set_source(cr, g);
        // The context holds its own reference to the pattern, so only the local one is dropped
        // here.
        cairo_pattern_destroy(g);
    }

    // Expects one finished path on the context and leaves none behind. depth scales the width of
    // both crescents, with 0 giving just the base fill; inside paints markings under the clip;
    // line scales the outline.
    void Part(Rgb base, double depth = 1.0, const std::function<void()>& inside = {},
              double line = 1.0) const {
        // The path is needed up to three more times, but clipping and filling use it up. The copy
        // is in user coordinates, so appending it under a translated matrix gives a shifted
        // outline.
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_save(cr);
        SetBase(base);
        cairo_fill_preserve(cr);
        // From here to the matching restore all painting stays within the part, so shifted copies
        // and markings may run past its edge.
        cairo_clip(cr);
        if (depth > 0) {
            // The shift is set in device pixels, up and to the left, and then converted, so
            // mirroring cannot move the shade to the other side. With ink 2, depth 1 and scale 3
            // it is 2.3 pixels, or (-0.77, +0.77) in figure units when facing right.
            double sx = -ink * 1.15 * depth, sy = sx;
            cairo_device_to_user_distance(cr, &sx, &sy);
            SetColor(cr, Darker(base, 0.42));
            // The whole part is flooded with the shade colour first. Filling the shifted copy with
            // the base colour then leaves only a strip along the lower right dark.
            cairo_paint(cr);
            cairo_save(cr);
            cairo_translate(cr, sx, sy);
            cairo_append_path(cr, path);
            // Path points are transformed as they are appended, so the copy stays shifted although
            // the matrix is put back before the fill.
            cairo_restore(cr);
            SetBase(base);
            cairo_fill(cr);
            double hx = ink * 0.6 * depth, hy = hx;
            cairo_device_to_user_distance(cr, &hx, &hy);
            // The outline and a copy moved down and right are filled with the even-odd rule, which
            // cancels their overlap. Of the two strips that remain, the lower right one lies
            // outside the clip, so only the upper left rim is painted.
            cairo_append_path(cr, path);
            cairo_save(cr);
            cairo_translate(cr, hx, hy);
            cairo_append_path(cr, path);
            cairo_restore(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            SetColor(cr, Lighter(base, 0.38));
            cairo_fill(cr);
            // The markings drawn by inside expect the normal winding rule.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        }
        if (inside) inside();
        cairo_restore(cr);
        // Restoring the context does not bring back an earlier path, so anything inside left over
        // has to be dropped before the outline is appended.
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_path_destroy(path);
        // The outline comes last and without the clip, so its full width shows, half of it outside
        // the edge, and it covers the borders of the shading.
        Line(line);
    }
    void Line(double widthFactor = 1.0, Rgb colour = kInk, double alpha = 1.0) const {
        // Stroke widths go through the matrix, so the pixel width is divided by the scale: ink 2
        // at scale 4 is 0.5 units, which comes out as 2 pixels again.
        cairo_set_line_width(cr, ink * widthFactor / scale);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, colour, alpha);
        cairo_stroke(cr);
    }
    void Fill(Rgb c, double alpha = 1.0) const {
        SetColor(cr, c, alpha);
        cairo_fill(cr);
    }
};

void MoveTo(cairo_t* cr, Vec p) { cairo_move_to(cr, p.x, p.y); }
void LineTo(cairo_t* cr, Vec p) { cairo_line_to(cr, p.x, p.y); }
void CurveTo(cairo_t* cr, Vec a, Vec b, Vec c) { cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y); }

// A tapered strand along a quadratic curve: hair, ribbons.
void Strand(cairo_t* cr, Vec p0, Vec p1, Vec p2, double w0, double w1, double bulge = 0.35) {
    // The curve is sampled into 20 straight pieces, with an edge point on either side of each
    // sample.
    const int n = 20;
    Vec left[n + 1], right[n + 1];
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        // Repeated interpolation gives both the curve point and, from a to b, the direction of the
        // curve there.
        Vec a = Lerp(p0, p1, t), b = Lerp(p1, p2, t);
        Vec pt = Lerp(a, b, t);
        Vec tan = Unit(Sub(b, a));
        // Half the width at t: an even taper, widened in the middle by bulge. Halfway down the
        // ponytail (9.0 to 0.6, bulge 0.55) it is 4.8 * 1.55 * 0.5 = 3.72.
        double w = (w0 + (w1 - w0) * t) * (1.0 + bulge * std::sin(t * kPi)) * 0.5;
        left[i] = Add(pt, Mul(Perp(tan), w));
        right[i] = Sub(pt, Mul(Perp(tan), w));
    }
    cairo_new_sub_path(cr);
    MoveTo(cr, left[0]);
    for (int i = 1; i <= n; ++i) LineTo(cr, left[i]);
    // Returning along the other side makes one closed outline, which Part can fill, clip and
    // stroke.
    for (int i = n; i >= 0; --i) LineTo(cr, right[i]);
    cairo_close_path(cr);
}

// Draws the parts of one solved figure. Each method paints over what is already there, so
// DrawFigure's calling order decides what hides what. Pose, skeleton and look are held by
// reference and must outlive the dresser.
struct Dresser {
    cairo_t* cr;
    Brush b;
    const Pose& p;
    const Skeleton& s;
    const Look& look;

    // Head space: origin at the head centre, x forward along the face, y up.
    Vec HeadPt(double x, double y) const {
        x *= kHeadSize;
        y *= kHeadSize;
        // headAngle counts forward, which is clockwise with y up, hence the minus sign. At 90
        // degrees the point (0, 10) lands 11 units in front of the head centre, kHeadSize
        // included.
        double a = -Rad(s.headAngle);
        return {s.head.x + x * std::cos(a) - y * std::sin(a),
                s.head.y + x * std::sin(a) + y * std::cos(a)};
    }
    // Torso space: x forward along v, y up along u, origin at the hips.
    Vec BodyPt(double x, double y) const { return Add(s.hip, Add(Mul(s.v, x), Mul(s.u, y))); }

    void HeadEllipse(double x, double y, double rx, double ry, double turn = 0) const {
        Vec c = HeadPt(x, y);
        // The head's tilt is taken off the ellipse's own turn, so features keep their place and
        // slant on the face as she nods.
        Ellipse(cr, c.x, c.y, rx * kHeadSize, ry * kHeadSize, turn - Rad(s.headAngle));
    }

    void Ponytail() const {
        Vec tie = HeadPt(-11.0, 4.0);
        Vec d = Hang(p.hair);
        Vec side = Perp(d);  // towards her front when the tail hangs down
        // The middle control point is pushed back and the tip slightly forward, which gives the
        // tail a soft bend at whatever angle the pose swings it.
        Vec p1 = Add(tie, Add(Mul(d, 13), Mul(side, -4.5)));
        Vec p2 = Add(tie, Add(Mul(d, 30), Mul(side, 2.5)));
        Strand(cr, tie, p1, p2, 9.0, 0.6, 0.55);
        b.Part(kHeroHair, 0.7, [&] {
            // Locks inside the tail.
            for (double k : {-1.6, 1.8}) {
                Vec a0 = Add(tie, Add(Mul(d, 5), Mul(side, k)));
                Vec a1 = Add(p1, Mul(side, k * 1.2));
                Vec a2 = Add(p2, Mul(side, -0.5));
                cairo_new_path(cr);
                MoveTo(cr, a0);
                // A cubic whose handles lie about two thirds of the way to a single control point
                // matches the quadratic curve used by Strand, so the drawn locks follow the tail's
                // own bend.
                CurveTo(cr, Lerp(a0, a1, 0.66), Lerp(a2, a1, 0.66), a2);
                b.Line(look.detail ? 0.4 : 0.3, Darker(kHeroHair, 0.45), look.detail ? 1.0 : 0.6);
            }
            Strand(cr, Add(tie, Add(Mul(d, 4), Mul(side, -2.5))), Add(p1, Mul(side, -1.0)),
                   Add(p2, Mul(side, -1.0)), 1.6, 0.2, 0.3);
            b.Fill(Lighter(kHeroHair, 0.35), 0.8);
        });
    }

    // The cape is two layers that share the back edge and its control points c1 and c2: a dark
    // lining first, then a slightly narrower outside over it. Changing the back edge of one means
    // changing it in the other.
    void Cape() const {
        Vec nape = BodyPt(-3.5, kSpine + 1.5);
        Vec back = BodyPt(-9.0, kSpine - 2.0);
        Vec hemBack = Add(Add(back, Mul(Hang(p.cape + 9), kCape)), Mul(Hang(p.cape + 90), 3.0));
        // The front corner follows only three quarters of the swing and the back corner all of it
        // plus 9 degrees, so the cape opens wider the further it flies.
        Vec hemFront = Add(BodyPt(-2.0, kSpine - 5.0), Mul(Hang(p.cape * 0.75), kCape - 6));
        Vec waist = BodyPt(-1.0, 10.0);
        Vec c1 = Add(back, Add(Mul(Hang(p.cape * 0.5), kCape * 0.4), Mul(Hang(p.cape + 90), -2)));
        // This handle arrives at a steeper angle than the one leaving the shoulders, which makes
        // the cloth curl outwards near the hem.
        Vec c2 = Sub(hemBack, Mul(Hang(p.cape * 1.1 + 4), kCape * 0.4));
        Vec hemDir = Sub(hemFront, hemBack);
        // Perp of a hem running forward points up, so the negative factor pushes the handles 2.4
        // down and the hem hangs in two shallow scallops.
        Vec out = Mul(Unit(Perp(hemDir)), -2.4);
        auto hem = [&](bool start) {
            if (start) MoveTo(cr, hemBack);
            Vec m = Lerp(hemBack, hemFront, 0.5);
            CurveTo(cr, Add(Lerp(hemBack, m, 0.35), out), Add(Lerp(hemBack, m, 0.75), out), m);
            CurveTo(cr, Add(Lerp(m, hemFront, 0.25), out), Add(Lerp(m, hemFront, 0.7), out),
                    hemFront);
        };
        // Lining, seen where the cape swings away from her back.
        cairo_new_sub_path(cr);
        MoveTo(cr, back);
        CurveTo(cr, c1, c2, hemBack);
        // The current point is already at hemBack, so the hem continues the outline instead of
        // starting a new one.
        hem(false);
        CurveTo(cr, Lerp(hemFront, waist, 0.5), waist, waist);
        LineTo(cr, BodyPt(-1.0, kSpine));
        cairo_close_path(cr);
        b.Part(kHeroCloakDark, 0.5);
        // The outside, from the shoulders to a little inside the front edge.
        Vec innerFront = Lerp(hemFront, hemBack, 0.28);
        cairo_new_sub_path(cr);
        MoveTo(cr, nape);
        CurveTo(cr, Lerp(nape, back, 0.4), Add(back, Mul(s.u, 1.5)), back);
        CurveTo(cr, c1, c2, hemBack);
        // The hem is worked out anew for the shorter span, because innerFront lies 28% in from the
        // front corner. The strip left over is where the lining shows.
        Vec m = Lerp(hemBack, innerFront, 0.5);
        CurveTo(cr, Add(Lerp(hemBack, m, 0.35), out), Add(Lerp(hemBack, m, 0.75), out), m);
        CurveTo(cr, Add(Lerp(m, innerFront, 0.25), out), Add(Lerp(m, innerFront, 0.7), out),
                innerFront);
        CurveTo(cr, Lerp(innerFront, BodyPt(-5.0, 16.0), 0.5), BodyPt(-4.0, 20.0),
                BodyPt(-2.0, kSpine));
        cairo_close_path(cr);
        b.Part(kHeroCloak, 1.0, [&] {
            cairo_new_path(cr);
            // The trim retraces the lower edge of the outline above and needs the same control
            // points. The clip cuts away the outer half of the stroke, so about 0.8 ink of gold
            // remains inside.
            MoveTo(cr, hemBack);
            CurveTo(cr, Add(Lerp(hemBack, m, 0.35), out), Add(Lerp(hemBack, m, 0.75), out), m);
            CurveTo(cr, Add(Lerp(m, innerFront, 0.25), out), Add(Lerp(m, innerFront, 0.7), out),
                    innerFront);
            cairo_set_line_width(cr, b.ink * 1.6 / b.scale);
            SetColor(cr, kGold);
            cairo_stroke(cr);
            // Folds falling from the shoulders.
            for (double k : {0.3, 0.62}) {
                Vec top = Lerp(back, BodyPt(-3.0, kSpine - 6.0), k);
                // The folds end at 0.27 and 0.558 along the hem, a little nearer to the back than
                // where they start between the shoulders.
                Vec end = Lerp(hemBack, innerFront, k * 0.9);
                Vec mid = Add(Lerp(top, end, 0.5), Mul(Hang(p.cape + 90), 1.5));
                cairo_new_path(cr);
                MoveTo(cr, top);
                CurveTo(cr, Lerp(top, mid, 0.7), Lerp(end, mid, 0.7), end);
                b.Line(look.detail ? 0.5 : 0.4, Darker(kHeroCloak, 0.55), look.detail ? 0.9 : 0.45);
            }
        });
        // The hood, folded down on her back.
        Vec hood = BodyPt(-6.5, kSpine + 0.5);
        Ellipse(cr, hood.x, hood.y, 6.8, 4.5, Rad(-p.lean) + 0.45);
        b.Part(kHeroCloak, 0.6);
    }

    // Built from the forearm up to the shoulder, so each later piece covers the outlined end of
    // the one before and the joints show no ink rings.
    void Arm(bool nearSide, bool crossing = false) const {
        Rgb skin = nearSide ? kHeroSkin : Far(kHeroSkin);
        Rgb sleeve = nearSide ? kTunic : Far(kTunic);
        Rgb bracer = nearSide ? kBoot : Far(kBoot);
        Vec sh = nearSide ? s.nearShoulder : s.farShoulder;
        Vec el = nearSide ? s.nearElbow : s.farElbow;
        Vec hd = nearSide ? s.nearHand : s.farHand;
        // The forearm stops at 80% of the way to the wrist point; the bracer and the round hand
        // cover its end.
        Capsule(cr, el, 2.2, Lerp(el, hd, 0.8), 2.0);
        b.Part(skin, 0.4);
        Capsule(cr, Lerp(el, hd, 0.4), 2.6, Lerp(el, hd, 0.75), 2.5);
        b.Part(bracer, 0.4);
        Circle(cr, hd.x, hd.y, 2.9);
        b.Part(skin, 0.4);
        // An arm reaching across her body shows from the upper arm on; its shoulder is hidden.
        Capsule(cr, Lerp(sh, el, crossing ? 0.35 : 0.2), 2.7, el, 2.3);
        b.Part(sleeve, 0.5);
        if (crossing) return;
        Capsule(cr, sh, 4.0, Lerp(sh, el, 0.3), 3.4);
        b.Part(sleeve, 0.6);
    }

    // The foot comes first and the thigh last, so the boot shaft hides the top of the foot and the
    // thigh hides the knee end of the shin.
    void Leg(bool nearSide) const {
        Rgb legging = nearSide ? kLegging : Far(kLegging);
        Rgb boot = nearSide ? kBoot : Far(kBoot);
        Rgb cuff = nearSide ? kGold : Far(kGold);
        Vec hp = nearSide ? s.nearHip : s.farHip;
        Vec kn = nearSide ? s.nearKnee : s.farKnee;
        Vec an = nearSide ? s.nearAnkle : s.farAnkle;
        Vec so = nearSide ? s.nearSole : s.farSole;
        double toe = Rad(nearSide ? s.nearToe : s.farToe);
        // The foot: a rounded boot toe around the sole point.
        auto fp = [&](double x, double y) {
            // Foot space has its origin at the sole point, x towards the toe and y up from the
            // sole; turning it by the toe angle matches the way AnkleOf places the ankle.
            return Vec{so.x + x * std::cos(toe) - y * std::sin(toe),
                       so.y + x * std::sin(toe) + y * std::cos(toe)};
        };
        cairo_new_sub_path(cr);
        MoveTo(cr, fp(-4.0, 0.0));
        LineTo(cr, fp(6.5, 0.0));
        CurveTo(cr, fp(10.0, 0.0), fp(10.2, 4.0), fp(6.5, 5.0));
        CurveTo(cr, fp(4.5, 5.6), fp(2.5, 6.6), fp(1.5, 8.5));
        LineTo(cr, fp(-3.6, 8.5));
        CurveTo(cr, fp(-4.4, 6.0), fp(-4.6, 2.0), fp(-4.0, 0.0));
        cairo_close_path(cr);
        b.Part(boot, 0.6);
        Vec bootTop = Lerp(kn, an, 0.38);
        Capsule(cr, kn, 3.5, an, 2.9);
        b.Part(legging, 0.5);
        Capsule(cr, bootTop, 3.8, an, 3.4);
        b.Part(boot, 0.6, [&] {
            // Leaves only the marking out of small pictures; the boot itself is still shaded and
            // outlined.
            if (!look.detail) return;
            Vec sd = Unit(Sub(an, kn)), sp = Perp(sd);
            Vec st = Lerp(bootTop, an, 0.62);
            cairo_new_path(cr);
            MoveTo(cr, Add(st, Mul(sp, 4.0)));
            LineTo(cr, Add(Sub(st, Mul(sp, 4.0)), Mul(sd, 1.5)));
            b.Line(0.45, Darker(boot, 0.5));
        });
        // Boot cuff: a band across the shin.
        Vec sd = Unit(Sub(an, kn)), sp = Perp(sd);
        // The band runs from 30% to 42% of the shin, so it covers the upper rim of the boot at
        // 38%. Moving bootTop means moving the cuff with it.
        Vec c0 = Lerp(kn, an, 0.3), c1 = Lerp(kn, an, 0.42);
        cairo_new_sub_path(cr);
        MoveTo(cr, Add(c0, Mul(sp, 4.3)));
        LineTo(cr, Add(c1, Mul(sp, 4.1)));
        LineTo(cr, Sub(c1, Mul(sp, 4.1)));
        LineTo(cr, Sub(c0, Mul(sp, 4.3)));
        cairo_close_path(cr);
        b.Part(cuff, 0.3);
        Capsule(cr, hp, 5.0, kn, 3.7);
        b.Part(legging, 0.7);
    }

    void Torso() const {
        // Skirt of the tunic: its hem follows the thighs.
        Vec tn = Unit(Sub(s.nearKnee, s.nearHip)), tf = Unit(Sub(s.farKnee, s.farHip));
        // The dot products tell how far each thigh points forward. The leading thigh shapes the
        // front of the skirt and the other the rear, so it does not matter which leg is in front.
        double dn = tn.x * s.v.x + tn.y * s.v.y, df = tf.x * s.v.x + tf.y * s.v.y;
        // The cloth hangs between the thighs and straight down from the hips.
        Vec down = Mul(s.u, -1.0);
        // The cloth follows the thigh by 60%. Sitting upright with a level thigh, (0, -1) and (1,
        // 0) mix to (0.6, -0.4), so the hem rises forward but still droops.
        Vec front = Unit(Lerp(down, dn >= df ? tn : tf, 0.6));
        Vec rear = Unit(Lerp(down, dn >= df ? tf : tn, 0.6));
        // The corner lies 13 along the cloth and 8 across it; Perp of a direction pointing down
        // points forward, so adding moves to the front and the rear corner subtracts.
        Vec hemFront = Add(s.hip, Add(Mul(front, 13.0), Mul(Perp(front), 8.0)));
        Vec hemBack = Add(s.hip, Sub(Mul(rear, 13.0), Mul(Perp(rear), 8.5)));
        Vec waistFront = BodyPt(5.2, 10.0), waistBack = BodyPt(-5.4, 10.0);
        Vec mid = Lerp(hemBack, hemFront, 0.5);
        Vec sag = Mul(Unit(Perp(Sub(hemFront, hemBack))), -1.8);
        // Draws on from hemBack, which has to be the current point. It serves both the outline and
        // the coloured band, so the two cannot drift apart.
        auto hem = [&] {
            CurveTo(cr, Add(Lerp(hemBack, mid, 0.6), sag), Add(Lerp(mid, hemFront, 0.4), sag),
                    hemFront);
        };
        cairo_new_sub_path(cr);
        MoveTo(cr, waistBack);
        CurveTo(cr, BodyPt(-7.0, 5.0), Lerp(waistBack, hemBack, 0.7), hemBack);
        hem();
        CurveTo(cr, Lerp(waistFront, hemFront, 0.7), BodyPt(6.8, 5.0), waistFront);
        cairo_close_path(cr);
        b.Part(kTunic, 1.0, [&] {
            cairo_new_path(cr);
            MoveTo(cr, hemBack);
            hem();
            cairo_set_line_width(cr, b.ink * 1.8 / b.scale);
            SetColor(cr, kHeroCloak);
            cairo_stroke(cr);
            if (look.detail) {
                for (int k = 1; k < 8; ++k) {  // embroidery on the hem band
                    double t = k / 8.0;
                    // Repeats the cubic of hem() step by step to find its point at t, so the
                    // control points here must stay equal to those in hem(). The seven dots fall
                    // at 1/8 to 7/8, leaving the corners free.
                    Vec a = Lerp(Lerp(hemBack, Add(Lerp(hemBack, mid, 0.6), sag), t),
                                 Lerp(Add(Lerp(hemBack, mid, 0.6), sag),
                                      Add(Lerp(mid, hemFront, 0.4), sag), t), t);
                    Vec c = Lerp(Lerp(Add(Lerp(hemBack, mid, 0.6), sag),
                                      Add(Lerp(mid, hemFront, 0.4), sag), t),
                                 Lerp(Add(Lerp(mid, hemFront, 0.4), sag), hemFront, t), t);
                    Vec pt = Lerp(a, c, t);
                    Circle(cr, pt.x, pt.y, 0.55);
                    b.Fill(kGold);
                }
                for (double t : {0.3, 0.62}) {
                    MoveTo(cr, Lerp(waistBack, waistFront, t));
                    // The lower ends are spread away from the middle, 0.3 going to 0.24 and 0.62
                    // to 0.656, so the folds fan out towards the hem.
                    LineTo(cr, Lerp(hemBack, hemFront, t + (t - 0.5) * 0.3));
                    b.Line(0.4, Darker(kTunic, 0.35));
                }
            }
        });
        // Bodice, narrow at the waist.
        cairo_new_sub_path(cr);
        MoveTo(cr, BodyPt(-5.4, 9.0));
        CurveTo(cr, BodyPt(-6.8, 15.0), BodyPt(-7.2, 20.0), BodyPt(-6.5, 25.0));
        CurveTo(cr, BodyPt(-4.0, 27.5), BodyPt(1.0, 28.0), BodyPt(4.5, 26.5));
        CurveTo(cr, BodyPt(7.2, 23.0), BodyPt(7.8, 18.0), BodyPt(6.0, 14.0));
        CurveTo(cr, BodyPt(5.2, 12.0), BodyPt(5.2, 10.0), BodyPt(5.2, 9.0));
        cairo_close_path(cr);
        b.Part(kTunic, 1.0, [&] {
            // Laced front panel.
            cairo_new_path(cr);
            MoveTo(cr, BodyPt(2.5, 10.0));
            CurveTo(cr, BodyPt(4.0, 15.0), BodyPt(4.5, 20.0), BodyPt(4.0, 25.0));
            // The panel runs past the front of the bodice on purpose; the clip trims it to the
            // body's outline.
            LineTo(cr, BodyPt(8.0, 25.0));
            LineTo(cr, BodyPt(8.0, 10.0));
            cairo_close_path(cr);
            b.Fill(kHeroCloakDark);
            if (look.detail) {  // lacing
                cairo_new_path(cr);
                for (int k = 0; k <= 6; ++k) {
                    // Odd and even points alternate between two columns, giving one zigzag from
                    // height 11 up to 24.2.
                    Vec q = BodyPt(k % 2 ? 5.6 : 3.6, 11.0 + k * 2.2);
                    if (k == 0)
                        MoveTo(cr, q);
                    else
                        LineTo(cr, q);
                }
                b.Line(0.35, kGold);
            }
        });
        // Belt and buckle.
        cairo_new_sub_path(cr);
        // Spans heights 8 to 11.5 and so hides the seam where the bodice, starting at 9, overlaps
        // the skirt, ending at 10.
        MoveTo(cr, BodyPt(-6.0, 8.0));
        LineTo(cr, BodyPt(5.6, 8.0));
        LineTo(cr, BodyPt(5.9, 11.5));
        LineTo(cr, BodyPt(-6.2, 11.5));
        cairo_close_path(cr);
        b.Part(kBelt, 0.4);
        Vec bk = BodyPt(4.0, 9.7);
        Ellipse(cr, bk.x, bk.y, 2.0, 2.3);
        b.Part(kGold, 0.4);
        // A pouch at the back of the belt.
        Vec pouch = BodyPt(-6.5, 6.5);
        Ellipse(cr, pouch.x, pouch.y, 3.0, 3.6, -Rad(p.lean));
        b.Part(kBoot, 0.5);
        // Neck.
        Capsule(cr, BodyPt(0.5, kSpine - 2.0), 2.6, Add(s.neck, Mul(s.u, 3.0)), 2.4);
        // The neck is painted with the torso because the mantle and the head, drawn later, have to
        // cover its lower and upper ends.
        b.Part(kHeroSkin, 0.4);
    }

    void Mantle() const {
        // Heights are counted from the shoulders, so the mantle stays in place if kSpine changes.
        auto q = [&](double x, double y) { return BodyPt(x, kSpine + y); };
        cairo_new_sub_path(cr);
        MoveTo(cr, q(-4.5, 2.8));
        CurveTo(cr, q(-1.0, 3.8), q(3.0, 3.4), q(5.2, 1.2));
        CurveTo(cr, q(9.0, -1.5), q(9.8, -5.5), q(8.8, -9.0));
        CurveTo(cr, q(4.0, -10.8), q(-3.0, -10.8), q(-9.0, -8.5));
        CurveTo(cr, q(-10.5, -4.0), q(-8.5, 1.0), q(-4.5, 2.8));
        cairo_close_path(cr);
        b.Part(kHeroCloak, 1.0, [&] {
            cairo_new_path(cr);
            // Same control points as the lower edge of the outline, so the gold border lies
            // exactly along it.
            MoveTo(cr, q(8.8, -9.0));
            CurveTo(cr, q(4.0, -10.8), q(-3.0, -10.8), q(-9.0, -8.5));
            cairo_set_line_width(cr, b.ink * 1.8 / b.scale);
            SetColor(cr, kGold);
            cairo_stroke(cr);
        });
        Vec clasp = q(4.6, 0.4);
        Circle(cr, clasp.x, clasp.y, 2.0);
        b.Part(kGold, 0.3);
    }

    void Eye(double x, double y, double rx, double ry) const {
        double a = -Rad(s.headAngle);
        // Calm and joyful eyes are closed and need just one stroke: calm bows downwards, joy
        // upwards. The other faces go on to the open eye below.
        switch (p.face) {
            case kCalm: {
                MoveTo(cr, HeadPt(x - rx * 1.1, y - 0.4));
                CurveTo(cr, HeadPt(x - rx * 0.5, y - 2.0), HeadPt(x + rx * 0.5, y - 2.0),
                        HeadPt(x + rx * 1.1, y - 0.4));
                b.Line(0.7);
                return;
            }
            case kJoy: {
                MoveTo(cr, HeadPt(x - rx * 1.1, y - 1.2));
                CurveTo(cr, HeadPt(x - rx * 0.5, y + 1.2), HeadPt(x + rx * 0.5, y + 1.2),
                        HeadPt(x + rx * 1.1, y - 1.2));
                b.Line(0.7);
                return;
            }
            default:
                break;
        }
        // Focus squeezes the eye to 78% of its height. The centre is lowered by the same loss, so
        // the lower edge stays put and only the upper one drops: for ry 3.4 the centre sinks by
        // 0.75 and the bottom remains at y - 3.4.
        double sq = p.face == kFocus ? 0.78 : 1.0;
        double k = kHeadSize;
        Vec c = HeadPt(x, y - (1 - sq) * ry);
        Ellipse(cr, c.x, c.y, rx * k, ry * sq * k, a);
        b.Fill(kInk);
        Vec iris = HeadPt(x + 0.1, y - ry * 0.38 - (1 - sq) * ry);
        Ellipse(cr, iris.x, iris.y, rx * 0.72 * k, ry * 0.5 * sq * k, a);
        b.Fill(Mix(kHeroCloak, kWhite, 0.2));
        Vec hl = HeadPt(x - rx * 0.3, y + ry * 0.35 * sq - (1 - sq) * ry);
        // The minimum radius keeps the glint visible in the narrow eye, where 1.5 * 0.42 * 1.1
        // gives only 0.69.
        Circle(cr, hl.x, hl.y, std::max(0.8, rx * 0.42 * k));
        b.Fill(kWhite);
        if (look.detail) {
            Vec hl2 = HeadPt(x + rx * 0.35, y - ry * 0.6 * sq);
            Circle(cr, hl2.x, hl2.y, rx * 0.2 * k);
            b.Fill(kWhite, 0.8);
            // Upper lid with a flick at the outer corner.
            MoveTo(cr, HeadPt(x - rx * 1.2, y + ry * 0.5 * sq));
            CurveTo(cr, HeadPt(x - rx * 0.6, y + ry * 1.12 * sq),
                    HeadPt(x + rx * 0.6, y + ry * 1.12 * sq), HeadPt(x + rx * 1.15, y + ry * 0.6 * sq));
            b.Line(0.85);
            MoveTo(cr, HeadPt(x - rx * 1.0, y + ry * 0.75 * sq));
            LineTo(cr, HeadPt(x - rx * 1.55, y + ry * 0.95 * sq));
            b.Line(0.6);
        }
    }

    // Layers the head from back to front: rear hair, ribbon, face, features, fringe, side lock.
    // The fringe comes after the eyes, so its tips can fall across them.
    void Head() const {
        // Hair behind the face.
        HeadEllipse(-2.5, 1.5, 14.8, 14.4);
        HeadEllipse(-7.0, -6.5, 8.0, 8.5);
        b.Part(kHeroHair, 1.0, [&] {
            if (!look.detail) return;
            for (double k : {-9.0, -4.0}) {
                MoveTo(cr, HeadPt(k + 4.0, 14.0));
                CurveTo(cr, HeadPt(k - 6.0, 10.0), HeadPt(k - 7.0, -2.0), HeadPt(k - 3.0, -12.0));
                b.Line(0.4, Darker(kHeroHair, 0.45));
            }
        });
        // Ribbon at the ponytail.
        HeadEllipse(-12.6, 6.6, 2.2, 3.4, 0.7);
        b.Part(kGold, 0.3, {}, 0.8);
        HeadEllipse(-13.0, 1.6, 2.0, 3.0, -0.5);
        b.Part(kGold, 0.3, {}, 0.8);
        HeadEllipse(-12.2, 4.0, 1.5, 1.5);
        b.Part(Mix(kGold, kUiRed, 0.2), 0.2, {}, 0.8);
        // Face: round cheek, a small nose and chin towards the front.
        cairo_new_sub_path(cr);
        MoveTo(cr, HeadPt(1.0, 12.0));
        CurveTo(cr, HeadPt(8.5, 12.0), HeadPt(13.4, 7.0), HeadPt(13.6, 1.0));
        CurveTo(cr, HeadPt(13.8, -1.2), HeadPt(14.6, -2.4), HeadPt(14.3, -3.4));
        CurveTo(cr, HeadPt(14.0, -4.4), HeadPt(13.2, -4.6), HeadPt(13.0, -5.6));
        CurveTo(cr, HeadPt(12.6, -9.0), HeadPt(10.5, -12.2), HeadPt(6.0, -12.8));
        CurveTo(cr, HeadPt(1.0, -13.2), HeadPt(-4.5, -11.5), HeadPt(-6.5, -8.0));
        CurveTo(cr, HeadPt(-8.5, -3.0), HeadPt(-7.0, 12.0), HeadPt(1.0, 12.0));
        cairo_close_path(cr);
        b.Part(kHeroSkin, 0.8);
        // Cheeks, eyes, mouth.
        HeadEllipse(3.0, -6.6, 2.5, 1.3);
        b.Fill(kBlushPink, 0.6);
        HeadEllipse(12.0, -6.6, 1.2, 1.1);
        b.Fill(kBlushPink, 0.5);
        Eye(5.0, -1.8, 2.3, 3.4);
        // The eye next to the front edge of the face is narrower, 1.5 against 2.3, because the
        // head is seen partly from the side.
        Eye(11.0, -1.8, 1.5, 3.2);
        switch (p.face) {
            case kShout: {
                HeadEllipse(9.3, -9.0, 1.8, 2.2);
                b.Fill(Mix(kInk, kUiRed, 0.45));
                HeadEllipse(9.3, -10.1, 1.0, 0.7);
                b.Fill(Mix(kUiRed, kHeroSkin, 0.3));
                break;
            }
            case kFocus:
                MoveTo(cr, HeadPt(7.9, -9.2));
                LineTo(cr, HeadPt(10.8, -8.8));
                b.Line(0.6);
                break;
            case kJoy:
                MoveTo(cr, HeadPt(7.2, -8.0));
                CurveTo(cr, HeadPt(8.0, -11.2), HeadPt(10.9, -11.0), HeadPt(11.6, -8.0));
                LineTo(cr, HeadPt(7.2, -8.0));
                b.Fill(Mix(kInk, kUiRed, 0.45));
                break;
            // Calm and the remaining faces share this small smile.
            default:
                MoveTo(cr, HeadPt(7.6, -8.4));
                CurveTo(cr, HeadPt(8.5, -10.2), HeadPt(10.3, -10.2), HeadPt(11.1, -8.4));
                b.Line(0.6);
                break;
        }
        // Fringe over the forehead: soft locks combed forward, each with a rounded front
        // edge falling to its tip and a short edge back up to the next parting.
        struct Lock {
            Vec tip, parting;
        };
        // Listed from the front of the head to the back, because the outline walks through them in
        // one go; another order would make it cross itself.
        const Lock locks[] = {{{14.6, 1.2}, {11.8, 7.0}},
                              {{9.6, 2.6}, {6.8, 7.6}},
                              {{4.4, 3.6}, {1.6, 8.2}},
                              {{-1.0, 4.8}, {-4.5, 8.4}}};
        cairo_new_sub_path(cr);
        MoveTo(cr, HeadPt(-12.0, 4.0));
        CurveTo(cr, HeadPt(-12.5, 13.5), HeadPt(-3.0, 18.0), HeadPt(4.5, 15.8));
        CurveTo(cr, HeadPt(11.5, 13.8), HeadPt(15.6, 9.5), HeadPt(15.4, 6.5));
        // Must equal the end of the curve just above, since the first lock's handle is set from
        // it. After that each lock starts at the parting of the previous one.
        Vec from{15.4, 6.5};
        for (const Lock& l : locks) {
            CurveTo(cr, HeadPt(from.x + 0.2, from.y - 2.8), HeadPt(l.tip.x + 1.6, l.tip.y + 1.2),
                    HeadPt(l.tip.x, l.tip.y));
            CurveTo(cr, HeadPt(l.tip.x - 0.6, l.tip.y + 2.0), HeadPt(l.parting.x + 1.0, l.parting.y - 1.2),
                    HeadPt(l.parting.x, l.parting.y));
            from = l.parting;
        }
        CurveTo(cr, HeadPt(-6.0, 7.0), HeadPt(-9.0, 6.0), HeadPt(-12.0, 4.0));
        cairo_close_path(cr);
        b.Part(kHeroHair, 0.8, [&] {
            double w = look.detail ? 0.4 : 0.3;
            for (double x0 : {-6.0, 0.5, 6.5}) {
                MoveTo(cr, HeadPt(x0 - 2.5, 14.5));
                CurveTo(cr, HeadPt(x0, 13.5), HeadPt(x0 + 2.0, 11.0), HeadPt(x0 + 2.5, 8.5));
                b.Line(w, Darker(kHeroHair, 0.45));
            }
            HeadEllipse(-2.0, 12.5, 4.5, 1.3, 0.25);
            b.Fill(Lighter(kHeroHair, 0.45), 0.8);
        });
        // Side lock in front of the ear.
        Strand(cr, HeadPt(-4.0, 7.0), HeadPt(-7.0, -3.0), HeadPt(-3.5, -13.5), 6.0, 1.0);
        b.Part(kHeroHair, 0.6);
        // The brows come after the hair so that the fringe does not hide them; both slope down
        // towards the middle for a determined look.
        if (p.face == kFocus) {
            MoveTo(cr, HeadPt(2.6, 5.2));
            LineTo(cr, HeadPt(7.0, 3.4));
            b.Line(0.75);
            MoveTo(cr, HeadPt(10.0, 3.4));
            LineTo(cr, HeadPt(12.8, 4.4));
            b.Line(0.65);
        }
    }

    // Draws shaft, wrapping, foot cap, glow, wings, ring and gem in that order. The near arm has
    // to be drawn after it so that the hand closes over the shaft.
    void Staff() const {
        Vec bot = s.staffBottom, top = s.staffTop, d = s.staffDir;
        Capsule(cr, bot, 2.0, top, 2.0);
        b.Part(kWood, 0.5, [&] {
            if (!look.detail) return;
            for (double t : {0.12, 0.3, 0.5, 0.7}) {  // grain
                Vec g0 = Add(Lerp(bot, top, t), Mul(Perp(d), 0.6));
                cairo_new_path(cr);
                MoveTo(cr, g0);
                LineTo(cr, Add(g0, Mul(d, 7.0)));
                b.Line(0.3, Darker(kWood, 0.4));
            }
        });
        // Leather wrapped around the grip, just above the top hand.
        Vec w0 = Add(top, Mul(d, -15.0)), w1 = Add(top, Mul(d, -7.0));
        Capsule(cr, w0, 2.45, w1, 2.45);
        b.Part(kBoot, 0.4, [&] {
            for (int k = 1; k < 4; ++k) {
                Vec c = Lerp(w0, w1, k / 4.0);
                cairo_new_path(cr);
                MoveTo(cr, Add(c, Add(Mul(Perp(d), 2.6), Mul(d, -0.8))));
                LineTo(cr, Add(c, Add(Mul(Perp(d), -2.6), Mul(d, 0.8))));
                b.Line(0.3, Darker(kBoot, 0.5));
            }
        }, 0.8);
        Capsule(cr, bot, 2.4, Add(bot, Mul(d, 3.0)), 2.4);
        b.Part(kGold, 0.3);
        // The ring's centre lies 5 beyond the top end, so the ornament adds to kStaff and the
        // reported staffTop is below the gem.
        Vec ring = Add(top, Mul(d, 5.0));
        // Painted before the ring so the light appears behind it. Its radius grows from 7 towards
        // 13 as glow goes from 0 to 1.
        if (p.glow > 0) Glow(cr, ring.x, ring.y, 7.0 + 6.0 * p.glow, kHolyLight, 0.9 * p.glow);
        // Gold ring with wings, holding the gem; small parts get a finer outline.
        const double fine = look.detail ? 0.8 : 0.6;
        Vec side = Perp(d);
        for (int sign : {-1, 1}) {
            // The sign mirrors each wing across the shaft; both start 5 out from the ring's
            // centre, so the ring drawn next covers their roots.
            Vec w0 = Add(ring, Mul(side, sign * 5.0));
            cairo_new_sub_path(cr);
            MoveTo(cr, Add(w0, Mul(d, -1.5)));
            CurveTo(cr, Add(w0, Add(Mul(side, sign * 3.5), Mul(d, 1.0))),
                    Add(w0, Add(Mul(side, sign * 2.5), Mul(d, 5.5))),
                    Add(w0, Add(Mul(side, sign * 0.5), Mul(d, 6.0))));
            CurveTo(cr, Add(w0, Add(Mul(side, sign * 1.0), Mul(d, 3.0))),
                    Add(w0, Mul(d, 1.5)), Add(w0, Mul(d, 1.5)));
            cairo_close_path(cr);
            b.Part(kGold, 0.3, {}, fine);
        }
        Circle(cr, ring.x, ring.y, 5.6);
        b.Part(kGold, 0.4, {}, fine);
        Rgb gem = Mix(kGem, kHolyLight, p.glow);
        Circle(cr, ring.x, ring.y, 3.9);
        b.Part(gem, 0.4, {}, fine);
        Vec hl = Add(ring, Add(Mul(side, 1.1), Mul(d, 1.1)));
        Circle(cr, hl.x, hl.y, 1.0);
        b.Fill(kWhite);
        // The sparkle appears only above a faint glow. Its opacity is capped because glow * 1.2
        // passes 1 from about 0.83 on.
        if (p.glow > 0.15) {
            SetColor(cr, kWhite, std::min(1.0, p.glow * 1.2));
            Sparkle(cr, ring.x, ring.y, 5.0 + 6.0 * p.glow, 0.18, 0.0);
            cairo_fill(cr);
        }
    }
};

}  // namespace

// Gives the joints without drawing and without DrawFigure's check of the feet. They are in figure
// units with y up, before offset, scale and mirroring.
Joints SolvePose(const Pose& pose) {
    Skeleton s = Solve(pose);
    return {s.hip, s.neck, s.head, s.nearHand, s.farHand, s.staffBottom, s.staffTop};
}

// Draws the pose with its origin at (x, y) on the canvas. The returned joints stay in figure
// units: a joint (jx, jy) appears at x + scale * jx, or x - scale * jx when mirrored, and y -
// scale * jy.
Joints DrawFigure(cairo_t* cr, const Pose& pose, double x, double y, const Look& look) {
    Skeleton s = Solve(pose);
    // Only a foot at or below ground level has to reach its place; a raised foot may fall short
    // and simply straightens the leg. The check comes before the context is touched.
    if (pose.nearFoot[1] <= 0.0 && !s.nearFootReached)
        Fail("heroine pose: the near foot cannot reach the ground");
    if (pose.farFoot[1] <= 0.0 && !s.farFootReached)
        Fail("heroine pose: the far foot cannot reach the ground");
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The negative y scale turns cairo's downward axis into the figure's upward one, and mirroring
    // flips only x. Part undoes both for its shading by working in device pixels.
    cairo_scale(cr, look.mirror ? -look.scale : look.scale, -look.scale);
    Dresser d{cr, Brush{cr, look.ink, look.scale, look.detail}, pose, s, look};
    // The far arm passes in front of her body when its hand reaches forward.
    Vec reach = Sub(s.farHand, s.farShoulder);
    // How far the far hand lies in front of its shoulder, measured along the chest direction so
    // that leaning does not distort it.
    double forward = reach.x * s.v.x + reach.y * s.v.y;
    // A free hand must be more than 9 units forward, but one holding the staff only 2, since the
    // staff itself is drawn in front of her body.
    bool farArmInFront = forward > 9.0 || (pose.farGrip >= 0 && forward > 2.0);
    d.Ponytail();
    d.Cape();
    if (!farArmInFront) d.Arm(false);
    d.Leg(false);
    d.Leg(true);
    d.Torso();
    d.Mantle();
    // Drawn after the mantle to lie over it, and without its shoulder cap, which would otherwise
    // appear on top of her chest.
    if (farArmInFront) d.Arm(false, true);
    // A staff raised behind her goes behind her head, so that her face stays clear.
    bool staffBehind = pose.staffAngle < -30.0;
    // Beyond 30 degrees of backward tilt, staff and near arm go down before the head. In either
    // branch the staff precedes the arm, so the hand stays on top of the shaft.
    if (staffBehind) {
        d.Staff();
        d.Arm(true);
    }
    d.Head();
    if (!staffBehind) {
        d.Staff();
        d.Arm(true);
    }
    cairo_restore(cr);
    return {s.hip, s.neck, s.head, s.nearHand, s.farHand, s.staffBottom, s.staffTop};
}

}  // namespace hero
