// What the pieces of the platform layer share among themselves. Only src/platform includes it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// ---- Drawing context (gfx_renderer.cpp) ----

struct GfxContext {
    SDL_Renderer* renderer = nullptr;  // draws into the back buffer
    bool software = false;             // software renderer: flips are costly, keep mirrored twins
    // The back buffer as a surface in memory (headless only). Plain pictures are then copied
    // straight into it from run-length coded copies of each image, which skip the clear pixels
    // and copy opaque runs whole: several times faster than the renderer's per-pixel blending.
    SDL_Surface* target = nullptr;
    bool nullDraw = false;             // every drawing operation does nothing
    bool blending = false;             // GfxSetBlend mode 1
    int blendAlpha = 255;              // opacity while blending, 0..255
    int fontSize = 16;                 // GfxSetFontSize
};
extern GfxContext gfx;

// Called by a backend once its renderer draws into the back buffer, and before it destroys it.
void GfxAttach(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
void GfxDetach();

// The opacity the next draw uses: 255 without blending.
inline int DrawAlpha() { return gfx.blending ? gfx.blendAlpha : 255; }

// ---- Pictures (images.cpp) ----

void ReleaseAllImages();

// What a draw of one image needs: the texture, its source rectangle and the flips still left to
// the renderer. Sets the texture's blend mode and opacity for this draw. False when the handle
// is invalid or nothing would show.
struct ImageDraw {
    SDL_Texture* texture;
    SDL_Rect src;
    int flip;  // SDL_RendererFlip
};
bool PrepareImageDraw(ImageHandle image, bool mirrored, bool flippedVertically, int transparent,
                      ImageDraw& out);

// The size of an image (its tile), or false for an invalid handle.
bool ImageSize(ImageHandle image, int& w, int& h);

// Draws an image into the rectangle dst straight into gfx.target (mirrored left to right,
// upside down, with transparency or not, under the blend setting), when there is a target and
// the picture can be had. False when the renderer must do it.
bool DrawImageDirect(ImageHandle image, const SDL_Rect& dst, bool mirrored, bool flippedVertically,
                     int transparent);

// The same for GfxDrawRotated: centred on (x, y), scaled, turned clockwise by angle radians.
bool DrawImageRotatedDirect(ImageHandle image, double x, double y, double scale, double angle, bool mirrored,
                            int transparent);

// Copies rectangle src of an ARGB picture into rectangle dst of an ARGB surface, scaled by
// nearest pixel, blended by its alpha (keyed) or as opaque, and by the opacity alpha.
void BlitNearest(SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to, const SDL_Rect& dst, bool flipH,
                 bool flipV, bool keyed, int alpha);
// The same, turned: the picture's centre at (centreX, centreY), scaled, turned clockwise by angle
// radians, mirrored left to right before turning.
void BlitRotated(SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to, double centreX, double centreY,
                 double scale, double angle, bool mirrored, bool keyed, int alpha);

// Makes the renderer's pending drawing land in the back buffer before it is written directly.
inline void FlushRenderer() {
    if (gfx.target) SDL_RenderFlush(gfx.renderer);
}

// Decodes a picture by its content, with its "_a" companion alpha, into a 32-bit ARGB surface.
// keyed: pure black becomes fully transparent; otherwise every pixel is made opaque.
// Null when the file is missing or not a picture. hasTransparency (optional) tells whether
// any pixel is less than opaque.
SDL_Surface* DecodePicture(const std::string& resolvedPath, bool keyed, bool mirrored,
                           bool* hasTransparency);

// A new ARGB8888 surface whose pixels the caller writes all of: unlike SDL's own, not cleared
// first. Freed by SDL_FreeSurface as any other.
SDL_Surface* NewArgbSurface(int w, int h);

// ---- Text (text.cpp) ----

void ReleaseFonts();

// ---- Paths (paths.cpp) ----

// The game's path as the file system wants it: backslashes become slashes, and a name that
// does not exist as written is looked up again without regard to letter case.
std::string ResolvePath(const char* path);

// "dir/name.ext" -> "dir/name_a.ext": the picture that supplies a picture's alpha.
std::string CompanionAlphaPath(const std::string& path);

// ---- Sound (sound_voices.cpp keeps handles and voices; each backend plays them) ----

constexpr int kMaxVoices = 32;

bool SoundBackendReady();
bool SoundBackendOpen(int index, const std::string& resolvedPath, int voices);
void SoundBackendStart(int index, int voice, bool looped, SoundHandle handle);
void SoundBackendStop(int index, int voice);
bool SoundBackendPlaying(int index, int voice);
void SoundBackendClose(int index);

// Releases every sound (SndFreeAll), for the backends' SysEnd.
void ReleaseAllSounds();

// ---- Quit requests (quit_request.cpp) ----

// SIGINT and SIGTERM become a quit request; SysEnd puts the previous handlers back.
void InstallQuitSignals();
void RestoreQuitSignals();
void RequestQuit();
bool QuitRequested();  // sticky: true from the first request on
void ResetQuitRequest();

// ---- Input (input_bits.cpp) ----

// PadBits of the keyboard, from SDL's key state array (indexed by scancode).
std::uint32_t KeyboardPadBits(const Uint8* keys);

struct ControllerState {
    bool buttons[SDL_CONTROLLER_BUTTON_MAX];
    Sint16 axes[SDL_CONTROLLER_AXIS_MAX];
};
// PadBits of a game controller: d-pad and left stick as directions, buttons as numbered.
std::uint32_t ControllerPadBits(const ControllerState& state);
// Escape key bit of the pad word (button 9 of a joypad).
constexpr std::uint32_t kPadEscape = 0x1000;

// The player's bindings (settings file): the keyboard keys (SDL scancodes) or the controller
// buttons (SDL game controller buttons) that set one pad bit, in place of its defaults.
void BindKeys(std::uint32_t bit, const std::vector<int>& scancodes);
void BindButtons(std::uint32_t bit, const std::vector<int>& buttons);
void ResetBindings();  // the defaults again
std::vector<int> DefaultKeys(std::uint32_t bit);
std::vector<int> DefaultButtons(std::uint32_t bit);
// The pause key (the keys bound to the Escape bit) is held: what InKeyDown(1) reads.
bool KeyboardPauseDown(const Uint8* keys);
