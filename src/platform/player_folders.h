// Where the game finds its data set and keeps the player's saves, settings and screenshots.
#pragma once

#include <string>
#include <vector>

#include "platform/host_files.h"  // HoldLockFile, for the journal's lock

// The data folder: `given` (--data) when not empty, else data/ beside the program (the build
// tree), else the installed data set's place seen from the program's folder (an installed,
// moved or staged copy: ../share/games/tessaveril from games/), else the folder the game was
// installed to. A folder counts when it holds the game's
// pictures. Empty when none does; `tried` then names every folder looked at.
std::string FindDataFolder(const std::string& given, std::vector<std::string>& tried);

// The player's folders, each system's own (player_home.cpp of posix/ and windows/). On Linux
// after the XDG rules: $XDG_DATA_HOME/tessaveril/savedata and .../screenshots (~/.local/share
// when unset), $XDG_CONFIG_HOME/tessaveril/tessaveril.conf (~/.config when unset). On Windows:
// %APPDATA%\Tessaveril\savedata and ...\tessaveril.conf, the Pictures folder's Tessaveril.
std::string DefaultSaveFolder();
std::string DefaultScreenshotFolder();
std::string DefaultSettingsFile();
// The session's journal: $XDG_STATE_HOME/tessaveril (~/.local/state when unset); on Windows
// %LOCALAPPDATA%\Tessaveril.
std::string DefaultStateFolder();
// Those folders, as the help names them: a line for each.
const char* PlayerFoldersText();

// Makes the save folder (with its parents). On the first run, while it holds no slot file,
// every save file of the data folder's savedata that it lacks is copied in: the empty slots
// and the gallery file an installed game ships, or the saves played in the build tree. A file
// is never overwritten and the data folder is never changed. False, with the reason, when
// the folder cannot be made.
bool PrepareSaveFolder(const std::string& saveDir, const std::string& dataDir, std::string& error);

// Replaces the file at path by exactly these bytes, or leaves it as it was: a new file in the
// same folder, flushed to the disk, renamed over the old one, the folder flushed. A file that
// exists and cannot be written (made read-only) is left alone. False, with the reason in error.
bool ReplaceFileWhole(const std::string& path, const std::string& bytes, std::string& error);

// Makes a folder and its parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);

