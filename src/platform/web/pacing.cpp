// The web backend's pacing: exactly 200 game frames a second by the page's clock.
//
// The game's own clock counts 5 ms for every frame pass, so its busy-wait ends at once. The
// page's clock (performance.now()) says how many passes are due; when they have run, the last
// finished picture goes to the canvas and the game sleeps until the next animation frame,
// whatever the display's refresh. An animation frame runs at most a handful of passes: a stall
// of a busy machine is made up over the next few, so the count follows the clock; a hidden tab
// (or a stall of more than a second) starts the clock again, so the game never races to catch up.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "platform/mixer/mixer_sound.h"
#include "platform/platform_internal.h"
#include "platform/web/web_internal.h"

namespace {

constexpr double kFrameMs = 5.0;
// Passes one animation frame may run at most.
constexpr long long kMostAtOnce = 8;
// Frames left to make up beyond this many (a second) are dropped.
constexpr long long kMostBehind = 200;
// A pause between animation frames this long starts the clock again instead of being made up.
constexpr double kLongGapMs = 1000.0;
// The page's spare time goes to the pictures decoded ahead (pictures_ahead.cpp) until it has
// been busy this share of the time between animation frames, leaving the rest of each to the
// browser, the input and the sound.
constexpr double kBusyShare = 0.4;

double origin = 0;          // the page's time at which pass 0 was due
double lastWake = 0;
double frameGap = 1000.0 / 60;  // between animation frames, smoothed; a late one counts as one display frame
long long passes = 0;       // passes begun
long long leftInTurn = 0;   // passes this animation frame may still run
long long dropped = 0;      // frames given up because the page fell too far behind its clock
bool started = false;
bool shownAgain = false;  // the tab was hidden and is shown again, or the game waited for a file
std::uint32_t extraMillis = 0;  // clock readings beyond a pass's usual two
int readsThisPass = 0;

// Watching a run: game frames per 5 ms of the page's clock (0 stands still). Fast forward (a
// resumed session's replay): frames back to back, the page given its turn every so often.
double speed = 1.0;
bool fast = false;
double turnStart = 0;
constexpr double kFastTurnMs = 100.0;  // ten looks at the progress bar a second

// The aids' pause: asked between animation frames whether a frame is to run.
bool (*heldLook)() = nullptr;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!e->hidden) shownAgain = true;
    return EM_FALSE;
}

// Due passes not yet run at the page's time now.
long long Due(double now) {
    return static_cast<long long>(std::floor((now - origin) / kFrameMs * speed)) - passes;
}

// Fast forward: a pass at once, and the page's turn once a turn's time has gone.
void FastPass() {
    double now = emscripten_get_now();
    if (now - turnStart > kFastTurnMs) {
        web_wait_frame();
        turnStart = emscripten_get_now();
    }
    ++passes;
    readsThisPass = 0;
}

// Opens the sound the first time, then decodes the sounds that have arrived, then pictures
// ahead, until the page has been busy its share of this animation frame.
void UseSpareTime() {
    const double until = lastWake + kBusyShare * frameGap;
    auto more = [until] { return emscripten_get_now() < until; };
    OpenDeferredAudio();
    DecodeArrivedSounds(more);
    DecodePicturesAhead(more);
}

}  // namespace

void BeginFramePass() {
    if (fast) {
        FastPass();
        return;
    }
    if (!started) {
        started = true;
        lastWake = emscripten_get_now();
        origin = lastWake - static_cast<double>(passes + 1) * kFrameMs;  // after a fast forward too
        leftInTurn = 1;
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    }
    // While the options are open or the aids hold the game no frame runs; the clock then starts
    // again, as after a hidden tab, with no frames owed.
    if (RunOptionsWhileOpen()) {
        shownAgain = true;
        leftInTurn = 0;
    }
    if (heldLook) {
        bool (*look)() = heldLook;
        heldLook = nullptr;
        while (!QuitRequested()) {
            RunOptionsWhileOpen();
            if (look()) break;
            ShowKeptPicture();
            ShowAidNotes();
            web_wait_frame();
            SampleControllers();
        }
        shownAgain = true;
        leftInTurn = 0;
    }
    while (leftInTurn <= 0) {
        ShowKeptPicture();
        ShowAidNotes();
        UseSpareTime();
        web_wait_frame();
        double now = emscripten_get_now();
        if (now > lastWake) frameGap += (std::fmin(now - lastWake, 1000.0 / 50) - frameGap) / 16;
        if ((shownAgain || now - lastWake > kLongGapMs) && speed > 0) {
            // A stall of the page's own (not a hidden tab) gives up the frames it kept from running.
            long long owed = Due(now);
            if (!shownAgain && owed > 1) dropped += owed - 1;
            origin = now - static_cast<double>(passes + 1) * kFrameMs / speed;
        }
        shownAgain = false;
        lastWake = now;
        long long due = Due(now);
        if (due > kMostBehind * static_cast<long long>(speed < 1 ? 1 : speed)) {
            dropped += due - kMostAtOnce;
            origin += static_cast<double>(due - kMostAtOnce) * kFrameMs / speed;
            due = kMostAtOnce;
        }
        long long most = kMostAtOnce * static_cast<long long>(speed < 1 ? 1 : speed);
        leftInTurn = due < most ? due : most;
        if (leftInTurn > 0) SampleControllers();
    }
    --leftInTurn;
    ++passes;
    readsThisPass = 0;
}

bool LastPassBeforeSleep() { return leftInTurn <= 0; }

double FramesRun() { return static_cast<double>(passes); }

double FramesDropped() { return static_cast<double>(dropped); }

std::uint32_t GameClockMillis() {
    // A pass reads the clock twice (the read that ends its wait and its stamp); should some
    // loop read it more, every further reading moves it on, so that no wait can last forever.
    if (++readsThisPass > 2) ++extraMillis;
    return static_cast<std::uint32_t>(passes * 5) + extraMillis;
}

void HoldBeforeNextPass(bool (*look)()) {
    heldLook = look;
    // The pass in progress is the last before the hold: its picture is the one left shown.
    leftInTurn = 0;
    SetPictureShown(true);
}

void SetPageSpeed(double framesPerFrame) {
    double now = emscripten_get_now();
    // The clock goes on from the passes run so far, at the new speed.
    if (framesPerFrame > 0) origin = now - static_cast<double>(passes) * kFrameMs / framesPerFrame;
    speed = framesPerFrame;
}

void SetPageFastForward(bool on) {
    if (!on && fast) {
        origin = emscripten_get_now() - static_cast<double>(passes + 1) * kFrameMs / (speed > 0 ? speed : 1);
        leftInTurn = 0;
    }
    fast = on;
    turnStart = emscripten_get_now();
}

// A draw or a play needs a file that has not arrived: the game sleeps from one animation frame to
// the next, the page showing its loading bar over the last picture, until the file is there. The
// clock stands still meanwhile, as for a hidden tab: the game goes on from where it was, with no
// frame made up or given up.
void WaitForArrival(const std::string& path) {
    if (!FileComing(path)) return;
    web_waiting(1);
    while (FileComing(path)) web_wait_frame();
    web_waiting(0);
    shownAgain = true;
}
