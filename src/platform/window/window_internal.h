// What the pieces of the window backend share among themselves.
//
// Two threads: the process's main thread owns SDL's video, the window, its renderer and the
// event pump (loop.cpp, hand_over.cpp); the game runs on a thread of its own, drawing into the back
// buffer in memory and calling the kit's operations as it would alone. They meet in the
// hand-over below and in the input snapshot; nothing else is shared.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>

// ---- Game thread, served by the main thread: loop.cpp and hand_over.cpp ----

// Asked by the game thread's SysInit: opens SDL, the window, the controller and the audio device
// on the main thread. False (with the reason in failure) when no window can be opened.
bool RequestDisplayOpen(std::string& failure);
// Asked by the game thread's SysEnd: closes them again.
void RequestDisplayClose();
// Called by the game thread's GfxPresent: hands the back buffer over when the main thread wants
// a frame to show. Never waits for the display.
void OfferFrame(const std::uint32_t* pixels);
// Whether the main thread waits for a frame to show: the next one offered will be taken.
bool FrameWanted();

// ---- Main thread: window_display.cpp ----

// The window, then the renderer that shows frames in it (made while the game loads its pictures:
// finding the fastest one can take a while). False with the reason in failure.
bool OpenWindow(std::string& failure);
bool OpenRenderer(std::string& failure);
void CloseDisplay();
void HandleDisplayEvent(const SDL_Event& event);
// Shows a 640 x 480 ARGB picture, scaled to fit the window, aspect kept, letterboxed, with the
// play aids' notes over it (platform/aid_notes.h).
void ShowFrame(const std::uint32_t* pixels);
// Whether the aids' notes shown are no longer what they say, and no frame has come for a while
// (the clock is stopped): the last frame is to be shown again under them.
bool NotesOutOfDate();
// The options menu's picture (640k x 480k) in place of the game's, where the game's would go.
void ShowMenuPicture(SDL_Surface* picture);
// The k the options menu's picture is drawn at for the window's size now.
int MenuPictureScale();
// A point of the window (its own coordinates, as mouse events give them) in the picture's
// 640 x 480 units; false while nothing is shown.
bool WindowToPicture(int wx, int wy, int& px, int& py);
// Full screen or a window, and the window's size, as launchSettings now say.
void ApplyDisplaySettings();
// Display refreshes per second (60 when unknown), and whether presenting waits for the retrace.
double RefreshRate();
bool PresentWaitsForRetrace();
// The size of the drawing area and the renderer's name, for the frame statistics.
void OutputSize(int& w, int& h);
const char* RendererName();

// ---- Main thread: window_screenshot.cpp ----

// Writes the picture (640 x 480 ARGB) into the player's screenshot folder.
void SaveScreenshot(const std::uint32_t* pixels);

// ---- The options menu: options_window.cpp ----

// Main thread: makes the menu once the window is open (OpenOptions), lets go of it before the
// window closes.
void StartOptions();
void EndOptions();
// Main thread: the menu takes this event while it is open (true), or opens on F1 or the
// controller's Back button (true). False for an event that is not the menu's.
bool OptionsTakeEvent(const SDL_Event& event);
// Main thread, after every pump of events: draws and shows the menu while it is open and the
// game waits.
void ServeOptions(const std::uint32_t* lastShown);
// Whether the menu is open: the main thread's pumping goes on, the game's frames wait.
bool OptionsOpen();
// Game thread, at every ProcessMessage: while the menu is open, waits (serving the test hook's
// dumps) and returns how long it waited, in microseconds; 0 at once when it is closed.
unsigned long long WaitWhileOptionsOpen();

// ---- Main thread: window_input.cpp ----

void OpenController();
void CloseController();
void HandleControllerEvent(const SDL_Event& event);
// Reads the keyboard and the controller after the events are pumped, for the game thread.
void TakeInputSnapshot();
// The keys and buttons held now count as released until they are let go: the key or button
// that closed the options menu does not reach the game.
void SuppressHeldInputs();
// A key pressed (its event), so that a tap shorter than a frame still reaches the play aids.
void NoteAidKeyPressed(SDL_Scancode key);

// ---- Test hook: window_test_pad.cpp (off unless TESS_TEST_PAD is set; see there) ----

void StartTestPad();               // main thread, before the game thread starts
void ServeTestPad();               // main thread, before each pump of events
void CloseTestPad();               // main thread, before SDL is shut down
void ServeTestPadOnGameThread();   // game thread, at every ProcessMessage

// ---- Game thread: window_frame_stats.cpp ----

// Frame rates and processor use on standard error, only when the environment variable
// TESS_FRAME_STATS is 1 (for measuring the pacing).
void StartFrameStats();
void CountGameFrame();  // at every GfxPresent
void EndFrameStats();
// Whether the statistics are asked for (main thread: to name the video driver and renderer).
bool FrameStatsWanted();
// Main thread: a frame was shown, the drawing area's size, and how long showing it took.
void CountShownFrame(int outputW, int outputH, double seconds);
