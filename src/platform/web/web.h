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
