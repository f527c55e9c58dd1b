// Any bytes as map 1's collision file in a new game, played for a while with random input:
// the heroine and the monsters move against whatever grid the reader made of it (the reader
// alone, and what it must make of the bytes, is fuzz-read-collision's).
#include <cstdint>

#include "play_harness.h"

namespace {

constexpr int kPlayFrames = 300;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartPlayHarness({"bmp/1"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteFileBytes("bmp/1/1.col", data, size);
    RemoveFile("savedata/start1.dat");  // slot 1 empty: a new game on map 1
    RemoveFile("savedata/file1.dat");

    std::uint32_t seed = 0;
    for (std::size_t i = 0; i < size; ++i) seed = (seed ^ data[i]) * 16777619u;
    std::string script = "wait title\n1 x\n1 -\n1 x\n1 -\n1 x\n1 -\n1 x\nwait play\n";
    RunProgram(script + RandomInputLines(nullptr, 0, kPlayFrames, seed));
    return 0;
}
