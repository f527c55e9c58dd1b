// Pictures nobody sees are not drawn (the window and the page show only some passes), and those
// the game will load later are decoded ahead in spare moments: every picture that is shown must
// still be the very one a plain run gives. The runner's
// --skip-drawing leaves two passes in three undrawn, chosen at random, except those a shot
// shows; each script below then gives the same dumps and the same shots, byte for byte, as a
// run that draws every pass. The scripts visit every screen: the title's splash and menus over
// the scrolling scene, the new game's caption fading in and out, play on every map, the pause
// menu, the status window with its level-up banner, the defeat scene's fades, the gallery and
// a picture fading in.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "sim_run.h"

namespace fs = std::filesystem;

namespace {

// Title and menus, the caption, every map, the pause menu and the status window.
std::string TitleToEveryMap() {
    return "wait title\n40 -\nshot splash.png\n"
           "1 x\n1 -\n37 -\nshot main_menu.png\n"
           "1 x\n1 -\n23 -\nshot slot_menu.png\n"
           "1 x\n1 -\n51 -\nshot difficulty_menu.png\n"
           "1 x\n60 -\nshot caption_in.png\n250 -\nshot caption_out.png\nwait play\n" +
           LevelsTourScript() +
           "1 esc\n1 -\n45 -\nshot pause.png\n1 x\n1 -\n30 -\n"
           "set heroExp 999999\n70 -\nshot level_up.png\n";
}

// A defeat on map 1, back to the title through the pause menu, the gallery and a picture (the
// data set's gallery file has every picture unlocked).
std::string DefeatAndGallery() {
    return StartNewGame(0) +
           "200 -\nset heroHp 1\nset doro.15.x 2060\nset doro.15.y 380\n20 -\n"
           "set doro.15.attackState 2\nset doro.15.strikeTimer 34\nwait defeat\n"
           "100 -\nshot defeat_fade.png\n500 -\nshot defeat_caption.png\n"
           "200 -\n1 z\nwait play\n90 -\nshot after_defeat.png\n"
           "200 -\n1 esc\n60 -\n1 down\n1 -\n1 x\nwait title\n"
           "1 x\n1 -\n1 down\n1 -\n1 x\n1 -\n20 -\nshot gallery.png\n"
           "1 x\n1 -\n100 -\nshot picture_fade.png\n200 -\nshot picture.png\n";
}

std::vector<std::string> ShotNames(const std::string& script) {
    std::vector<std::string> names;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("shot ", 0) == 0) names.push_back(line.substr(5));
    return names;
}

// Every shot and dump of a run with other options is byte for byte that of a plain run.
void ExpectSameAsPlainRun(const std::string& script, const SimResult& plain, const SimResult& other) {
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(other.err, "");
    EXPECT_EQ(other.dumps, plain.dumps);
    for (const std::string& name : ShotNames(script)) {
        std::vector<unsigned char> want = ReadBytes(plain.dir / name);
        ASSERT_FALSE(want.empty()) << name << " was not written";
        EXPECT_TRUE(ReadBytes(other.dir / name) == want) << name << " differs";
    }
}

// The runs compared: pictures skipped as a display skips them, and the title's and maps'
// pictures decoded ahead a few rows a pass, as a window or page does in its spare time. At 23
// rows a pass the title's panels are ready before the title starts, and a map's load (the
// first map's in one script, a later one's in the other) finds one of its pictures half done,
// which it finishes at once.
TEST(SkippedPictures, ShownPicturesAreThoseOfFullDrawing) {
    const struct {
        const char* what;
        std::string script;
    } runs[] = {
        {"title to every map", TitleToEveryMap()},
        {"defeat and gallery", DefeatAndGallery()},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        SimResult full = RunSim(run.script);
        {
            SCOPED_TRACE("pictures skipped");
            SimResult skipping = RunSim(run.script, {"--skip-drawing", "20261217", "--timing"});
            ExpectSameAsPlainRun(run.script, full, skipping);
            // Most passes were left undrawn.
            std::smatch m;
            ASSERT_TRUE(std::regex_search(skipping.out, m, std::regex("pictures drawn (\\d+) of (\\d+) passes")));
            EXPECT_LT(std::stoll(m[1]) * 2, std::stoll(m[2])) << m[0];
        }
        {
            SCOPED_TRACE("pictures decoded ahead");
            ExpectSameAsPlainRun(run.script, full, RunSim(run.script, {"--decode-ahead", "23"}));
        }
    }
}

}  // namespace
