// The nine save files: file1.dat to file4.dat (a slot's game), start1.dat to start4.dat (a
// slot's summary for the slot menu) and sys.dat (the gallery flags).
#include "save/save_files.h"

#include <cstdio>

#include "game_state.h"
#include "save/save_io.h"
#include "save/slot_record.h"
#include "save/slot_repair.h"

namespace {

struct SlotPaths {
    char game[32];
    char summary[32];
};

// Slots count from 0 in the game and from 1 on disk: slot 0 is file1.dat and start1.dat.
SlotPaths PathsOf(int slot) {
    SlotPaths p;
    std::snprintf(p.game, sizeof p.game, "savedata\\file%d.dat", slot + 1);
    std::snprintf(p.summary, sizeof p.summary, "savedata\\start%d.dat", slot + 1);
    return p;
}

bool ValidSlot(std::int32_t slot) { return slot >= 0 && slot < kSlotCount; }

// The slot's game file as a playable, repaired record; false when there is none.
bool LoadSlotRecord(int slot, SlotRecord& out) {
    unsigned char bytes[kSlotFileSize];
    // At most kSlotFileSize bytes are asked for, so a short file fails here, while a longer one is
    // taken by its first bytes.
    if (ReadSaveFile(PathsOf(slot).game, bytes, kSlotFileSize) != kSlotFileSize) return false;
    SlotRecord record = UnpackSlot(bytes);
    if (!SlotIsPlayable(record)) return false;
    // Reached only by a playable record, so out keeps its old value on every false return.
    out = RepairSlot(record, slot);
    return true;
}

}  // namespace

void ReadGalleryFlags() {
    unsigned char bytes[kSysFileSize] = {};
    // The count read is not needed: after a 10-byte file, flags 10 and up take the zeros set
    // above.
    ReadSaveFile("savedata\\sys.dat", bytes, kSysFileSize);
    for (int i = 0; i < kGalleryEntryCount; ++i) game.galleryUnlocked[i] = bytes[i];
}

void ReadSlotSummaries() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Set before any reading, so each continue below leaves the slot empty at level 1.
        game.summaryMap[slot] = kEmptySlotMark;
        game.summaryLevel[slot] = 1;
        unsigned char bytes[kSummaryFileSize];
        if (ReadSaveFile(PathsOf(slot).summary, bytes, kSummaryFileSize) != kSummaryFileSize)
            continue;
        SlotSummary summary = UnpackSummary(bytes);
        SlotRecord record;
        // The record is loaded only to prove that the slot can be continued, then dropped. A slot
        // marked empty skips that read.
        if (summary.map == kEmptySlotMark || !LoadSlotRecord(slot, record)) continue;
        game.summaryMap[slot] = summary.map;
        game.summaryLevel[slot] = RepairSummaryLevel(summary.level);
    }
}

bool ReadSlot() {
    if (!ValidSlot(game.slotIndex)) return false;
    SlotRecord record;
    if (!LoadSlotRecord(game.slotIndex, record)) return false;
    SlotToGame(record);
    return true;
}

void WriteSlot() {
    if (!ValidSlot(game.slotIndex)) return;
    SlotPaths paths = PathsOf(game.slotIndex);

    unsigned char slotBytes[kSlotFileSize];
    PackSlot(SlotFromGame(), slotBytes);
    // The game file goes first. If it cannot be replaced, the old summary stays too and still
    // describes the old game.
    if (!WriteSaveFile(paths.game, slotBytes, kSlotFileSize)) return;

    unsigned char summaryBytes[kSummaryFileSize];
    PackSummary({static_cast<std::uint8_t>(game.mapId), game.heroLevel}, summaryBytes);
    WriteSaveFile(paths.summary, summaryBytes, kSummaryFileSize);
}
