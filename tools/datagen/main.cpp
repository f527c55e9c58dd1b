// tessaveril-datagen --out DIR --levels DIR: writes the whole data set into DIR.
#include <cstring>
#include <string>

#include "datagen.h"

void SetDirs(const std::string& out, const std::string& levels);

int main(int argc, char** argv) {
    std::string out = "data", levels = "tools/levels";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
        else if (std::strcmp(argv[i], "--levels") == 0) levels = argv[i + 1];
        else Fail(std::string("unknown option ") + argv[i]);
    }
    SetDirs(out, levels);
    MakeInterface();
    MakeSounds();
    MakeSaveData();
    MakeHeroine();
    MakeMonsters();
    MakeLevels();
    return 0;
}
