/*
 * Plays recorded input through the runner, with the game's save folder switched to a temporary
 * copy when the input is a run with starting files of its own. StartReplay and StartResume both
 * load first, then call PlayOnCopy, then StartRunner, so a file that fails to load changes no
 * setting. A resume finishes much later: the runner calls HandOver once the input is used up, and
 * ResumeHandedOver reads the outcome from the shared resume record. The copy's path is shared too,
 * and stays set until RemoveCopy.
 */
#include "sim/run_session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/host_files.h"
#include "platform/launch.h"
#include "platform/scripting.h"
#include "sim/journal.h"
#include "sim/runner.h"

namespace {

// Empty means that no copy exists; RemoveCopy relies on this.
std::string copyFolder;

struct Resume {
    std::string playedPath;   // the journal played
    std::string cutShortPath;
    std::string saveDir;      // the player's save folder
    void (*fastForward)(bool) = nullptr;
    bool handedOver = false;
    // Stays empty unless HandOver finds a differing file.
    std::string refused;
};
Resume resume;

// The start of the first frame pass after the journal's last input frame.
void HandOver() {
    // Compared before anything is changed, so a refusal leaves the save folder setting, the copy
    // and the cut-short journal as they are.
    std::string different = FirstDifferentFile(copyFolder, resume.saveDir);
    if (!different.empty()) {
        resume.refused = "the save file " + different + " in " + resume.saveDir +
                         " is not as the session left it";
        SysRequestQuit();
        return;
    }
    launchSettings.saveDir = resume.saveDir;
    StopRunner();
    if (resume.fastForward) resume.fastForward(false);
    // The copy can go only now: the comparison is done and launchSettings.saveDir no longer names
    // it.
    RemoveCopy();
    resume.handedOver = true;
    // The new journal is written before the old one is deleted below; the other order would leave
    // a moment with the old one gone and the new one not yet written.
    JournalWriteNow();
    std::error_code ignored;
    std::filesystem::remove(FsPath(resume.cutShortPath), ignored);
    // Counts 200 input frames to a second: 15000 frames give 75 seconds, printed as 1:15.
    long long seconds = JournalRun().frames / 200;
    std::fprintf(stderr, "tessaveril: resumed at the frame where the journal ended (%lld:%02lld of input)\n",
                 seconds / 60, seconds % 60);
}

}  // namespace

std::string OpenJournalPath(const std::string& stateFolder) { return stateFolder + "/session.run"; }
std::string CutShortJournalPath(const std::string& stateFolder) { return stateFolder + "/cut-short.run"; }
std::string ClosedJournalPath(const std::string& stateFolder) { return stateFolder + "/last-session.run"; }
std::string JournalLockPath(const std::string& stateFolder) { return stateFolder + "/session.lock"; }

bool SetAsideCutShortJournal(const std::string& stateFolder) {
    std::error_code error;
    if (!std::filesystem::exists(FsPath(OpenJournalPath(stateFolder)), error)) return false;
    std::filesystem::rename(FsPath(OpenJournalPath(stateFolder)), FsPath(CutShortJournalPath(stateFolder)), error);
    return !error;
}

bool LoadRun(const std::string& path, GameRun& run, std::string& why) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        // A fragment without the path, because StartResume builds its sentence around it.
        why = "cannot be read";
        return false;
    }
    return ReadRun(bytes, run, why);
}

bool PlayOnCopy(const GameRun& run, std::string& why) {
    copyFolder = MakeTempFolder();
    if (copyFolder.empty()) {
        why = "no folder for a copy of its files can be made among the temporary files";
        return false;
    }
    if (!PutStartingFiles(run, copyFolder, why)) {
        // The folder may be partly filled by now; removing it also empties copyFolder again.
        RemoveCopy();
        return false;
    }
    // Set last, so that a failure above leaves the game's save folder unchanged.
    launchSettings.saveDir = copyFolder;
    return true;
}

void RemoveCopy() {
    if (copyFolder.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(FsPath(copyFolder), ignored);
    copyFolder.clear();
}

bool StartReplay(const std::string& file, void (*atEnd)(), std::string& why, int& status) {
    std::string bytes;
    // Holds for a run or script that cannot be used; only a failure to make the copy turns it into
    // 1.
    status = 2;
    // A file that cannot be read also falls through to LoadScript, which reports it by name.
    if (ReadWholeFile(file, bytes) && LooksLikeRun(bytes)) {
        GameRun run;
        if (!ReadRun(bytes, run, why)) {
            why = "the run " + file + " cannot be played: " + why;
            return false;
        }
        if (!PlayOnCopy(run, why)) {
            status = 1;
            return false;
        }
        StartRunner(RunCommands(run), -1, true, atEnd);
        return true;
    }
    std::vector<Command> commands;
    if (!LoadScript(file.c_str(), commands, why)) return false;
    StartRunner(std::move(commands), -1, true, atEnd);
    return true;
}

bool StartResume(const std::string& stateFolder, const std::string& saveDir, void (*fastForward)(bool),
                 std::string& why) {
    // The result is not needed: a journal set aside by an earlier start serves as well, and the
    // check below looks for the file itself.
    SetAsideCutShortJournal(stateFolder);
    resume = Resume{};
    resume.cutShortPath = CutShortJournalPath(stateFolder);
    resume.playedPath = resume.cutShortPath;
    std::error_code error;
    if (!std::filesystem::exists(FsPath(resume.playedPath), error)) {
        why = "no session was cut short (no journal in " + stateFolder + ")";
        return false;
    }
    GameRun run;
    if (!LoadRun(resume.playedPath, run, why)) {
        why = "the journal " + resume.playedPath + " cannot be used: " + why + "; it is kept as it is";
        return false;
    }
    resume.saveDir = saveDir;  // before the copy takes its place (saveDir may be launchSettings')
    if (!PlayOnCopy(run, why)) return false;
    resume.fastForward = fastForward;
    StartRunner(RunCommands(run), -1, true, HandOver);
    if (fastForward) fastForward(true);
    GameRun start = run;  // the new journal: the same files, and the input as it is played again
    start.input.clear();
    start.frames = 0;
    StartJournal(OpenJournalPath(stateFolder), std::move(start), false);
    return true;
}

bool ResumeHandedOver(std::string& why) {
    // Returning false with an empty why means that no hand-over was reached, for instance because
    // the game ended during the replay.
    why = resume.refused;
    return resume.handedOver;
}
