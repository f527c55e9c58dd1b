// The byte layouts of the save files: a slot's game file, its summary and the system file.
// Little-endian, no header, no padding; each field is packed and unpacked on its own.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t kSlotFileSize = 63;
constexpr std::size_t kSummaryFileSize = 5;
constexpr std::size_t kSysFileSize = 28;

// The eighteen fields of a slot's game file, in file order.
struct SlotRecord {
    std::int8_t mapId;
    std::int32_t heroHp;
    std::int32_t heroHpMax;
    std::int32_t heroMp;
    std::int32_t heroMpMax;
    std::int32_t heroAgility;
    std::int32_t heroStrength;
    std::int32_t heroMagic;
    std::int32_t heroDexterity;
    std::int32_t heroDefence;
    std::int32_t heroLuck;
    std::int32_t heroLevel;
    std::int32_t heroExp;
    std::int32_t statusPoints;
    std::int32_t savedX;
    std::int32_t savedY;
    std::uint8_t difficulty;
    std::uint8_t slotIndex;
};

struct SlotSummary {
    std::uint8_t map;     // the slot's map code, or kEmptySlotMark
    std::int32_t level;
};

void PackSlot(const SlotRecord& record, unsigned char (&bytes)[kSlotFileSize]);
SlotRecord UnpackSlot(const unsigned char (&bytes)[kSlotFileSize]);

void PackSummary(const SlotSummary& summary, unsigned char (&bytes)[kSummaryFileSize]);
SlotSummary UnpackSummary(const unsigned char (&bytes)[kSummaryFileSize]);

// The game's values as a slot file holds them, and back.
SlotRecord SlotFromGame();
void SlotToGame(const SlotRecord& record);
