#include <gtest/gtest.h>

#include <vector>

#include "game_state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "world/parallax.h"

namespace {

struct Placement {
    int panel, x;
    bool operator==(const Placement&) const = default;
};

std::vector<Placement> Place(std::int32_t divisor, float scroll) {
    PanelPlacement out[kMaxPanelPlacements];
    int n = PlaceLayerPanels(divisor, scroll, out);
    std::vector<Placement> v;
    for (int i = 0; i < n; ++i) v.push_back({out[i].panel, out[i].x});
    return v;
}

struct LayerCase {
    const char* what;
    std::int32_t divisor;
    float scroll;
    std::vector<Placement> want;
};

const LayerCase kLayerCases[] = {
    {"start of the world", 1, 0, {{0, 0}, {1, 640}}},
    // Each coordinate is truncated toward zero on its own: -100.5 -> -100, 539.5 -> 539.
    {"between panels", 1, 100.5f, {{0, -100}, {1, 539}}},
    // An exact multiple of 640: positions k - 1 and k both match; panel k is drawn twice at
    // x 0 and its neighbours just off the screen.
    {"exact multiple", 1, 1920, {{2, -640}, {3, 0}, {3, 0}, {4, 640}}},
    {"exact multiple, sky", 7, 4480, {{0, -640}, {1, 0}, {1, 0}, {2, 640}}},
    // The sky at a seventh: 1680 / 7 = 240.
    {"sky at the new-game view", 7, 1680, {{0, -240}, {1, 400}}},
    {"end of the world", 1, 12800, {{19, -640}, {20, 0}}},
    {"past the end", 1, 12800.5f, {}},
    {"left of the world", 1, -0.5f, {}},
    {"switched off", 42, 1000, {}},
    {"no divisor", 0, 1000, {}},
    {"title speed", 3, 1000, {{0, -333}, {1, 306}}},
};

TEST(Parallax, PanelPlacements) {
    for (const LayerCase& c : kLayerCases) {
        std::vector<Placement> got = Place(c.divisor, c.scroll);
        EXPECT_EQ(got, c.want) << c.what;
    }
}

TEST(Parallax, PanelsOfTheLayerSlots) {
    game = GameState{};
    game.skyImages[0] = 11;
    game.skyImages[1] = 12;
    game.middleImage = 13;
    for (int i = 0; i < kMapStripCount; ++i) game.mapStrips[i] = 100 + i;
    EXPECT_EQ(SkyPanel(0), 11);
    EXPECT_EQ(SkyPanel(1), 12);
    EXPECT_EQ(SkyPanel(20), 11);
    EXPECT_EQ(MiddlePanel(5), 13);
    EXPECT_EQ(MapPanel(0), 100);
    EXPECT_EQ(MapPanel(19), 119);
    EXPECT_EQ(MapPanel(20), -1);  // past the last strip: nothing
}

TEST(Parallax, LayerSlotsStartEmptyAndSwitchedOff) {
    game = GameState{};
    EXPECT_EQ(game.skyImages[0], -1);
    EXPECT_EQ(game.skyImages[1], -1);
    EXPECT_EQ(game.middleImage, -1);
    for (ImageHandle h : game.mapStrips) EXPECT_EQ(h, -1);
    EXPECT_EQ(game.skyDivisor, 42);
    EXPECT_EQ(game.middleDivisor, 42);
    EXPECT_EQ(game.mapDivisor, 42);
}

class EntryFade : public ::testing::Test {
protected:
    void SetUp() override {
        game = GameState{};
        ASSERT_EQ(SysInit(), 0);
        GfxSetDrawTarget(-2);
    }
    void TearDown() override { SysEnd(); }
};

// Opacity 2 x entryFade of a very dark blue over the screen, one frame less each time.
TEST_F(EntryFade, DarkensTheScreenAndCountsDown) {
    GfxRect(0, 0, 640, 480, GfxColor(255, 255, 255), 1);
    game.entryFade = 127;  // opacity 254
    DrawEntryFade();
    EXPECT_EQ(game.entryFade, 126);
    std::uint32_t p = HeadlessPixel(320, 240);
    EXPECT_LE((p >> 16) & 0xFF, 3u);
    EXPECT_LE((p >> 8) & 0xFF, 3u);
    EXPECT_LE(p & 0xFF, 19u);

    GfxRect(0, 0, 640, 480, GfxColor(255, 255, 255), 1);
    game.entryFade = 1;  // opacity 2: barely visible
    DrawEntryFade();
    EXPECT_EQ(game.entryFade, 0);
    p = HeadlessPixel(10, 10);
    EXPECT_GE((p >> 16) & 0xFF, 250u);

    GfxRect(0, 0, 640, 480, GfxColor(255, 255, 255), 1);
    DrawEntryFade();  // 0: nothing drawn, nothing counted
    EXPECT_EQ(game.entryFade, 0);
    EXPECT_EQ(HeadlessPixel(10, 10), 0xFFFFFFu);
}

}  // namespace
