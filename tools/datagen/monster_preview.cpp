// A contact sheet of the monsters for review: every sheet's rest, walk, engaged and blow
// tiles standing on their floor line, over a bright sky and a night sky, labelled. Written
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
constexpr int kCellW = 4 * kTile + 16, kCellH = kTile + 22;
constexpr int kColumns = 2;

cairo_surface_t* ReadSheet(const char* sheet) {
    fs::path full = fs::path(OutDir()) / "tessabmp" / (std::string(sheet) + "all.gd1");
    cairo_surface_t* s = cairo_image_surface_create_from_png(full.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
        Fail(full.string() + ": cannot read back for the preview");
    return s;
}

}  // namespace

void WriteMonsterPreview() {
    int rows = (kSheetCount + kColumns - 1) / kColumns;
    cairo_surface_t* out = NewPicture(kColumns * kCellW, rows * kCellH);
    cairo_t* cr = cairo_create(out);
    SetColor(cr, kCream);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13);
    for (int i = 0; i < kSheetCount; ++i) {
        const Look& look = kLooks[i];
        int feet = 0;
        bool giant = true;
        for (const KindArt& k : kKinds)
            if (std::string(k.sheet) == look.sheet && k.kindClass != KindClass::Giant) {
                feet = FeetRow(k);
                giant = false;
            }
        if (giant)
            for (const KindArt& k : kKinds)
                if (std::string(k.sheet) == look.sheet) feet = FeetRow(k);
        double x0 = (i % kColumns) * kCellW + 8, y0 = (i / kColumns) * kCellH + 18;
        cairo_surface_t* sheet = ReadSheet(look.sheet);
        for (int j = 0; j < 4; ++j) {
            int tile = kShown[j];
            double tx = x0 + j * kTile;
            cairo_rectangle(cr, tx, y0, kTile, kTile);
            SetColor(cr, j < 2 ? kSkyDay : kSkyNight);
            cairo_fill(cr);
            cairo_rectangle(cr, tx, y0 + feet, kTile, kTile - feet);
            SetColor(cr, j < 2 ? kGrass : kGrassDark);
            cairo_fill(cr);
            cairo_save(cr);
            cairo_rectangle(cr, tx, y0, kTile, kTile);
            cairo_clip(cr);
            cairo_set_source_surface(cr, sheet, tx - (tile % 6) * kTile, y0 - (tile / 6) * kTile);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(sheet);
        SetColor(cr, kInk);
        cairo_move_to(cr, x0, y0 - 4);
        std::string label = std::string(look.sheet) + (giant ? "  (drawn at double size)" : "") +
                            "   tiles 0, 4, 10, 13";
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    cairo_surface_flush(out);
    fs::path dir = fs::path(OutDir()).parent_path() / "monster-previews";
    fs::create_directories(dir);
    fs::path file = dir / "monsters.png";
    if (cairo_surface_write_to_png(out, file.c_str()) != CAIRO_STATUS_SUCCESS)
        Fail(file.string() + ": cannot write the preview");
    cairo_surface_destroy(out);
}

}  // namespace mon
