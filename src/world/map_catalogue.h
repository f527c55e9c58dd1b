// The five maps: pictures, collision file, monsters and warps, as constant data.
#pragma once

#include <cstdint>
#include <span>

// One SpawnMonster call of a map.
struct MapSpawn {
    int kind;
    int slot;
    float x;
    float y;
};

// One PlaceWarp call of a map.
struct MapWarp {
    int slot;
    float x;
    float y;
    std::int32_t destX;
    std::int32_t destY;
    std::int32_t destMap;
};

constexpr int kCatalogueStripFirst = 2;  // strips 2..10 come from the map's row
constexpr int kCatalogueStripCount = 9;  // the others show the edge picture

struct MapEntry {
    std::int8_t code;
    const char* skyPicture;  // both sky panels
    const char* collisionFile;
    const char* strips[kCatalogueStripCount];  // strips 2..10
    std::span<const MapSpawn> spawns;          // in call order
    std::span<const MapWarp> warps;            // in slot order
};

// Strips 0, 1 and 11-19 of every map: solid rock beyond the edges of the level.
constexpr const char* kEdgeStripPicture = "bmp\\black.gd1";

extern const MapEntry kMapCatalogue[5];

// The catalogue row of a map code, or nullptr for a code the catalogue does not hold.
const MapEntry* FindMap(std::int8_t code);

// The picture of map strip i (0-19) of a map.
const char* StripPicture(const MapEntry& map, int i);

// The music track a map code chooses (1 for every code not listed).
int MusicTrackOfMap(int code);
