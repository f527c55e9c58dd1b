// The menu cursor: a golden arrowhead pointing right, 30 frames of 48 x 48 in a loop. It
// nudges forward and back, a shine sweeps across it and a sparkle winks at its tip.
//
// The menus put the arrow 50 to 58 pixels left of their text, with its tile 6 to 8 pixels
// above the text's glyph row, so the arrowhead sits at rows 7..35 and its tip never passes
// column 44.
#include <cmath>

#include "datagen.h"
#include "interface_parts.h"
#include "ui_paint.h"

namespace {

constexpr int kTile = 48;
constexpr int kFrames = 30;
constexpr double kCentreY = 21.0;

// The arrowhead with a notched back, tip at (tipX, kCentreY).
void ArrowPath(cairo_t* cr, double tipX, double squash) {
    double half = 13.0 * squash;
    double backX = tipX - 27.0;
    cairo_move_to(cr, tipX, kCentreY);
    cairo_curve_to(cr, tipX - 8, kCentreY + 5 * squash, backX + 6, kCentreY + half - 1,
                   backX + 1, kCentreY + half);
    cairo_curve_to(cr, backX - 1.5, kCentreY + half, backX - 1.5, kCentreY + half - 2.5,
                   backX + 0.5, kCentreY + half - 4);
    cairo_line_to(cr, backX + 7, kCentreY);
    cairo_line_to(cr, backX + 0.5, kCentreY - half + 4);
    cairo_curve_to(cr, backX - 1.5, kCentreY - half + 2.5, backX - 1.5, kCentreY - half,
                   backX + 1, kCentreY - half);
    cairo_curve_to(cr, backX + 6, kCentreY - half + 1, tipX - 8, kCentreY - 5 * squash, tipX,
                   kCentreY);
    cairo_close_path(cr);
}

void DrawFrame(cairo_t* cr, double x0, double y0, int frame) {
    double phase = 2 * ui::kPi * frame / kFrames;
    double push = 3.0 * std::sin(phase);          // forward and back
    double squash = 1.0 - 0.05 * std::sin(phase);  // a touch slimmer when pushed forward
    double tipX = 40.0 + push;

    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    cairo_rectangle(cr, 0, 0, kTile, kTile);
    cairo_clip(cr);

    // A soft warm halo lifts the arrow off busy backgrounds.
    cairo_pattern_t* halo = cairo_pattern_create_radial(tipX - 12, kCentreY, 2, tipX - 12,
                                                        kCentreY, 21);
    ui::AddStop(halo, 0.0, kHolyLight, 0.45);
    ui::AddStop(halo, 1.0, kHolyLight, 0.0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);

    // Outline, then the upper (lit) and lower (shaded) facets.
    ArrowPath(cr, tipX, squash);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4.0);
    ui::SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    ui::SetVerticalGradient(cr, kCentreY - 13, kCentreY + 13, kWhite, kGold,
                            Hex(0xd9822b));
    cairo_paint(cr);
    // Lower facet: a darker amber wedge from the notch to the tip.
    cairo_move_to(cr, tipX - 27 + 7, kCentreY);
    cairo_line_to(cr, tipX + 2, kCentreY);
    cairo_line_to(cr, tipX + 2, kCentreY + 20);
    cairo_line_to(cr, tipX - 30, kCentreY + 20);
    cairo_close_path(cr);
    ui::SetColor(cr, Hex(0xc86a22), 0.55);
    cairo_fill(cr);
    // The shine: a slanted white band sweeping from back to tip in the first 12 frames.
    if (frame < 12) {
        double bx = tipX - 34 + frame * 3.6;
        cairo_move_to(cr, bx, kCentreY - 16);
        cairo_line_to(cr, bx + 5, kCentreY - 16);
        cairo_line_to(cr, bx - 3, kCentreY + 16);
        cairo_line_to(cr, bx - 8, kCentreY + 16);
        cairo_close_path(cr);
        ui::SetColor(cr, kWhite, 0.75);
        cairo_fill(cr);
    }
    cairo_restore(cr);

    // A small gem at the heart of the arrow, in the heroine's teal.
    double gx = tipX - 14, gy = kCentreY;
    cairo_move_to(cr, gx, gy - 4.5);
    cairo_line_to(cr, gx + 4.5, gy);
    cairo_line_to(cr, gx, gy + 4.5);
    cairo_line_to(cr, gx - 4.5, gy);
    cairo_close_path(cr);
    ui::SetColor(cr, kInk);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke_preserve(cr);
    ui::SetVerticalGradient(cr, gy - 4.5, gy + 4.5, Hex(0xb8f1ee), kHeroCloak,
                            kHeroCloakDark);
    cairo_fill(cr);
    ui::SetColor(cr, kWhite, 0.9);
    cairo_arc(cr, gx - 1.3, gy - 1.4, 1.1, 0, 2 * ui::kPi);
    cairo_fill(cr);

    // The sparkle at the tip winks once per loop, after the shine has reached it.
    if (frame >= 9 && frame <= 21) {
        double w = std::sin((frame - 9) / 12.0 * ui::kPi);
        ui::Sparkle(cr, tipX + 1, kCentreY - 9, 2.0 + 4.0 * w, kHolyLight, w);
    }
    cairo_restore(cr);
}

}  // namespace

void MakeMenuArrow() {
    constexpr int kColumns = 10, kRows = 3;
    cairo_surface_t* sheet = NewSheet(kColumns, kRows, kTile, kTile);
    cairo_t* cr = cairo_create(sheet);
    for (int f = 0; f < kFrames; ++f)
        DrawFrame(cr, (f % kColumns) * kTile, (f / kColumns) * kTile, f);
    cairo_destroy(cr);
    WritePicture("tessabmp\\yajirusi.gd1", sheet, kColumns * kTile, kRows * kTile);
}
