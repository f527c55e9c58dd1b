#include "world/collision_file.h"

#include <cstdio>
#include <string>

int ReadCollisionFile(const char* path, std::int8_t (&grid)[kGridCells]) {
    // The standard library opens the file directly; the game writes its paths with
    // backslashes.
    std::string hostPath(path);
    for (char& c : hostPath)
        if (c == '\\') c = '/';

    int read = 0;
    if (std::FILE* file = std::fopen(hostPath.c_str(), "r")) {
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
