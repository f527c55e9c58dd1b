#include "play_harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "game_state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "save/save_files.h"
#include "shell/catalogue.h"
#include "shell/game_flow.h"
#include "sim/runner.h"
#include "sim/script.h"

namespace fs = std::filesystem;

namespace {

// Key combinations of one stretch of input, chosen by the low five bits of a byte.
constexpr const char* kCombos[32] = {
    "-",         "right",       "left",    "right x", "left x",  "x",        "z",
    "right z",   "left z",      "down",    "up",      "c",       "c right",  "c left",
    "c up",      "right x z",   "down z",  "up x",    "x",       "right",    "left",
    "z x",       "down right",  "up right", "c down", "right up x", "-",     "right",
    "down x",    "left up",     "right",   "left x z",
};

// One stretch: the keys of byte b for 1 to 29 frames; Escape for a few of the 256 values.
void AppendStretch(std::string& out, std::uint8_t b, int& frames) {
    int length = 1 + (b >> 5) * 4;
    if (length > frames) length = frames;
    const char* keys = b >= 0xFC ? "esc" : kCombos[b & 31];
    out += std::to_string(length) + " " + keys + "\n";
    frames -= length;
}

}  // namespace

void EnterFuzzFolder(std::initializer_list<const char*> ownFolders) {
    const char* env = std::getenv("TESS_DATA_DIR");
    fs::path data = fs::absolute(env ? env : TESS_DATA_PATH);
    fs::path dir = fs::temp_directory_path() / ("tess-fuzz-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "savedata");
    for (const auto& entry : fs::directory_iterator(data)) {
        std::string name = entry.path().filename();
        if (name != "savedata" && name[0] != '.') fs::create_directory_symlink(entry.path(), dir / name);
    }
    // A folder of our own: each parent along the way becomes real, its entries linked.
    for (const char* folder : ownFolders) {
        fs::path rel;
        for (const fs::path& part : fs::path(folder)) {
            rel /= part;
            fs::path here = dir / rel;
            if (!fs::is_symlink(here)) continue;
            fs::path target = fs::read_symlink(here);
            fs::remove(here);
            fs::create_directory(here);
            for (const auto& entry : fs::directory_iterator(target))
                fs::create_symlink(entry.path(), here / entry.path().filename());
        }
    }
    fs::current_path(dir);
}

void StartPlayHarness(std::initializer_list<const char*> ownFolders) {
    EnterFuzzFolder(ownFolders);
    if (SysInit() == -1) {
        std::fprintf(stderr, "fuzz harness: the platform does not start\n");
        std::abort();
    }
    LoadImageCatalogue();
    LoadSoundEffects();
    LoadMusic();
    // The game computes every picture's place as always, but the pixels are not pushed: many
    // more inputs a second. The soak and the test suite draw for real.
    HeadlessSetNullDraw(true);
    // The program's own shutdown, so that what lives for the whole run is released at exit.
    std::atexit([] {
        GfxFreeAllImages(0);
        SndFreeAll(0);
        SysEnd();
    });
}

void WriteFileBytes(const char* path, const std::uint8_t* bytes, std::size_t size) {
    fs::remove(path);  // may be a link into the data set: never write through it
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

void RemoveFile(const char* path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

std::string RandomInputLines(const std::uint8_t* keys, std::size_t size, int frames,
                             std::uint32_t seed) {
    std::string out;
    seed ^= 2166136261u;
    for (std::size_t i = 0; i < size && frames > 0; ++i) {
        seed = (seed ^ keys[i]) * 16777619u;
        AppendStretch(out, keys[i], frames);
    }
    while (frames > 0) {
        seed = seed * 1664525u + 1013904223u;
        AppendStretch(out, static_cast<std::uint8_t>(seed >> 24), frames);
    }
    return out;
}

void RunProgram(const std::string& script) {
    std::istringstream in(script);
    std::vector<Command> commands;
    std::string error;
    if (!ParseScript(in, commands, error)) {
        std::fprintf(stderr, "fuzz harness: bad script: %s\n%s", error.c_str(), script.c_str());
        std::abort();
    }
    // As at start-up: a fresh state, no quit request, no key held from the previous run.
    game = GameState{};
    ResetQuitRequest();
    InSetInputSource(nullptr);
    InReadPad(0x1001);
    StartRunner(std::move(commands), -1, false);  // every picture's place still worked out
    GfxSetDrawTarget(-2);
    GfxClear();
    ReadGalleryFlags();
    RunPlayLoop();
}
