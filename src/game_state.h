// The whole game state: one plain struct, grouped by the subsystem that owns each field.
// A test resets the game with one assignment: game = GameState{};
#pragma once

#include "hero/hero_state.h"
#include "hud/hud_state.h"
#include "monsters/monster_state.h"
#include "save/save_state.h"
#include "shell/shell_state.h"
#include "world/world_state.h"

struct GameState : ShellState, HeroState, WorldState, MonsterState, SaveState, HudState {};

extern GameState game;
