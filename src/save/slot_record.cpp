/*
 * Moves a saved game between the global game state and the 63 bytes of a slot file, in two steps
 * each way. SlotFromGame fills a SlotRecord and PackSlot lays it out as bytes; UnpackSlot and
 * SlotToGame go back. Both directions walk kSlotWords, so they agree on field order. No range is
 * checked here, so a record from disk needs SlotIsPlayable and RepairSlot before SlotToGame puts
 * it into play.
 */
#include "save/slot_record.h"

#include <iterator>

#include "game_state.h"

namespace {

// The 32-bit fields from offset 1 on, in file order. The stats follow the order of the
// variables in memory (AGI, STR, INT, DEX, VIT, LUK), not the status window's.
constexpr std::int32_t SlotRecord::*kSlotWords[] = {
    &SlotRecord::heroHp,        &SlotRecord::heroHpMax,    &SlotRecord::heroMp,
    &SlotRecord::heroMpMax,     &SlotRecord::heroAgility,  &SlotRecord::heroStrength,
    &SlotRecord::heroMagic,     &SlotRecord::heroDexterity, &SlotRecord::heroDefence,
    &SlotRecord::heroLuck,      &SlotRecord::heroLevel,    &SlotRecord::heroExp,
    &SlotRecord::statusPoints,  &SlotRecord::savedX,       &SlotRecord::savedY,
};
constexpr std::size_t kWordsAt = 1;
// Fifteen words of 4 bytes from offset 1 put the difficulty at 61 and the slot index at 62.
constexpr std::size_t kDifficultyAt = kWordsAt + 4 * std::size(kSlotWords);
constexpr std::size_t kSlotIndexAt = kDifficultyAt + 1;
// A field added to kSlotWords stops the build here until kSlotFileSize agrees. A mere reordering
// still compiles, yet it changes the meaning of existing files.
static_assert(kSlotIndexAt + 1 == kSlotFileSize);

// Shifting the unsigned value gives the same byte order on every host: 617 becomes 105, 2, 0, 0.
void PutWord(unsigned char* at, std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    at[0] = static_cast<unsigned char>(v);
    at[1] = static_cast<unsigned char>(v >> 8);
    at[2] = static_cast<unsigned char>(v >> 16);
    at[3] = static_cast<unsigned char>(v >> 24);
}

std::int32_t GetWord(const unsigned char* at) {
    // Each byte is widened to unsigned first; promoted to a signed int, a top byte of 128 or more
    // would not fit after the shift by 24.
    std::uint32_t v = std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 |
                      std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
    return static_cast<std::int32_t>(v);
}

}  // namespace

void PackSlot(const SlotRecord& record, unsigned char (&bytes)[kSlotFileSize]) {
    bytes[0] = static_cast<unsigned char>(record.mapId);
    for (std::size_t i = 0; i < std::size(kSlotWords); ++i)
        PutWord(bytes + kWordsAt + 4 * i, record.*kSlotWords[i]);
    bytes[kDifficultyAt] = record.difficulty;
    bytes[kSlotIndexAt] = record.slotIndex;
}

SlotRecord UnpackSlot(const unsigned char (&bytes)[kSlotFileSize]) {
    SlotRecord record{};
    // The signed cast brings negative ids back: -1 is stored as 255 and read as -1.
    record.mapId = static_cast<std::int8_t>(bytes[0]);
    for (std::size_t i = 0; i < std::size(kSlotWords); ++i)
        record.*kSlotWords[i] = GetWord(bytes + kWordsAt + 4 * i);
    record.difficulty = bytes[kDifficultyAt];
    record.slotIndex = bytes[kSlotIndexAt];
    return record;
}

void PackSummary(const SlotSummary& summary, unsigned char (&bytes)[kSummaryFileSize]) {
    bytes[0] = summary.map;
    PutWord(bytes + 1, summary.level);
}

SlotSummary UnpackSummary(const unsigned char (&bytes)[kSummaryFileSize]) {
    return {bytes[0], GetWord(bytes + 1)};
}

SlotRecord SlotFromGame() {
    SlotRecord r{};
    r.mapId = game.mapId;
    r.heroHp = game.heroHp;
    r.heroHpMax = game.heroHpMax;
    r.heroMp = game.heroMp;
    r.heroMpMax = game.heroMpMax;
    r.heroAgility = game.heroAgility;
    r.heroStrength = game.heroStrength;
    r.heroMagic = game.heroMagic;
    r.heroDexterity = game.heroDexterity;
    r.heroDefence = game.heroDefence;
    r.heroLuck = game.heroLuck;
    r.heroLevel = game.heroLevel;
    r.heroExp = game.heroExp;
    r.statusPoints = game.statusPoints;
    r.savedX = game.savedX;
    r.savedY = game.savedY;
    // One byte each in the file: the low byte of the value.
    r.difficulty = static_cast<std::uint8_t>(game.difficulty);
    r.slotIndex = static_cast<std::uint8_t>(game.slotIndex);
    return r;
}

// Overwrites only the fields a slot file holds; the rest of the game state keeps its values.
void SlotToGame(const SlotRecord& r) {
    game.mapId = r.mapId;
    game.heroHp = r.heroHp;
    game.heroHpMax = r.heroHpMax;
    game.heroMp = r.heroMp;
    game.heroMpMax = r.heroMpMax;
    game.heroAgility = r.heroAgility;
    game.heroStrength = r.heroStrength;
    game.heroMagic = r.heroMagic;
    game.heroDexterity = r.heroDexterity;
    game.heroDefence = r.heroDefence;
    game.heroLuck = r.heroLuck;
    game.heroLevel = r.heroLevel;
    game.heroExp = r.heroExp;
    game.statusPoints = r.statusPoints;
    game.savedX = r.savedX;
    game.savedY = r.savedY;
    game.difficulty = r.difficulty;
    game.slotIndex = r.slotIndex;
}
