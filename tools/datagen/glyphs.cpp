// The glyph sheets: letters A..Z in four colour styles with a few signs, and the digits in
// four colour rows. Every glyph is bold, outlined in ink and filled with a vertical
// gradient, so it reads over the brightest sky and the darkest overlay alike.
//
// Tile rule: a glyph's ink lies in the left 16 columns of its 32 x 32 tile, centred on
// column 8, between rows 2 and 26 (the game draws glyphs 16 pixels apart, 20 on the title).
#include <algorithm>
#include <cstdint>
#include <string>

#include "datagen.h"
#include "interface_parts.h"
#include "ui_paint.h"

namespace {

constexpr int kTile = 32;
constexpr double kCentreX = 8.0;
constexpr double kCapTop = 4.6;     // top of a capital's fill
constexpr double kCapBottom = 23.4;  // baseline
constexpr double kMaxFillWidth = 12.2;
constexpr double kMaxFillHeight = 20.0;
constexpr double kOutline = 3.6;  // stroke width: 1.8 pixels of ink around the fill
const char* const kFace = "DejaVu Sans";

struct GlyphStyle {
    Rgb top, mid, bottom;
};

// Letter styles, 26 tiles each: 0 the ordinary text (cream to gold), 1 the second style
// (coral: monster misses, flashes), 2 sky blue, 3 violet (the level-up shimmer cycles
// styles 0, 1 and 3).
constexpr GlyphStyle kLetterStyles[4] = {
    {kWhite, kUiText, kUiAccent},
    {Hex(0xfff2dc), Hex(0xffb26e), Hex(0xf0603a)},
    {Hex(0xf2fbff), Hex(0x9cd8ff), Hex(0x4a8ee8)},
    {Hex(0xfcefff), Hex(0xd6a8ff), Hex(0x9a5cf0)},
};

// Digit rows: 0 ordinary numbers and damage dealt to monsters, 1 damage taken by the
// heroine, 2 healing, 3 the third colour of a critical hit's flicker (rows 0, 1, 3).
constexpr GlyphStyle kDigitRows[4] = {
    {kWhite, kUiText, kUiAccent},
    {Hex(0xfff0ec), Hex(0xff8c7a), kUiRed},
    {Hex(0xf4ffe8), Hex(0xa8ec80), Hex(0x46b24a)},
    {Hex(0xfff0fb), Hex(0xff90d2), Hex(0xe0389a)},
};

// The scale that makes a capital letter kCapBottom - kCapTop pixels tall.
double CapScale(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_font_size(cr, 100.0);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "H", &e);
    cairo_restore(cr);
    return (kCapBottom - kCapTop) / e.height;
}

// Draws one glyph (a short UTF-8 string) into the tile whose top-left corner is (x0, y0).
// Capitals and digits sit on the common baseline; signs are centred on the ink area.
void DrawGlyph(cairo_t* cr, double x0, double y0, const char* text, const GlyphStyle& style,
               bool onBaseline) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_font_size(cr, 100.0);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    double s = CapScale(cr);
    double sy = std::min(s, kMaxFillHeight / e.height);
    double sx = std::min(sy, kMaxFillWidth / e.width);
    double inkCentreX = e.x_bearing + e.width / 2;
    double originY;
    if (onBaseline && e.height * sy <= kMaxFillHeight - 0.01 && e.y_bearing + e.height <= 2.0) {
        originY = y0 + kCapBottom;  // letters and digits on the baseline
    } else {
        double inkCentreY = e.y_bearing + e.height / 2;
        originY = y0 + 14.0 - inkCentreY * sy;  // centred on the ink area
    }

    cairo_translate(cr, x0 + kCentreX - inkCentreX * sx, originY);
    cairo_scale(cr, sx, sy);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, text);
    cairo_identity_matrix(cr);

    // Outline first (half of it is covered by the fill), then the gradient fill.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, kOutline);
    ui::SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    ui::SetVerticalGradient(cr, y0 + kCapTop, y0 + kCapBottom, style.top, style.mid,
                            style.bottom);
    cairo_fill_preserve(cr);

    // A thin gloss along the top half keeps the letters lively when stretched.
    cairo_clip(cr);
    cairo_pattern_t* gloss =
        cairo_pattern_create_linear(0, y0 + kCapTop, 0, y0 + (kCapTop + kCapBottom) / 2);
    ui::AddStop(gloss, 0.0, kWhite, 0.45);
    ui::AddStop(gloss, 1.0, kWhite, 0.0);
    cairo_set_source(cr, gloss);
    cairo_rectangle(cr, x0, y0 + kCapTop - 1, 16, (kCapBottom - kCapTop) / 2 + 1);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
}

// The game places glyphs by the tile rule above; a glyph that strays outside its ink area
// would touch its neighbours or be cut off, so the generator refuses it.
void CheckInkArea(cairo_surface_t* sheet, int columns, int rows, const std::string& name) {
    cairo_surface_flush(sheet);
    const unsigned char* data = cairo_image_surface_get_data(sheet);
    int stride = cairo_image_surface_get_stride(sheet);
    for (int tile = 0; tile < columns * rows; ++tile) {
        int x0 = (tile % columns) * kTile, y0 = (tile / columns) * kTile;
        for (int y = 0; y < kTile; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + (y0 + y) * stride);
            for (int x = 0; x < kTile; ++x) {
                bool inside = x < 16 && y >= 2 && y <= 26;
                if (!inside && (row[x0 + x] >> 24) != 0)
                    Fail(name + ": tile " + std::to_string(tile) + " has ink at " +
                         std::to_string(x) + "," + std::to_string(y) +
                         ", outside columns 0-15 and rows 2-26");
            }
        }
    }
}

void MakeLetters() {
    constexpr int kColumns = 13, kRows = 9;
    cairo_surface_t* sheet = NewSheet(kColumns, kRows, kTile, kTile);
    cairo_t* cr = cairo_create(sheet);
    ui::SelectFont(cr, kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);

    auto tileOrigin = [](int tile, double& x, double& y) {
        x = (tile % kColumns) * kTile;
        y = (tile / kColumns) * kTile;
    };
    for (int style = 0; style < 4; ++style) {
        for (int letter = 0; letter < 26; ++letter) {
            double x, y;
            tileOrigin(style * 26 + letter, x, y);
            char text[2] = {static_cast<char>('A' + letter), 0};
            DrawGlyph(cr, x, y, text, kLetterStyles[style], true);
        }
    }
    // Signs after the four alphabets: 104 slash, 105 minus, 106 plus.
    const char* signs[3] = {"/", "-", "+"};
    for (int i = 0; i < 3; ++i) {
        double x, y;
        tileOrigin(104 + i, x, y);
        DrawGlyph(cr, x, y, signs[i], kLetterStyles[0], false);
    }
    cairo_destroy(cr);
    CheckInkArea(sheet, kColumns, kRows, "alffonts");
    WritePicture("tessabmp\\alffonts.gd1", sheet, kColumns * kTile, kRows * kTile);
}

void MakeDigits() {
    constexpr int kColumns = 10, kRows = 4;
    cairo_surface_t* sheet = NewSheet(kColumns, kRows, kTile, kTile);
    cairo_t* cr = cairo_create(sheet);
    ui::SelectFont(cr, kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    for (int row = 0; row < kRows; ++row) {
        for (int d = 0; d < 10; ++d) {
            char text[2] = {static_cast<char>('0' + d), 0};
            DrawGlyph(cr, d * kTile, row * kTile, text, kDigitRows[row], true);
        }
    }
    cairo_destroy(cr);
    CheckInkArea(sheet, kColumns, kRows, "numfonts");
    WritePicture("tessabmp\\numfonts.gd1", sheet, kColumns * kTile, kRows * kTile);
}

}  // namespace

void MakeGlyphSheets() {
    MakeLetters();
    MakeDigits();
}
