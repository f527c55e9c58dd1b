// The web backend: start-up and shutdown, the message check, the clock and presenting. The
// page's canvas, keys, controllers, touch controls and sound context belong to the page; the
// game sees them through the same kit operations as in the window.
#include <emscripten/emscripten.h>

#include <string>

#include "platform/launch.h"
#include "platform/mixer/mixer_sound.h"
#include "platform/platform_internal.h"
#include "platform/scripting.h"
#include "platform/web/web.h"
#include "platform/web/web_internal.h"

namespace {

bool started = false;
std::string title;

}  // namespace

int SysSetWindowTitle(const char* text) {
    title = text ? text : "";
    if (started) web_set_title(title.c_str());
    return 0;
}

int SysSetVSyncWait(int wait) {
    // The page shows a picture at each animation frame; the game never waits for it.
    (void)wait;
    return 0;
}

int SysInit() {
    if (started) return 0;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(0) != 0 || !OpenBackBuffer()) {
        SetLaunchFailure("no memory for the picture");
        return -1;
    }
    StartInput();
    // The sound in the first spare moment after the first picture, the sounds there then decoded
    // ahead with it: the loading screen's frames then never wait for a decoding.
    OpenAudioLater(launchSettings.dataDir.c_str());
    web_set_title(title.c_str());
    started = true;
    return 0;
}

int SysEnd() {
    if (!started) return 0;
    // The canvas keeps the last picture shown.
    ShowKeptPicture();
    ReleaseAllSounds();
    CloseAudio();
    CloseBackBuffer();
    SDL_Quit();
    started = false;
    return 0;
}

int ProcessMessage() {
    BeginFramePass();
    // Only the last pass before the page sleeps draws its picture: the canvas shows no other.
    BeginPassDrawing(LastPassBeforeSleep() || QuitRequested());
    RunFrameHook();
    if (!FrameHookSet()) ForgetStartedSounds();  // nobody takes them
    return MessageAnswersQuit() ? -1 : 0;
}

int SysNowMillis(int unused) {
    (void)unused;
    return static_cast<int>(GameClockMillis());
}

int GfxPresent() {
    if (!started || gfx.nullDraw) return 0;
    // Only the picture the page will show is turned into the canvas's order; a quit shows the
    // last one the game finished. A picture the run asked for is kept too: the last input frame
    // of a watched run may come before the last pass of its turn, and the run ends (a quit) at
    // the start of the next pass, which draws nothing, so the canvas is left showing that frame.
    if (LastPassBeforeSleep() || QuitRequested() || gfx.pictureAsked) KeepPicture(BackBufferPixels());
    return 0;
}

// Game frames run since the page was opened: window.tessaveril.frames.
extern "C" EMSCRIPTEN_KEEPALIVE double WebFramesRun() { return FramesRun(); }
// Game frames given up to the page's clock: window.tessaveril.dropped.
extern "C" EMSCRIPTEN_KEEPALIVE double WebFramesDropped() { return FramesDropped(); }

// The page's data set arrives while the game runs: before the game starts the page names every
// file still to come (a picture with its size), and tells each one as it is written whole.
extern "C" EMSCRIPTEN_KEEPALIVE void WebFileComing(const char* path, int width, int height) {
    if (path) ExpectFile(path, width, height);
}
extern "C" EMSCRIPTEN_KEEPALIVE void WebFileArrived(const char* path) {
    if (path) FileArrived(path);
}

void TellPageFinished(int status, const char* message) { web_finished(status, message ? message : ""); }

void WebFastForward(bool on) {
    // Nothing is drawn while it lasts: the pass-by-pass choice of what is shown stays off.
    SetDrawingOff(on);
    SilenceSound(on);
    SetPageFastForward(on);
}

void WebSetSpeed(double framesPerFrame) { SetPageSpeed(framesPerFrame < 0 ? 0 : framesPerFrame); }

void SysSetClockRate(int numerator, int denominator) {
    if (numerator >= 0 && denominator > 0) SetPageSpeed(static_cast<double>(numerator) / denominator);
}

// The aids' pause holds the game before the next frame pass (pacing.cpp), never inside one.
bool SysIdle() { return false; }
bool SysHoldBeforeNextPass(bool (*look)()) {
    HoldBeforeNextPass(look);
    return true;
}

bool SysFlushWaits() { return true; }
void SysStoreSoon() { web_store_soon(); }

void SndSilence(bool on) { SilenceSound(on); }
