// The window backend's main thread: opens and closes the display when the game thread asks,
// pumps the window's events, and shows the game's frames, paced to the display. The meeting of
// the two threads and the pacing are the hand-over's (hand_over.cpp); this is SDL's part.
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/mixer/mixer_sound.h"
#include "platform/platform_internal.h"
#include "platform/window/hand_over.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace {

using Clock = std::chrono::steady_clock;

HandOver handOver(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);

bool OpenAll(std::string& failure) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "Tessaveril");
    // Without a graphics processor frames are shown through the window's own surface (shared
    // memory on X11), not through an OpenGL texture drawn on the processor.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // An empty SDL_VIDEODRIVER counts as none.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && !*asked) asked = nullptr;
    if (const char* drivers = VideoDriversToTry(); !asked && drivers) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_OVERRIDE);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        failure = SDL_GetError();
        return false;
    }
    // SDL falls back to drivers that show nothing when there is no display at all; the game then
    // cannot start, unless someone asked for such a driver by name (SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible = !driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
    if (invisible && !asked) {
        failure = "no display to show a window on";
        SDL_Quit();
        return false;
    }
    if (!OpenWindow(failure)) {
        SDL_Quit();
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) OpenController();
    OpenAudio();
    TakeInputSnapshot();
    StartOptions();
    return true;
}

void CloseAll() {
    EndOptions();
    CloseAudio();
    CloseTestPad();
    CloseController();
    CloseDisplay();
    SDL_Quit();
}

// Handles the window's events; true when the screenshot key was pressed.
bool PumpEvents() {
    bool screenshot = false;
    ServeTestPad();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (OptionsTakeEvent(event)) continue;
        switch (event.type) {
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F12 && !event.key.repeat) screenshot = true;
                if (!event.key.repeat) NoteAidKeyPressed(event.key.keysym.scancode);
                HandleDisplayEvent(event);
                break;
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
    TakeInputSnapshot();
    return screenshot;
}

// The main thread's work for the hand-over, through SDL.
class SdlSide : public MainSide {
public:
    bool Open(std::string& failure) override { return OpenAll(failure); }

    bool rendererFailed = false;

    bool OpenRenderer() override {
        std::string failure;
        if (!::OpenRenderer(failure)) {
            std::fprintf(stderr, "tessaveril: frames cannot be shown in the window (%s)\n", failure.c_str());
            rendererFailed = true;
            RequestQuit();
            return false;
        }
        if (FrameStatsWanted()) {
            std::fprintf(stderr, "frame stats: %s video, %s renderer\n", SDL_GetCurrentVideoDriver(), RendererName());
        }
        return true;
    }

    void Close() override { CloseAll(); }

    void Pump(const std::uint32_t* lastShown) override {
        // The picture last shown is the one the player asked for.
        if (PumpEvents()) SaveScreenshot(lastShown);
        ServeOptions(lastShown);
        if (shownOnce && !OptionsOpen() && NotesOutOfDate()) ShowFrame(lastShown);
    }

    bool shownOnce = false;

    void Show(const std::uint32_t* pixels) override {
        shownOnce = true;
        Clock::time_point begin = Clock::now();
        ShowFrame(pixels);
        int w, h;
        OutputSize(w, h);
        CountShownFrame(w, h, std::chrono::duration<double>(Clock::now() - begin).count());
    }

    double RefreshRate() override { return ::RefreshRate(); }
    bool PresentWaitsForRetrace() override { return ::PresentWaitsForRetrace(); }
};

}  // namespace

int RunInWindow(int (*game)()) {
    int result = 0;
    InstallQuitSignals();
    StartTestPad();
    std::thread gameThread([&result, game] {
        result = game();
        handOver.GameEnded();
    });
    SdlSide side;
    handOver.Serve(side);
    gameThread.join();
    RestoreQuitSignals();
    // A game that could show nothing did not run as asked.
    if (side.rendererFailed && result == 0) result = 1;
    return result;
}

bool RequestDisplayOpen(std::string& failure) { return handOver.AskOpen(failure); }

void RequestDisplayClose() { handOver.AskClose(); }

void OfferFrame(const std::uint32_t* pixels) { handOver.Offer(pixels); }

bool FrameWanted() { return handOver.FrameWanted(); }
