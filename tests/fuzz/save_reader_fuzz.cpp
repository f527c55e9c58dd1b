// One save reader alone on any bytes, and what it must make of them. Built three times, the
// reader chosen by TESS_SAVE_READER:
//   1  sys.dat: the gallery flags are the file's first 28 bytes, locked (0) past its end.
//   2  the slot summaries: the first byte splits the rest into start1.dat and file1.dat; slot
//      1 is offered with the summary's map and a level of 1 to the level cap, or as empty;
//      the other slots, whose files are missing, are empty.
//   3  a slot's game file: the first byte picks the slot, the rest is its file (and every
//      other slot's, which the reader must not look at). Refused, the state is untouched;
//      taken, the state holds a record that repairs to itself (every value in range, an
//      entry point of a playable map, the slot it was read from).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game_state.h"
#include "hero/experience.h"
#include "memory_file.h"
#include "play_harness.h"
#include "save/save_files.h"
#include "save/slot_record.h"
#include "save/slot_repair.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "save reader: %s\n", what);
    std::abort();
}

void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

// The files the readers see, in memory; the save folder links to them.
MemoryFile first, second;

[[maybe_unused]] void ReadSys(const std::uint8_t* data, std::size_t size) {
    SetBytes(first, data, size);
    std::memset(game.galleryUnlocked, 0xAA, sizeof game.galleryUnlocked);
    ReadGalleryFlags();
    for (std::size_t i = 0; i < kGalleryEntryCount; ++i)
        Check(game.galleryUnlocked[i] == (i < size ? data[i] : 0), "gallery flag not the file's");
}

[[maybe_unused]] void ReadSummaries(const std::uint8_t* data, std::size_t size) {
    std::size_t summaryLength = size > 0 ? std::min<std::size_t>(data[0], size - 1) : 0;
    const std::uint8_t* summary = data + (size > 0 ? 1 : 0);
    SetBytes(first, summary, summaryLength);
    SetBytes(second, summary + summaryLength, size - (size > 0 ? 1 : 0) - summaryLength);
    ReadSlotSummaries();
    if (game.summaryMap[0] != kEmptySlotMark) {
        Check(summaryLength >= kSummaryFileSize, "a short summary offered");
        Check(game.summaryMap[0] == summary[0], "the map is not the summary's");
        Check(game.summaryLevel[0] >= 1 && game.summaryLevel[0] <= kMaxLevel,
              "level out of range");
    }
    for (int slot = 1; slot < kSlotCount; ++slot)
        Check(game.summaryMap[slot] == kEmptySlotMark && game.summaryLevel[slot] == 1,
              "a slot without files is not empty");
}

[[maybe_unused]] void ReadGameFile(const std::uint8_t* data, std::size_t size) {
    int slot = size > 0 ? data[0] % kSlotCount : 0;
    SetBytes(first, data + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);  // every slot's file

    static GameState before;
    game = GameState{};
    game.slotIndex = static_cast<std::uint8_t>(slot);
    std::memcpy(static_cast<void*>(&before), &game, sizeof game);
    if (!ReadSlot()) {
        Check(std::memcmp(&before, &game, sizeof game) == 0, "a refused file changed the state");
        return;
    }
    SlotRecord record = SlotFromGame();
    Check(SlotIsPlayable(record), "a map that cannot be loaded");
    Check(record.slotIndex == slot, "not the slot it was read from");
    auto within = [](std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; };
    for (std::int32_t stat : {record.heroAgility, record.heroStrength, record.heroMagic,
                              record.heroDexterity, record.heroDefence, record.heroLuck})
        Check(within(stat, 1, kMaxSavedStat), "a stat out of range");
    Check(within(record.heroLevel, 1, kMaxLevel), "level out of range");
    Check(within(record.heroHpMax, kMinHpMax, kMaxSavedPoints), "HP maximum out of range");
    Check(within(record.heroMpMax, kMinMpMax, kMaxSavedPoints), "MP maximum out of range");
    Check(within(record.heroHp, 1, record.heroHpMax), "HP out of range");
    Check(within(record.heroMp, 0, record.heroMpMax), "MP out of range");
    Check(record.heroExp >= 0, "negative experience");
    Check(within(record.statusPoints, 0, kMaxStatusPoints), "status points out of range");
    Check(record.difficulty <= 4, "no such difficulty");
    EntryPoint entries[32];
    int n = MapEntryPoints(record.mapId, entries, 32);
    bool known = n == 0;
    for (int i = 0; i < n; ++i)
        known = known || (entries[i].x == record.savedX && entries[i].y == record.savedY);
    Check(known, "not one of the map's entry points");
    unsigned char taken[kSlotFileSize], repaired[kSlotFileSize];
    PackSlot(record, taken);
    PackSlot(RepairSlot(record, slot), repaired);
    Check(std::memcmp(taken, repaired, kSlotFileSize) == 0, "a value out of range");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzFolder();
    first = MakeMemoryFile("first");
    second = MakeMemoryFile("second");
#if TESS_SAVE_READER == 1
    LinkTo(first, "savedata/sys.dat");
#elif TESS_SAVE_READER == 2
    LinkTo(first, "savedata/start1.dat");
    LinkTo(second, "savedata/file1.dat");
#else
    for (const char* path : {"savedata/file1.dat", "savedata/file2.dat", "savedata/file3.dat",
                             "savedata/file4.dat"})
        LinkTo(first, path);
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#if TESS_SAVE_READER == 1
    ReadSys(data, size);
#elif TESS_SAVE_READER == 2
    ReadSummaries(data, size);
#else
    ReadGameFile(data, size);
#endif
    return 0;
}
