// The options menu in the page. F1, the page's Options buttons or the controller's Back (let
// go alone) open it; the page's one thread then runs it at the start of the next frame pass, an
// animation frame at a time, with the canvas showing the menu over the picture last shown,
// until it closes. No frame of the game runs meanwhile, and the page's clock starts again
// afterwards as after a hidden tab.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <vector>

#include "platform/launch.h"
#include "platform/mixer/mixer_sound.h"
#include "platform/options_menu.h"
#include "platform/platform_internal.h"
#include "platform/web/web.h"
#include "platform/web/web_internal.h"

namespace {

constexpr const char* kSampleEffect = "bmp\\se\\select.sed";

std::map<int, std::string> keyLabels;  // by scancode: what the keyboard's layout shows
std::unique_ptr<OptionsMenu> menu;
bool openAsked = false;
std::vector<std::uint8_t> canvasBytes;  // the menu's picture, in the canvas's order

// The controller's Back opens the menu when let go with no other button pressed meanwhile.
std::uint32_t buttonsBefore = 0;
bool backAlone = false;

bool TouchScreen() { return EM_ASM_INT({ return navigator.maxTouchPoints > 0 || 'ontouchstart' in window; }) != 0; }

OptionsMenu& Menu() {
    if (!menu) {
        OptionsHost host;
        host.touch = TouchScreen();
        host.settingsPath = kWebSettingsFile;
        host.keepLater = true;
        host.keyLabel = [](int scancode) {
            auto at = keyLabels.find(scancode);
            return at == keyLabels.end() ? std::string() : at->second;
        };
        host.displayChanged = [] { web_settings_changed(1); };
        host.touchChanged = [] { web_settings_changed(1); };
        host.soundChanged = [] { RefreshVolumes(); };
        host.effectSample = [] { PlayEffectSample(kSampleEffect); };
        menu = std::make_unique<OptionsMenu>(host);
    }
    return *menu;
}

// A point of the canvas's element (CSS pixels) in the picture's 640 x 480 units.
bool CanvasPoint(double x, double y, int& px, int& py) {
    double w = 0, h = 0;
    if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w <= 0 || h <= 0) return false;
    px = static_cast<int>(x * kScreenWidth / w);
    py = static_cast<int>(y * kScreenHeight / h);
    return true;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (!menu || !menu->IsOpen()) return EM_FALSE;
    int x, y;
    if (!CanvasPoint(e->targetX, e->targetY, x, y)) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) menu->PointerDown(x, y);
    else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) menu->PointerMove(x, y, (e->buttons & 1) != 0);
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP) menu->PointerUp();
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!menu || !menu->IsOpen()) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        menu->PointerUp();
        return EM_TRUE;
    }
    if (e->numTouches < 1) return EM_TRUE;
    int x, y;
    if (!CanvasPoint(e->touches[0].targetX, e->touches[0].targetY, x, y)) return EM_TRUE;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) menu->PointerDown(x, y);
    else menu->PointerMove(x, y, true);
    return EM_TRUE;
}

bool listening = false;

void Listen() {
    if (listening) return;
    listening = true;
    emscripten_set_mousedown_callback("#canvas", nullptr, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback("#canvas", nullptr, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
    emscripten_set_touchstart_callback("#canvas", nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback("#canvas", nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback("#canvas", nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback("#canvas", nullptr, EM_FALSE, OnTouch);
}

// New presses of the controller's buttons go to the open menu.
void SampleMenuController() {
    std::uint32_t held = ControllerButtonsHeld();
    std::uint32_t pressed = held & ~buttonsBefore;
    buttonsBefore = held;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && menu->IsOpen(); ++b)
        if (pressed & (1u << b)) menu->ButtonDown(static_cast<SDL_GameControllerButton>(b));
}

void Draw() {
    int k = PageScale();
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth * k, kScreenHeight * k, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) return;
    const std::uint8_t* shown = LastPictureBytes();
    auto* out = static_cast<std::uint32_t*>(picture->pixels);
    int pitch = picture->pitch / 4;
    for (int y = 0; y < picture->h; ++y) {
        const std::uint8_t* in = shown + static_cast<std::size_t>(y / k) * kScreenWidth * 4;
        for (int x = 0; x < picture->w; ++x) {
            const std::uint8_t* p = in + (x / k) * 4;
            out[y * pitch + x] = 0xFF000000u | p[0] << 16 | p[1] << 8 | p[2];
        }
    }
    DrawOptionsMenu(*menu, picture);
    canvasBytes.resize(static_cast<std::size_t>(picture->w) * picture->h * 4);
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            std::uint32_t p = out[y * pitch + x];
            std::uint8_t* c = &canvasBytes[(static_cast<std::size_t>(y) * picture->w + x) * 4];
            c[0] = static_cast<std::uint8_t>(p >> 16);
            c[1] = static_cast<std::uint8_t>(p >> 8);
            c[2] = static_cast<std::uint8_t>(p);
            c[3] = 0xFF;
        }
    }
    web_show_options(canvasBytes.data(), picture->w, picture->h);
    SDL_FreeSurface(picture);
}

}  // namespace

// The canvas's size on the page in its own pixels, for the k of what is drawn over the game.
int PageScale() {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    int k = static_cast<int>(w * emscripten_get_device_pixel_ratio() / kScreenWidth + 0.99);
    return std::clamp(k, 1, 3);
}

bool OptionsTakeKey(SDL_Scancode key, bool repeat) {
    if (menu && menu->IsOpen()) {
        if (!(repeat && menu->Capturing())) menu->KeyDown(key);
        return true;
    }
    if (key == SDL_SCANCODE_F1 && !repeat) {
        openAsked = true;
        return true;
    }
    return false;
}

bool RunOptionsWhileOpen() {
    // The controller's Back, let go alone, asks for the menu too (as the game's own sampling of
    // the controllers saw it, once an animation frame).
    std::uint32_t held = ControllerButtonsSampled();
    constexpr std::uint32_t kBack = 1u << SDL_CONTROLLER_BUTTON_BACK;
    if ((held & kBack) && !(buttonsBefore & kBack)) backAlone = true;
    if (held & ~kBack) backAlone = false;
    if (!(held & kBack) && (buttonsBefore & kBack) && backAlone) openAsked = true;
    buttonsBefore = held;
    if (!openAsked) return false;
    openAsked = false;
    Listen();
    OptionsMenu& m = Menu();
    m.Open();
    web_settings_changed(1);
    buttonsBefore = ControllerButtonsHeld();
    unsigned drawn = 0;
    int drawnScale = 0;
    double drawnAt = 0;
    while (m.IsOpen() && !QuitRequested()) {
        double now = emscripten_get_now();
        m.Tick(static_cast<std::uint32_t>(now));
        SampleMenuController();
        m.KeepPending();
        if (!m.IsOpen()) break;
        if (m.Changes() != drawn || PageScale() != drawnScale || now - drawnAt > 250) {
            Draw();
            drawn = m.Changes();
            drawnScale = PageScale();
            drawnAt = now;
        }
        web_wait_frame();
    }
    if (m.IsOpen()) m.Close();
    m.KeepPending();
    SuppressHeldController();
    buttonsBefore = ControllerButtonsHeld();
    web_show_options(nullptr, 0, 0);
    ShowLastPicture();
    web_settings_changed(0);
    return true;
}

// The page's Options buttons.
extern "C" EMSCRIPTEN_KEEPALIVE void WebOpenOptions() {
    if (!menu || !menu->IsOpen()) openAsked = true;
}

// Whether the options are open (window.tessaveril.optionsOpen).
extern "C" EMSCRIPTEN_KEEPALIVE int WebOptionsOpen() { return menu && menu->IsOpen() ? 1 : 0; }

// The label the keyboard's layout shows on the key at a place (KeyboardEvent.code), from the
// page's navigator.keyboard.getLayoutMap().
extern "C" EMSCRIPTEN_KEEPALIVE void WebSetKeyLabel(const char* code, const char* label) {
    SDL_Scancode key = ScancodeOfCode(code ? code : "");
    if (key == SDL_SCANCODE_UNKNOWN || !label || !*label) return;
    std::string text = label;
    if (text.size() == 1) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    keyLabels[key] = text;
}

// The settings the page applies itself: the picture (bit 0 whole multiples, bit 1 smoothed),
// the touch controls' size and opacity in percent, the pad's side (1 right), vibration (1 on).
extern "C" EMSCRIPTEN_KEEPALIVE int WebPageSetting(int which) {
    const LaunchSettings& s = launchSettings;
    switch (which) {
        case 0: return (s.wholeMultiples ? 1 : 0) | (s.smoothPixels ? 2 : 0);
        case 1: return s.touchSize;
        case 2: return s.touchOpacity;
        case 3: return s.touchPadRight;
        case 4: return s.vibration;
        default: return 0;
    }
}
