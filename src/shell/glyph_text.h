// Words and numbers drawn glyph by glyph from the letter and digit sheets, with transparency.
#pragma once

#include <cstdint>

// Letters A-Z from letterGlyphs (tiles 0-25), digits from digitGlyphs (tiles 0-9); a space
// leaves its cell empty. The first glyph's left edge is at x; each next glyph `spacing` to
// the right.
void DrawGlyphText(const char* text, int x, int y, int spacing);

// A number right-aligned: its units digit at unitsX, each higher digit `spacing` further
// left; negative values show as 0.
void DrawGlyphNumber(std::int64_t value, int unitsX, int y, int spacing);
