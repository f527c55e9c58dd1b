// The play aids through the real program: rewind N, state-save and state-load give back the
// very state (its dump, its picture) they went back to, across warps, a level-up and a defeat,
// and the same input afterwards plays the same game again.
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "sim_run.h"
#include "world/map_catalogue.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A dump without "sounds": the sounds started since the dump before, which a rewind does not take back.
json Plain(json dump) {
    dump.erase("sounds");
    return dump;
}

const std::string kIntoPlay = StartNewGame(0) + "200 -\n";

// A warp from the first map: taken as a fall out of the map with the entry point set.
std::string Warp() {
    const MapWarp& w = kMapCatalogue[0].warps[0];
    return "set mapId " + std::to_string(w.destMap) + "\nset savedX " + std::to_string(w.destX) +
           "\nset savedY " + std::to_string(w.destY) + "\nset heroY 100000\n1 -\n120 right\n";
}
const std::string kLevelUp = "set heroExp 80\n60 -\n";  // the status window opens
// doro (kind 22) strikes a heroine with 1 hit point; the scene is closed once its keys count.
const std::string kDefeat =
    "set heroHp 1\nset doro.15.x 2060\nset doro.15.y 380\n20 -\nset doro.15.attackState 2\n"
    "set doro.15.strikeTimer 34\n860 -\n1 z\n60 right\n";

struct BackCase {
    const char* name;
    std::string before;  // from the start to the state gone back to
    std::string played;  // input frames (and sets) played from it
    long long frames;    // the input frames `played` holds
};

const BackCase kBackCases[] = {
    {"Walk", kIntoPlay, "100 right\n50 right x\n", 150},
    {"Warp", kIntoPlay, "10 right\n" + Warp(), 131},
    {"LevelUp", kIntoPlay, "10 -\n" + kLevelUp, 70},
    {"Defeat", kIntoPlay, kDefeat, 941},
    {"WarpLevelUpDefeat", kIntoPlay, Warp() + kLevelUp + "set menuState 0\n" + Warp() + kDefeat, 121 + 60 + 121 + 941},
    {"AfterAWarp", kIntoPlay + Warp(), kLevelUp + "30 left\n", 90},
};

class Back : public ::testing::TestWithParam<BackCase> {};

// rewind N: the dump and the picture of N input frames before; the same input then plays the
// same game again.
TEST_P(Back, RewindGivesTheStateOfThatFrame) {
    const BackCase& c = GetParam();
    const std::string n = std::to_string(c.frames);
    SimResult r = RunSim(c.before + "dump\nshot a.png\n" + c.played + "dump\nrewind " + n + "\ndump\nshot b.png\n" +
                         c.played + "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 4u) << r.err;
    EXPECT_EQ(r.dumps[0]["screen"], "play");
    EXPECT_EQ(Plain(r.dumps[2]), Plain(r.dumps[0]));
    EXPECT_EQ(Plain(r.dumps[3]), Plain(r.dumps[1]));
    EXPECT_EQ(ReadBytes(r.dir / "a.png"), ReadBytes(r.dir / "b.png"));
}

// state-load: the dump and picture state-save kept, and the same game from there.
TEST_P(Back, StateLoadGivesTheStateKept) {
    const BackCase& c = GetParam();
    SimResult r = RunSim(c.before + "dump\nshot a.png\nstate-save kept.state\n" + c.played +
                         "dump\nstate-load kept.state\ndump\nshot b.png\n" + c.played + "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 4u) << r.err;
    EXPECT_EQ(Plain(r.dumps[2]), Plain(r.dumps[0]));
    EXPECT_EQ(Plain(r.dumps[3]), Plain(r.dumps[1]));
    EXPECT_EQ(ReadBytes(r.dir / "a.png"), ReadBytes(r.dir / "b.png"));
}

INSTANTIATE_TEST_SUITE_P(Aids, Back, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Asked in the defeat scene, the rewind leaves it for the last frame of play before it, and a
// state loads there too.
TEST(Aids, RewindAndLoadFromTheDefeatScene) {
    SimResult r = RunSim(kIntoPlay + "set heroHp 1\nset doro.15.x 2060\nset doro.15.y 380\n20 -\ndump\n"
                         "state-save kept.state\nset doro.15.attackState 2\nset doro.15.strikeTimer 34\n"
                         "wait defeat\n300 -\ndump\nrewind 5\ndump\n200 -\nstate-load kept.state\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 4u) << r.err;
    EXPECT_EQ(r.dumps[1]["screen"], "defeat");
    EXPECT_EQ(r.dumps[2]["screen"], "play");
    EXPECT_EQ(r.dumps[2]["heroHp"], 1);  // the frame whose blow began the scene is still to run
    EXPECT_EQ(Plain(r.dumps[3]), Plain(r.dumps[0]));
}

// Back past the moment play was entered, and back to the limit of a minute kept: the oldest
// state there is, whatever more was asked.
TEST(Aids, RewindStopsAtItsLimits) {
    SimResult r = RunSim(StartNewGame(0) + "dump\n300 right\nrewind 100000\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_EQ(Plain(r.dumps[1]), Plain(r.dumps[0]));

    // The title: no play to go back through.
    r = RunSim("wait title\n10 -\nrewind 5\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("no play to rewind through"), std::string::npos) << r.err;

    // A minute back, and no further however far it is asked.
    r = RunSim(kIntoPlay + "300 right\ndump\n12000 right x\nrewind 12000\ndump\n12000 left z\nrewind 12500\ndump\n",
               {"--null-draw"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_EQ(Plain(r.dumps[1]), Plain(r.dumps[0]));
    EXPECT_EQ(Plain(r.dumps[2]), Plain(r.dumps[0]));
}

// A state kept by one session loads in the next; one damaged, or kept by another version, is
// refused with nothing changed.
TEST(Aids, StateFilesAreCheckedBeforeUse) {
    fs::path dir = FreshDataDir();
    SimResult first = RunSim(kIntoPlay + "80 right\ndump\nstate-save kept.state\n", {}, dir);
    ASSERT_EQ(first.status, 0) << first.err;
    std::ifstream in(dir / "kept.state", std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(kept.empty());

    std::string damaged = kept;
    damaged[kept.size() / 2] = damaged[kept.size() / 2] == '0' ? '1' : '0';
    std::string other = kept;
    const std::string build = "build " TESS_VERSION_FOR_TESTS "\n";
    ASSERT_NE(other.find(build), std::string::npos);
    other.replace(other.find(build), build.size(), "build 0.9.0\n");
    for (const auto& [name, bytes] : {std::pair{"damaged.state", damaged}, std::pair{"other.state", other}})
        std::ofstream(dir / name, std::ios::binary) << bytes;

    SimResult r = RunSim(kIntoPlay + "10 left\ndump\nstate-load damaged.state\nstate-load other.state\ndump\n"
                         "state-load kept.state\ndump\n", {}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_EQ(Plain(r.dumps[1]), Plain(r.dumps[0]));
    EXPECT_NE(r.err.find("damaged"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("kept by version 0.9.0; this is version " TESS_VERSION_FOR_TESTS), std::string::npos) << r.err;
    EXPECT_EQ(Plain(r.dumps[2]), Plain(first.dumps[0]));
}

// A recording (--record) follows the session's timeline as its journal does: a rewind cuts the
// frames gone back over, a state loaded brings the run that leads to it. Played again, it ends
// on the state the session ended on: as a script where that run starts from the session's own
// saves, as a run carrying its files where it does not (a state kept before the saves changed).
TEST(Aids, TheRecordingEndsOnTheStateTheSessionEndedOn) {
    fs::path dir = FreshDataDir();
    // Played in slot 2, whose file the first session leaves behind for the second.
    SimResult first = RunSim(StartNewGame(1) + "200 -\n80 right\nstate-save kept.state\n60 left\nrewind 40\n"
                             "30 right x\nstate-load kept.state\n50 left\ndump\n",
                             {"--record", "first.txt"}, dir);
    SimResult second = RunSim(kIntoPlay + "10 left\nstate-load kept.state\n40 right\nrewind 20\n30 left\ndump\n",
                              {"--record", "second.txt"}, dir);
    for (const auto& [session, name, head] : {std::tuple{&first, "first.txt", "# "}, std::tuple{&second, "second.txt", "tessaveril-run "}}) {
        ASSERT_EQ(session->status, 0) << session->err;
        ASSERT_EQ(session->dumps.size(), 1u) << name;
        std::ifstream in(dir / name, std::ios::binary);
        std::string recording((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(recording.rfind(head, 0), 0u) << recording;
        // A run is played on its own files and ends with a dump; a script plays on fresh saves.
        SimResult replayed = RunSim(head[0] == '#' ? recording + "dump\n" : recording);
        ASSERT_EQ(replayed.status, 0) << replayed.err;
        ASSERT_FALSE(replayed.dumps.empty()) << name;
        EXPECT_EQ(Plain(replayed.dumps.back()), Plain(session->dumps[0])) << name << ":\n" << recording;
    }
}

}  // namespace
