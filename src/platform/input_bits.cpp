// The pad word: which keyboard keys and controller inputs set which PadBits. The player may
// bind other keys and buttons to the bits the game reads (the settings file); these tables are
// the defaults.
#include <vector>

#include "platform/platform_internal.h"
#include "platform/scripting.h"

namespace {

struct KeyBit {
    SDL_Scancode key;
    std::uint32_t bit;
};

// Keys by their place on the keyboard, so the layout of letters does not move them.
constexpr KeyBit kDefaultKeyBits[] = {
    {SDL_SCANCODE_DOWN, 0x0001},  {SDL_SCANCODE_KP_2, 0x0001},
    {SDL_SCANCODE_LEFT, 0x0002},  {SDL_SCANCODE_KP_4, 0x0002},
    {SDL_SCANCODE_RIGHT, 0x0004}, {SDL_SCANCODE_KP_6, 0x0004},
    {SDL_SCANCODE_UP, 0x0008},    {SDL_SCANCODE_KP_8, 0x0008},
    {SDL_SCANCODE_Z, 0x0010},     {SDL_SCANCODE_X, 0x0020},
    {SDL_SCANCODE_C, 0x0040},     {SDL_SCANCODE_A, 0x0080},
    {SDL_SCANCODE_S, 0x0100},     {SDL_SCANCODE_D, 0x0200},
    {SDL_SCANCODE_Q, 0x0400},     {SDL_SCANCODE_W, 0x0800},
    {SDL_SCANCODE_ESCAPE, 0x1000}, {SDL_SCANCODE_SPACE, 0x2000},
};

struct ButtonBit {
    SDL_GameControllerButton button;
    std::uint32_t bit;
};

// Buttons by their place on the controller (bottom face button = A): confirm and jump on the
// bottom button, back and attack on the right one, magic on the left one.
constexpr ButtonBit kDefaultButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0001},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0002},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0004},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0008},
    {SDL_CONTROLLER_BUTTON_B, 0x0010},              // button 1: back, attack
    {SDL_CONTROLLER_BUTTON_A, 0x0020},              // button 2: confirm, jump
    {SDL_CONTROLLER_BUTTON_X, 0x0040},              // button 3: magic
    {SDL_CONTROLLER_BUTTON_Y, 0x0080},              // button 4
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0100},   // button 5
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0200},  // button 6
    {SDL_CONTROLLER_BUTTON_BACK, 0x0400},           // button 7
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x0800},      // button 8
    {SDL_CONTROLLER_BUTTON_START, 0x1000},          // button 9, the Escape bit
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x2000},     // button 10
    {SDL_CONTROLLER_BUTTON_MISC1, 0x10000},         // button 13
    {SDL_CONTROLLER_BUTTON_PADDLE1, 0x20000},       // buttons 14 to 17
    {SDL_CONTROLLER_BUTTON_PADDLE2, 0x40000},
    {SDL_CONTROLLER_BUTTON_PADDLE3, 0x80000},
    {SDL_CONTROLLER_BUTTON_PADDLE4, 0x100000},
    {SDL_CONTROLLER_BUTTON_TOUCHPAD, 0x200000},     // button 18
};

std::vector<KeyBit> keyBits(std::begin(kDefaultKeyBits), std::end(kDefaultKeyBits));
std::vector<ButtonBit> buttonBits(std::begin(kDefaultButtonBits), std::end(kDefaultButtonBits));

// Replaces every entry of the table for bit by one per input.
template <typename Entry, typename Input>
void Rebind(std::vector<Entry>& table, std::uint32_t bit, const std::vector<int>& inputs) {
    std::erase_if(table, [bit](const Entry& e) { return e.bit == bit; });
    for (int input : inputs) table.push_back(Entry{static_cast<Input>(input), bit});
}

// Triggers count as buttons 11 and 12 once pressed half way.
constexpr Sint16 kTriggerPressed = 16384;
// The left stick counts as a direction beyond this dead zone (of 32767).
constexpr Sint16 kStickDeadZone = 12000;

}  // namespace

std::uint32_t KeyboardPadBits(const Uint8* keys) {
    std::uint32_t bits = 0;
    if (!keys) return 0;
    for (const KeyBit& k : keyBits) {
        if (keys[k.key]) bits |= k.bit;
    }
    return bits;
}

std::uint32_t ControllerPadBits(const ControllerState& state) {
    std::uint32_t bits = 0;
    for (const ButtonBit& b : buttonBits) {
        if (state.buttons[b.button]) bits |= b.bit;
    }
    Sint16 x = state.axes[SDL_CONTROLLER_AXIS_LEFTX];
    Sint16 y = state.axes[SDL_CONTROLLER_AXIS_LEFTY];
    if (y > kStickDeadZone) bits |= 0x0001;
    if (x < -kStickDeadZone) bits |= 0x0002;
    if (x > kStickDeadZone) bits |= 0x0004;
    if (y < -kStickDeadZone) bits |= 0x0008;
    if (state.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] >= kTriggerPressed) bits |= 0x4000;
    if (state.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] >= kTriggerPressed) bits |= 0x8000;
    return bits;
}

void BindKeys(std::uint32_t bit, const std::vector<int>& scancodes) {
    Rebind<KeyBit, SDL_Scancode>(keyBits, bit, scancodes);
}

void BindButtons(std::uint32_t bit, const std::vector<int>& buttons) {
    Rebind<ButtonBit, SDL_GameControllerButton>(buttonBits, bit, buttons);
}

void ResetBindings() {
    keyBits.assign(std::begin(kDefaultKeyBits), std::end(kDefaultKeyBits));
    buttonBits.assign(std::begin(kDefaultButtonBits), std::end(kDefaultButtonBits));
}

std::vector<int> DefaultKeys(std::uint32_t bit) {
    std::vector<int> keys;
    for (const KeyBit& k : kDefaultKeyBits)
        if (k.bit == bit) keys.push_back(k.key);
    return keys;
}

std::vector<int> DefaultButtons(std::uint32_t bit) {
    std::vector<int> buttons;
    for (const ButtonBit& b : kDefaultButtonBits)
        if (b.bit == bit) buttons.push_back(b.button);
    return buttons;
}

std::vector<int> BoundKeys(std::uint32_t bit) {
    std::vector<int> keys;
    for (const KeyBit& k : keyBits)
        if (k.bit == bit) keys.push_back(k.key);
    return keys;
}

std::vector<int> BoundButtons(std::uint32_t bit) {
    std::vector<int> buttons;
    for (const ButtonBit& b : buttonBits)
        if (b.bit == bit) buttons.push_back(b.button);
    return buttons;
}

bool KeyboardPauseDown(const Uint8* keys) { return (KeyboardPadBits(keys) & kPadEscape) != 0; }

namespace {

struct AidKey {
    SDL_Scancode key;
    std::uint32_t bit;
};
constexpr AidKey kAidKeys[] = {
    {SDL_SCANCODE_BACKSPACE, kAidRewind}, {SDL_SCANCODE_TAB, kAidFast},
    {SDL_SCANCODE_P, kAidPause},          {SDL_SCANCODE_PERIOD, kAidStep},
    {SDL_SCANCODE_F5, kAidQuickSave},     {SDL_SCANCODE_F9, kAidQuickLoad},
};

}  // namespace

std::uint32_t KeyboardAidBits(const Uint8* keys) {
    std::uint32_t bits = 0;
    for (const AidKey& k : kAidKeys)
        if (keys[k.key]) bits |= k.bit;
    return bits;
}

std::uint32_t ControllerAidBits(const ControllerState& state) {
    bool rewind = state.buttons[SDL_CONTROLLER_BUTTON_LEFTSHOULDER] && state.buttons[SDL_CONTROLLER_BUTTON_BACK];
    return rewind ? std::uint32_t{kAidRewind} : std::uint32_t{0};
}

bool IsAidKey(SDL_Scancode key) {
    for (const AidKey& k : kAidKeys)
        if (k.key == key) return true;
    return false;
}
