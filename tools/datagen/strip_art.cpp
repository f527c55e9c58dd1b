// The map strip pictures: each strip pattern drawn tile by tile with the level tile set,
// transparent where the pattern is open so that the sky shows through.
//
// Tiles: earth with a grassy top, stone blocks, floating stone ledges and wooden bridge
// decks, each outlined in ink where it meets open space and lit from the upper left.
// Decorations stand in open tiles and never look like something to stand on: background
// plants without outlines, small things on the floor, thin posts and vines.
//
// Strips follow each other in any order, so a strip assumes standard ground beyond its
// edges (solid from row 13 down) and keeps every tile's detail inside its own tile.
#include <cstring>
#include <vector>

#include "datagen.h"
#include "level_paint.h"
#include "level_parts.h"

using namespace lvpaint;

namespace {

// The pictures below are written out as 640 by 480, which tiles of 32 pixels divide into 20
// columns and 15 rows; changing the tile size means changing those numbers too.
constexpr int T = 32;
constexpr int kRowsN = levels::kRows;
constexpr double kOutline = 2.4;

// The pattern with the neighbours the strip assumes beyond its picture.
struct View {
    // Only a reference is held, so the pattern must outlive the view.
    const StripPattern& p;
    // Rows are clamped before the columns are tested. A tile in the top row therefore sees itself
    // above and gets no grass, and a hole in the bottom row stays open below. Past the sides, rows
    // 13 and down count as earth and the rest as open.
    char At(int c, int r) const {
        if (r < 0) r = 0;
        if (r >= kRowsN) r = kRowsN - 1;
        if (c < 0 || c >= kStripColumns) return r >= 13 ? '#' : '.';
        return p.At(c, r);
    }
    bool Solid(int c, int r) const { return IsSolidTile(At(c, r)); }
    // The same strip, tile and salt give the same value on each run, so the art is repeatable.
    // Each kind of detail uses a salt of its own, such as 10 to 12 for pebbles and 40 for grass
    // blades, so that changing one does not reshuffle the others.
    std::uint32_t Seed(int c, int r, int salt) const {
        return Hash(static_cast<std::uint32_t>(p.number), static_cast<std::uint32_t>(c),
                    static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(salt));
    }
};

// True marks a side that faces open space; DrawSolidTile also sets it for some seams between
// materials.
struct Sides {
    bool top, bottom, left, right;
};

// The outline of a tile: its edges where it meets open space (pulled in so the stroke
// stays inside the tile), rounded outer corners, and pushed out where it meets more solid
// (the tile clip cuts that part off, so neighbours join without a seam).
void TileShape(cairo_t* cr, double x0, double y0, Sides open, double radius) {
    // Half the outline inward on open sides, 4 pixels outward on joined ones. For a tile at x 64,
    // an open left side runs at 65.2, so its stroke covers 64 to 66.4; a joined one runs at 60,
    // where the tile clip hides it.
    const double in = kOutline / 2, out = 4;
    double l = open.left ? x0 + in : x0 - out;
    double r = open.right ? x0 + T - in : x0 + T + out;
    double t = open.top ? y0 + in : y0 - out;
    double b = open.bottom ? y0 + T - in : y0 + T + out;
    // A corner is rounded only where both of its sides are open; otherwise it would leave a notch
    // in a straight edge that runs on into the next tile.
    double rtl = open.top && open.left ? radius : 0;
    double rtr = open.top && open.right ? radius : 0;
    double rbr = open.bottom && open.right ? radius : 0;
    double rbl = open.bottom && open.left ? radius : 0;
    cairo_new_path(cr);
    // Runs clockwise from just after the top-left corner. Corners with no radius are plain line
    // joins.
    cairo_move_to(cr, l + rtl, t);
    cairo_line_to(cr, r - rtr, t);
    if (rtr > 0) cairo_arc(cr, r - rtr, t + rtr, rtr, -kPi / 2, 0);
    cairo_line_to(cr, r, b - rbr);
    if (rbr > 0) cairo_arc(cr, r - rbr, b - rbr, rbr, 0, kPi / 2);
    cairo_line_to(cr, l + rbl, b);
    if (rbl > 0) cairo_arc(cr, l + rbl, b - rbl, rbl, kPi / 2, kPi);
    cairo_line_to(cr, l, t + rtl);
    if (rtl > 0) cairo_arc(cr, l + rtl, t + rtl, rtl, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Light from the upper left: a lit band on open left sides, shade on right and bottom sides.
void EdgeLight(cairo_t* cr, double x0, double y0, Sides open, Rgb base) {
    // The bands are translucent and overlap at the corners, so an open top-right corner gets both
    // light and shade. The caller's clip to the tile shape keeps them from spilling past rounded
    // corners.
    if (open.left) {
        Set(cr, Lighten(base, 0.35), 0.55);
        cairo_rectangle(cr, x0, y0, 5, T);
        cairo_fill(cr);
    }
    if (open.top) {
        Set(cr, Lighten(base, 0.3), 0.45);
        cairo_rectangle(cr, x0, y0, T, 5);
        cairo_fill(cr);
    }
    if (open.right) {
        Set(cr, Darken(base, 0.45), 0.5);
        cairo_rectangle(cr, x0 + T - 7, y0, 7, T);
        cairo_fill(cr);
    }
    if (open.bottom) {
        Set(cr, Darken(base, 0.5), 0.55);
        cairo_rectangle(cr, x0, y0 + T - 7, T, 7);
        cairo_fill(cr);
    }
}

// How many solid tiles lie straight above (0 for a surface tile), capped.
int Depth(const View& v, int c, int r) {
    // Counts upward until an open tile, the top of the picture or four tiles. In a column solid
    // from row 0, the tile in row 2 counts 2 and runs out of rows, so the next test raises it to 4
    // and it is coloured as deep earth.
    int d = 0;
    while (d < 4 && r - d - 1 >= 0 && v.Solid(c, r - d - 1)) ++d;
    if (r - d - 1 < 0 && v.Solid(c, 0)) d = 4;  // rock reaching above the picture
    return d;
}

// Blends in quarter steps from light to dark and stays at the darkest from depth 4 on, so callers
// may pass depth + 1 without a check.
Rgb EarthAt(int depth) {
    static const Rgb kEarthLight = Lighten(kEarth, 0.12);
    return Mix(kEarthLight, Darken(kEarthDark, 0.15), depth >= 4 ? 1.0 : depth / 4.0);
}

void EarthFill(cairo_t* cr, const View& v, int c, int r, double x0, double y0) {
    int d = Depth(v, c, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + T);
    // The gradient ends in the colour that the tile below starts with, so stacked earth shows no
    // steps. A surface tile goes from blend 0 to 0.25, and the one under it from 0.25 to 0.5.
    Stop(g, 0, EarthAt(d));
    Stop(g, 1, EarthAt(d + 1));
    cairo_set_source(cr, g);
    // Paints the whole clip region, so it must run under the clip that DrawSolidTile sets.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Pebbles and little roots, kept inside the tile.
    Rgb here = EarthAt(d);
    for (int i = 0; i < 3; ++i) {
        std::uint32_t h = v.Seed(c, r, 10 + i);
        // Drops about a quarter of the pebbles so that the tiles do not all carry three.
        if (Unit(h) < 0.25) continue;
        double px = x0 + 5 + Unit(h >> 3) * 22, py = y0 + 8 + Unit(h >> 9) * 19;
        double rx = 1.6 + Unit(h >> 5) * 2.2, ry = rx * 0.7;
        // About one in five becomes a larger, greyer stone; the others are just darker spots of
        // the earth around them.
        bool stone = (h >> 20) % 5 == 0;
        Rgb col = stone ? Mix(kStone, here, 0.35) : Darken(here, 0.28);
        Ellipse(cr, px, py, stone ? rx * 1.5 : rx, stone ? ry * 1.4 : ry);
        Set(cr, col, 0.9);
        cairo_fill(cr);
        Ellipse(cr, px - rx * 0.3, py - ry * 0.45, rx * 0.55, ry * 0.4);
        Set(cr, Lighten(col, 0.35), 0.7);
        cairo_fill(cr);
    }
    std::uint32_t h = v.Seed(c, r, 20);
    // Only earth with something solid above gets one. The lowest start is 14 pixels down and the
    // curve ends 15 further, so it finishes within the tile.
    if (d >= 1 && Unit(h) < 0.3) {  // a root or a crack
        double sx = x0 + 6 + Unit(h >> 4) * 18, sy = y0 + 4 + Unit(h >> 10) * 10;
        cairo_move_to(cr, sx, sy);
        cairo_curve_to(cr, sx + 4, sy + 5, sx - 3, sy + 9, sx + 2, sy + 15);
        Set(cr, Darken(here, 0.35), 0.8);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
}

// Lays two courses of 32 by 16 bricks per tile over a mortar colour. The lower course of each tile
// is shifted by half a brick, so its bricks straddle two tiles and are drawn half by each; the
// tile clip cuts them at the border.
void StoneFill(cairo_t* cr, const View& v, int r, double x0, double y0) {
    Set(cr, Darken(kStoneDark, 0.15));
    cairo_paint(cr);
    for (int half = 0; half < 2; ++half) {
        int brickRow = r * 2 + half;
        double by = y0 + half * 16;
        double shift = (brickRow % 2) ? 16 : 0;
        for (int k = -1; k <= 1; ++k) {
            double bx = x0 + k * 32 + shift;
            if (bx + 32 <= x0 || bx >= x0 + T) continue;
            // Both tiles that share a straddling brick must compute the same index, or its halves
            // would differ in colour and cracks. The brick at x 112 is reached from the tiles at
            // 96 and 128, and both get 176 / 32 = 5. Adding 64 keeps the value positive for the
            // brick that starts at -16.
            int gx = static_cast<int>((bx + 64) / 32);  // the brick's own index in the strip
            std::uint32_t h = Hash(static_cast<std::uint32_t>(v.p.number), gx, brickRow, 7);
            Rgb base = Mix(kStone, kStoneDark, 0.1 + Unit(h) * 0.3);
            cairo_pattern_t* g = cairo_pattern_create_linear(bx, by, bx + 18, by + 22);
            Stop(g, 0, Lighten(base, 0.22));
            Stop(g, 1, Darken(base, 0.12));
            cairo_new_path(cr);
            // The brick is 29 by 13 in a 32 by 16 cell, which leaves 3 pixels of mortar between
            // neighbours.
            double x = bx + 1.5, y = by + 1.5, w = 29, hgt = 13, rad = 3;
            cairo_move_to(cr, x + rad, y);
            cairo_arc(cr, x + w - rad, y + rad, rad, -kPi / 2, 0);
            cairo_arc(cr, x + w - rad, y + hgt - rad, rad, 0, kPi / 2);
            cairo_arc(cr, x + rad, y + hgt - rad, rad, kPi / 2, kPi);
            cairo_arc(cr, x + rad, y + rad, rad, kPi, 3 * kPi / 2);
            cairo_close_path(cr);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            // Highlight along the brick's top edge.
            cairo_move_to(cr, x + 3, y + 1.5);
            cairo_line_to(cr, x + w - 4, y + 1.5);
            Set(cr, Lighten(base, 0.5), 0.6);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            if ((h >> 12) % 4 == 0) {  // a crack
                double cx = x + 6 + Unit(h >> 14) * 16;
                cairo_move_to(cr, cx, y + 2);
                cairo_line_to(cr, cx + 2, y + 6);
                cairo_line_to(cr, cx - 1, y + 11);
                Set(cr, Darken(base, 0.4), 0.8);
                cairo_set_line_width(cr, 1.0);
                cairo_stroke(cr);
            }
            if ((h >> 18) % 6 == 0) {  // a spot of moss
                Ellipse(cr, x + 5 + Unit(h >> 20) * 18, y + hgt - 2, 4, 2);
                Set(cr, kGrassDark, 0.55);
                cairo_fill(cr);
            }
        }
    }
}

void LedgeFill(cairo_t* cr, const View& v, int c, int r, double x0, double y0) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + T);
    Stop(g, 0, Lighten(kStone, 0.25));
    Stop(g, 0.6, kStone);
    Stop(g, 1, kStoneDark);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Strata lines and the odd joint.
    Set(cr, Darken(kStone, 0.25), 0.5);
    cairo_set_line_width(cr, 1.0);
    // The line is at the same height in each ledge tile and spans its full width, so it runs on
    // unbroken along a ledge.
    cairo_move_to(cr, x0, y0 + 17.5);
    cairo_line_to(cr, x0 + T, y0 + 17.5);
    cairo_stroke(cr);
    std::uint32_t h = v.Seed(c, r, 30);
    if (Unit(h) < 0.45) {
        double jx = x0 + 8 + Unit(h >> 6) * 16;
        cairo_move_to(cr, jx, y0 + 8);
        cairo_line_to(cr, jx + 1, y0 + 26);
        Set(cr, Darken(kStone, 0.4), 0.7);
        cairo_stroke(cr);
    }
}

// A grass cap on a tile whose top is open: scalloped lower edge, a light upper lip.
void GrassCap(cairo_t* cr, double x0, double y0, double depth, Rgb grass, Rgb grassDark) {
    // The cap starts one pixel outside the tile at the top and sides, so its dark stroke there
    // falls beyond the clip and only the scalloped lower edge shows a line.
    cairo_new_path(cr);
    cairo_move_to(cr, x0 - 1, y0 - 1);
    cairo_line_to(cr, x0 + T + 1, y0 - 1);
    cairo_line_to(cr, x0 + T + 1, y0 + depth);
    for (int i = 3; i >= 0; --i) {
        double sx = x0 + i * 8;
        // With y growing downward, the arc from 0 to pi swings below its centre. The four drips
        // run right to left to continue the path, and each hangs 4 pixels under the given depth.
        cairo_arc(cr, sx + 4, y0 + depth, 4, 0, kPi);  // drip hanging down
    }
    cairo_close_path(cr);
    Set(cr, grass);
    cairo_fill_preserve(cr);
    Set(cr, grassDark, 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    Set(cr, Lighten(grass, 0.35));
    cairo_rectangle(cr, x0, y0 + 2, T, 2.2);
    cairo_fill(cr);
}

// Little blades standing up from a grass top into the open tile above.
void GrassBlades(cairo_t* cr, const View& v, int c, int r, double x0, double y0, Sides open) {
    std::uint32_t h = v.Seed(c, r, 40);
    // The wider margin on an open side keeps the blades off the rounded corner.
    double from = x0 + (open.left ? 6 : 2), to = x0 + T - (open.right ? 6 : 3);
    // The seed is hashed anew at each step, giving uneven spacing of 6 to 12 pixels; the loop body
    // derives height, lean and colour from the current seed.
    for (double x = from + Unit(h) * 5; x < to; x += 6 + Unit(h = Hash(h)) * 6) {
        double height = 3 + Unit(Hash(h, 1)) * 4;
        double lean = (Unit(Hash(h, 2)) - 0.5) * 3;
        cairo_move_to(cr, x - 1.6, y0 + 2);
        cairo_line_to(cr, x + lean, y0 + 1 - height);
        cairo_line_to(cr, x + 1.6, y0 + 2);
        cairo_close_path(cr);
        Set(cr, Unit(Hash(h, 3)) < 0.5 ? kGrass : Lighten(kGrass, 0.15));
        cairo_fill_preserve(cr);
        Set(cr, kGrassDark, 0.8);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

// Draws in layers: material, edge light and grass under two clips, then the ink outline under the
// tile clip alone, then blades and roots with no clip, because they reach into the neighbouring
// tiles.
void DrawSolidTile(cairo_t* cr, const View& v, int c, int r) {
    char t = v.At(c, r);
    double x0 = c * T, y0 = r * T;
    Sides open{!v.Solid(c, r - 1), !v.Solid(c, r + 1), !v.Solid(c - 1, r), !v.Solid(c + 1, r)};
    if (t == '-') {  // the bridge deck is drawn with its run
        return;
    }
    // A tile meeting another material draws its own edge against it too.
    auto other = [&](int cc, int rr) { return v.Solid(cc, rr) && v.At(cc, rr) != t && v.At(cc, rr) != '-'; };
    Sides edge = open;
    // Ledges alone do this, and only sideways, so the seam between a ledge and earth or stone is
    // inked by the ledge. Bridge decks are left out, and the grass below still goes by the real
    // open sides.
    if (t == '=') {
        edge.left |= other(c - 1, r);
        edge.right |= other(c + 1, r);
    }
    double radius = t == 'S' ? 4 : 7;
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, T, T);
    cairo_clip(cr);
    // The tile clip already in force stays active, and this shape narrows it further for the
    // fills.
    TileShape(cr, x0, y0, edge, radius);
    cairo_save(cr);
    cairo_clip(cr);
    Rgb base = kEarth;
    // Solid tiles other than earth and stone are treated as ledges here.
    if (t == '#') EarthFill(cr, v, c, r, x0, y0);
    else if (t == 'S') StoneFill(cr, v, r, x0, y0), base = kStone;
    else LedgeFill(cr, v, c, r, x0, y0), base = kStone;
    EdgeLight(cr, x0, y0, edge, base);
    // Grass hangs 12 pixels deep on earth, drips included, and 7.5 on stone and ledges, which
    // keeps their faces visible.
    if (open.top) {
        if (t == '#') GrassCap(cr, x0, y0, 8, kGrass, kGrassDark);
        else GrassCap(cr, x0, y0, 3.5, Mix(kGrass, kStone, 0.25), kGrassDark);
    }
    // Drops the shape clip but keeps the tile clip. Under the shape clip the outer half of the
    // outline would be cut away. The path is built again below because clipping consumed it.
    cairo_restore(cr);
    TileShape(cr, x0, y0, edge, radius);
    Set(cr, kInk);
    cairo_set_line_width(cr, kOutline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (open.top && t == '#') GrassBlades(cr, v, c, r, x0, y0, open);
    // Roots hang under earth overhangs.
    if (open.bottom && t == '#' && r + 1 < kRowsN) {
        std::uint32_t h = v.Seed(c, r, 50);
        for (int i = 0; i < 2; ++i) {
            // Each of the two roots is left out about a third of the time. Those drawn start 2
            // pixels inside the tile, so they look attached, and hang 6 to 15 pixels below it.
            if (Unit(Hash(h, i)) < 0.35) continue;
            double rx = x0 + 6 + Unit(Hash(h, i, 1)) * 20, len = 6 + Unit(Hash(h, i, 2)) * 9;
            cairo_move_to(cr, rx, y0 + T - 2);
            cairo_curve_to(cr, rx + 3, y0 + T + len * 0.4, rx - 3, y0 + T + len * 0.7, rx + 1,
                           y0 + T + len);
            Set(cr, kEarthDark);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
    }
}

// A wooden bridge: a run of deck tiles in one row, with posts and a rope rail at its ends.
void DrawBridge(cairo_t* cr, const View& v, int r, int c0, int c1) {
    // Both column bounds are inclusive: a deck over columns 4 to 6 spans x 128 to 224.
    double x0 = c0 * T, x1 = (c1 + 1) * T, y0 = r * T;
    // Trusses under the deck.
    for (int c = c0; c <= c1; ++c) {
        double bx = c * T;
        cairo_move_to(cr, bx + 2, y0 + 12);
        cairo_line_to(cr, bx + 16, y0 + 27);
        cairo_line_to(cr, bx + 30, y0 + 12);
        Set(cr, kInk);
        cairo_set_line_width(cr, 5.5);
        // The wide ink stroke keeps its path so the narrower wood stroke can follow the same line,
        // leaving 1.25 pixels of ink on each side.
        cairo_stroke_preserve(cr);
        Set(cr, kWoodDark);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, x0, y0 + 25, x1 - x0, 5);
    Set(cr, kWoodDark);
    cairo_fill_preserve(cr);
    Set(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The deck planks.
    for (double x = x0; x < x1; x += 8) {
        // The plank number counts from the left edge of the strip, not of the bridge, so a plank's
        // shade depends on where it lies in the strip.
        int k = static_cast<int>(x / 8);
        std::uint32_t h = Hash(static_cast<std::uint32_t>(v.p.number), k, r, 60);
        Rgb plank = Mix(kWood, Lighten(kWood, 0.2), Unit(h));
        cairo_rectangle(cr, x, y0 + 1, 8, 12);
        Set(cr, plank);
        cairo_fill(cr);
        cairo_rectangle(cr, x + 0.5, y0 + 1.5, 7, 2);
        Set(cr, Lighten(plank, 0.35), 0.8);
        cairo_fill(cr);
        cairo_move_to(cr, x + 0.5, y0 + 1);
        cairo_line_to(cr, x + 0.5, y0 + 13);
        Set(cr, kWoodDark);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, x0 + 0.75, y0 + 1, x1 - x0 - 1.5, 12);
    Set(cr, kInk);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // Posts at both ends and the sagging rope between them.
    double top = y0 - 26;
    // The posts rise 26 pixels into the row above, which is why CheckStripPicture exempts open
    // tiles right over a deck.
    for (double px : {x0 + 4, x1 - 4}) {
        cairo_rectangle(cr, px - 3, top, 6, y0 - top + 2);
        Set(cr, kWood);
        cairo_fill_preserve(cr);
        Set(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        Circle(cr, px, top, 3.5);
        Set(cr, kWoodDark);
        cairo_fill_preserve(cr);
        Set(cr, kInk);
        cairo_stroke(cr);
    }
    // Distance between the post centres, each of which stands 4 pixels in from its end of the
    // deck.
    double span = x1 - x0 - 8;
    cairo_move_to(cr, x0 + 4, top + 4);
    cairo_curve_to(cr, x0 + 4 + span * 0.3, top + 16, x1 - 4 - span * 0.3, top + 16, x1 - 4, top + 4);
    Set(cr, Darken(kCream, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Hangers from the rope to the deck.
    for (double x = x0 + 36; x < x1 - 20; x += 32) {
        double s = (x - x0 - 4) / span;
        // Height of the rope at this point. Both control points of the rope lie 12 lower than its
        // ends, so it sags by 36 * s * (1 - s), or 9 pixels in the middle. Using s for the curve's
        // own parameter is close enough, since the control points sit near thirds of the span.
        double ry = top + 4 + 12 * 4 * s * (1 - s) * 0.75 + 1;
        cairo_move_to(cr, x, ry);
        cairo_line_to(cr, x, y0 + 1);
        Set(cr, Darken(kCream, 0.45), 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// Where falling leads out of the map the open tiles darken toward the bottom.
void DrawAbyss(cairo_t* cr, const View& v) {
    for (int c = 0; c < kStripColumns; ++c) {
        // Ends as the lowest solid row, or -1 for a column that is open all the way down.
        int last = -1;
        for (int r = 0; r < kRowsN; ++r)
            if (v.Solid(c, r)) last = r;
        // Ground in the bottom row means there is nothing to fall into in this column.
        if (last == kRowsN - 1) continue;
        double top = (last + 1) * T;
        // The gradient is tied to the picture, not to the column, so neighbouring columns match
        // whatever their lowest ledge is. Below a ledge in row 12 the shade starts at y 416,
        // halfway along, with an alpha of about 0.36.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 352, 0, 480);
        Rgb deep = Mix(kInk, kShadow, 0.35);
        Stop(g, 0, deep, 0.0);
        Stop(g, 0.4, deep, 0.25);
        Stop(g, 0.75, deep, 0.65);
        Stop(g, 1, deep, 0.92);
        cairo_rectangle(cr, c * T, top, T, 480 - top);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// ----- decorations -----

Rgb Leaf(double t) { return Mix(Mix(kGrassDark, kStoneDark, 0.25), Lighten(kGrass, 0.1), t); }

// The trunk's foot lies slightly below the ground line and is covered when the solid tiles are
// drawn later. With a trunk of 62 to 76 pixels the crown tops out up to about 126 above the base,
// nearly four tiles, and CheckStripPicture has to allow for that.
void DrawTree(cairo_t* cr, double cx, double base, std::uint32_t h) {
    double height = 62 + Unit(h) * 14;
    Rgb bark = Mix(kWoodDark, kStoneDark, 0.3);
    cairo_move_to(cr, cx - 8, base);
    cairo_curve_to(cr, cx - 4, base - 8, cx - 4, base - height * 0.6, cx - 3, base - height);
    cairo_line_to(cr, cx + 3, base - height);
    cairo_curve_to(cr, cx + 4, base - height * 0.6, cx + 4, base - 8, cx + 8, base);
    cairo_close_path(cr);
    Set(cr, bark);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 1, base - 10);
    cairo_line_to(cr, cx - 2, base - height + 6);
    Set(cr, Lighten(bark, 0.25), 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    double top = base - height - 18;
    struct Puff {
        double dx, dy, r;
    };
    const Puff puffs[] = {{-18, 8, 17}, {18, 8, 17}, {-9, -6, 20}, {11, -4, 19}, {0, 12, 18}, {0, -14, 16}};
    // All dark puffs are laid down before any light ones; in a single loop, the dark edge of one
    // puff would cover the light on its neighbour.
    for (const Puff& p : puffs) {
        Circle(cr, cx + p.dx, top + p.dy, p.r + Unit(Hash(h, 1)) * 2);
        Set(cr, Leaf(0.0));
        cairo_fill(cr);
    }
    for (const Puff& p : puffs) {
        Circle(cr, cx + p.dx - 3, top + p.dy - 4, p.r * 0.72);
        Set(cr, Leaf(0.55));
        cairo_fill(cr);
    }
    for (int i = 0; i < 4; ++i) {
        Circle(cr, cx - 12 + i * 7, top - 8 + (i % 2) * 6, 4.5);
        Set(cr, Leaf(1.0), 0.8);
        cairo_fill(cr);
    }
}

void DrawBush(cairo_t* cr, double cx, double base, std::uint32_t h) {
    // Scales widths and radii but not the heights of the puff centres, so bushes vary mainly in
    // breadth.
    double w = 0.9 + Unit(h) * 0.25;
    const double puffs[][3] = {{-12, -7, 9}, {11, -7, 9}, {0, -11, 11}};
    for (auto& p : puffs) {
        Circle(cr, cx + p[0] * w, base + p[1], p[2] * w);
        Set(cr, Leaf(0.1));
        cairo_fill(cr);
    }
    // Fills the gaps between the round puffs along the ground.
    cairo_rectangle(cr, cx - 20 * w, base - 7, 40 * w, 7);
    Set(cr, Leaf(0.1));
    cairo_fill(cr);
    for (auto& p : puffs) {
        Circle(cr, cx + p[0] * w - 2, base + p[1] - 3, p[2] * w * 0.6);
        Set(cr, Leaf(0.7));
        cairo_fill(cr);
    }
    // One bit of the seed decides, so about half of the bushes carry berries.
    if ((h >> 8) % 2) {  // berries
        for (int i = 0; i < 3; ++i) {
            Circle(cr, cx - 8 + i * 8, base - 6 - (i % 2) * 5, 1.8);
            Set(cr, kUiRed, 0.9);
            cairo_fill(cr);
        }
    }
}

void DrawFlowers(cairo_t* cr, double cx, double base, std::uint32_t h) {
    const Rgb heads[] = {kUiRed, kGold, kWhite, kGuroViolet, kBlessBlue};
    for (int i = 0; i < 4; ++i) {
        std::uint32_t k = Hash(h, i);
        double x = cx - 10 + i * 6.5 + Unit(k) * 3, height = 6 + Unit(k >> 5) * 6;
        cairo_move_to(cr, x, base + 1);
        cairo_line_to(cr, x + (Unit(k >> 9) - 0.5) * 3, base - height);
        Set(cr, kGrassDark);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        // Repeats the lean used for the stem, from the same seed bits, so that the head sits on
        // the stem's tip. Change both together.
        double hx = x + (Unit(k >> 9) - 0.5) * 3, hy = base - height;
        Rgb col = heads[(k >> 14) % 5];
        for (int p = 0; p < 5; ++p) {
            double a = p * 2 * kPi / 5;
            Circle(cr, hx + std::cos(a) * 1.8, hy + std::sin(a) * 1.8, 1.5);
        }
        Set(cr, col);
        cairo_fill(cr);
        Circle(cr, hx, hy, 1.1);
        Set(cr, kGold);
        cairo_fill(cr);
    }
}

void DrawTallGrass(cairo_t* cr, double cx, double base, std::uint32_t h) {
    for (int i = 0; i < 7; ++i) {
        std::uint32_t k = Hash(h, i);
        double x = cx - 11 + i * 3.6, height = 9 + Unit(k) * 9, lean = (Unit(k >> 7) - 0.5) * 9;
        cairo_move_to(cr, x - 2, base + 1);
        // Two curves, up one side and down the other, meet at the tip to form a pointed blade.
        cairo_curve_to(cr, x + lean * 0.2, base - height * 0.4, x + lean * 0.5, base - height * 0.75,
                       x + lean, base - height);
        cairo_curve_to(cr, x + lean * 0.5 + 1, base - height * 0.7, x + lean * 0.2 + 1,
                       base - height * 0.35, x + 2, base + 1);
        cairo_close_path(cr);
        Set(cr, i % 2 ? kGrass : Mix(kGrass, kGrassDark, 0.5));
        cairo_fill(cr);
    }
}

void DrawPebbles(cairo_t* cr, double cx, double base, std::uint32_t h) {
    for (int i = 0; i < 3; ++i) {
        std::uint32_t k = Hash(h, i);
        double x = cx - 9 + i * 8 + Unit(k) * 3, rx = 3 + Unit(k >> 6) * 2.5, ry = rx * 0.65;
        // Placing the centre by the pebble's own height sets the bottom of each one a pixel below
        // the base, whatever its size.
        Ellipse(cr, x, base - ry + 1, rx, ry);
        Set(cr, Mix(kStone, kCream, 0.15));
        cairo_fill_preserve(cr);
        Set(cr, kInk);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        Ellipse(cr, x - rx * 0.3, base - ry * 1.4 + 1, rx * 0.4, ry * 0.3);
        Set(cr, kWhite, 0.6);
        cairo_fill(cr);
    }
}

void DrawMushrooms(cairo_t* cr, double cx, double base, std::uint32_t h) {
    for (int i = 0; i < 2; ++i) {
        // The second mushroom is drawn at three quarters of the size of the first; stalk, cap and
        // spots all scale with s.
        double x = cx - 6 + i * 12 + Unit(Hash(h, i)) * 3, s = i ? 0.75 : 1.0;
        cairo_rectangle(cr, x - 2 * s, base - 9 * s, 4 * s, 9 * s + 1);
        Set(cr, kCream);
        cairo_fill_preserve(cr);
        Set(cr, kInk);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // From pi to two pi the arc passes over the top, since y grows downward; closing it gives
        // the cap a flat underside.
        cairo_arc(cr, x, base - 8 * s, 7 * s, kPi, 2 * kPi);
        cairo_close_path(cr);
        Set(cr, kUiRed);
        cairo_fill_preserve(cr);
        Set(cr, kInk);
        cairo_stroke(cr);
        Circle(cr, x - 3 * s, base - 11 * s, 1.3 * s);
        Circle(cr, x + 2.5 * s, base - 12.5 * s, 1.1 * s);
        Set(cr, kWhite);
        cairo_fill(cr);
    }
}

void DrawSignpost(cairo_t* cr, double cx, double base) {
    // The post is taller than a tile, so its top and the board's upper edge reach a few pixels
    // into the row above.
    cairo_rectangle(cr, cx - 2.5, base - 40, 5, 41);
    Set(cr, kWood);
    cairo_fill_preserve(cr);
    Set(cr, kInk);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // A board pointing on, to the right.
    cairo_move_to(cr, cx - 12, base - 40);
    cairo_line_to(cr, cx + 8, base - 40);
    cairo_line_to(cr, cx + 16, base - 34);
    cairo_line_to(cr, cx + 8, base - 28);
    cairo_line_to(cr, cx - 12, base - 28);
    cairo_close_path(cr);
    Set(cr, Lighten(kWood, 0.15));
    cairo_fill_preserve(cr);
    Set(cr, kInk);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 7, base - 34);
    cairo_line_to(cr, cx + 6, base - 34);
    Set(cr, kWoodDark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void DrawLantern(cairo_t* cr, double cx, double base) {
    // The glow goes down first so that the post and lamp stay crisp on top of it. Its alpha never
    // exceeds 0.55, so on its own it does not count as opaque in CheckStripPicture.
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, base - 50, 2, cx, base - 50, 30);
    Stop(glow, 0, kHolyLight, 0.55);
    Stop(glow, 1, kHolyLight, 0.0);
    cairo_set_source(cr, glow);
    Circle(cr, cx, base - 50, 30);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_rectangle(cr, cx - 2, base - 42, 4, 43);
    Set(cr, kWoodDark);
    cairo_fill_preserve(cr);
    Set(cr, kInk);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - 5, base - 57, 10, 13);
    Set(cr, kGold);
    cairo_fill_preserve(cr);
    Set(cr, kInk);
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - 2.5, base - 54, 5, 7);
    Set(cr, kHolyLight);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 7, base - 57);
    cairo_line_to(cr, cx, base - 63);
    cairo_line_to(cr, cx + 7, base - 57);
    cairo_close_path(cr);
    Set(cr, kWoodDark);
    cairo_fill_preserve(cr);
    Set(cr, kInk);
    cairo_stroke(cr);
}

void DrawFence(cairo_t* cr, double x0, double base) {
    Rgb wood = Mix(kWood, kStone, 0.2);
    for (double y : {base - 20, base - 10}) {
        // The rails span the whole tile and the posts are 16 pixels apart, with the next tile's
        // first post another 16 on, so fence tiles in a row read as one fence.
        cairo_rectangle(cr, x0, y, T, 3.5);
        Set(cr, wood);
        cairo_fill(cr);
    }
    for (double px : {x0 + 6, x0 + 22}) {
        cairo_rectangle(cr, px - 2, base - 26, 4, 27);
        Set(cr, Darken(wood, 0.15));
        cairo_fill(cr);
    }
}

void DrawVines(cairo_t* cr, double x0, double y0, std::uint32_t h) {
    for (int i = 0; i < 3; ++i) {
        std::uint32_t k = Hash(h, i);
        // Starting a pixel above the tile ties the vine to whatever is overhead. At up to 40
        // pixels long, it can hang into the tile below.
        double x = x0 + 6 + i * 9 + Unit(k) * 4, len = 14 + Unit(k >> 6) * 26;
        cairo_move_to(cr, x, y0 - 1);
        cairo_curve_to(cr, x + 4, y0 + len * 0.35, x - 4, y0 + len * 0.7, x + 1, y0 + len);
        Set(cr, kGrassDark);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        for (double t = 6; t < len; t += 7) {
            // The distance goes 6, 13, 20 and so on, switching between even and odd because the
            // step is odd, and this puts the leaves on alternate sides.
            Ellipse(cr, x + ((int)t % 2 ? 2.5 : -2.5), y0 + t, 2.6, 1.6);
            Set(cr, kGrass);
            cairo_fill(cr);
        }
    }
}

}  // namespace

cairo_surface_t* DrawStrip(const StripPattern& pattern) {
    View v{pattern};
    cairo_surface_t* s = NewPicture(640, 480);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The order of the passes sets what covers what: abyss, tall decorations, solid tiles,
    // bridges, then small plants. Each pass paints over the ones before it.
    DrawAbyss(cr, v);
    // Behind the ground: trees, bushes, posts, fences.
    for (int r = 0; r < kRowsN; ++r)
        for (int c = 0; c < kStripColumns; ++c) {
            // The base is 3 pixels below the ground line, so the ground drawn next hides the feet
            // of these decorations.
            double cx = c * T + 16, base = (r + 1) * T + 3;
            std::uint32_t h = v.Seed(c, r, 70);
            switch (v.At(c, r)) {
                case 't': DrawTree(cr, cx, base, h); break;
                case 'b': DrawBush(cr, cx, base, h); break;
                case 'p': DrawSignpost(cr, cx, base); break;
                case 'l': DrawLantern(cr, cx, base); break;
                case 'k': DrawFence(cr, c * T, base); break;
                default: break;
            }
        }
    for (int r = 0; r < kRowsN; ++r)
        for (int c = 0; c < kStripColumns; ++c)
            if (v.Solid(c, r)) DrawSolidTile(cr, v, c, r);
    // Bridges need a pass of their own because posts, rope and planks belong to a whole run of
    // deck tiles. A run over columns 4 to 6 is found at 4, drawn once, and the scan goes on at 7.
    // A deck touching the strip's edge ends there with a post.
    for (int r = 0; r < kRowsN; ++r)
        for (int c = 0; c < kStripColumns;) {
            if (v.At(c, r) != '-') {
                ++c;
                continue;
            }
            int end = c;
            while (end + 1 < kStripColumns && v.At(end + 1, r) == '-') ++end;
            DrawBridge(cr, v, r, c, end);
            c = end + 1;
        }
    // On the ground: small plants and stones; vines under overhangs.
    for (int r = 0; r < kRowsN; ++r)
        for (int c = 0; c < kStripColumns; ++c) {
            // These stand in front of the ground, so their base shows, sunk 2 pixels into the
            // grass.
            double cx = c * T + 16, base = (r + 1) * T + 2;
            std::uint32_t h = v.Seed(c, r, 80);
            switch (v.At(c, r)) {
                case 'f': DrawFlowers(cr, cx, base, h); break;
                case 'g': DrawTallGrass(cr, cx, base, h); break;
                case 'r': DrawPebbles(cr, cx, base, h); break;
                case 'm': DrawMushrooms(cr, cx, base, h); break;
                case 'v': DrawVines(cr, c * T, r * T, h); break;
                default: break;
            }
        }
    cairo_destroy(cr);
    return s;
}

void CheckStripPicture(const StripPattern& pattern, cairo_surface_t* picture) {
    // Cairo may still hold drawing back; the flush completes it before the pixels are read
    // directly.
    cairo_surface_flush(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    int stride = cairo_image_surface_get_stride(picture);
    View v{pattern};
    // Tall decorations may cover the open tiles above and beside them.
    auto nearTallDecor = [&](int c, int r) {
        // Searches from an open tile downward and to both sides for a decoration tall enough to
        // reach it. A tree counts from up to two columns and four rows away; a lantern, signpost
        // or bush only from the next column and one row down.
        for (int dc = -2; dc <= 2; ++dc)
            for (int dr = 0; dr <= 4; ++dr) {
                int cc = c + dc, rr = r + dr;
                // The pattern is read directly here, without the view's handling of positions
                // outside it, so the bounds must be tested first.
                if (cc < 0 || cc >= kStripColumns || rr >= kRowsN) continue;
                char t = pattern.At(cc, rr);
                if (t == 't' || ((t == 'l' || t == 'p' || t == 'b') && dr <= 1 && dc >= -1 && dc <= 1))
                    return true;
            }
        return false;
    };
    for (int r = 0; r < kRowsN; ++r)
        for (int c = 0; c < kStripColumns; ++c) {
            int opaque = 0;
            for (int y = r * T; y < (r + 1) * T; ++y) {
                // The stride is in bytes, so the row is located before the cast to 32-bit pixels,
                // whose top byte is the alpha.
                auto row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
                for (int x = c * T; x < (c + 1) * T; ++x) opaque += (row[x] >> 24) >= 250;
            }
            double share = opaque / double(T * T);
            char t = pattern.At(c, r);
            std::string at = "bmp\\1\\map" + std::to_string(pattern.number) + ".gd1: the tile '" +
                             std::string(1, t) + "' at column " + std::to_string(c) + ", row " +
                             std::to_string(r);
            // A deck is mostly gaps below its planks: the planks and the lower beam fill 17 of 32
            // rows, about 53%. Other solid tiles lose little more than their rounded corners, so
            // they must reach 90%.
            double least = t == '-' ? 0.4 : 0.9;
            if (IsSolidTile(t) && share < least)
                Fail(at + " is solid but drawn " + std::to_string(int(share * 100)) + "% opaque");
            // Looks at the row below, where the deck would be, and guards against reading past the
            // last row.
            bool rail = r + 1 < kRowsN && pattern.At(c, r + 1) == '-';  // posts and rope
            // Only plain open tiles are held to the limit, not those with a decoration letter. A
            // solid tile above is excused as well, since roots hang from earth; the 20% left over
            // makes room for grass blades and similar detail.
            if (t == '.' && !v.Solid(c, r - 1) && !rail && !nearTallDecor(c, r) && share > 0.2)
                Fail(at + " is open but drawn " + std::to_string(int(share * 100)) + "% opaque");
        }
}

// The rock beyond the ends of every map: a solid cliff of big weathered blocks, lit along
// its left side (where it faces the play area from the right) and shaded along its right.
cairo_surface_t* DrawRockFace() {
    cairo_surface_t* s = NewPicture(640, 480);
    cairo_t* cr = cairo_create(s);
    Rgb deep = Mix(kStoneDark, kShadow, 0.45);
    // This dark base shows in the joints wherever the irregular blocks do not quite meet.
    Set(cr, Darken(deep, 0.25));
    cairo_paint(cr);
    // Blocks in staggered courses, each an irregular rounded slab.
    const double courseH = 60;
    for (int row = 0; row * courseH < 480; ++row) {
        double y0 = row * courseH;
        double shift = (row % 2) ? 40 : 0;
        // Starting at -1 fills the left edge of the shifted courses, where that block covers -40
        // to 40. In unshifted courses it ends at 0 and adds next to nothing.
        for (int k = -1; k * 80 + shift < 640; ++k) {
            // Adding 8 keeps the column value positive when it goes into the hash.
            std::uint32_t h = Hash(row, k + 8, 5150);
            double x0 = k * 80 + shift;
            double w = 80, hgt = courseH;
            double j[4];
            // Four offsets between -4 and 4 pixels bend the corners. They are shared between the
            // sides, so the last curve comes back exactly to the first point.
            for (int i = 0; i < 4; ++i) j[i] = (Unit(Hash(h, i)) - 0.5) * 8;
            cairo_new_path(cr);
            cairo_move_to(cr, x0 + 6 + j[0], y0 + 3);
            cairo_line_to(cr, x0 + w - 5 + j[1], y0 + 4 + j[0] * 0.3);
            cairo_curve_to(cr, x0 + w - 1, y0 + 8, x0 + w - 2 + j[2] * 0.3, y0 + hgt - 10, x0 + w - 6, y0 + hgt - 3);
            cairo_line_to(cr, x0 + 6 + j[3], y0 + hgt - 2 + j[2] * 0.3);
            cairo_curve_to(cr, x0 + 1, y0 + hgt - 8, x0 + 2 + j[1] * 0.3, y0 + 10, x0 + 6 + j[0], y0 + 3);
            cairo_close_path(cr);
            Rgb base = Mix(kStone, deep, 0.45 + Unit(h >> 3) * 0.3);
            cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x0 + w * 0.6, y0 + hgt);
            Stop(g, 0, Lighten(base, 0.12));
            Stop(g, 1, Darken(base, 0.2));
            cairo_set_source(cr, g);
            // The path is kept for the dark outline stroked below, and the gradient can be
            // released once the fill is done.
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            Set(cr, Darken(deep, 0.45), 0.9);
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
            // Light on the upper edge.
            cairo_move_to(cr, x0 + 10 + j[0], y0 + 6);
            cairo_line_to(cr, x0 + w - 12 + j[1], y0 + 7);
            Set(cr, Lighten(base, 0.35), 0.6);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            if ((h >> 9) % 3 == 0) {  // a crack
                double cx = x0 + 20 + Unit(h >> 11) * 40;
                cairo_move_to(cr, cx, y0 + 8);
                cairo_line_to(cr, cx + 5, y0 + 22);
                cairo_line_to(cr, cx - 2, y0 + 34);
                cairo_line_to(cr, cx + 3, y0 + 46);
                Set(cr, Darken(base, 0.45), 0.8);
                cairo_set_line_width(cr, 1.3);
                cairo_stroke(cr);
            }
            if ((h >> 14) % 4 == 0) {  // moss on the ledge of the block
                // The five patches form one path and are filled together, so their overlaps do not
                // turn darker under the partial alpha.
                for (int i = 0; i < 5; ++i) {
                    Ellipse(cr, x0 + 16 + i * 9 + Unit(Hash(h, 9, i)) * 4, y0 + 6, 6, 3.5);
                }
                Set(cr, Mix(kGrassDark, deep, 0.3), 0.85);
                cairo_fill(cr);
            }
        }
    }
    // The two faces of the cliff.
    cairo_pattern_t* lit = cairo_pattern_create_linear(0, 0, 26, 0);
    Stop(lit, 0, Lighten(kStone, 0.2), 0.6);
    Stop(lit, 1, kStone, 0.0);
    // Both bands are 26 pixels wide and fade out toward the middle, leaving the blocks there as
    // they were painted.
    cairo_rectangle(cr, 0, 0, 26, 480);
    cairo_set_source(cr, lit);
    cairo_fill(cr);
    cairo_pattern_destroy(lit);
    cairo_pattern_t* shade = cairo_pattern_create_linear(614, 0, 640, 0);
    Stop(shade, 0, kInk, 0.0);
    Stop(shade, 1, kInk, 0.55);
    cairo_rectangle(cr, 614, 0, 26, 480);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    Set(cr, kInk);
    // The ink lines go on last, over both bands, so the cliff's two side edges keep their full
    // darkness.
    cairo_rectangle(cr, 0, 0, 2.5, 480);
    cairo_rectangle(cr, 637.5, 0, 2.5, 480);
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}
