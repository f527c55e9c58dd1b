// The hand-over between the window program's game thread and its main thread, without SDL: a
// main side that can be held back at its renderer, its pump of events or its showing of a frame,
// and the game's side played by the test, so that every interleaving below happens every time.
// Each case runs in a child process of its own: a hand-over that hangs is caught by the limit
// and the child ended, instead of hanging the test program.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/hand_over.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Generous: each case takes a few milliseconds when nothing hangs.
constexpr auto kStepLimit = 30s;  // any one thing a case waits for
constexpr auto kCaseLimit = 90s;  // the whole case, in its child process
constexpr std::size_t kPixels = 16;

// A point where the main thread can be held until the test lets it go.
class Gate {
public:
    void Arm() {
        std::lock_guard<std::mutex> hold(lock_);
        armed_ = true;
    }
    // Lets the main thread go, and waits until it has left the point.
    void Release() {
        std::unique_lock<std::mutex> hold(lock_);
        armed_ = false;
        changed_.notify_all();
        changed_.wait_for(hold, kStepLimit, [this] { return !held_; });
    }
    // The main thread, at the point: waits there while the gate is armed.
    void Pass() {
        std::unique_lock<std::mutex> hold(lock_);
        if (!armed_) return;
        held_ = true;
        changed_.notify_all();
        changed_.wait(hold, [this] { return !armed_; });
        held_ = false;
        changed_.notify_all();
    }
    // The test: whether the main thread came to the point within the limit.
    bool WaitHeld() {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, kStepLimit, [this] { return held_; });
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool armed_ = false;
    bool held_ = false;
};

// The main thread's work, standing in for SDL: it keeps count, notes what it should never be
// asked to do, and can be held at three points.
class HeldSide : public MainSide {
public:
    Gate renderer, pump, show;
    bool openWorks = true;
    bool rendererWorks = true;
    std::atomic<int> opens{0}, closes{0}, shown{0};
    std::atomic<bool> open{false};
    std::atomic<bool> wrong{false};  // shown or pumped while closed, opened twice, closed unopened

    bool Open(std::string& failure) override {
        if (!openWorks) {
            failure = "no display here";
            return false;
        }
        if (open.exchange(true)) wrong = true;
        ++opens;
        return true;
    }
    bool OpenRenderer() override {
        renderer.Pass();
        return rendererWorks;
    }
    void Close() override {
        if (!open.exchange(false)) wrong = true;
        ++closes;
    }
    void Pump(const std::uint32_t*) override {
        if (!open) wrong = true;
        pump.Pass();
    }
    void Show(const std::uint32_t*) override {
        if (!open) wrong = true;
        ++shown;
        show.Pass();
    }
    double RefreshRate() override { return 60; }
    bool PresentWaitsForRetrace() override { return false; }
};

// The game's side of one case: the hand-over and the main side, the main thread already
// serving. Returns what went wrong, empty when nothing did. The game's end follows it.
using Case = std::function<std::string(HandOver&, HeldSide&)>;

// A request the game thread makes and waits on, made from a thread of its own so that the test
// can let the held main thread go once the request is there.
class Asking {
public:
    explicit Asking(std::function<void()> ask) : thread_([this, ask] {
        ask();
        done_ = true;
    }) {}
    ~Asking() {
        if (thread_.joinable()) thread_.join();
    }
    // Waits for the answer.
    void Join() { thread_.join(); }
    bool Done() const { return done_; }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

bool WaitFor(const std::function<bool()>& seen) {
    auto deadline = Clock::now() + kStepLimit;
    while (!seen()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Runs a case in a child process: the main thread serves while the case plays the game, then
// the game ends. The child's exit status: 0 when the case held, 1 when it found a fault.
std::string RunCase(const Case& play) {
    HandOver handOver(kPixels);
    HeldSide side;
    std::thread main([&] { handOver.Serve(side); });
    std::string fault = play(handOver, side);
    handOver.GameEnded();
    main.join();
    if (fault.empty() && side.open) fault = "the display was left open at the game's end";
    if (fault.empty() && side.wrong) fault = "the main side was used while the display was closed";
    return fault;
}

// True when the case ran to its end within the limit and held; `why` otherwise.
bool Holds(const Case& play, std::string& why) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        std::string fault = RunCase(play);
        if (!fault.empty()) std::fprintf(stderr, "%s\n", fault.c_str());
        // exit, not _exit: a sanitizer's report then makes the status its own (66 for a race).
        std::exit(fault.empty() ? 0 : 1);
    }
    if (child < 0) {
        why = "cannot fork";
        return false;
    }
    auto deadline = Clock::now() + kCaseLimit;
    int raw = 0;
    while (waitpid(child, &raw, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &raw, 0);
            why = "the hand-over hung: the case did not end within " +
                  std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kCaseLimit).count()) + " s";
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    if (WIFEXITED(raw) && WEXITSTATUS(raw) == 0) return true;
    why = !WIFEXITED(raw)          ? "the case died of signal " + std::to_string(WTERMSIG(raw))
          : WEXITSTATUS(raw) == 1 ? "the case found a fault (above)"
                                  : "the case ended with status " + std::to_string(WEXITSTATUS(raw)) +
                                        " (a sanitizer's report above)";
    return false;
}

const std::vector<std::uint32_t> kPicture(kPixels, 0xff336699u);

// Opens the display with the main thread held at its first pump: the renderer is made and a
// frame is wanted.
std::string OpenAndHoldAtPump(HandOver& h, HeldSide& side) {
    side.pump.Arm();
    std::string failure;
    if (!h.AskOpen(failure)) return "the display did not open: " + failure;
    if (!side.pump.WaitHeld()) return "the main thread never pumped";
    return {};
}

// Asks for the close from a thread of its own, lets the main thread go once the request is
// there, and waits for the answer.
std::string CloseWhileHeld(HandOver& h, Gate& gate) {
    Asking closing([&] { h.AskClose(); });
    if (!WaitFor([&] { return h.RequestPending() || closing.Done(); })) return "the close was never asked";
    gate.Release();
    closing.Join();
    return {};
}

struct Interleaving {
    const char* name;
    Case play;
};

const Interleaving kInterleavings[] = {
    {"a frame offered, then the close asked, while the main thread is held at its pump",
     [](HandOver& h, HeldSide& side) -> std::string {
         if (std::string f = OpenAndHoldAtPump(h, side); !f.empty()) return f;
         if (!h.Offer(kPicture.data())) return "a frame was not wanted after the renderer was made";
         if (std::string f = CloseWhileHeld(h, side.pump); !f.empty()) return f;
         if (h.Offer(kPicture.data())) return "a frame was taken while the display is closed";
         return {};
     }},
    {"a frame offered, then the game ends, while the main thread is held at its pump",
     [](HandOver& h, HeldSide& side) -> std::string {
         if (std::string f = OpenAndHoldAtPump(h, side); !f.empty()) return f;
         if (!h.Offer(kPicture.data())) return "a frame was not wanted after the renderer was made";
         h.GameEnded();
         side.pump.Release();
         return {};
     }},
    {"the close asked while the main thread shows a frame",
     [](HandOver& h, HeldSide& side) -> std::string {
         side.show.Arm();
         std::string failure;
         if (!h.AskOpen(failure)) return "the display did not open: " + failure;
         if (!WaitFor([&] { return h.Offer(kPicture.data()); })) return "no frame was ever wanted";
         if (!side.show.WaitHeld()) return "the frame was never shown";
         if (std::string f = CloseWhileHeld(h, side.show); !f.empty()) return f;
         if (h.Offer(kPicture.data())) return "a frame was taken while the display is closed";
         return {};
     }},
    {"the close asked while the renderer is being made, then a frame offered",
     [](HandOver& h, HeldSide& side) -> std::string {
         side.renderer.Arm();
         std::string failure;
         if (!h.AskOpen(failure)) return "the display did not open: " + failure;
         if (!side.renderer.WaitHeld()) return "the renderer was never made";
         if (std::string f = CloseWhileHeld(h, side.renderer); !f.empty()) return f;
         if (h.Offer(kPicture.data())) return "a frame was taken while the display is closed";
         return {};
     }},
    {"the renderer fails: no frame is asked for, and the display still closes",
     [](HandOver& h, HeldSide& side) -> std::string {
         side.rendererWorks = false;
         if (std::string f = OpenAndHoldAtPump(h, side); !f.empty()) return f;
         side.pump.Release();
         // Round the loop once more: whatever the main thread would ask for, it has asked.
         side.pump.Arm();
         if (!side.pump.WaitHeld()) return "the main thread stopped pumping";
         if (h.Offer(kPicture.data())) return "a frame was asked for with no renderer to show it";
         if (std::string f = CloseWhileHeld(h, side.pump); !f.empty()) return f;
         if (side.shown != 0) return "a frame was shown with no renderer";
         return {};
     }},
    {"the display cannot open: the game hears why and ends",
     [](HandOver& h, HeldSide& side) -> std::string {
         side.openWorks = false;
         std::string failure;
         if (h.AskOpen(failure)) return "the display opened";
         if (failure != "no display here") return "the reason was lost: '" + failure + "'";
         if (h.Offer(kPicture.data())) return "a frame was taken with no display";
         return {};
     }},
};

TEST(HandOver, EveryInterleavingEndsWithTheDisplayClosed) {
    for (const Interleaving& i : kInterleavings) {
        SCOPED_TRACE(i.name);
        std::string why;
        EXPECT_TRUE(Holds(i.play, why)) << why;
    }
}

}  // namespace
