#include "shell/game_flow.h"

#include "common/assets.h"
#include "game_state.h"
#include "hero/hero_drawing.h"
#include "hero/hero_movement.h"
#include "hero/skills.h"
#include "hud/hud.h"
#include "monsters/monster_combat.h"
#include "monsters/monster_movement.h"
#include "monsters/popups.h"
#include "platform/platform.h"
#include "save/save_files.h"
#include "shell/defeat_scene.h"
#include "shell/frame_loop.h"
#include "shell/menus.h"
#include "shell/title_screen.h"
#include "world/map_change.h"
#include "world/map_loader.h"
#include "world/parallax.h"
#include "world/warps.h"

namespace {

enum class FrameEnd { Next, LeavePlay };

// Escape pauses only on the ground, outside an attack, and once every running skill has
// passed the opening of its effect.
bool MayPause() {
    return game.heroAirborne == 0 && game.menuState == 0 && game.heroAttacking == 0 &&
           !CastLocksAction();
}

// After a defeat: the scene, then the current map again. The interrupted frame is dropped.
void ResumeAfterDefeat() {
    RunDefeatScene();
    LoadMap(game.mapId);
}

FrameEnd RunPlayFrame() {
    game.screen = Screen::Play;
    if (ProcessMessage() != 0) return FrameEnd::LeavePlay;
    WaitNextFrame();
    ReadPadEdges();

    if (InKeyDown(1) && MayPause()) {
        game.menuState = 1;
        SndPlay(assets.sndCancel, 1, 1);
    }

    if (game.menuState == 0) {
        game.frameCount += 1;
        UpdateHeroine();
        if (CheckFallOut()) return FrameEnd::Next;
        MoveMonsters();
    }

    DrawBackground();
    if (UpdateMonsters()) {
        ResumeAfterDefeat();
        return FrameEnd::Next;
    }
    if (game.menuState == 0) DrawHeroine();
    else DrawHeroineInMenu();
    UpdateWarps();
    DrawAllPopups();
    DrawSkillEffects();
    DrawHud();
    DrawEntryFade();
    if (game.menuState == 2) {
        UpdateStatusWindow();
    } else if (game.menuState == 1) {
        if (UpdatePauseMenu()) return FrameEnd::LeavePlay;
    }
    GfxPresent();
    return FrameEnd::Next;
}

void RunPlay() {
    game.menuState = 0;
    game.menuCursor = 0;
    GfxClear();
    // In play the controller's Start button pauses like Escape; on the title it must not quit.
    InSetStartAsEscape(1);
    while (RunPlayFrame() == FrameEnd::Next) {
    }
    InSetStartAsEscape(0);
}

}  // namespace

bool RunOnePlayFrame() { return RunPlayFrame() == FrameEnd::Next; }

void ResetNewGame() {
    game.continueGame = 0;
    game.mapId = 1;
    game.savedX = 1680;
    game.savedY = 192;
    game.heroHp = game.heroHpMax = 617;
    game.heroMp = game.heroMpMax = 208;
    game.heroAgility = game.heroStrength = game.heroMagic = 1;
    game.heroDexterity = game.heroDefence = game.heroLuck = 1;
    game.heroLevel = 1;
    game.heroExp = 0;
    game.statusPoints = 0;
}

void RunPlayLoop() {
    game.heroX = 320;
    game.heroY = 240;
    game.heroVy = 0;
    game.heroAirborne = 0;
    game.padHeld = game.padPressed = game.padPressedPrev = 0;
    game.lastTick = static_cast<std::uint32_t>(SysNowMillis(0));

    for (;;) {
        RunTitleScreen();
        if (game.startPlay == 0) return;
        LoadMap(game.continueGame == 1 ? game.mapId : std::int8_t{1});
        RunPlay();
        // Leaving play, by the pause menu or a quit request, always saves to the slot.
        game.quitToTitle = 1;
        WriteSlot();
    }
}
