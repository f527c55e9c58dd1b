// Another build of the runner (the WebAssembly one under node) against the native one: the same
// script gives the same dumps, pictures and save files, byte for byte. One script shows the
// title, starts a new game, tours every map (a dump and a shot on each), opens the pause menu
// and ends, which saves; another shows the gallery. Runs when TESS_SIM_REFERENCE names the
// native runner to compare with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "sim_run.h"

namespace fs = std::filesystem;

namespace {

// Every file a run wrote in its folder, by its path there: the data set's linked folders and
// the script are left out, and so is standard error, whose wording is the runner's own.
std::map<std::string, std::vector<unsigned char>> WrittenFiles(const fs::path& dir) {
    std::map<std::string, std::vector<unsigned char>> files;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_symlink()) {
            it.disable_recursion_pending();
            continue;
        }
        std::string name = fs::relative(it->path(), dir).string();
        if (it->is_regular_file() && name != "err.txt" && name != "script.txt")
            files[name] = ReadBytes(it->path());
    }
    return files;
}

TEST(SameAsNative, DumpsPicturesAndSavesAreTheSame) {
    const char* reference = std::getenv("TESS_SIM_REFERENCE");
    if (!reference || !*reference) GTEST_SKIP() << "TESS_SIM_REFERENCE names no runner to compare with";
    std::string tour = LevelsTourScript();
    ASSERT_FALSE(tour.empty()) << "levels_tour.sim is missing";
    const struct {
        const char* what;
        std::string script;
    } runs[] = {
        {"the tour", "wait title\n40 -\nshot title.png\n" + StartNewGame(0) + tour +
                         "1 esc\n1 -\n60 -\nshot menu.png\ndump\n"},
        // The gallery's heading is TrueType text.
        {"the gallery", "wait title\n1 x\n1 -\n1 down\n1 -\n1 x\n1 -\n20 -\nshot gallery.png\n"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        SimResult native = RunSim(run.script, {}, {}, reference);
        SimResult other = RunSim(run.script);
        ASSERT_EQ(native.status, 0) << native.err;
        ASSERT_EQ(other.status, 0) << other.err;
        EXPECT_EQ(other.out, native.out);
        auto want = WrittenFiles(native.dir);
        auto got = WrittenFiles(other.dir);
        for (const auto& [name, bytes] : want) {
            auto found = got.find(name);
            if (found == got.end()) {
                ADD_FAILURE() << name << " was not written";
                continue;
            }
            EXPECT_TRUE(found->second == bytes) << name << " differs";
        }
        for (const auto& [name, bytes] : got)
            EXPECT_TRUE(want.count(name)) << name << " was written only by the runner under test";
    }
}

}  // namespace
