// A run: the files a game started from (the nine save files and the settings) and the input
// read at every input frame since, stamped with the version of the build that played it. The
// session's journal, a shared link and a downloaded run are all this one text format:
//
//   tessaveril-run 1                      the format and its version
//   build 1.0.0                           the build that played it
//   aids rewind 3 loads 1                 the play aids it used, by name and times (only if any)
//   file file1.dat -                      the nine save files in a fixed order: absent ("-"),
//   file start1.dat 5 6e01000000          or their size and bytes in hexadecimal
//   ...
//   settings 2048 23205468...             the settings file, or "settings -"
//   input                                 the input, in the run-length lines --record writes
//   120 right
//   5 -
//   end 8c736521                          CRC-32 of every byte before this line
//
// A run is read whole and checked before anything runs: its size, its versions, its checksum,
// every line, each starting file through the game's own checks and the settings through the
// settings reader. Nothing that fails is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/script.h"

constexpr int kRunFormat = 1;                              // this build writes and reads format 1
constexpr std::size_t kMaxRunBytes = 8u << 20;              // a run file, once expanded
constexpr std::size_t kMaxRunSettingsBytes = 64u << 10;     // its settings file
constexpr long long kMaxRunFrames = 100LL * 3600 * 200;     // a hundred hours of input frames
constexpr int kRunFileCount = 9;

// The save files of a run, in the order the run lists them.
extern const char* const kRunFileNames[kRunFileCount];

struct RunFile {
    bool present = false;
    std::string bytes;
};

struct InputRun {
    long long frames;
    std::uint32_t keys;
};

struct GameRun {
    std::string build;                   // the version that played it
    std::string aids;                    // the aids used ("rewind 3 loads 1"), or empty
    RunFile files[kRunFileCount];
    bool hasSettings = false;
    std::string settings;
    std::vector<InputRun> input;
    long long frames = 0;                // input frames in all
};

// The names an aids line may hold, and whether a line's words are such names with counts.
constexpr const char* kAidsMarkNames[] = {"rewind", "loads", "fast", "slow", "pauses"};
bool ReadAidsMark(const std::string& mark);

// The version of this build, which runs carry and are checked against.
const char* BuildVersion();

// The run's bytes in the format above.
std::string WriteRun(const GameRun& run);

// Reads a run that this build can play. False, with why in a few words ("it is damaged: its
// checksum does not match"), when it cannot be used; run is then left as it was.
bool ReadRun(const std::string& bytes, GameRun& run, std::string& why);

// One more input frame of keys, run-length coded.
void AddInputFrame(GameRun& run, std::uint32_t keys);

// Keeps the first `frames` input frames of the run and cuts the rest.
void CutInput(GameRun& run, long long frames);

// Bytes as lower-case hexadecimal, and back (false for text that is not that); the CRC-32 runs
// and states end with.
std::string Hex(const std::string& bytes);
bool Unhex(const std::string& text, std::string& bytes);
std::uint32_t Checksum(const char* bytes, std::size_t size);

// The run's input as the runner's commands (one Frames command per run of keys).
std::vector<Command> RunCommands(const GameRun& run);

// Whether these bytes claim to be a run (its first line), whatever else they hold: a run file
// is told from a runner script by that line alone.
bool LooksLikeRun(const std::string& bytes);

// The nine save files of a folder on disk (absent when missing or unreadable) and the
// settings file (absent when it cannot be read), into run.
void ReadStartingFiles(const std::string& saveDir, const std::string& settingsFile, GameRun& run);

// Writes the run's present save files into folder (made when missing), each replaced whole.
// False, with why, when one cannot be written.
bool PutStartingFiles(const GameRun& run, const std::string& folder, std::string& why);

// Whether the save files in folder are exactly those of `other` (present, absent, bytes): the
// name of the first that differs, or "" when none does.
std::string FirstDifferentFile(const std::string& folder, const std::string& other);

// Reads a whole file of at most kMaxRunBytes + 1 bytes; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
