// Persistence: the save slot in use, the difficulty, the slot summaries and the gallery flags.
#pragma once

#include <cstdint>

constexpr int kSlotCount = 4;
constexpr int kGalleryEntryCount = 28;
constexpr std::uint8_t kEmptySlotMark = 110;  // the letter n: a slot that holds no game

struct SaveState {
    std::int32_t slotIndex;   // the save slot in play, 0..3
    std::int32_t difficulty;  // 0 very easy .. 4 very hard

    // The slot menu's labels, read each time the slot menu opens. summaryMap is
    // kEmptySlotMark for a slot offered as empty (NEW GAME).
    std::uint8_t summaryMap[kSlotCount];
    std::int32_t summaryLevel[kSlotCount];

    // Read once at start-up; 1 means the gallery entry may be viewed.
    std::uint8_t galleryUnlocked[kGalleryEntryCount];
};
