// The headless backend: the shared drawing code on SDL's software renderer into a 640 x 480
// surface, a virtual clock, input from a script, and the runner's hooks. No display is opened.
#include <SDL_image.h>

#include "platform/headless.h"
#include "platform/headless_internal.h"
#include "platform/platform_internal.h"

namespace {

SDL_Surface* screen = nullptr;
SDL_Renderer* renderer = nullptr;
bool initFails = false;
bool directDraw = true;

std::uint32_t clockMs = 0;
std::uint32_t pad = 0;
void (*frameHook)() = nullptr;
std::uint32_t (*inputSource)() = nullptr;

void Flush() {
    if (renderer) SDL_RenderFlush(renderer);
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
    if (renderer) return 0;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    screen = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!screen) return -1;
    renderer = SDL_CreateSoftwareRenderer(screen);
    if (!renderer) {
        SDL_FreeSurface(screen);
        screen = nullptr;
        return -1;
    }
    GfxAttach(renderer, directDraw ? screen : nullptr);
    GfxClear();
    InstallQuitSignals();
    return 0;
}

int SysEnd() {
    ReleaseAllSounds();
    ResetHeadlessSounds();
    if (renderer) {
        GfxDetach();
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (screen) SDL_FreeSurface(screen);
    screen = nullptr;
    RestoreQuitSignals();
    ResetQuitRequest();
    clockMs = 0;
    pad = 0;
    return 0;
}

int ProcessMessage() {
    if (frameHook) frameHook();
    return QuitRequested() ? -1 : 0;
}

// Every reading advances the clock by one millisecond, so a busy-wait always ends.
int SysNowMillis(int unused) {
    (void)unused;
    return static_cast<int>(clockMs++);
}

// ---- Input ----

int InReadPad(int which) {
    (void)which;
    pad = inputSource ? inputSource() : 0;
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
    Flush();
    return 0;
}

// ---- Hooks ----

void HeadlessSetFrameHook(void (*hook)()) { frameHook = hook; }
void HeadlessSetInputSource(std::uint32_t (*next)()) { inputSource = next; }
void HeadlessRequestQuit() { RequestQuit(); }
void HeadlessSetNullDraw(bool on) { gfx.nullDraw = on; }
void HeadlessSetInitFails(bool fail) { initFails = fail; }

void HeadlessSetDirectDraw(bool on) {
    directDraw = on;
    if (renderer) {
        SDL_RenderFlush(renderer);
        gfx.target = on ? screen : nullptr;
    }
}
std::uint32_t HeadlessClock() { return clockMs; }

bool HeadlessWriteScreenshot(const char* path) {
    if (!screen || !path) return false;
    Flush();
    // Without the alpha channel: what was drawn with transparency off may have left alpha 0.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(screen, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) return false;
    bool ok = IMG_SavePNG(rgb, path) == 0;
    SDL_FreeSurface(rgb);
    return ok;
}

std::uint32_t HeadlessPixel(int x, int y) {
    if (!screen || x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
    Flush();
    const Uint8* row = static_cast<const Uint8*>(screen->pixels) + static_cast<std::size_t>(y) * screen->pitch;
    return reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFF;
}
