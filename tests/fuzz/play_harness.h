// The real program's title screen and play, run again and again inside one fuzzing process:
// a working directory with the data set, the pictures and sounds loaded once, and a script of
// input frames for every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Once per process: a fresh working directory under the temporary folder holding the data
// set (the picture and sound folders linked, an empty save folder of its own), made the
// current directory. `ownFolders` names data folders ("bmp/1") to create as real folders
// whose entries are linked one by one, so that a fuzz target may replace single files
// inside them.
void EnterFuzzFolder(std::initializer_list<const char*> ownFolders = {});

// EnterFuzzFolder, then the platform is started and the catalogue loaded. Drawing
// operations are switched off.
void StartPlayHarness(std::initializer_list<const char*> ownFolders = {});

// Writes bytes to a file of the working directory (a host path), replacing it.
void WriteFileBytes(const char* path, const std::uint8_t* bytes, std::size_t size);

// Removes a file of the working directory, when it is there.
void RemoveFile(const char* path);

// Random but repeatable input: `frames` input frames of held keys drawn from `keys` (one
// byte a change of keys) and then from a generator seeded by them and `seed`; Escape is
// rare, so that play is mostly played. Returns script lines.
std::string RandomInputLines(const std::uint8_t* keys, std::size_t size, int frames,
                             std::uint32_t seed = 0);

// Runs the program from its title screen as start-up hands over to it: a fresh game state,
// the gallery flags read, then the title screen and play driven by the script. Returns when
// the program would end (the script runs out, then play is saved and the title left).
void RunProgram(const std::string& script);
