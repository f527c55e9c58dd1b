// The options menu in the window. The main thread opens it on F1 or the controller's Back
// button, feeds it the window's events, draws it over the picture last shown and shows that;
// the game thread meanwhile waits at the start of its next frame pass, so that no frame of the
// game runs while it is open, and its clock goes on afterwards from where it stopped.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/launch.h"
#include "platform/mixer/mixer_sound.h"
#include "platform/options_menu.h"
#include "platform/platform_internal.h"
#include "platform/window/window_internal.h"

namespace {

using Clock = std::chrono::steady_clock;

// How often the open menu's picture is made again when nothing changed (the wait for a key to
// bind ends on its own, the window may have been resized).
constexpr Uint32 kRedrawEveryMs = 250;
// The effect heard while the effects' volume is moved.
constexpr const char* kSampleEffect = "bmp\\se\\select.sed";

// Main thread.
std::unique_ptr<OptionsMenu> menu;
SDL_Surface* picture = nullptr;
unsigned drawnChanges = 0;
Uint32 drawnAt = 0;
// The controller's Back opens the menu when it is let go with no other button pressed while it
// was held (Back with another button is a play aid's).
bool backHeld = false, backWithOther = false;

// Between the threads.
std::atomic<bool> opened{false};
std::mutex parkLock;
std::condition_variable parkWake;
bool parked = false;  // the game thread waits: the menu may draw

OptionsHost WindowHost() {
    OptionsHost host;
    host.window = true;
    host.settingsPath = launchSettings.settingsFile;
    host.keyLabel = [](int scancode) {
        return std::string(SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode))));
    };
    host.displayChanged = [] {
        ApplyDisplaySettings();
        SDL_ShowCursor(SDL_ENABLE);
    };
    host.soundChanged = [] { RefreshVolumes(); };
    host.effectSample = [] { PlayEffectSample(kSampleEffect); };
    return host;
}

void OpenMenu() {
    menu->Open();
    drawnChanges = 0;
    SDL_ShowCursor(SDL_ENABLE);
    opened.store(true, std::memory_order_release);
}

void CloseMenu() {
    if (menu->IsOpen()) menu->Close();
    SuppressHeldInputs();
    if (launchSettings.fullscreen) SDL_ShowCursor(SDL_DISABLE);
    {
        std::lock_guard<std::mutex> hold(parkLock);
        opened.store(false, std::memory_order_release);
    }
    parkWake.notify_all();
}

bool GameWaits() {
    std::lock_guard<std::mutex> hold(parkLock);
    return parked;
}

}  // namespace

void StartOptions() {
    if (!menu) menu = std::make_unique<OptionsMenu>(WindowHost());
}

void EndOptions() {
    if (menu && OptionsOpen()) CloseMenu();
    menu.reset();
    if (picture) SDL_FreeSurface(picture);
    picture = nullptr;
    ReleaseOptionsDrawing();
}

bool OptionsOpen() { return opened.load(std::memory_order_acquire); }

bool OptionsTakeEvent(const SDL_Event& event) {
    if (!menu) return false;
    if (!OptionsOpen()) {
        bool f1 = event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F1 && !event.key.repeat;
        bool back = false;
        if (event.type == SDL_CONTROLLERBUTTONDOWN) {
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) backHeld = true, backWithOther = false;
            else if (backHeld) backWithOther = true;
        } else if (event.type == SDL_CONTROLLERBUTTONUP && event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
            back = backHeld && !backWithOther;
            backHeld = false;
        }
        if (!f1 && !back) return false;
        OpenMenu();
        return true;
    }
    switch (event.type) {
        case SDL_KEYDOWN: {
            SDL_Keycode key = event.key.keysym.sym;
            // The window's own keys stay the window's.
            bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
            if (altEnter || key == SDLK_F11 || key == SDLK_F12) return false;
            if (event.key.repeat && menu->Capturing()) return true;
            menu->KeyDown(event.key.keysym.scancode);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            menu->ButtonDown(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (int x, y; event.button.button == SDL_BUTTON_LEFT && WindowToPicture(event.button.x, event.button.y, x, y))
                menu->PointerDown(x, y);
            break;
        case SDL_MOUSEMOTION:
            if (int x, y; WindowToPicture(event.motion.x, event.motion.y, x, y))
                menu->PointerMove(x, y, (event.motion.state & SDL_BUTTON_LMASK) != 0);
            break;
        case SDL_MOUSEBUTTONUP:
            menu->PointerUp();
            break;
        case SDL_KEYUP:
        case SDL_CONTROLLERBUTTONUP:
            break;
        default:
            return false;
    }
    if (!menu->IsOpen()) CloseMenu();
    return true;
}

void ServeOptions(const std::uint32_t* lastShown) {
    if (!menu || !OptionsOpen()) return;
    if (QuitRequested()) {
        CloseMenu();
        return;
    }
    // The menu draws with the game's letters only once the game waits.
    if (!GameWaits()) return;
    Uint32 now = SDL_GetTicks();
    menu->Tick(now);
    int k = MenuPictureScale();
    if (picture && picture->w != kScreenWidth * k) {
        SDL_FreeSurface(picture);
        picture = nullptr;
    }
    if (!picture) {
        picture = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth * k, kScreenHeight * k, 32, SDL_PIXELFORMAT_ARGB8888);
        drawnChanges = 0;
        if (!picture) return;
    }
    if (menu->Changes() == drawnChanges && now - drawnAt < kRedrawEveryMs) return;
    // The game's picture, k times as large, under the menu.
    auto* out = static_cast<std::uint32_t*>(picture->pixels);
    int pitch = picture->pitch / 4;
    for (int y = 0; y < picture->h; ++y) {
        const std::uint32_t* in = lastShown + (y / k) * kScreenWidth;
        std::uint32_t* row = out + y * pitch;
        for (int x = 0; x < picture->w; ++x) row[x] = in[x / k] | 0xFF000000u;
    }
    DrawOptionsMenu(*menu, picture);
    ShowMenuPicture(picture);
    drawnChanges = menu->Changes();
    drawnAt = now;
}

unsigned long long WaitWhileOptionsOpen() {
    if (!OptionsOpen()) return 0;
    Clock::time_point begin = Clock::now();
    std::unique_lock<std::mutex> hold(parkLock);
    parked = true;
    while (opened.load(std::memory_order_acquire) && !QuitRequested()) {
        parkWake.wait_for(hold, std::chrono::milliseconds(5));
        hold.unlock();
        ServeTestPadOnGameThread();
        hold.lock();
    }
    parked = false;
    return static_cast<unsigned long long>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin).count());
}
