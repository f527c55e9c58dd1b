// The window backend's main thread: opens and closes the display when the game thread asks,
// pumps the window's events, and shows the game's frames, paced to the display.
//
// Pacing: the game's 5 ms frame clock is the only clock of the game, and the game never waits
// for the display. When the main thread is ready to show a frame it raises frameWanted; the
// game's next GfxPresent copies the back buffer over and goes on at once. The main thread is
// ready again right after a present that waited for the retrace (vsync), and otherwise at the
// next tick of a clock running at the display's refresh rate. Frames drawn in between are
// simply not shown.
#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/platform_internal.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Request { None, Open, Close };

struct Link {
    std::mutex lock;
    std::condition_variable wakeMain;  // a request, a frame, or the game's end
    std::condition_variable wakeGame;  // a request answered
    Request request = Request::None;
    bool answered = false;
    bool opened = false;
    std::string failure;
    bool gameDone = false;
    std::atomic<bool> frameWanted{false};
    bool frameReady = false;
    std::vector<std::uint32_t> frame;  // the frame handed over, 640 x 480
};
Link handOver;

// The main thread's own.
bool displayOpen = false;

// How often the events are pumped while the display is open: the input's latency.
constexpr auto kPumpEvery = std::chrono::milliseconds(1);
// Presents that waited for the retrace must come at least this share of a refresh apart; faster
// ones show that the driver does not wait, and the clock paces instead.
constexpr double kRetraceShare = 0.75;
constexpr int kRetraceCheckFrames = 30;

bool Open(std::string& failure) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "Tessaveril");
    // Without a graphics processor frames are shown through the window's own surface (shared
    // memory on X11), not through an OpenGL texture drawn on the processor.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Without a Wayland session SDL's Wayland driver would only print its own complaint before
    // the game says what is wrong; an empty SDL_VIDEODRIVER counts as none.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && !*asked) asked = nullptr;
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!asked && (!wayland || !*wayland)) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,kmsdrm", SDL_HINT_OVERRIDE);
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
    return true;
}

void Close() {
    CloseAudio();
    CloseTestPad();
    CloseController();
    CloseDisplay();
    SDL_Quit();
}

void Serve(Request r) {
    if (r == Request::Open && !displayOpen) {
        std::string failure;
        displayOpen = Open(failure);
        std::lock_guard<std::mutex> hold(handOver.lock);
        handOver.opened = displayOpen;
        handOver.failure = failure;
        handOver.frameReady = false;
        handOver.frameWanted = false;
    } else if (r == Request::Close && displayOpen) {
        Close();
        displayOpen = false;
    }
}

// The game thread's side of a request: asks and waits for the answer.
void Ask(Request r) {
    std::unique_lock<std::mutex> hold(handOver.lock);
    handOver.request = r;
    handOver.answered = false;
    handOver.wakeMain.notify_one();
    handOver.wakeGame.wait(hold, [] { return handOver.answered; });
}

// Handles the window's events; true when the screenshot key was pressed.
bool PumpEvents() {
    bool screenshot = false;
    ServeTestPad();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F12 && !event.key.repeat) screenshot = true;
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

// When the next frame is to be shown.
struct Pacing {
    Clock::duration refresh{};
    Clock::time_point due{};
    bool retrace = false;  // presents wait for the retrace
    int checked = 0;
    Clock::time_point firstShown{};

    void Start() {
        refresh = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / RefreshRate()));
        retrace = PresentWaitsForRetrace();
        checked = 0;
        due = Clock::now();
    }

    // After a frame was shown. While presents are taken to wait for the retrace, every run of
    // them is checked: a run that came too fast shows that they do not wait after all.
    void Shown() {
        Clock::time_point now = Clock::now();
        if (retrace) {
            if (checked == 0) firstShown = now;
            if (++checked == kRetraceCheckFrames) {
                if (now - firstShown < (kRetraceCheckFrames - 1) * kRetraceShare * refresh) retrace = false;
                checked = 0;
            }
        }
        due += refresh;
        if (due < now - refresh) due = now;  // far behind (a long map load): start again
    }

    bool Ready(Clock::time_point now) const { return retrace || now >= due; }
};

}  // namespace

int RunInWindow(int (*game)()) {
    handOver.frame.assign(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0);
    std::vector<std::uint32_t> shown(handOver.frame.size(), 0);
    int result = 0;
    StartTestPad();
    std::thread gameThread([&result, game] {
        result = game();
        std::lock_guard<std::mutex> hold(handOver.lock);
        handOver.gameDone = true;
        handOver.wakeMain.notify_one();
    });

    Pacing pacing;
    Clock::time_point nextPump = Clock::now();
    std::unique_lock<std::mutex> hold(handOver.lock);
    for (;;) {
        // Awake for the next pump of events, and for the next frame to ask for unless it has
        // been asked for already (the game may be busy loading a map for a while).
        Clock::time_point wakeAt = Clock::now() + std::chrono::milliseconds(100);
        if (displayOpen) {
            wakeAt = nextPump;
            if (!handOver.frameWanted.load(std::memory_order_relaxed)) wakeAt = std::min(wakeAt, pacing.due);
        }
        handOver.wakeMain.wait_until(hold, wakeAt, [] {
            return handOver.request != Request::None || handOver.frameReady || handOver.gameDone;
        });
        if (handOver.request != Request::None) {
            Request r = handOver.request;
            hold.unlock();
            Serve(r);
            hold.lock();
            handOver.request = Request::None;
            handOver.answered = true;
            handOver.wakeGame.notify_all();
            if (r == Request::Open && displayOpen) {
                // The game loads its pictures meanwhile.
                hold.unlock();
                std::string failure;
                if (OpenRenderer(failure)) {
                    if (FrameStatsWanted()) {
                        std::fprintf(stderr, "frame stats: %s video, %s renderer\n", SDL_GetCurrentVideoDriver(),
                                     RendererName());
                    }
                    pacing.Start();
                    handOver.frameWanted.store(true, std::memory_order_release);
                } else {
                    std::fprintf(stderr, "tessaveril: frames cannot be shown in the window (%s)\n", failure.c_str());
                    RequestQuit();
                }
                hold.lock();
            }
            continue;
        }
        if (handOver.gameDone) break;
        if (!displayOpen) continue;

        bool show = handOver.frameReady;
        if (show) {
            handOver.frame.swap(shown);
            handOver.frameReady = false;
        }
        hold.unlock();
        Clock::time_point now = Clock::now();
        if (now >= nextPump || show) {
            // The picture last shown is the one the player asked for.
            if (PumpEvents()) SaveScreenshot(shown.data());
            nextPump = now + kPumpEvery;
        }
        if (show) {
            Clock::time_point begin = Clock::now();
            ShowFrame(shown.data());
            int w, h;
            OutputSize(w, h);
            CountShownFrame(w, h, std::chrono::duration<double>(Clock::now() - begin).count());
            pacing.Shown();
        }
        if (pacing.Ready(Clock::now())) handOver.frameWanted.store(true, std::memory_order_release);
        hold.lock();
    }
    hold.unlock();
    gameThread.join();
    if (displayOpen) {
        Close();
        displayOpen = false;
    }
    return result;
}

bool RequestDisplayOpen(std::string& failure) {
    Ask(Request::Open);
    std::lock_guard<std::mutex> hold(handOver.lock);
    failure = handOver.failure;
    return handOver.opened;
}

void RequestDisplayClose() { Ask(Request::Close); }

void OfferFrame(const std::uint32_t* pixels) {
    if (!pixels || !handOver.frameWanted.load(std::memory_order_acquire)) return;
    {
        std::lock_guard<std::mutex> hold(handOver.lock);
        std::memcpy(handOver.frame.data(), pixels, handOver.frame.size() * sizeof(std::uint32_t));
        handOver.frameReady = true;
        handOver.frameWanted.store(false, std::memory_order_relaxed);
    }
    handOver.wakeMain.notify_one();
}
