// Run files through the real program: a run plays its input on a copy of its own starting
// files, never the working directory's saves, and ends with the dump of its last frame, the
// very state its input gives as a script from the same saves; a damaged run runs nothing.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>

#include "sim_run.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveFiles[] = {"file1.dat",  "file2.dat",  "file3.dat",  "file4.dat", "start1.dat",
                                      "start2.dat", "start3.dat", "start4.dat", "sys.dat"};

// A new game into play, a walk and a jump.
const std::string kInput = "1 x\n1 -\n1 x\n1 -\n1 x\n1 -\n1 x\n600 -\n120 right\n20 right x\n80 -\n";

// A run of kInput from the save files of `dir`, as the game writes one.
std::string RunOf(const fs::path& dir) {
    std::string run = "tessaveril-run 1\nbuild " TESS_VERSION_FOR_TESTS "\n";
    for (const char* name : kSaveFiles) {
        std::vector<unsigned char> bytes = fs::exists(dir / "savedata" / name) ? ReadBytes(dir / "savedata" / name)
                                                                                : std::vector<unsigned char>{};
        std::string line = std::string("file ") + name + " ";
        if (!fs::exists(dir / "savedata" / name)) {
            line += "-";
        } else {
            line += std::to_string(bytes.size()) + " ";
            for (unsigned char b : bytes) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", b);
                line += hex;
            }
        }
        run += line + "\n";
    }
    run += "settings -\ninput\n" + kInput;
    char end[32];
    std::snprintf(end, sizeof end, "end %08lx\n", crc32(0L, reinterpret_cast<const Bytef*>(run.data()), static_cast<uInt>(run.size())));
    return run + end;
}

TEST(RunFiles, PlayOnACopyOfTheirFilesToTheStateOfTheirInput) {
    fs::path dir = FreshDataDir();
    std::string run = RunOf(dir);
    std::vector<unsigned char> summaryBefore = ReadBytes(dir / "savedata" / "start1.dat");

    SimResult played = RunSim(run, {}, dir);
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_EQ(played.dumps.size(), 1u) << played.out;
    EXPECT_EQ(played.dumps[0]["screen"], "play");
    // The game saved when the run ended, into the copy: the folder's own saves are as they were.
    EXPECT_EQ(ReadBytes(dir / "savedata" / "start1.dat"), summaryBefore);
    EXPECT_FALSE(fs::exists(dir / "savedata" / "file1.dat"));

    // The same input as a script, from the same saves, in the working directory.
    SimResult script = RunSim(kInput + "dump\n");
    ASSERT_EQ(script.status, 0) << script.err;
    ASSERT_EQ(script.dumps.size(), 1u);
    EXPECT_EQ(played.dumps[0], script.dumps[0]);
    EXPECT_TRUE(fs::exists(script.dir / "savedata" / "file1.dat"));  // a script saves in place
    fs::remove_all(dir);
    fs::remove_all(script.dir);
}

TEST(RunFiles, ADamagedRunRunsNothing) {
    fs::path dir = FreshDataDir();
    std::string run = RunOf(dir);
    run.replace(run.find("\n600 -\n"), 7, "\n601 -\n");
    SimResult refused = RunSim(run, {}, dir);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("checksum"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out, "");
    fs::remove_all(dir);
}

}  // namespace
