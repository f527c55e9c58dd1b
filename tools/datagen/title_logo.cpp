// The title logo: "Tessaveril" in golden letters with an ink and teal double outline, a
// star for the dot of the i, laid over a sword, with sparkles around. Transparent
// background.
//
// The title screen draws the picture rotated and scaled (up to about 1.2) around its centre
// at (315, 188), with the menus from y 240 down, so the logo keeps to the upper part of the
// picture, rows 10 to 190; the rest stays empty to leave the menus clear.
#include <cmath>
#include <string>

#include "datagen.h"
#include "interface_parts.h"
#include "ui_paint.h"

namespace {

constexpr int kWidth = 470, kHeight = 320;
constexpr double kBaseline = 142;
constexpr double kWordWidth = 392;
const char* const kWord = "Tessaver\xc4\xb1l";  // dotless i: the star is its dot

using ui::kPi;
using ui::SetColor;

// The sword under the word, pointing right: pommel, grip, guard and blade.
void Sword(cairo_t* cr) {
    const double y = 164;
    const double guardX = 98, tipX = 408;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // Blade, with a fuller line down its middle.
    cairo_move_to(cr, guardX, y - 7);
    cairo_line_to(cr, tipX - 26, y - 7);
    cairo_line_to(cr, tipX, y);
    cairo_line_to(cr, tipX - 26, y + 7);
    cairo_line_to(cr, guardX, y + 7);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    ui::SetVerticalGradient(cr, y - 7, y + 7, kWhite, Hex(0xc9d2e6), Hex(0x8c96b8));
    cairo_fill(cr);
    cairo_move_to(cr, guardX + 6, y);
    cairo_line_to(cr, tipX - 30, y);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0x9aa6c8));
    cairo_stroke(cr);
    cairo_move_to(cr, guardX + 6, y - 4);
    cairo_line_to(cr, tipX - 30, y - 4);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, kWhite, 0.9);
    cairo_stroke(cr);

    // Grip, wound with teal.
    ui::RoundedRect(cr, guardX - 40, y - 5, 40, 10, 3);
    cairo_set_line_width(cr, 3.5);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    ui::SetVerticalGradient(cr, y - 5, y + 5, Hex(0x5cc4c9), kHeroCloak, kHeroCloakDark);
    cairo_fill(cr);
    for (int i = 1; i < 5; ++i) {
        double x = guardX - 40 + i * 8;
        cairo_move_to(cr, x - 2, y - 5);
        cairo_line_to(cr, x + 2, y + 5);
        cairo_set_line_width(cr, 1.5);
        SetColor(cr, kHeroCloakDark);
        cairo_stroke(cr);
    }

    // The golden cross-guard with curled ends.
    cairo_move_to(cr, guardX - 4, y - 22);
    cairo_curve_to(cr, guardX + 6, y - 24, guardX + 6, y - 12, guardX + 3, y - 6);
    cairo_line_to(cr, guardX + 3, y + 6);
    cairo_curve_to(cr, guardX + 6, y + 12, guardX + 6, y + 24, guardX - 4, y + 22);
    cairo_curve_to(cr, guardX + 1, y + 16, guardX - 4, y + 8, guardX - 6, y + 6);
    cairo_line_to(cr, guardX - 6, y - 6);
    cairo_curve_to(cr, guardX - 4, y - 8, guardX + 1, y - 16, guardX - 4, y - 22);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 3.5);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    ui::SetVerticalGradient(cr, y - 22, y + 22, kHolyLight, kGold, Hex(0xc77a22));
    cairo_fill(cr);

    // Pommel: a teal gem in a gold ring.
    double px = guardX - 46;
    cairo_arc(cr, px, y, 8, 0, 2 * kPi);
    cairo_set_line_width(cr, 3.5);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    ui::SetVerticalGradient(cr, y - 8, y + 8, kHolyLight, kGold, Hex(0xc77a22));
    cairo_fill(cr);
    cairo_arc(cr, px, y, 4.2, 0, 2 * kPi);
    ui::SetVerticalGradient(cr, y - 4, y + 4, Hex(0xb8f1ee), kHeroCloak, kHeroCloakDark);
    cairo_fill(cr);
    cairo_arc(cr, px - 1.4, y - 1.6, 1.3, 0, 2 * kPi);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

// Sets the current path to the word, fitted to kWordWidth and centred on the picture.
void WordPath(cairo_t* cr) {
    cairo_save(cr);
    ui::SelectFont(cr, "DejaVu Serif", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t e;
    cairo_text_extents(cr, kWord, &e);
    double s = kWordWidth / e.width;
    cairo_set_font_size(cr, 100 * s);
    cairo_move_to(cr, kWidth / 2.0 - (e.x_bearing + e.width / 2) * s, kBaseline);
    cairo_text_path(cr, kWord);
    cairo_restore(cr);
}

// Where the dot of the i goes: found from the word's own glyph positions.
void StarPoint(cairo_t* cr, double& x, double& y) {
    cairo_save(cr);
    ui::SelectFont(cr, "DejaVu Serif", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t whole, head, i;
    cairo_text_extents(cr, kWord, &whole);
    double s = kWordWidth / whole.width;
    cairo_set_font_size(cr, 100 * s);
    std::string word(kWord);
    std::string before = word.substr(0, word.size() - 3);  // up to the dotless i
    cairo_text_extents(cr, before.c_str(), &head);
    cairo_text_extents(cr, "\xc4\xb1", &i);
    double originX = kWidth / 2.0 - (whole.x_bearing + whole.width / 2) * 100 * s / 100;
    x = originX + head.x_advance + i.x_bearing + i.width / 2 + 11;
    y = kBaseline + i.y_bearing - 15;
    cairo_restore(cr);
}

void Word(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Shadow, outer ink, teal ring, inner ink.
    cairo_save(cr);
    cairo_translate(cr, 4, 5);
    WordPath(cr);
    cairo_restore(cr);
    cairo_set_line_width(cr, 19);
    SetColor(cr, kInk, 0.35);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);

    WordPath(cr);
    cairo_set_line_width(cr, 19);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 13);
    ui::SetVerticalGradient(cr, kBaseline - 80, kBaseline + 6, Hex(0x7fd6d6), kHeroCloak,
                            kHeroCloakDark);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 6);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);

    // The golden face (a thin stroke of it makes the letters a little bolder), its gloss and a warm rim at the bottom.
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, kBaseline - 75, 0, kBaseline);
    ui::AddStop(gold, 0.0, kWhite);
    ui::AddStop(gold, 0.38, kHolyLight);
    ui::AddStop(gold, 0.55, kGold);
    ui::AddStop(gold, 1.0, Hex(0xd9772a));
    cairo_set_source(cr, gold);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_move_to(cr, 0, kBaseline - 44);
    cairo_curve_to(cr, 150, kBaseline - 36, 300, kBaseline - 52, kWidth, kBaseline - 44);
    cairo_line_to(cr, kWidth, 0);
    cairo_line_to(cr, 0, 0);
    cairo_close_path(cr);
    SetColor(cr, kWhite, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void MakeTitleLogo() {
    cairo_surface_t* pic = NewPicture(kWidth, kHeight);
    cairo_t* cr = cairo_create(pic);

    // A soft golden glow behind everything, so the logo glows over the sky.
    cairo_save(cr);
    cairo_translate(cr, kWidth / 2.0, 118);
    cairo_scale(cr, 1.0, 0.42);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 10, 0, 0, 225);
    ui::AddStop(glow, 0.0, kHolyLight, 0.55);
    ui::AddStop(glow, 0.7, kHolyLight, 0.18);
    ui::AddStop(glow, 1.0, kHolyLight, 0.0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 0, 0, 225, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);

    Sword(cr);
    Word(cr);

    double sx, sy;
    StarPoint(cr, sx, sy);
    ui::StarPath(cr, sx, sy, 15, 6, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    ui::SetVerticalGradient(cr, sy - 15, sy + 12, kWhite, kHolyLight, kGold);
    cairo_fill(cr);

    ui::Sparkle(cr, sx + 22, sy - 6, 7, kHolyLight);
    ui::Sparkle(cr, 52, 70, 9, kHolyLight);
    ui::Sparkle(cr, 70, 44, 5, kHolyLight);
    ui::Sparkle(cr, 420, 182, 7, kHolyLight);
    ui::Sparkle(cr, 250, 26, 5, kHolyLight);

    cairo_destroy(cr);
    WritePicture("tessabmp\\acotitle.gd1", pic, kWidth, kHeight);
}
