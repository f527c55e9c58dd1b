// The program's command line.
#include "platform/options.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/player_folders.h"

namespace {

enum class Kind { Flag, Value };

struct OptionInfo {
    const char* name;
    Kind kind;
};

// ParseOptions looks a name up here before Apply sees it, and the kind decides whether the next
// argument may be consumed. A new option needs an entry here and a branch in Apply: with the entry
// alone it is accepted and does nothing.
constexpr OptionInfo kOptions[] = {
    {"help", Kind::Flag},    {"version", Kind::Flag},  {"window", Kind::Flag}, {"fullscreen", Kind::Flag},
    {"mute", Kind::Flag},    {"scale", Kind::Value},   {"data", Kind::Value},  {"save-dir", Kind::Value},
    {"replay", Kind::Value}, {"record", Kind::Value}, {"resume", Kind::Flag},
};

// Takes digits only, so signs and spaces fail. The limit of three characters keeps atoi at 999 or
// less; "016" passes as 16, while "0" fails the range check. A number out of range is still
// written to scale.
bool ParseScale(const std::string& text, int& scale) {
    if (text.empty() || text.size() > 3) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    scale = std::atoi(text.c_str());
    return scale >= 1 && scale <= kMaxScale;
}

// Stores one option in o; a repeated option overwrites the earlier one, so of --window and
// --fullscreen the last wins. The scale branch is entered only when parsing fails; a good scale is
// stored by the condition itself.
bool Apply(const std::string& name, const std::string& value, Options& o, std::string& error) {
    if (name == "help") o.help = true;
    else if (name == "version") o.version = true;
    else if (name == "window") o.fullscreen = 0;
    else if (name == "fullscreen") o.fullscreen = 1;
    else if (name == "mute") o.mute = true;
    else if (name == "resume") o.resume = true;
    else if (name == "data") o.dataDir = value;
    else if (name == "save-dir") o.saveDir = value;
    else if (name == "replay") o.replayFile = value;
    else if (name == "record") o.recordFile = value;
    else if (name == "scale" && !ParseScale(value, o.scale)) {
        error = "--scale takes a whole number from 1 to " + std::to_string(kMaxScale) + ", not '" + value + "'";
        return false;
    }
    return true;
}

}  // namespace

// Works on a copy, so options stays untouched when false is returned and error holds the reason.
// The first bad argument ends the parse.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            error = "unexpected argument '" + arg + "'";
            return false;
        }
        std::size_t eq = arg.find('=');
        // For "--scale=2" eq is 7, so five characters from position 2 give "scale".
        std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
        const OptionInfo* info = nullptr;
        for (const OptionInfo& candidate : kOptions) {
            if (name == candidate.name) info = &candidate;
        }
        if (!info) {
            error = "unknown option '--" + name + "'";
            return false;
        }
        std::string value;
        if (info->kind == Kind::Flag) {
            if (eq != std::string::npos) {
                error = "--" + name + " takes no value";
                return false;
            }
        } else if (eq != std::string::npos) {
            // Only the first '=' splits: "--data=a=b" gives "a=b".
            value = arg.substr(eq + 1);
        } else if (i + 1 < argc) {
            // Stepping i keeps the loop from reading the value as an option of its own. It is
            // taken as it stands, even if it begins with "--".
            value = argv[++i];
        }
        // Catches both a missing last argument and an empty one, as in "--data=".
        if (info->kind == Kind::Value && value.empty()) {
            error = "--" + name + " needs a value";
            return false;
        }
        if (!Apply(name, value, o, error)) return false;
    }
    options = o;
    return true;
}

const char* UsageText() {
    // Static, so the pointer returned stays valid after the call.
    static const std::string text = std::string(
           "Usage: tessaveril [OPTION]...\n"
           "A 2D side-scrolling action game.\n"
           "\n"
           "  --fullscreen      play full screen (the default)\n"
           "  --window          play in a window\n"
           "  --scale N         a window N times 640 x 480 (1 to 16); implies --window\n"
           "                    unless --fullscreen is given too\n"
           "  --mute            no music and no sound effects\n"
           "  --data DIR        read the game's data set from DIR\n"
           "  --save-dir DIR    keep the saves in DIR\n"
           "  --record FILE     write this session's input to FILE, to be played back\n"
           "  --replay FILE     play a recorded session or a run file back\n"
           "  --resume          resume the session that was cut short, at the frame where\n"
           "                    its journal ends\n"
           "  --help            show this help and end\n"
           "  --version         show the version and end\n"
           "\n") + PlayerFoldersText();
    return text.c_str();
}

void ApplyOptions(const Options& options, LaunchSettings& settings) {
    if (options.scale > 0) {
        settings.scale = options.scale;
        settings.fullscreen = 0;  // a window of that size, unless full screen is asked for too
    }
    // Must follow the scale step: --scale 2 --fullscreen sets 0 there, then 1 here. A negative
    // value leaves the setting alone.
    if (options.fullscreen >= 0) settings.fullscreen = options.fullscreen;
    if (options.mute) settings.musicVolume = settings.effectVolume = 0;
    settings.recordFile = options.recordFile;
    settings.replayFile = options.replayFile;
}
