#include "sim/web/page_runs.h"

#include <emscripten/emscripten.h>

#include "platform/scripting.h"
#include "platform/web/web.h"
#include "sim/dump.h"
#include "sim/journal.h"
#include "sim/run_file.h"
#include "sim/run_session.h"
#include "sim/runner.h"

namespace {

std::string answer;       // the text an exported function last returned
std::string lastState;    // a watched run's last frame, once it has ended
long long runFrames = 0;  // the input frames of the run being played (a watched run, a resume)
bool watching = false;

// A watched run has ended: its last frame is kept for state(), and the game ends the normal
// way, on its copy.
void WatchedRunEnded() {
    lastState = DumpState();
    EM_ASM(Module.page.runEnded());
    SysRequestQuit();
}

}  // namespace

bool StartPageSession(const LaunchSettings& settings, bool resume, std::string& why, int& status) {
    std::string folder = kWebSessionFolder;
    status = 2;
    if (resume) {
        if (!StartResume(folder, settings.saveDir, WebFastForward, why)) {
            // The player never named that file: the page says whose journal it is.
            std::string path = CutShortJournalPath(folder);
            std::size_t at = why.find(path);
            if (at != std::string::npos) why.replace(at, path.size(), "of the last session");
            return false;
        }
        runFrames = JournalRun().frames;  // filled as it plays; the total comes from the file
        GameRun run;
        std::string ignored;
        if (LoadRun(CutShortJournalPath(folder), run, ignored)) runFrames = run.frames;
        return true;
    }
    if (!settings.replayFile.empty()) {
        // A run plays on a copy of its own files. A recording (the input alone, as --record
        // writes it) watched from a link or a file plays on the save folder the page gives a
        // watched run, which holds a new player's files: the data set's empty slots, no settings.
        std::string bytes;
        GameRun run;
        bool isRun = ReadWholeFile(settings.replayFile, bytes) && LooksLikeRun(bytes);
        watching = isRun || settings.replayFile == kWebWatchedRun;
        if (isRun && ReadRun(bytes, run, why)) runFrames = run.frames;
        return StartReplay(settings.replayFile, watching ? WatchedRunEnded : nullptr, why, status);
    }
    GameRun start;
    ReadStartingFiles(settings.saveDir, kWebSettingsFile, start);
    StartJournal(OpenJournalPath(folder), std::move(start), false);
    return true;
}

// window.tessaveril.state(): the runner's dump of the frame now, or of a watched run's last
// frame once it has ended.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebState() {
    answer = lastState.empty() ? DumpState() : lastState;
    return answer.c_str();
}

// The session's journal as a run file ("" when none is kept).
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebJournal() {
    // A script or a run being played keeps no journal (it never started one).
    answer = watching || JournalRun().build.empty() ? std::string() : WriteRun(JournalRun());
    return answer.c_str();
}

// Why a run file cannot be played here, or null when it can.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebCheckRun(const char* bytes, int size) {
    GameRun run;
    if (ReadRun(std::string(bytes, size < 0 ? 0 : static_cast<std::size_t>(size)), run, answer)) return nullptr;
    return answer.c_str();
}

// How far a resume or a watched run has played: input frames read, and the run's length.
extern "C" EMSCRIPTEN_KEEPALIVE double WebRunFramesRead() { return static_cast<double>(InputFramesRead()); }
extern "C" EMSCRIPTEN_KEEPALIVE double WebRunFrames() { return static_cast<double>(runFrames); }

// Whether a resume has handed over to the player; when refused at the hand-over, why.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebResumeRefusal() {
    ResumeHandedOver(answer);
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebHandedOver() {
    std::string ignored;
    return ResumeHandedOver(ignored) ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebSpeed(double framesPerFrame) { WebSetSpeed(framesPerFrame); }
