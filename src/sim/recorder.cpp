#include "sim/recorder.h"

#include <cstdio>
#include <string>

#include "platform/host_files.h"
#include "platform/launch.h"
#include "platform/scripting.h"
#include "save/save_io.h"
#include "sim/journal.h"
#include "sim/script.h"

namespace {

// Input frames the timeline must go on unturned before a file it turned is written again: a
// rewind held cuts it at every frame pass, and the file is written once it is over.
constexpr long long kSettledFrames = 200;

bool on = false;
std::string recordPath;
std::FILE* file = nullptr;  // written as a script: the file, open
TimelineRun recording;   // its `standing`: the input frames the file holds as they are
GameRun start;           // the files the session started from, which the script's input plays on
long long written = 0;   // input frames the file holds
std::size_t lines = 0;   // the runs of keys it holds, as a script
bool asRun = false;      // written as a run (its files and all): its files are not the session's
long long seen = 0;      // the run's frames after the last input frame
long long settled = 0;   // input frames read since the timeline last turned

bool SameFiles(const GameRun& a, const GameRun& b) {
    for (int i = 0; i < kRunFileCount; ++i)
        if (a.files[i].present != b.files[i].present || a.files[i].bytes != b.files[i].bytes) return false;
    return true;
}

void Stop() {
    InSetInputObserver(nullptr);
    UnfollowTimeline(&recording);
    if (file) std::fclose(file);
    file = nullptr;
    on = false;
}

// The file again from its start: as a script, its header, the lines to follow; as a run, the
// run whole, written as the journal is (a new file, flushed, renamed over the old one).
bool Rewrite() {
    if (file) std::fclose(file);
    file = nullptr;
    written = 0;
    lines = 0;
    bool ok = false;
    if (asRun) {
        std::string bytes = WriteRun(recording.run);
        ok = WriteSaveFile(recordPath.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        written = recording.run.frames;
    } else if ((file = OpenFile(recordPath, "w"))) {
        ok = std::fputs("# A Tessaveril session: the keys read at each input frame. Play it from the same saves:\n"
                        "#   tessaveril --replay FILE   or   tessaveril-sim FILE\n",
                        file) >= 0;
    }
    if (!ok) {
        std::fprintf(stderr, "tessaveril: the recording %s cannot be written\n", recordPath.c_str());
        Stop();
    }
    return ok;
}

// The script's runs of keys up to `upTo` (the last, still going on, is written at the end).
void WriteLines(std::size_t upTo) {
    const GameRun& run = recording.run;
    for (; lines < upTo; ++lines) {
        const InputRun& r = run.input[lines];
        std::fprintf(file, "%lld %s\n", r.frames, KeyNames(r.keys).c_str());
        written += r.frames;
    }
}

// What the file lacks of the run, put in it. A file the timeline turned (a rewind cut frames
// it holds, a state loaded brought its own run) is written again from its start; a run whose
// files are not the session's is written whole as a run, every few seconds as the journal is.
void Store(bool ending) {
    const GameRun& run = recording.run;
    // (A cut to the end of the lines written leaves the last of them open to go on.)
    bool turned = recording.standing < written || (!asRun && lines > 0 && run.input.size() <= lines);
    if (turned && !ending && settled < kSettledFrames) return;
    if (turned) {
        asRun = !SameFiles(run, start);
        if (!Rewrite()) return;
    } else if (asRun && (ending || run.frames - written >= kJournalEveryFrames)) {
        if (!Rewrite()) return;
    }
    if (file) {
        WriteLines(ending ? run.input.size() : run.input.empty() ? 0 : run.input.size() - 1);
        std::fflush(file);  // a session that ends badly keeps what came before
    }
    recording.standing = written;
}

void Record(std::uint32_t pad) {
    GameRun& run = recording.run;
    if (run.frames != seen) settled = 0;  // cut or replaced since the last frame
    AddInputFrame(run, pad);
    seen = run.frames;
    ++settled;
    Store(false);
}

}  // namespace

bool StartRecording(const char* path) {
    recordPath = path;
    start = GameRun{};
    // (With no save folder named, the game's paths stay relative: its saves are in ./savedata.)
    const std::string& saveDir = launchSettings.saveDir;
    ReadStartingFiles(saveDir.empty() ? std::string("savedata") : saveDir, launchSettings.settingsFile, start);
    recording = TimelineRun{};
    recording.run = start;
    asRun = false;
    seen = settled = 0;
    if (!Rewrite()) return false;
    on = true;
    InSetInputObserver(Record);
    FollowTimeline(&recording);
    return true;
}

void StopRecording() {
    if (!on) return;
    Store(true);
    if (on) Stop();
}
