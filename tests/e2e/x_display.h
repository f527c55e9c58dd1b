// A private X server (Xvfb) for one test, and what the tests do on it with the X tools:
// screenshots (xwd), the game window's place and size (xwininfo), keys (xdotool).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "screen_image.h"

struct XDisplay {
    pid_t server = -1;
    std::string name;  // ":N"
    int width = 0;
    int height = 0;
};

// Starts Xvfb with one true-colour screen of width x height on a free display number. False
// when the server cannot start, with the reason in `why`.
bool StartXDisplay(XDisplay& x, int width, int height, std::string& why);
void StopXDisplay(XDisplay& x);

// The environment a program needs to use the display (and nothing else).
std::vector<std::string> DisplayEnvironment(const XDisplay& x);
// What the game needs to run on the display: the X11 video driver, no sound device, and no
// leak check at exit (see there).
std::vector<std::string> GameEnvironment(const XDisplay& x);

// The whole screen; empty on failure, with the reason in `why`.
Image Screenshot(const XDisplay& x, std::string& why);

struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowGeometry&) const = default;
};

// The place and size of the top-level window called `title`; false while there is none.
bool FindWindow(const XDisplay& x, const std::string& title, WindowGeometry& geometry);

// The 640 x 480 picture the game shows in its window: fitted inside it, aspect kept, centred.
Image GamePicture(const Image& screen, const WindowGeometry& window);

// Asks the top-level window called `title` to close, as a window manager's close button does
// (WM_DELETE_WINDOW); false while there is no such window (window_close.cpp).
bool AskWindowToClose(const XDisplay& x, const std::string& title);

// Runs xdotool with these arguments (commands may be chained: "keydown x sleep 0.2 keyup x");
// false when it fails.
bool XDoTool(const XDisplay& x, const std::vector<std::string>& args, std::string* out = nullptr);
