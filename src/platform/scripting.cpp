// The hooks of scripted play, shared by both backends.
#include "platform/scripting.h"

#include <deque>

#include "platform/platform_internal.h"

namespace {

// A null hook or observer is skipped when its turn comes; setting one replaces the last.
void (*frameHook)() = nullptr;
std::uint32_t (*inputSource)() = nullptr;
void (*inputObserver)(std::uint32_t) = nullptr;
void (*journalObserver)(std::uint32_t) = nullptr;
void (*aidsHook)() = nullptr;
void (*aidsObserver)(std::uint32_t) = nullptr;
std::deque<std::uint32_t> queued;
bool leaveOnce = false;

}  // namespace

void SysSetFrameHook(void (*hook)()) { frameHook = hook; }
void InSetInputSource(std::uint32_t (*next)()) { inputSource = next; }
void InSetInputObserver(void (*observe)(std::uint32_t keys)) { inputObserver = observe; }
void InSetJournalObserver(void (*observe)(std::uint32_t keys)) { journalObserver = observe; }
void SysRequestQuit() { RequestQuit(); }
void SysSetAidsHook(void (*hook)()) { aidsHook = hook; }
void InSetAidsObserver(void (*observe)(std::uint32_t keys)) { aidsObserver = observe; }
// The words are copied behind those still waiting, so the caller's array may go afterwards.
void InQueueInput(const std::uint32_t* keys, int count) { queued.insert(queued.end(), keys, keys + count); }
bool InInputQueued() { return !queued.empty(); }
void SysLeaveLoopOnce() { leaveOnce = true; }
bool SysQuitRequested() { return QuitRequested(); }
bool InInputScripted() { return inputSource != nullptr; }

// The flag is cleared before the quit request is looked at, so one SysLeaveLoopOnce serves one
// answer even when a quit is pending as well.
bool MessageAnswersQuit() {
    bool leave = leaveOnce;
    leaveOnce = false;
    return QuitRequested() || leave;
}

void ObserveInput(std::uint32_t keys) {
    if (inputObserver) inputObserver(keys);
    if (journalObserver) journalObserver(keys);
    if (aidsObserver) aidsObserver(keys);
}

void RunFrameHook() {
    if (aidsHook) aidsHook();
    if (frameHook) frameHook();
}

bool FrameHookSet() { return frameHook != nullptr; }

// Takes one word a call: queued ones first, then the input source, which is not asked while the
// queue holds any. With {1, 2} queued, two calls give 1 and 2 and the third asks the source. False
// leaves bits untouched.
bool ScriptedPad(std::uint32_t& bits) {
    if (!queued.empty()) {
        bits = queued.front();
        queued.pop_front();
        return true;
    }
    if (!inputSource) return false;
    bits = inputSource();
    return true;
}
