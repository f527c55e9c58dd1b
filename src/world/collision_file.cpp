#include "world/collision_file.h"

#include <cstdio>

#include "platform/platform.h"

int ReadCollisionFile(const char* path, std::int8_t (&grid)[kGridCells]) {
    // The standard library opens the file directly, where the platform says the game's
    // path lies.
    char hostPath[4096];
    int read = 0;
    std::FILE* file = SysHostPath(path, hostPath, sizeof hostPath) < 0 ? nullptr : std::fopen(hostPath, "r");
    if (file) {
        while (read < kGridCells) {
            int c = std::fgetc(file);
            if (c == EOF) break;
            if (c == '0' || c == '1') grid[read++] = static_cast<std::int8_t>(c - '0');
        }
        std::fclose(file);
    }
    for (int cell = read; cell < kGridCells; ++cell) grid[cell] = 0;
    return read;
}
