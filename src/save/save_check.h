// Whether a file brought in from outside (a save folder carried from another computer) is one
// of the nine save files, whole, as the game's readers take it.
#pragma once

#include <cstddef>

// name is the file's own name in the save folder ("file1.dat", "start3.dat", "sys.dat").
// Returns nullptr when the game would read the file whole: a game file of 63 bytes naming a
// map the game has, a summary of 5 bytes marking its slot empty or naming such a map, a system
// file of 28 bytes. Otherwise says why not, in a few words.
const char* CheckSaveFile(const char* name, const unsigned char* bytes, std::size_t size);
