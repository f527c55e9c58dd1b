// The player's settings file.
#include "platform/settings_file.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/platform_internal.h"
#include "platform/player_folders.h"
#include "platform/setting_table.h"

namespace {

std::string Trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// A comma at the very end adds no item, but one inside does: "Z," gives just "Z", while "Z,,X"
// gives an empty middle item, which ParseInputs refuses. An empty value gives no items.
std::vector<std::string> SplitList(const std::string& value) {
    std::vector<std::string> items;
    std::stringstream in(value);
    std::string item;
    while (std::getline(in, item, ',')) items.push_back(Trim(item));
    return items;
}

// Four characters at most keep atoi clear of overflow, and the digit check turns away signs and
// spaces: "-1" fails, "0050" gives 50. On failure out keeps its value.
bool ParseNumber(const std::string& text, int low, int high, int& out) {
    if (text.empty() || text.size() > 4) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    int v = std::atoi(text.c_str());
    if (v < low || v > high) return false;
    out = v;
    return true;
}

// The names come joined as ParseInputs reads them back, "none" included.
std::string KeyNames(const std::vector<int>& keys) {
    std::string out;
    for (int k : keys) out += (out.empty() ? "" : ", ") + std::string(SDL_GetScancodeName(static_cast<SDL_Scancode>(k)));
    return out.empty() ? "none" : out;
}

std::string ButtonNames(const std::vector<int>& buttons) {
    std::string out;
    for (int b : buttons) {
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
        out += (out.empty() ? "" : ", ") + std::string(name ? name : "");
    }
    return out.empty() ? "none" : out;
}

// The inputs of a binding's value, by SDL's names ("none": no input at all); false on a name
// SDL does not know.
bool ParseInputs(const std::string& value, bool keys, std::vector<int>& inputs, std::string& bad) {
    inputs.clear();
    if (value == "none") return true;
    for (const std::string& name : SplitList(value)) {
        int input = keys ? static_cast<int>(SDL_GetScancodeFromName(name.c_str()))
                         : static_cast<int>(SDL_GameControllerGetButtonFromString(name.c_str()));
        bool unknown = keys ? input == SDL_SCANCODE_UNKNOWN : input == SDL_CONTROLLER_BUTTON_INVALID;
        if (name.empty() || unknown) {
            bad = name;
            return false;
        }
        inputs.push_back(input);
    }
    // An empty value gets here with no inputs and with bad empty; ApplySetting then goes by the
    // value to word its message.
    return !inputs.empty();
}

// "'a' or 'b'", "'a', 'b' or 'c'": the words a choice takes.
std::string WordList(const SettingInfo& s) {
    std::string out;
    for (int i = 0; i < s.words; ++i) {
        if (i > 0) out += i + 1 == s.words ? " or " : ", ";
        out += std::string("'") + s.word[i] + "'";
    }
    return out;
}

// Applies one "name = value" setting; "" when it was used, else what is wrong with it.
std::string ApplySetting(const std::string& name, const std::string& value, LaunchSettings& s, bool bind) {
    if (const SettingInfo* info = FindSetting(name.c_str())) {
        if (info->words > 0) {
            for (int i = 0; i < info->words; ++i) {
                if (value == info->word[i]) {
                    // With bind off, a setting that lives outside LaunchSettings is checked but
                    // not stored; the fields of s are set either way.
                    if (bind || !info->outside) info->set(s, info->value[i]);
                    return {};
                }
            }
            return name + " is " + WordList(*info) + ", not '" + value + "'";
        }
        int v = 0;
        if (!ParseNumber(value, info->low, info->high, v))
            return name + " is a whole number from " + std::to_string(info->low) + " to " + std::to_string(info->high) +
                   ", not '" + value + "'";
        if (bind || !info->outside) info->set(s, v);
        return {};
    }
    for (const BoundAction& a : kBoundActions) {
        bool keys = name == std::string("key_") + a.name;
        bool buttons = name == std::string("button_") + a.name;
        if (!keys && !buttons) continue;
        std::vector<int> inputs;
        std::string bad;
        if (!ParseInputs(value, keys, inputs, bad)) {
            return value.empty() ? name + " names no " + (keys ? "key" : "button")
                                 : "unknown " + std::string(keys ? "key" : "button") + " '" + bad + "' for " + name;
        }
        // The names have been checked by now, so a call with bind off still reports a bad one
        // while the current bindings stay as they are.
        if (!bind) return {};
        if (keys) BindKeys(a.bit, inputs);
        else BindButtons(a.bit, inputs);
        return {};
    }
    return "unknown setting '" + name + "'";
}

// The name of a "name = value" line, and where its value begins and ends; false for any other
// line.
bool SplitLine(const std::string& line, std::string& name, std::size_t& valueBegin, std::size_t& valueEnd) {
    // The text before the '#' is the start of the line, so offsets found in it hold in the whole
    // line, where RewriteSettings uses them. For "scale = 2  # big" the value runs from 8 to 9,
    // the end being one past the last character.
    std::size_t hash = line.find('#');
    std::string text = line.substr(0, hash);
    std::size_t eq = text.find('=');
    if (eq == std::string::npos) return false;
    name = Trim(text.substr(0, eq));
    if (name.empty()) return false;
    valueBegin = text.find_first_not_of(" \t", eq + 1);
    // With nothing after the '=', both offsets meet at the end of the text: an empty span where a
    // value can be put in.
    if (valueBegin == std::string::npos) valueBegin = text.size();
    std::size_t last = text.find_last_not_of(" \t\r");
    valueEnd = last == std::string::npos || last < valueBegin ? valueBegin : last + 1;
    return true;
}

}  // namespace

std::string DefaultSettingsText() {
    LaunchSettings d;
    std::string t =
        "# Tessaveril settings: one \"name = value\" a line; '#' starts a comment.\n"
        "# Options on the command line win over this file. Delete it to get the defaults back.\n"
        "# The options menu (F1, or the controller's Back) changes them and writes them here.\n";
    for (const SettingInfo* setting : AllSettings()) {
        const SettingInfo& s = *setting;
        if (s.comment) t += std::string("\n# ") + s.comment + "\n";
        t += std::string(s.name) + " = " + SettingValue(s.name, d) + "\n";
    }
    t += "\n"
         "# Keyboard keys for each action, by their names (Left, Z, Space, Keypad 4, Return, ...),\n"
         "# several separated by commas, or none. Keys go by their place on the keyboard.\n";
    // The default bindings are asked for directly, since SettingValue would give the ones in force
    // now.
    for (const BoundAction& a : kBoundActions) t += std::string("key_") + a.name + " = " + KeyNames(DefaultKeys(a.bit)) + "\n";
    t += "\n"
         "# Controller buttons for each action, by position: a (bottom), b (right), x (left),\n"
         "# y (top), back, start, leftshoulder, rightshoulder, leftstick, rightstick, dpup,\n"
         "# dpdown, dpleft, dpright. The left stick always moves her too.\n";
    for (const BoundAction& a : kBoundActions)
        t += std::string("button_") + a.name + " = " + ButtonNames(DefaultButtons(a.bit)) + "\n";
    return t;
}

// The inverse of ApplySetting: a number in digits, a choice as its word. Bindings are read from
// those in force now, not from settings. An unknown name gives an empty string.
std::string SettingValue(const std::string& name, const LaunchSettings& settings) {
    if (const SettingInfo* info = FindSetting(name.c_str())) {
        int v = info->get(settings);
        if (info->words == 0) return std::to_string(v);
        for (int i = 0; i < info->words; ++i)
            if (info->value[i] == v) return info->word[i];
        // A stored value that matches no word is written as the first one, so that the reader
        // still accepts the line.
        return info->word[0];
    }
    for (const BoundAction& a : kBoundActions) {
        if (name == std::string("key_") + a.name) return KeyNames(BoundKeys(a.bit));
        if (name == std::string("button_") + a.name) return ButtonNames(BoundButtons(a.bit));
    }
    return {};
}

// Only the value's span in a matching line changes; the player's comments, order and unknown lines
// pass through. A name found on several lines is changed on each, so the last one, which the
// reader ends with, agrees too.
std::string RewriteSettings(const std::string& text, const std::vector<std::pair<std::string, std::string>>& values) {
    std::vector<bool> written(values.size(), false);
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::size_t next = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(at, (end == std::string::npos ? text.size() : end) - at);
        std::string name;
        std::size_t begin = 0, stop = 0;
        if (SplitLine(line, name, begin, stop)) {
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (values[i].first != name) continue;
                // The rest includes a carriage return at the line's end, as the value's span stops
                // before it.
                std::string after = line.substr(stop);
                // A comment straight after the value keeps a space between them.
                if (!after.empty() && after[0] == '#') after = " " + after;
                // An empty value straight after the '=' gets a space: "mute=" becomes "mute= on",
                // while "mute=off" becomes "mute=on".
                bool bare = begin == stop && begin > 0 && line[begin - 1] == '=';
                line = line.substr(0, begin) + (bare ? " " : "") + values[i].second + after;
                written[i] = true;
            }
        }
        out += line;
        if (end != std::string::npos) out += '\n';
        at = next;
    }
    // Names the text did not have go at the end, each on its own line, after an unfinished last
    // line has been closed.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (written[i]) continue;
        if (!out.empty() && out.back() != '\n') out += '\n';
        out += values[i].first + " = " + values[i].second + "\n";
    }
    return out;
}

namespace {

// The file's bytes; false when it cannot be opened.
bool ReadWhole(const std::string& path, std::string& text) {
    std::FILE* file = OpenFile(path, "rb");
    if (!file) return false;
    text.clear();
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, n);
    std::fclose(file);
    return true;
}

}  // namespace

bool SaveSettingsFile(const std::string& path, const std::vector<std::string>& names, const LaunchSettings& settings,
                      std::string& error) {
    std::string text;
    // Without a readable file the full default text is the base, so the file made here has the
    // explanations and the other settings too.
    if (!ReadWhole(path, text)) text = DefaultSettingsText();
    std::vector<std::pair<std::string, std::string>> values;
    // Only the named settings are written; the others keep what the file says, even where settings
    // differs from it, as after a command line option.
    for (const std::string& name : names) values.emplace_back(name, SettingValue(name, settings));
    return ReplaceFileWhole(path, RewriteSettings(text, values), error);
}

void LoadSettingsFile(const std::string& path, LaunchSettings& settings, std::vector<std::string>& warnings) {
    std::string text;
    // With no file to read, the defaults are written out for the player to edit, and settings
    // stays as the caller passed it.
    if (!ReadWhole(path, text)) {
        std::size_t slash = path.rfind('/');
        if (slash != std::string::npos) MakeFolders(path.substr(0, slash));
        if (std::FILE* out = OpenFile(path, "wb")) {
            std::string text = DefaultSettingsText();
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        }
        return;
    }
    std::istringstream in(text);
    ReadSettings(in, path, settings, warnings);
}

void ReadSettings(std::istream& in, const std::string& name, LaunchSettings& settings,
                  std::vector<std::string>& warnings, bool bind) {
    std::string line;
    // Counting starts at 1 and takes in blank and comment lines, so a warning that begins
    // "tessaveril.conf:3:" points to the line an editor shows. A bad line is reported and reading
    // goes on; a name given twice ends with the later value.
    for (int number = 1; std::getline(in, line); ++number) {
        std::size_t hash = line.find('#');
        std::string text = Trim(line.substr(0, hash));
        if (text.empty()) continue;
        std::size_t eq = text.find('=');
        std::string problem;
        if (eq == std::string::npos) {
            problem = "not a \"name = value\" line";
        } else {
            // The first '=' splits the line, so the value may itself hold one: "key_jump = ="
            // passes "=" on as the key's name.
            problem = ApplySetting(Trim(text.substr(0, eq)), Trim(text.substr(eq + 1)), settings, bind);
        }
        if (!problem.empty()) {
            warnings.push_back(name + ":" + std::to_string(number) + ": " + problem + "; the default is used");
        }
    }
}
