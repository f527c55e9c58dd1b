// The collision file reader alone, on any bytes: the grid holds the file's first 6000 digits,
// in order, and open cells after them; the count it returns is the count of those digits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "memory_file.h"
#include "world/collision_file.h"

namespace {

void Fail(const char* what, int cell) {
    std::fprintf(stderr, "collision reader: %s at cell %d\n", what, cell);
    std::abort();
}

MemoryFile file;

// What the reader must have made of the bytes. Left out of the coverage the fuzzer follows:
// only the reader's own branches should steer it, and the check is then several times faster.
__attribute__((no_sanitize("coverage"))) void CheckGrid(const std::uint8_t* data,
                                                        std::size_t size,
                                                        const std::int8_t (&grid)[kGridCells],
                                                        int read) {
    int cell = 0;
    for (std::size_t i = 0; i < size && cell < kGridCells; ++i) {
        if (data[i] != '0' && data[i] != '1') continue;
        if (grid[cell] != data[i] - '0') Fail("wrong digit", cell);
        ++cell;
    }
    if (read != cell) Fail("wrong count of digits", read);
    for (; cell < kGridCells; ++cell)
        if (grid[cell] != 0) Fail("unread cell not open", cell);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    file = MakeMemoryFile("collision");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetBytes(file, data, size);
    static std::int8_t grid[kGridCells];
    std::memset(grid, 7, sizeof grid);  // nothing of this may survive the read
    CheckGrid(data, size, grid, ReadCollisionFile(file.path.c_str(), grid));
    return 0;
}
