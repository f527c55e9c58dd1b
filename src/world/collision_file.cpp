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
        // In blocks rather than a character at a time; the digits are taken in the same order.
        char block[4096];
        while (read < kGridCells) {
            std::size_t n = std::fread(block, 1, sizeof block, file);
            for (std::size_t i = 0; i < n && read < kGridCells; ++i)
                if (block[i] == '0' || block[i] == '1')
                    grid[read++] = static_cast<std::int8_t>(block[i] - '0');
            if (n < sizeof block) break;
        }
        std::fclose(file);
    }
    for (int cell = read; cell < kGridCells; ++cell) grid[cell] = 0;
    return read;
}
