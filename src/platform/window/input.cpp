// The window backend's input: the keyboard and the first game controller, plugged in before
// the start or at any time during play, merged into the pad word. The main thread reads them
// after pumping the events; the game thread takes the latest reading.
#include <atomic>

#include "platform/platform_internal.h"
#include "platform/scripting.h"
#include "platform/window/window_internal.h"

namespace {

// Main thread.
SDL_GameController* controller = nullptr;
SDL_JoystickID controllerId = -1;

// The latest reading, written by the main thread.
std::atomic<std::uint32_t> keyboardBits{0};
std::atomic<std::uint32_t> controllerBits{0};
std::atomic<bool> escapeKey{false};
std::atomic<bool> startButton{false};
std::atomic<std::uint32_t> aidBits{0};
std::atomic<std::uint32_t> aidTaps{0};  // pressed since the game last read them

// Main thread: the inputs held when the options closed, not seen until let go.
bool suppressAsked = false;
std::uint32_t keyboardSuppressed = 0, controllerSuppressed = 0;

// Game thread: what the last InReadPad read. Escape stays as it was then for InKeyDown(1), so
// that a recorded session holds exactly what the game saw.
bool startAsEscape = false;
bool escapeHeld = false;

// Opens the game controller at device index i; false if it is none or cannot be opened.
bool OpenAt(int i) {
    if (!SDL_IsGameController(i)) return false;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (!c) return false;
    controller = c;
    controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    return true;
}

std::uint32_t ReadController(std::uint32_t& aids) {
    aids = 0;
    if (!controller) return 0;
    ControllerState state{};
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        state.buttons[b] = SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(b)) != 0;
    }
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        state.axes[a] = SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(a));
    }
    aids = ControllerAidBits(state);
    return ControllerPadBits(state);
}

}  // namespace

void OpenController() {
    if (controller) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (OpenAt(i)) return;
    }
}

void CloseController() {
    if (controller) SDL_GameControllerClose(controller);
    controller = nullptr;
    controllerId = -1;
}

void HandleControllerEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (!controller) OpenAt(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (controller && event.cdevice.which == controllerId) {
            CloseController();
            OpenController();  // another one still plugged in takes over
        }
    }
}

void SuppressHeldInputs() { suppressAsked = true; }

void TakeInputSnapshot() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    std::uint32_t keyboard = KeyboardPadBits(keys);
    std::uint32_t controllerAids = 0;
    std::uint32_t pad = ReadController(controllerAids);
    aidBits.store(KeyboardAidBits(keys) | controllerAids, std::memory_order_relaxed);
    if (suppressAsked) {
        keyboardSuppressed = keyboard;
        controllerSuppressed = pad;
        suppressAsked = false;
    }
    keyboardSuppressed &= keyboard;
    controllerSuppressed &= pad;
    keyboard &= ~keyboardSuppressed;
    pad &= ~controllerSuppressed;
    keyboardBits.store(keyboard, std::memory_order_relaxed);
    escapeKey.store((keyboard & kPadEscape) != 0, std::memory_order_relaxed);
    controllerBits.store(pad, std::memory_order_relaxed);
    startButton.store((pad & kPadEscape) != 0, std::memory_order_relaxed);
}

int InReadPad(int which) {
    std::uint32_t bits = 0;
    if (ScriptedPad(bits)) {
        escapeHeld = (bits & kPadEscape) != 0;
    } else {
        if (which & 0x1000) bits |= keyboardBits.load(std::memory_order_relaxed);
        if ((which & 0xFFF) == 1) bits |= controllerBits.load(std::memory_order_relaxed);
        escapeHeld = escapeKey.load(std::memory_order_relaxed) ||
                     (startAsEscape && startButton.load(std::memory_order_relaxed));
    }
    // The Escape bit as InKeyDown(1) will answer, whatever set bit 0x1000 of the word itself
    // (Start sets it on the title too, where it does not count as Escape).
    ObserveInput((bits & ~kPadEscape) | (escapeHeld ? kPadEscape : 0));
    return static_cast<int>(bits);
}

int InKeyDown(int key) { return key == 1 && escapeHeld ? 1 : 0; }

int InSetStartAsEscape(int enable) {
    startAsEscape = enable != 0;
    return 0;
}

void NoteAidKeyPressed(SDL_Scancode key) {
    Uint8 one[SDL_NUM_SCANCODES] = {};
    one[key] = 1;
    aidTaps.fetch_or(KeyboardAidBits(one), std::memory_order_relaxed);
}

// Held now, or pressed since the last reading: a tap counts once even when it is over by the
// time the game reads the keys.
std::uint32_t InAidKeys() {
    return aidBits.load(std::memory_order_relaxed) | aidTaps.exchange(0, std::memory_order_relaxed);
}
