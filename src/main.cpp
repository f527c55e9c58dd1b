// tessaveril [--replay SCRIPT] [--record FILE]: the game in its window.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/window.h"
#include "shell/startup.h"
#include "sim/recorder.h"
#include "sim/runner.h"
#include "sim/script.h"

int main(int argc, char** argv) {
    const char* replay = nullptr;
    const char* record = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--replay") == 0 && i + 1 < argc) {
            replay = argv[++i];
        } else if (std::strcmp(argv[i], "--record") == 0 && i + 1 < argc) {
            record = argv[++i];
        } else {
            std::fprintf(stderr, "usage: tessaveril [--replay SCRIPT] [--record FILE]\n");
            return 2;
        }
    }
    if (replay) {
        // A runner script played in the window at the game's own speed.
        std::vector<Command> commands;
        std::string error;
        if (!LoadScript(replay, commands, error)) {
            std::fprintf(stderr, "tessaveril: %s\n", error.c_str());
            return 2;
        }
        StartRunner(std::move(commands), -1);
    }
    if (record && !StartRecording(record)) {
        std::fprintf(stderr, "tessaveril: cannot write the recording %s\n", record);
        return 1;
    }
    int status = RunInWindow(GameMain);
    StopRecording();
    if (status != 0 && *WindowFailure()) {
        std::fprintf(stderr,
                     "tessaveril: no window could be opened (%s); start the game from a desktop session, "
                     "or set DISPLAY to an X display\n",
                     WindowFailure());
    }
    return status;
}
