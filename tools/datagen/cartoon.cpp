// The creatures' drawing kit: shaded cartoon parts, eyes, small shapes.
#include "cartoon.h"

#include <algorithm>
#include <cmath>

namespace mon {

// Builds outlines as cairo paths and paints them in a flat cartoon style. The shape helpers only
// add to the context's current path, and a painting call then colours that path and uses it up, so
// a figure is made as a run of path-then-paint pairs with later parts covering earlier ones.
// Smooth and Widths prepare a centre line and its thickness for TubePath. Shaded parts go through
// Paint, which keeps a copy of the path because clipping and filling consume it. Ink widths are in
// user units, so the scale in force when stroking matters.
Rgb Mix(Rgb a, Rgb b, double t) {
    // t is not clamped: 0 gives a, 1 gives b, and values outside that range run past the two
    // colours.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, kWhite, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, kShadow, t); }

void SetColor(cairo_t* cr, Rgb c, double alpha) {
    if (alpha >= 1.0)
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
    else
        cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero radius would give cairo a matrix it cannot invert and put the context in an error
    // state, so such an ellipse adds nothing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path the arc would be joined to the previous current point by a straight
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // Restoring undoes the scale but keeps the path, so a later stroke has an even width instead
    // of being stretched with the ellipse.
    cairo_restore(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) { Ellipse(cr, cx, cy, r, r); }

void Egg(cairo_t* cr, double cx, double cy, double rx, double ry, double top) {
    const double k = 0.5523;  // cubic approximation of a quarter circle
    double yt = ry * top;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - rx, cy);
    cairo_curve_to(cr, cx - rx, cy - yt * k, cx - rx * k, cy - yt, cx, cy - yt);
    cairo_curve_to(cr, cx + rx * k, cy - yt, cx + rx, cy - yt * k, cx + rx, cy);
    cairo_curve_to(cr, cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry);
    cairo_curve_to(cr, cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy);
    cairo_close_path(cr);
}

void Limb(cairo_t* cr, double x1, double y1, double x2, double y2, double w1, double w2) {
    double dx = x2 - x1, dy = y2 - y1;
    double len = std::sqrt(dx * dx + dy * dy);
    // With both ends together there is no direction to take a normal from, so the limb becomes a
    // circle as wide as its thicker end.
    if (len < 1e-6) {
        Circle(cr, x1, y1, std::max(w1, w2) / 2);
        return;
    }
    // The unit normal to the axis. For a limb running right it is (0, 1), down on screen, and the
    // negative arcs then sweep from there round the outside of each end.
    double nx = -dy / len, ny = dx / len;
    double r1 = w1 / 2, r2 = w2 / 2;
    double an = std::atan2(ny, nx);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x1 + nx * r1, y1 + ny * r1);
    cairo_line_to(cr, x2 + nx * r2, y2 + ny * r2);
    cairo_arc_negative(cr, x2, y2, r2, an, an - kPi);
    cairo_line_to(cr, x1 - nx * r1, y1 - ny * r1);
    cairo_arc_negative(cr, x1, y1, r1, an + kPi, an);
    cairo_close_path(cr);
}

// Raises the quadratic to the cubic cairo draws: each cubic control point lies two thirds of the
// way from its end to c. The path must already have a current point, which is the start.
void QuadTo(cairo_t* cr, double cx, double cy, double ex, double ey) {
    double x0, y0;
    cairo_get_current_point(cr, &x0, &y0);
    cairo_curve_to(cr, x0 + 2.0 / 3.0 * (cx - x0), y0 + 2.0 / 3.0 * (cy - y0),
                   ex + 2.0 / 3.0 * (cx - ex), ey + 2.0 / 3.0 * (cy - ey), ex, ey);
}

// The curve passes through each given point, and the first and last stand in for their missing
// neighbours. The result has (n - 1) * per + 1 points, so 5 points at 6 per span give 25; fewer
// than two come back unchanged.
std::vector<Pt> Smooth(const std::vector<Pt>& points, int per) {
    std::vector<Pt> out;
    size_t n = points.size();
    if (n < 2) return points;
    for (size_t i = 0; i + 1 < n; ++i) {
        Pt p0 = points[i == 0 ? 0 : i - 1], p1 = points[i], p2 = points[i + 1];
        Pt p3 = points[i + 2 < n ? i + 2 : n - 1];
        for (int k = 0; k < per; ++k) {
            double t = double(k) / per, t2 = t * t, t3 = t2 * t;
            auto f = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                              (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    // Each span stops short of its end point, which the next span supplies; the last span has no
    // successor, so its end is added here.
    out.push_back(points.back());
    return out;
}

// Needs at least two stops in rising position. Position is counted by index, not by distance along
// the line: with 25 samples and stops (0, 16), (0.7, 7), (1, 3), sample 12 is at 0.5 and gets
// about 9.6.
std::vector<double> Widths(std::size_t count, std::vector<Pt> stops) {
    std::vector<double> w(count);
    for (size_t i = 0; i < count; ++i) {
        double u = count > 1 ? double(i) / (count - 1) : 0;
        size_t k = 0;
        while (k + 2 < stops.size() && u > stops[k + 1].x) ++k;
        double a = stops[k].x, b = stops[k + 1].x;
        double t = b > a ? std::clamp((u - a) / (b - a), 0.0, 1.0) : 0;
        w[i] = stops[k].y + (stops[k + 1].y - stops[k].y) * t;
    }
    return w;
}

// Goes along the left side, round the end, back along the right side and round the start. widths
// must hold an entry for each centre point.
void TubePath(cairo_t* cr, const std::vector<Pt>& c, const std::vector<double>& widths) {
    size_t n = c.size();
    if (n < 2) return;
    std::vector<Pt> left(n), right(n);
    for (size_t i = 0; i < n; ++i) {
        Pt a = c[i == 0 ? 0 : i - 1], b = c[i + 1 < n ? i + 1 : n - 1];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        // Neighbours that coincide give no direction; dividing by 1 leaves a zero offset, so both
        // sides meet on the centre line.
        if (len < 1e-9) len = 1;
        double nx = dy / len, ny = -dx / len, hw = widths[i] / 2;
        left[i] = {c[i].x + nx * hw, c[i].y + ny * hw};
        right[i] = {c[i].x - nx * hw, c[i].y - ny * hw};
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left[0].x, left[0].y);
    for (size_t i = 1; i < n; ++i) cairo_line_to(cr, left[i].x, left[i].y);
    // Round end cap.
    {
        Pt e = c[n - 1];
        double a0 = std::atan2(left[n - 1].y - e.y, left[n - 1].x - e.x);
        double r = widths[n - 1] / 2;
        // Ends up to 0.6 wide get no cap; the straight line to the other side closes them.
        if (r > 0.3) cairo_arc(cr, e.x, e.y, r, a0, a0 + kPi);
    }
    for (size_t i = n; i-- > 0;) cairo_line_to(cr, right[i].x, right[i].y);
    {
        Pt e = c[0];
        double a0 = std::atan2(right[0].y - e.y, right[0].x - e.x);
        double r = widths[0] / 2;
        if (r > 0.3) cairo_arc(cr, e.x, e.y, r, a0, a0 + kPi);
    }
    cairo_close_path(cr);
}

namespace {
void Paint(const Pen& pen, Rgb base, double depth, bool unionOutline);
}

void Body(const Pen& pen, Rgb base, double depth) { Paint(pen, base, depth, false); }
void UnionBody(const Pen& pen, Rgb base, double depth) { Paint(pen, base, depth, true); }

namespace {
void Paint(const Pen& pen, Rgb base, double depth, bool unionOutline) {
    cairo_t* cr = pen.cr;
    // Taken before any painting, as the clip and the fills below consume the current path and the
    // shape is needed up to three more times.
    cairo_path_t* path = cairo_copy_path(cr);
    if (unionOutline) {
        // The outline drawn first at twice the width: the fill covers its inner half, so
        // only the union's rim shows.
        cairo_set_line_width(cr, pen.ink * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColor(cr, kInk);
        cairo_stroke_preserve(cr);
    }
    cairo_save(cr);
    if (depth > 0) {
        // Within the part: shade where the part moved up-left does not reach (the lower
        // right rim), highlight where the part moved down-right does not reach (the upper
        // left rim), the base colour elsewhere.
        double s = pen.ink * 2.4 * depth, h = pen.ink * 1.2 * depth;
        // From here on nothing can spill outside the part. With ink 2 and depth 1 the shade rim is
        // 4.8 units wide and the highlight 2.4.
        cairo_clip(cr);
        SetColor(cr, Darker(base, 0.42));
        cairo_paint(cr);
        cairo_translate(cr, -s, -s);
        cairo_append_path(cr, path);
        // Moving back does not move the path just appended; it only keeps the next shift measured
        // from the part's own place.
        cairo_translate(cr, s, s);
        SetColor(cr, Lighter(base, 0.38));
        cairo_fill_preserve(cr);
        // Narrows the clip to the area just lit, so the base colour below cannot cover the shade
        // rim.
        cairo_clip(cr);
        cairo_translate(cr, h, h);
        cairo_append_path(cr, path);
        cairo_translate(cr, -h, -h);
        SetColor(cr, base);
        cairo_fill(cr);
    } else {
        SetColor(cr, base);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    if (!unionOutline) {
        // The ink goes on last and unclipped, so the full line width shows, half of it outside the
        // shape.
        cairo_append_path(cr, path);
        Line(pen);
    }
    cairo_path_destroy(path);
}
}  // namespace

void Flat(const Pen& pen, Rgb base) {
    SetColor(pen.cr, base);
    cairo_fill_preserve(pen.cr);
    Line(pen);
}

void Fill(const Pen& pen, Rgb base, double alpha) {
    SetColor(pen.cr, base, alpha);
    cairo_fill(pen.cr);
}

void Line(const Pen& pen, double widthFactor, Rgb colour) {
    cairo_t* cr = pen.cr;
    cairo_set_line_width(cr, pen.ink * widthFactor);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, colour);
    cairo_stroke(cr);
}

// The clip uses up the path and stays until the caller restores a state saved before it.
void ClipTo(cairo_t* cr) { cairo_clip(cr); }

void Eye(const Pen& pen, double x, double y, double r, double lookX, double lookY, Mood mood,
         Rgb iris) {
    cairo_t* cr = pen.cr;
    if (mood == Mood::Glee) {
        cairo_move_to(cr, x - r * 0.95, y + r * 0.3);
        cairo_curve_to(cr, x - r * 0.6, y - r * 0.75, x + r * 0.6, y - r * 0.75, x + r * 0.95,
                       y + r * 0.3);
        Line(pen, 1.25);
        return;
    }
    if (mood == Mood::Effort) {
        cairo_move_to(cr, x + r * 0.8, y - r * 0.55);
        cairo_line_to(cr, x - r * 0.6, y);
        cairo_line_to(cr, x + r * 0.8, y + r * 0.55);
        Line(pen, 1.25);
        return;
    }
    Ellipse(cr, x, y, r * 0.86, r);
    Flat(Pen{cr, pen.ink * 0.8}, kWhite);
    // The gaze shifts the pupil by about a third of the radius at most for looks within -1..1:
    // lookX -0.6 at r 6.5 moves it 1.25 to the left.
    double px = x + lookX * r * 0.32, py = y + lookY * r * 0.3;
    double pr = r * (mood == Mood::Alert ? 0.5 : 0.56);
    cairo_save(cr);
    Ellipse(cr, x, y, r * 0.86, r);
    cairo_clip(cr);
    Ellipse(cr, px, py, pr, pr * 1.12);
    Fill(pen, iris);
    Ellipse(cr, px, py + pr * 0.1, pr * 0.62, pr * 0.7);
    Fill(pen, kInk);
    Circle(cr, px - pr * 0.38, py - pr * 0.42, pr * 0.34);
    Fill(pen, kWhite);
    if (mood == Mood::Sleepy) {
        // The lid ends at y - 0.05 r (-1.1 + 1.05), the height at which the lid line is drawn
        // after the clip is gone.
        cairo_rectangle(cr, x - r, y - r * 1.1, 2 * r, r * 1.05);
        Fill(pen, Darker(kWhite, 0.15));
    }
    cairo_restore(cr);
    // The ring is inked again because the iris, pupil and lid may have covered its inner half.
    Ellipse(cr, x, y, r * 0.86, r);
    Line(pen, 0.8);
    if (mood == Mood::Sleepy) {
        cairo_move_to(cr, x - r * 0.86, y - r * 0.05);
        cairo_line_to(cr, x + r * 0.86, y - r * 0.05);
        Line(pen, 0.9);
    }
}

void Brow(const Pen& pen, double x, double y, double r, double slant) {
    cairo_t* cr = pen.cr;
    // y grows downwards, so a positive slant lowers the left end and raises the right: r 6.5 and
    // slant 0.6 move each by 1.95.
    cairo_move_to(cr, x - r * 0.9, y - r * 1.25 + slant * r * 0.5);
    cairo_line_to(cr, x + r * 0.9, y - r * 1.25 - slant * r * 0.5);
    Line(pen, 1.3);
}

void GroundShadow(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
    Ellipse(cr, x, y, rx, ry);
    SetColor(cr, kInk, alpha);
    cairo_fill(cr);
}

void StarPath(cairo_t* cr, double x, double y, double rOut, double rIn, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up when turn is 0; even ones lie on
        // rOut, odd ones on rIn.
        double a = -kPi / 2 + turn + i * kPi / 5;
        double r = (i % 2 == 0) ? rOut : rIn;
        if (i == 0)
            cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        else
            cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void SoftGlow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    Circle(cr, x, y, r);
    cairo_fill(cr);
    // The context holds its own reference to the gradient, so this only gives up the local one.
    cairo_pattern_destroy(g);
}

void Blush(cairo_t* cr, double x, double y, double rx, double ry) {
    Ellipse(cr, x, y, rx, ry);
    SetColor(cr, Hex(0xff7a8a), 0.55);
    cairo_fill(cr);
}

}  // namespace mon
