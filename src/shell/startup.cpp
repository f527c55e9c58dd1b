#include "shell/startup.h"

#include "common/assets.h"
#include "game_state.h"
#include "platform/platform.h"
#include "save/save_files.h"
#include "shell/catalogue.h"
#include "shell/frame_loop.h"
#include "shell/game_flow.h"
#include "shell/loading_screen.h"
#include "shell/title_screen.h"
#include "world/map_loader.h"

int GameMain() {
    SysSetWindowTitle("Tessaveril");
    SysSetDoubleStart(1);
    SysSetLogOutput(0);
    if (SysInit() == -1) return -1;

    LoadImageCatalogue();
    // The pictures later screens load or draw otherwise than as they are, made ready meanwhile
    // wherever the platform has time to spare: the title's first, then the maps' in the
    // catalogue's order.
    LoadTitleBackgroundAhead();
    LoadTitleDrawingAhead();
    LoadMapPicturesAhead();
    GfxSetDrawTarget(-2);
    SysSetVSyncWait(0);
    RunLoadingScreen();
    GfxClear();
    ReadGalleryFlags();
    RunPlayLoop();

    GfxFreeAllImages(0);
    SndFreeAll(0);
    SysEnd();
    return 0;
}
