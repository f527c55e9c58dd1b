// The drawing kit of the creatures and their scenes: flat cartoon fills with one shade tone
// (lower right), one highlight (upper left) and an ink outline, as the palette prescribes.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <vector>

#include "palette.h"

namespace mon {

constexpr double kPi = 3.14159265358979323846;

// A cairo context and the outline width in its user units (2 px on a sprite tile).
struct Pen {
    cairo_t* cr;
    double ink;
};

Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // towards the warm paper white
Rgb Darker(Rgb c, double t);   // towards the shadow violet
void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Path helpers: each adds one closed sub-path to the current path.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Circle(cairo_t* cr, double cx, double cy, double r);
// An egg: round bottom half of radius rx x ry, top half ry * top.
void Egg(cairo_t* cr, double cx, double cy, double rx, double ry, double top);
// A thick tapered limb from (x1, y1) (width w1) to (x2, y2) (width w2), round ends.
void Limb(cairo_t* cr, double x1, double y1, double x2, double y2, double w1, double w2);
// A quadratic curve helper: from the current point through control c to end e.
void QuadTo(cairo_t* cr, double cx, double cy, double ex, double ey);

struct Pt {
    double x, y;
};
// Samples a smooth curve through the points (Catmull-Rom), `per` samples per span.
std::vector<Pt> Smooth(const std::vector<Pt>& points, int per);
// A tube along a centre line, its width given per centre point (tapers to the ends when the
// widths do): one closed sub-path. side(i) is the unit normal to the left of travel.
void TubePath(cairo_t* cr, const std::vector<Pt>& centre, const std::vector<double>& widths);
// Widths along a centre line: linear through the (position 0..1, width) stops.
std::vector<double> Widths(std::size_t count, std::vector<Pt> stops);

// Paints the current path as a figure part and consumes it: base fill, the shade crescent
// on the lower right, the highlight crescent on the upper left, and the ink outline.
// depth scales the crescents (1 = body, 0.5 = small parts, 0 = flat).
void Body(const Pen& pen, Rgb base, double depth = 1.0);
// The same for a path of overlapping sub-paths: one outline around their union.
void UnionBody(const Pen& pen, Rgb base, double depth = 1.0);
// Fill and outline only.
void Flat(const Pen& pen, Rgb base);
// Fill only, no outline (markings painted inside a part, glows).
void Fill(const Pen& pen, Rgb base, double alpha = 1.0);
// Outline only, with a given width factor of the ink (1 = full outline).
void Line(const Pen& pen, double widthFactor = 1.0, Rgb colour = kInk);

// Paints markings (spots, stripes, belly) clipped to the part drawn by makePath; the
// caller builds the clip path, then the markings path.
void ClipTo(cairo_t* cr);

// Eye moods.
enum class Mood { Calm, Alert, Effort, Glee, Sleepy };

// A cartoon eye: white with an ink ring, a pupil looking at (lookX, lookY) (-1..1) and a
// sparkle at the upper left. Glee draws a happy closed arc, Effort a squeezed one.
void Eye(const Pen& pen, double x, double y, double r, double lookX, double lookY, Mood mood,
         Rgb iris = kShadow);
// A brow over an eye at (x, y) of radius r; slant > 0 frowns towards the front (left).
void Brow(const Pen& pen, double x, double y, double r, double slant);
// A soft oval contact shadow on the ground at (x, 0).
void GroundShadow(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.28);
// A five-pointed star centred at (x, y).
void StarPath(cairo_t* cr, double x, double y, double rOut, double rIn, double turn);
// A soft round glow fading out from the centre.
void SoftGlow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha);
// A round blush mark.
void Blush(cairo_t* cr, double x, double y, double rx, double ry);

}  // namespace mon
