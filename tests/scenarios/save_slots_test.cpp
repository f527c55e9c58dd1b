// Save slots through the real program: the files a save writes, leaving play by the pause
// menu, continuing a slot with everything restored, and slot files that are damaged.
#include <gtest/gtest.h>

#include <fstream>

#include "sim_run.h"

namespace fs = std::filesystem;
using nlohmann::json;
using Bytes = std::vector<unsigned char>;

namespace {

// From the splash into the slot menu, onto slot `slot` and confirm it: a used slot continues
// at once; an empty one opens the difficulty menu (at NORMAL).
// IntoSlot ends on the confirming frame, OntoSlot after releasing the key.
std::string IntoSlot(int slot) {
    std::string s = "wait title\n1 x\n1 -\n1 x\n1 -\n";
    for (int i = 0; i < slot; ++i) s += "1 down\n1 -\n";
    return s + "1 x\n";
}
std::string OntoSlot(int slot) { return IntoSlot(slot) + "1 -\n"; }

// Pause (she must stand on the ground), move to EXIT and confirm: play is left and saved.
const char* const kPauseExit = "1 esc\n1 -\n1 down\n1 -\n1 x\n";

void WriteBytes(const fs::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void PutWord(Bytes& b, std::size_t at, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(u >> (8 * i));
}

// A saved game on map `map` at the given entry point, level 12, in slot `slot`.
Bytes SlotFile(std::int8_t map, std::int32_t x, std::int32_t y, int slot) {
    Bytes b(63, 0);
    b[0] = static_cast<unsigned char>(map);
    const std::int32_t words[] = {500, 700, 150, 250, 3, 4, 5, 6, 7, 8, 12, 40, 9, x, y};
    for (std::size_t i = 0; i < std::size(words); ++i) PutWord(b, 1 + 4 * i, words[i]);
    b[61] = 1;
    b[62] = static_cast<unsigned char>(slot);
    return b;
}

Bytes Summary(unsigned char map, std::int32_t level) {
    Bytes b(5);
    b[0] = map;
    PutWord(b, 1, level);
    return b;
}

}  // namespace

// A new game in slot 2, left by a quit request: both files of the slot, byte for byte; the
// slot menu then offers that slot to continue.
TEST(SaveSlots, NewGameInSlotTwoWritesBothFiles) {
    SimResult r = RunSim(StartNewGame(1) + "quit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const Bytes expected = {
        0x01, 0x69, 0x02, 0x00, 0x00, 0x69, 0x02, 0x00, 0x00, 0xD0, 0x00, 0x00, 0x00,
        0xD0, 0x00, 0x00, 0x00, 1,    0,    0,    0,    1,    0,    0,    0,    1,
        0,    0,    0,    1,    0,    0,    0,    1,    0,    0,    0,    1,    0,
        0,    0,    1,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
        0,    0x90, 0x06, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x02, 0x01,
    };
    EXPECT_EQ(ReadBytes(r.dir / "savedata" / "file2.dat"), expected);
    EXPECT_EQ(ReadBytes(r.dir / "savedata" / "start2.dat"), (Bytes{1, 1, 0, 0, 0}));
    EXPECT_FALSE(fs::exists(r.dir / "savedata" / "file1.dat"));
    EXPECT_EQ(ReadBytes(r.dir / "savedata" / "start1.dat")[0], 110);

    // Slot 2 now continues at once; slot 1 still asks for a difficulty.
    SimResult again = RunSim(OntoSlot(1) + "wait play\ndump\n", {}, r.dir);
    ASSERT_EQ(again.status, 0) << again.err;
    ASSERT_EQ(again.dumps.size(), 1u);
    EXPECT_EQ(again.dumps[0]["continueGame"], 1);
    EXPECT_EQ(again.dumps[0]["slotIndex"], 1);
    SimResult empty = RunSim(OntoSlot(0) + "dump\n", {}, r.dir);
    ASSERT_EQ(empty.dumps.size(), 1u);
    EXPECT_EQ(empty.dumps[0]["titleState"], 2);
}

// The whole road: a new game at VERY HARD, a warp to map 2, the pause menu's EXIT (music
// stopped, saved, back at the splash), and the slot continued with everything as it was.
TEST(SaveSlots, LeavingByThePauseMenuSavesAndContinuingRestoresEverything) {
    const char* const kSaved[] = {"heroHp",       "heroHpMax",     "heroMp",      "heroMpMax",
                                  "heroAgility",  "heroStrength",  "heroMagic",   "heroDexterity",
                                  "heroDefence",  "heroLuck",      "heroLevel",   "heroExp",
                                  "statusPoints", "difficulty",    "mapId",       "savedX",
                                  "savedY",       "slotIndex"};
    std::string play = OntoSlot(2) + "1 down\n1 -\n1 down\n1 -\n1 x\nwait play\n" +
                       "200 -\nset cameraX 6040\n30 -\n1 up\n300 -\n" +
                       // Paused: nothing regenerates while the values are set.
                       "1 esc\n1 -\nset heroHp 321\nset heroHpMax 900\nset heroMp 77\n"
                       "set heroMpMax 300\nset heroAgility 5\nset heroStrength 23\n"
                       "set heroMagic 7\nset heroDexterity 9\nset heroDefence 11\nset heroLuck 13\n"
                       "set heroLevel 17\nset heroExp 123\nset statusPoints 45\n"
                       "set blessState 2\nset blessBonus 6\nset guroBonus 4\n1 -\ndump\n"
                       "1 down\n1 -\n1 x\ndump\n";
    SimResult r = RunSim(play + IntoSlot(2) + "wait play\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);
    const json& before = r.dumps[0];
    const json& title = r.dumps[1];
    const json& after = r.dumps[2];

    EXPECT_EQ(before["menuState"], 1);
    EXPECT_EQ(before["mapId"], 2);  // through the warp
    EXPECT_EQ(before["difficulty"], 4);
    EXPECT_EQ(title["screen"], "title");
    EXPECT_EQ(title["titleState"], 255);
    EXPECT_EQ(title["quitToTitle"], 0);
    EXPECT_EQ(title["music"], json::array());  // stopped before the save
    EXPECT_EQ(title["sounds"], json::array({"sndSelect", "sndSenntaku"}));

    EXPECT_EQ(after["screen"], "play");
    EXPECT_EQ(after["continueGame"], 1);
    for (const char* field : kSaved) EXPECT_EQ(after[field], before[field]) << field;
    EXPECT_EQ(after["cameraX"], 1648);  // the arrival point of the warp
    EXPECT_EQ(after["heroY"], 264);
    EXPECT_EQ(after["menuState"], 0);
    EXPECT_EQ(after["blessState"], 0);
    EXPECT_EQ(after["blessBonus"], 0);
    EXPECT_EQ(after["guroBonus"], 0);
    EXPECT_EQ(ReadBytes(r.dir / "savedata" / "start3.dat"), (Bytes{2, 17, 0, 0, 0}));
}

// RETURN closes the pause menu and play goes on; up and down switch the entries.
TEST(SaveSlots, PauseMenuReturn) {
    SimResult r = RunSim(StartNewGame(0) + "200 -\ndump\n1 esc\n1 -\ndump\n20 -\ndump\n1 down\ndump\n"
                         "1 up\ndump\n1 x\ndump\n10 -\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 7u);
    EXPECT_EQ(r.dumps[1]["menuState"], 1);
    EXPECT_EQ(r.dumps[1]["sounds"], json::array({"sndCancel"}));
    std::uint32_t paused = r.dumps[1]["frameCount"];
    EXPECT_EQ(r.dumps[2]["frameCount"], paused);  // the world stands still
    EXPECT_EQ(r.dumps[3]["menuCursor"], 1);
    EXPECT_EQ(r.dumps[3]["sounds"], json::array({"sndSelect"}));
    EXPECT_EQ(r.dumps[4]["menuCursor"], 0);
    EXPECT_EQ(r.dumps[5]["menuState"], 0);
    EXPECT_EQ(r.dumps[5]["sounds"], json::array({"sndSenntaku"}));
    EXPECT_EQ(r.dumps[6]["frameCount"], paused + 10);
    EXPECT_EQ(r.dumps[6]["screen"], "play");
}

// The status window: costs by value, refusal without a sound, the cursor's wrap, and on EXIT
// the maxima from level, VIT and INT with both pools refilled.
TEST(SaveSlots, StatusWindowCostsAndMaxima) {
    SimResult r = RunSim(StartNewGame(0) +
                         "200 -\nset heroExp 60\n1 -\ndump\n"
                         "set statusPoints 3\nset heroStrength 19\n1 x\ndump\n"  // 19 -> 20: 1
                         "1 -\n1 x\ndump\n"                                       // 20 -> 21: 2
                         "1 -\n1 x\ndump\n"                                       // refused
                         "1 up\ndump\n1 down\ndump\n"
                         "set heroLevel 5\nset heroDefence 10\nset heroMagic 10\nset heroHp 3\n"
                         "set heroMp 1\n1 up\n1 -\n1 x\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 7u);
    EXPECT_EQ(r.dumps[0]["menuState"], 2);
    EXPECT_EQ(r.dumps[0]["heroLevel"], 2);
    EXPECT_EQ(r.dumps[1]["heroStrength"], 20);
    EXPECT_EQ(r.dumps[1]["statusPoints"], 2);
    EXPECT_EQ(r.dumps[1]["sounds"], json::array({"sndSenntaku"}));
    EXPECT_EQ(r.dumps[2]["heroStrength"], 21);
    EXPECT_EQ(r.dumps[2]["statusPoints"], 0);
    EXPECT_EQ(r.dumps[3]["heroStrength"], 21);
    EXPECT_EQ(r.dumps[3]["statusPoints"], 0);
    EXPECT_EQ(r.dumps[3]["sounds"], json::array());
    EXPECT_EQ(r.dumps[4]["menuCursor"], 6);  // up on STR: EXIT
    EXPECT_EQ(r.dumps[5]["menuCursor"], 0);  // down on EXIT: STR
    const json& closed = r.dumps[6];
    EXPECT_EQ(closed["menuState"], 0);
    EXPECT_EQ(closed["menuCursor"], 0);
    EXPECT_EQ(closed["heroHpMax"], 120 + 40 + 9 + 600);
    EXPECT_EQ(closed["heroMpMax"], 60 + 20 + 1 + 200);
    EXPECT_EQ(closed["heroHp"], 769);
    EXPECT_EQ(closed["heroMp"], 281);
}

// Damaged slot files: what cannot be continued is offered as NEW GAME, and what can is
// brought into range, so play starts and runs.
TEST(SaveSlots, DamagedSlotFiles) {
    struct Case {
        const char* what;
        Bytes file;       // empty: no game file
        Bytes summary;    // empty: no summary
        bool continues;
    };
    Bytes zeroHp = SlotFile(1, 1680, 192, 0);
    PutWord(zeroHp, 1, 0);    // HP 0
    PutWord(zeroHp, 5, -40);  // maximum below 0
    PutWord(zeroHp, 41, 5000);  // level beyond the table
    zeroHp[61] = 77;            // difficulty
    zeroHp[62] = 9;             // slot index
    Bytes shortFile = SlotFile(1, 1680, 192, 0);
    shortFile.resize(30);
    const Case cases[] = {
        {"valid", SlotFile(3, 5584, 296, 0), Summary(3, 12), true},
        {"map 9", SlotFile(9, 1680, 192, 0), Summary(9, 12), false},
        {"short game file", shortFile, Summary(1, 12), false},
        {"no game file", {}, Summary(1, 12), false},
        {"no summary", SlotFile(1, 1680, 192, 0), {}, false},
        {"short summary", SlotFile(1, 1680, 192, 0), Bytes{1, 12}, false},
        {"values out of range", zeroHp, Summary(1, 99999), true},
        {"entry point in the air below the map", SlotFile(1, 1680, 9000, 0), Summary(1, 12), true},
    };
    for (const Case& c : cases) {
        fs::path dir = FreshDataDir();
        fs::path save = dir / "savedata";
        if (c.file.empty()) fs::remove(save / "file1.dat");
        else WriteBytes(save / "file1.dat", c.file);
        if (c.summary.empty()) fs::remove(save / "start1.dat");
        else WriteBytes(save / "start1.dat", c.summary);
        SimResult r = RunSim(OntoSlot(0) + "dump\n1 x\nwait play\n200 -\ndump\n", {}, dir);
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        ASSERT_EQ(r.dumps.size(), 2u) << c.what;
        const json& menu = r.dumps[0];
        const json& play = r.dumps[1];
        if (c.continues) {
            EXPECT_EQ(menu["screen"], "play") << c.what;
            EXPECT_EQ(play["continueGame"], 1) << c.what;
        } else {
            EXPECT_EQ(menu["titleState"], 2) << c.what;  // the difficulty of a new game
            EXPECT_EQ(play["continueGame"], 0) << c.what;
            EXPECT_EQ(play["heroLevel"], 1) << c.what;
        }
        // Play runs: no defeat and no endless fall, within range everywhere.
        EXPECT_EQ(play["screen"], "play") << c.what;
        EXPECT_GE(play["heroHp"].get<int>(), 1) << c.what;
        EXPECT_LE(play["heroHp"].get<int>(), play["heroHpMax"].get<int>()) << c.what;
        EXPECT_GE(play["heroLevel"].get<int>(), 1) << c.what;
        EXPECT_LE(play["heroLevel"].get<int>(), 89) << c.what;
        EXPECT_LE(play["difficulty"].get<int>(), 4) << c.what;
        EXPECT_EQ(play["slotIndex"], 0) << c.what;
        EXPECT_EQ(play["heroAirborne"], 0) << c.what;
    }
}

// A save folder that cannot be written: leaving play does not crash and the program ends
// normally.
TEST(SaveSlots, UnwritableSaveFolderLeavesTheGameRunning) {
    fs::path dir = FreshDataDir();
    fs::remove_all(dir / "savedata");
    WriteBytes(dir / "savedata", Bytes{1});  // a file where the folder belongs
    SimResult r = RunSim(StartNewGame(0) + "200 -\n" + kPauseExit + "dump\n1 x\n1 -\n1 x\n1 -\n"
                         "dump\n",
                         {}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_EQ(r.dumps[0]["screen"], "title");
    EXPECT_EQ(r.dumps[1]["titleState"], 1);  // every slot is offered empty
    EXPECT_EQ(ReadBytes(dir / "savedata"), Bytes{1});
}
