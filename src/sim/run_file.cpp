/*
 * Turns a run into text and back, and moves its starting files between memory and disk.
 * ReadStartingFiles fills a GameRun, AddInputFrame and CutInput lengthen and shorten its input,
 * and WriteRun writes it out, closed by a CRC-32. ReadRun goes the other way: it takes the text
 * apart with the small parsers above it and hands over a run only when every check has passed.
 * From a run in memory, PutStartingFiles writes the save files into a folder and RunCommands makes
 * the commands that play the input. The functions that change the input keep `frames` equal to the
 * sum of its runs' counts.
 */
#include "sim/run_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/host_files.h"
#include "platform/launch.h"
#include "platform/settings_file.h"
#include "save/save_check.h"
#include "save/save_io.h"

#ifndef TESS_VERSION
#error "TESS_VERSION names the build's version"
#endif

namespace {

constexpr const char* kMagic = "tessaveril-run";
constexpr std::uint32_t kNamedKeys = 0x3FFF;  // the keys a run line can name (script.cpp)

const char kHexDigits[] = "0123456789abcdef";

}  // namespace

std::string Hex(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    // Read as unsigned char: in a signed one a byte such as 0xE9 would be negative, and so would
    // its index into the digits. Here it gives 14 and 9, written "e9".
    for (unsigned char b : bytes) {
        out += kHexDigits[b >> 4];
        out += kHexDigits[b & 15];
    }
    return out;
}

// Capitals give -1 like any stray character, so a byte has one spelling, the one Hex writes.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// An odd length leaves bytes untouched, but a bad digit leaves in it what was decoded before, so
// it is the whole text only on true.
bool Unhex(const std::string& text, std::string& bytes) {
    if (text.size() % 2 != 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

std::uint32_t Checksum(const char* bytes, std::size_t size) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(size)));
}

namespace {

// A plain decimal count from 1 to limit.
bool ParseCount(const std::string& word, long long limit, long long& count) {
    // A leading zero is refused, and with it 0 itself. Twelve digits fit a long long with room to
    // spare, so stoll below cannot overflow.
    if (word.empty() || word.size() > 12 || word[0] == '0') return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    count = std::stoll(word);
    // count is set even when it is over the limit: only the result tells whether to use it.
    return count <= limit;
}

// The lines of the text between the header and the end line, split on '\n' alone.
std::vector<std::string> Lines(const std::string& text) {
    // The text must be empty or end in '\n': without one, find gives npos, npos + 1 wraps to 0 and
    // the loop starts over. ReadRun keeps to this by asking for a '\n' right before the end line.
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t nl = text.find('\n', at);
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return lines;
}

// "file NAME -" or "file NAME SIZE HEX"; "settings -" or "settings SIZE HEX".
bool ReadBlob(const std::string& line, const std::string& head, std::size_t limit, bool& present,
              std::string& bytes) {
    if (line.compare(0, head.size() + 1, head + " ") != 0) return false;
    std::string rest = line.substr(head.size() + 1);
    if (rest == "-") {
        present = false;
        bytes.clear();
        return true;
    }
    std::size_t space = rest.find(' ');
    long long size = 0;
    if (space == std::string::npos) {
        // ParseCount refuses 0, so an empty file has this form of its own, which keeps it apart
        // from "-", a file that is absent.
        if (rest != "0") return false;  // an empty file: "0" and nothing after it
        present = true;
        bytes.clear();
        return true;
    }
    if (!ParseCount(rest.substr(0, space), static_cast<long long>(limit), size)) return false;
    // The size has to agree with the digits: "5 6e01000000" has ten of them, which make five
    // bytes.
    if (!Unhex(rest.substr(space + 1), bytes) || bytes.size() != static_cast<std::size_t>(size)) return false;
    present = true;
    return true;
}

// run is filled while the words are read, so after false it may hold half a line. Each key adds
// its bit; a key named twice, or a count with no word after it, is refused.
bool ReadInputLine(const std::string& line, InputRun& run) {
    std::size_t space = line.find(' ');
    if (space == std::string::npos) return false;
    if (!ParseCount(line.substr(0, space), kMaxRunFrames, run.frames)) return false;
    std::istringstream words(line.substr(space + 1));
    run.keys = 0;
    int names = 0;
    for (std::string w; words >> w; ++names) {
        if (w == "-") {
            // "-" means no keys and must stand alone: names > 0 catches one that follows a key,
            // the extra read one that has a word after it.
            if (names > 0 || (words >> w)) return false;
            return true;
        }
        std::uint32_t bit = KeyBit(w);
        if (bit == 0 || (run.keys & bit)) return false;
        run.keys |= bit;
    }
    return names > 0;
}

std::string SaveFilePath(const std::string& folder, const char* name) { return folder + "/" + name; }

}  // namespace

// Words are taken in pairs, so "rewind 3 loads 1" makes two. An empty mark has none and fails,
// which is why WriteRun leaves the aids line out when there are no aids.
bool ReadAidsMark(const std::string& mark) {
    std::istringstream words(mark);
    std::string name, count;
    int pairs = 0;
    while (words >> name) {
        long long n = 0;
        if (!(words >> count) || !ParseCount(count, kMaxRunFrames, n)) return false;
        bool known = false;
        for (const char* k : kAidsMarkNames) known = known || name == k;
        if (!known) return false;
        ++pairs;
    }
    return pairs > 0;
}

const char* const kRunFileNames[kRunFileCount] = {
    "file1.dat", "file2.dat", "file3.dat", "file4.dat", "start1.dat",
    "start2.dat", "start3.dat", "start4.dat", "sys.dat",
};

const char* BuildVersion() { return TESS_VERSION; }

// The total of frames is not written: ReadRun adds it up again from the input lines.
std::string WriteRun(const GameRun& run) {
    std::string out = std::string(kMagic) + " " + std::to_string(kRunFormat) + "\n";
    out += "build " + run.build + "\n";
    if (!run.aids.empty()) out += "aids " + run.aids + "\n";
    for (int i = 0; i < kRunFileCount; ++i) {
        const RunFile& f = run.files[i];
        out += std::string("file ") + kRunFileNames[i] + " ";
        if (!f.present) out += "-";
        else if (f.bytes.empty()) out += "0";
        else out += std::to_string(f.bytes.size()) + " " + Hex(f.bytes);
        out += "\n";
    }
    if (!run.hasSettings) out += "settings -\n";
    else if (run.settings.empty()) out += "settings 0\n";
    else out += "settings " + std::to_string(run.settings.size()) + " " + Hex(run.settings) + "\n";
    out += "input\n";
    for (const InputRun& r : run.input) out += std::to_string(r.frames) + " " + KeyNames(r.keys) + "\n";
    char end[32];
    // Summed while out stops just before the end line, so the line does not cover itself. The
    // zeros of %08x keep it at the 13 bytes ReadRun counts back from the end.
    std::snprintf(end, sizeof end, "end %08x\n", Checksum(out.data(), out.size()));
    return out + end;
}

// The format and the build are compared before the checksum, so a run from another version is
// refused for its version and not as damaged.
bool ReadRun(const std::string& bytes, GameRun& result, std::string& why) {
    if (bytes.size() > kMaxRunBytes) {
        why = "it is larger than any run (" + std::to_string(kMaxRunBytes >> 20) + " MB)";
        return false;
    }
    // The header: the format's name and version, then the build's version.
    std::size_t first = bytes.find('\n');
    std::string magic = bytes.substr(0, first);
    std::string prefix = std::string(kMagic) + " ";
    if (first == std::string::npos || magic.compare(0, prefix.size(), prefix) != 0) {
        why = "it is not a Tessaveril run";
        return false;
    }
    long long format = 0;
    if (!ParseCount(magic.substr(prefix.size()), 1000000, format)) {
        why = "it is not a Tessaveril run";
        return false;
    }
    if (format != kRunFormat) {
        why = "it is a run of format " + std::to_string(format) + ", and this version of Tessaveril (" +
              BuildVersion() + ") reads format " + std::to_string(kRunFormat);
        return false;
    }
    std::size_t second = bytes.find('\n', first + 1);
    // The limit of 70 is 6 characters for "build " and 64 for the version, which also bounds what
    // the message below repeats.
    std::string buildLine = bytes.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (second == std::string::npos || buildLine.compare(0, 6, "build ") != 0 || buildLine.size() > 70) {
        why = "it is damaged (no build version)";
        return false;
    }
    std::string build = buildLine.substr(6);
    if (build != BuildVersion()) {
        why = "it was played by version " + build + " of Tessaveril, and this is version " + BuildVersion();
        return false;
    }

    // The end line and the checksum over everything before it.
    constexpr std::size_t kEndLine = 13;  // "end xxxxxxxx\n"
    if (bytes.size() < kEndLine || bytes.back() != '\n' || bytes.compare(bytes.size() - kEndLine, 4, "end ") != 0 ||
        (bytes.size() > kEndLine && bytes[bytes.size() - kEndLine - 1] != '\n')) {
        why = "it is cut short (no end line)";
        return false;
    }
    // In a run of 500 bytes body is 487: the sum covers bytes 0 to 486, "end " starts at 487, the
    // eight digits at 491, and the last '\n' is byte 499.
    std::size_t body = bytes.size() - kEndLine;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%08x", Checksum(bytes.data(), body));
    if (bytes.compare(body + 4, 8, expected) != 0) {
        why = "it is damaged (its checksum does not match)";
        return false;
    }

    // Every line, in order.
    std::vector<std::string> lines = Lines(bytes.substr(second + 1, body - second - 1));
    // Filled apart from result and moved into it at the very end, so a return on the way leaves
    // the caller's run alone.
    GameRun run;
    run.build = build;
    // The play aids the session used, when it used any.
    if (!lines.empty() && lines[0].compare(0, 5, "aids ") == 0) {
        if (!ReadAidsMark(lines[0].substr(5))) {
            why = "it is damaged (the line of its aids)";
            return false;
        }
        run.aids = lines[0].substr(5);
        // With this line gone, the others have the same indexes whether the run used aids or not.
        lines.erase(lines.begin());
    }
    const std::size_t headerLines = kRunFileCount + 2;  // the files, settings, "input"
    if (lines.size() < headerLines) {
        why = "it is damaged (lines are missing)";
        return false;
    }
    for (int i = 0; i < kRunFileCount; ++i) {
        RunFile& f = run.files[i];
        if (!ReadBlob(lines[i], std::string("file ") + kRunFileNames[i], 4096, f.present, f.bytes)) {
            why = std::string("it is damaged (the line of ") + kRunFileNames[i] + ")";
            return false;
        }
        // A file that is present but empty still goes through the game's check.
        if (!f.present) continue;
        const char* bad = CheckSaveFile(kRunFileNames[i], reinterpret_cast<const unsigned char*>(f.bytes.data()),
                                        f.bytes.size());
        if (bad) {
            why = std::string("its ") + kRunFileNames[i] + " is no save file of the game (" + bad + ")";
            return false;
        }
    }
    if (!ReadBlob(lines[kRunFileCount], "settings", kMaxRunSettingsBytes, run.hasSettings, run.settings)) {
        why = "it is damaged (the line of its settings)";
        return false;
    }
    if (run.hasSettings) {
        // Read only for the warnings: the values are dropped, and a single warning refuses the
        // run.
        LaunchSettings unused;
        std::vector<std::string> warnings;
        std::istringstream text(run.settings);
        ReadSettings(text, "settings", unused, warnings, false);
        if (!warnings.empty()) {
            why = "its settings cannot be read (" + warnings.front() + ")";
            return false;
        }
    }
    if (lines[kRunFileCount + 1] != "input") {
        why = "it is damaged (no input)";
        return false;
    }
    for (std::size_t i = headerLines; i < lines.size(); ++i) {
        InputRun r{};
        if (!ReadInputLine(lines[i], r)) {
            why = "it is damaged (input line " + std::to_string(i - headerLines + 1) + ")";
            return false;
        }
        // ParseCount holds each count to kMaxRunFrames, 72,000,000, so the sum is at most twice
        // that when it is checked and cannot overflow.
        run.frames += r.frames;
        if (run.frames > kMaxRunFrames) {
            why = "it is longer than any run (100 hours)";
            return false;
        }
        run.input.push_back(r);
    }
    result = std::move(run);
    return true;
}

void AddInputFrame(GameRun& run, std::uint32_t keys) {
    // Bits that no line can name are dropped first, so frames that differ only in those join one
    // run, and the run reads back from its text as it was.
    keys &= kNamedKeys;
    ++run.frames;
    if (!run.input.empty() && run.input.back().keys == keys) {
        ++run.input.back().frames;
        return;
    }
    run.input.push_back({1, keys});
}

// With runs of 120 and 5 frames, keeping 118 takes the 5 away whole, then 2 off the 120. Asking
// for more frames than there are changes nothing.
void CutInput(GameRun& run, long long frames) {
    if (frames < 0) frames = 0;
    // From the end: a rewind cuts a few frames off a long run at every step.
    while (run.frames > frames && !run.input.empty()) {
        InputRun& last = run.input.back();
        long long cut = std::min(last.frames, run.frames - frames);
        last.frames -= cut;
        run.frames -= cut;
        // A run of 0 frames must not stay, since ReadInputLine would refuse its line. `last` is
        // dead after the pop, so it is taken anew at each turn.
        if (last.frames == 0) run.input.pop_back();
    }
}

std::vector<Command> RunCommands(const GameRun& run) {
    std::vector<Command> commands;
    commands.reserve(run.input.size());
    int line = kRunFileCount + 4;
    for (const InputRun& r : run.input) {
        Command c{};
        c.kind = CommandKind::Frames;
        c.line = ++line;
        c.count = r.frames;
        c.keys = r.keys;
        commands.push_back(c);
    }
    return commands;
}

// compare stops at the end of a shorter text, so a short or empty one is simply unequal. The
// number after the name is not looked at: a run of another format still counts as a run.
bool LooksLikeRun(const std::string& bytes) {
    return bytes.compare(0, std::strlen(kMagic) + 1, std::string(kMagic) + " ") == 0;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::FILE* in = OpenFile(path, "rb");
    if (!in) return false;
    // The one byte past the limit lets ReadRun see that a file is too large; cut at the limit, it
    // would pass for one of just that size.
    bytes.assign(kMaxRunBytes + 1, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    bool ok = !std::ferror(in);
    std::fclose(in);
    return ok;
}

void ReadStartingFiles(const std::string& saveDir, const std::string& settingsFile, GameRun& run) {
    run.build = BuildVersion();
    for (int i = 0; i < kRunFileCount; ++i) {
        RunFile& f = run.files[i];
        f.present = ReadWholeFile(SaveFilePath(saveDir, kRunFileNames[i]), f.bytes);
        // Over 4096 bytes, the limit ReadRun sets, a file counts as absent. The reset also drops
        // bytes left by a failed read, which would make two absent files compare as different.
        if (!f.present || f.bytes.size() > 4096) f = RunFile{};
    }
    run.hasSettings = !settingsFile.empty() && ReadWholeFile(settingsFile, run.settings) &&
                      run.settings.size() <= kMaxRunSettingsBytes;
    if (!run.hasSettings) run.settings.clear();
}

// Only present files are written: one already in the folder under an absent file's name stays. A
// failure stops the loop and leaves the files written before it.
bool PutStartingFiles(const GameRun& run, const std::string& folder, std::string& why) {
    for (int i = 0; i < kRunFileCount; ++i) {
        const RunFile& f = run.files[i];
        if (!f.present) continue;
        std::string path = SaveFilePath(folder, kRunFileNames[i]);
        if (!WriteSaveFile(path.c_str(), reinterpret_cast<const unsigned char*>(f.bytes.data()), f.bytes.size())) {
            why = "cannot write " + path;
            return false;
        }
    }
    return true;
}

std::string FirstDifferentFile(const std::string& folder, const std::string& other) {
    for (const char* name : kRunFileNames) {
        // New at each name, because ReadWholeFile leaves the string as it was when a file does not
        // open, and the last file's bytes would be compared again.
        std::string a, b;
        bool hasA = ReadWholeFile(SaveFilePath(folder, name), a);
        bool hasB = ReadWholeFile(SaveFilePath(other, name), b);
        // The flags are compared as well as the bytes, since an absent file and an empty one both
        // give an empty string.
        if (hasA != hasB || a != b) return name;
    }
    return "";
}
