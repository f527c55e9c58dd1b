// The heroine through the real program: a new game walks, jumps, attacks, casts each skill,
// levels up and falls into a pit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "sim_run.h"

namespace {

using nlohmann::json;

// Runs `frames` single frames holding `keys`, dumping after each.
std::string EachFrame(int frames, const std::string& keys) {
    std::string s;
    for (int i = 0; i < frames; ++i) s += "1 " + keys + "\ndump\n";
    return s;
}

bool Played(const json& dump, const std::string& sound) {
    const json& sounds = dump["sounds"];
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

// The status points of one level-up to newLevel.
int Points(int newLevel, int difficulty) { return newLevel / 2 + 10 - 2 * difficulty; }

}  // namespace

// She lands after the entry drop, walks 1.21 pixels a frame at AGI 1, and a jump with the
// button held rises about 119 pixels in 81 frames; a tap rises about 68.
TEST(HeroScenario, WalksAndJumps) {
    SimResult r = RunSim(StartNewGame(0) + "200 -\ndump\n60 right\ndump\n" +
                         EachFrame(200, "x") + "100 -\ndump\n" + EachFrame(1, "x") +
                         EachFrame(150, "-"));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 2u + 200 + 1 + 1 + 150);
    const json& landed = r.dumps[0];
    const json& walked = r.dumps[1];
    EXPECT_EQ(landed["heroAirborne"], 0);
    EXPECT_NEAR(walked["cameraX"].get<double>() - landed["cameraX"].get<double>(), 60 * 1.21,
                0.01);
    EXPECT_FLOAT_EQ(walked["heroVx"].get<float>(), 1.21f);
    EXPECT_EQ(walked["heroFacing"], 0);
    EXPECT_EQ(walked["heroAirborne"], 0);

    struct Jump {
        size_t first, count;
        double rise;
        int risingFrames;
    };
    for (Jump j : {Jump{2, 200, 119.394, 81}, Jump{203, 151, 67.568, 38}}) {
        double startY = r.dumps[j.first - 1]["heroY"].get<double>();
        double top = startY;
        int rising = 0;
        bool landedAgain = false;
        for (size_t i = j.first; i < j.first + j.count; ++i) {
            const json& d = r.dumps[i];
            top = std::min(top, d["heroY"].get<double>());
            if (d["heroVy"].get<double>() < 0) rising = static_cast<int>(i - j.first) + 1;
            if (i > j.first && d["heroAirborne"] == 0) landedAgain = true;
        }
        EXPECT_NEAR(startY - top, j.rise, 0.05) << "jump at dump " << j.first;
        EXPECT_EQ(rising, j.risingFrames) << "jump at dump " << j.first;
        EXPECT_TRUE(landedAgain);
    }
}

// An attack at AGI 1 lasts 143 frames: its sound on the frame the timer passes 72, one
// strike frame when it passes 84.
TEST(HeroScenario, AttackTimeline) {
    SimResult r = RunSim(StartNewGame(0) + "200 -\n" + EachFrame(1, "z") + EachFrame(150, "-"));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 151u);
    int attacking = 0, swishes = 0, strikes = 0;
    for (size_t i = 0; i < r.dumps.size(); ++i) {
        const json& d = r.dumps[i];
        if (d["heroAttacking"] == 1) ++attacking;
        if (Played(d, "sndTh")) {
            ++swishes;
            EXPECT_EQ(i, 71u) << "frame 72: the timer reaches 72.72";
        }
        if (d["strikeFrame"] != d["strikeFramePrev"]) {
            ++strikes;
            EXPECT_EQ(i, 83u) << "frame 84: the timer reaches 84.84";
        }
    }
    EXPECT_EQ(attacking, 142);  // ended in its 143rd frame
    EXPECT_EQ(r.dumps[142]["heroAttacking"], 0);
    EXPECT_EQ(swishes, 1);
    EXPECT_EQ(strikes, 1);
}

// Each skill at new-game values: its cost, its effect, its sound.
TEST(HeroScenario, CastsEachSkill) {
    std::string script = StartNewGame(0) + "200 -\n";
    const char* casts[] = {"c", "c right", "c left", "c up"};
    for (const char* keys : casts) script += "dump\n" + EachFrame(1, keys) + "240 -\n";
    script += EachFrame(400, "-");
    SimResult r = RunSim(script);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 8u + 400);

    struct Expect {
        const char* name;
        int cost;
    };
    const Expect expects[] = {{"hiru", 38}, {"bless", 40}, {"guro", 20}, {"holy", 27}};
    for (int k = 0; k < 4; ++k) {
        const json& before = r.dumps[2 * k];
        const json& after = r.dumps[2 * k + 1];
        // The casting frame may also be a frame of natural regeneration (not in holy's pose).
        int mp = before["heroMp"].get<int>();
        bool regen = k != 3 && after["frameCount"].get<int>() % 173 == 0;
        EXPECT_EQ(after["heroMp"].get<int>(), mp - expects[k].cost + (regen ? 1 : 0))
            << expects[k].name;
        EXPECT_TRUE(Played(after, "sndTakara")) << expects[k].name;
    }

    const json& hiru = r.dumps[1];
    EXPECT_EQ(hiru["hiruActive"], 1);
    EXPECT_GE(hiru["hiruHeal"].get<int>(), 166);
    EXPECT_LE(hiru["hiruHeal"].get<int>(), 208);
    EXPECT_EQ(r.dumps[2]["hiruActive"], 0);  // 201 frames

    const json& bless = r.dumps[3];
    EXPECT_EQ(bless["blessState"], 1);
    EXPECT_EQ(bless["blessBonus"], 7);
    EXPECT_EQ(r.dumps[4]["blessState"], 2);

    const json& guro = r.dumps[5];
    EXPECT_EQ(guro["guroState"], 1);
    EXPECT_EQ(guro["guroBonus"], 11);
    EXPECT_EQ(r.dumps[6]["blessState"], 2) << "bless lasts on";
    EXPECT_EQ(r.dumps[6]["blessBonus"], 7);

    const json& holy = r.dumps[7];
    EXPECT_EQ(holy["holyActive"], 1);
    double expectX = r.dumps[6]["heroFacing"] == 0 ? 320 : 256;
    EXPECT_EQ(holy["holyX"].get<double>(), expectX);
    EXPECT_FLOAT_EQ(holy["holyY"].get<float>(), r.dumps[6]["heroY"].get<float>() - 35);
    EXPECT_EQ(holy["holyShiftX"], 0);

    // The light flies from timer 117 and the skill ends when its timer reaches 377.
    size_t end = 0;
    for (size_t i = 8; i < r.dumps.size() && end == 0; ++i)
        if (r.dumps[i]["holyActive"] == 0) end = i;
    ASSERT_NE(end, 0u);
    double flown = r.dumps[end]["holyX"].get<double>() - expectX;
    EXPECT_DOUBLE_EQ(std::abs(flown), 377 - 117 + 1);
    EXPECT_EQ(r.dumps[end]["holyTimer"], 0);
}

// Experience that meets the requirement raises the level in the HUD's check of that frame,
// opens the status window and plays its sound.
TEST(HeroScenario, LevelUpOpensTheStatusWindow) {
    SimResult r = RunSim(StartNewGame(0) + "200 -\nset heroExp 49\n1 -\ndump\nset heroExp 80\n" +
                         EachFrame(3, "-"));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 4u);
    EXPECT_EQ(r.dumps[0]["heroLevel"], 1);
    EXPECT_EQ(r.dumps[0]["menuState"], 0);
    const json& up = r.dumps[1];
    EXPECT_EQ(up["heroLevel"], 2);
    EXPECT_EQ(up["heroExp"], 0);
    EXPECT_EQ(up["menuState"], 2);
    EXPECT_EQ(up["statusPoints"], Points(2, up["difficulty"].get<int>()));
    EXPECT_TRUE(Played(up, "sndItem"));
    EXPECT_EQ(r.dumps[3]["heroLevel"], 2) << "one level at a time, the rest is lost";
}

// Walking and jumping east from the start she drops into map 1's first pit: the fall costs
// half her HP and MP and puts her back at the entry point.
TEST(HeroScenario, FallsIntoAPit) {
    std::string script = StartNewGame(0) + "200 -\n";
    for (int i = 0; i < 12; ++i) script += "1 right x\n59 right\n";
    script += EachFrame(500, "-");
    SimResult r = RunSim(script);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 500u);
    size_t back = 0;
    for (size_t i = 1; i < r.dumps.size() && back == 0; ++i)
        if (r.dumps[i]["heroY"].get<double>() < r.dumps[i - 1]["heroY"].get<double>() - 1000)
            back = i;
    ASSERT_NE(back, 0u) << "she never fell";
    const json& fell = r.dumps[back - 1];
    const json& reloaded = r.dumps[back];
    EXPECT_LE(fell["heroY"].get<double>(), 2000);
    EXPECT_GT(fell["cameraX"].get<double>(), 2400);
    EXPECT_EQ(reloaded["mapId"], 1);
    EXPECT_EQ(reloaded["cameraX"], 1680);
    EXPECT_EQ(reloaded["heroY"], 192);
    EXPECT_EQ(reloaded["heroHp"], fell["heroHp"].get<int>() - 617 / 2);
    EXPECT_EQ(reloaded["heroMp"], fell["heroMp"].get<int>() - 208 / 2);
    EXPECT_EQ(reloaded["heroAirborne"], 1);
    EXPECT_EQ(reloaded["monsters"].size(), 13u) << "the map's monsters placed afresh";
}
