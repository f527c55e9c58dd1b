// The screenshot key (F12): the picture last shown, at the game's own 640 x 480, as a PNG in the
// player's screenshot folder, $XDG_DATA_HOME/tessaveril/screenshots (~/.local/share when
// unset), named by the time it was taken.
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/platform_internal.h"
#include "platform/window_internal.h"

namespace {

// Makes a folder and the folders above it; false when it is not there afterwards.
bool MakeFolders(const std::string& path) {
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/') continue;
        std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ScreenshotFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // Relative folders are to be ignored, as the desktop's folder rules say.
    if (data && data[0] == '/') return std::string(data) + "/tessaveril/screenshots";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return std::string(home) + "/.local/share/tessaveril/screenshots";
}

}  // namespace

void SaveScreenshot(const std::uint32_t* pixels) {
    std::string folder = ScreenshotFolder();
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
