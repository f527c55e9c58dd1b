/*
 * Turns script text into the list of commands that the runner carries out, and translates key and
 * screen names both ways through two tables. ParseScript takes one line at a time: it cuts the
 * comment, lets the first word choose the kind, reads the remaining words for that kind and
 * appends the command. The first bad line ends the parse, and commands from earlier lines stay in
 * the vector, so a caller must heed the result. LoadScript supplies the text and puts the source's
 * name before the message.
 */
#include "sim/script.h"

#include <iostream>
#include <sstream>

#include "sim/fields.h"
#include "sim/run_file.h"

namespace {

struct KeyName {
    const char* name;
    std::uint32_t bit;
};

// Each key has a bit of its own, so held keys combine with OR. The order here is also the order in
// which KeyNames writes them.
constexpr KeyName kKeys[] = {
    {"down", 0x0001}, {"left", 0x0002}, {"right", 0x0004}, {"up", 0x0008},
    {"z", 0x0010},    {"x", 0x0020},    {"c", 0x0040},     {"a", 0x0080},
    {"s", 0x0100},    {"d", 0x0200},    {"q", 0x0400},     {"w", 0x0800},
    {"esc", 0x1000},  {"space", 0x2000},
};

struct ScreenNameRow {
    const char* name;
    Screen screen;
};

// Screen::None has no row, which lets ScreenFromName return it for an unknown name.
constexpr ScreenNameRow kScreens[] = {
    {"loading", Screen::Loading}, {"title", Screen::Title}, {"caption", Screen::Caption},
    {"play", Screen::Play},       {"defeat", Screen::Defeat},
};

// Reads the keys that end a Frames or Wait line; "-" or nothing is no key.
bool ReadKeys(std::istringstream& words, std::uint32_t& keys, std::string& bad) {
    keys = 0;
    for (std::string w; words >> w;) {
        if (w == "-") continue;
        // No row has a zero bit, so 0 can only mean an unknown name.
        std::uint32_t bit = KeyBit(w);
        if (bit == 0) {
            bad = w;
            return false;
        }
        // "right z" gives 0x0004 | 0x0010 = 0x0014; naming a key twice changes nothing.
        keys |= bit;
    }
    return true;
}

bool ParseCount(const std::string& word, long long& count) {
    // Twelve digits at most, 999999999999, fit a long long, so std::stoll below cannot throw for
    // range. Signs are refused as well: "-5" is not a count, and as a first word it ends up as an
    // unknown command.
    if (word.empty() || word.size() > 12) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    count = std::stoll(word);
    return true;
}

}  // namespace

std::uint32_t KeyBit(const std::string& name) {
    for (const KeyName& k : kKeys)
        if (name == k.name) return k.bit;
    return 0;
}

Screen ScreenFromName(const std::string& name) {
    for (const ScreenNameRow& s : kScreens)
        if (name == s.name) return s.screen;
    return Screen::None;
}

const char* ScreenName(Screen screen) {
    for (const ScreenNameRow& s : kScreens)
        if (screen == s.screen) return s.name;
    // Also the answer for a screen that has no row.
    return "none";
}

bool ParseScript(std::istream& in, std::vector<Command>& commands, std::string& error) {
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so messages give the line's place in the text.
        ++lineNumber;
        // A # cuts the line even inside a word: "shot a#b" is read as "shot a".
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;

        Command c{};
        c.line = lineNumber;
        std::string bad;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        // A line such as "12 right z" starts with its count and has no command word: 12 frames
        // with keys 0x0014. A count of 0 is accepted, and the runner steps over it without using
        // an input frame.
        if (ParseCount(first, c.count)) {
            c.kind = CommandKind::Frames;
            if (!ReadKeys(words, c.keys, bad)) return fail("unknown key '" + bad + "'");
        } else if (first == "wait") {
            c.kind = CommandKind::Wait;
            std::string screen;
            words >> screen;
            c.screen = ScreenFromName(screen);
            // A missing screen name arrives here as an empty word and is refused the same way.
            if (c.screen == Screen::None) return fail("unknown screen '" + screen + "'");
            if (!ReadKeys(words, c.keys, bad)) return fail("unknown key '" + bad + "'");
        } else if (first == "dump" || first == "quit") {
            c.kind = first == "dump" ? CommandKind::Dump : CommandKind::Quit;
            if (words >> bad) return fail("unexpected '" + bad + "'");
        } else if (first == "rewind") {
            c.kind = CommandKind::Rewind;
            std::string count;
            // Unlike a Frames line, a rewind refuses a count of 0.
            if (!(words >> count) || !ParseCount(count, c.count) || c.count == 0)
                return fail("rewind needs a count of input frames");
            if (words >> bad) return fail("unexpected '" + bad + "'");
        } else if (first == "shot" || first == "state-save" || first == "state-load") {
            c.kind = first == "shot" ? CommandKind::Shot
                                     : first == "state-save" ? CommandKind::StateSave : CommandKind::StateLoad;
            // Names are single words, so one with a space in it fails on the next line as
            // unexpected text.
            if (!(words >> c.name)) return fail(first + " needs a file name");
            if (words >> bad) return fail("unexpected '" + bad + "'");
        } else if (first == "set") {
            c.kind = CommandKind::Set;
            if (!(words >> c.name >> c.value)) return fail("set needs a name and a value");
            if (words >> bad) return fail("unexpected '" + bad + "'");
            std::string why;
            // Checked while parsing, so a bad setting stops the script before its first frame
            // rather than in the middle of play.
            if (!CheckSettable(c.name, c.value, why)) return fail(why);
        } else {
            return fail("unknown command '" + first + "'");
        }
        commands.push_back(c);
    }
    return true;
}

bool LoadScript(const char* path, std::vector<Command>& commands, std::string& error) {
    std::string message;
    bool parsed;
    if (std::string(path) == "-") {
        parsed = ParseScript(std::cin, commands, message);
    } else {
        std::string text;
        if (!ReadWholeFile(path, text)) {
            error = std::string("cannot read ") + path;
            return false;
        }
        std::istringstream file(text);
        parsed = ParseScript(file, commands, message);
    }
    if (!parsed) error = std::string(path) + ": " + message;
    return parsed;
}

std::string KeyNames(std::uint32_t keys) {
    std::string names;
    for (const KeyName& k : kKeys) {
        // For 0x0014 only "right" and "z" pass, giving "right z".
        if (!(keys & k.bit)) continue;
        if (!names.empty()) names += ' ';
        names += k.name;
    }
    // ReadKeys skips "-", so the result can be put back into a script line even when no key is
    // held.
    return names.empty() ? "-" : names;
}
