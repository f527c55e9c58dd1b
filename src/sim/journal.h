// The session's journal: the run of the session so far (its starting files and every input
// frame since), written whole to a file every few seconds with the care of a save (a new file,
// flushed, renamed over the old one), so that a session cut short can be played again to the
// very frame where its journal ends.
#pragma once

#include <string>

#include "sim/run_file.h"

// Input frames between two writes of the journal: three seconds of play.
constexpr long long kJournalEveryFrames = 600;

// Starts keeping the journal of a session that starts from `start` (its files; its input, if
// any, is the beginning of the session). From then on every input frame the game reads is
// added. writing false: kept in memory only until JournalWriteNow (a resume's replay, whose
// journal must not replace the one it plays until it has handed over).
void StartJournal(const std::string& path, GameRun start, bool writing);

// Writes the journal now, and every few seconds from now on.
void JournalWriteNow();

// The run kept so far, and whether one is kept.
const GameRun& JournalRun();
bool JournalKept();

// A run kept in step with the session's timeline: every input frame the game reads is added to
// it, a rewind cuts the input of the frames gone back over, and a state loaded makes it the
// state's run (which leads to the state), so that it stays the run that leads to what the
// player sees. The journal is one; a recording (--record) another.
struct TimelineRun {
    GameRun run;
    // The first input frames of run that stand as its file last had them; below 0, none do (a
    // state's run took its place). Lowered by a cut, never raised but by the file's owner.
    long long standing = 0;
};

// From now on, until Unfollow, the play aids' turns apply to `follower` too.
void FollowTimeline(TimelineRun* follower);
void UnfollowTimeline(TimelineRun* follower);

// The play aids' turns of the timeline, for the journal and every follower: the input after
// the first `frames` input frames is cut (a rewind), or the run kept becomes another one (a
// state loaded, which carries its run; each keeps its own build); the input read from then on
// follows it.
void TimelineCut(long long frames);
void TimelineReplace(const GameRun& run);
// The aids the session used, as its runs say them ("rewind 3 loads 1").
void TimelineMarkAids(const std::string& mark);

// The run that leads to the state now: the journal's, else a follower's; null when no run is kept.
const GameRun* TimelineNow();

// The normal end of the session: the journal is written one last time as closedPath (its
// last closed session, replacing the one before) and the open journal is removed.
void CloseJournal(const std::string& closedPath);
