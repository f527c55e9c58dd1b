// The slot menu's pictures: NEW GAME for an empty slot, LOAD and the level otherwise, with
// one digit at x 410 for levels below 10 and two at 410 and 430 from 10 on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/assets.h"
#include "game_state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/catalogue.h"
#include "shell/title_screen.h"
#include "test_data.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kConfirm = 0x0020;

int passes = 0;

// The back buffer over glyph cells, captured at the start of the fifth pass: the slot menu
// drawn by the fourth.
struct Cell {
    int x, y;
};
constexpr int kCaptureAt = 5;
std::vector<Cell> cells;

std::vector<std::uint32_t> Read(const Cell& c) {
    std::vector<std::uint32_t> px;
    for (int y = c.y + 2; y <= c.y + 26; ++y)
        for (int x = c.x; x < c.x + 16; ++x) px.push_back(HeadlessPixel(x, y));
    return px;
}

std::vector<std::vector<std::uint32_t>> shots;

void OnPass() {
    if (++passes != kCaptureAt) return;
    shots.clear();
    for (const Cell& c : cells) shots.push_back(Read(c));
    SysRequestQuit();
}

// Splash, then GAME MODE on the third frame.
int inputFrame = 0;
std::uint32_t NextPad() {
    ++inputFrame;
    return inputFrame == 1 || inputFrame == 3 ? kConfirm : 0;
}

class TitlePictures : public ::testing::Test {
protected:
    fs::path previous, dir;

    void SetUp() override {
        static int serial = 0;
        previous = fs::current_path();
        EnterDataDir();
        fs::path data = fs::current_path();
        dir = fs::temp_directory_path() /
              ("tess-title-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* linked : {"bmp", "tessabmp"})
            fs::create_directory_symlink(data / linked, dir / linked);
        fs::copy(data / "savedata", dir / "savedata", fs::copy_options::recursive);
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(dir);
    }

    static void WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) {
        std::ofstream out(fs::path("savedata") / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A used slot n (1..4) at the given level.
    static void UseSlot(int n, unsigned char level) {
        std::vector<unsigned char> game(63, 0);
        game[0] = 1;
        const std::int32_t words[] = {617, 617, 208, 208, 1, 1, 1, 1, 1, 1, level, 0, 0, 1680, 192};
        for (std::size_t i = 0; i < std::size(words); ++i)
            for (int b = 0; b < 4; ++b)
                game[1 + 4 * i + b] = static_cast<unsigned char>(static_cast<std::uint32_t>(words[i]) >> (8 * b));
        game[61] = 2;
        game[62] = static_cast<unsigned char>(n - 1);
        WriteFile("file" + std::to_string(n) + ".dat", game);
        WriteFile("start" + std::to_string(n) + ".dat", {1, level, 0, 0, 0});
    }

    // Runs the title into the slot menu and returns the captured cells.
    static std::vector<std::vector<std::uint32_t>> SlotMenu() {
        game = GameState{};
        assets = Assets{};
        passes = 0;
        inputFrame = 0;
        EXPECT_EQ(SysInit(), 0);
        SysSetFrameHook(OnPass);
        InSetInputSource(NextPad);
        LoadImageCatalogue();
        RunTitleScreen();
        SysSetFrameHook(nullptr);
        InSetInputSource(nullptr);
        GfxFreeAllImages(0);
        SndFreeAll(0);
        SysEnd();
        return shots;
    }
};

}  // namespace

// Slot 2 at level 9 and slot 3 at level 10 against the same menu with every slot empty.
TEST_F(TitlePictures, LevelDigitsOfTheSlotMenu) {
    // Rows 1 and 2 stand still (the cursor's row 0 bobs): y 290 and 340.
    cells = {{410, 290}, {430, 290}, {410, 340}, {430, 340}, {250, 290}, {350, 340}};
    auto empty = SlotMenu();
    UseSlot(2, 9);
    UseSlot(3, 10);
    auto used = SlotMenu();
    ASSERT_EQ(empty.size(), cells.size());
    ASSERT_EQ(used.size(), cells.size());
    EXPECT_NE(used[0], empty[0]);  // level 9: one digit at 410 ...
    EXPECT_EQ(used[1], empty[1]);  // ... and nothing at 430
    EXPECT_NE(used[2], empty[2]);  // level 10: the tens at 410
    EXPECT_NE(used[3], empty[3]);  // and the units at 430
    EXPECT_NE(used[2], used[0]);   // 1 is not 9
    EXPECT_NE(used[4], empty[4]);  // L of LOAD where N of NEW GAME stood
    EXPECT_NE(used[5], empty[5]);  // L of LV where the empty row shows A of GAME
}
