// Loading a map from the catalogue: pictures, collision grid, music, monsters, warps.
#pragma once

#include <cstdint>

// Puts map `code` (1..5) into play at savedX / savedY.
void LoadMap(std::int8_t code);
void ResetMapObjects();
void ChooseMusic();
void PlaceWarp(int slot, float x, float y, std::int32_t destX, std::int32_t destY,
               std::int32_t destMap);
