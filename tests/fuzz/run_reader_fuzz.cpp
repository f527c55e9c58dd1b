// The run reader alone on any bytes: it refuses them with a reason, or takes a run within the
// format's bounds, whose every file the game's checks accept, and which the writer writes back
// to a run that reads the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "save/save_check.h"
#include "sim/run_file.h"

namespace {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "run reader: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    GameRun run;
    std::string why;
    if (!ReadRun(bytes, run, why)) {
        Check(!why.empty(), "refused with no reason");
        Check(run.frames == 0 && run.input.empty(), "a refused run was changed");
        return 0;
    }
    Check(run.frames <= kMaxRunFrames, "more frames than any run");
    long long frames = 0;
    for (const InputRun& r : run.input) {
        Check(r.frames > 0, "a run of no frames");
        frames += r.frames;
    }
    Check(frames == run.frames, "the frames do not add up");
    for (int i = 0; i < kRunFileCount; ++i) {
        const RunFile& f = run.files[i];
        if (f.present)
            Check(!CheckSaveFile(kRunFileNames[i], reinterpret_cast<const unsigned char*>(f.bytes.data()), f.bytes.size()),
                  "a save file the game would refuse");
    }
    GameRun again;
    Check(ReadRun(WriteRun(run), again, why), "what the writer wrote does not read");
    Check(WriteRun(again) == WriteRun(run), "not the same run once written");
    return 0;
}
