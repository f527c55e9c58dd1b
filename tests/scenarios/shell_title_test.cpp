// The title screen through the real program: its menus and their sounds, the gallery, the
// "QUEST START" caption, leaving the program, and the background that never runs out.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "sim_run.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kSplash = 255, kMain = 0, kSlots = 1, kDifficulty = 2, kGallery = 8, kView = 9;

json Sounds(std::initializer_list<const char*> names) {
    json list = json::array();
    for (const char* n : names) list.push_back(n);
    return list;
}

// Into the gallery: splash, CG MODE.
const std::string kIntoGallery = "wait title\n1 x\n1 -\n1 down\n1 -\n1 x\n1 -\n";

void WriteBytes(const fs::path& p, const std::vector<unsigned char>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// Every menu wraps at both ends; moves sound sndSelect, confirmations sndSenntaku and back
// steps sndCancel, back down to the splash.
TEST(Title, MenusWrapAndSound) {
    struct Step {
        const char* keys;
        int state;
        const char* cursor;
        int value;
        json sounds;
    };
    const Step steps[] = {
        {"1 -", kSplash, "titleCursor", 0, Sounds({})},
        {"1 x", kMain, "titleCursor", 0, Sounds({"sndSenntaku"})},
        {"1 up", kMain, "titleCursor", 2, Sounds({"sndSelect"})},
        {"1 down", kMain, "titleCursor", 0, Sounds({"sndSelect"})},
        {"1 down", kMain, "titleCursor", 1, Sounds({"sndSelect"})},
        {"1 up", kMain, "titleCursor", 0, Sounds({"sndSelect"})},
        {"1 x", kSlots, "slotCursor", 0, Sounds({"sndSenntaku"})},
        {"1 up", kSlots, "slotCursor", 3, Sounds({"sndSelect"})},
        {"1 down", kSlots, "slotCursor", 0, Sounds({"sndSelect"})},
        {"1 x", kDifficulty, "difficultyCursor", 2, Sounds({"sndSenntaku"})},  // NORMAL first
        {"1 down", kDifficulty, "difficultyCursor", 3, Sounds({"sndSelect"})},
        {"1 down", kDifficulty, "difficultyCursor", 4, Sounds({"sndSelect"})},
        {"1 down", kDifficulty, "difficultyCursor", 0, Sounds({"sndSelect"})},
        {"1 up", kDifficulty, "difficultyCursor", 4, Sounds({"sndSelect"})},
        {"1 z", kSlots, "slotCursor", 0, Sounds({"sndCancel"})},
        {"1 z", kMain, "titleCursor", 0, Sounds({"sndCancel"})},
        {"1 z", kSplash, "titleCursor", 0, Sounds({"sndCancel"})},
        {"1 down", kMain, "titleCursor", 0, Sounds({"sndSenntaku"})},  // any of four keys
        {"1 z", kSplash, "titleCursor", 0, Sounds({"sndCancel"})},
        {"1 up", kMain, "titleCursor", 0, Sounds({"sndSenntaku"})},
        {"1 z", kSplash, "titleCursor", 0, Sounds({"sndCancel"})},
        {"1 c", kSplash, "titleCursor", 0, Sounds({})},  // not one of them
    };
    std::string script = "wait title\n";
    for (const Step& s : steps) script += std::string("1 -\n") + s.keys + "\ndump\n";
    SimResult r = RunSim(script);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const json& d = r.dumps[i];
        EXPECT_EQ(d["screen"], "title") << i;
        EXPECT_EQ(d["titleState"], steps[i].state) << i << " " << steps[i].keys;
        EXPECT_EQ(d[steps[i].cursor], steps[i].value) << i << " " << steps[i].keys;
        EXPECT_EQ(d["sounds"], steps[i].sounds) << i << " " << steps[i].keys;
    }
}

// The gallery cursor wraps in both directions; entry 8 (column 1, row 1) opens; the picture
// fades in over 255 frames and any of Z, X or C closes it.
TEST(Title, GalleryWrapsAndOpensEntryEight) {
    SimResult r = RunSim(kIntoGallery +
                         "dump\n1 up\ndump\n1 down\ndump\n1 left\ndump\n1 right\ndump\n"
                         "1 -\n1 right\n1 down\n1 -\n1 x\ndump\n1 -\ndump\n100 -\ndump\n300 -\ndump\n"
                         "1 c\ndump\n1 -\n1 x\n1 -\n1 z\ndump\n1 -\n1 x\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    struct Want {
        int state, row, column;
    };
    const Want wants[] = {{kGallery, 0, 0}, {kGallery, 6, 0}, {kGallery, 0, 0}, {kGallery, 0, 3},
                          {kGallery, 0, 0}, {kView, 1, 1},    {kView, 1, 1},    {kView, 1, 1},
                          {kView, 1, 1},    {kGallery, 1, 1}, {kGallery, 1, 1}, {kView, 1, 1}};
    ASSERT_EQ(r.dumps.size(), std::size(wants));
    for (std::size_t i = 0; i < std::size(wants); ++i) {
        EXPECT_EQ(r.dumps[i]["titleState"], wants[i].state) << i;
        EXPECT_EQ(r.dumps[i]["galleryRow"], wants[i].row) << i;
        EXPECT_EQ(r.dumps[i]["galleryColumn"], wants[i].column) << i;
    }
    EXPECT_EQ(r.dumps[1]["sounds"], Sounds({"sndSelect"}));
    // Opened: the view's first frame runs at once, the fade stops at full opacity.
    EXPECT_EQ(r.dumps[5]["sounds"], Sounds({"sndSelect", "sndSelect", "sndSenntaku"}));
    EXPECT_EQ(r.dumps[5]["galleryTimer"], 1);
    EXPECT_EQ(r.dumps[6]["galleryTimer"], 2);
    EXPECT_EQ(r.dumps[7]["galleryTimer"], 102);
    EXPECT_EQ(r.dumps[8]["galleryTimer"], 255);
    EXPECT_EQ(r.dumps[9]["sounds"], Sounds({"sndCancel"}));
    // X opened it again and Z closed it; X opens it once more, the fade starting afresh.
    EXPECT_EQ(r.dumps[10]["sounds"], Sounds({"sndSenntaku", "sndCancel"}));
    EXPECT_EQ(r.dumps[11]["galleryTimer"], 1);
}

// A locked entry (a flag of 0 or 2, or beyond the end of a short sys.dat) does not open and
// plays sndCancel; the entries the flags open still do.
TEST(Title, LockedGalleryEntriesRefuse) {
    struct Case {
        const char* what;
        std::vector<unsigned char> sys;
        bool missing;
    };
    std::vector<unsigned char> two(28, 1), zero(28, 1);
    two[8] = 2;
    zero[8] = 0;
    const Case cases[] = {{"flag 2", two, false},
                          {"flag 0", zero, false},
                          {"short file", std::vector<unsigned char>(8, 1), false},
                          {"no file", {}, true}};
    for (const Case& c : cases) {
        fs::path dir = FreshDataDir();
        if (c.missing) fs::remove(dir / "savedata" / "sys.dat");
        else WriteBytes(dir / "savedata" / "sys.dat", c.sys);
        // Entry 8, then entry 0 (open in all but the missing file).
        SimResult r = RunSim(kIntoGallery + "dump\n1 right\n1 down\n1 -\n1 x\ndump\n1 -\n1 left\n"
                                            "1 up\n1 -\n1 x\ndump\n",
                             {}, dir);
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        ASSERT_EQ(r.dumps.size(), 3u) << c.what;
        EXPECT_EQ(r.dumps[1]["titleState"], kGallery) << c.what;
        EXPECT_EQ(r.dumps[1]["sounds"], Sounds({"sndSelect", "sndSelect", "sndCancel"})) << c.what;
        EXPECT_EQ(r.dumps[2]["titleState"], c.missing ? kGallery : kView) << c.what;
    }
}

// After the difficulty: the looped music starts, then the caption runs 380 presented frames
// (input does not shorten it) and play begins.
TEST(Title, MusicStartsBeforeTheCaptionOfItsLength) {
    SimResult r = RunSim("wait title\n1 x\n1 -\n1 x\n1 -\n1 x\n1 -\n1 x\nwait caption\ndump\n"
                         "100 x\n100 z\n180 -\ndump\n1 -\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_EQ(r.dumps[0]["screen"], "caption");
    EXPECT_EQ(r.dumps[0]["music"], json::array({1}));
    EXPECT_EQ(r.dumps[0]["sounds"].back(), "music1");
    EXPECT_EQ(r.dumps[0]["startPlay"], 1);
    EXPECT_EQ(r.dumps[0]["difficulty"], 2);
    EXPECT_EQ(r.dumps[1]["screen"], "caption");  // 380 frames in
    EXPECT_EQ(r.dumps[2]["screen"], "play");
    EXPECT_EQ(r.dumps[2]["mapId"], 1);
    EXPECT_EQ(r.dumps[2]["music"], json::array({1}));
}

// A quit request during the caption still starts the new game, which the quit path then
// saves to the chosen slot.
TEST(Title, QuitDuringTheCaptionSavesTheNewGame) {
    SimResult r = RunSim("wait title\n1 x\n1 -\n1 x\n1 -\n1 down\n1 -\n1 x\n1 -\n1 x\n"
                         "wait caption\n10 -\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<unsigned char> game = ReadBytes(r.dir / "savedata" / "file2.dat");
    ASSERT_EQ(game.size(), 63u);
    EXPECT_EQ(game[0], 1);     // map 1
    EXPECT_EQ(game[61], 2);    // NORMAL
    EXPECT_EQ(game[62], 1);    // slot 2
}

// Escape on any title state, or EXIT on the main menu, ends the program at once, saving
// nothing.
TEST(Title, EscapeOrExitEndsWithoutSaving) {
    struct Case {
        const char* what;
        std::string keys;
        std::size_t dumps;  // Escape is seen at the start of the next pass, EXIT in its own
    };
    const Case cases[] = {
        {"splash", "1 esc\n", 1},
        {"main menu", "1 x\n1 -\n1 esc\n", 1},
        {"slot menu", "1 x\n1 -\n1 x\n1 -\n1 esc\n", 1},
        {"difficulty menu", "1 x\n1 -\n1 x\n1 -\n1 x\n1 -\n1 esc\n", 1},
        {"gallery", "1 x\n1 -\n1 down\n1 -\n1 x\n1 -\n1 esc\n", 1},
        {"picture view", "1 x\n1 -\n1 down\n1 -\n1 x\n1 -\n1 x\n1 -\n1 esc\n", 1},
        {"EXIT", "1 x\n1 -\n1 up\n1 -\n1 x\n", 0},
    };
    for (const Case& c : cases) {
        SimResult r = RunSim("wait title\n" + c.keys + "dump\n5 -\ndump\n");
        EXPECT_EQ(r.status, 0) << c.what << r.err;
        ASSERT_EQ(r.dumps.size(), c.dumps) << c.what;
        if (c.dumps > 0) {
            EXPECT_EQ(r.dumps[0]["screen"], "title") << c.what;
        }
        for (int n = 1; n <= 4; ++n) {
            fs::path f = r.dir / "savedata" / ("file" + std::to_string(n) + ".dat");
            EXPECT_FALSE(fs::exists(f)) << c.what;
            EXPECT_EQ(ReadBytes(r.dir / "savedata" / ("start" + std::to_string(n) + ".dat"))[0], 110)
                << c.what;
        }
    }
}

// The background keeps scrolling however long the title stays open: the scroll returns by
// whole panel pairs before it could leave the twenty panels.
TEST(Title, BackgroundScrollNeverRunsOut) {
    SimResult r = RunSim("wait title\ndump\n10 -\ndump\nset titleScroll 5119\n2 -\ndump\n"
                         "set titleScroll 38399.5\n1 -\ndump\nset titleScroll 1e30\n1 -\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 5u);
    EXPECT_EQ(r.dumps[0]["titleScroll"], 1280);
    EXPECT_EQ(r.dumps[0]["titleFrame"], -1);
    EXPECT_EQ(r.dumps[1]["titleScroll"], 1285);
    EXPECT_EQ(r.dumps[1]["titleFrame"], 9);
    EXPECT_EQ(r.dumps[2]["titleScroll"], 1280);  // 5120 is 1280 one panel pair on
    double u = r.dumps[3]["titleScroll"];
    EXPECT_GE(u, 1280);
    EXPECT_LT(u, 5120);
    EXPECT_EQ(std::fmod(u - 1280, 3840), std::fmod(38400.0 - 1280, 3840));
    u = r.dumps[4]["titleScroll"];
    EXPECT_GE(u, 1280);
    EXPECT_LT(u, 5120);
}
