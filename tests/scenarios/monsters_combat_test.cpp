// Monsters in play, through the real program: a kill gives experience and a level, damage
// numbers fly, and a defeat shows the scene, applies the penalty and resumes play.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sim_run.h"

namespace {

using nlohmann::json;

const json* FindMonster(const json& dump, const std::string& kind, int slot) {
    for (const json& m : dump["monsters"])
        if (m["kind"] == kind && m["slot"] == slot) return &m;
    return nullptr;
}

// The new game's first map: after 200 frames every monster has landed and the heroine stands
// at screen x 320 with the view at 1680, so world x 2060 is 60 pixels in front of her.
const std::string kIntoPlay = StartNewGame(0) + "200 -\n";

TEST(MonsterScenario, KillGivesExperienceLevelAndNumbers) {
    SimResult r = RunSim(kIntoPlay +
                         "set polin.0.x 2060\n"
                         "set polin.0.y 380\n"
                         "set polin.0.hp 5\n"
                         "set heroExp 45\n"
                         "10 -\n"
                         "dump\n"
                         "5 z\n"
                         "200 -\n"
                         "shot kill.png\n"
                         "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 2u);
    const json& before = r.dumps[0];
    const json& after = r.dumps[1];
    const json* polin = FindMonster(before, "polin", 0);
    ASSERT_NE(polin, nullptr);
    EXPECT_EQ((*polin)["attackState"], 1);  // engaged: she is 60 pixels away

    // The kill: 10 experience on top of 45 meets level 1's 50; the level rises at once and
    // the status window opens, which freezes the frame counter.
    EXPECT_EQ(after["heroLevel"], 2);
    EXPECT_EQ(after["heroExp"], 0);
    EXPECT_EQ(after["menuState"], 2);
    polin = FindMonster(after, "polin", 0);
    ASSERT_NE(polin, nullptr);
    EXPECT_EQ((*polin)["state"], 2);  // dying
    // Its damage number is still flying and matches the hit points it cost.
    bool found = false;
    for (const json& p : after["monsterPops"]) {
        if (p["kind"] != "polin" || p["slot"] != 0) continue;
        found = true;
        int value = p["value"];
        int damage = value > 100000 ? value - 100000 : value;
        EXPECT_GT(damage, 0);
        EXPECT_EQ((*polin)["hp"], 5 - damage);
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(std::filesystem::exists(r.dir / "kill.png"));
}

// doro (kind 22) lands a strike on a heroine with 1 hit point: its picture is chosen, the
// scene ignores keys up to its 768th frame, a new press then ends it, and play resumes on the
// reloaded map with the penalty.
TEST(MonsterScenario, DefeatSceneEndToEnd) {
    SimResult r = RunSim(kIntoPlay +
                         "set heroHp 1\n"
                         "set heroExp 30\n"
                         "set doro.15.x 2060\n"
                         "set doro.15.y 380\n"
                         "20 -\n"
                         "set doro.15.attackState 2\n"
                         "set doro.15.strikeTimer 34\n"
                         "wait defeat\n"
                         "dump\n"
                         "300 -\n"
                         "shot defeat_picture.png\n"
                         "467 -\n"
                         "1 x\n"  // frame 768: too early, and held on the next frame
                         "1 x\n"
                         "dump\n"
                         "shot defeat_caption.png\n"
                         "1 -\n"
                         "1 z\n"  // frame 771: a new press ends the scene
                         "dump\n"
                         "200 -\n"
                         "shot after_defeat.png\n"
                         "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 4u);
    const json& start = r.dumps[0];
    EXPECT_EQ(start["screen"], "defeat");
    EXPECT_EQ(start["defeatPicture"], 22);
    EXPECT_EQ(start["heroHp"], 0);
    ASSERT_EQ(start["heroPops"].size(), 1u);
    EXPECT_GT(start["heroPops"][0]["value"], 0);

    const json& gated = r.dumps[1];
    EXPECT_EQ(gated["screen"], "defeat");
    EXPECT_EQ(gated["heroHp"], 0);  // no penalty yet
    EXPECT_EQ(gated["frameCount"], start["frameCount"]);

    const json& back = r.dumps[2];
    EXPECT_EQ(back["screen"], "play");
    EXPECT_EQ(back["heroHp"], 308);  // 617 / 2
    EXPECT_EQ(back["heroMp"], 104);  // 208 / 2
    EXPECT_EQ(back["heroExp"], 20);  // 30 - 50 / 5
    EXPECT_EQ(back["heroPops"].size(), 0u);
    EXPECT_EQ(back["mapId"], 1);
    EXPECT_EQ(back["cameraX"], 1680);  // the entry point
    EXPECT_EQ(back["heroY"], 192);

    const json& later = r.dumps[3];
    EXPECT_EQ(later["screen"], "play");
    EXPECT_GE(later["heroHp"], 308);  // regenerating from half
    EXPECT_GT(later["frameCount"], back["frameCount"]);
}

}  // namespace
