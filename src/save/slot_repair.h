// What a game file read from disk may bring into play. A save file is outside input: it may
// be short, damaged or edited by hand.
#pragma once

#include <cstdint>

#include "save/slot_record.h"

// Highest values a saved game may hold. Stats and maxima stay far above anything play
// reaches and far below anything the game's arithmetic cannot hold.
constexpr std::int32_t kMaxSavedStat = 999;
constexpr std::int32_t kMaxSavedPoints = 99999;   // heroHpMax, heroMpMax
constexpr std::int32_t kMaxStatusPoints = 9999;
// A new game's maxima are the lowest the game ever gives.
constexpr std::int32_t kMinHpMax = 617;
constexpr std::int32_t kMinMpMax = 208;

// True when the record names a map the game can load. A slot whose game file is missing,
// short or fails this is offered as an empty slot.
bool SlotIsPlayable(const SlotRecord& record);

// Brings every field of a playable record into the range play relies on: stats, level,
// points and difficulty are clamped; an entry point that is not one of the map's own
// (the new-game start or a warp's arrival) becomes the map's first entry point; the slot
// index becomes `slot`, the slot the file was read from.
SlotRecord RepairSlot(SlotRecord record, int slot);

// The level a summary shows, within what the level counter can reach.
std::int32_t RepairSummaryLevel(std::int32_t level);

// The entry points of a map: the places play arrives at. Returns how many were written.
struct EntryPoint {
    std::int32_t x;
    std::int32_t y;
};
int MapEntryPoints(std::int8_t map, EntryPoint* out, int max);
