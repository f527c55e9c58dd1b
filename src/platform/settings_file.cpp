// The player's settings file.
#include "platform/settings_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/platform_internal.h"
#include "platform/player_folders.h"

namespace {

// The actions a player binds, and the pad bit each sets.
struct Action {
    // The part of a setting's name after "key_" or "button_", so one row serves both the keyboard
    // and the controller line of an action.
    const char* name;
    // Bindings and their defaults are looked up by this bit, not by the row's place in the table.
    std::uint32_t bit;
};
constexpr Action kActions[] = {
    {"left", 0x0002},   {"right", 0x0004}, {"up", 0x0008},    {"down", 0x0001},
    {"attack", 0x0010}, {"jump", 0x0020},  {"magic", 0x0040}, {"pause", kPadEscape},
};

// '\r' counts as blank so that a file with Windows line ends reads the same: getline leaves it at
// the end of each line.
std::string Trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// An empty value gives no items. A gap between commas gives an empty item, which ParseInputs
// refuses, but one comma at the very end adds nothing: "Z," is just Z.
std::vector<std::string> SplitList(const std::string& value) {
    std::vector<std::string> items;
    std::stringstream in(value);
    std::string item;
    while (std::getline(in, item, ',')) items.push_back(Trim(item));
    return items;
}

bool ParseNumber(const std::string& text, int low, int high, int& out) {
    // Four digits at most keep atoi far from overflow. Leading zeros count towards the four:
    // "0100" is 100, "00100" is refused. Signs and inner blanks fail the digit check below.
    if (text.empty() || text.size() > 4) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    int v = std::atoi(text.c_str());
    if (v < low || v > high) return false;
    // Written only after every check, so a refused value leaves the caller's setting as it was.
    out = v;
    return true;
}

std::string KeyNames(const std::vector<int>& keys) {
    std::string out;
    for (int k : keys) out += (out.empty() ? "" : ", ") + std::string(SDL_GetScancodeName(static_cast<SDL_Scancode>(k)));
    return out;
}

std::string ButtonNames(const std::vector<int>& buttons) {
    std::string out;
    for (int b : buttons) {
        // SDL returns null for a button it has no name for, and a std::string must not be built
        // from null.
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
        out += (out.empty() ? "" : ", ") + std::string(name ? name : "");
    }
    return out;
}

// The inputs of a binding's value, by SDL's names; false on a name SDL does not know.
bool ParseInputs(const std::string& value, bool keys, std::vector<int>& inputs, std::string& bad) {
    inputs.clear();
    for (const std::string& name : SplitList(value)) {
        int input = keys ? static_cast<int>(SDL_GetScancodeFromName(name.c_str()))
                         : static_cast<int>(SDL_GameControllerGetButtonFromString(name.c_str()));
        bool unknown = keys ? input == SDL_SCANCODE_UNKNOWN : input == SDL_CONTROLLER_BUTTON_INVALID;
        if (name.empty() || unknown) {
            // One bad name refuses the whole list. The names before it are already in `inputs`, so
            // the caller must not use that after false.
            bad = name;
            return false;
        }
        inputs.push_back(input);
    }
    // A value without names fails too, with `bad` left as it came; ApplySetting tells this case by
    // the empty value and words its message for it.
    return !inputs.empty();
}

// Applies one "name = value" setting; "" when it was used, else what is wrong with it.
std::string ApplySetting(const std::string& name, const std::string& value, LaunchSettings& s, bool bind) {
    if (name == "display") {
        if (value == "fullscreen") s.fullscreen = 1;
        else if (value == "window") s.fullscreen = 0;
        else return "display is 'fullscreen' or 'window', not '" + value + "'";
        return {};
    }
    if (name == "scale") {
        if (!ParseNumber(value, 0, 16, s.scale)) return "scale is a whole number from 0 to 16, not '" + value + "'";
        return {};
    }
    if (name == "music_volume" || name == "effect_volume") {
        // A reference to the chosen field, so that both volumes share one range check and
        // ParseNumber writes straight into the settings.
        int& volume = name == "music_volume" ? s.musicVolume : s.effectVolume;
        if (!ParseNumber(value, 0, 100, volume)) return name + " is a whole number from 0 to 100, not '" + value + "'";
        return {};
    }
    for (const Action& a : kActions) {
        // The full name must match: "key_jump" picks the jump row as keys, "button_jump" the same
        // row as buttons, and "jump" alone falls through to the unknown setting.
        bool keys = name == std::string("key_") + a.name;
        bool buttons = name == std::string("button_") + a.name;
        if (!keys && !buttons) continue;
        std::vector<int> inputs;
        std::string bad;
        if (!ParseInputs(value, keys, inputs, bad)) {
            return value.empty() ? name + " names no " + (keys ? "key" : "button")
                                 : "unknown " + std::string(keys ? "key" : "button") + " '" + bad + "' for " + name;
        }
        // Placed after ParseInputs so that a check without binding still reports bad names.
        if (!bind) return {};
        if (keys) BindKeys(a.bit, inputs);
        else BindButtons(a.bit, inputs);
        return {};
    }
    return "unknown setting '" + name + "'";
}

}  // namespace

// The values come from a fresh LaunchSettings and the default bindings, so the written file
// follows a change of either. The names must stay those ApplySetting accepts, or the game would
// warn about its own file.
std::string DefaultSettingsText() {
    LaunchSettings d;
    std::string t =
        "# Tessaveril settings: one \"name = value\" a line; '#' starts a comment.\n"
        "# Options on the command line win over this file. Delete it to get the defaults back.\n"
        "\n"
        "# fullscreen or window\n"
        "display = " + std::string(d.fullscreen ? "fullscreen" : "window") + "\n"
        "# The window's size, in multiples of 640 x 480 (1 to 16); 0 lets the desktop choose.\n"
        "scale = " + std::to_string(d.scale) + "\n"
        "# Volumes from 0 (silent) to 100.\n"
        "music_volume = " + std::to_string(d.musicVolume) + "\n"
        "effect_volume = " + std::to_string(d.effectVolume) + "\n"
        "\n"
        "# Keyboard keys for each action, by their names (Left, Z, Space, Keypad 4, Return, ...),\n"
        "# several separated by commas. Keys go by their place on the keyboard.\n";
    // KeyNames joins with ", ", which SplitList takes apart again and trims.
    for (const Action& a : kActions) t += std::string("key_") + a.name + " = " + KeyNames(DefaultKeys(a.bit)) + "\n";
    t += "\n"
         "# Controller buttons for each action, by position: a (bottom), b (right), x (left),\n"
         "# y (top), back, start, leftshoulder, rightshoulder, leftstick, rightstick, dpup,\n"
         "# dpdown, dpleft, dpright. The left stick always moves her too.\n";
    for (const Action& a : kActions)
        t += std::string("button_") + a.name + " = " + ButtonNames(DefaultButtons(a.bit)) + "\n";
    return t;
}

void LoadSettingsFile(const std::string& path, LaunchSettings& settings, std::vector<std::string>& warnings) {
    std::ifstream in(path);
    if (!in) {
        std::size_t slash = path.rfind('/');
        // The result can be ignored: without the folder the file below does not open, and nothing
        // is written.
        if (slash != std::string::npos) MakeFolders(path.substr(0, slash));
        std::ofstream out(path);
        if (out) out << DefaultSettingsText();
        // The settings keep the values they came with, and no warning is added even when the file
        // could not be written.
        return;
    }
    ReadSettings(in, path, settings, warnings);
}

void ReadSettings(std::istream& in, const std::string& name, LaunchSettings& settings,
                  std::vector<std::string>& warnings, bool bind) {
    std::string line;
    // Blank and comment lines are counted too, so a warning's number is the one a text editor
    // shows.
    for (int number = 1; std::getline(in, line); ++number) {
        std::size_t hash = line.find('#');
        // Without a '#', `hash` is npos and substr takes the whole line. A '#' after a value cuts
        // it as well: "scale = 2 # big" leaves "scale = 2".
        std::string text = Trim(line.substr(0, hash));
        if (text.empty()) continue;
        // Only the first '=' divides the line, so "key_jump = =" has the value "=". For display,
        // scale and volumes, a later usable line replaces an earlier one.
        std::size_t eq = text.find('=');
        std::string problem;
        if (eq == std::string::npos) {
            problem = "not a \"name = value\" line";
        } else {
            problem = ApplySetting(Trim(text.substr(0, eq)), Trim(text.substr(eq + 1)), settings, bind);
        }
        if (!problem.empty()) {
            warnings.push_back(name + ":" + std::to_string(number) + ": " + problem + "; the default is used");
        }
    }
}
