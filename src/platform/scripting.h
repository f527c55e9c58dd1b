// Scripted play: what a script of inputs needs of the platform to drive the unchanged program,
// in either backend (tessaveril-sim on the headless one, tessaveril --replay in the window).
// The game itself never includes this header.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

// Called at the start of every ProcessMessage, before it answers.
void SysSetFrameHook(void (*hook)());

// Called once per InReadPad: returns the pad word of the next input frame, which then stands
// for the keyboard and controller. Bit 0x1000 also holds the Escape key for InKeyDown(1) until
// the next InReadPad. Null: the backend's own input.
void InSetInputSource(std::uint32_t (*next)());

// Called once per InReadPad with what the game reads then: the pad word, whose bit 0x1000 is
// whether InKeyDown(1) holds the Escape key until the next InReadPad. Null: nobody listens.
void InSetInputObserver(void (*observe)(std::uint32_t keys));

// A second listener of the same calls, for the session's journal, beside a recording.
void InSetJournalObserver(void (*observe)(std::uint32_t keys));

// ProcessMessage reports a quit request from its next call on.
void SysRequestQuit();

// ---- For the play aids, which act between two frames ----

// Called at the start of every ProcessMessage, before the frame hook.
void SysSetAidsHook(void (*hook)());

// A third listener of InReadPad, for the aids.
void InSetAidsObserver(void (*observe)(std::uint32_t keys));

// The next InReadPads read these pad words, in order, before the input source or the player's
// keys are asked again (bit 0x1000 the Escape key, as for an input source).
void InQueueInput(const std::uint32_t* keys, int count);
// Whether some of them are still to be read.
bool InInputQueued();

// The ProcessMessage now running answers as for a quit request, this once (the request itself
// is not made): the loop that asked leaves, the way it does on a quit.
void SysLeaveLoopOnce();

// The aids' own keys, held now: the keyboard's and the controller's, whatever the game reads.
enum AidKeyBits : std::uint32_t {
    kAidRewind = 1u << 0,     // Backspace; the controller's left shoulder with Back
    kAidFast = 1u << 1,       // Tab
    kAidPause = 1u << 2,      // P
    kAidStep = 1u << 3,       // . (period)
    kAidQuickSave = 1u << 4,  // F5
    kAidQuickLoad = 1u << 5,  // F9
};
std::uint32_t InAidKeys();

// What the aids say on screen (platform/aid_notes.h), where the player's keys drive them: the
// marker of the aid acting now with the keys that go with it (empty: none), and a caption after
// a quick save or load, shown for a moment.
void SysSetAidMarker(const std::string& marker, const std::string& hint);
void SysSayAidCaption(const std::string& text, bool trouble);

// The game's clock runs at numerator/denominator of its speed (1/1 as it is). Every frame still
// runs, in order; only the time between them changes.
void SysSetClockRate(int numerator, int denominator);

// While the aids hold the game between two frames (its clock stopped): gives the rest of the
// program a few milliseconds, then returns true; false at once where the game cannot be held
// there (the page, which must return to the browser; the runner).
bool SysIdle();

// Where the game cannot be held inside a frame pass (the page, whose waits for the browser are
// its frame passes' own): the platform holds it before the next pass begins instead, with no
// frame run and its clock owing none, calling look between two of its own waits until look says
// a frame is to run, and returns true. False where the game is held by SysIdle.
bool SysHoldBeforeNextPass(bool (*look)());

// Whether a quit has been requested (ProcessMessage will report it).
bool SysQuitRequested();

// Whether an input source (a script, a run being played) stands for the player's keys.
bool InInputScripted();

// Whether a file's flush to its storage makes the game wait (the page, whose storage is the
// browser's: the wait is possible only on the game's own way to a save, never from a hook);
// where it does, the aids write their files unflushed and ask for them to be stored soon.
bool SysFlushWaits();
void SysStoreSoon();

// Whether every file of the data set is there (the page's arrive while it runs, and the aids
// load no state whose pictures or music might still have to be waited for between two frames).
bool SysAllFilesHere();

// Sounds go on starting and playing, heard or not (as a resumed session's fast forward).
void SndSilence(bool on);

// Whether drawing is switched off for the whole run (the headless runner's --null-draw).
bool GfxDrawsNothing();

// Whether the pass now running draws its picture: the backends leave undrawn the pictures they
// will not show (a window shows one pass in three or four, the page one per animation frame).
// While it does not, the game need not work out what it would draw.
bool GfxPassDrawn();

// For the frame hook: the picture of the pass now starting is wanted (a shot follows it), so it
// is drawn even where nobody would see it. Holds until the next pass starts.
void GfxWantPicture();

// Writes the back buffer, as it is (640 x 480, before any scaling), to a PNG file. False when it
// cannot be written.
bool GfxWriteScreenshot(const char* path);

// Copies the handles started by SndPlay since the previous call, in order, into out (at most
// max of them, the earliest first) and forgets them all. Returns how many were copied.
int SndTakeStartedSounds(SoundHandle* out, int max);
