// Reading and writing the small save files on disk.
#pragma once

#include <cstddef>

// Reads at most `capacity` bytes of the file at `path` (a game path: backslashes separate
// folders). Returns how many were read: 0 for a missing or unreadable file.
std::size_t ReadSaveFile(const char* path, unsigned char* bytes, std::size_t capacity);

// Replaces the file at `path` by exactly these bytes, or leaves it as it was: the bytes go
// to a new file in the same folder, are flushed to the disk, and the new file is then
// renamed over the old one. A crash, a kill or a full disk at any point leaves either the
// old file or the new one, never a torn one. Creates the folder when it is missing. False
// when the file could not be replaced; the game runs on.
bool WriteSaveFile(const char* path, const unsigned char* bytes, std::size_t size);
