// The levels played through the real program: from a new game the heroine walks and jumps
// through map 1 to its gate, and on through maps 2, 3 and 4, back to 3 and into 5, taking
// a gate on each. The inputs are the tour script (levels_tour.sim) that the level search
// of the unit tests writes from the generated levels.
#include <gtest/gtest.h>

#include <string>

#include "sim_run.h"

namespace {

// Where each leg of the tour arrives: the map, the entry point the warp set, and the top of
// the floor she lands on.
struct Arrival {
    int map;
    int savedX, savedY;
    int floorTop;
};

const Arrival kArrivals[] = {
    {1, 1680, 192, 416},  // the new game
    {2, 1648, 264, 384},  // through map 1's gate
    {3, 6032, 232, 352},  // through map 2's gate 1
    {4, 2128, 296, 416},  // through map 3's gate 1
    {3, 2032, 296, 416},  // through map 4's gate 1
    {5, 5392, 232, 352},  // through map 3's gate 2
};

TEST(LevelsTour, WalksAndJumpsThroughEveryMap) {
    std::string tour = LevelsTourScript();
    ASSERT_FALSE(tour.empty()) << "levels_tour.sim is missing";
    SimResult r = RunSim(StartNewGame(0) + tour);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), std::size(kArrivals))
        << "the tour stopped early; after changing a level write levels_tour.sim again (see "
           "LevelsPlay.DISABLED_WriteTour)";
    for (size_t i = 0; i < std::size(kArrivals); ++i) {
        const Arrival& a = kArrivals[i];
        const nlohmann::json& d = r.dumps[i];
        ASSERT_EQ(d["screen"], "play") << "leg " << i;
        ASSERT_EQ(d["mapId"], a.map) << "leg " << i << ": the gate was not taken";
        EXPECT_EQ(d["savedX"], a.savedX) << "leg " << i;
        EXPECT_EQ(d["savedY"], a.savedY) << "leg " << i;
        // Landed where she arrived, standing on the floor under the gate.
        EXPECT_EQ(d["cameraX"], a.savedX) << "leg " << i;
        EXPECT_EQ(d["heroAirborne"], 0) << "leg " << i;
        double feet = d["heroY"].get<double>() + 56;
        EXPECT_LT(feet, a.floorTop) << "leg " << i;
        EXPECT_GT(feet, a.floorTop - 2) << "leg " << i;
        EXPECT_EQ(d["entryFade"], 0) << "leg " << i;
        EXPECT_TRUE(std::filesystem::exists(r.dir / ("tour_map" + std::to_string(a.map) + ".png")));
    }
}

}  // namespace
