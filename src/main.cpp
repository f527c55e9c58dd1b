// tessaveril [--replay SCRIPT]: the game in its window.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/window.h"
#include "shell/startup.h"
#include "sim/runner.h"
#include "sim/script.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--replay") == 0) {
        // A runner script played in the window at the game's own speed.
        std::vector<Command> commands;
        std::string error;
        if (!LoadScript(argv[2], commands, error)) {
            std::fprintf(stderr, "tessaveril: %s\n", error.c_str());
            return 2;
        }
        StartRunner(std::move(commands), -1);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: tessaveril [--replay SCRIPT]\n");
        return 2;
    }
    int status = RunInWindow(GameMain);
    if (status != 0 && *WindowFailure()) {
        std::fprintf(stderr,
                     "tessaveril: no window could be opened (%s); start the game from a desktop session, "
                     "or set DISPLAY to an X display\n",
                     WindowFailure());
    }
    return status;
}
