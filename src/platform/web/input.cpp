// The web backend's input: the keyboard (by each key's place, as the page's key events name it),
// the first game controller through the Gamepad API (matched by button position, as the
// browser's standard layout gives them), and the page's touch controls, merged into the pad
// word. Keys reach the game between animation frames; controllers are read once a frame.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <cstring>

#include "platform/platform_internal.h"
#include "platform/scripting.h"
#include "platform/web/web_internal.h"

namespace {

Uint8 keys[SDL_NUM_SCANCODES] = {};
std::uint32_t controllerBits = 0;
std::uint32_t controllerAids = 0;
std::uint32_t aidTaps = 0;  // the aids' keys pressed since the game last read them
std::uint32_t touchBits = 0;

// What the last InReadPad read: Escape stays as it was then for InKeyDown(1).
bool startAsEscape = false;
bool escapeHeld = false;
std::uint32_t lastRead = 0;

struct KeyCode {
    const char* code;  // KeyboardEvent.code
    SDL_Scancode scancode;
};

// The keys whose names follow no pattern (letters, digits, the numeric pad and the function
// keys do: see Scancode).
constexpr KeyCode kKeyCodes[] = {
    {"Escape", SDL_SCANCODE_ESCAPE},     {"Space", SDL_SCANCODE_SPACE},
    {"Enter", SDL_SCANCODE_RETURN},      {"Tab", SDL_SCANCODE_TAB},
    {"Backspace", SDL_SCANCODE_BACKSPACE}, {"ArrowUp", SDL_SCANCODE_UP},
    {"ArrowDown", SDL_SCANCODE_DOWN},    {"ArrowLeft", SDL_SCANCODE_LEFT},
    {"ArrowRight", SDL_SCANCODE_RIGHT},  {"ShiftLeft", SDL_SCANCODE_LSHIFT},
    {"ShiftRight", SDL_SCANCODE_RSHIFT}, {"ControlLeft", SDL_SCANCODE_LCTRL},
    {"ControlRight", SDL_SCANCODE_RCTRL}, {"AltLeft", SDL_SCANCODE_LALT},
    {"AltRight", SDL_SCANCODE_RALT},     {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
    {"NumpadAdd", SDL_SCANCODE_KP_PLUS}, {"NumpadSubtract", SDL_SCANCODE_KP_MINUS},
    {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY}, {"NumpadDivide", SDL_SCANCODE_KP_DIVIDE},
    {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD}, {"Minus", SDL_SCANCODE_MINUS},
    {"Equal", SDL_SCANCODE_EQUALS},      {"BracketLeft", SDL_SCANCODE_LEFTBRACKET},
    {"BracketRight", SDL_SCANCODE_RIGHTBRACKET}, {"Backslash", SDL_SCANCODE_BACKSLASH},
    {"Semicolon", SDL_SCANCODE_SEMICOLON}, {"Quote", SDL_SCANCODE_APOSTROPHE},
    {"Backquote", SDL_SCANCODE_GRAVE},   {"Comma", SDL_SCANCODE_COMMA},
    {"Period", SDL_SCANCODE_PERIOD},     {"Slash", SDL_SCANCODE_SLASH},
    {"Insert", SDL_SCANCODE_INSERT},     {"Delete", SDL_SCANCODE_DELETE},
    {"Home", SDL_SCANCODE_HOME},         {"End", SDL_SCANCODE_END},
    {"PageUp", SDL_SCANCODE_PAGEUP},     {"PageDown", SDL_SCANCODE_PAGEDOWN},
};

bool StartsWith(const char* s, const char* prefix, const char*& rest) {
    std::size_t n = std::strlen(prefix);
    if (std::strncmp(s, prefix, n) != 0) return false;
    rest = s + n;
    return true;
}

// The scancode of a key by its KeyboardEvent.code, SDL_SCANCODE_UNKNOWN for keys the game
// cannot be bound to.
SDL_Scancode Scancode(const char* code) {
    for (const KeyCode& k : kKeyCodes)
        if (std::strcmp(code, k.code) == 0) return k.scancode;
    const char* rest = nullptr;
    if (StartsWith(code, "Key", rest) && rest[0] >= 'A' && rest[0] <= 'Z' && !rest[1])
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (rest[0] - 'A'));
    bool digit = StartsWith(code, "Digit", rest);
    bool numpad = !digit && StartsWith(code, "Numpad", rest);
    if ((digit || numpad) && rest[0] >= '0' && rest[0] <= '9' && !rest[1]) {
        // 1 to 9, then 0, in both rows.
        int offset = rest[0] == '0' ? 9 : rest[0] - '1';
        return static_cast<SDL_Scancode>((digit ? SDL_SCANCODE_1 : SDL_SCANCODE_KP_1) + offset);
    }
    if (StartsWith(code, "F", rest) && rest[0] >= '1' && rest[0] <= '9') {
        int n = std::atoi(rest);
        if (n >= 1 && n <= 12) return static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + n - 1);
    }
    return SDL_SCANCODE_UNKNOWN;
}

// Whether a key sets a pad bit: its default action (scrolling the page) is then kept from it.
bool GameKey(SDL_Scancode key) {
    Uint8 one[SDL_NUM_SCANCODES] = {};
    one[key] = 1;
    return KeyboardPadBits(one) != 0;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    SDL_Scancode key = Scancode(e->code);
    if (key == SDL_SCANCODE_UNKNOWN) return EM_FALSE;
    bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // The options take the keys pressed while they are open (F1 opens them): the game never
    // sees those presses, only the releases.
    if (down && !(e->ctrlKey || e->metaKey || e->altKey) && OptionsTakeKey(key, e->repeat != 0)) return EM_TRUE;
    keys[key] = down ? 1 : 0;
    if (down && !e->repeat) {
        Uint8 one[SDL_NUM_SCANCODES] = {};
        one[key] = 1;
        aidTaps |= KeyboardAidBits(one);
    }
    // Shortcuts of the browser (Ctrl+R, Alt+Left, ...) stay the browser's.
    if (e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;
    // The aids' keys too (Tab, Backspace, F5...), which the browser would take for its own.
    return GameKey(key) || IsAidKey(key) ? EM_TRUE : EM_FALSE;
}

// Keys held while the page loses the focus never see their release.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    std::memset(keys, 0, sizeof keys);
    return EM_FALSE;
}

// The browser's standard controller layout, button by button, as SDL's controller buttons;
// the two triggers (6, 7) are read as axes.
constexpr int kNoButton = -1;
constexpr int kTriggerLeft = -2, kTriggerRight = -3;
constexpr int kStandardButtons[] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,          SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    kTriggerLeft,                     kTriggerRight,
    SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,  SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_DPAD_UP,    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,  SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_GUIDE,      kNoButton,
};
constexpr int kStandardAxes[] = {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX,
                                 SDL_CONTROLLER_AXIS_RIGHTY};

Sint16 AxisValue(double v) {
    if (v > 1.0) v = 1.0;
    if (v < -1.0) v = -1.0;
    return static_cast<Sint16>(v * 32767.0);
}

// The first controller plugged in, or false.
bool FirstPad(EmscriptenGamepadEvent& pad) {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return false;
    int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        if (emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected) return true;
    }
    return false;
}

// The pad bits held when the options closed, not seen until let go.
std::uint32_t controllerSuppressed = 0;

std::uint32_t ControllerBits(const EmscriptenGamepadEvent& pad, std::uint32_t& aids) {
    ControllerState state{};
    int buttons = pad.numButtons < 18 ? pad.numButtons : 18;
    for (int i = 0; i < buttons; ++i) {
        int b = kStandardButtons[i];
        if (b >= 0) state.buttons[b] = pad.digitalButton[i] != 0;
        if (b == kTriggerLeft) state.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] = AxisValue(pad.analogButton[i]);
        if (b == kTriggerRight) state.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = AxisValue(pad.analogButton[i]);
    }
    int axes = pad.numAxes < 4 ? pad.numAxes : 4;
    for (int a = 0; a < axes; ++a) state.axes[kStandardAxes[a]] = AxisValue(pad.axis[a]);
    aids = ControllerAidBits(state);
    return ControllerPadBits(state);
}

}  // namespace

void StartInput() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnBlur);
}

namespace {

// The buttons a controller's reading holds, a bit each (1 << SDL button).
std::uint32_t HeldButtons(const EmscriptenGamepadEvent& pad) {
    std::uint32_t held = 0;
    int buttons = pad.numButtons < 18 ? pad.numButtons : 18;
    for (int i = 0; i < buttons; ++i) {
        int b = kStandardButtons[i];
        if (b >= 0 && pad.digitalButton[i]) held |= 1u << b;
    }
    return held;
}
std::uint32_t buttonsSampled = 0;  // at the last SampleControllers

}  // namespace

void SampleControllers() {
    controllerBits = 0;
    buttonsSampled = 0;
    controllerAids = 0;
    EmscriptenGamepadEvent pad;
    if (FirstPad(pad)) {
        controllerBits = ControllerBits(pad, controllerAids);
        buttonsSampled = HeldButtons(pad);
    }
    controllerSuppressed &= controllerBits;
    controllerBits &= ~controllerSuppressed;
}

std::uint32_t ControllerButtonsHeld() {
    EmscriptenGamepadEvent pad;
    return FirstPad(pad) ? HeldButtons(pad) : 0;
}

std::uint32_t ControllerButtonsSampled() { return buttonsSampled; }

void SuppressHeldController() {
    EmscriptenGamepadEvent pad;
    std::uint32_t aids = 0;
    controllerSuppressed = FirstPad(pad) ? ControllerBits(pad, aids) : 0;
}

SDL_Scancode ScancodeOfCode(const char* code) { return Scancode(code); }

// The page's touch controls: the pad bits their fingers hold.
extern "C" EMSCRIPTEN_KEEPALIVE void WebSetTouchBits(int bits) { touchBits = static_cast<std::uint32_t>(bits); }

// What the game read at its last InReadPad, as a recording holds it (window.tessaveril.pad).
extern "C" EMSCRIPTEN_KEEPALIVE int WebPadRead() { return static_cast<int>(lastRead); }

int InReadPad(int which) {
    std::uint32_t bits = 0;
    if (ScriptedPad(bits)) {
        escapeHeld = (bits & kPadEscape) != 0;
    } else {
        // The touch controls stand in for the keyboard, their pause button for Start.
        std::uint32_t pad = controllerBits | touchBits;
        if (which & 0x1000) bits |= KeyboardPadBits(keys) | touchBits;
        if ((which & 0xFFF) == 1) bits |= controllerBits;
        escapeHeld = KeyboardPauseDown(keys) || (startAsEscape && (pad & kPadEscape));
    }
    lastRead = (bits & ~kPadEscape) | (escapeHeld ? kPadEscape : 0);
    ObserveInput(lastRead);
    return static_cast<int>(bits);
}

int InKeyDown(int key) { return key == 1 && escapeHeld ? 1 : 0; }

int InSetStartAsEscape(int enable) {
    startAsEscape = enable != 0;
    return 0;
}

// Held now, or pressed since the last reading: a tap between two frames counts once.
std::uint32_t InAidKeys() {
    std::uint32_t taps = aidTaps;
    aidTaps = 0;
    return KeyboardAidBits(keys) | controllerAids | taps;
}
