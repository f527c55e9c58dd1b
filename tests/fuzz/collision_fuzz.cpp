// The collision file reader on any bytes: the grid holds the file's first 6000 digits, in
// order, and open cells after them. Then the file is map 1's grid in a new game, played for
// a while with random input: the heroine and the monsters move against whatever it holds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "play_harness.h"
#include "world/collision_file.h"

namespace {

constexpr int kPlayFrames = 1500;

void Fail(const char* what, int cell) {
    std::fprintf(stderr, "collision reader: %s at cell %d\n", what, cell);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartPlayHarness({"bmp/1"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteFileBytes("bmp/1/1.col", data, size);
    RemoveFile("savedata/start1.dat");  // slot 1 empty: a new game on map 1
    RemoveFile("savedata/file1.dat");

    static std::int8_t grid[kGridCells];
    std::memset(grid, 7, sizeof grid);
    int read = ReadCollisionFile("bmp\\1\\1.col", grid);
    int cell = 0;
    for (std::size_t i = 0; i < size && cell < kGridCells; ++i) {
        if (data[i] != '0' && data[i] != '1') continue;
        if (grid[cell] != data[i] - '0') Fail("wrong digit", cell);
        ++cell;
    }
    if (read != cell) Fail("wrong count of digits", read);
    for (; cell < kGridCells; ++cell)
        if (grid[cell] != 0) Fail("unread cell not open", cell);

    std::uint32_t seed = 0;
    for (std::size_t i = 0; i < size; ++i) seed = (seed ^ data[i]) * 16777619u;
    std::string script = "wait title\n1 x\n1 -\n1 x\n1 -\n1 x\n1 -\n1 x\nwait play\n";
    RunProgram(script + RandomInputLines(nullptr, 0, kPlayFrames, seed));
    return 0;
}
