// The hand-over between the game thread and the main thread (see hand_over.h).
//
// Pacing: the game's 5 ms frame clock is the only clock of the game, and the game never waits
// for the display. When the main thread is ready to show a frame it raises frameWanted; the
// game's next Offer copies its picture over and goes on at once. The main thread is ready again
// right after a present that waited for the retrace (vsync), and otherwise at the next tick of a
// clock running at the display's refresh rate. Frames drawn in between are simply not shown.
#include "platform/window/hand_over.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// How often the events are pumped while the display is open: the input's latency.
constexpr auto kPumpEvery = std::chrono::milliseconds(1);
// How long the main thread sleeps at most while the display is closed.
constexpr auto kIdleWake = std::chrono::milliseconds(100);
// Presents that waited for the retrace must come at least this share of a refresh apart; faster
// ones show that the driver does not wait, and the clock paces instead.
constexpr double kRetraceShare = 0.75;
constexpr int kRetraceCheckFrames = 30;

// When the next frame is to be shown.
struct Pacing {
    Clock::duration refresh{};
    Clock::time_point due{};
    bool retrace = false;  // presents wait for the retrace
    int checked = 0;
    Clock::time_point firstShown{};

    void Start(double refreshRate, bool waitsForRetrace) {
        refresh = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / refreshRate));
        retrace = waitsForRetrace;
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

HandOver::HandOver(std::size_t framePixels) : frame_(framePixels, 0) {}

void HandOver::Ask(Request r) {
    std::unique_lock<std::mutex> hold(lock_);
    request_ = r;
    answered_ = false;
    wakeMain_.notify_one();
    wakeGame_.wait(hold, [this] { return answered_; });
}

bool HandOver::AskOpen(std::string& failure) {
    Ask(Request::Open);
    std::lock_guard<std::mutex> hold(lock_);
    failure = failure_;
    return opened_;
}

void HandOver::AskClose() { Ask(Request::Close); }

bool HandOver::Offer(const std::uint32_t* pixels) {
    if (!pixels || !frameWanted_.load(std::memory_order_acquire)) return false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        std::memcpy(frame_.data(), pixels, frame_.size() * sizeof(std::uint32_t));
        frameReady_ = true;
        frameWanted_.store(false, std::memory_order_relaxed);
    }
    wakeMain_.notify_one();
    return true;
}

void HandOver::GameEnded() {
    std::lock_guard<std::mutex> hold(lock_);
    gameDone_ = true;
    wakeMain_.notify_one();
}

bool HandOver::RequestPending() {
    std::lock_guard<std::mutex> hold(lock_);
    return request_ != Request::None;
}

// Every pass of the loop either sleeps in the wait or makes progress with the lock let go:
// whatever ends the wait is consumed in the same pass (a request is answered, a frame is taken or
// dropped, the game's end ends the loop), so the wait ahead sleeps again. A pass that went round
// with a reason to wake still standing would find the wait over at once, forever, holding the
// lock the game thread needs to take its answer.
void HandOver::Serve(MainSide& side) {
    std::vector<std::uint32_t> shown(frame_.size(), 0);
    bool displayOpen = false;
    bool showing = false;  // the renderer is made: frames are asked for
    Pacing pacing;
    Clock::time_point nextPump = Clock::now();
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        // Awake for the next pump of events, and for the next frame to ask for unless it has
        // been asked for already (the game may be busy loading a map for a while).
        Clock::time_point wakeAt = Clock::now() + kIdleWake;
        if (displayOpen) {
            wakeAt = nextPump;
            if (showing && !frameWanted_.load(std::memory_order_relaxed)) wakeAt = std::min(wakeAt, pacing.due);
        }
        wakeMain_.wait_until(hold, wakeAt,
                             [this] { return request_ != Request::None || frameReady_ || gameDone_; });
        if (request_ != Request::None) {
            Request r = request_;
            bool opened = false;
            hold.unlock();
            if (r == Request::Open && !displayOpen) {
                std::string failure;
                opened = displayOpen = side.Open(failure);
                hold.lock();
                opened_ = displayOpen;
                failure_ = failure;
            } else if (r == Request::Close && displayOpen) {
                side.Close();
                displayOpen = showing = false;
                hold.lock();
            } else {
                hold.lock();
                opened_ = displayOpen;
            }
            // Nothing is shown until the renderer is made, and nothing after the close.
            frameReady_ = false;
            frameWanted_.store(false, std::memory_order_relaxed);
            request_ = Request::None;
            answered_ = true;
            wakeGame_.notify_all();
            if (opened) {
                // The game loads its pictures meanwhile.
                hold.unlock();
                showing = side.OpenRenderer();
                if (showing) pacing.Start(side.RefreshRate(), side.PresentWaitsForRetrace());
                hold.lock();
                if (showing) frameWanted_.store(true, std::memory_order_release);
            }
            continue;
        }
        if (gameDone_) break;

        // A frame offered is taken, or dropped when it cannot be shown.
        bool show = frameReady_ && showing;
        if (show) frame_.swap(shown);
        frameReady_ = false;
        if (!displayOpen) continue;  // the wait ahead sleeps: nothing is left to wake it

        hold.unlock();
        Clock::time_point now = Clock::now();
        if (now >= nextPump || show) {
            side.Pump(shown.data());
            nextPump = now + kPumpEvery;
        }
        if (show) {
            side.Show(shown.data());
            pacing.Shown();
        }
        hold.lock();
        if (showing && pacing.Ready(Clock::now())) frameWanted_.store(true, std::memory_order_release);
    }
    hold.unlock();
    if (displayOpen) side.Close();
}
