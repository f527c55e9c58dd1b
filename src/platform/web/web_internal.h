// What the pieces of the web backend share among themselves.
//
// The game runs on the page's one thread. Its loops never return to the browser on their own,
// so the start of a frame pass (ProcessMessage) gives the page its turn: once the game frames
// due by the page's clock have run, the last finished picture goes to the canvas and the game
// sleeps until the next animation frame (pacing.cpp), resumed where it left off.
#pragma once

#include <SDL.h>

#include <cstdint>

// ---- The page's clock: pacing.cpp ----

// At the start of every frame pass: sleeps until this pass is due, showing the last picture
// first when the game has to wait.
void BeginFramePass();
// The aids' pause: from the next frame pass on, no frame runs, the last picture stays shown and
// the clock owes nothing, until look (asked once an animation frame) says one is to run.
void HoldBeforeNextPass(bool (*look)());
// Whether the pass in progress is the last one before the game sleeps: its picture is the one
// the page will show.
bool LastPassBeforeSleep();
// Game frames run since the page was opened.
double FramesRun();
// Frames given up since the page opened: the page fell more than its limit behind its clock.
double FramesDropped();
// The game's millisecond clock: 5 ms a frame pass.
std::uint32_t GameClockMillis();
// Game frames per 5 ms of the page's clock (1 the game's speed, 0 stands still).
void SetPageSpeed(double framesPerFrame);
// Frames back to back, the page given its turn every few milliseconds.
void SetPageFastForward(bool on);

// ---- The canvas: display.cpp ----

// Turns a finished 640 x 480 ARGB picture into the canvas's byte order, to be shown when the
// game next sleeps.
void KeepPicture(const std::uint32_t* pixels);
// Puts the kept picture on the canvas, if there is a new one.
void ShowKeptPicture();
// The picture last kept, as it is, again (the canvas was given to the options menu).
void ShowLastPicture();
// The last picture kept, in the canvas's byte order (640 x 480 RGBA).
const std::uint8_t* LastPictureBytes();
// The play aids' notes (platform/aid_notes.h) over the canvas, as they are now: once an
// animation frame.
void ShowAidNotes();

// ---- Input: input.cpp ----

void StartInput();
// Reads the game controllers (once an animation frame).
void SampleControllers();
// The SDL controller buttons of the first controller held now, a bit each (1 << button);
// those held at the last SampleControllers.
std::uint32_t ControllerButtonsHeld();
std::uint32_t ControllerButtonsSampled();
// The controller's inputs held now count as released until they are let go.
void SuppressHeldController();
// The scancode of a key by its KeyboardEvent.code; SDL_SCANCODE_UNKNOWN for one not bound.
SDL_Scancode ScancodeOfCode(const char* code);

// ---- The options menu: options_page.cpp ----

// A key pressed: the open menu takes it, or F1 opens the menu; false for a key that is not the
// menu's.
bool OptionsTakeKey(SDL_Scancode key, bool repeat);
// The k, 1 to 3, of pictures drawn over the game's to be sharp at the canvas's size on the page.
int PageScale();
// At the start of every frame pass: while the menu is open, runs it an animation frame at a
// time (no frame of the game runs) and returns once it is closed; true when it was open.
bool RunOptionsWhileOpen();

// ---- The page's side: functions of web/library_web.js ----

extern "C" {
// Sleeps until the browser's next animation frame.
void web_wait_frame();
// Notes the screen a picture kept to be shown is of; puts 640 x 480 RGBA bytes on the canvas.
void web_picture_kept();
void web_show(const std::uint8_t* rgba);
// Keeps the canvas's own pixels under a shot's name, for whoever drives the page.
void web_capture(const char* name);
void web_set_title(const char* title);
// Asks the page to store the player's folder soon, without waiting for it.
void web_store_soon();
// The game has ended (window.tessaveril.done), with a message to show when not empty.
void web_finished(int status, const char* message);
// The game waits for a file of the data set (1) or goes on (0): the page shows its loading bar.
void web_waiting(int waiting);
// The options menu's picture (w x h RGBA bytes) on the canvas, made that size; w 0: the menu
// closed, the canvas is the game's 640 x 480 again.
void web_show_options(const std::uint8_t* rgba, int w, int h);
// One of the aids' notes (which 0 the marker, 1 the caption), w x h RGBA bytes with their alpha,
// over the part (x, y, pw, ph) of the 640 x 480 picture, at opacity alpha (0-255), in a canvas
// of its own over the game's; rgba null: the one shown, at this opacity (0 hides it).
void web_show_note(int which, const std::uint8_t* rgba, int w, int h, int x, int y, int pw, int ph, int alpha);
// The settings the page applies itself (the picture's scaling, the touch controls, vibration)
// changed, or the menu opened or closed.
void web_settings_changed(int optionsOpen);
}
