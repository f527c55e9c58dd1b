// What the program's start hands to the platform, and what the platform tells it back.
#include "platform/launch.h"

#include <SDL.h>

LaunchSettings launchSettings;

namespace {
std::string failure;
}

const char* LaunchFailure() {
    if (!failure.empty()) return failure.c_str();
    const char* sdl = SDL_GetError();
    return sdl ? sdl : "";
}

void SetLaunchFailure(const char* reason) { failure = reason ? reason : ""; }
