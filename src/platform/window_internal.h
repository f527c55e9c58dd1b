// What the pieces of the window backend share among themselves.
#pragma once

#include <SDL.h>

// window_display.cpp: the window, its renderer and the back buffer.
bool OpenDisplay();  // false when no window and renderer can be made
void CloseDisplay();
void HandleDisplayEvent(const SDL_Event& event);

// window_input.cpp: the first game controller.
void OpenController();
void CloseController();
void HandleControllerEvent(const SDL_Event& event);

// window_frame_stats.cpp: frame rate and processor use on standard error, only when the
// environment variable TESS_FRAME_STATS is 1 (for measuring the pacing).
void StartFrameStats(SDL_Renderer* renderer);
void CountFrame();  // a frame was shown
void EndFrameStats();

// window_sound.cpp: the audio device; without one, sounds load as invalid handles.
void OpenAudio();
void CloseAudio();
