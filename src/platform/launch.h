// What the program's start hands to the platform before SysInit: the folders, the window,
// the sound volumes and the session files. The game itself never includes this header.
#pragma once

#include <string>

struct LaunchSettings {
    // Roots of the game's paths. Empty: every path stays relative to the working directory
    // (the headless runner and the tests). Otherwise "savedata\..." lives in saveDir and every
    // other path in dataDir.
    std::string dataDir;
    std::string saveDir;
    std::string screenshotDir;  // where the screenshot key writes its pictures
    int fullscreen = 1;         // 1 full screen, 0 a window
    int scale = 0;              // the window is scale times 640 x 480; 0: the desktop's choice
    int wholeMultiples = 0;     // 1: the picture grows by whole multiples only; 0: it fits
    int smoothPixels = 0;       // 1: pixels smoothed when the picture grows; 0: kept sharp
    int musicVolume = 100;      // 0..100, looped sounds
    int effectVolume = 100;     // 0..100, sounds played once
    int muted = 0;              // 1: no sound at all, whatever the volumes
    int touchSize = 100;        // the touch controls' size, percent of their usual size (50..200)
    int touchOpacity = 100;     // the touch controls' opacity, percent (10..100)
    int touchPadRight = 0;      // 1: the direction pad sits on the right, the buttons on the left
    int vibration = 1;          // 1: a short vibration when the heroine is hit (phones)
    std::string settingsFile;   // the settings file the options menu keeps its changes in
    std::string recordFile;     // --record FILE, empty when not asked for
    std::string replayFile;     // --replay FILE, empty when not asked for
};
extern LaunchSettings launchSettings;

// Why SysInit last failed (SDL's own words), for the program's start to tell the player.
const char* LaunchFailure();
void SetLaunchFailure(const char* reason);
