// A run played by the program: on a copy of its starting files (a shared run, a downloaded
// one), or as the resume of a session cut short, which hands over to the player on the frame
// where its journal ends. And the journal's files in the player's state folder:
//   session.run       the journal of the session under way (left there: a session cut short)
//   cut-short.run     a session cut short, set aside by the next start, until resumed
//   last-session.run  the last session that ended the normal way
//   session.lock      held by the one program that keeps the journal (see HoldLockFile)
#pragma once

#include <string>

#include "sim/run_file.h"

std::string OpenJournalPath(const std::string& stateFolder);
std::string CutShortJournalPath(const std::string& stateFolder);
std::string ClosedJournalPath(const std::string& stateFolder);
std::string JournalLockPath(const std::string& stateFolder);

// At start: the journal a session cut short left open is set aside as cut-short.run (replacing
// an older one). True when there was one.
bool SetAsideCutShortJournal(const std::string& stateFolder);

// Reads and checks the run in the file at path. False, with why, when it cannot be played.
bool LoadRun(const std::string& path, GameRun& run, std::string& why);

// Puts the run's starting files into a new temporary folder and makes it the save folder of
// the game. False, with why, when that cannot be done.
bool PlayOnCopy(const GameRun& run, std::string& why);

// Removes the copy PlayOnCopy made, if any.
void RemoveCopy();

// --replay FILE: a runner script, or a run (told by its first line) on a copy of its own
// files, installed in the runner. atEnd: called where the input ends instead of the quit that
// ends a script (nullptr: that quit). False, with why and the exit status to end with, when it
// cannot be played (nothing has run then).
bool StartReplay(const std::string& file, void (*atEnd)(), std::string& why, int& status);

// Resumes the session cut short: its journal (session.run or cut-short.run) is checked and
// played on a copy of its starting files, fast (fastForward(true) before the game starts), and
// at the frame where it ends, when the save folder saveDir holds the files that session had
// left there, the game's save folder becomes saveDir again, fastForward(false) is called, the
// player's input takes over and a new journal of the same run goes on. False, with why, when
// there is no journal to resume or it cannot be used: nothing is then written.
bool StartResume(const std::string& stateFolder, const std::string& saveDir, void (*fastForward)(bool),
                 std::string& why);

// After the game has ended: whether a resume handed over; when it was refused at the hand-over
// the reason is in why.
bool ResumeHandedOver(std::string& why);
