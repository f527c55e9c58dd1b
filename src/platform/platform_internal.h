// What the pieces of the platform layer share among themselves. Only src/platform includes it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_files.h"
#include "platform/platform.h"

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// ---- The back buffer and the drawing state (back_buffer.cpp, gfx_fill.cpp) ----

struct GfxContext {
    // The back buffer: a 640 x 480 ARGB surface in memory. Pictures are copied straight into its
    // pixels, skipping clear pixels and copying opaque runs whole.
    SDL_Surface* target = nullptr;
    bool nullDraw = false;             // every drawing operation does nothing (this pass)
    bool drawingOff = false;           // a tool switched drawing off for the whole run
    bool pictureShown = true;          // the backend will show this pass's picture
    bool pictureAsked = false;         // scripted play wants this pass's picture (a shot)
    bool blending = false;             // GfxSetBlend mode 1
    int blendAlpha = 255;              // opacity while blending, 0..255
    int fontSize = 16;                 // GfxSetFontSize
};
extern GfxContext gfx;

// Pictures nobody sees are not drawn. Each backend says at the start of every frame pass,
// before the frame hook, whether it will show that pass's picture (the window when its display
// wants a frame, the page for the last pass before it sleeps, the headless backend always unless
// told to skip some); drawing is on for the pass when it will, or when scripted play asks for
// the picture (GfxWantPicture), and never while a tool has switched drawing off. The game's
// rules run the same either way: every pass clears or covers the whole screen before it draws,
// so a drawn picture never depends on an undrawn one.
void BeginPassDrawing(bool shown);
// The same in the middle of a pass, once a picture has gone out (a pass that presents more than
// once, as the loading step does): whether the rest of the pass will be shown.
void SetPictureShown(bool shown);
// A tool switches all drawing off (or on again) for the whole run, or a fast replay for as long
// as it lasts.
void SetDrawingOff(bool off);

// Made by each backend's SysInit (cleared to black), released by its SysEnd with every picture
// and font. False when it cannot be made.
bool OpenBackBuffer();
void CloseBackBuffer();

// The back buffer's 640 x 480 pixels, rows packed. Null while there is none.
const std::uint32_t* BackBufferPixels();

// Writes a 640 x 480 ARGB picture (rows packed) to a PNG file, without its alpha channel.
bool WritePicturePng(const std::uint32_t* pixels, const char* path);

// The opacity the next draw uses: 255 without blending.
inline int DrawAlpha() { return gfx.blending ? gfx.blendAlpha : 255; }

// ---- Pictures (images.cpp) ----

void ReleaseAllImages();

// Which file a picture was decoded from, to know it again: the picture's and its companion's
// device, inode, size and modification time (all 0 for a file that is not there).
struct PictureStamp {
    FileStamp picture, companion;
    bool operator==(const PictureStamp&) const = default;
};
PictureStamp StampOfPicture(const std::string& resolvedPath);

// Whether the picture at the path is decoded already, from the file as the stamp describes it.
bool PictureDecoded(const std::string& resolvedPath, const PictureStamp& stamp);
// Keeps a picture decoded ahead of its loading (keyed, as DecodePicture makes it; taken over and
// freed), ready as a whole image: its later GfxLoadImage then costs next to nothing. Its sheet,
// or -1 when there is nothing to keep.
int KeepDecodedPicture(const std::string& resolvedPath, const PictureStamp& stamp, SDL_Surface* picture,
                       bool hasTransparency);
// Whether the picture at the path is loaded with its whole keyed picture, which draws that scale,
// turn or blend it take; and that picture, made ahead of the first such draw (taken over and
// freed when the picture is not loaded as the stamp describes it, or has it already).
bool PicturePixelsKept(const std::string& resolvedPath, const PictureStamp& stamp);
void KeepPicturePixels(const std::string& resolvedPath, const PictureStamp& stamp, SDL_Surface* picture);
// Has SDL code the direct copies not yet drawn (of one sheet, or of every sheet for -1) for the
// back buffer, a band of rows each time more() allows, as their first draw would; true when
// none is left. The back buffer's pixels stay as they are.
bool PrepareDirectCopies(const std::function<bool()>& more, int sheet);

// ---- Pictures decoded ahead (pictures_ahead.cpp) ----

// Works on the pictures GfxLoadImageAhead named, one at a time, then on the direct copies of
// every picture not yet drawn, while more() says so (asked before every row and every band, so
// each call goes on only a little past it).
void DecodePicturesAhead(const std::function<bool()>& more);
// A load of the picture at the path, or a draw that needs its whole keyed picture, is due now:
// the part of it decoded ahead is finished first, so that the load or draw takes it.
void FinishPictureAhead(const std::string& resolvedPath);
// Forgets every picture still to be decoded ahead (when every picture is released).
void DropPicturesAhead();

// The size of an image (its tile), or false for an invalid handle.
bool ImageSize(ImageHandle image, int& w, int& h);

// Draws an image into the rectangle dst of the back buffer: mirrored left to right, upside
// down, with transparency or not, under the blend setting.
void DrawImage(ImageHandle image, const SDL_Rect& dst, bool mirrored, bool flippedVertically, int transparent);

// The same for GfxDrawRotated: centred on (x, y), scaled, turned clockwise by angle radians.
void DrawImageRotated(ImageHandle image, double x, double y, double scale, double angle, bool mirrored,
                      int transparent);

// Copies rectangle src of an ARGB picture into rectangle dst of an ARGB surface, scaled by
// nearest pixel, blended by its alpha (keyed) or as opaque, and by the opacity alpha.
void BlitNearest(SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to, const SDL_Rect& dst, bool flipH,
                 bool flipV, bool keyed, int alpha);
// Where a keyed picture has something to draw: for each band of kInkBandRows rows of rectangle
// src (the last one may be shorter), the columns from `first` to before `end`, counted from
// src.x, outside which every pixel of the band is clear (alpha 0); first >= end when all are.
struct InkSpan {
    int first, end;
};
constexpr int kInkBandRows = 16;
std::vector<InkSpan> InkBands(const SDL_Surface* from, const SDL_Rect& src);

// The same, turned: the picture's centre at (centreX, centreY), scaled, turned clockwise by angle
// radians, mirrored left to right before turning. With ink (InkBands of the same rectangle) and
// keyed, the screen pixels whose picture pixels are all clear are passed over: the same bytes,
// less work.
void BlitRotated(SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to, double centreX, double centreY,
                 double scale, double angle, bool mirrored, bool keyed, int alpha,
                 const std::vector<InkSpan>* ink = nullptr);


// Decodes a picture by its content, with its "_a" companion alpha, into a 32-bit ARGB surface.
// keyed: pure black becomes fully transparent; otherwise every pixel is made opaque.
// Null when the file is missing or not a picture. hasTransparency (optional) tells whether
// any pixel is less than opaque.
SDL_Surface* DecodePicture(const std::string& resolvedPath, bool keyed, bool mirrored,
                           bool* hasTransparency);

// What DecodePicture makes of a file's decoded pixels (picture, which it returns): the
// companion's alpha, then the key or opacity, then the mirroring.
SDL_Surface* KeyPicture(SDL_Surface* picture, const std::string& resolvedPath, bool keyed, bool mirrored,
                        bool* hasTransparency);

// A PNG picture of the kind the data set holds (8-bit RGB or RGBA, not interlaced) decoded a few
// rows at a time, so that the work can be spread over spare moments. Other files are not opened
// (DecodePicture takes them whole).
class PictureRows {
public:
    PictureRows();
    ~PictureRows();
    PictureRows(const PictureRows&) = delete;
    PictureRows& operator=(const PictureRows&) = delete;

    // Opens the file and reads its header; false, with nothing open, when it is not such a PNG.
    bool Open(const std::string& resolvedPath);
    // Reads rows while more() says so before each; true once every row is read, or the file
    // turned out damaged.
    bool Read(const std::function<bool()>& more);
    // The picture once every row is read, as DecodePicture's file decoding gives it (no key
    // yet); null when it is not finished or was damaged. Closes the file either way.
    SDL_Surface* Take();

private:
    struct State;
    std::unique_ptr<State> state;
};

// A new ARGB8888 surface whose pixels the caller writes all of: unlike SDL's own, not cleared
// first. Freed by SDL_FreeSurface as any other.
SDL_Surface* NewArgbSurface(int w, int h);

// ---- Files still arriving (arriving_files.cpp) ----

// A file of the data set that is not there yet but will be (the path as the file system names
// it); a picture with its size, anything else with 0 x 0. The other backends name none.
void ExpectFile(const std::string& path, int width, int height);
// The file is there now, whole.
void FileArrived(const std::string& path);
// Whether the file is named and has not arrived yet.
bool FileComing(const std::string& path);
// Whether the file is a picture that has not arrived yet, and its size.
bool ComingPicture(const std::string& path, int& width, int& height);
// The next file that has arrived and is no picture (a sound to decode), in the order they came.
bool TakeArrivedFile(std::string& path);
// Sleeps until the file has arrived (each backend's own: the page shows its loading bar and
// the game's clock stands still meanwhile; the others never wait, having every file).
void WaitForArrival(const std::string& path);

// Pictures loaded before their file arrived (images.cpp): whether one waits for its file, and
// the first of them whose file is there now, to be decoded in spare time; FillArrivedPicture
// hands it its keyed picture (taken over and freed), as DecodePicture makes it, and returns its
// sheet, or -1 when the picture is no longer waiting.
bool PictureWaiting(const std::string& resolvedPath);
bool NextArrivedPicture(std::string& resolvedPath);
int FillArrivedPicture(const std::string& resolvedPath, SDL_Surface* picture, bool hasTransparency);

// ---- Text (text.cpp) ----

void ReleaseFonts();
// A new font of the game's text at a size, from where the game finds it (beside the program,
// else the system's); null when none opens. The caller closes it; SDL_ttf must be started.
typedef struct _TTF_Font TTF_Font;
TTF_Font* OpenTextFont(int size);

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
void SoundBackendStart(int index, int voice, bool looped);
void SoundBackendStop(int index, int voice);
bool SoundBackendPlaying(int index, int voice);
void SoundBackendClose(int index);

// Releases every sound (SndFreeAll), for the backends' SysEnd.
void ReleaseAllSounds();
// Forgets the sounds started so far (SndTakeStartedSounds), for a backend with nobody taking them.
void ForgetStartedSounds();

// ---- Scripted play (scripting.cpp) ----

// Runs the frame hook, if one is set: at the start of every ProcessMessage.
void RunFrameHook();
bool FrameHookSet();
// The pad word of the next input frame from the input source, when one is set.
bool ScriptedPad(std::uint32_t& bits);
// Hands what the game reads at an InReadPad to the input observer, when one is set.
void ObserveInput(std::uint32_t keys);
// What ProcessMessage answers: a quit request, or the aids' one leave (SysLeaveLoopOnce).
bool MessageAnswersQuit();

// ---- The display (display_drivers.cpp of each system) ----

// The video drivers SDL is to try, in order, when the player names none; null for SDL's own
// choice.
const char* VideoDriversToTry();

// ---- Quit requests (quit_request.cpp, and quit_signals.cpp of each system) ----

// The system's requests to stop (SIGINT and SIGTERM; on Windows Ctrl+C, Ctrl+Break and closing
// the console) become a quit request; SysEnd puts the previous handlers back. The calls
// nest: the window program installs them before the display opens and restores them once it has
// closed, so that a signal at any moment of its run (the window opening, the game's end) is a
// quit request rather than the end of the process.
void InstallQuitSignals();
void RestoreQuitSignals();
// What those handlers call: safe in a signal handler.
void NoteQuitSignal();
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
// The keys and buttons bound to one pad bit now, in the order they were bound.
std::vector<int> BoundKeys(std::uint32_t bit);
std::vector<int> BoundButtons(std::uint32_t bit);
std::vector<int> DefaultButtons(std::uint32_t bit);
// The pause key (the keys bound to the Escape bit) is held: what InKeyDown(1) reads.
bool KeyboardPauseDown(const Uint8* keys);
// The play aids' keys (AidKeyBits) held on the keyboard and on a controller; whether a key is one.
std::uint32_t KeyboardAidBits(const Uint8* keys);
std::uint32_t ControllerAidBits(const ControllerState& state);
bool IsAidKey(SDL_Scancode key);
