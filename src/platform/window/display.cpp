// The window backend's display, on the main thread: a fullscreen-desktop window or a window, as
// the settings ask (Alt+Enter or F11 switch between them) and the renderer that shows the game's frames. The game draws
// into the back buffer in memory; each frame shown is uploaded once into a streaming texture and
// scaled to fit the window, aspect kept, letterboxed: crisp at whole multiples, smooth between.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/aid_notes.h"
#include "platform/launch.h"
#include "platform/platform_internal.h"
#include "platform/window/window_internal.h"

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* frame = nullptr;
// For scales between whole multiples on a graphics processor: the frame enlarged by the next
// whole factor with hard pixel edges, then smoothed down to the window's size, which keeps
// pixels crisp and even. A renderer drawing on the processor scales smoothly in one step.
SDL_Texture* enlarged = nullptr;
int enlargedFactor = 0;
// The options menu's picture, while it is open.
SDL_Texture* menuTexture = nullptr;
int menuW = 0, menuH = 0;
bool onProcessor = false;  // the renderer draws on the processor: keep scaling to one pass
bool vsync = false;
double refreshRate = 60.0;

bool fullscreen = true;
std::string title = "Tessaveril";

// The aids' notes over the frame shown: each a texture of its own, made again when what it says
// changes, faded by its alpha.
struct NoteTexture {
    SDL_Texture* texture = nullptr;
    SDL_Rect place{};  // in picture units
    AidNoteDrawn drawn;
};
NoteTexture markerNote, captionNote;
AidNotesView notesDrawn;
Uint32 frameShownAt = 0;
constexpr Uint32 kNotesRedrawMs = 50;  // while no frame comes, the notes are drawn again this often at most

void Forget(NoteTexture& n) {
    if (n.texture) SDL_DestroyTexture(n.texture);
    n = NoteTexture{};
}

void Refresh(NoteTexture& n, const AidNotesView& v, AidNoteKind kind, int k) {
    if (!n.drawn.Changed(v, kind, k)) return;
    if (n.texture) SDL_DestroyTexture(n.texture);
    n.texture = nullptr;
    SDL_Surface* box = n.drawn.text.empty() ? nullptr : DrawAidNote(v, kind, k, n.place);
    if (!box) return;
    n.texture = SDL_CreateTextureFromSurface(renderer, box);
    SDL_FreeSurface(box);
    if (!n.texture) return;
    SDL_SetTextureBlendMode(n.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(n.texture, SDL_ScaleModeLinear);
}

void Put(const NoteTexture& n, const SDL_Rect& dst, int alpha) {
    if (!n.texture || alpha <= 0) return;
    SDL_SetTextureAlphaMod(n.texture, static_cast<Uint8>(alpha));
    SDL_Rect r{dst.x + n.place.x * dst.w / kScreenWidth, dst.y + n.place.y * dst.h / kScreenHeight,
               n.place.w * dst.w / kScreenWidth, n.place.h * dst.h / kScreenHeight};
    SDL_RenderCopy(renderer, n.texture, nullptr, &r);
}

// Over the game's picture at dst, drawn as large as the options menu would be.
void DrawNotes(const SDL_Rect& dst) {
    AidNotesView v = AidNotesAt(SDL_GetTicks());
    int k = std::clamp((dst.w + kScreenWidth - 1) / kScreenWidth, 1, 4);
    Refresh(markerNote, v, AidNoteKind::Marker, k);
    Refresh(captionNote, v, AidNoteKind::Caption, k);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    Put(markerNote, dst, 255);
    Put(captionNote, dst, v.captionAlpha);
    notesDrawn = v;
}

int DisplayOf() {
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    return display < 0 ? 0 : display;
}

// The window's size: the scale asked for at start-up, else the largest multiple of 640 x 480
// that fits the usable desktop, window borders included.
void WindowedSize(int& w, int& h) {
    if (launchSettings.scale > 0) {
        w = kScreenWidth * launchSettings.scale;
        h = kScreenHeight * launchSettings.scale;
        return;
    }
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

// Whether an OpenGL renderer runs on the processor (Mesa's llvmpipe and its kin, where there is
// no graphics processor): SDL's own software renderer then shows frames at less cost.
bool OpenGlOnProcessor(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "SWR"}) {
        if (std::strstr(name, soft)) return true;
    }
    return false;
}

SDL_Renderer* MakeRenderer() {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Someone who names a driver (SDL_RENDER_DRIVER) gets it, whatever it draws on.
    if (r && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && OpenGlOnProcessor(r)) {
        SDL_DestroyRenderer(r);
        r = nullptr;
    }
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

// The factor-k enlargement of the frame, or null when it cannot be made.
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
    // Called before SysInit: the window takes it when it opens.
    title = text ? text : "";
    return 0;
}

int SysSetVSyncWait(int wait) {
    // The game never waits for the display: frames are shown on the main thread, at the
    // display's pace, whatever this asks.
    (void)wait;
    return 0;
}

bool OpenWindow(std::string& failure) {
    // Made as large as the desktop (see SetFullscreen), on the first display.
    SDL_Rect desktop{0, 0, kScreenWidth, kScreenHeight};
    SDL_GetDisplayBounds(0, &desktop);
    window = SDL_CreateWindow(title.c_str(), desktop.x, desktop.y, desktop.w, desktop.h,
                              SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        failure = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window, kScreenWidth / 2, kScreenHeight / 2);
    if (!launchSettings.fullscreen) SetFullscreen(false);  // as the settings or the command line ask
    SDL_DisplayMode mode{};
    refreshRate = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60.0;
    if (launchSettings.fullscreen) {
        fullscreen = true;
        SDL_ShowCursor(SDL_DISABLE);
    }
    return true;
}

bool OpenRenderer(std::string& failure) {
    renderer = MakeRenderer();
    if (renderer) {
        frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                  kScreenHeight);
    }
    if (!frame) {
        failure = SDL_GetError();
        if (renderer) SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        return false;
    }
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    onProcessor = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL's software renderer has no retrace to wait for, whatever its flags say.
    vsync = !onProcessor && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return true;
}

void CloseDisplay() {
    Forget(markerNote);
    Forget(captionNote);
    if (enlarged) SDL_DestroyTexture(enlarged);
    if (menuTexture) SDL_DestroyTexture(menuTexture);
    menuTexture = nullptr;
    if (frame) SDL_DestroyTexture(frame);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    enlarged = nullptr;
    enlargedFactor = 0;
    frame = nullptr;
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
        // Kept as the player's choice of the moment, as the options show it.
        if (altEnter || key == SDLK_F11) launchSettings.fullscreen = fullscreen ? 1 : 0;
    }
}

double RefreshRate() { return refreshRate; }

const char* RendererName() {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "no";
}
bool PresentWaitsForRetrace() { return vsync; }

void OutputSize(int& w, int& h) {
    w = h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
}

// Where the picture goes in the output: fitted, aspect kept, centred (bars on two sides if the
// shapes differ), or the largest whole multiple that fits when the settings ask for that.
bool PictureRect(int ow, int oh, SDL_Rect& dst) {
    if (ow <= 0 || oh <= 0) return false;
    int k = std::min(ow / kScreenWidth, oh / kScreenHeight);
    if (launchSettings.wholeMultiples && k >= 1) {
        dst = SDL_Rect{(ow - kScreenWidth * k) / 2, (oh - kScreenHeight * k) / 2, kScreenWidth * k, kScreenHeight * k};
        return true;
    }
    bool widthBound = static_cast<long long>(ow) * kScreenHeight <= static_cast<long long>(oh) * kScreenWidth;
    int dw = widthBound ? ow : static_cast<int>(static_cast<long long>(oh) * kScreenWidth / kScreenHeight);
    int dh = widthBound ? static_cast<int>(static_cast<long long>(ow) * kScreenHeight / kScreenWidth) : oh;
    dst = SDL_Rect{(ow - dw) / 2, (oh - dh) / 2, dw, dh};
    return true;
}

void ShowFrame(const std::uint32_t* pixels) {
    if (!renderer) return;
    SDL_UpdateTexture(frame, nullptr, pixels, kScreenWidth * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);

    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    if (SDL_Rect dst; PictureRect(ow, oh, dst)) {
        int dw = dst.w, dh = dst.h;
        bool whole = dw % kScreenWidth == 0 && dh == dw / kScreenWidth * kScreenHeight;
        SDL_Texture* big = nullptr;
        // Sharp pixels between whole multiples: enlarged with hard edges first, then smoothed down.
        if (!whole && !onProcessor && dw > kScreenWidth && !launchSettings.smoothPixels)
            big = Enlarged((dw + kScreenWidth - 1) / kScreenWidth);
        if (big) {
            SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
            SDL_SetRenderTarget(renderer, big);
            SDL_RenderCopy(renderer, frame, nullptr, nullptr);
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_RenderCopy(renderer, big, nullptr, &dst);
        } else {
            SDL_SetTextureScaleMode(frame, whole && !launchSettings.smoothPixels ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            SDL_RenderCopy(renderer, frame, nullptr, &dst);
        }
        DrawNotes(dst);
    }
    SDL_RenderPresent(renderer);
    frameShownAt = SDL_GetTicks();
}

bool NotesOutOfDate() {
    Uint32 now = SDL_GetTicks();
    return renderer && now - frameShownAt >= kNotesRedrawMs && !(AidNotesAt(now) == notesDrawn);
}

int MenuPictureScale() {
    int ow = 0, oh = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &ow, &oh);
    SDL_Rect dst{0, 0, kScreenWidth, kScreenHeight};
    PictureRect(ow, oh, dst);
    return std::clamp((dst.w + kScreenWidth - 1) / kScreenWidth, 1, 4);
}

void ShowMenuPicture(SDL_Surface* picture) {
    if (!renderer || !picture) return;
    if (menuTexture && (menuW != picture->w || menuH != picture->h)) {
        SDL_DestroyTexture(menuTexture);
        menuTexture = nullptr;
    }
    if (!menuTexture) {
        menuTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, picture->w,
                                        picture->h);
        if (!menuTexture) return;
        menuW = picture->w;
        menuH = picture->h;
        SDL_SetTextureBlendMode(menuTexture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(menuTexture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(menuTexture, nullptr, picture->pixels, picture->pitch);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    if (SDL_Rect dst; PictureRect(ow, oh, dst)) SDL_RenderCopy(renderer, menuTexture, nullptr, &dst);
    SDL_RenderPresent(renderer);
}

bool WindowToPicture(int wx, int wy, int& px, int& py) {
    if (!renderer || !window) return false;
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_Rect dst;
    if (ww <= 0 || wh <= 0 || !PictureRect(ow, oh, dst)) return false;
    long long ox = static_cast<long long>(wx) * ow / ww, oy = static_cast<long long>(wy) * oh / wh;
    px = static_cast<int>((ox - dst.x) * kScreenWidth / dst.w);
    py = static_cast<int>((oy - dst.y) * kScreenHeight / dst.h);
    return true;
}

void ApplyDisplaySettings() {
    if (!window) return;
    SetFullscreen(launchSettings.fullscreen != 0);
}
