/*
 * Judges a file by its name first, then by its exact size, and only then by its contents. Game
 * files and summaries are copied into local arrays and unpacked by the slot record code, and the
 * map they name is put to SlotIsPlayable, the test that loading a slot also applies. Nothing is
 * repaired or written here.
 */
#include "save/save_check.h"

#include <cstdio>
#include <cstring>

#include "save/save_state.h"
#include "save/slot_record.h"
#include "save/slot_repair.h"

namespace {

enum class Kind { Game, Summary, System, Unknown };

// The match is exact, case included, and slots count from 1 in file names: file1.dat is a game,
// file0.dat is Unknown.
Kind KindOf(const char* name) {
    if (std::strcmp(name, "sys.dat") == 0) return Kind::System;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        char game[16], summary[16];
        std::snprintf(game, sizeof game, "file%d.dat", slot);
        std::snprintf(summary, sizeof summary, "start%d.dat", slot);
        if (std::strcmp(name, game) == 0) return Kind::Game;
        if (std::strcmp(name, summary) == 0) return Kind::Summary;
    }
    return Kind::Unknown;
}

// A summary holds just a map code, so it is set in an otherwise zero record to reuse the slot
// test.
bool MapExists(std::uint8_t map) {
    SlotRecord record{};
    record.mapId = static_cast<std::int8_t>(map);
    return SlotIsPlayable(record);
}

}  // namespace

const char* CheckSaveFile(const char* name, const unsigned char* bytes, std::size_t size) {
    // Null bytes with size 0 pass here and are refused further down, by size or by name.
    if (!name || (!bytes && size > 0)) return "no file";
    switch (KindOf(name)) {
        case Kind::Game: {
            if (size != kSlotFileSize) return "a game file holds 63 bytes";
            unsigned char record[kSlotFileSize];
            std::memcpy(record, bytes, kSlotFileSize);
            if (!SlotIsPlayable(UnpackSlot(record))) return "the game names no map of the game";
            return nullptr;
        }
        case Kind::Summary: {
            if (size != kSummaryFileSize) return "a slot summary holds 5 bytes";
            unsigned char summary[kSummaryFileSize];
            std::memcpy(summary, bytes, kSummaryFileSize);
            std::uint8_t map = UnpackSummary(summary).map;
            // The empty mark is tested first because it stands for no map.
            if (map != kEmptySlotMark && !MapExists(map)) return "the summary names no map of the game";
            return nullptr;
        }
        case Kind::System:
            if (size != kSysFileSize) return "the gallery file holds 28 bytes";
            return nullptr;
        case Kind::Unknown:
            break;
    }
    return "not one of the game's save files";
}
