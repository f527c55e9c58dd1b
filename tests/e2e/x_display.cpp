#include "x_display.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "processes.h"

namespace {
constexpr int kGameWidth = 640, kGameHeight = 480;
constexpr milliseconds kServerStartLimit{30000};
}  // namespace

bool StartXDisplay(XDisplay& x, int width, int height, std::string& why) {
    // -displayfd: the server takes the first free display number and writes it to the pipe.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        why = "no pipe";
        return false;
    }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_t pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp",
                       "-noreset"},
                      {}, {}, -1, -1, fds[1]);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        why = "Xvfb cannot be started";
        return false;
    }
    std::string number;
    auto deadline = Clock::now() + kServerStartLimit;
    char c[16];
    while (number.find('\n') == std::string::npos) {
        std::size_t n = ReadBefore(fds[0], deadline, c, sizeof c);
        if (n == 0) break;  // too late, or the server ended without a display
        number.append(c, n);
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        StopChild(pid);
        why = "Xvfb did not start (is it installed?)";
        return false;
    }
    x.server = pid;
    x.name = ":" + number.substr(0, number.find('\n'));
    x.width = width;
    x.height = height;
    return true;
}

void StopXDisplay(XDisplay& x) {
    StopChild(x.server);
    x.server = -1;
}

std::vector<std::string> DisplayEnvironment(const XDisplay& x) {
    // The display alone: no session's authority file or Wayland socket gets in the way.
    return {"DISPLAY=" + x.name, "XAUTHORITY=", "WAYLAND_DISPLAY="};
}

std::vector<std::string> GameEnvironment(const XDisplay& x) {
    std::vector<std::string> env = DisplayEnvironment(x);
    env.insert(env.end(), {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    // In a sanitizer build, the leak check at exit would report what the system's D-Bus and
    // GL libraries keep until the process ends, and change the exit status the tests look
    // at. The game's own memory is leak-checked by the tests that run it headless.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
    return env;
}

Image Screenshot(const XDisplay& x, std::string& why) {
    ToolResult r = RunTool({"xwd", "-root", "-silent"}, DisplayEnvironment(x));
    if (r.status != 0) {
        why = "xwd failed with status " + std::to_string(r.status);
        return {};
    }
    return DecodeXwd(r.out, why);
}

bool FindWindow(const XDisplay& x, const std::string& title, WindowGeometry& geometry) {
    // A line of the tree: 0x200008 "Tessaveril": ("tessaveril" "tessaveril")  640x480+80+0  +80+0
    // Without a window manager a top-level window's place is its place on the screen.
    ToolResult r = RunTool({"xwininfo", "-root", "-tree"}, DisplayEnvironment(x));
    if (r.status != 0) return false;
    std::istringstream lines(r.out);
    std::string quoted = "\"" + title + "\":";
    for (std::string line; std::getline(lines, line);) {
        if (line.find(quoted) == std::string::npos) continue;
        size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        WindowGeometry g;
        if (std::sscanf(line.c_str() + close + 1, " %dx%d%d%d", &g.width, &g.height, &g.x, &g.y) == 4 &&
            g.width > 1 && g.height > 1) {
            geometry = g;
            return true;
        }
    }
    return false;
}

Image GamePicture(const Image& screen, const WindowGeometry& window) {
    long long w = window.width, h = window.height;
    bool widthBound = w * kGameHeight <= h * kGameWidth;
    int dw = static_cast<int>(widthBound ? w : h * kGameWidth / kGameHeight);
    int dh = static_cast<int>(widthBound ? w * kGameHeight / kGameWidth : h);
    return Resample(screen, window.x + (window.width - dw) / 2, window.y + (window.height - dh) / 2, dw, dh,
                    kGameWidth, kGameHeight);
}

bool XDoTool(const XDisplay& x, const std::vector<std::string>& args, std::string* out) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    ToolResult r = RunTool(argv, DisplayEnvironment(x));
    if (out) *out = r.out;
    return r.status == 0;
}
