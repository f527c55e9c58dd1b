// Loading a map from the catalogue: pictures, collision grid, music, monsters, warps.
#pragma once

#include <cstdint>

// Puts map `code` (1..5) into play at savedX / savedY.
void LoadMap(std::int8_t code);
// Names every map's pictures to the platform, in the catalogue's order, to be decoded ahead of
// their first load (GfxLoadImageAhead).
void LoadMapPicturesAhead();
void ResetMapObjects();
// The layer pictures of map game.mapId in place of those loaded, as LoadMap leaves them: for a
// state of play put back whole (the play aids), whose handles name another map's pictures.
void LoadMapPictures();
void ChooseMusic();
void PlaceWarp(int slot, float x, float y, std::int32_t destX, std::int32_t destY,
               std::int32_t destMap);
