// The save folder as it ships: four summary files marking their slots empty and the system
// file with every gallery entry open. The slot files themselves are made by the game.
// Files already present are kept, so rebuilding the data set never wipes a player's saves.
#include <string>
#include <vector>

#include "datagen.h"

namespace {
constexpr unsigned char kEmptySlotMark = 110;  // 'n': the slot holds no game yet
constexpr int kGalleryEntries = 28;
constexpr int kSlots = 4;
}  // namespace

void MakeSaveData() {
    // Summary: the map byte, then the level as a 4-byte little-endian integer.
    const std::vector<unsigned char> emptySummary = {kEmptySlotMark, 0, 0, 0, 0};
    for (int n = 1; n <= kSlots; ++n)
        WriteBytes("savedata\\start" + std::to_string(n) + ".dat", emptySummary, true);
    WriteBytes("savedata\\sys.dat", std::vector<unsigned char>(kGalleryEntries, 1), true);
}
