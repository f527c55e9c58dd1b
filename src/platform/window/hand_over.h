// The hand-over between the window program's two threads. The game thread asks for the display
// to be opened and closed, offers the frames it draws and says when the game has ended; the main
// thread serves the requests, shows the frames at the display's pace and pumps the window's
// events in between. Nothing here knows SDL: the main thread's own work comes in through
// MainSide (SDL's in loop.cpp), so the hand-over can be driven by a test as well.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// What the main thread does for the hand-over, always outside its lock.
class MainSide {
public:
    virtual ~MainSide() = default;
    // Opens the display (the window, the controller, the sound); false with the reason.
    virtual bool Open(std::string& failure) = 0;
    // Makes the renderer that shows frames, while the game loads its pictures; false when frames
    // cannot be shown (the side says so and asks the game to end).
    virtual bool OpenRenderer() = 0;
    virtual void Close() = 0;
    // Handles the window's events; `lastShown` is the picture last shown (for the screenshot key).
    virtual void Pump(const std::uint32_t* lastShown) = 0;
    virtual void Show(const std::uint32_t* pixels) = 0;
    // Display refreshes per second, and whether showing a frame waits for the retrace.
    virtual double RefreshRate() = 0;
    virtual bool PresentWaitsForRetrace() = 0;
};

class HandOver {
public:
    explicit HandOver(std::size_t framePixels);

    // ---- Game thread ----
    // Asks the main thread to open the display and waits for the answer.
    bool AskOpen(std::string& failure);
    // Asks the main thread to close the display and waits until it is closed.
    void AskClose();
    // Hands the picture over when the main thread wants a frame to show; never waits for the
    // display. True when the picture was taken.
    bool Offer(const std::uint32_t* pixels);
    // Whether the main thread wants a frame: the next Offer will take it. Only the game thread's
    // Offer (and a request to open or close the display) turns it off again.
    bool FrameWanted() const { return frameWanted_.load(std::memory_order_acquire); }
    // The game's last word: the main thread's Serve returns.
    void GameEnded();

    // ---- Main thread ----
    // Serves the game thread until the game has ended, and closes the display if it is still open.
    void Serve(MainSide& side);

    // For tests: whether a request waits for the main thread.
    bool RequestPending();

private:
    enum class Request { None, Open, Close };
    void Ask(Request r);

    std::mutex lock_;
    std::condition_variable wakeMain_;  // a request, a frame, or the game's end
    std::condition_variable wakeGame_;  // a request answered
    Request request_ = Request::None;
    bool answered_ = false;
    bool opened_ = false;
    std::string failure_;
    bool gameDone_ = false;
    std::atomic<bool> frameWanted_{false};
    bool frameReady_ = false;
    std::vector<std::uint32_t> frame_;  // the picture handed over
};
