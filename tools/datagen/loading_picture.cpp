// The loading-screen emblem: a golden medallion holding a small dawn landscape with the
// castle and a rising star, framed by laurels, with the game's name on a teal ribbon.
// Transparent background; the loading screen shows it on white at (64, 90), above the
// "Now Loading..." line at y 400, so it is 512 x 300.
#include <cmath>

#include "datagen.h"
#include "interface_parts.h"
#include "ui_paint.h"

namespace {

// The surface is created and written at this one size, so a change here has to go with the fixed
// coordinates used below.
constexpr int kWidth = 512, kHeight = 300;
// The medallion spans x 152 to 360 and y 24 to 232; the laurels follow a circle 20 pixels further
// out.
constexpr double kCx = 256, kCy = 128, kRadius = 104;

using ui::kPi;
using ui::Mix;
using ui::SetColor;

// Side 1 grows the left branch and -1 the right one: y points down, so pi/2 is the foot of the
// circle and larger angles move left from there. Both run from 0.35 to 2.1 radians away from the
// foot, the same span as the stem.
void Laurel(cairo_t* cr, int side) {
    // A branch curving up along the medallion, leaves in pairs.
    const int kLeaves = 9;
    for (int i = 0; i < kLeaves; ++i) {
        double t = i / double(kLeaves - 1);
        double a = kPi / 2 + side * (0.35 + t * 1.75);  // from the bottom up the side
        double r = kRadius + 20;
        double x = kCx + r * std::cos(a), y = kCy + r * std::sin(a);
        double along = a + side * kPi / 2;  // tangent, pointing up the branch
        for (int k : {-1, 1}) {
            // The pair fans out 0.55 radians to either side of the tangent; multiplying by side
            // makes k = 1 the leaf nearer the medallion on both branches.
            double leafAngle = along + k * 0.55 * side;
            double len = 22 - t * 6, wid = 8 - t * 2;
            cairo_save(cr);
            cairo_translate(cr, x + std::cos(leafAngle) * len * 0.45,
                            y + std::sin(leafAngle) * len * 0.45);
            cairo_rotate(cr, leafAngle);
            cairo_move_to(cr, -len / 2, 0);
            cairo_curve_to(cr, -len / 4, -wid, len / 4, -wid, len / 2, 0);
            cairo_curve_to(cr, len / 4, wid, -len / 4, wid, -len / 2, 0);
            cairo_close_path(cr);
            // The path outlives cairo_restore, which only drops the rotation and shift, so the
            // leaf can still be stroked and filled.
            cairo_restore(cr);
            cairo_set_line_width(cr, 2.5);
            SetColor(cr, kInk);
            // Stroking before filling lets the fill cover the inner half of the ink, which leaves
            // about 1.25 pixels showing around the leaf.
            cairo_stroke_preserve(cr);
            SetColor(cr, k > 0 ? kGrass : Mix(kGrass, kGrassDark, 0.5));
            cairo_fill(cr);
        }
    }
    // The stem.
    cairo_new_path(cr);
    double a0 = kPi / 2 + side * 0.35, a1 = kPi / 2 + side * 2.1;
    // On the right branch a1 is less than a0, and cairo_arc would add a full turn and go the long
    // way round, hence the negative arc.
    if (side > 0) cairo_arc(cr, kCx, kCy, kRadius + 20, a0, a1);
    else cairo_arc_negative(cr, kCx, kCy, kRadius + 20, a0, a1);
    cairo_set_line_width(cr, 3);
    SetColor(cr, kGrassDark);
    cairo_stroke(cr);
}

void MedallionScene(cairo_t* cr) {
    cairo_save(cr);
    // The scene is clipped to radius 94, which keeps the outer 10 pixels of the gold disc as the
    // ring. The shapes below run out to 110 on purpose, so their side and bottom outlines fall
    // outside the clip.
    cairo_arc(cr, kCx, kCy, kRadius - 10, 0, 2 * kPi);
    cairo_clip(cr);
    // Dawn sky.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, kCy - kRadius, 0, kCy + 30);
    ui::AddStop(sky, 0.0, Hex(0x5aa8e6));
    ui::AddStop(sky, 0.6, kSkyDay);
    ui::AddStop(sky, 1.0, Hex(0xffe2b8));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // The rising star with its rays.
    double sx = kCx, sy = kCy - 8;
    // Twelve rays, one every 30 degrees and about 10 wide. Their length of 140 carries them past
    // the clip, whose farthest point from the star is 102 away.
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, sx + 140 * std::cos(a - 0.09), sy + 140 * std::sin(a - 0.09));
        cairo_line_to(cr, sx + 140 * std::cos(a + 0.09), sy + 140 * std::sin(a + 0.09));
        cairo_close_path(cr);
        SetColor(cr, kHolyLight, 0.35);
        cairo_fill(cr);
    }
    // Painted before the mountains, so that whatever lies below the ridge is covered and the star
    // seems to rise behind it.
    ui::Sparkle(cr, sx, sy, 30, kHolyLight);
    // Mountains, the castle and the hills.
    cairo_move_to(cr, kCx - 110, kCy + 40);
    cairo_line_to(cr, kCx - 70, kCy - 2);
    cairo_line_to(cr, kCx - 40, kCy + 22);
    cairo_line_to(cr, kCx - 5, kCy + 4);
    cairo_line_to(cr, kCx + 45, kCy + 30);
    cairo_line_to(cr, kCx + 78, kCy + 6);
    cairo_line_to(cr, kCx + 110, kCy + 30);
    cairo_line_to(cr, kCx + 110, kCy + 110);
    cairo_line_to(cr, kCx - 110, kCy + 110);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xa9badf));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x7d8fbf));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Castle silhouette on the left hill.
    double bx = kCx - 52, by = kCy + 46;
    Rgb wall = Hex(0xdfe5f2), roof = Mix(kHeroCloak, kSkyDay, 0.2), line = Hex(0x5d6a93);
    // Draws one tower standing on the row by, with x as its left edge; the roof overhangs the wall
    // by 2 pixels on each side.
    auto tower = [&](double x, double w, double h, double roofH) {
        cairo_rectangle(cr, x, by - h, w, h);
        SetColor(cr, wall);
        cairo_fill_preserve(cr);
        SetColor(cr, line);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_move_to(cr, x - 2, by - h);
        cairo_line_to(cr, x + w / 2, by - h - roofH);
        cairo_line_to(cr, x + w + 2, by - h);
        cairo_close_path(cr);
        SetColor(cr, roof);
        cairo_fill_preserve(cr);
        SetColor(cr, line);
        cairo_stroke(cr);
    };
    tower(bx - 22, 12, 26, 12);
    tower(bx + 10, 12, 26, 12);
    tower(bx - 8, 16, 40, 18);
    // The front wall comes last to cover the feet of the towers, and its outline reuses the 1.5
    // line width they left set. The castle's base at y 174 is then hidden by the hills, whose
    // crest is near y 168 to 170 here.
    cairo_rectangle(cr, bx - 18, by - 14, 36, 14);
    SetColor(cr, wall);
    cairo_fill_preserve(cr);
    SetColor(cr, line);
    cairo_stroke(cr);
    // Green hills in front.
    cairo_move_to(cr, kCx - 110, kCy + 50);
    cairo_curve_to(cr, kCx - 60, kCy + 30, kCx - 20, kCy + 44, kCx + 10, kCy + 52);
    cairo_curve_to(cr, kCx + 50, kCy + 62, kCx + 80, kCy + 36, kCx + 110, kCy + 44);
    cairo_line_to(cr, kCx + 110, kCy + 110);
    cairo_line_to(cr, kCx - 110, kCy + 110);
    cairo_close_path(cr);
    ui::SetVerticalGradient(cr, kCy + 30, kCy + 100, Hex(0x8fd66f), kGrass, kGrassDark);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x2f6b3f));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Lifts the clip; otherwise the rest of the ring, the ribbon and the sparkles would be cut to
    // the inner disc.
    cairo_restore(cr);
}

// Fills the whole disc with gold first and lets the scene cover its middle, so the ring is simply
// what stays visible between radius 94 and 104.
void Medallion(cairo_t* cr) {
    // Ring: ink outline, gold band with studs, inner ink line.
    cairo_arc(cr, kCx, kCy, kRadius, 0, 2 * kPi);
    cairo_set_line_width(cr, 5);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    ui::SetVerticalGradient(cr, kCy - kRadius, kCy + kRadius, kHolyLight, kGold,
                            Hex(0xc77a22));
    cairo_fill(cr);
    MedallionScene(cr);
    // This line straddles the edge of the clip and hides the seam between scene and gold.
    cairo_arc(cr, kCx, kCy, kRadius - 10, 0, 2 * kPi);
    cairo_set_line_width(cr, 3.5);
    SetColor(cr, kInk);
    cairo_stroke(cr);
    for (int i = 0; i < 16; ++i) {
        double a = i * kPi / 8;
        // Radius 99 is the middle of the gold band.
        double x = kCx + (kRadius - 5) * std::cos(a), y = kCy + (kRadius - 5) * std::sin(a);
        cairo_arc(cr, x, y, 2.2, 0, 2 * kPi);
        SetColor(cr, kWhite, 0.85);
        cairo_fill(cr);
    }
}

void Ribbon(cairo_t* cr) {
    const double y = 216, h = 44, half = 178;
    // Folded tails behind the band.
    for (int side : {-1, 1}) {
        // Each tail starts 24 pixels inside the band's end, so the band drawn later hides the
        // joint, and ends 34 beyond it.
        double x0 = kCx + side * (half - 24), x1 = kCx + side * (half + 34);
        cairo_move_to(cr, x0, y + 12);
        cairo_line_to(cr, x1, y + 12);
        // Pulling the middle point back by 14 cuts the swallowtail notch.
        cairo_line_to(cr, x1 - side * 14, y + 12 + h / 2);
        cairo_line_to(cr, x1, y + 12 + h);
        cairo_line_to(cr, x0, y + 12 + h);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 4);
        SetColor(cr, kInk);
        cairo_stroke_preserve(cr);
        SetColor(cr, kHeroCloakDark);
        cairo_fill(cr);
    }
    // The band, slightly arched.
    cairo_move_to(cr, kCx - half, y);
    // Raising both control points by 10 lifts the middle by three quarters of that, 7.5 pixels.
    // The lower edge bends alike, so the band stays 44 high.
    cairo_curve_to(cr, kCx - half / 2, y - 10, kCx + half / 2, y - 10, kCx + half, y);
    cairo_line_to(cr, kCx + half, y + h);
    cairo_curve_to(cr, kCx + half / 2, y + h - 10, kCx - half / 2, y + h - 10, kCx - half,
                   y + h);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    ui::SetVerticalGradient(cr, y - 8, y + h, Hex(0x5cc4c9), kHeroCloak, kHeroCloakDark);
    cairo_fill(cr);
    // Gold trim lines.
    for (double dy : {5.0, h - 5.0}) {
        cairo_move_to(cr, kCx - half + 6, y + dy);
        cairo_curve_to(cr, kCx - half / 2, y + dy - 10, kCx + half / 2, y + dy - 10,
                       kCx + half - 6, y + dy);
        cairo_set_line_width(cr, 1.8);
        SetColor(cr, kGold);
        cairo_stroke(cr);
    }
    // The name.
    ui::SelectFont(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 28);
    const char* name = "TESSAVERIL";
    cairo_text_extents_t e;
    cairo_text_extents(cr, name, &e);
    double spacing = 3;
    // Nine gaps for ten letters: the count has to follow the name's length, or the text is no
    // longer centred.
    double total = e.x_advance + spacing * 9;
    double x = kCx - total / 2;
    for (const char* c = name; *c; ++c) {
        // Letters are taken byte by byte, so the name has to stay within single-byte characters.
        char s[2] = {*c, 0};
        cairo_text_extents_t ce;
        cairo_text_extents(cr, s, &ce);
        double mid = x + ce.x_advance / 2 - kCx;
        // The baseline follows the arch as a parabola: y 240 at the centre, 242 halfway to the
        // band's end and 248 at the end.
        double yy = y + h / 2 + 10 - 8 * (1 - (mid / half) * (mid / half));
        cairo_move_to(cr, x, yy);
        // The letters gather in one path that is inked and filled once, so no letter's outline can
        // cover its neighbour's fill.
        cairo_text_path(cr, s);
        x += ce.x_advance + spacing;
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    ui::SetVerticalGradient(cr, y + 4, y + h - 6, kWhite, kUiText, kUiAccent);
    cairo_fill(cr);
}

}  // namespace

// Paints from back to front: the ribbon has to follow the laurels and the medallion because it
// covers the feet of the branches and the bottom of the ring.
void MakeLoadingPicture() {
    cairo_surface_t* pic = NewPicture(kWidth, kHeight);
    cairo_t* cr = cairo_create(pic);

    // A soft shadow on the white page.
    cairo_save(cr);
    cairo_translate(cr, kCx, 282);
    // Flattens the circle of radius 170 into an ellipse 340 wide and about 41 high.
    cairo_scale(cr, 1.0, 0.12);
    cairo_pattern_t* shadow = cairo_pattern_create_radial(0, 0, 10, 0, 0, 170);
    ui::AddStop(shadow, 0.0, kShadow, 0.3);
    ui::AddStop(shadow, 1.0, kShadow, 0.0);
    cairo_set_source(cr, shadow);
    // The radius equals the gradient's outer one, where the alpha reaches zero, so the shadow has
    // no visible rim.
    cairo_arc(cr, 0, 0, 170, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(shadow);
    cairo_restore(cr);

    Laurel(cr, 1);
    Laurel(cr, -1);
    Medallion(cr);
    Ribbon(cr);
    // The three sparkles sit 144 to 149 pixels from the medallion's centre, beyond the laurels'
    // circle of 124.
    ui::Sparkle(cr, kCx + 118, kCy - 88, 10, kGold, 1.0, kGold);
    ui::Sparkle(cr, kCx - 126, kCy - 70, 8, kGold, 1.0, kGold);
    ui::Sparkle(cr, kCx + 140, kCy - 50, 6, kGold, 1.0, kGold);

    cairo_destroy(cr);
    WritePicture("tessabmp\\vact.gd1", pic, kWidth, kHeight);
}
