// The banners shown above the heroine while a skill opens: tile 0 is the skill's name in
// round, outlined letters of the skill's colour; tile 1 is a soft glow of that colour, which
// the game draws first, at half opacity, under the name.
#include <algorithm>
#include <cmath>
#include <string>

#include "datagen.h"
#include "figure.h"
#include "heroine_effects.h"

using namespace hero;

namespace {

// Size of one tile; the finished sheet stacks two of them, 128 by 64 pixels.
constexpr int kWidth = 128, kHeight = 32;
constexpr double kLetterH = 17.0;   // height of a letter's centre line
constexpr double kLetterW = 10.5;   // width of a wide letter's centre line
constexpr double kStroke = 4.6;     // letter stroke
constexpr double kInkW = 2.0;       // outline on each side
// Gaps run from centre line to centre line, so the stroke width is part of them. At 8.2 pixels the
// coloured strokes stand 3.6 apart, less than the two 2-pixel outlines between them, so
// neighbouring outlines merge into one dark band.
constexpr double kGap = kStroke + 3.6;

// Adds the centre line of a letter to the path, top-left at (x, y); returns its width.
double LetterPath(cairo_t* cr, char c, double x, double y) {
    const double h = kLetterH, w = kLetterW;
    // The helpers take offsets from the letter's top-left corner, so the shapes below are written
    // in fractions of w and h.
    auto M = [&](double px, double py) { cairo_move_to(cr, x + px, y + py); };
    auto L = [&](double px, double py) { cairo_line_to(cr, x + px, y + py); };
    auto C = [&](double ax, double ay, double bx, double by, double px, double py) {
        cairo_curve_to(cr, x + ax, y + ay, x + bx, y + by, x + px, y + py);
    };
    switch (c) {
        case 'H':
            M(0, 0), L(0, h);
            M(w, 0), L(w, h);
            M(0, h / 2), L(w, h / 2);
            return w;
        // A single upright has no width of its own; the gap that WordWidth and WordPath add makes
        // room for its stroke.
        case 'I':
            M(0, 0), L(0, h);
            return 0;
        case 'R':
            M(0, h), L(0, 0), L(w * 0.5, 0);
            // A curve does not reach its control points. With both at 1.05 w and the ends at 0.5
            // w, the bowl bulges to about 0.91 w, which is 9.6 pixels.
            C(w * 1.05, 0, w * 1.05, h * 0.5, w * 0.5, h * 0.5);
            L(0, h * 0.5);
            M(w * 0.45, h * 0.5), L(w, h);
            return w;
        case 'U':
            M(0, 0), L(0, h * 0.6);
            C(0, h * 1.05, w, h * 1.05, w, h * 0.6);
            L(w, 0);
            return w;
        case 'B':
            M(0, h * 0.5), L(0, 0), L(w * 0.45, 0);
            C(w * 0.98, 0, w * 0.98, h * 0.5, w * 0.45, h * 0.5);
            L(0, h * 0.5), L(0, h), L(w * 0.5, h);
            C(w * 1.08, h, w * 1.08, h * 0.5, w * 0.5, h * 0.5);
            return w;
        case 'L':
            M(0, 0), L(0, h), L(w * 0.9, h);
            return w * 0.9;
        case 'E':
            M(w * 0.9, 0), L(0, 0), L(0, h), L(w * 0.9, h);
            M(0, h / 2), L(w * 0.7, h / 2);
            return w * 0.9;
        case 'S':
            M(w * 0.95, h * 0.16);
            C(w * 0.8, -h * 0.04, w * 0.04, -h * 0.04, w * 0.04, h * 0.26);
            C(w * 0.04, h * 0.5, w * 0.96, h * 0.46, w * 0.96, h * 0.74);
            C(w * 0.96, h * 1.04, w * 0.12, h * 1.04, 0, h * 0.84);
            return w;
        case 'G':
            M(w, h * 0.18);
            C(w * 0.8, -h * 0.05, 0, -h * 0.05, 0, h * 0.5);
            C(0, h * 1.05, w, h * 1.05, w, h * 0.6);
            L(w * 0.55, h * 0.6);
            return w;
        case 'O':
            M(w * 0.5, 0);
            C(-w * 0.15, 0, -w * 0.15, h, w * 0.5, h);
            C(w * 1.15, h, w * 1.15, 0, w * 0.5, 0);
            return w;
        case 'Y':
            M(0, 0), L(w * 0.5, h * 0.5), L(w, 0);
            M(w * 0.5, h * 0.5), L(w * 0.5, h);
            return w;
        // No return follows this call, so the function relies on Fail not coming back. A new
        // banner word needs a case here for each of its letters.
        default:
            Fail(std::string("skill banner: no letter ") + c);
    }
}

// Measures by running LetterPath on a throwaway one-pixel picture: building a path needs a context
// but touches no pixels. The result runs between the outer centre lines, without the stroke. HIRU
// gives 10.5 + 0 + 10.5 + 10.5 plus three gaps of 8.2, so 56.1.
double WordWidth(const std::string& word) {
    cairo_surface_t* s = NewPicture(1, 1);
    cairo_t* cr = cairo_create(s);
    double x = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        x += LetterPath(cr, word[i], x, 0);
        if (i + 1 < word.size()) x += kGap;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return x;
}

// Starts a fresh path. The gap added after the last letter does no harm, because x is a local
// copy.
void WordPath(cairo_t* cr, const std::string& word, double x, double y) {
    cairo_new_path(cr);
    for (char c : word) x += LetterPath(cr, c, x, y) + kGap;
}

// Stroking uses up the current path, which is why DrawName builds the word again for each of its
// three passes.
void Stroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

struct Banner {
    const char* file;
    const char* word;
    Rgb colour;
    Rgb deep;  // the letters' foot
};

void DrawName(cairo_t* cr, const Banner& b) {
    double w = WordWidth(b.word);
    // Rounding down and adding a half puts the first centre line at the same sub-pixel position in
    // each word. HIRU: (128 - 56.1) / 2 = 35.95 becomes 35.5. The top line lies at 7.5.
    double x = std::floor((kWidth - w) / 2) + 0.5, y = (kHeight - kLetterH) / 2;
    // Outline, then the letters graded from a light top to a deeper foot, then a gloss.
    WordPath(cr, b.word, x, y);
    SetColor(cr, kInk);
    // The ink is 8.6 wide; the 4.6 colour stroke laid over it later leaves 2 pixels showing on
    // either side.
    Stroke(cr, kStroke + 2 * kInkW);
    WordPath(cr, b.word, x, y);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - 2, 0, y + kLetterH + 2);
    Rgb top = Mix(b.colour, kWhite, 0.55), foot = b.deep;
    cairo_pattern_add_color_stop_rgb(g, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, b.colour.r, b.colour.g, b.colour.b);
    cairo_pattern_add_color_stop_rgb(g, 1.0, foot.r, foot.g, foot.b);
    cairo_set_source(cr, g);
    Stroke(cr, kStroke);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    // The shift is at most 1.1 pixels and the gloss line is 1.2 wide, so it stays within the 4.6
    // letter stroke.
    cairo_translate(cr, -0.7, -0.8);
    WordPath(cr, b.word, x, y);
    SetColor(cr, kWhite, 0.75);
    Stroke(cr, 1.2);
    cairo_restore(cr);
    // A sparkle on each side of the name.
    for (int side : {-1, 1}) {
        // The offset clears half the word, half the stroke and 9 pixels more. BLESS, 83.2 wide,
        // puts the big sparkles at 11.1 and 116.9 and the small ones 5 further out, still inside
        // the tile.
        double sx = kWidth / 2.0 + side * (w / 2 + kStroke / 2 + 9), sy = kHeight / 2.0 - 2;
        Sparkle(cr, sx, sy, 6.0, 0.26, 0);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The path is kept so that the fill can cover the inner half of the ink line.
        cairo_stroke_preserve(cr);
        SetColor(cr, Mix(b.colour, kWhite, 0.5));
        cairo_fill(cr);
        Sparkle(cr, sx + side * 5, sy + 8, 2.6, 0.3, 0);
        SetColor(cr, kWhite, 0.9);
        cairo_fill(cr);
    }
}

void DrawGlow(cairo_t* cr, const Banner& b) {
    cairo_save(cr);
    cairo_translate(cr, kWidth / 2.0, kHeight / 2.0);
    // The scale flattens the circle of radius 62 into an ellipse 15.5 pixels high from its centre,
    // which just fits the 32-pixel tile. The gradient is set as source before the restore so that
    // it is flattened along with the shape.
    cairo_scale(cr, 1.0, 0.25);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 62);
    Rgb light = Mix(b.colour, kWhite, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 0.0, light.r, light.g, light.b, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, b.colour.r, b.colour.g, b.colour.b, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1.0, b.colour.r, b.colour.g, b.colour.b, 0.0);
    cairo_set_source(cr, g);
    Circle(cr, 0, 0, 62);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // Thin streaks of light through the middle.
    for (int k = -1; k <= 1; k += 2) {
        cairo_move_to(cr, 10, kHeight / 2.0 + k * 4);
        cairo_line_to(cr, kWidth - 10, kHeight / 2.0 + k * 4);
        cairo_pattern_t* s = cairo_pattern_create_linear(10, 0, kWidth - 10, 0);
        cairo_pattern_add_color_stop_rgba(s, 0.0, kWhite.r, kWhite.g, kWhite.b, 0);
        cairo_pattern_add_color_stop_rgba(s, 0.5, kWhite.r, kWhite.g, kWhite.b, 0.9);
        cairo_pattern_add_color_stop_rgba(s, 1.0, kWhite.r, kWhite.g, kWhite.b, 0);
        cairo_set_source(cr, s);
        // The round caps reach past the ends of the line, but the gradient is fully transparent
        // there, so they do not show.
        Stroke(cr, 1.5);
        cairo_pattern_destroy(s);
    }
}

const Banner kBanners[] = {
    {"tessabmp\\hiru.gd1", "HIRU", kHealGreen, Mix(kHealGreen, kShadow, 0.3)},
    {"tessabmp\\bless.gd1", "BLESS", kBlessBlue, Mix(kBlessBlue, kShadow, 0.3)},
    {"tessabmp\\guro.gd1", "GURO", kGuroViolet, Mix(kGuroViolet, kShadow, 0.3)},
    {"tessabmp\\holy.gd1", "HOLY", kHolyLight, kGold},
};

}  // namespace

void MakeSkillBanners() {
    for (const Banner& b : kBanners) {
        cairo_surface_t* sheet = NewSheet(1, 2, kWidth, kHeight);
        cairo_t* cr = cairo_create(sheet);
        DrawName(cr, b);
        // Moves the origin to the second tile. This works because DrawName has already restored
        // its own small shift.
        cairo_translate(cr, 0, kHeight);
        DrawGlow(cr, b);
        cairo_destroy(cr);
        CheckTileEdges(sheet, 1, kWidth, kHeight, 2, b.file);
        WritePicture(b.file, sheet, kWidth, 2 * kHeight);
    }
}
