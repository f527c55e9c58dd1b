// Reading a map's collision grid from its text file.
#pragma once

#include <cstdint>

#include "world/world_state.h"

// Reads the 6000 cells, row by row, from the digits "0" and "1" of the file at `path` (a
// game path, backslashes as folder separators); every other character is skipped and
// whatever follows the 6000th digit is never read. Cells the file does not supply (it is
// missing, or holds fewer digits) are open. Returns the number of digits read.
int ReadCollisionFile(const char* path, std::int8_t (&grid)[kGridCells]);
