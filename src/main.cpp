// The program's start: the command line, the settings file and the player's folders, handed
// to the platform before the game starts; a replay or a recording when asked for. The game then
// runs on a thread of its own while this one keeps the window.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/launch.h"
#include "platform/options.h"
#include "platform/player_folders.h"
#include "platform/player_message.h"
#include "platform/settings_file.h"
#include "platform/window/window.h"
#include "shell/startup.h"
#include "sim/aids.h"
#include "sim/dump.h"
#include "sim/journal.h"
#include "sim/recorder.h"
#include "sim/run_session.h"
#include "sim/runner.h"
#include "sim/script.h"

namespace {

int Fail(const std::string& message, int status = 1) {
    TellPlayer("tessaveril: " + message + "\n", true);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        TellPlayer("tessaveril: " + error + "\n" + UsageText(), true);
        return 2;
    }
    if (options.help) {
        TellPlayer(UsageText(), false);
        return 0;
    }
    if (options.version) {
        TellPlayer(std::string("tessaveril ") + TESS_VERSION + "\n", false);
        return 0;
    }

    LaunchSettings& settings = launchSettings;
    std::vector<std::string> warnings;
    settings.settingsFile = DefaultSettingsFile();
    LoadSettingsFile(settings.settingsFile, settings, warnings);
    for (const std::string& w : warnings) std::fprintf(stderr, "tessaveril: %s\n", w.c_str());
    ApplyOptions(options, settings);

    std::vector<std::string> tried;
    settings.dataDir = FindDataFolder(options.dataDir, tried);
    if (settings.dataDir.empty()) {
        std::string list;
        for (const std::string& t : tried) list += (list.empty() ? "" : ", ") + t;
        return Fail("no data set found (looked in " + list + "); reinstall the game or name its folder with --data DIR");
    }
    settings.saveDir = options.saveDir.empty() ? DefaultSaveFolder() : options.saveDir;
    if (!PrepareSaveFolder(settings.saveDir, settings.dataDir, error)) {
        return Fail(error + "; name another folder with --save-dir DIR");
    }
    settings.screenshotDir = DefaultScreenshotFolder();

    // The session's journal, unless a recorded game is being watched.
    std::string stateFolder = DefaultStateFolder();
    bool journal = settings.replayFile.empty() && MakeFolders(stateFolder);
    // One program at a time keeps the journal: a second window would set aside, and then write
    // over, the journal of the first one.
    bool heldElsewhere = journal && !HoldLockFile(JournalLockPath(stateFolder));
    if (heldElsewhere) journal = false;
    if (options.resume) {
        if (!settings.replayFile.empty()) return Fail("--resume and --replay cannot go together", 2);
        if (heldElsewhere)
            return Fail("cannot resume: another Tessaveril window is running and keeps the session's journal in " +
                        stateFolder + "; resume once it has ended");
        if (!StartResume(stateFolder, settings.saveDir, WindowFastForward, error))
            return Fail("cannot resume: " + error);
    } else if (!settings.replayFile.empty()) {
        // A runner script, or a run on a copy of its own files, played in the window at the
        // game's own speed.
        int failed = 0;
        if (!StartReplay(settings.replayFile, nullptr, error, failed)) return Fail(error, failed);
    } else if (journal) {
        if (SetAsideCutShortJournal(stateFolder))
            std::fprintf(stderr, "tessaveril: the last session was cut short; `tessaveril --resume` resumes it "
                                 "(its journal is %s)\n", CutShortJournalPath(stateFolder).c_str());
        GameRun start;
        ReadStartingFiles(settings.saveDir, DefaultSettingsFile(), start);
        StartJournal(OpenJournalPath(stateFolder), std::move(start), true);
    } else if (heldElsewhere) {
        std::fprintf(stderr, "tessaveril: another Tessaveril window keeps the session's journal; this one keeps none\n");
    }
    if (!settings.recordFile.empty() && !StartRecording(settings.recordFile.c_str())) {
        return Fail("the recording " + settings.recordFile + " cannot be written");
    }

    SetTestPadDump(DumpState);
    // The play aids, by the player's keys; a recorded game being watched has none.
    StartAids(settings.replayFile.empty());
    int status = RunInWindow(GameMain);
    StopAids();
    StopRecording();
    RemoveCopy();
    if (options.resume && !ResumeHandedOver(error)) {
        // Nothing of the player's was written; the journal stays set aside.
        return Fail("cannot resume: " + (error.empty() ? std::string("the game ended before the journal did") : error) +
                    "; the journal " + CutShortJournalPath(stateFolder) + " is kept as it is");
    }
    // Ended the normal way (a window that could not open never started a session).
    if (journal && status != -1) CloseJournal(ClosedJournalPath(stateFolder));
    else if (journal) RemoveFile(OpenJournalPath(stateFolder));
    if (status == -1) {
        std::string reason = LaunchFailure();
        return Fail("no window could be opened (" + (reason.empty() ? "no display found" : reason) +
                    "); the game needs a desktop session, or DISPLAY naming an X display");
    }
    return status;
}
