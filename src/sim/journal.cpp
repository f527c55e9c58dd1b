#include "sim/journal.h"

#include <cstdio>

#include "platform/host_files.h"
#include "platform/scripting.h"
#include "save/save_io.h"

namespace {

std::string journalPath;
GameRun journal;
bool writing = false;
bool kept = false;  // a journal is being kept
long long writtenAt = 0;  // the input frames the file on disk holds

void Write(const std::string& path) {
    std::string bytes = WriteRun(journal);
    if (!WriteSaveFile(path.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
        std::fprintf(stderr, "tessaveril: the session's journal %s cannot be written\n", path.c_str());
    writtenAt = journal.frames;
}

void Observe(std::uint32_t keys) {
    AddInputFrame(journal, keys);
    if (writing && journal.frames - writtenAt >= kJournalEveryFrames) Write(journalPath);
}

}  // namespace

void StartJournal(const std::string& path, GameRun start, bool writeNow) {
    journalPath = path;
    journal = std::move(start);
    journal.build = BuildVersion();
    writing = writeNow;
    kept = true;
    writtenAt = -kJournalEveryFrames;
    if (writing) Write(journalPath);
    InSetJournalObserver(Observe);
}

void JournalWriteNow() {
    if (!kept) return;
    writing = true;
    Write(journalPath);
}

const GameRun& JournalRun() { return journal; }

bool JournalKept() { return kept; }

void JournalCut(long long frames) {
    if (!kept) return;
    CutInput(journal, frames);
    if (writtenAt > journal.frames) writtenAt = journal.frames;
}

void JournalMarkAids(const std::string& mark) {
    if (kept) journal.aids = mark;
}

void JournalReplace(GameRun run) {
    if (!kept) return;
    std::string build = journal.build;
    journal = std::move(run);
    journal.build = build;
    writtenAt = -kJournalEveryFrames;
}

void CloseJournal(const std::string& closedPath) {
    if (!kept) return;
    InSetJournalObserver(nullptr);
    Write(closedPath);
    RemoveFile(journalPath);
    kept = false;
}
