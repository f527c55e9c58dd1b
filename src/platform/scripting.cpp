// The hooks of scripted play, shared by both backends.
#include "platform/scripting.h"

#include "platform/platform_internal.h"

namespace {

// Keeps one function pointer per hook, null until set and replaced by a later set; a backend's pad
// read first asks ScriptedPad for the word, then reports what the game reads through ObserveInput.
void (*frameHook)() = nullptr;
std::uint32_t (*inputSource)() = nullptr;
void (*inputObserver)(std::uint32_t) = nullptr;
void (*journalObserver)(std::uint32_t) = nullptr;

}  // namespace

void SysSetFrameHook(void (*hook)()) { frameHook = hook; }
void InSetInputSource(std::uint32_t (*next)()) { inputSource = next; }
void InSetInputObserver(void (*observe)(std::uint32_t keys)) { inputObserver = observe; }
void InSetJournalObserver(void (*observe)(std::uint32_t keys)) { journalObserver = observe; }
void SysRequestQuit() { RequestQuit(); }

void ObserveInput(std::uint32_t keys) {
    if (inputObserver) inputObserver(keys);
    if (journalObserver) journalObserver(keys);
}

void RunFrameHook() {
    if (frameHook) frameHook();
}

bool FrameHookSet() { return frameHook != nullptr; }

// On false `bits` is left untouched, so the caller goes on to its own devices; a true result has
// used up one frame of the script.
bool ScriptedPad(std::uint32_t& bits) {
    if (!inputSource) return false;
    bits = inputSource();
    return true;
}
