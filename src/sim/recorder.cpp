#include "sim/recorder.h"

#include <cstdio>
#include <string>

#include "platform/host_files.h"
#include "platform/scripting.h"
#include "sim/script.h"

namespace {

std::FILE* file = nullptr;
std::string keys;       // the keys of the run being counted
long long frames = 0;   // its length

void WriteRun() {
    if (frames > 0) {
        std::fprintf(file, "%lld %s\n", frames, keys.c_str());
        std::fflush(file);  // a session that ends badly keeps what came before
    }
}

void Record(std::uint32_t pad) {
    std::string now = KeyNames(pad);
    if (frames > 0 && now == keys) {
        ++frames;
        return;
    }
    WriteRun();
    keys = now;
    frames = 1;
}

}  // namespace

bool StartRecording(const char* path) {
    file = OpenFile(path, "w");
    if (!file) return false;
    std::fputs("# A Tessaveril session: the keys read at each input frame. Play it from the same saves:\n"
               "#   tessaveril --replay FILE   or   tessaveril-sim FILE\n",
               file);
    keys.clear();
    frames = 0;
    InSetInputObserver(Record);
    return true;
}

void StopRecording() {
    if (!file) return;
    InSetInputObserver(nullptr);
    WriteRun();
    std::fclose(file);
    file = nullptr;
}
