/*
 * Holds the maps as compile-time tables and answers lookups by map code and strip number. The rows
 * of kMapCatalogue refer to the spawn and warp arrays through spans, so nothing is copied or
 * allocated. FindMap hands out a row, whose spawns and warps the map loader replays as calls, and
 * StripPicture picks a picture from such a row. MusicTrackOfMap searches a separate range table
 * and needs no row. Two constexpr checks run over the tables during compilation, so a bad slot or
 * a gap in the music codes stops the build.
 */
#include "world/map_catalogue.h"

#include "monsters/roster.h"

namespace {

// Every monster stands at y 108, a little above its floor, and drops onto it; the wil of
// map 4 stands on a higher floor.
constexpr float kSpawnY = 108;
constexpr float kWilY = 236;

// Fields are kind, slot, x, y. Slots are counted per kind, so polin 4, doro 4 and fabl 4 are three
// separate monsters.
constexpr MapSpawn kMap1Spawns[] = {
    {Kind::polin, 0, 2240, kSpawnY}, {Kind::polin, 10, 3200, kSpawnY},
    {Kind::polin, 19, 3840, kSpawnY}, {Kind::polin, 15, 4480, kSpawnY},
    {Kind::polin, 4, 5760, kSpawnY}, {Kind::polin, 2, 3392, kSpawnY},
    {Kind::doro, 15, 2400, kSpawnY}, {Kind::doro, 4, 3200, kSpawnY},
    {Kind::doro, 8, 4480, kSpawnY}, {Kind::doro, 2, 5760, kSpawnY},
    {Kind::fabl, 4, 4000, kSpawnY}, {Kind::fabl, 8, 4480, kSpawnY},
    {Kind::fabl, 2, 5760, kSpawnY},
};

// flog 19 and luna 19 share x 5920 without clashing, since their kinds differ; only a repeat of
// both kind and slot reuses a place.
constexpr MapSpawn kMap2Spawns[] = {
    {Kind::polin, 10, 3200, kSpawnY}, {Kind::polin, 19, 3840, kSpawnY},
    {Kind::polin, 4, 5760, kSpawnY}, {Kind::polin, 2, 3392, kSpawnY},
    {Kind::doro, 15, 2304, kSpawnY}, {Kind::doro, 4, 3200, kSpawnY},
    {Kind::doro, 2, 5440, kSpawnY},
    {Kind::fabl, 1, 4000, kSpawnY}, {Kind::fabl, 13, 5440, kSpawnY},
    {Kind::fabl, 4, 2112, kSpawnY}, {Kind::fabl, 8, 3200, kSpawnY},
    {Kind::fabl, 2, 5760, kSpawnY},
    {Kind::flog, 0, 3360, kSpawnY}, {Kind::flog, 10, 4000, kSpawnY},
    {Kind::flog, 19, 5920, kSpawnY},
    {Kind::luna, 19, 5920, kSpawnY},
};

constexpr MapSpawn kMap3Spawns[] = {
    {Kind::polin, 10, 3200, kSpawnY}, {Kind::polin, 19, 3840, kSpawnY},
    {Kind::polin, 15, 4480, kSpawnY}, {Kind::polin, 4, 5120, kSpawnY},
    {Kind::polin, 8, 2848, kSpawnY},
    {Kind::doro, 15, 2304, kSpawnY}, {Kind::doro, 4, 3200, kSpawnY},
    {Kind::doro, 2, 4800, kSpawnY},
    {Kind::fabl, 1, 4000, kSpawnY}, {Kind::fabl, 13, 4800, kSpawnY},
    {Kind::fabl, 4, 2432, kSpawnY}, {Kind::fabl, 8, 3200, kSpawnY},
    {Kind::fabl, 3, 5760, kSpawnY}, {Kind::fabl, 6, 3072, kSpawnY},
    {Kind::fabl, 12, 5120, kSpawnY},
    {Kind::flog, 3, 3360, kSpawnY}, {Kind::flog, 13, 4640, kSpawnY},
    {Kind::flog, 0, 2400, kSpawnY}, {Kind::flog, 10, 2720, kSpawnY},
    {Kind::flog, 19, 5280, kSpawnY},
    {Kind::luna, 10, 4000, kSpawnY}, {Kind::luna, 14, 2720, kSpawnY},
};

constexpr MapSpawn kMap4Spawns[] = {
    {Kind::wil, 2, 2176, kWilY},
};

// luna slot 8 is placed twice; the second call takes the slot over (x 3200).
constexpr MapSpawn kMap5Spawns[] = {
    {Kind::polin, 15, 4480, kSpawnY},
    {Kind::luna, 8, 2848, kSpawnY},
    {Kind::doro, 15, 2080, kSpawnY}, {Kind::doro, 4, 3200, kSpawnY},
    {Kind::doro, 8, 4480, kSpawnY}, {Kind::doro, 2, 4800, kSpawnY},
    {Kind::fabl, 13, 4800, kSpawnY}, {Kind::fabl, 4, 3072, kSpawnY},
    {Kind::luna, 8, 3200, kSpawnY},
    {Kind::fabl, 6, 3072, kSpawnY},
    {Kind::luna, 18, 4480, kSpawnY},
    {Kind::fabl, 12, 5120, kSpawnY},
    {Kind::flog, 13, 4640, kSpawnY},
    {Kind::spore, 16, 5920, kSpawnY},
    {Kind::flog, 0, 2176, kSpawnY}, {Kind::flog, 10, 2720, kSpawnY},
    {Kind::flog, 19, 5280, kSpawnY},
    {Kind::hebi, 15, 2784, kSpawnY}, {Kind::hebi, 4, 4064, kSpawnY},
};

// The warps come in pairs: each lands the heroine (at destX + 320) on the gate leading back.
constexpr MapWarp kMap1Warps[] = {
    {0, 6352, 320, 1648, 264, 2},
};
// destX is a camera position, not a gate position: 6032 + 320 = 6352, the x of gate 0 on map 1.
constexpr MapWarp kMap2Warps[] = {
    {0, 1968, 288, 6032, 296, 1},
    {1, 6288, 320, 6032, 232, 3},
};
// Gates 1 and 3 both lead to map 4 but arrive at different gates: 2128 + 320 = 2448 is its gate 0,
// 1712 + 320 = 2032 its gate 1.
constexpr MapWarp kMap3Warps[] = {
    {0, 6352, 256, 5968, 296, 2},
    {1, 5904, 320, 2128, 296, 4},
    {2, 2064, 320, 5392, 232, 5},
    {3, 2352, 320, 1712, 296, 4},
};
// In gate 1 the two values 2032 are unrelated: the first is the gate's own x, the second the
// camera on map 3, where 2032 + 320 = 2352 is gate 3.
constexpr MapWarp kMap4Warps[] = {
    {0, 2448, 320, 5584, 296, 3},
    {1, 2032, 320, 2032, 296, 3},
};
constexpr MapWarp kMap5Warps[] = {
    {0, 5712, 256, 1744, 296, 3},
};

}  // namespace

// clang-format off
constexpr MapEntry kMapCatalogue[5] = {
    {1, "bmp\\sora.gd1", "bmp\\1\\1.col",
     {"bmp\\1\\map24.gd1", "bmp\\1\\map3.gd1", "bmp\\1\\map4.gd1", "bmp\\1\\map12.gd1",
      "bmp\\1\\map5.gd1", "bmp\\1\\map6.gd1", "bmp\\1\\map11.gd1", "bmp\\1\\map5.gd1",
      "bmp\\1\\map24.gd1"},
     kMap1Spawns, kMap1Warps},
    {2, "bmp\\sora.gd1", "bmp\\2\\2.col",
     {"bmp\\1\\map25.gd1", "bmp\\1\\map12.gd1", "bmp\\1\\map4.gd1", "bmp\\1\\map8.gd1",
      "bmp\\1\\map13.gd1", "bmp\\1\\map7.gd1", "bmp\\1\\map8.gd1", "bmp\\1\\map13.gd1",
      "bmp\\1\\map24.gd1"},
     kMap2Spawns, kMap2Warps},
    {3, "bmp\\sora.gd1", "bmp\\3\\3.col",
     {"bmp\\1\\map24.gd1", "bmp\\1\\map14.gd1", "bmp\\1\\map7.gd1", "bmp\\1\\map9.gd1",
      "bmp\\1\\map13.gd1", "bmp\\1\\map12.gd1", "bmp\\1\\map12.gd1", "bmp\\1\\map16.gd1",
      "bmp\\1\\map25.gd1"},
     kMap3Spawns, kMap3Warps},
    {4, "bmp\\sorapink.gd1", "bmp\\4\\4.col",
     {"bmp\\1\\map10.gd1", "bmp\\1\\map26.gd1", "bmp\\1\\map10.gd1", "bmp\\1\\map15.gd1",
      "bmp\\1\\map1.gd1", "bmp\\1\\map5.gd1", "bmp\\1\\map15.gd1", "bmp\\1\\map6.gd1",
      "bmp\\1\\map4.gd1"},
     kMap4Spawns, kMap4Warps},
    {5, "bmp\\sorakumo.gd1", "bmp\\5\\5.col",
     {"bmp\\1\\map25.gd1", "bmp\\1\\map11.gd1", "bmp\\1\\map6.gd1", "bmp\\1\\map9.gd1",
      "bmp\\1\\map13.gd1", "bmp\\1\\map12.gd1", "bmp\\1\\map14.gd1", "bmp\\1\\map12.gd1",
      "bmp\\1\\map26.gd1"},
     kMap5Spawns, kMap5Warps},
};
// clang-format on

namespace {

// Music track by map code range; codes in none of them play track 1.
struct TrackRange {
    // Both ends are included; track is used directly as an index into assets.musicTracks.
    int first, last, track;
};

// To move one code to another track, split the range around it, as 18 stands alone between 12-17
// and 19-21. Row order has no effect while the ranges do not overlap.
constexpr TrackRange kMusicRanges[] = {
    {0, 9, 1},   {71, 71, 1}, {73, 73, 1}, {79, 79, 1},
    {12, 17, 2}, {19, 21, 2}, {46, 47, 2}, {54, 55, 2}, {65, 65, 2}, {67, 68, 2}, {84, 84, 2},
    {10, 11, 3}, {23, 25, 3}, {27, 29, 3}, {50, 50, 3}, {52, 53, 3}, {56, 59, 3}, {61, 64, 3},
    {66, 66, 3}, {69, 70, 3}, {72, 72, 3}, {74, 78, 3},
    {18, 18, 4}, {22, 22, 4}, {26, 26, 4}, {30, 31, 4}, {34, 35, 4}, {48, 49, 4}, {51, 51, 4},
    {60, 60, 4}, {81, 81, 4},
    {32, 33, 5}, {36, 45, 5}, {80, 80, 5}, {82, 83, 5}, {85, 89, 5},
    {90, 99, 6},
};

// Runs in a static_assert, so a kind outside kRoster fails the build as well: an out-of-range
// index is not a constant expression.
constexpr bool CataloguePlacesOnlySpawnableKinds() {
    for (const MapEntry& m : kMapCatalogue) {
        for (const MapSpawn& s : m.spawns)
            if (kRoster[s.kind].spawnHp <= 0 || s.slot < 0 || s.slot >= kSlotsPerKind)
                return false;
        int next = 0;
        // Counting restarts for each map. Slots 0, 1, 3 would fail at the third warp, where 2 is
        // expected.
        for (const MapWarp& w : m.warps)
            if (w.slot != next++) return false;  // slot order, from 0
    }
    return true;
}

// Every code 0-99 lies in exactly one range.
constexpr bool MusicRangesCoverEachCodeOnce() {
    for (int code = 0; code <= 99; ++code) {
        int hits = 0;
        for (const TrackRange& r : kMusicRanges)
            if (code >= r.first && code <= r.last) ++hits;
        // No hit means a gap and two hits an overlap; an overlap would make the track depend on
        // row order.
        if (hits != 1) return false;
    }
    return true;
}

static_assert(CataloguePlacesOnlySpawnableKinds());
static_assert(MusicRangesCoverEachCodeOnce());

}  // namespace

// The row is static data, so the pointer stays valid for the whole run. Callers must test for
// nullptr before using it.
const MapEntry* FindMap(std::int8_t code) {
    for (const MapEntry& m : kMapCatalogue)
        if (m.code == code) return &m;
    return nullptr;
}

// Strip 2 gives k = 0 and strip 10 gives k = 8, the last picture of the row; strip 1 (k = -1) and
// strip 11 (k = 9) fall through to the edge picture.
const char* StripPicture(const MapEntry& map, int i) {
    int k = i - kCatalogueStripFirst;
    if (k >= 0 && k < kCatalogueStripCount) return map.strips[k];
    return kEdgeStripPicture;
}

// The first matching range decides: 18 gives track 4, while 100 or a negative code matches nothing
// and gives 1.
int MusicTrackOfMap(int code) {
    for (const TrackRange& r : kMusicRanges)
        if (code >= r.first && code <= r.last) return r.track;
    return 1;
}
