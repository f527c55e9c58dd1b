/*
 * Draws text and numbers by turning each character or decimal digit into a tile index.
 */
#include "shell/glyph_text.h"

#include "common/assets.h"
#include "platform/platform.h"

void DrawGlyphText(const char* text, int x, int y, int spacing) {
    // Characters without a glyph, lowercase included, still advance x.
    for (const char* c = text; *c != '\0'; ++c, x += spacing) {
        if (*c >= 'A' && *c <= 'Z') GfxDraw(x, y, assets.letterGlyphs[*c - 'A'], 1);
        else if (*c >= '0' && *c <= '9') GfxDraw(x, y, assets.digitGlyphs[*c - '0'], 1);
    }
}

void DrawGlyphNumber(std::int64_t value, int unitsX, int y, int spacing) {
    if (value < 0) value = 0;
    int x = unitsX;
    // Testing after the draw lets 0 show one digit; 305 draws 5, 0, then 3.
    do {
        GfxDraw(x, y, assets.digitGlyphs[value % 10], 1);
        value /= 10;
        x -= spacing;
    } while (value > 0);
}
