// Damage numbers floating over monsters and over the heroine.
#pragma once

#include <cstdint>

struct MonsterSlot;

// Every slot of every kind, then the heroine, in the pop-up pass order.
void DrawAllPopups();

// Draws and ages the five numbers of one monster slot (whatever its state).
void DrawMonsterPopups(MonsterSlot& s, int slot);
// Draws and ages the heroine's 30 numbers.
void DrawHeroPopups();

// Where the glyphs of one number go around its base point.
struct PopGlyph {
    bool letter;  // a letterGlyphs tile (the miss), else a digitGlyphs tile
    int tile;
    int dx;       // x of the glyph's left edge, relative to the base point
    bool operator==(const PopGlyph&) const = default;
};
constexpr int kMaxPopGlyphs = 5;
// The largest number shown; hit values never exceed it (see HitValue in monster_damage.h).
constexpr int kMaxShownDamage = 99999;

// Lays out value v (already stripped of the critical marker): 0 is a miss, shown with the
// four letters missTiles; 1 to 99999 as centred digits from colour row `row`. Larger values
// show as 99999 and negative ones as a miss. Returns the number of glyphs.
int LayoutPopValue(std::int32_t v, int row, const int (&missTiles)[4],
                   PopGlyph (&out)[kMaxPopGlyphs]);
