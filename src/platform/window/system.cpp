// The window backend on the game thread: start-up and shutdown, the message check, the clock
// and presenting. The display itself lives on the main thread (loop.cpp).
#include <ctime>
#include <string>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "platform/launch.h"
#include "platform/mixer/mixer_sound.h"
#include "platform/platform_internal.h"
#include "platform/scripting.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace {

bool started = false;
Uint64 clockBase = 0;
Uint64 clockFrequency = 1;
Uint32 lastMillis = 0;
int readsThisMillisecond = 0;

// Fast forward (a resumed session's replay): every reading of the clock advances it by one
// millisecond, as the headless runner's does, so that frames follow each other at once.
bool fastForward = false;
Uint64 fastMicros = 0;

// When the clock is read a third time within the same millisecond (the game's busy-wait), it
// sleeps until this long before the next millisecond begins, so that a core is not kept fully
// loaded. The first two reads answer at once: the one that ends a wait and the frame's stamp.
constexpr Uint64 kWakeBeforeTickUs = 200;
// That time goes first to the pictures decoded ahead, a row at a time, stopping this long
// before the wake-up so that a row begun never runs into the next millisecond.
constexpr Uint64 kAheadRowUs = 60;

Uint64 RealMicros() {
    Uint64 t = SDL_GetPerformanceCounter() - clockBase;
    return t / clockFrequency * 1000000 + t % clockFrequency * 1000000 / clockFrequency;
}

// The play aids' speed: the game's clock runs at rateNum/rateDen of real time from the moment
// (rateReal, rateGame) it was last changed.
Uint64 rateNum = 1, rateDen = 1;
Uint64 rateReal = 0, rateGame = 0;

Uint64 Micros() {
    Uint64 real = RealMicros();
    if (rateNum == rateDen) return rateGame + (real - rateReal);
    return rateGame + (real - rateReal) * rateNum / rateDen;
}

// The real time at which the game's clock reads `game`.
Uint64 RealMicrosAt(Uint64 game) {
    if (rateNum == 0) return ~Uint64{0};
    return rateReal + (game - rateGame) * rateDen / rateNum;
}

void SleepMicros(Uint64 us) {
    timespec ts{0, static_cast<long>(us * 1000)};
    nanosleep(&ts, nullptr);
}

}  // namespace

int SysInit() {
    if (started) return 0;
    std::string failure;
    if (!RequestDisplayOpen(failure)) {
        SetLaunchFailure(failure.c_str());
        return -1;
    }
    if (!OpenBackBuffer()) {
        SetLaunchFailure("no memory for the picture");
        RequestDisplayClose();
        return -1;
    }
    InstallQuitSignals();
#ifdef __linux__
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);  // short sleeps of this thread end on time
#endif
    clockFrequency = SDL_GetPerformanceFrequency();
    if (clockFrequency == 0) clockFrequency = 1;
    clockBase = SDL_GetPerformanceCounter();
    rateReal = rateGame = 0;
    fastMicros = 0;
    lastMillis = 0;
    readsThisMillisecond = 0;
    StartFrameStats();
    started = true;
    return 0;
}

int SysEnd() {
    if (!started) return 0;
    EndFrameStats();
    ReleaseAllSounds();
    CloseBackBuffer();
    RequestDisplayClose();
    RestoreQuitSignals();
    started = false;
    return 0;
}

int ProcessMessage() {
    // While the options are open no frame runs; the clock then goes on from where it stopped.
    if (unsigned long long waited = WaitWhileOptionsOpen(); waited > 0 && !fastForward) {
        clockBase += waited * clockFrequency / 1000000;
    }
    // Only a pass that starts while the display wants a frame draws its picture: the others'
    // would never be shown. The window's events are pumped on the main thread; a script's hook
    // runs here.
    BeginPassDrawing(FrameWanted());
    RunFrameHook();
    ServeTestPadOnGameThread();
    if (!FrameHookSet()) ForgetStartedSounds();  // nobody takes them
    return MessageAnswersQuit() ? -1 : 0;
}

int SysNowMillis(int unused) {
    (void)unused;
    if (fastForward) {
        fastMicros += 1000;
        lastMillis = static_cast<Uint32>(fastMicros / 1000);
        return static_cast<int>(lastMillis);
    }
    Uint64 us = Micros();
    Uint32 ms = static_cast<Uint32>(us / 1000);
    readsThisMillisecond = ms == lastMillis ? readsThisMillisecond + 1 : 1;
    if (readsThisMillisecond >= 3) {
        Uint64 left = 1000 - us % 1000;
        if (left > kWakeBeforeTickUs + 50) {
            const Uint64 wakeAt = RealMicrosAt(us + left - kWakeBeforeTickUs);
            DecodePicturesAhead([wakeAt] { return RealMicros() + kAheadRowUs < wakeAt; });
            if (Uint64 now = RealMicros(); now < wakeAt) SleepMicros(wakeAt - now);
            us = Micros();
            ms = static_cast<Uint32>(us / 1000);
            if (ms != lastMillis) readsThisMillisecond = 1;
        }
    }
    lastMillis = ms;
    return static_cast<int>(ms);
}

void WindowFastForward(bool on) {
    if (on == fastForward) return;
    if (on) {
        fastMicros = started ? Micros() : 0;
    } else if (started) {
        // The real clock goes on from where the fast one got to.
        Uint64 now = SDL_GetPerformanceCounter();
        Uint64 ticks = fastMicros / 1000000 * clockFrequency + fastMicros % 1000000 * clockFrequency / 1000000;
        clockBase = now - ticks;
        rateReal = rateGame = fastMicros;
    }
    fastForward = on;
    // Nothing is drawn while it lasts: the pass-by-pass choice of what is shown stays off.
    SetDrawingOff(on);
    SilenceSound(on);
    readsThisMillisecond = 0;
}

int GfxPresent() {
    if (!started) return 0;
    CountGameFrame();
    if (!gfx.nullDraw) OfferFrame(BackBufferPixels());
    // A pass that goes on drawing after its picture went out (the loading step's bar) draws the
    // rest when the display wants another.
    SetPictureShown(FrameWanted());
    return 0;
}

// Every file of the data set is there from the start.
void WaitForArrival(const std::string&) {}

void SysSetClockRate(int numerator, int denominator) {
    if (numerator <= 0 || denominator <= 0) return;
    if (started) {
        Uint64 real = RealMicros();
        rateGame = Micros();
        rateReal = real;
    }
    rateNum = static_cast<Uint64>(numerator);
    rateDen = static_cast<Uint64>(denominator);
    readsThisMillisecond = 0;
}

bool SysHoldBeforeNextPass(bool (*)()) { return false; }
bool SysIdle() {
    ServeTestPadOnGameThread();
    SleepMicros(4000);
    return true;
}

bool SysFlushWaits() { return false; }
void SysStoreSoon() {}

void SndSilence(bool on) { SilenceSound(on); }
