#include "world/collision_file.h"

#include <cstdio>

#include "platform/host_files.h"
#include "platform/platform.h"

int ReadCollisionFile(const char* path, std::int8_t (&grid)[kGridCells]) {
    // The standard library opens the file directly, where the platform says the game's
    // path lies.
    char hostPath[4096];
    int read = 0;
    std::FILE* file = SysHostPath(path, hostPath, sizeof hostPath) < 0 ? nullptr : OpenFile(hostPath, "r");
    if (file) {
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
