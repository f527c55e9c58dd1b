// The game kit: every display, input, sound and clock operation the game uses.
// The game includes this header and nothing else of the platform.
#pragma once

#include <cstdint>

using ImageHandle = int;
using SoundHandle = int;

// System
int SysSetWindowTitle(const char* text);
int SysSetDoubleStart(int allow);
int SysSetLogOutput(int enable);
int SysInit();                 // -1 on failure
int SysEnd();
int ProcessMessage();          // non-zero once the program must quit, and from then on
int SysNowMillis(int unused);  // millisecond counter (32-bit, wraps)
int SysSetVSyncWait(int wait);
// The file a game path ("savedata\\file1.dat", "bmp\\1\\1.col") names on this system, for the
// game's own file reading and writing: the save folder holds "savedata", the data folder the
// rest. Writes it into hostPath and returns its length; -1 when it does not fit in capacity.
int SysHostPath(const char* path, char* hostPath, int capacity);

// Input
int InKeyDown(int key);        // key 1 is Escape
int InReadPad(int which);      // PadBits of keyboard and first controller (which = 0x1001)
// While enabled, a controller's Start button also counts as the Escape key for InKeyDown(1)
// (it pauses play). Off at start, so that Start cannot end the program from the title screen.
int InSetStartAsEscape(int enable);

// Pictures
int GfxSetDrawTarget(int target);  // -2: the back buffer
int GfxClear();
int GfxPresent();
ImageHandle GfxLoadImage(const char* path);
int GfxLoadImageTiles(const char* path, int count, int columns, int rows, int width, int height,
                      ImageHandle* table);
// A picture the game will load later: the platform may decode it in spare moments meanwhile, so
// that its GfxLoadImage then costs next to nothing. For a picture loaded already, one the game
// will draw scaled, turned, blended or without its transparency: the platform may make ready
// what such a draw needs. What is drawn is the same either way.
int GfxLoadImageAhead(const char* path);
int GfxFreeImage(ImageHandle image, int unused);
int GfxFreeAllImages(int unused);
int GfxDraw(int x, int y, ImageHandle image, int transparent);
int GfxDrawMirrored(int x, int y, ImageHandle image, int transparent);
int GfxDrawStretched(int x1, int y1, int x2, int y2, ImageHandle image, int transparent);
int GfxDrawRotated(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                   int mirrored);
int GfxRect(int x1, int y1, int x2, int y2, std::uint32_t colour, int filled);
std::uint32_t GfxColor(int r, int g, int b);
int GfxPrint(int x, int y, std::uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int GfxSetFontSize(int size);
int GfxSetBlend(int mode, int value);

// Sound
SoundHandle SndLoad(const char* path, int voices);
int SndPlay(SoundHandle sound, int mode, int fromStart);  // mode 1 once, 3 looped
int SndStop(SoundHandle sound);
int SndIsPlaying(SoundHandle sound);
int SndFreeAll(int unused);
