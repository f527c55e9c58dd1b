// Save slots, slot summaries and the gallery flags in savedata.
#pragma once

#include <cstdint>

void ReadGalleryFlags();
void ReadSlotSummaries();
void ReadSlot();
void WriteSlot();
