// The three save readers on any bytes, then that slot continued (or a new game begun in it,
// when the game refuses the file) and a few hundred frames of random play, saved at the end.
//
// Input: a control byte (bits 0-1 the slot, bits 2-4 whether sys.dat, the slot's summary and
// its game file exist), one length byte for each of the three files, the files' bytes in that
// order, and the rest the keys of play.
#include <cstdint>
#include <cstdio>
#include <string>

#include "play_harness.h"

namespace {

constexpr int kPlayFrames = 400;

struct Cursor {
    const std::uint8_t* data;
    std::size_t size;

    std::uint8_t Byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    // Up to n bytes; fewer when the input ends first.
    std::size_t Take(std::size_t n, const std::uint8_t*& out) {
        if (n > size) n = size;
        out = data;
        data += n;
        size -= n;
        return n;
    }
};

void PutOrRemove(const char* path, bool present, const std::uint8_t* bytes, std::size_t n) {
    if (present) WriteFileBytes(path, bytes, n);
    else RemoveFile(path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartPlayHarness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Cursor in{data, size};
    std::uint8_t control = in.Byte();
    int slot = control & 3;
    std::size_t sysLength = in.Byte(), summaryLength = in.Byte(), gameLength = in.Byte();
    const std::uint8_t *sys, *summary, *gameFile;
    sysLength = in.Take(sysLength, sys);
    summaryLength = in.Take(summaryLength, summary);
    gameLength = in.Take(gameLength, gameFile);

    // The other slots are empty, as the game ships them.
    const std::uint8_t empty[5] = {'n', 1, 0, 0, 0};
    for (int s = 0; s < 4; ++s) {
        char start[32], file[32];
        std::snprintf(start, sizeof start, "savedata/start%d.dat", s + 1);
        std::snprintf(file, sizeof file, "savedata/file%d.dat", s + 1);
        if (s == slot) {
            PutOrRemove(start, control & 8, summary, summaryLength);
            PutOrRemove(file, control & 16, gameFile, gameLength);
        } else {
            WriteFileBytes(start, empty, sizeof empty);
            RemoveFile(file);
        }
    }
    PutOrRemove("savedata/sys.dat", control & 4, sys, sysLength);

    // Into the slot menu, onto the slot and confirm it: a used slot continues; an empty one
    // (or one the game refused) goes on to a NORMAL new game. Extra presses are jumps in play.
    std::string script = "wait title\n1 x\n1 -\n1 x\n1 -\n";
    for (int s = 0; s < slot; ++s) script += "1 down\n1 -\n";
    script += "1 x\n1 -\n1 x\n1 -\n1 x\n1 -\nwait play\n";
    script += RandomInputLines(in.data, in.size, kPlayFrames);
    RunProgram(script);
    return 0;
}
