#include "save/slot_repair.h"

#include <algorithm>

#include "hero/experience.h"
#include "world/map_catalogue.h"

namespace {

// A new game enters map 1 here (the view at x 1680, the heroine at y 192).
constexpr std::int8_t kNewGameMap = 1;
constexpr EntryPoint kNewGameEntry{1680, 192};

constexpr int kMaxEntryPoints = 32;

std::int32_t Clamp(std::int32_t v, std::int32_t lo, std::int32_t hi) { return std::clamp(v, lo, hi); }

}  // namespace

int MapEntryPoints(std::int8_t map, EntryPoint* out, int max) {
    int n = 0;
    if (map == kNewGameMap && n < max) out[n++] = kNewGameEntry;
    for (const MapEntry& entry : kMapCatalogue)
        for (const MapWarp& w : entry.warps)
            if (w.destMap == map && n < max) out[n++] = {w.destX, w.destY};
    return n;
}

bool SlotIsPlayable(const SlotRecord& record) { return FindMap(record.mapId) != nullptr; }

std::int32_t RepairSummaryLevel(std::int32_t level) { return Clamp(level, 1, kMaxLevel); }

SlotRecord RepairSlot(SlotRecord r, int slot) {
    r.heroLevel = Clamp(r.heroLevel, 1, kMaxLevel);
    for (std::int32_t* stat : {&r.heroAgility, &r.heroStrength, &r.heroMagic, &r.heroDexterity,
                               &r.heroDefence, &r.heroLuck})
        *stat = Clamp(*stat, 1, kMaxSavedStat);
    r.heroHpMax = Clamp(r.heroHpMax, kMinHpMax, kMaxSavedPoints);
    r.heroMpMax = Clamp(r.heroMpMax, kMinMpMax, kMaxSavedPoints);
    // Saved hit points of 0 would be a defeat on arrival.
    r.heroHp = Clamp(r.heroHp, 1, r.heroHpMax);
    r.heroMp = Clamp(r.heroMp, 0, r.heroMpMax);
    r.heroExp = std::max(r.heroExp, 0);
    r.statusPoints = Clamp(r.statusPoints, 0, kMaxStatusPoints);
    r.difficulty = std::min<std::uint8_t>(r.difficulty, 4);
    // The game continues in the slot it was read from, whatever the file says: a game file
    // copied into another slot must never be saved over the slot it came from.
    r.slotIndex = static_cast<std::uint8_t>(slot);

    // Play only ever saves an entry point of the map; anything else could leave her inside
    // rock or below the map, falling and reloading without end.
    EntryPoint entries[kMaxEntryPoints];
    int n = MapEntryPoints(r.mapId, entries, kMaxEntryPoints);
    bool known = std::any_of(entries, entries + n, [&](const EntryPoint& e) {
        return e.x == r.savedX && e.y == r.savedY;
    });
    if (!known && n > 0) {
        r.savedX = entries[0].x;
        r.savedY = entries[0].y;
    }
    return r;
}
