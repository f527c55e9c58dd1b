// The window backend's display: a fullscreen-desktop window (Alt+Enter or F11 switch to a
// window and back), a renderer without vsync, and the 640 x 480 back buffer, a render target
// that keeps its pixels between frames and is scaled to fit the window by GfxPresent, aspect
// kept, letterboxed.
#include <algorithm>
#include <string>

#include "platform/platform_internal.h"
#include "platform/window_internal.h"

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* backBuffer = nullptr;
// For scales between integers on a GPU: the back buffer enlarged by the next integer factor with
// hard pixel edges, then smoothed down to the window's size, which keeps pixels crisp and even.
SDL_Texture* enlarged = nullptr;
int enlargedFactor = 0;

bool fullscreen = true;
bool vsync = false;
std::string title;

int DisplayOf() {
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    return display < 0 ? 0 : display;
}

// The largest multiple of 640 x 480 that fits the usable desktop, window borders included.
void WindowedSize(int& w, int& h) {
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    if (SDL_GetDisplayUsableBounds(DisplayOf(), &usable) != 0) SDL_GetDisplayBounds(DisplayOf(), &usable);
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    int k = std::min((usable.w - left - right) / kScreenWidth, (usable.h - top - bottom) / kScreenHeight);
    if (k < 1) k = 1;
    w = kScreenWidth * k;
    h = kScreenHeight * k;
}

void SetFullscreen(bool on) {
    if (on) {
        // Cover the desktop first: without a window manager (a bare X server) the fullscreen
        // request alone does not resize the window.
        SDL_Rect desktop;
        if (SDL_GetDisplayBounds(DisplayOf(), &desktop) == 0) {
            SDL_SetWindowPosition(window, desktop.x, desktop.y);
            SDL_SetWindowSize(window, desktop.w, desktop.h);
        }
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_ShowCursor(SDL_DISABLE);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        int w, h;
        WindowedSize(w, h);
        int display = DisplayOf();
        SDL_SetWindowSize(window, w, h);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        SDL_ShowCursor(SDL_ENABLE);
    }
    fullscreen = on;
}

SDL_Renderer* MakeRenderer() {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, vsync ? "1" : "0");
    Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | sync);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE | sync);
    return r;
}

void ClearBackBuffer() {
    SDL_SetRenderTarget(renderer, backBuffer);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}

// The factor-k enlargement of the back buffer, or null when it cannot be made.
SDL_Texture* Enlarged(int k) {
    if (enlarged && enlargedFactor == k) return enlarged;
    if (enlarged) SDL_DestroyTexture(enlarged);
    enlarged = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 kScreenWidth * k, kScreenHeight * k);
    enlargedFactor = enlarged ? k : 0;
    if (enlarged) {
        SDL_SetTextureBlendMode(enlarged, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(enlarged, SDL_ScaleModeLinear);
    }
    return enlarged;
}

}  // namespace

int SysSetWindowTitle(const char* text) {
    title = text ? text : "";
    if (window) SDL_SetWindowTitle(window, title.c_str());
    return 0;
}

int SysSetVSyncWait(int wait) {
    vsync = wait != 0;
    if (renderer) SDL_RenderSetVSync(renderer, vsync ? 1 : 0);
    return 0;
}

bool OpenDisplay() {
    if (title.empty()) title = "Tessaveril";
    // Made as large as the desktop (see SetFullscreen), on the first display.
    SDL_Rect desktop{0, 0, kScreenWidth, kScreenHeight};
    SDL_GetDisplayBounds(0, &desktop);
    window = SDL_CreateWindow(title.c_str(), desktop.x, desktop.y, desktop.w, desktop.h,
                              SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return false;
    SDL_SetWindowMinimumSize(window, kScreenWidth / 2, kScreenHeight / 2);
    renderer = MakeRenderer();
    if (renderer) {
        backBuffer = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       kScreenWidth, kScreenHeight);
    }
    if (!backBuffer) {
        CloseDisplay();
        return false;
    }
    SDL_SetTextureBlendMode(backBuffer, SDL_BLENDMODE_NONE);
    fullscreen = true;
    SDL_ShowCursor(SDL_DISABLE);
    ClearBackBuffer();
    GfxAttach(renderer);
    StartFrameStats(renderer);
    return true;
}

void CloseDisplay() {
    if (renderer) GfxDetach();
    if (enlarged) SDL_DestroyTexture(enlarged);
    if (backBuffer) SDL_DestroyTexture(backBuffer);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    enlarged = nullptr;
    enlargedFactor = 0;
    backBuffer = nullptr;
    renderer = nullptr;
    window = nullptr;
    SDL_ShowCursor(SDL_ENABLE);
}

void HandleDisplayEvent(const SDL_Event& event) {
    if (!window) return;
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        SDL_Keycode key = event.key.keysym.sym;
        bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
        if (altEnter || key == SDLK_F11) SetFullscreen(!fullscreen);
    } else if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
        // The driver lost the back buffer's pixels: start again from black.
        ClearBackBuffer();
    }
}

int GfxPresent() {
    if (!renderer) return 0;
    if (gfx.nullDraw) return 0;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);

    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    if (ow > 0 && oh > 0) {
        // Fit inside the output, aspect kept, centred: bars on two sides if the shapes differ.
        bool widthBound = static_cast<long long>(ow) * kScreenHeight <= static_cast<long long>(oh) * kScreenWidth;
        int dw = widthBound ? ow : static_cast<int>(static_cast<long long>(oh) * kScreenWidth / kScreenHeight);
        int dh = widthBound ? static_cast<int>(static_cast<long long>(ow) * kScreenHeight / kScreenWidth) : oh;
        SDL_Rect dst{(ow - dw) / 2, (oh - dh) / 2, dw, dh};
        bool integral = dw % kScreenWidth == 0 && dh == dw / kScreenWidth * kScreenHeight;
        SDL_Texture* big = nullptr;
        if (!integral && !gfx.software && dw > kScreenWidth) {
            big = Enlarged((dw + kScreenWidth - 1) / kScreenWidth);
        }
        if (big) {
            SDL_SetTextureScaleMode(backBuffer, SDL_ScaleModeNearest);
            SDL_SetRenderTarget(renderer, big);
            SDL_RenderCopy(renderer, backBuffer, nullptr, nullptr);
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_RenderCopy(renderer, big, nullptr, &dst);
        } else {
            SDL_SetTextureScaleMode(backBuffer, integral ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            SDL_RenderCopy(renderer, backBuffer, nullptr, &dst);
        }
    }
    SDL_RenderPresent(renderer);
    CountFrame();
    SDL_SetRenderTarget(renderer, backBuffer);
    return 0;
}
