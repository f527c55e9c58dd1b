/*
 * Puts a kept state into the running game, and turns a PlayState into the text of its file and
 * back. The writer lays down the format, the build, the frames to rerun, the input count, the
 * state, the run and a checksum; the reader takes them in that same order, so the two must change
 * together. It tells of a wrong format or build before it looks at the checksum, and parses the
 * rest only once the checksum holds.
 */
#include "sim/play_state.h"

#include <cstring>
#include <sstream>

#include "world/map_loader.h"

namespace {

constexpr const char* kMagic = "tessaveril-state";
// Bounds the count a file may ask for, and with it the loop that reads the words.
constexpr std::size_t kMaxRerun = 100000;

bool Word(std::istringstream& line, std::string& word) { return static_cast<bool>(line >> word); }

}  // namespace

void PutPlayState(const GameState& state) {
    const std::uint32_t tick = game.lastTick;
    // Read before the copy overwrites it: it tells which map the pictures now in place belong to.
    const std::int8_t loadedMap = game.mapId;
    // Only a place to set the pictures aside. They belong to the running program, and those in the
    // state copied in must not replace them.
    WorldState layers;
    std::memcpy(layers.skyImages, game.skyImages, sizeof layers.skyImages);
    layers.middleImage = game.middleImage;
    std::memcpy(layers.mapStrips, game.mapStrips, sizeof layers.mapStrips);

    std::memcpy(static_cast<void*>(&game), &state, sizeof game);
    game.lastTick = tick;
    std::memcpy(game.skyImages, layers.skyImages, sizeof layers.skyImages);
    game.middleImage = layers.middleImage;
    std::memcpy(game.mapStrips, layers.mapStrips, sizeof layers.mapStrips);
    // Runs after the copy, when game.mapId is already the state's. Going from map 3 to map 5 loads
    // pictures; going back within map 3 keeps those just restored.
    if (game.mapId != loadedMap) LoadMapPictures();
    ChooseMusic();
}

std::string WritePlayState(const PlayState& s) {
    std::string out = std::string(kMagic) + " " + std::to_string(kStateFormat) + "\n";
    out += "build " + std::string(BuildVersion()) + "\n";
    out += "rerun " + std::to_string(s.rerun.size());
    char word[16];
    for (std::uint32_t k : s.rerun) {
        std::snprintf(word, sizeof word, " %08x", k);
        out += word;
    }
    out += "\n";
    out += "input " + std::to_string(s.input) + "\n";
    // The struct's memory as it lies, so its meaning depends on the layout of GameState in this
    // build; the build line and the size guard that on reading.
    std::string bytes(reinterpret_cast<const char*>(&s.base), sizeof s.base);
    out += "state " + std::to_string(bytes.size()) + " " + Hex(bytes) + "\n";
    std::string run = WriteRun(s.run);
    // The run spans several lines and goes in as it is, so its size in bytes comes first to tell
    // the reader where it stops.
    out += "run " + std::to_string(run.size()) + "\n" + run;
    char end[32];
    // The sum covers all written so far, including the newline before this line; the reader sums
    // the same bytes, up to where the line starts.
    std::snprintf(end, sizeof end, "end %08x\n", Checksum(out.data(), out.size()));
    return out + end;
}

bool ReadPlayState(const std::string& bytes, PlayState& state, std::string& why) {
    // Twice the limit of a run leaves room for the state in hex beside it.
    if (bytes.size() > kMaxRunBytes * 2) {
        why = "it is too large to be a state";
        return false;
    }
    // Searched from the back, because the run inside the file has an end of its own.
    std::size_t endAt = bytes.rfind("end ");
    if (bytes.compare(0, std::strlen(kMagic) + 1, std::string(kMagic) + " ") != 0) {
        why = "it is not a state of the game";
        return false;
    }
    // The version first, whatever else the file holds: another build's state is told as such.
    std::istringstream in(bytes);
    std::string line, key, value;
    std::getline(in, line);
    if (line != std::string(kMagic) + " " + std::to_string(kStateFormat)) {
        why = "it is in another format (" + line.substr(std::strlen(kMagic)) + "); this build reads format " +
              std::to_string(kStateFormat);
        return false;
    }
    std::getline(in, line);
    if (line.rfind("build ", 0) != 0) {
        why = "it is damaged: it names no build";
        return false;
    }
    std::string build = line.substr(6);
    if (build != BuildVersion()) {
        why = "it was kept by version " + build + "; this is version " + BuildVersion();
        return false;
    }
    if (endAt == std::string::npos || endAt == 0 || bytes[endAt - 1] != '\n') {
        why = "it is damaged: it has no end";
        return false;
    }
    unsigned long crc = 0;
    char tail[2] = {};
    // The line is 13 bytes: "end " is 4, the sum 8, the newline 1. Both conversions must succeed
    // and the file must stop right there, so bytes added after it are refused too.
    if (std::sscanf(bytes.c_str() + endAt, "end %8lx%1[\n]", &crc, tail) != 2 || endAt + 13 != bytes.size() ||
        Checksum(bytes.data(), endAt) != crc) {
        why = "it is damaged: its checksum does not match";
        return false;
    }
    // Filled apart and moved into `state` after the last check, so that a failure on the way
    // leaves the caller's state untouched.
    PlayState s;
    std::getline(in, line);
    std::istringstream rerun(line);
    std::size_t count = 0;
    if (!Word(rerun, key) || key != "rerun" || !(rerun >> count) || count > kMaxRerun) {
        why = "it is damaged: no frames to run again";
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t k = 0;
        // The count before was read as decimal; std::hex holds for the words from here on, so
        // "00000010" is 16.
        if (!(rerun >> std::hex >> k)) {
            why = "it is damaged: a frame to run again is not one";
            return false;
        }
        s.rerun.push_back(k);
    }
    std::getline(in, line);
    if (std::sscanf(line.c_str(), "input %lld", &s.input) != 1 || s.input < 0) {
        why = "it is damaged: no count of input frames";
        return false;
    }
    std::getline(in, line);
    std::istringstream stateLine(line);
    std::size_t size = 0;
    std::string hex, raw;
    // The size counts bytes, not hex digits: 21760 goes with 43520 digits. Both it and the decoded
    // length must equal sizeof(GameState), or the copy below would read past the bytes or leave
    // part of base unset.
    if (!Word(stateLine, key) || key != "state" || !(stateLine >> size) || !Word(stateLine, hex) ||
        size != sizeof(GameState) || !Unhex(hex, raw) || raw.size() != size) {
        why = "it is damaged: its state of the game is not this build's";
        return false;
    }
    std::memcpy(static_cast<void*>(&s.base), raw.data(), size);
    std::getline(in, line);
    std::size_t runSize = 0;
    if (std::sscanf(line.c_str(), "run %zu", &runSize) != 1) {
        why = "it is damaged: it carries no run";
        return false;
    }
    // The stream now stands just after the newline of the "run" line, at the run's first byte.
    std::size_t runAt = static_cast<std::size_t>(in.tellg());
    // The run must reach exactly to the end line: one of 1234 bytes that starts at 44000 needs
    // endAt to be 45234. A longer or shorter size is refused.
    if (runAt + runSize != endAt) {
        why = "it is damaged: its run is cut short";
        return false;
    }
    std::string runWhy;
    if (!ReadRun(bytes.substr(runAt, runSize), s.run, runWhy)) {
        why = "its run " + runWhy;
        return false;
    }
    // PutPlayState sets up the pictures and music of a map in play, so a state from another screen
    // is refused even when its file is whole.
    if (s.base.screen != Screen::Play) {
        why = "it is damaged: it is not a state of play";
        return false;
    }
    state = std::move(s);
    return true;
}

std::string QuickStatePath(const std::string& saveDir, int slot) {
    return saveDir + "/quick" + std::to_string(slot) + ".state";
}
