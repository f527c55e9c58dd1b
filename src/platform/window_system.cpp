// The window backend's start-up, message pump and clock.
#include <ctime>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "platform/platform_internal.h"
#include "platform/window_internal.h"

namespace {

bool started = false;
Uint64 clockBase = 0;
Uint64 clockFrequency = 1;
Uint32 lastMillis = 0;
int readsThisMillisecond = 0;

// When the clock is read a third time within the same millisecond (the game's busy-wait), it
// sleeps until this long before the next millisecond begins, so that a core is not kept fully
// loaded. The first two reads answer at once: the one that ends a wait and the frame's stamp.
constexpr Uint64 kWakeBeforeTickUs = 200;

Uint64 Micros() {
    Uint64 t = SDL_GetPerformanceCounter() - clockBase;
    return t / clockFrequency * 1000000 + t % clockFrequency * 1000000 / clockFrequency;
}

void SleepMicros(Uint64 us) {
    timespec ts{0, static_cast<long>(us * 1000)};
    nanosleep(&ts, nullptr);
}

// SDL falls back to drivers that show nothing when there is no display at all; the game then
// cannot start, unless someone asked for such a driver by name (SDL_VIDEODRIVER).
bool RealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    bool invisible = SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
    return !invisible || SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
}

}  // namespace

int SysInit() {
    if (started) return 0;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "Tessaveril");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return -1;
    if (!RealDisplay()) {
        SDL_Quit();
        return -1;
    }
    if (!OpenDisplay()) {
        SDL_Quit();
        return -1;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) OpenController();
    OpenAudio();
    InstallQuitSignals();
#ifdef __linux__
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);  // short sleeps end on time
#endif
    clockFrequency = SDL_GetPerformanceFrequency();
    if (clockFrequency == 0) clockFrequency = 1;
    clockBase = SDL_GetPerformanceCounter();
    lastMillis = 0;
    readsThisMillisecond = 0;
    started = true;
    return 0;
}

int SysEnd() {
    if (!started) return 0;
    EndFrameStats();
    ReleaseAllSounds();
    CloseAudio();
    CloseController();
    CloseDisplay();
    SDL_Quit();
    RestoreQuitSignals();
    started = false;
    return 0;
}

int ProcessMessage() {
    SDL_Event event;
    while (started && SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) RequestQuit();
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
                HandleControllerEvent(event);
                break;
            default:
                HandleDisplayEvent(event);
                break;
        }
    }
    return QuitRequested() ? -1 : 0;
}

int SysNowMillis(int unused) {
    (void)unused;
    Uint64 us = Micros();
    Uint32 ms = static_cast<Uint32>(us / 1000);
    readsThisMillisecond = ms == lastMillis ? readsThisMillisecond + 1 : 1;
    if (readsThisMillisecond >= 3) {
        Uint64 left = 1000 - us % 1000;
        if (left > kWakeBeforeTickUs + 50) {
            SleepMicros(left - kWakeBeforeTickUs);
            us = Micros();
            ms = static_cast<Uint32>(us / 1000);
            if (ms != lastMillis) readsThisMillisecond = 1;
        }
    }
    lastMillis = ms;
    return static_cast<int>(ms);
}
