// The runner's script: one command a line, parsed completely before anything runs.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "shell/shell_state.h"

enum class CommandKind : std::uint8_t { Frames, Wait, Dump, Shot, Set, Quit, Rewind, StateSave, StateLoad };

struct Command {
    CommandKind kind;
    int line;                // in the script, for messages
    long long count = 0;     // Frames: how many input frames; Rewind: how many back
    std::uint32_t keys = 0;  // Frames, Wait: the keys held
    Screen screen = Screen::None;  // Wait
    std::string name;        // Shot, StateSave, StateLoad: file; Set: field name
    std::string value;       // Set
};

// Parses the whole script. On a malformed line returns false and a message naming it.
bool ParseScript(std::istream& in, std::vector<Command>& commands, std::string& error);

// Reads and parses the script in a file, or standard input for "-". On failure returns false
// and a message naming the file, and the line where there is one.
bool LoadScript(const char* path, std::vector<Command>& commands, std::string& error);

// The key bit of a key name, 0 when it is not one.
std::uint32_t KeyBit(const std::string& name);

// The names of the keys held in a pad word, as a Frames line writes them ("right z"), or "-"
// for none. Bits without a name are left out.
std::string KeyNames(std::uint32_t keys);

// The loop a screen name stands for (loading, title, caption, play, defeat).
Screen ScreenFromName(const std::string& name);
const char* ScreenName(Screen screen);
