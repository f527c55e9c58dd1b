// A contact sheet of the monsters for review: every sheet's rest, walk, engaged and blow
// tiles (0, 4, 10, 13) standing on their floor line, over a bright sky and a night sky,
// labelled ("x2": drawn at double size in the game). Written
// next to the data set (monster-previews/monsters.png), not into it.
#include <filesystem>
#include <string>

#include "creature.h"
#include "datagen.h"

namespace fs = std::filesystem;

namespace mon {

namespace {

constexpr int kTile = 128;
constexpr int kShown[4] = {0, 4, 10, 13};
// Each cell adds 8 pixels on either side of the four tiles, 18 above them for the label and 4
// below.
constexpr int kCellW = 4 * kTile + 16, kCellH = kTile + 22;
constexpr int kColumns = 2;

// Reads the .gd1 file as a PNG. The caller owns the surface and must destroy it; null comes back
// only when required is false.
cairo_surface_t* ReadPicture(const std::string& name, bool required) {
    fs::path full = fs::path(OutDir()) / "tessabmp" / name;
    cairo_surface_t* s = cairo_image_surface_create_from_png(full.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
    // On failure cairo still returns a surface object, which carries the error and has to be
    // released too.
    cairo_surface_destroy(s);
    if (required) Fail(full.string() + ": cannot read back for the preview");
    return nullptr;
}

// Writes a label with the game's own glyphs (letters A-Z, digits), at half size.
void Label(cairo_t* cr, cairo_surface_t* letters, cairo_surface_t* digits, double x, double y,
           const std::string& text) {
    for (char c : text) {
        cairo_surface_t* sheet = nullptr;
        int tile = 0, columns = 1;
        // Thirteen letters to a row: 'p' is tile 15, so column 2 of row 1.
        if (c >= 'a' && c <= 'z') sheet = letters, tile = c - 'a', columns = 13;
        if (c >= '0' && c <= '9') sheet = digits, tile = c - '0', columns = 10;
        if (sheet != nullptr) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 0.5, 0.5);
            // Without this clip the rest of the glyph sheet would be painted as well.
            cairo_rectangle(cr, 0, 0, 32, 32);
            cairo_clip(cr);
            cairo_set_source_surface(cr, sheet, -(tile % columns) * 32.0, -(tile / columns) * 32.0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        // Characters without a glyph, such as the space before "x2", still advance.
        x += 9;
    }
}

}  // namespace

// Reads the finished sheets back from the output folder, so they have to be written first; a
// missing one ends in Fail.
void WriteMonsterPreview() {
    // Rounds up, so an odd last sheet still gets a row.
    int rows = (kSheetCount + kColumns - 1) / kColumns;
    cairo_surface_t* out = NewPicture(kColumns * kCellW, rows * kCellH);
    cairo_t* cr = cairo_create(out);
    SetColor(cr, kCream);
    cairo_paint(cr);
    // Labels in the game's glyphs when the interface part has written them.
    cairo_surface_t* letters = ReadPicture("alffonts.gd1", false);
    cairo_surface_t* digits = ReadPicture("numfonts.gd1", false);
    for (int i = 0; i < kSheetCount; ++i) {
        const Look& look = kLooks[i];
        int feet = 0;
        bool giant = true;
        // A kind that isn't a giant decides the floor line, as it does when the sheet is drawn:
        // "polin" stands on row 100, not on the 101 of "bigpolin". Only a sheet used by giants
        // alone is labelled "x2".
        for (const KindArt& k : kKinds)
            if (std::string(k.sheet) == look.sheet && k.kindClass != KindClass::Giant) {
                feet = FeetRow(k);
                giant = false;
            }
        if (giant)
            for (const KindArt& k : kKinds)
                if (std::string(k.sheet) == look.sheet) feet = FeetRow(k);
        double x0 = (i % kColumns) * kCellW + 8, y0 = (i / kColumns) * kCellH + 18;
        cairo_surface_t* sheet = ReadPicture(std::string(look.sheet) + "all.gd1", true);
        for (int j = 0; j < 4; ++j) {
            int tile = kShown[j];
            double tx = x0 + j * kTile;
            cairo_rectangle(cr, tx, y0, kTile, kTile);
            // Rest and walk get the day sky, engaged and blow the night sky.
            SetColor(cr, j < 2 ? kSkyDay : kSkyNight);
            cairo_fill(cr);
            cairo_rectangle(cr, tx, y0 + feet, kTile, kTile - feet);
            SetColor(cr, j < 2 ? kGrass : kGrassDark);
            cairo_fill(cr);
            cairo_save(cr);
            cairo_rectangle(cr, tx, y0, kTile, kTile);
            cairo_clip(cr);
            // Shifts the sheet so the wanted tile lands in the clipped square; tile 13 is column 1
            // of row 2.
            cairo_set_source_surface(cr, sheet, tx - (tile % 6) * kTile, y0 - (tile / 6) * kTile);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(sheet);
        if (letters != nullptr && digits != nullptr)
            Label(cr, letters, digits, x0, y0 - 17, std::string(look.sheet) + (giant ? " x2" : ""));
    }
    if (letters != nullptr) cairo_surface_destroy(letters);
    if (digits != nullptr) cairo_surface_destroy(digits);
    cairo_destroy(cr);
    cairo_surface_flush(out);
    // The folder sits beside the output folder, so it stays out of the data set.
    fs::path dir = fs::path(OutDir()).parent_path() / "monster-previews";
    fs::create_directories(dir);
    fs::path file = dir / "monsters.png";
    if (cairo_surface_write_to_png(out, file.c_str()) != CAIRO_STATUS_SUCCESS)
        Fail(file.string() + ": cannot write the preview");
    cairo_surface_destroy(out);
}

}  // namespace mon
