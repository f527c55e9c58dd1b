// The title screen, its menus and the gallery.
#pragma once

#include <cstdint>

// Returns with startPlay = 1 and the game prepared, or startPlay = 0 to end the program.
void RunTitleScreen();
// Names the title's background panels to the platform, to be decoded ahead of the title's start
// (GfxLoadImageAhead).
void LoadTitleBackgroundAhead();

// The "QUEST START" caption shown when a new game begins.
void RunQuestStart();
