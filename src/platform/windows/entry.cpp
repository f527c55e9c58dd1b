// The programs' start on Windows: the command line arrives as UTF-16 (wmain) and goes on as
// UTF-8; standard input and output carry bytes as they are, as on Linux, and the console shows
// UTF-8. (The window program has no console; what it tells the player goes to a message box
// then: player_message.cpp.)
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/windows/wide_text.h"

// The program's own main(), renamed by the build (cmake/Windows.cmake).
int ProgramMain(int argc, char** argv);

int wmain(int argc, wchar_t** wargv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.push_back(Narrow(wargv[i]));
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    SetConsoleOutputCP(CP_UTF8);
    for (std::FILE* f : {stdin, stdout, stderr}) {
        if (_fileno(f) >= 0) _setmode(_fileno(f), _O_BINARY);
    }
    return ProgramMain(argc, argv.data());
}
