// Save slots, slot summaries and the gallery flags in savedata.
#pragma once

#include <cstdint>

// At start-up: the 28 gallery flags from savedata\sys.dat. Entries the file does not hold
// (it is missing or short) stay locked.
void ReadGalleryFlags();

// When the slot menu opens: the map code and level of each slot. A slot is offered as
// empty (summaryMap = kEmptySlotMark) when its summary says so, when the summary is missing
// or short, or when its game file could not be continued (missing, short, no such map).
void ReadSlotSummaries();

// Continues slot slotIndex: its game file into the game state, each value brought into the
// range play relies on. False, with the state untouched, when the file cannot be continued.
bool ReadSlot();

// When play is left: the game file and the summary of slot slotIndex, each replaced whole or
// not at all. A folder that cannot be written leaves the game running without a save.
void WriteSlot();
