// tessaveril-datagen --out DIR --levels DIR: writes the whole data set into DIR.
// tessaveril-datagen --dist DIR: writes what an installed game ships besides the data set's
// build copy: the save folder as it ships (never played in), the desktop icons, the Windows
// icon and the Windows installer's picture.
#include <cstring>
#include <string>

#include "datagen.h"

void SetDirs(const std::string& out, const std::string& levels);

int main(int argc, char** argv) {
    std::string out = "data", levels = "tools/levels", dist;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
        else if (std::strcmp(argv[i], "--levels") == 0) levels = argv[i + 1];
        else if (std::strcmp(argv[i], "--dist") == 0) dist = argv[i + 1];
        else Fail(std::string("unknown option ") + argv[i]);
    }
    if (!dist.empty()) {
        SetDirs(dist, levels);
        MakeSaveData();
        MakeIcons(dist + "/icons");
        MakeWindowsIcon(dist + "/windows/tessaveril.ico");
        MakeInstallerPicture(dist + "/windows/installer.bmp");
        return 0;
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
