// The save files: byte layouts, the round trip, damaged and missing files, and writes that
// replace a file whole or not at all.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "game_state.h"
#include "save/save_check.h"
#include "save/save_files.h"
#include "save/save_io.h"
#include "save/slot_record.h"
#include "save/slot_repair.h"
#include "shell/game_flow.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void PutWord(Bytes& b, std::size_t at, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(u >> (8 * i));
}

// A working folder of its own with an empty save folder; the previous one comes back after.
class SaveFiles : public ::testing::Test {
protected:
    fs::path previous;
    fs::path dir;

    void SetUp() override {
        static int serial = 0;
        previous = fs::current_path();
        dir = fs::temp_directory_path() /
              ("tess-save-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        fs::remove_all(dir);
        fs::create_directories(dir / "savedata");
        fs::current_path(dir);
        game = GameState{};
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(dir);
    }

    static fs::path Save(const std::string& name) { return fs::path("savedata") / name; }

    // A valid game in slot `slot`: its game file and its summary.
    static SlotRecord ValidRecord(int slot) {
        return {2, 300, 700, 100, 250, 3, 4, 5, 6, 7, 8, 12, 40, 9, 1648, 264, 3,
                static_cast<std::uint8_t>(slot)};
    }
    static Bytes ValidSlotFile(int slot) {
        unsigned char b[kSlotFileSize];
        PackSlot(ValidRecord(slot), b);
        return Bytes(b, b + kSlotFileSize);
    }
    static void WriteSlotFiles(int slot, const Bytes& game, std::uint8_t map, std::int32_t level) {
        WriteAll(Save("file" + std::to_string(slot + 1) + ".dat"), game);
        Bytes s(5);
        s[0] = map;
        PutWord(s, 1, level);
        WriteAll(Save("start" + std::to_string(slot + 1) + ".dat"), s);
    }
    // Leftovers of writes in the save folder (names other than the nine files).
    static int StrayFiles() {
        int n = 0;
        for (const auto& e : fs::directory_iterator("savedata")) {
            std::string name = e.path().filename();
            if (name.find(".dat.") != std::string::npos) ++n;
        }
        return n;
    }
};

void NewGameInSlot(int slot) {
    game = GameState{};
    ResetNewGame();
    game.difficulty = 2;
    game.slotIndex = slot;
}

// A new game saved to slot 2: every byte of both files.
TEST_F(SaveFiles, NewGameInSlotTwoIsWrittenByteForByte) {
    NewGameInSlot(1);
    WriteSlot();
    const Bytes expected = {
        0x01,                                            // map 1
        0x69, 0x02, 0x00, 0x00, 0x69, 0x02, 0x00, 0x00,  // HP 617 / 617
        0xD0, 0x00, 0x00, 0x00, 0xD0, 0x00, 0x00, 0x00,  // MP 208 / 208
        1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,              // AGI STR INT
        1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,              // DEX VIT LUK
        1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,              // level, experience, points
        0x90, 0x06, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00,  // 1680, 192
        0x02, 0x01,                                      // NORMAL, slot index 1
    };
    EXPECT_EQ(ReadAll(Save("file2.dat")), expected);
    EXPECT_EQ(ReadAll(Save("start2.dat")), (Bytes{0x01, 0x01, 0x00, 0x00, 0x00}));
    EXPECT_FALSE(fs::exists(Save("file1.dat")));
    EXPECT_EQ(StrayFiles(), 0);
}

// Each field at its own offset, in file order (the stats in memory order, not the window's).
TEST(SlotLayout, EachFieldAtItsOffset) {
    SlotRecord r{5, 0x01020304, 0x11121314, 0x21222324, 0x31323334, 0x41424344, 0x51525354,
                 0x61626364, 0x71727374, 0x0A0B0C0D, 0x1A1B1C1D, 0x2A2B2C2D, 0x3A3B3C3D,
                 0x4A4B4C4D, 0x5A5B5C5D, -2, 4, 3};
    unsigned char b[kSlotFileSize];
    PackSlot(r, b);
    struct Field {
        std::size_t offset;
        std::int32_t value;
    };
    const Field words[] = {{1, r.heroHp},         {5, r.heroHpMax},     {9, r.heroMp},
                           {13, r.heroMpMax},     {17, r.heroAgility},  {21, r.heroStrength},
                           {25, r.heroMagic},     {29, r.heroDexterity}, {33, r.heroDefence},
                           {37, r.heroLuck},      {41, r.heroLevel},    {45, r.heroExp},
                           {49, r.statusPoints},  {53, r.savedX},       {57, r.savedY}};
    EXPECT_EQ(b[0], 5);
    for (const Field& f : words) {
        auto u = static_cast<std::uint32_t>(f.value);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(b[f.offset + i], static_cast<unsigned char>(u >> (8 * i))) << f.offset;
    }
    EXPECT_EQ(b[61], 4);
    EXPECT_EQ(b[62], 3);

    SlotRecord back = UnpackSlot(b);
    unsigned char again[kSlotFileSize];
    PackSlot(back, again);
    EXPECT_EQ(Bytes(b, b + kSlotFileSize), Bytes(again, again + kSlotFileSize));
    EXPECT_EQ(back.savedY, -2);  // signed
}

// Every field written comes back exactly.
TEST_F(SaveFiles, RoundTripOfEveryField) {
    NewGameInSlot(3);
    game.mapId = 3;
    game.heroHp = 1234;
    game.heroHpMax = 2345;
    game.heroMp = 345;
    game.heroMpMax = 456;
    game.heroAgility = 11;
    game.heroStrength = 22;
    game.heroMagic = 33;
    game.heroDexterity = 44;
    game.heroDefence = 55;
    game.heroLuck = 66;
    game.heroLevel = 42;
    game.heroExp = 54321;
    game.statusPoints = 77;
    game.savedX = 5584;  // map 3's arrival from map 4
    game.savedY = 296;
    game.difficulty = 4;
    WriteSlot();
    GameState written = game;

    game = GameState{};
    game.slotIndex = 3;
    ASSERT_TRUE(ReadSlot());
    EXPECT_EQ(game.mapId, written.mapId);
    EXPECT_EQ(game.heroHp, written.heroHp);
    EXPECT_EQ(game.heroHpMax, written.heroHpMax);
    EXPECT_EQ(game.heroMp, written.heroMp);
    EXPECT_EQ(game.heroMpMax, written.heroMpMax);
    EXPECT_EQ(game.heroAgility, written.heroAgility);
    EXPECT_EQ(game.heroStrength, written.heroStrength);
    EXPECT_EQ(game.heroMagic, written.heroMagic);
    EXPECT_EQ(game.heroDexterity, written.heroDexterity);
    EXPECT_EQ(game.heroDefence, written.heroDefence);
    EXPECT_EQ(game.heroLuck, written.heroLuck);
    EXPECT_EQ(game.heroLevel, written.heroLevel);
    EXPECT_EQ(game.heroExp, written.heroExp);
    EXPECT_EQ(game.statusPoints, written.statusPoints);
    EXPECT_EQ(game.savedX, written.savedX);
    EXPECT_EQ(game.savedY, written.savedY);
    EXPECT_EQ(game.difficulty, written.difficulty);
    EXPECT_EQ(game.slotIndex, 3);

    ReadSlotSummaries();
    EXPECT_EQ(game.summaryMap[3], 3);
    EXPECT_EQ(game.summaryLevel[3], 42);
}

// The summaries label the slots: NEW GAME for the empty mark and for anything that cannot
// be continued, else the level.
TEST_F(SaveFiles, SummariesOfUsedEmptyMissingAndDamagedSlots) {
    struct Case {
        const char* what;
        bool summary;          // the summary file exists
        std::size_t summaryLength;
        std::uint8_t map;      // the summary's first byte
        std::int32_t level;
        std::size_t gameLength;  // bytes of the game file (0: none)
        std::int8_t gameMap;
        bool used;
        std::int32_t shownLevel;
    };
    const Case cases[] = {
        {"used", true, 5, 2, 12, 63, 2, true, 12},
        {"used, longer files", true, 9, 2, 7, 80, 2, true, 7},
        {"empty mark", true, 5, 110, 12, 63, 2, false, 1},
        {"no summary", false, 5, 2, 12, 63, 2, false, 1},
        {"short summary", true, 4, 2, 12, 63, 2, false, 1},
        {"no game file", true, 5, 2, 12, 0, 2, false, 1},
        {"short game file", true, 5, 2, 12, 62, 2, false, 1},
        {"game file with map 0", true, 5, 2, 12, 63, 0, false, 1},
        {"game file with map 6", true, 5, 2, 12, 63, 6, false, 1},
        {"game file with map -1", true, 5, 2, 12, 63, -1, false, 1},
        {"game file with map 110", true, 5, 2, 12, 63, 110, false, 1},
        {"level above the last", true, 5, 2, 150, 63, 2, true, 89},
        {"level below 1", true, 5, 2, -3, 63, 2, true, 1},
        {"summary map other than the game's", true, 5, 7, 10, 63, 2, true, 10},
    };
    for (const Case& c : cases) {
        fs::remove_all("savedata");
        fs::create_directories("savedata");
        Bytes gameFile = ValidSlotFile(2);
        gameFile[0] = static_cast<unsigned char>(c.gameMap);
        gameFile.resize(c.gameLength);
        if (c.gameLength > 0) WriteAll(Save("file3.dat"), gameFile);
        if (c.summary) {
            Bytes s(std::max<std::size_t>(c.summaryLength, 5));
            s[0] = c.map;
            PutWord(s, 1, c.level);
            s.resize(c.summaryLength);
            WriteAll(Save("start3.dat"), s);
        }
        game = GameState{};
        ReadSlotSummaries();
        EXPECT_EQ(game.summaryMap[2] != kEmptySlotMark, c.used) << c.what;
        if (c.used) {
            EXPECT_EQ(game.summaryLevel[2], c.shownLevel) << c.what;
        }
        for (int other : {0, 1, 3}) EXPECT_EQ(game.summaryMap[other], kEmptySlotMark) << c.what;
    }
}

// A game file read from disk is brought into the range play relies on.
TEST_F(SaveFiles, DamagedOrEditedValuesAreRepairedOnReading) {
    struct Case {
        const char* what;
        std::size_t offset;
        std::int64_t stored;  // a word, or a byte at offsets 0, 61, 62
        std::int32_t GameState::*field;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"HP 0", 1, 0, &GameState::heroHp, 1},
        {"HP below 0", 1, -50, &GameState::heroHp, 1},
        {"HP above the maximum", 1, 9000, &GameState::heroHp, 700},
        {"HP maximum 0", 5, 0, &GameState::heroHpMax, 617},
        {"HP maximum below 0", 5, -1, &GameState::heroHpMax, 617},
        {"HP maximum huge", 5, 2000000000, &GameState::heroHpMax, 99999},
        {"MP below 0", 9, -1, &GameState::heroMp, 0},
        {"MP maximum 0", 13, 0, &GameState::heroMpMax, 208},
        {"AGI 0", 17, 0, &GameState::heroAgility, 1},
        {"STR huge", 21, 100000, &GameState::heroStrength, 999},
        {"INT below 0", 25, -7, &GameState::heroMagic, 1},
        {"DEX huge", 29, 2147483647, &GameState::heroDexterity, 999},
        {"VIT 0", 33, 0, &GameState::heroDefence, 1},
        {"LUK huge", 37, 5000, &GameState::heroLuck, 999},
        {"level 0", 41, 0, &GameState::heroLevel, 1},
        {"level beyond the table", 41, 100, &GameState::heroLevel, 89},
        {"experience below 0", 45, -5, &GameState::heroExp, 0},
        {"points below 0", 49, -9, &GameState::statusPoints, 0},
        {"points huge", 49, 123456789, &GameState::statusPoints, 9999},
        {"difficulty 9", 61, 9, &GameState::difficulty, 4},
        {"difficulty 255", 61, 255, &GameState::difficulty, 4},
        {"slot index 7", 62, 7, &GameState::slotIndex, 2},
        {"slot index 200", 62, 200, &GameState::slotIndex, 2},
        {"slot index of another slot", 62, 0, &GameState::slotIndex, 2},
        {"entry point off the map's own", 53, 99999, &GameState::savedX, 1648},
        {"entry point y off the map's own", 57, -4000, &GameState::savedY, 264},
    };
    for (const Case& c : cases) {
        Bytes b = ValidSlotFile(2);
        if (c.offset == 0 || c.offset >= 61) b[c.offset] = static_cast<unsigned char>(c.stored);
        else PutWord(b, c.offset, static_cast<std::int32_t>(c.stored));
        WriteSlotFiles(2, b, 2, 12);
        game = GameState{};
        game.slotIndex = 2;
        ASSERT_TRUE(ReadSlot()) << c.what;
        EXPECT_EQ(game.*c.field, c.expected) << c.what;
        // Whatever was repaired, the rest is playable.
        EXPECT_GE(game.heroHp, 1) << c.what;
        EXPECT_LE(game.heroHp, game.heroHpMax) << c.what;
        EXPECT_LE(game.heroMp, game.heroMpMax) << c.what;
        EXPECT_EQ(game.mapId, 2) << c.what;
    }
}

// Map 2 is entered from map 1 at (1648, 264) and from map 3 at (6032, 296): both stay.
TEST_F(SaveFiles, EveryEntryPointOfAMapIsKept) {
    for (int map = 1; map <= 5; ++map) {
        EntryPoint entries[32];
        int n = MapEntryPoints(static_cast<std::int8_t>(map), entries, 32);
        ASSERT_GE(n, 1) << map;
        for (int i = 0; i < n; ++i) {
            SlotRecord r = ValidRecord(0);
            r.mapId = static_cast<std::int8_t>(map);
            r.savedX = entries[i].x;
            r.savedY = entries[i].y;
            SlotRecord fixed = RepairSlot(r, 0);
            EXPECT_EQ(fixed.savedX, entries[i].x) << map;
            EXPECT_EQ(fixed.savedY, entries[i].y) << map;
        }
    }
    EntryPoint first[32];
    MapEntryPoints(1, first, 32);
    EXPECT_EQ(first[0].x, 1680);  // the new-game start comes first on map 1
    EXPECT_EQ(first[0].y, 192);
}

// A slot that cannot be continued is refused whole: the game state stays as it was.
TEST_F(SaveFiles, UnplayableSlotIsRefusedWithoutTouchingTheGame) {
    struct Case {
        const char* what;
        std::size_t length;
        std::int8_t map;
        std::int32_t slotIndex;
    };
    const Case cases[] = {
        {"missing", 0, 2, 1},
        {"short", 40, 2, 1},
        {"map 9", 63, 9, 1},
        {"slot index outside 0..3", 63, 2, 4},
        {"slot index below 0", 63, 2, -1},
    };
    for (const Case& c : cases) {
        fs::remove_all("savedata");
        fs::create_directories("savedata");
        Bytes b = ValidSlotFile(1);
        b[0] = static_cast<unsigned char>(c.map);
        b.resize(c.length);
        if (c.length > 0) WriteAll(Save("file2.dat"), b);
        NewGameInSlot(1);
        game.slotIndex = c.slotIndex;
        GameState before = game;
        EXPECT_FALSE(ReadSlot()) << c.what;
        EXPECT_EQ(game.heroLevel, before.heroLevel) << c.what;
        EXPECT_EQ(game.mapId, before.mapId) << c.what;
        EXPECT_EQ(game.slotIndex, before.slotIndex) << c.what;
    }
}

// The gallery flags: 1 opens an entry, any other value locks it; entries a short or missing
// file does not hold stay locked.
TEST_F(SaveFiles, GalleryFlags) {
    Bytes sys(28, 1);
    sys[3] = 2;
    sys[8] = 0;
    sys[27] = 255;
    WriteAll(Save("sys.dat"), sys);
    ReadGalleryFlags();
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(game.galleryUnlocked[i] == 1, i != 3 && i != 8 && i != 27) << i;

    WriteAll(Save("sys.dat"), Bytes(10, 1));
    ReadGalleryFlags();
    for (int i = 0; i < 28; ++i) EXPECT_EQ(game.galleryUnlocked[i] == 1, i < 10) << i;

    fs::remove(Save("sys.dat"));
    ReadGalleryFlags();
    for (int i = 0; i < 28; ++i) EXPECT_NE(game.galleryUnlocked[i], 1) << i;
}

// A missing save folder is created by the save; a save folder that cannot be used leaves the
// game running without writing anything.
TEST_F(SaveFiles, MissingFolderIsCreatedAndABlockedOneIsSkipped) {
    fs::remove_all("savedata");
    NewGameInSlot(0);
    WriteSlot();
    EXPECT_EQ(ReadAll(Save("file1.dat")).size(), kSlotFileSize);
    EXPECT_EQ(ReadAll(Save("start1.dat")).size(), kSummaryFileSize);

    fs::remove_all("savedata");
    WriteAll("savedata", Bytes{1, 2, 3});  // a file where the folder should be
    WriteSlot();
    EXPECT_EQ(ReadAll("savedata"), (Bytes{1, 2, 3}));
    game.slotIndex = 0;
    EXPECT_FALSE(ReadSlot());
    ReadSlotSummaries();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(game.summaryMap[i], kEmptySlotMark);

    // A slot index outside 0..3 writes nothing.
    fs::remove("savedata");
    fs::create_directories("savedata");
    NewGameInSlot(4);
    WriteSlot();
    EXPECT_TRUE(fs::is_empty("savedata"));
}

// A save that dies half way leaves the previous save as it was. The child process runs into
// a file size limit while writing: killed by the signal, or, with the signal ignored, told
// that the write failed (as on a full disk).
TEST_F(SaveFiles, SaveDyingHalfWayLeavesThePreviousSaveIntact) {
    struct Case {
        const char* what;
        bool ignoreSignal;
    };
    for (const Case& c : {Case{"killed", false}, Case{"write fails", true}}) {
        fs::remove_all("savedata");
        fs::create_directories("savedata");
        const Bytes old = ValidSlotFile(0);
        WriteSlotFiles(0, old, 2, 12);
        const Bytes oldSummary = ReadAll(Save("start1.dat"));

        NewGameInSlot(0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (c.ignoreSignal) std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{20, 20};  // no file may grow beyond 20 bytes
            setrlimit(RLIMIT_FSIZE, &limit);
            WriteSlot();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (c.ignoreSignal) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
            EXPECT_EQ(StrayFiles(), 0) << c.what;  // the half-written file is removed
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << c.what;
            EXPECT_EQ(StrayFiles(), 1) << c.what;  // it died with the new file half written
        }
        EXPECT_EQ(ReadAll(Save("file1.dat")), old) << c.what;
        EXPECT_EQ(ReadAll(Save("start1.dat")), oldSummary) << c.what;

        game = GameState{};
        game.slotIndex = 0;
        ASSERT_TRUE(ReadSlot()) << c.what;
        EXPECT_EQ(game.heroLevel, 12) << c.what;
    }
}

// Replacing a file keeps its permissions and leaves nothing else behind.
TEST_F(SaveFiles, ReplacingAFileKeepsItsPermissions) {
    WriteAll(Save("file1.dat"), Bytes(63, 0));
    fs::permissions(Save("file1.dat"), fs::perms::owner_read | fs::perms::owner_write |
                                           fs::perms::group_read);
    const unsigned char bytes[3] = {7, 8, 9};
    ASSERT_TRUE(WriteSaveFile("savedata\\file1.dat", bytes, 3));
    EXPECT_EQ(ReadAll(Save("file1.dat")), (Bytes{7, 8, 9}));
    EXPECT_EQ(fs::status(Save("file1.dat")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(StrayFiles(), 0);
}

// A file brought in from outside is taken only when the game would read it whole.
TEST(SaveCheck, TakesWholeSaveFilesAndRefusesTheRest) {
    SlotRecord record{};
    record.mapId = 1;
    unsigned char game[kSlotFileSize];
    PackSlot(record, game);
    unsigned char noMap[kSlotFileSize];
    record.mapId = 99;
    PackSlot(record, noMap);
    const unsigned char emptySummary[kSummaryFileSize] = {kEmptySlotMark, 1, 0, 0, 0};
    const unsigned char usedSummary[kSummaryFileSize] = {3, 20, 0, 0, 0};
    const unsigned char badSummary[kSummaryFileSize] = {99, 20, 0, 0, 0};
    const unsigned char gallery[kSysFileSize] = {1, 1, 0, 2};
    struct Case {
        const char* name;
        const unsigned char* bytes;
        std::size_t size;
        bool taken;
    } cases[] = {
        {"file1.dat", game, sizeof game, true},
        {"file4.dat", game, sizeof game, true},
        {"file2.dat", game, sizeof game - 1, false},  // cut short
        {"file3.dat", noMap, sizeof noMap, false},    // no such map
        {"start1.dat", emptySummary, sizeof emptySummary, true},
        {"start4.dat", usedSummary, sizeof usedSummary, true},
        {"start2.dat", badSummary, sizeof badSummary, false},
        {"start3.dat", game, sizeof game, false},  // a game file under a summary's name
        {"sys.dat", gallery, sizeof gallery, true},
        {"sys.dat", gallery, 27, false},
        {"file5.dat", game, sizeof game, false},  // no fifth slot
        {"../file1.dat", game, sizeof game, false},
        {"tessaveril.conf", gallery, sizeof gallery, false},
    };
    for (const Case& c : cases) {
        const char* why = CheckSaveFile(c.name, c.bytes, c.size);
        EXPECT_EQ(why == nullptr, c.taken) << c.name << " of " << c.size << " bytes: " << (why ? why : "taken");
    }
}

}  // namespace
