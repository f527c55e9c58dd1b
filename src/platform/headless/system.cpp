// The headless backend: the shared back buffer with no display, a virtual clock, input from a
// script, and the runner's controls.
#include "platform/headless/headless.h"
#include "platform/headless/headless_internal.h"
#include "platform/platform_internal.h"
#include "platform/scripting.h"

namespace {

bool started = false;
bool initFails = false;
std::uint32_t clockMs = 0;
std::uint32_t pad = 0;
std::uint32_t skipSequence = 0;  // 0: every picture is drawn
int aheadRows = 0;  // rows of the pictures named ahead decoded at each pass's start; 0: none

// Whether the pass now starting shows its picture: always, unless HeadlessSetSkipDrawing asked
// for a pseudo-random choice (a sequence of its own, apart from the game's).
bool PassShown() {
    if (skipSequence == 0) return true;
    skipSequence ^= skipSequence << 13;
    skipSequence ^= skipSequence >> 17;
    skipSequence ^= skipSequence << 5;
    return (skipSequence >> 7) % 3 == 0;
}

}  // namespace

// ---- System ----

int SysSetWindowTitle(const char* text) {
    (void)text;
    return 0;
}

int SysSetVSyncWait(int wait) {
    (void)wait;
    return 0;
}

int SysInit() {
    if (initFails) return -1;
    if (started) return 0;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!OpenBackBuffer()) return -1;
    InstallQuitSignals();
    started = true;
    return 0;
}

int SysEnd() {
    ReleaseAllSounds();
    ResetHeadlessSounds();
    CloseBackBuffer();
    RestoreQuitSignals();
    ResetQuitRequest();
    clockMs = 0;
    pad = 0;
    started = false;
    return 0;
}

int ProcessMessage() {
    if (aheadRows > 0) {
        int left = aheadRows;
        DecodePicturesAhead([&left] { return left-- > 0; });
    }
    BeginPassDrawing(PassShown());
    RunFrameHook();
    return MessageAnswersQuit() ? -1 : 0;
}

// Every reading advances the clock by one millisecond, so a busy-wait always ends.
int SysNowMillis(int unused) {
    (void)unused;
    return static_cast<int>(clockMs++);
}

// ---- Input ----

int InReadPad(int which) {
    (void)which;
    if (!ScriptedPad(pad)) pad = 0;
    ObserveInput(pad);
    return static_cast<int>(pad);
}

int InKeyDown(int key) { return key == 1 && (pad & kPadEscape) ? 1 : 0; }

int InSetStartAsEscape(int enable) {
    (void)enable;
    return 0;
}

// ---- Presenting ----

int GfxPresent() {
    // The back buffer stays as it is, ready for a screenshot.
    return 0;
}

bool GfxWriteScreenshot(const char* path) { return WritePicturePng(BackBufferPixels(), path); }

// ---- Controls ----

void HeadlessSetNullDraw(bool on) { SetDrawingOff(on); }
void HeadlessSetSkipDrawing(std::uint32_t seed) { skipSequence = seed; }
void HeadlessSetDecodeAhead(int rowsPerPass) { aheadRows = rowsPerPass > 0 ? rowsPerPass : 0; }
void HeadlessSetInitFails(bool fail) { initFails = fail; }
std::uint32_t HeadlessClock() { return clockMs; }

std::uint32_t HeadlessPixel(int x, int y) {
    const std::uint32_t* pixels = BackBufferPixels();
    if (!pixels || x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
    return pixels[static_cast<std::size_t>(y) * kScreenWidth + x] & 0xFFFFFF;
}

// Every file of the data set is there from the start.
void WaitForArrival(const std::string&) {}

// ---- The play aids: the script drives them, so there are no keys, and no clock to pace ----

std::uint32_t InAidKeys() { return 0; }
void SysSetClockRate(int numerator, int denominator) {
    (void)numerator;
    (void)denominator;
}
bool SysHoldBeforeNextPass(bool (*)()) { return false; }
bool SysIdle() { return false; }
bool SysFlushWaits() { return false; }
void SysStoreSoon() {}
void SndSilence(bool on) { (void)on; }
