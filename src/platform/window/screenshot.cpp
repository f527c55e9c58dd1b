// The screenshot key (F12): the picture last shown, at the game's own 640 x 480, as a PNG in the
// player's screenshot folder (launchSettings.screenshotDir), named by the time it was taken.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/launch.h"
#include "platform/platform_internal.h"
#include "platform/player_folders.h"
#include "platform/scripting.h"
#include "platform/window/window_internal.h"

void SaveScreenshot(const std::uint32_t* pixels) {
    const std::string& folder = launchSettings.screenshotDir;
    if (folder.empty() || !MakeFolders(folder)) {
        std::fprintf(stderr, "tessaveril: no screenshot: the folder %s cannot be made\n",
                     folder.empty() ? "for screenshots (HOME is not set)" : folder.c_str());
        return;
    }
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    int millis = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char name[64];
    std::strftime(name, sizeof name, "tessaveril-%Y%m%d-%H%M%S", &local);
    std::string path = folder + "/" + name + "-" + std::to_string(1000 + millis).substr(1) + ".png";
    if (WritePicturePng(pixels, path.c_str())) {
        std::fprintf(stderr, "tessaveril: screenshot %s\n", path.c_str());
    } else {
        std::fprintf(stderr, "tessaveril: no screenshot: %s cannot be written\n", path.c_str());
    }
}

// A runner script's `shot`: the back buffer as it is, whether shown yet or not.
bool GfxWriteScreenshot(const char* path) { return WritePicturePng(BackBufferPixels(), path); }
