#include "platform/platform_internal.h"

// Without a Wayland session SDL's Wayland driver would only print its own complaint before the
// game says what is wrong.
const char* VideoDriversToTry() {
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    return wayland && *wayland ? nullptr : "x11,kmsdrm";
}
