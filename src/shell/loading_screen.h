// The loading screen: a fade over the loading picture while the sounds are loaded.
#pragma once

// Returns when the screen ends or when the program must quit.
void RunLoadingScreen();
