// Maps through the real program: what a new game places, warps, the fall, missing files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sim_run.h"

namespace fs = std::filesystem;

namespace {

struct Monster {
    const char* kind;
    int slot;
    double x;
    double spawnSpeed;
};

// Map 1 in SpawnMonster call order: the n-th call takes the n-th draw.
const Monster kMap1[] = {
    {"polin", 0, 2240, 0.7}, {"polin", 10, 3200, 0.7}, {"polin", 19, 3840, 0.7},
    {"polin", 15, 4480, 0.7}, {"polin", 4, 5760, 0.7}, {"polin", 2, 3392, 0.7},
    {"doro", 15, 2400, 0.8},  {"doro", 4, 3200, 0.8},  {"doro", 8, 4480, 0.8},
    {"doro", 2, 5760, 0.8},   {"fabl", 4, 4000, 0.4},  {"fabl", 8, 4480, 0.4},
    {"fabl", 2, 5760, 0.4},
};

const nlohmann::json* FindMonster(const nlohmann::json& dump, const std::string& kind, int slot) {
    for (const auto& m : dump["monsters"])
        if (m["kind"] == kind && m["slot"] == slot) return &m;
    return nullptr;
}

}  // namespace

// A new game: map 1 at the new-game entry, its thirteen monsters at their catalogue x with
// the speeds of the generator's first thirteen draws, and its one warp.
TEST(WorldMaps, NewGamePlacesMapOne) {
    SimResult r = RunSim(StartNewGame(0) + "dump\n10 -\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 2u);
    const nlohmann::json& d = r.dumps[0];
    EXPECT_EQ(d["mapId"], 1);
    EXPECT_EQ(d["cameraX"], 1680);
    EXPECT_EQ(d["heroY"], 192);
    EXPECT_EQ(d["entryFade"], 127);

    std::uint32_t state = 1;
    ASSERT_EQ(d["monsters"].size(), 13u);
    for (const Monster& m : kMap1) {
        state = state * 214013u + 2531011u;
        int draw = static_cast<int>((state >> 16) & 0x7FFF);
        const nlohmann::json* got = FindMonster(d, m.kind, m.slot);
        ASSERT_NE(got, nullptr) << m.kind << " " << m.slot;
        EXPECT_EQ((*got)["x"], m.x) << m.kind << " " << m.slot;
        EXPECT_EQ((*got)["y"], 108) << m.kind << " " << m.slot;
        float speed = static_cast<float>(m.spawnSpeed * (draw % 21 + 90) / 100);
        EXPECT_EQ((*got)["speed"].get<float>(), speed) << m.kind << " " << m.slot;
    }
    EXPECT_EQ(d["rand"], state);  // nothing else has drawn yet

    ASSERT_EQ(d["warps"].size(), 1u);
    const nlohmann::json& w = d["warps"][0];
    EXPECT_EQ(w["slot"], 0);
    EXPECT_EQ(w["x"], 6352);
    EXPECT_EQ(w["y"], 320);
    EXPECT_EQ(w["destMap"], 2);
    EXPECT_EQ(w["destX"], 1648);
    EXPECT_EQ(w["destY"], 264);

    EXPECT_EQ(r.dumps[1]["entryFade"], 117);  // one step per drawn frame
}

// Up at map 1's gate leads to map 2 on the gate back; a fall there brings her back to that
// arrival point (not to where map 1 was entered) with the pit penalty, and the map's
// monsters are placed afresh.
TEST(WorldMaps, WarpThenFallReturnsToTheArrivalPoint) {
    SimResult r = RunSim(StartNewGame(0) +
                         "200 -\nset cameraX 6040\n30 -\ndump\n1 up\ndump\n"
                         "300 -\nset heroY 2100\n1 -\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_EQ(r.dumps[0]["mapId"], 1);

    const nlohmann::json& arrived = r.dumps[1];
    EXPECT_EQ(arrived["mapId"], 2);
    EXPECT_EQ(arrived["savedX"], 1648);
    EXPECT_EQ(arrived["savedY"], 264);
    EXPECT_EQ(arrived["cameraX"], 1648);
    EXPECT_EQ(arrived["heroY"], 264);
    EXPECT_EQ(arrived["monsters"].size(), 16u);
    ASSERT_EQ(arrived["warps"].size(), 2u);
    EXPECT_EQ(arrived["warps"][0]["x"], 1968);  // she stands on it: 1648 + 320

    const nlohmann::json& fell = r.dumps[2];
    EXPECT_EQ(fell["mapId"], 2);
    EXPECT_EQ(fell["cameraX"], 1648);
    EXPECT_EQ(fell["heroY"], 264);
    EXPECT_EQ(fell["heroHp"], 617 - 617 / 2);
    EXPECT_EQ(fell["heroMp"], 208 - 208 / 2);
    EXPECT_EQ(fell["entryFade"], 127);  // the fall frame was dropped before drawing
    EXPECT_EQ(fell["monsters"].size(), 16u);
}

// A missing collision file reads as open cells: she falls through, the fall reloads the
// map, and play goes on without a crash.
TEST(WorldMaps, MissingCollisionFileLeavesTheMapOpen) {
    fs::path dir = FreshDataDir();
    UnlinkDataFolder(dir, "bmp");
    fs::remove(dir / "bmp" / "1" / "1.col");
    SimResult r = RunSim(StartNewGame(0) + "400 -\ndump\n", {}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_EQ(r.dumps[0]["mapId"], 1);
    EXPECT_LT(r.dumps[0]["heroHp"].get<int>(), 617);  // she has fallen out at least once
    EXPECT_GE(r.dumps[0]["heroHp"].get<int>(), 1);
}

// With no data folder at all the game still starts, plays map 1 and ends normally.
TEST(WorldMaps, NoDataFolderDoesNotCrash) {
    fs::path dir = fs::temp_directory_path() / ("tess_nodata_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    SimResult r = RunSim(StartNewGame(0) + "300 -\ndump\n", {}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_EQ(r.dumps[0]["mapId"], 1);
    EXPECT_EQ(r.dumps[0]["monsters"].size(), 13u);
    fs::remove_all(dir);
}
