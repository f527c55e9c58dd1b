// The web program's start: where the page keeps the data set and the player's files. The game
// itself never includes this header.
#pragma once

// The data set, downloaded with the page (read only).
constexpr const char* kWebDataFolder = "/data";
// The player's own files, kept in the browser's storage: savedata/ and the settings file.
constexpr const char* kWebSaveFolder = "/player/savedata";
constexpr const char* kWebSettingsFile = "/player/tessaveril.conf";

// Tells the page that the game has ended with this status (window.tessaveril.done), after its
// last save has been stored. message, when not empty, is shown on the page.
void TellPageFinished(int status, const char* message);

// Fast forward, for a resumed session's replay: frames back to back with no picture and no
// sound heard, the page given its turn every few milliseconds. Off, the page's clock goes on
// from there.
void WebFastForward(bool on);

// The speed of a run being watched: game frames per 5 ms of the page's clock (0: paused).
void WebSetSpeed(double framesPerFrame);
