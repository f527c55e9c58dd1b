/*
 * Keeps the session's input as a run in memory and writes it whole to disk at intervals.
 * StartJournal hooks Observe to the reading of input, which from then on adds each frame to the
 * journal and decides when a write is due. The timeline functions apply cuts, replacements and aid
 * marks to the journal and to the registered followers alike, while `standing` tracks how much of
 * the journal's run its file still matches.
 */
#include "sim/journal.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/host_files.h"
#include "platform/scripting.h"
#include "save/save_io.h"

namespace {

std::string journalPath;
TimelineRun journalRun;  // the journal; its `standing`: the input frames the file on disk holds
GameRun& journal = journalRun.run;
bool writing = false;
bool keeping = false;  // a journal is being kept
std::vector<TimelineRun*> followers;

void Write(const std::string& path) {
    std::string bytes = WriteRun(journal);
    if (!WriteSaveFile(path.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
        std::fprintf(stderr, "tessaveril: the session's journal %s cannot be written\n", path.c_str());
    journalRun.standing = journal.frames;
}

void Observe(std::uint32_t keys) {
    AddInputFrame(journal, keys);
    // With standing at 1200 the next write falls at frame 1800; after a cut to 1000, at 1600. A
    // negative standing makes it due at once.
    if (writing && (journalRun.standing < 0 || journal.frames - journalRun.standing >= kJournalEveryFrames)) Write(journalPath);
}

// The journal, while one is kept, and the followers.
template <typename Turn>
void EachTimelineRun(Turn turn) {
    if (keeping) turn(journalRun);
    for (TimelineRun* f : followers) turn(*f);
}

}  // namespace

void StartJournal(const std::string& path, GameRun start, bool writeNow) {
    journalPath = path;
    journal = std::move(start);
    journal.build = BuildVersion();
    writing = writeNow;
    keeping = true;
    // Nothing of this run is on disk yet, not even the input that `start` may bring.
    journalRun.standing = -1;
    if (writing) Write(journalPath);
    InSetJournalObserver(Observe);
}

void JournalWriteNow() {
    if (!keeping) return;
    writing = true;
    Write(journalPath);
}

const GameRun& JournalRun() { return journal; }

bool JournalKept() { return keeping; }

void FollowTimeline(TimelineRun* follower) { followers.push_back(follower); }

void UnfollowTimeline(TimelineRun* follower) {
    followers.erase(std::remove(followers.begin(), followers.end(), follower), followers.end());
}

void TimelineCut(long long frames) {
    EachTimelineRun([frames](TimelineRun& t) {
        CutInput(t.run, frames);
        // Frames read after the cut differ from those in the file, so standing drops with it: 1200
        // becomes 1000 on a cut to 1000, and -1 stays -1.
        t.standing = std::min(t.standing, t.run.frames);
    });
}

void TimelineReplace(const GameRun& run) {
    EachTimelineRun([&run](TimelineRun& t) {
        // Taken out first, since the assignment of the whole run overwrites it.
        std::string build = std::move(t.run.build);
        t.run = run;
        t.run.build = std::move(build);
        t.standing = -1;
    });
}

void TimelineMarkAids(const std::string& mark) {
    EachTimelineRun([&mark](TimelineRun& t) { t.run.aids = mark; });
}

const GameRun* TimelineNow() {
    if (keeping) return &journal;
    return followers.empty() ? nullptr : &followers.front()->run;
}

void CloseJournal(const std::string& closedPath) {
    if (!keeping) return;
    // Unhooked before the last write, so that no frame is added to a closed journal.
    InSetJournalObserver(nullptr);
    Write(closedPath);
    RemoveFile(journalPath);
    keeping = false;
}
