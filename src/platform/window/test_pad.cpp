// A test hook of the window backend, for the end-to-end tests of controllers: a virtual game
// controller plugged in and out and pressed from outside the process, and the game's state
// written out on demand. Off unless the environment variable TESS_TEST_PAD names an existing
// file (or FIFO); players never set it. The main thread reads new lines from that file before
// each pump of events:
//
//   attach            plugs in a virtual controller with the standard layout (ignored if one is in)
//   detach            unplugs it again
//   press BUTTON      holds a button of it, by SDL's name: a, b, x, y, back, start, dpup, ...
//   release BUTTON    lets go of it
//   dump FILE         the game thread writes the runner's JSON dump of the state to FILE at its
//                     next frame (written aside, given its name when complete)
//   hold MS           the main thread stops right there for MS milliseconds (at most 10000):
//                     the display lags, shows nothing and pumps no events, while the game goes on
//
// Anything else is reported on standard error and ignored.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/host_files.h"
#include "platform/window/window_internal.h"
#include "platform/window/window.h"

namespace {

// Main thread.
int commandFd = -1;
std::string partialLine;
SDL_Joystick* pad = nullptr;  // the virtual controller, open while it is plugged in
SDL_JoystickID padId = -1;

constexpr long kLongestHoldMs = 10000;

// Set once before the game thread starts, read-only afterwards.
bool hookOn = false;

// The hand-over of dump requests to the game thread.
std::mutex dumpLock;
std::vector<std::string> dumpsAsked;
std::atomic<bool> dumpPending{false};
std::string (*dumpState)() = nullptr;  // set before the game thread starts

int PadIndex() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == padId) return i;
    }
    return -1;
}

void Attach() {
    if (pad) return;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // Every button and axis present: joystick button i is game controller button i.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Tessaveril test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0 || !(pad = SDL_JoystickOpen(index))) {
        std::fprintf(stderr, "tessaveril: test pad: cannot attach (%s)\n", SDL_GetError());
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        pad = nullptr;
        return;
    }
    padId = SDL_JoystickInstanceID(pad);
}

void Detach() {
    if (!pad) return;
    SDL_JoystickClose(pad);
    pad = nullptr;
    int index = PadIndex();
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    padId = -1;
}

void SetButton(const std::string& name, bool down) {
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) {
        std::fprintf(stderr, "tessaveril: test pad: no button called '%s'\n", name.c_str());
        return;
    }
    if (pad) SDL_JoystickSetVirtualButton(pad, button, down ? 1 : 0);
}

void Obey(const std::string& line) {
    std::istringstream words(line);
    std::string verb, arg, extra;
    words >> verb >> arg >> extra;
    if (verb.empty() || !extra.empty()) {
        if (!verb.empty()) std::fprintf(stderr, "tessaveril: test pad: ignored '%s'\n", line.c_str());
        return;
    }
    if (verb == "attach" && arg.empty()) {
        Attach();
    } else if (verb == "detach" && arg.empty()) {
        Detach();
    } else if ((verb == "press" || verb == "release") && !arg.empty()) {
        SetButton(arg, verb == "press");
    } else if (verb == "hold" && !arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos &&
               arg.size() <= 5) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(std::stol(arg), kLongestHoldMs)));
    } else if (verb == "dump" && !arg.empty()) {
        std::lock_guard<std::mutex> hold(dumpLock);
        dumpsAsked.push_back(arg);
        dumpPending.store(true, std::memory_order_release);
    } else {
        std::fprintf(stderr, "tessaveril: test pad: ignored '%s'\n", line.c_str());
    }
}

void WriteDump(const std::string& path) {
    if (!dumpState) return;
    std::string json = dumpState();
    json += '\n';
    if (!ReplaceFileDurably(path, reinterpret_cast<const unsigned char*>(json.data()), json.size()))
        std::fprintf(stderr, "tessaveril: test pad: cannot write %s\n", path.c_str());
}

}  // namespace

void SetTestPadDump(std::string (*dump)()) { dumpState = dump; }

void StartTestPad() {
    const char* path = std::getenv("TESS_TEST_PAD");
    if (!path || !*path) return;
    commandFd = OpenGrowingFile(path);
    if (commandFd < 0) {
        std::fprintf(stderr, "tessaveril: test pad: cannot read %s\n", path);
        return;
    }
    hookOn = true;
}

void ServeTestPad() {
    if (commandFd < 0) return;
    char buffer[512];
    for (;;) {
        long n = ReadGrowingFile(commandFd, buffer, sizeof buffer);
        if (n <= 0) break;  // nothing more for now (end of the file so far, or no writer yet)
        partialLine.append(buffer, static_cast<size_t>(n));
    }
    size_t start = 0;
    for (size_t end; (end = partialLine.find('\n', start)) != std::string::npos; start = end + 1) {
        Obey(partialLine.substr(start, end - start));
    }
    partialLine.erase(0, start);
    // A line longer than any command is nonsense: dropped.
    if (partialLine.size() > 4096) partialLine.clear();
}

void CloseTestPad() { Detach(); }

void ServeTestPadOnGameThread() {
    if (!hookOn || !dumpPending.load(std::memory_order_acquire)) return;
    std::vector<std::string> paths;
    {
        std::lock_guard<std::mutex> hold(dumpLock);
        paths.swap(dumpsAsked);
        dumpPending.store(false, std::memory_order_relaxed);
    }
    for (const std::string& path : paths) WriteDump(path);
}
