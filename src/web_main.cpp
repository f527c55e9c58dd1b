// The program's start on a web page: the page hands over its arguments (--replay FILE and
// --record FILE for a script it fetched or a session it records) once the data set is
// downloaded and the player's files are read from the browser's storage. The game then runs
// on the page's own thread, giving the page its turn at every frame pass.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game_state.h"
#include "platform/launch.h"
#include "platform/options.h"
#include "platform/player_folders.h"
#include "platform/settings_file.h"
#include "platform/web/web.h"
#include "save/save_check.h"
#include "shell/startup.h"
#include "sim/aids.h"
#include "sim/web/page_runs.h"
#include "sim/recorder.h"
#include "sim/run_session.h"
#include "sim/runner.h"
#include "sim/script.h"

namespace {

int Fail(const std::string& message, int status) {
    std::fprintf(stderr, "tessaveril: %s\n", message.c_str());
    TellPageFinished(status, message.c_str());
    return status;
}

}  // namespace

// For the page's import of saves: nullptr when the file is a save file the game reads whole
// under that name, else why it is refused.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebCheckSaveFile(const char* name, const unsigned char* bytes,
                                                             int size) {
    return CheckSaveFile(name, bytes, size < 0 ? 0 : static_cast<std::size_t>(size));
}

// For the page's vibration on a hit: the heroine's hit points while play runs, -1 on every
// other screen (where they are not hers to lose: a slot being loaded, the defeat scene).
extern "C" EMSCRIPTEN_KEEPALIVE int WebHeroHp() { return game.screen == Screen::Play ? game.heroHp : -1; }

// The screen whose loop is running, as the runner's dump names it: the page notes when each
// screen's first picture is on the canvas (window.tessaveril.shownAt).
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebScreen() { return ScreenName(game.screen); }

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) return Fail(error, 2);

    LaunchSettings& settings = launchSettings;
    std::vector<std::string> warnings;
    settings.settingsFile = kWebSettingsFile;
    LoadSettingsFile(kWebSettingsFile, settings, warnings);
    for (const std::string& w : warnings) std::fprintf(stderr, "tessaveril: %s\n", w.c_str());
    // Vibration was set by a button of the page's, kept in its local storage, before the
    // options kept it in the settings file: a choice made there moves into the file, once.
    int vibration = EM_ASM_INT({
        try {
            var v = localStorage.getItem('tessaveril.vibration');
            if (v === null) return -1;
            localStorage.removeItem('tessaveril.vibration');
            return v === 'off' ? 0 : 1;
        } catch (e) {
            return -1;
        }
    });
    if (vibration >= 0 && vibration != settings.vibration) {
        settings.vibration = vibration;
        if (!SaveSettingsFile(kWebSettingsFile, {"vibration"}, settings, error)) std::fprintf(stderr, "tessaveril: %s\n", error.c_str());
    }
    ApplyOptions(options, settings);
    settings.dataDir = kWebDataFolder;
    settings.saveDir = kWebSaveFolder;
    // Without a save folder the game plays on and saves nothing.
    if (!PrepareSaveFolder(settings.saveDir, settings.dataDir, error)) std::fprintf(stderr, "tessaveril: %s\n", error.c_str());

    int failed = 0;
    if (!StartPageSession(settings, options.resume, error, failed)) return Fail(error, failed);
    if (!settings.recordFile.empty() && !StartRecording(settings.recordFile.c_str())) {
        return Fail("the recording cannot be written", 1);
    }

    // The play aids, by the player's keys; a run being watched has none.
    StartAids(settings.replayFile.empty());
    int status = GameMain();
    StopAids();
    StopRecording();
    // A resume refused where its journal ends (the saves changed since) ran no play of the
    // player's: the page says why and keeps the journal, as for any refused resume.
    std::string refused;
    if (options.resume && status != -1 && !ResumeHandedOver(refused))
        return Fail(refused.empty() ? std::string("the game ended before the journal did") : refused, 1);
    TellPageFinished(status, status == -1 ? "the game could not start" : "");
    return status;
}
