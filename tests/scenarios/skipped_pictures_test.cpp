// Pictures nobody sees are not drawn (the window and the page show only some passes): every
// picture that is shown must still be the very one full drawing gives. The runner's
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
        SimResult skipping = RunSim(run.script, {"--skip-drawing", "20261217", "--timing"});
        ASSERT_EQ(full.status, 0) << full.err;
        ASSERT_EQ(skipping.status, 0) << skipping.err;
        EXPECT_EQ(skipping.err, "");
        EXPECT_EQ(skipping.dumps, full.dumps);
        // Most passes were left undrawn.
        std::smatch m;
        ASSERT_TRUE(std::regex_search(skipping.out, m, std::regex("pictures drawn (\\d+) of (\\d+) passes")));
        EXPECT_LT(std::stoll(m[1]) * 2, std::stoll(m[2])) << m[0];
        for (const std::string& name : ShotNames(run.script)) {
            std::vector<unsigned char> want = ReadBytes(full.dir / name);
            ASSERT_FALSE(want.empty()) << name << " was not written";
            EXPECT_TRUE(ReadBytes(skipping.dir / name) == want) << name << " differs";
        }
    }
}

}  // namespace
