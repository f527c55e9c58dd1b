/*
 * Swaps the current map in the shared game state for a catalogue row's pictures, collision grid,
 * monsters and warps. Callers set savedX and savedY before LoadMap, which takes the arrival
 * position from them. Old objects are cleared before the row is applied, since clearing later
 * would remove the new monsters and warps.
 */
#include "world/map_loader.h"


#include "common/assets.h"
#include "game_state.h"
#include "monsters/roster.h"
#include "platform/platform.h"
#include "world/collision_file.h"
#include "world/map_catalogue.h"

namespace {

constexpr std::int32_t kMapSkyDivisor = 7;
constexpr std::int32_t kMapMiddleDivisor = 7;
constexpr std::int32_t kMapStripDivisor = 1;
constexpr std::int32_t kEntryFadeFrames = 127;

// Every layer slot back to empty.
void ReleaseLayerImages() {
    GfxFreeImage(game.skyImages[0], 0);
    GfxFreeImage(game.skyImages[1], 0);
    GfxFreeImage(game.middleImage, 0);
    for (ImageHandle& strip : game.mapStrips) GfxFreeImage(strip, 0);
    // Emptied only after the frees, so a second release cannot free the same handles again.
    game.skyImages[0] = game.skyImages[1] = -1;
    game.middleImage = -1;
    for (ImageHandle& strip : game.mapStrips) strip = -1;
}

// The sky is loaded once per slot, matching the one free per slot above. The middle slot stays at
// -1 and draws nothing, whatever its divisor.
void LoadLayerImages(const MapEntry& map) {
    game.skyImages[0] = GfxLoadImage(map.skyPicture);
    game.mapStrips[0] = GfxLoadImage(StripPicture(map, 0));
    game.skyImages[1] = GfxLoadImage(map.skyPicture);
    game.mapStrips[1] = GfxLoadImage(StripPicture(map, 1));
    for (int i = 2; i < kMapStripCount; ++i) game.mapStrips[i] = GfxLoadImage(StripPicture(map, i));
}

// The loader of one map, driven by its catalogue row.
void LoadCatalogueMap(const MapEntry& map) {
    LoadLayerImages(map);

    // Every cell is rewritten, so a missing file leaves an open grid, not the previous map's.
    ReadCollisionFile(map.collisionFile, game.collisionGrid);

    game.skyDivisor = kMapSkyDivisor;
    game.middleDivisor = kMapMiddleDivisor;
    game.mapDivisor = kMapStripDivisor;
    game.entryFade = kEntryFadeFrames;

    for (const MapSpawn& s : map.spawns) SpawnMonster(s.kind, s.slot, s.x, s.y);
    for (const MapWarp& w : map.warps) PlaceWarp(w.slot, w.x, w.y, w.destX, w.destY, w.destMap);
}

}  // namespace

void ResetMapObjects() {
    ClearMonsters();
    // Clearing the flag is enough: UpdateWarps skips such slots and PlaceWarp rewrites every
    // field.
    for (WarpSlot& w : game.warpSlots) w.active = 0;
    game.heroAirborne = 1;
    game.heroVy = 0;
    game.heroResetPending = 1;
    game.holyActive = 0;
    game.holyTimer = 0;
    game.holyShiftX = 0;
}

void ChooseMusic() {
    int track = MusicTrackOfMap(game.mapId);
    // A track shared with the previous map plays on without restarting.
    if (SndIsPlaying(assets.musicTracks[track]) == 1) return;
    for (SoundHandle music : assets.musicTracks) SndStop(music);
    SndPlay(assets.musicTracks[track], 3, 1);
}

void PlaceWarp(int slot, float x, float y, std::int32_t destX, std::int32_t destY,
               std::int32_t destMap) {
    // Slots outside 0 to 19 are ignored; placing a slot again replaces its warp.
    if (slot < 0 || slot >= kWarpSlotCount) return;
    WarpSlot& w = game.warpSlots[slot];
    w.x = x;
    w.y = y;
    w.destX = destX;
    w.destY = destY;
    w.destMap = destMap;
    w.active = 1;
}

void LoadMapPicturesAhead() {
    for (const MapEntry& map : kMapCatalogue) {
        GfxLoadImageAhead(map.skyPicture);
        for (int i = 0; i < kMapStripCount; ++i) GfxLoadImageAhead(StripPicture(map, i));
    }
}

void LoadMap(std::int8_t code) {
    ResetMapObjects();
    game.mapId = code;
    // With savedX 3200, the left screen edge starts at world x 3200; heroX is not set here.
    game.cameraX = static_cast<float>(game.savedX);
    game.heroY = static_cast<float>(game.savedY);
    ChooseMusic();
    ReleaseLayerImages();
    // A code the catalogue does not hold leaves the layers empty and the grid as it was.
    if (const MapEntry* map = FindMap(code)) LoadCatalogueMap(*map);
}

// Grid, monsters, warps and divisors stay untouched.
void LoadMapPictures() {
    ReleaseLayerImages();
    if (const MapEntry* map = FindMap(game.mapId)) LoadLayerImages(*map);
}
