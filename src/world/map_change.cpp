#include "world/map_change.h"

#include "game_state.h"
#include "hero/hero_movement.h"
#include "world/map_loader.h"

// After her step: fallen far below the map, she pays the pit penalty and the map is loaded
// again at its entry point.
bool CheckFallOut() {
    if (!(game.heroY > kFallLimitY)) return false;
    ApplyPitPenalty();
    LoadMap(game.mapId);
    return true;
}
