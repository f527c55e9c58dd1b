// The backdrops of the defeat pictures: sky, distance and ground for each kind's home.
// Soft, unoutlined shapes, paler with distance, so that the outlined figures stand out.
#include <cmath>
#include <cstdint>

#include "defeat_scene.h"

namespace mon {

namespace {

// A small fixed-seed generator for scattering details: the same picture every run.
struct Scatter {
    // The whole state of the generator. DrawBackdrop seeds it and a painter receives it by
    // reference, so every draw moves the sequence on: adding, removing or reordering a draw shifts
    // all the details scattered after it in that backdrop.
    std::uint32_t state;
    double Next() {
        // Unsigned arithmetic wraps modulo 2^32, which the language defines, so no overflow check
        // is needed.
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator vary least, so eight are dropped. The 24 left give 0 to
        // 16777215, and dividing by 16777216 keeps the result below 1.
        return (state >> 8) / 16777216.0;
    }
    // Gives a value from a up to b, b itself left out but for rounding: In(10, 630) with Next() at
    // 0.5 is 320.
    double In(double a, double b) { return a + (b - a) * Next(); }
};

// Tests against the caption box grown by margin on all four sides; a point exactly on the grown
// edge counts as outside. Night, Volcano and Cave use it to leave out small bright details that
// would disturb the text.
bool InCaption(double x, double y, double margin) {
    return x > kCaptionLeft - margin && x < kCaptionRight + margin && y > kCaptionTop - margin &&
           y < kCaptionBottom + margin;
}

// Fills the full width between y0 and y1 only. The colour line runs over the same rows as the
// rectangle, so each end colour lands on an edge of the band, and two bands that should join must
// meet or overlap.
void Gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, y0, kSceneWidth, y1 - y0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only the local one.
    cairo_pattern_destroy(g);
}

// A ridge across the picture: base line plus a sum of waves, filled down to the bottom.
void Ridge(cairo_t* cr, double base, double amp, double freq, double phase, Rgb colour,
           double alpha = 1.0) {
    // The outline starts in the bottom left corner, follows the crest from left to right and
    // returns along the bottom, so everything under the crest is covered. Later layers must
    // therefore be painted after the ridge.
    cairo_move_to(cr, 0, kSceneHeight);
    for (int x = 0; x <= 640; x += 8) {
        // The weights add up to 1, so the crest stays within amp of base: base 300 with amp 18
        // lies between 282 and 318. The second wave runs at 2.3 times the first, which keeps the
        // humps from looking evenly spaced.
        double y = base - amp * (0.6 * std::sin(x * freq + phase) +
                                 0.4 * std::sin(x * freq * 2.3 + phase * 1.7));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, kSceneWidth, kSceneHeight);
    cairo_close_path(cr);
    SetColor(cr, colour, alpha);
    cairo_fill(cr);
}

// The puffs are {x, y, radius} in units of 26 * s. At s = 1 the middle puff has radius 26, and the
// left one sits 28.6 to the left and 7.8 lower with radius 18.2.
void Cloud(cairo_t* cr, double x, double y, double s, Rgb colour, Rgb shade) {
    const double puffs[5][3] = {{0, 0, 1}, {-1.1, 0.3, 0.7}, {1.1, 0.3, 0.75}, {-0.5, -0.4, 0.7}, {0.5, -0.5, 0.8}};
    // The shaded underside first, then the lit puffs shifted up-left over it.
    for (const auto& p : puffs) Circle(cr, x + p[0] * 26 * s, y + p[1] * 26 * s, p[2] * 26 * s);
    SetColor(cr, shade);
    cairo_fill(cr);
    // Shrinking by 4% and moving up-left leaves the shade showing at the lower right. At s = 1 the
    // middle puff's lit bottom is at y + 19.96 against 26 for the shade, so about 6 pixels of it
    // remain below.
    for (const auto& p : puffs) Circle(cr, x + p[0] * 26 * s - 3 * s, y + p[1] * 26 * s - 5 * s, p[2] * 26 * s * 0.96);
    SetColor(cr, colour);
    cairo_fill(cr);
}

// Both stops carry the same colour and only the opacity falls, reaching 0 at radius r, so the disc
// that is filled shows no rim.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    Circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Tuft(cairo_t* cr, double x, double y, double s, Rgb colour) {
    cairo_move_to(cr, x - 5 * s, y);
    cairo_line_to(cr, x - 4 * s, y - 8 * s);
    cairo_line_to(cr, x - 1 * s, y - 2 * s);
    cairo_line_to(cr, x + 1 * s, y - 11 * s);
    cairo_line_to(cr, x + 3 * s, y - 2 * s);
    cairo_line_to(cr, x + 6 * s, y - 7 * s);
    cairo_line_to(cr, x + 6 * s, y);
    cairo_close_path(cr);
    SetColor(cr, colour);
    cairo_fill(cr);
}

// Five petals stand 72 degrees apart on a ring squashed to 0.7 in height, as if seen at a slant.
// The gold centre has to come last, because the petals reach inwards over the middle.
void Flowerlet(cairo_t* cr, double x, double y, double r, Rgb petal) {
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * kPi / 5;
        Circle(cr, x + std::cos(a) * r, y + std::sin(a) * r * 0.7, r * 0.7);
    }
    SetColor(cr, petal);
    cairo_fill(cr);
    Circle(cr, x, y, r * 0.55);
    SetColor(cr, kGold);
    cairo_fill(cr);
}

// A four-pointed star with its tips at distance r. Both control points of each curve sit at the
// same spot, 0.15 * r from the centre on each axis, which pulls the sides inwards and leaves the
// tips sharp.
void Sparkle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x + r * 0.15, y - r * 0.15, x + r * 0.15, y - r * 0.15, x + r, y);
    cairo_curve_to(cr, x + r * 0.15, y + r * 0.15, x + r * 0.15, y + r * 0.15, x, y + r);
    cairo_curve_to(cr, x - r * 0.15, y + r * 0.15, x - r * 0.15, y + r * 0.15, x - r, y);
    cairo_curve_to(cr, x - r * 0.15, y - r * 0.15, x - r * 0.15, y - r * 0.15, x, y - r);
    cairo_close_path(cr);
    SetColor(cr, c, alpha);
    cairo_fill(cr);
}

// A round-crowned tree: trunk and three-lobed canopy.
void Tree(cairo_t* cr, double x, double ground, double h, Rgb trunk, Rgb leaves, Rgb shade) {
    // All sizes are fractions of h. At h = 60 the trunk is 7.2 wide and 33 high, and the crown
    // tops out at 1.02 * h, about 61 above ground. The trunk goes first so that the canopy hides
    // its upper end.
    cairo_rectangle(cr, x - h * 0.06, ground - h * 0.55, h * 0.12, h * 0.55);
    SetColor(cr, trunk);
    cairo_fill(cr);
    Circle(cr, x, ground - h * 0.72, h * 0.3);
    Circle(cr, x - h * 0.22, ground - h * 0.55, h * 0.22);
    Circle(cr, x + h * 0.22, ground - h * 0.56, h * 0.22);
    SetColor(cr, shade);
    cairo_fill(cr);
    // The lit lobes are smaller and lie up-left of the shaded ones. The right lobe gets none of
    // its own, which puts the tree's shadow side there.
    Circle(cr, x - h * 0.04, ground - h * 0.75, h * 0.26);
    Circle(cr, x - h * 0.25, ground - h * 0.58, h * 0.17);
    SetColor(cr, leaves);
    cairo_fill(cr);
}

// Covers everything from top down to the bottom edge. What is drawn before it is cut off at the
// horizon, and what should stand on the ground has to be drawn after it.
void Ground(cairo_t* cr, double top, Rgb light, Rgb dark) {
    Gradient(cr, top, kSceneHeight, light, dark);
    cairo_rectangle(cr, 0, top, kSceneWidth, 3);
    SetColor(cr, Lighter(light, 0.25));
    cairo_fill(cr);
}

// Painted from far to near. The sky ends at 340 and the grass starts at 352; the ridges, filled
// down to the bottom edge, cover the rows between. If they are raised, lowered or removed, the
// base coat from DrawBackdrop must not show there.
void Meadow(const Pen& pen, Scatter& rnd) {
    cairo_t* cr = pen.cr;
    Gradient(cr, 0, 340, Hex(0x5fb8f0), Lighter(kSkyDay, 0.45));
    Glow(cr, 90, 70, 120, kHolyLight, 0.6);
    Circle(cr, 90, 70, 34);
    SetColor(cr, kHolyLight);
    cairo_fill(cr);
    Cloud(cr, 520, 80, 1.0, kWhite, Hex(0xd8ecfa));
    Cloud(cr, 250, 120, 0.7, kWhite, Hex(0xd8ecfa));
    Cloud(cr, 610, 170, 0.55, kWhite, Hex(0xd8ecfa));
    Ridge(cr, 300, 18, 0.011, 0.5, Mix(kGrass, kSkyDay, 0.6));
    Ridge(cr, 330, 16, 0.016, 2.0, Mix(kGrass, kSkyDay, 0.3));
    // The odd tree is pushed 70 to the right to break the even spacing: the trees stand at x = 40,
    // 370 and 560, with feet at 322, 328 and 334. The grass comes later and starts below all
    // three.
    for (int i = 0; i < 3; ++i) Tree(cr, 40 + i * 260 + 70 * (i % 2), 322 + 6 * i, 60, Mix(kEarth, kSkyDay, 0.3), Mix(kGrass, kSkyDay, 0.2), Mix(kGrassDark, kSkyDay, 0.3));
    Ground(cr, 352, Lighter(kGrass, 0.1), kGrassDark);
    for (int i = 0; i < 26; ++i) {
        double x = rnd.In(10, 630), y = rnd.In(362, 475);
        Tuft(cr, x, y, rnd.In(0.8, 1.4), Darker(kGrassDark, 0.1));
    }
    const Rgb petals[3] = {kWhite, Hex(0xffb3c8), Hex(0xfff08a)};
    for (int i = 0; i < 22; ++i) Flowerlet(cr, rnd.In(10, 630), rnd.In(366, 476), rnd.In(2.5, 4), petals[i % 3]);
}

// Layers go from the pale far wood to the dark framing trunks, then the ground. The crowns, shafts
// and trunks use fixed numbers or sines; only the tufts and mushrooms draw from rnd.
void Forest(const Pen& pen, Scatter& rnd) {
    cairo_t* cr = pen.cr;
    Gradient(cr, 0, 340, Hex(0xcdeab8), Hex(0xf6f6d6));
    // The far wood: a pale line of round crowns.
    Rgb far = Hex(0xa9d6a2);
    // Sines of i vary position, height and radius without using up random numbers. The crowns and
    // the band below them go into one path and are filled together, so they read as a single mass.
    for (int i = 0; i < 15; ++i) {
        double x = i * 46 + 10 * std::sin(i * 2.1), r = 30 + 8 * std::sin(i * 1.3);
        Circle(cr, x, 290 - 8 * std::cos(i * 0.9), r);
    }
    cairo_rectangle(cr, 0, 290, kSceneWidth, 60);
    SetColor(cr, far);
    cairo_fill(cr);
    // Light falling through the leaves.
    for (int i = 0; i < 4; ++i) {
        // The shafts start at x = 90, 240, 390 and 540 and lean right, widening from 36 at the top
        // to 56 at row 360. The first lands on 154 to 210 and the next on 304 to 360, so the feet
        // do not overlap and no patch gets the light twice.
        double x = 90 + i * 150;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 36, 0);
        cairo_line_to(cr, x + 120, 360);
        cairo_line_to(cr, x + 64, 360);
        cairo_close_path(cr);
        SetColor(cr, kHolyLight, 0.16);
        cairo_fill(cr);
    }
    // Distant trunks, pale, kept out of the middle.
    const double trunks[5] = {96, 150, 200, 452, 520};
    for (double x : trunks) {
        cairo_rectangle(cr, x - 7, 0, 14, 300);
        SetColor(cr, Hex(0xb9d8a8));
        cairo_fill(cr);
    }
    // Nearer trees, kept clear of the middle.
    Rgb mid = Hex(0x74b86c);
    // Each entry is {x, height}. A crown reaches 0.44 of the height to either side, so the inner
    // trees end at about 228 on the left and begin at about 423 on the right. A taller or more
    // central tree narrows that gap.
    const double trees[4][2] = {{70, 150}, {175, 120}, {480, 130}, {585, 160}};
    for (const auto& t : trees)
        Tree(cr, t[0], 356, t[1], Mix(kEarth, mid, 0.35), mid, Mix(mid, kGrassDark, 0.35));
    // Trunks framing the picture and leaves hanging in from the top corners.
    Rgb trunk = Hex(0x6e4a38);
    // Both trunks start 10 pixels outside the picture, so their outer sides are never seen. Their
    // feet run down to 440 and depend on the ground, painted later from 356, to cut them off.
    cairo_move_to(cr, -10, 0);
    cairo_line_to(cr, 34, 0);
    cairo_curve_to(cr, 30, 200, 32, 380, 56, 440);
    cairo_line_to(cr, -10, 440);
    cairo_close_path(cr);
    cairo_move_to(cr, 650, 0);
    cairo_line_to(cr, 612, 0);
    cairo_curve_to(cr, 616, 200, 612, 380, 590, 440);
    cairo_line_to(cr, 650, 440);
    cairo_close_path(cr);
    SetColor(cr, trunk);
    cairo_fill(cr);
    cairo_move_to(cr, 20, 0);
    cairo_curve_to(cr, 18, 200, 20, 380, 40, 440);
    cairo_move_to(cr, 626, 0);
    cairo_curve_to(cr, 628, 200, 626, 380, 608, 440);
    cairo_set_line_width(cr, 6);
    SetColor(cr, Darker(trunk, 0.35));
    cairo_stroke(cr);
    const double clumps[10][3] = {{0, 10, 70}, {70, -10, 60}, {140, -30, 55}, {200, -40, 45},
                                  {640, 10, 70}, {570, -10, 60}, {500, -30, 55}, {440, -40, 45},
                                  {320, -60, 50}, {260, -52, 40}};
    for (const auto& c : clumps) Circle(cr, c[0], c[1], c[2]);
    SetColor(cr, Hex(0x3f8a4a));
    cairo_fill(cr);
    // The same clumps again, smaller and moved up-left: the darker green stays visible along their
    // lower right edges.
    for (const auto& c : clumps) Circle(cr, c[0] - 8, c[1] - 8, c[2] * 0.8);
    SetColor(cr, Hex(0x56a85a));
    cairo_fill(cr);
    Ground(cr, 356, Hex(0x5aa05a), Hex(0x2f6a3f));
    for (int i = 0; i < 22; ++i) Tuft(cr, rnd.In(10, 630), rnd.In(366, 476), rnd.In(0.9, 1.6), Hex(0x2f6a3f));
    // The point (x, y) is near the mushroom's foot. The stem is drawn after the cap and overlaps
    // its lower part, so no gap opens between them.
    for (int i = 0; i < 6; ++i) {
        double x = rnd.In(20, 620), y = rnd.In(380, 470);
        Ellipse(cr, x, y - 6, 7, 5);
        SetColor(cr, i % 2 ? Hex(0xe0483e) : Hex(0xf2b632));
        cairo_fill(cr);
        cairo_rectangle(cr, x - 2, y - 4, 4, 5);
        SetColor(cr, kCream);
        cairo_fill(cr);
    }
}

// The low sun must be painted before the ridge and the water, since both cover its lower part: its
// disc reaches down to 346, while the water begins at 330.
void Swamp(const Pen& pen, Scatter& rnd) {
    cairo_t* cr = pen.cr;
    Gradient(cr, 0, 330, Hex(0x6a5a9c), Hex(0xf6a97a));
    Glow(cr, 500, 300, 150, Hex(0xffd27a), 0.5);
    Circle(cr, 500, 300, 46);
    SetColor(cr, Hex(0xffc46a));
    cairo_fill(cr);
    Cloud(cr, 120, 90, 0.8, Hex(0xf2b3c8), Hex(0xc98fb8));
    Cloud(cr, 560, 130, 0.6, Hex(0xf2b3c8), Hex(0xc98fb8));
    Ridge(cr, 318, 14, 0.013, 1.0, Hex(0x6a5a8a));
    // Still water with the sun's streaks.
    Gradient(cr, 330, 380, Hex(0x8a7aa8), Hex(0x4a6a7a));
    // The streaks are centred on the sun's x of 500 and shrink from 70 wide at row 336 to 28 at
    // row 374.5. If the sun is moved, this 500 has to move with it.
    for (int i = 0; i < 8; ++i) {
        double y = 336 + i * 5.5, w = 70 - i * 6;
        cairo_rectangle(cr, 500 - w / 2, y, w, 2);
    }
    SetColor(cr, Hex(0xffd27a), 0.7);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        double x = rnd.In(40, 600), y = rnd.In(345, 372);
        Ellipse(cr, x, y, 14, 4);
        SetColor(cr, Hex(0x4f9a5a));
        cairo_fill(cr);
    }
    // Starts two rows above the end of the water at 380, so no seam opens between them.
    Ground(cr, 378, Hex(0x7a8a4a), Hex(0x4a5a32));
    // Reeds and cattails at the sides.
    for (int i = 0; i < 14; ++i) {
        // The first seven reeds stand at x = 8 to 80 and the other seven at 540 to 624, leaving
        // the middle open. The sine varies their height between 45 and 95, and the feet at 400 lie
        // on the ground, which starts at 378.
        double x = i < 7 ? 8 + i * 12 : 540 + (i - 7) * 14, h = 70 + 25 * std::sin(i * 1.7);
        cairo_move_to(cr, x, 400);
        cairo_curve_to(cr, x + 2, 400 - h * 0.5, x + 4, 400 - h * 0.8, x + 6, 400 - h);
        cairo_set_line_width(cr, 3);
        SetColor(cr, Hex(0x3f6a3a));
        cairo_stroke(cr);
        // Every second reed gets a cattail head, set 8 below the tip so that the stalk shows above
        // it.
        if (i % 2 == 0) {
            Ellipse(cr, x + 5.5, 400 - h + 8, 3.5, 9);
            SetColor(cr, kEarthDark);
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 18; ++i) Tuft(cr, rnd.In(10, 630), rnd.In(392, 476), rnd.In(0.9, 1.4), Hex(0x3f5a2a));
    for (int i = 0; i < 6; ++i) {
        Ellipse(cr, rnd.In(60, 600), rnd.In(400, 470), rnd.In(14, 26), rnd.In(4, 6));
        SetColor(cr, Hex(0x5e4a32), 0.6);
        cairo_fill(cr);
    }
}

void Shore(const Pen& pen, Scatter& rnd) {
    cairo_t* cr = pen.cr;
    Gradient(cr, 0, 310, Hex(0x4fb0f0), Lighter(kSkyDay, 0.5));
    Cloud(cr, 110, 100, 0.9, kWhite, Hex(0xd8ecfa));
    Cloud(cr, 540, 70, 0.7, kWhite, Hex(0xd8ecfa));
    // A far island.
    Ellipse(cr, 520, 308, 80, 18);
    SetColor(cr, Mix(kGrass, kSkyDay, 0.55));
    cairo_fill(cr);
    // The sea begins at 306, just above the island's centre at 308, so it hides the lower half and
    // leaves a low hill on the horizon. It also overlaps the sky, which runs to 310.
    Gradient(cr, 306, 372, Hex(0x3d9fd6), Hex(0x2f7fc0));
    for (int i = 0; i < 30; ++i) {
        double x = rnd.In(0, 640), y = rnd.In(312, 366);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 4, y - 3, x + 8, y - 3, x + 12, y);
        cairo_set_line_width(cr, 2);
        SetColor(cr, kWhite, 0.6);
        cairo_stroke(cr);
    }
    // Foam where the waves meet the sand.
    Ground(cr, 372, Hex(0xf6e2b0), Hex(0xe0c080));
    // The foam's lower edge is a row of arcs 20 wide. Control points at 380 pull each arc down to
    // 378 at most, since a curve of this form covers three quarters of the way. The way back along
    // 368 puts the foam across the line between sea and sand.
    cairo_move_to(cr, 0, 372);
    for (int x = 0; x <= 640; x += 20) cairo_curve_to(cr, x + 5, 380, x + 15, 380, x + 20, 372);
    cairo_line_to(cr, 640, 368);
    cairo_line_to(cr, 0, 368);
    cairo_close_path(cr);
    SetColor(cr, kWhite, 0.85);
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        double x = rnd.In(20, 620), y = rnd.In(395, 472);
        Ellipse(cr, x, y, 5, 3.5);
        SetColor(cr, i % 2 ? Hex(0xffb3a0) : kWhite);
        cairo_fill(cr);
    }
    // A palm leaning in from the left.
    cairo_move_to(cr, 20, 440);
    // Up the left side to the crown, 12 pixels across, and down the right side. The foot at 440
    // lies on the sand, so the palm has to come after the ground.
    cairo_curve_to(cr, 30, 340, 60, 250, 100, 190);
    cairo_line_to(cr, 112, 196);
    cairo_curve_to(cr, 76, 256, 48, 340, 44, 440);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xa0764e));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        // The fronds turn by -2.8, -2.1, -1.4, -0.7 and 0 radians. With y pointing down, negative
        // angles turn upwards, so the fan runs from the upper left over the top to the right.
        double a = -2.8 + i * 0.7;
        // Each frond is drawn along the x axis and turned about the crown. Without the save and
        // restore the turns would add up from one frond to the next.
        cairo_save(cr);
        cairo_translate(cr, 106, 190);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 30, -18, 60, -12, 84, 10);
        cairo_curve_to(cr, 60, 0, 30, 4, 0, 0);
        cairo_close_path(cr);
        SetColor(cr, i % 2 ? Hex(0x4faa5a) : Hex(0x3b8d4a));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void Night(const Pen& pen, Scatter& rnd) {
    cairo_t* cr = pen.cr;
    Gradient(cr, 0, 340, Hex(0x1f2456), Hex(0x4a4f96));
    for (int i = 0; i < 70; ++i) {
        double x = rnd.In(0, 640), y = rnd.In(0, 300), r = rnd.In(1.5, 4.5);
        // The test comes after three draws and before the fourth, so a skipped star uses three
        // numbers and a drawn one four. Moving the caption therefore also shifts the fireflies and
        // other details drawn later.
        if (InCaption(x, y, 10)) continue;
        Sparkle(cr, x, y, r, kHolyLight, rnd.In(0.5, 1.0));
    }
    // The moon follows the stars so that its disc covers those behind it; the hills below then
    // cover the stars near the horizon.
    Glow(cr, 540, 90, 110, kHolyLight, 0.35);
    Circle(cr, 540, 90, 40);
    SetColor(cr, Hex(0xfff3c8));
    cairo_fill(cr);
    Circle(cr, 528, 80, 8);
    Circle(cr, 552, 104, 6);
    Circle(cr, 556, 76, 4);
    SetColor(cr, Hex(0xeedfa8));
    cairo_fill(cr);
    Ridge(cr, 310, 22, 0.012, 0.3, Hex(0x343a78));
    Ridge(cr, 338, 16, 0.018, 2.2, Hex(0x2a3466));
    for (int i = 0; i < 4; ++i) Tree(cr, 60 + i * 170, 336, 70, Hex(0x23284f), Hex(0x28325e), Hex(0x222a50));
    Ground(cr, 356, Hex(0x2f5a5a), Hex(0x1f3a44));
    for (int i = 0; i < 20; ++i) Tuft(cr, rnd.In(10, 630), rnd.In(366, 476), rnd.In(0.9, 1.4), Hex(0x1f4044));
    for (int i = 0; i < 14; ++i) {
        double x = rnd.In(10, 630), y = rnd.In(260, 470);
        // The margin of 12 is wider than the glow's radius of 9, so even the halo of a firefly
        // stays off the caption.
        if (InCaption(x, y, 12)) continue;
        Glow(cr, x, y, 9, Hex(0xd8ff8a), 0.55);
        Circle(cr, x, y, 2);
        SetColor(cr, Hex(0xf0ffc0));
        cairo_fill(cr);
    }
}

void Ruins(const Pen& pen, Scatter& rnd) {
    cairo_t* cr = pen.cr;
    Gradient(cr, 0, 330, Hex(0x9d7fc4), Hex(0xffd6b0));
    Cloud(cr, 470, 90, 0.9, Hex(0xffe6d8), Hex(0xe6b8c8));
    Cloud(cr, 120, 140, 0.6, Hex(0xffe6d8), Hex(0xe6b8c8));
    // Mountains with snow.
    const double peaks[4][3] = {{80, 170, 150}, {240, 200, 130}, {470, 160, 170}, {620, 210, 120}};
    // Each peak is {tip x, tip y, half width less 40}: the first spans -110 to 310 at its foot.
    // The feet at 372 meet the top of the ground. Every peak gets its snow before the next is
    // drawn, so a nearer one also covers its neighbour's cap.
    for (const auto& p : peaks) {
        cairo_move_to(cr, p[0] - p[2] - 40, 372);
        cairo_line_to(cr, p[0], p[1]);
        cairo_line_to(cr, p[0] + p[2] + 40, 372);
        cairo_close_path(cr);
        SetColor(cr, Hex(0x8a7aa8));
        cairo_fill(cr);
        cairo_move_to(cr, p[0] - p[2] * 0.22, p[1] + 34);
        cairo_line_to(cr, p[0], p[1]);
        cairo_line_to(cr, p[0] + p[2] * 0.22, p[1] + 34);
        cairo_line_to(cr, p[0] + 6, p[1] + 26);
        cairo_line_to(cr, p[0] - 6, p[1] + 32);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xf4eefa));
        cairo_fill(cr);
    }
    Ridge(cr, 334, 10, 0.02, 0.7, Hex(0xa88a9a));
    // Broken columns.
    Rgb stone = Mix(kStone, kCream, 0.3), stoneDark = Mix(kStoneDark, kCream, 0.2);
    // Each entry is {x, height} for a shaft 32 wide standing on row 372; the first is 170 high, so
    // its break starts at 202. The slab at the foot reaches to 374, and the ground painted
    // afterwards hides its last two rows.
    const double cols[3][2] = {{56, 170}, {118, 110}, {590, 150}};
    for (const auto& c : cols) {
        double x = c[0], h = c[1];
        cairo_rectangle(cr, x - 16, 372 - h, 32, h);
        SetColor(cr, stone);
        cairo_fill(cr);
        cairo_rectangle(cr, x + 6, 372 - h, 10, h);
        SetColor(cr, stoneDark);
        cairo_fill(cr);
        cairo_move_to(cr, x - 16, 372 - h);
        cairo_line_to(cr, x - 4, 372 - h - 10);
        cairo_line_to(cr, x + 6, 372 - h - 4);
        cairo_line_to(cr, x + 16, 372 - h - 12);
        cairo_line_to(cr, x + 16, 372 - h);
        cairo_close_path(cr);
        SetColor(cr, stone);
        cairo_fill(cr);
        cairo_rectangle(cr, x - 22, 364, 44, 10);
        SetColor(cr, stoneDark);
        cairo_fill(cr);
    }
    Ground(cr, 372, Hex(0xb8b0a8), Hex(0x8a8290));
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i < 9; ++i) {
            // Slabs of 72 by 19 on a grid of 76 by 22 leave joints of 4 and 3 pixels. Odd rows
            // move by 38, half a step, so the upright joints do not line up.
            double x = i * 76 + (row % 2) * 38 - 20, y = 378 + row * 22;
            cairo_rectangle(cr, x, y, 72, 19);
        }
    SetColor(cr, Hex(0x9a92a0), 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 14; ++i) Tuft(cr, rnd.In(10, 630), rnd.In(380, 476), rnd.In(0.8, 1.2), Hex(0x6a9a5a));
}

void Volcano(const Pen& pen, Scatter& rnd) {
    cairo_t* cr = pen.cr;
    Gradient(cr, 0, 362, Hex(0x3a1f4a), Hex(0xe0703e));
    // The mountain with its glowing mouth.
    Glow(cr, 470, 150, 120, Hex(0xffb04a), 0.6);
    // Drawn after the glow, so that the mountain hides its lower part and the light seems to come
    // from the opening. The rim runs from 440 to 500 and the glow is centred between, at 470.
    cairo_move_to(cr, 300, 340);
    cairo_line_to(cr, 440, 150);
    cairo_line_to(cr, 500, 150);
    cairo_line_to(cr, 640, 330);
    cairo_line_to(cr, 640, 340);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x5a3450));
    cairo_fill(cr);
    cairo_move_to(cr, 450, 152);
    cairo_line_to(cr, 466, 200);
    cairo_line_to(cr, 472, 180);
    cairo_line_to(cr, 484, 230);
    cairo_line_to(cr, 490, 152);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xffa03a));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // The smoke climbs, drifts right and swells: from radius 22 at (450, 120) to radius 40 at
        // (504, 42). The puffs are filled together, so the opacity of 0.8 applies once where they
        // overlap.
        Circle(cr, 470 + i * 18 - 20, 120 - i * 26, 22 + i * 6);
    }
    SetColor(cr, Hex(0x6a4a6a), 0.8);
    cairo_fill(cr);
    Ridge(cr, 340, 14, 0.015, 1.3, Hex(0x46304a));
    Ground(cr, 360, Hex(0x5a4454), Hex(0x3a2a3e));
    for (int i = 0; i < 7; ++i) {
        double x = rnd.In(20, 600), y = rnd.In(380, 470);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 14, y + 4);
        cairo_line_to(cr, x + 22, y + 1);
        cairo_line_to(cr, x + 34, y + 6);
        cairo_set_line_width(cr, 2.5);
        SetColor(cr, Hex(0xff8a3a));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 24; ++i) {
        double x = rnd.In(0, 640), y = rnd.In(20, 470);
        // A skipped spark has used two random numbers, a drawn one uses four.
        if (InCaption(x, y, 10)) continue;
        Circle(cr, x, y, rnd.In(1.2, 2.6));
        SetColor(cr, Hex(0xffc46a), rnd.In(0.5, 0.95));
        cairo_fill(cr);
    }
}

void Cave(const Pen& pen, Scatter& rnd) {
    cairo_t* cr = pen.cr;
    Gradient(cr, 0, 360, Hex(0x2a2448), Hex(0x4a3f78));
    // The far wall: pale violet rock with a glow from the crystals.
    Ridge(cr, 300, 30, 0.014, 0.8, Hex(0x3f3668));
    SoftGlow(cr, 320, 330, 260, Hex(0x7bf0e0), 0.18);
    // Stalactites hanging from the roof.
    for (int i = 0; i < 14; ++i) {
        double x = i * 48 + 12 * std::sin(i * 2.3), w = 14 + 8 * std::sin(i * 1.7), h = 50 + 40 * std::fabs(std::sin(i * 1.1));
        // Those hanging over the caption's columns, with 20 pixels to spare on each side, are cut
        // to 60% of their length: 90 becomes 54.
        if (x > kCaptionLeft - 20 && x < kCaptionRight + 20) h *= 0.6;
        cairo_move_to(cr, x - w, 0);
        cairo_line_to(cr, x, h);
        cairo_line_to(cr, x + w, 0);
        cairo_close_path(cr);
        SetColor(cr, Hex(0x1f1a38));
        cairo_fill(cr);
    }
    // This strip has the stalactites' colour and joins their bases into one roof, filling the gaps
    // between them.
    cairo_rectangle(cr, 0, 0, kSceneWidth, 18);
    SetColor(cr, Hex(0x1f1a38));
    cairo_fill(cr);
    // Crystal clusters glowing at the sides.
    const double clusters[4][3] = {{40, 372, 1.2}, {150, 352, 0.7}, {520, 354, 0.8}, {612, 376, 1.3}};
    for (const auto& c : clusters) {
        SoftGlow(cr, c[0], c[1] - 30 * c[2], 60 * c[2], Hex(0x7bf0e0), 0.35);
        for (int k = -1; k <= 1; ++k) {
            // Each cluster is {x, foot y, size}. For size 1.2 the middle crystal is 57.6 high and
            // its neighbours 40.8, set 16.8 to either side.
            double x = c[0] + k * 14 * c[2], h = (48 - 14 * std::abs(k)) * c[2], w = 8 * c[2];
            cairo_save(cr);
            // Moving to the foot before turning makes each crystal pivot there, so the outer two
            // lean away from the middle one by 0.3 radians.
            cairo_translate(cr, x, c[1]);
            cairo_rotate(cr, k * 0.3);
            cairo_move_to(cr, -w, 0);
            cairo_line_to(cr, -w, -h * 0.75);
            cairo_line_to(cr, 0, -h);
            cairo_line_to(cr, w, -h * 0.75);
            cairo_line_to(cr, w, 0);
            cairo_close_path(cr);
            SetColor(cr, Hex(0x8fe8f0));
            cairo_fill(cr);
            // The right half again in a darker tone gives the crystal a shaded face.
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 0, -h);
            cairo_line_to(cr, w, -h * 0.75);
            cairo_line_to(cr, w, 0);
            cairo_close_path(cr);
            SetColor(cr, Hex(0x5fb8d0));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    Ground(cr, 372, Hex(0x5a5078), Hex(0x342c52));
    for (int i = 0; i < 12; ++i) {
        double x = rnd.In(20, 620), y = rnd.In(384, 472);
        Ellipse(cr, x, y, rnd.In(8, 16), rnd.In(3, 5));
        SetColor(cr, Hex(0x2a2448), 0.6);
        cairo_fill(cr);
    }
    for (int i = 0; i < 16; ++i) {
        double x = rnd.In(0, 640), y = rnd.In(30, 360);
        if (InCaption(x, y, 12)) continue;
        Sparkle(cr, x, y, rnd.In(2, 4), Hex(0xc8fff8), rnd.In(0.4, 0.9));
    }
}

}  // namespace

// The seed depends on the backdrop alone, so kinds that share a home get the same scatter. It uses
// the enumerator's numeric value: reordering Backdrop would rearrange the details in the pictures.
void DrawBackdrop(const Pen& pen, Backdrop backdrop) {
    Scatter rnd{0x7e55a + static_cast<std::uint32_t>(backdrop) * 977u};
    // A base coat over the whole surface, before any layer, so that each painter starts from a
    // filled picture.
    SetColor(pen.cr, kShadow);
    cairo_paint(pen.cr);
    switch (backdrop) {
        case Backdrop::Meadow: Meadow(pen, rnd); break;
        case Backdrop::Forest: Forest(pen, rnd); break;
        case Backdrop::Swamp: Swamp(pen, rnd); break;
        case Backdrop::Shore: Shore(pen, rnd); break;
        case Backdrop::Night: Night(pen, rnd); break;
        case Backdrop::Ruins: Ruins(pen, rnd); break;
        case Backdrop::Volcano: Volcano(pen, rnd); break;
        case Backdrop::Cave: Cave(pen, rnd); break;
    }
}

}  // namespace mon
