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

// Stand-in title: a new game in slot 0 on the first confirm; Escape or a quit request ends.
PENDING void RunTitleScreen() {
    game.quitToTitle = 0;
    game.startPlay = 0;
    game.padHeld = game.padPressed = game.padPressedPrev = 0;
    game.lastTick = static_cast<std::uint32_t>(SysNowMillis(0));
    for (;;) {
        game.screen = Screen::Title;
        if (ProcessMessage() != 0 || InKeyDown(1)) return;
        WaitNextFrame();
        ReadPadEdges();
        GfxRect(0, 0, 640, 480, GfxColor(40, 60, 90), 1);
        if (game.padPressed & kPadConfirm) {
            game.startPlay = 1;
            ResetNewGame();
            game.slotIndex = 0;
            return;
        }
        GfxPresent();
    }
}
PENDING void RunQuestStart() {}
PENDING bool UpdatePauseMenu() { return false; }
PENDING void UpdateStatusWindow() {}
PENDING void ReadGalleryFlags() {}
PENDING void ReadSlotSummaries() {}
PENDING void ReadSlot() {}
PENDING void WriteSlot() {}
