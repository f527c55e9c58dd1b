// The generated levels as the game sees them: each map's collision grid read with the game's
// own reader from the data set, and the points the game's catalogue places on it (gates,
// arrival points, the new game's start, monster spawns with their kinds' boxes).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../../tools/datagen/level_check.h"
#include "game_state.h"
#include "monsters/roster.h"
#include "shell/game_flow.h"
#include "test_data.h"
#include "world/collision_file.h"
#include "world/map_catalogue.h"

namespace level_test {

constexpr int kMaps = 5;

// Reads map m's (0..4) collision file from the working directory with the game's reader.
inline levels::Grid ReadGrid(int m, int* digits = nullptr) {
    static std::int8_t cells[kGridCells];
    int n = ReadCollisionFile(kMapCatalogue[m].collisionFile, cells);
    if (digits) *digits = n;
    levels::Grid g{};
    for (int i = 0; i < kGridCells; ++i) g[i] = cells[i] != 0;
    return g;
}

// The new game's entry: the heroine's world x and her y.
inline void NewGameEntry(int& x, int& y, int& map) {
    GameState saved = game;
    ResetNewGame();
    x = game.savedX + 320;
    y = game.savedY;
    map = game.mapId;
    game = saved;
}

// Gates, arrivals and spawns of map m from the game's catalogue.
inline levels::MapPoints PointsOf(int m) {
    const MapEntry& map = kMapCatalogue[m];
    levels::MapPoints p;
    for (const MapWarp& w : map.warps) p.gates.push_back({static_cast<int>(w.x), static_cast<int>(w.y)});
    for (int from = 0; from < kMaps; ++from)
        for (const MapWarp& w : kMapCatalogue[from].warps)
            if (w.destMap == map.code)
                p.arrivals.push_back({"the arrival from map " + std::to_string(kMapCatalogue[from].code) +
                                          " slot " + std::to_string(w.slot),
                                      w.destX + 320, w.destY});
    int x, y, code;
    NewGameEntry(x, y, code);
    if (code == map.code) p.arrivals.push_back({"the new game's start", x, y});
    for (const MapSpawn& s : map.spawns) {
        p.spawns.push_back({std::string(kRoster[s.kind].name) + " " + std::to_string(s.slot),
                            static_cast<int>(s.x), static_cast<int>(s.y), kRoster[s.kind].spawnSpeed});
        EXPECT_EQ(kRoster[s.kind].boxWidth, p.monsterW);
        EXPECT_EQ(kRoster[s.kind].boxHeight, p.monsterH);
    }
    return p;
}

}  // namespace level_test
