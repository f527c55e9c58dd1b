// Stand-ins for operations whose subsystems are still being written. Each is weak: the
// real definition, wherever it lands, replaces it at link time. Remove entries as they land.
#include <cstdint>

#include "hero/experience.h"
#include "hero/hero_drawing.h"
#include "hero/hero_movement.h"
#include "hero/skills.h"
#include "hud/hud.h"
#include "monsters/monster_combat.h"
#include "monsters/monster_movement.h"
#include "monsters/popups.h"
#include "monsters/roster.h"
#include "save/save_files.h"
#include "shell/defeat_scene.h"
#include "shell/menus.h"
#include "shell/title_screen.h"
#include "world/collision.h"
#include "world/map_change.h"
#include "world/map_loader.h"
#include "world/parallax.h"
#include "world/warps.h"
#include "game_state.h"
#include "platform/platform.h"
#include "shell/frame_loop.h"
#include "shell/game_flow.h"

#define PENDING __attribute__((weak))

