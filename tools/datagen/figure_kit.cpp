// Small drawing helpers shared by the heroine's figure and her effects.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "datagen.h"
#include "figure.h"

namespace hero {

// Builds cairo paths and reads finished pixels back. The shape helpers only append closed
// subpaths, so the caller picks the colour and then fills or strokes, and several shapes can share
// one fill. Glow paints at once: its fill takes in any path still pending, and its gradient stays
// behind as the source. The two sheet checks read pixel memory directly through Alpha, so they
// flush the surface first.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void SetColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, std::clamp(alpha, 0.0, 1.0));
}

// Appends a unit circle under a scaled matrix. The path outlives cairo_restore, so a later stroke
// keeps an even width instead of being stretched with the ellipse. The angle is in radians.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) { Ellipse(cr, cx, cy, r, r); }

void Capsule(cairo_t* cr, Vec a, double ra, Vec b, double rb) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::hypot(dx, dy);
    // When one circle holds the other there are no side lines to draw, and acos would get a value
    // beyond 1: radii 5 and 2 at distance 2 give 1.5. The larger circle alone is the outline.
    if (len <= std::fabs(ra - rb) + 1e-6) {
        if (ra >= rb)
            Circle(cr, a.x, a.y, ra);
        else
            Circle(cr, b.x, b.y, rb);
        return;
    }
    double ang = std::atan2(dy, dx);
    // Angle from the axis to the points where the straight sides touch. Radii 5 and 3 at distance
    // 4 give 60 degrees, so the arc at b spans 120 and the one at a 240; cairo_arc adds the
    // joining sides itself.
    double phi = std::acos((ra - rb) / len);
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.x, b.y, rb, ang - phi, ang + phi);
    cairo_arc(cr, a.x, a.y, ra, ang + phi, ang - phi + 2 * kPi);
    cairo_close_path(cr);
}

void Sparkle(cairo_t* cr, double x, double y, double r, double waist, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 4; ++i) {
        double a = turn + i * kPi / 2;
        double tipX = x + r * std::cos(a), tipY = y + r * std::sin(a);
        double b = a + kPi / 4;
        double inX = x + r * waist * std::cos(b), inY = y + r * waist * std::sin(b);
        if (i == 0) cairo_move_to(cr, tipX, tipY);
        cairo_curve_to(cr, x + (tipX - x) * 0.3 + (inX - x) * 0.5,
                       y + (tipY - y) * 0.3 + (inY - y) * 0.5, inX, inY, inX, inY);
        double a2 = a + kPi / 2;
        double nX = x + r * std::cos(a2), nY = y + r * std::sin(a2);
        cairo_curve_to(cr, inX, inY, x + (nX - x) * 0.3 + (inX - x) * 0.5,
                       y + (nY - y) * 0.3 + (inY - y) * 0.5, nX, nY);
    }
    cairo_close_path(cr);
}

void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    if (r <= 0 || alpha <= 0) return;
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0.0, c.r, c.g, c.b, std::min(1.0, alpha));
    // Fades faster near the centre than a straight ramp: alpha 0.8 is down to 0.36 at 45% of the
    // radius.
    cairo_pattern_add_color_stop_rgba(g, 0.45, c.r, c.g, c.b, std::min(1.0, alpha) * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1.0, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, g);
    Circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

namespace {
// Expects 32-bit ARGB pixels. The stride is in bytes, so the row offset is added before the cast.
unsigned Alpha(cairo_surface_t* s, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] >> 24;
}
}  // namespace

void CheckTileEdges(cairo_surface_t* sheet, int columns, int tileWidth, int tileHeight,
                    int count, const char* name) {
    cairo_surface_flush(sheet);
    for (int t = 0; t < count; ++t) {
        int x0 = (t % columns) * tileWidth, y0 = (t / columns) * tileHeight;
        for (int i = 0; i < tileWidth; ++i)
            for (int j = 0; j < tileHeight; ++j) {
                if (i != 0 && j != 0 && i != tileWidth - 1 && j != tileHeight - 1) continue;
                // Even the faintest antialiased pixel counts here.
                if (Alpha(sheet, x0 + i, y0 + j) != 0)
                    Fail(std::string(name) + ": tile " + std::to_string(t) +
                         " is cut off at its edge (" + std::to_string(i) + "," +
                         std::to_string(j) + ")");
            }
    }
}

int LowestSolidRow(cairo_surface_t* sheet, int columns, int tileWidth, int tileHeight, int tile,
                   int x0, int x1) {
    cairo_surface_flush(sheet);
    int ox = (tile % columns) * tileWidth, oy = (tile / columns) * tileHeight;
    // Scans upwards, so the first hit is the lowest row. Both x0 and x1 are included and must stay
    // inside the tile, or a neighbour's pixels are read. Ink below half opacity is ignored.
    for (int j = tileHeight - 1; j >= 0; --j)
        for (int i = x0; i <= x1; ++i)
            if (Alpha(sheet, ox + i, oy + j) >= 128) return j;
    return -1;
}

}  // namespace hero
