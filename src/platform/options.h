// The program's command line, GNU style: "--scale 2" or "--scale=2".
#pragma once

#include <string>

#include "platform/launch.h"

struct Options {
    bool help = false;
    bool version = false;
    int fullscreen = -1;  // -1 not given, 0 --window, 1 --fullscreen
    int scale = 0;        // 0 not given
    bool mute = false;
    bool resume = false;  // --resume: the session cut short, played again and handed over
    std::string dataDir;
    std::string saveDir;
    std::string replayFile;
    std::string recordFile;
};

// Reads argv[1..argc-1] into options. False on a wrong option, with a one-line reason in
// error ("unknown option '--foo'").
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

// The usage text that --help prints, ending in a newline.
const char* UsageText();

// The largest --scale: a window of 16 x 640 is wider than any display.
constexpr int kMaxScale = 16;

// The command line wins over the settings file: its window, scale, mute and session files
// replace what settings holds. The folders are the program's start's matter.
void ApplyOptions(const Options& options, LaunchSettings& settings);
