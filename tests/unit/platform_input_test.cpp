// The pad word's bit table: which keys and controller inputs set which bits.
#include <gtest/gtest.h>

#include "platform/platform_internal.h"

namespace {

// Each key is tested alone and compared for the exact word, so a stray extra bit fails as well.
// The table holds for the default bindings, which a settings file can change.
TEST(PlatformInput, KeyboardBits) {
    struct Case {
        SDL_Scancode key;
        std::uint32_t bit;
    };
    // Arrow keys and their keypad twins share a bit. The last row lists keys that must set
    // nothing.
    const Case cases[] = {
        {SDL_SCANCODE_DOWN, 0x0001},  {SDL_SCANCODE_KP_2, 0x0001}, {SDL_SCANCODE_LEFT, 0x0002},
        {SDL_SCANCODE_KP_4, 0x0002},  {SDL_SCANCODE_RIGHT, 0x0004}, {SDL_SCANCODE_KP_6, 0x0004},
        {SDL_SCANCODE_UP, 0x0008},    {SDL_SCANCODE_KP_8, 0x0008}, {SDL_SCANCODE_Z, 0x0010},
        {SDL_SCANCODE_X, 0x0020},     {SDL_SCANCODE_C, 0x0040},    {SDL_SCANCODE_A, 0x0080},
        {SDL_SCANCODE_S, 0x0100},     {SDL_SCANCODE_D, 0x0200},    {SDL_SCANCODE_Q, 0x0400},
        {SDL_SCANCODE_W, 0x0800},     {SDL_SCANCODE_ESCAPE, 0x1000}, {SDL_SCANCODE_SPACE, 0x2000},
        {SDL_SCANCODE_RETURN, 0},     {SDL_SCANCODE_KP_5, 0},      {SDL_SCANCODE_F11, 0},
    };
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    for (const Case& c : cases) {
        keys[c.key] = 1;
        EXPECT_EQ(KeyboardPadBits(keys), c.bit) << SDL_GetScancodeName(c.key);
        // Released again, so the next case sees its own key alone.
        keys[c.key] = 0;
    }
    // Keys held together are combined with OR: left 0x0002, X 0x0020 and keypad up 0x0008 make
    // 0x002A.
    keys[SDL_SCANCODE_LEFT] = keys[SDL_SCANCODE_X] = keys[SDL_SCANCODE_KP_8] = 1;
    EXPECT_EQ(KeyboardPadBits(keys), 0x0002u | 0x0020u | 0x0008u);
}

TEST(PlatformInput, ControllerBits) {
    struct Case {
        SDL_GameControllerButton button;
        std::uint32_t bit;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0001}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0002},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0004}, {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0008},
        {SDL_CONTROLLER_BUTTON_B, 0x0010},         {SDL_CONTROLLER_BUTTON_A, 0x0020},
        {SDL_CONTROLLER_BUTTON_X, 0x0040},         {SDL_CONTROLLER_BUTTON_Y, 0x0080},
        {SDL_CONTROLLER_BUTTON_START, 0x1000},     {SDL_CONTROLLER_BUTTON_GUIDE, 0},
    };
    for (const Case& c : cases) {
        // A fresh state for each case has no buttons held and its axes centred, so the result
        // comes from one button.
        ControllerState s{};
        s.buttons[c.button] = true;
        EXPECT_EQ(ControllerPadBits(s), c.bit) << SDL_GameControllerGetStringForButton(c.button);
    }

    // The left stick counts beyond its dead zone only; triggers once half pressed.
    struct Stick {
        Sint16 x, y;
        std::uint32_t bits;
    };
    // A deflection of 8000 is still inside the dead zone. SDL counts the vertical axis downwards,
    // so +32767 is down; 20000 on both axes gives right 0x0004 and down 0x0001, together 0x0005.
    const Stick sticks[] = {
        {0, 0, 0},           {8000, -8000, 0},    {32767, 0, 0x0004}, {-32768, 0, 0x0002},
        {0, 32767, 0x0001},  {0, -32768, 0x0008}, {20000, 20000, 0x0005},
    };
    for (const Stick& st : sticks) {
        ControllerState s{};
        s.axes[SDL_CONTROLLER_AXIS_LEFTX] = st.x;
        s.axes[SDL_CONTROLLER_AXIS_LEFTY] = st.y;
        s.axes[SDL_CONTROLLER_AXIS_RIGHTX] = 32767;  // the right stick moves nothing
        EXPECT_EQ(ControllerPadBits(s), st.bits) << st.x << "," << st.y;
    }
    ControllerState s{};
    // The trigger is an axis in SDL, not a button, yet it ends up as a single bit in the same
    // word.
    s.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] = 32767;
    EXPECT_EQ(ControllerPadBits(s), 0x4000u);
}

}  // namespace
