// The program's start: where game paths lead, the save folder's first run, the command line
// and the settings file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/launch.h"
#include "platform/options.h"
#include "platform/options_menu.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/player_folders.h"
#include "platform/settings_file.h"
#include "save/save_io.h"
#include "world/collision_file.h"

namespace fs = std::filesystem;

namespace {

// Missing parent folders are made first, because an ofstream does not create them. The stream is a
// temporary, so it is flushed and closed when its statement ends and a Read straight after sees
// every byte. An existing file is replaced, not appended to.
void Write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so an empty result does not tell a
// missing file from an empty one. Tests for which that matters ask fs::exists.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A snapshot of a folder as name and content. Comparing whole maps finds unexpected extra files as
// well as wrong bytes, and the map's sorting makes the order of directory iteration irrelevant. A
// folder that does not exist gives an empty map.
std::map<std::string, std::string> FolderFiles(const fs::path& dir) {
    std::map<std::string, std::string> files;
    if (!fs::exists(dir)) return files;
    for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename()] = Read(e.path());
    return files;
}

// Runs each test inside its own new folder as the working directory, so relative paths cannot
// touch the source tree. The tests write to the process-wide launchSettings and to the key and
// button bindings, so TearDown must put both back or the next test would start from changed
// values.
class LaunchTest : public ::testing::Test {
protected:
    fs::path dir;
    fs::path previousDir;
    LaunchSettings previousSettings;

    void SetUp() override {
        // Counts up across the tests of one process. Together with the process id it keeps folder
        // names apart, also when several test processes run at once.
        static int serial = 0;
        previousDir = fs::current_path();
        previousSettings = launchSettings;
        dir = fs::temp_directory_path() / ("tess-launch-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        fs::create_directories(dir);
        fs::current_path(dir);
    }

    void TearDown() override {
        launchSettings = previousSettings;
        // Loading a settings file or calling BindKeys and BindButtons changes bindings that
        // outlive the test. Without this a later test would find jump still on a key chosen here.
        ResetBindings();
        // Leave the folder before deleting it. Otherwise the process would stand in a directory
        // that is gone, and the next SetUp's call to current_path would fail.
        fs::current_path(previousDir);
        fs::remove_all(dir);
    }

    // Turns SysHostPath's result into something a table can compare. The string is built from the
    // returned length, and a negative length becomes a marker that no expected path equals.
    std::string Host(const char* gamePath) {
        char buf[4096];
        int n = SysHostPath(gamePath, buf, sizeof buf);
        return n < 0 ? "<none>" : std::string(buf, n);
    }
};

// ---- Paths ----

TEST_F(LaunchTest, GamePathsLeadToTheSaveFolderOrTheDataFolder) {
    // Both files are stored in lower case, so the mixed-case request in the table can match only
    // by a lookup that ignores case. The answer must then be the spelling on disk.
    Write(dir / "data/tessabmp/acoall.gd1", "x");
    Write(dir / "data/bmp/1/1.col", "1");
    launchSettings.dataDir = (dir / "data").string();
    launchSettings.saveDir = (dir / "saves").string() + "/";  // a trailing slash is no matter
    std::string data = launchSettings.dataDir, saves = (dir / "saves").string();
    struct Case {
        const char* game;
        std::string host;
    } cases[] = {
        {"savedata\\file1.dat", saves + "/file1.dat"},
        {"SAVEDATA\\sys.dat", saves + "/sys.dat"},          // the folder's name in any case
        {"savedata", saves},
        {"bmp\\1\\1.col", data + "/bmp/1/1.col"},
        {"TessaBmp\\ACOALL.gd1", data + "/tessabmp/acoall.gd1"},  // an existing file in any case
        {"savedatax\\a.dat", data + "/savedatax/a.dat"},   // only the whole first name counts
        {"tessabmp\\missing.gd1", data + "/tessabmp/missing.gd1"},
        {"/abs/file", "/abs/file"},
    };
    // A path whose first name is savedata loses that name and gains the save folder:
    // savedata\file1.dat becomes saves/file1.dat, with one slash although saveDir ends in one.
    // Other relative paths are put whole under the data folder, and an absolute path passes
    // unchanged. A file that does not exist still gets a path, so that it can be created or
    // reported.
    for (const Case& c : cases) EXPECT_EQ(Host(c.game), c.host) << c.game;

    // Eight bytes cannot hold even the file name, file1.dat. The call must answer -1 and not a
    // shortened path, which could name a different file.
    char small[8];
    EXPECT_EQ(SysHostPath("savedata\\file1.dat", small, sizeof small), -1);
}

TEST_F(LaunchTest, WithoutRootsPathsStayInTheWorkingDirectory) {
    // With both roots empty only the separators change. The savedata name is kept here, whereas a
    // save folder that is set takes its place.
    launchSettings.dataDir.clear();
    launchSettings.saveDir.clear();
    EXPECT_EQ(Host("savedata\\file1.dat"), "savedata/file1.dat");
    EXPECT_EQ(Host("bmp\\1\\1.col"), "bmp/1/1.col");
}

TEST_F(LaunchTest, SavesAndGridsAreReadAndWrittenWhereTheRootsSay) {
    // The grid exists under the data root and nowhere in the working directory, so a full read
    // further down shows that the root was applied.
    Write(dir / "data/bmp/1/1.col", std::string(6000, '1'));
    fs::create_directories(dir / "saves");
    launchSettings.dataDir = (dir / "data").string();
    launchSettings.saveDir = (dir / "saves").string();

    const unsigned char bytes[] = {1, 2, 3};
    ASSERT_TRUE(WriteSaveFile("savedata\\file1.dat", bytes, sizeof bytes));
    EXPECT_EQ(FolderFiles(dir / "saves"), (std::map<std::string, std::string>{{"file1.dat", "\1\2\3"}}))
        << "written in place, no file left beside it";
    // This folder would have appeared in the working directory if the writer had ignored saveDir.
    EXPECT_FALSE(fs::exists(dir / "savedata"));
    // The buffer is larger than the file, so the 3 returned is the number of bytes read and not
    // the buffer's size.
    unsigned char back[8] = {};
    EXPECT_EQ(ReadSaveFile("savedata\\file1.dat", back, sizeof back), 3u);

    std::int8_t grid[kGridCells];
    EXPECT_EQ(ReadCollisionFile("bmp\\1\\1.col", grid), kGridCells);
}

// ---- The save folder's first run ----

TEST_F(LaunchTest, FirstRunCopiesTheShippedAndOldSavesNeverMovingThem) {
    fs::path shipped = dir / "data/savedata";
    // The slot bytes contain zeros, so their length is given explicitly. Built from the bare
    // literal, the string would end at the first zero and hold one byte instead of five.
    std::map<std::string, std::string> old = {
        {"start1.dat", std::string("n\0\0\0\0", 5)}, {"start2.dat", std::string("\1\7\0\0\0", 5)}, {"sys.dat", "gallery"},
        {"file2.dat", "slot two"},   {"file2.dat.Ab12Cd", "half a write"},  // a crashed write's leftover
    };
    for (const auto& [name, bytes] : old) Write(shipped / name, bytes);
    // None of these levels exists yet, so PrepareSaveFolder has to make the whole chain, not just
    // the last folder.
    fs::path saves = dir / "home/.local/share/tessaveril/savedata";

    std::string error;
    ASSERT_TRUE(PrepareSaveFolder(saves.string(), (dir / "data").string(), error)) << error;
    auto copied = old;
    copied.erase("file2.dat.Ab12Cd");
    EXPECT_EQ(FolderFiles(saves), copied);
    EXPECT_EQ(FolderFiles(shipped), old) << "the data folder is left as it was";

    // Later runs copy nothing again, even when the build tree's saves change.
    Write(shipped / "file3.dat", "slot three");
    // The save folder now has slot files, so this is no longer a first run. The call still
    // succeeds, but file3.dat must not turn up in the comparison below.
    ASSERT_TRUE(PrepareSaveFolder(saves.string(), (dir / "data").string(), error));
    EXPECT_EQ(FolderFiles(saves), copied);
}

TEST_F(LaunchTest, FirstRunNeverOverwritesAFileAlreadyThere) {
    Write(dir / "data/savedata/sys.dat", "shipped gallery");
    Write(dir / "data/savedata/start1.dat", std::string("n\0\0\0\0", 5));
    Write(dir / "saves/sys.dat", "player's gallery");  // no slot file yet: still the first run

    std::string error;
    ASSERT_TRUE(PrepareSaveFolder((dir / "saves").string(), (dir / "data").string(), error));
    // Copying is decided file by file: sys.dat is already there and is kept, while start1.dat,
    // missing from the same folder, is still brought in.
    EXPECT_EQ(Read(dir / "saves/sys.dat"), "player's gallery");
    EXPECT_EQ(Read(dir / "saves/start1.dat"), std::string("n\0\0\0\0", 5));
}

TEST_F(LaunchTest, ASaveFolderThatCannotBeMadeIsReported) {
    // A plain file stands where a parent folder is needed. That makes creation fail whatever
    // rights the test runs with, which a permission bit would not do for root.
    Write(dir / "file", "a file, not a folder");
    std::string error;
    EXPECT_FALSE(PrepareSaveFolder((dir / "file/savedata").string(), (dir / "data").string(), error));
    EXPECT_NE(error.find("file/savedata"), std::string::npos) << error;
}

TEST_F(LaunchTest, DataFolderNamedOnTheCommandLineIsTheOnlyOneTried) {
    // The two candidates differ in the subfolder they hold. A tessabmp folder is enough to be
    // accepted, and a bmp folder alone is not.
    fs::create_directories(dir / "good/tessabmp");
    fs::create_directories(dir / "bad/bmp");
    std::vector<std::string> tried;
    EXPECT_EQ(FindDataFolder((dir / "good/").string(), tried), (dir / "good").string());
    EXPECT_EQ(FindDataFolder((dir / "bad").string(), tried), "");
    EXPECT_EQ(tried, std::vector<std::string>{(dir / "bad").string()});
    // Without --data the folders beside the program and the installed one are tried.
    FindDataFolder("", tried);
    // Must stop the test on failure, since the next line reads the first entry. That entry is
    // named data, not bad, so the list was started afresh and not added to the previous call's.
    ASSERT_GE(tried.size(), 2u);
    EXPECT_EQ(fs::path(tried[0]).filename(), "data");
}

TEST_F(LaunchTest, PlayerFoldersFollowTheXdgVariables) {
    struct Case {
        const char* dataHome;  // nullptr: unset
        const char* configHome;
        std::string saves, settings;
    } cases[] = {
        {"/x/data", "/x/conf", "/x/data/tessaveril/savedata", "/x/conf/tessaveril/tessaveril.conf"},
        {nullptr, nullptr, "/h/.local/share/tessaveril/savedata", "/h/.config/tessaveril/tessaveril.conf"},
        {"", "", "/h/.local/share/tessaveril/savedata", "/h/.config/tessaveril/tessaveril.conf"},
        {"relative", "rel", "/h/.local/share/tessaveril/savedata", "/h/.config/tessaveril/tessaveril.conf"},
    };
    // The old values are copied into strings because setenv and unsetenv may invalidate what
    // getenv returned. Afterwards the pointers data and config serve only to tell set from unset.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string keepData = data ? data : "", keepConfig = config ? config : "";
    setenv("HOME", "/h", 1);
    for (const Case& c : cases) {
        // An unset variable and an empty one are separate cases, so nullptr removes the variable
        // while an empty string is really set. Unset, empty and relative values must all fall back
        // to the folders under HOME.
        c.dataHome ? setenv("XDG_DATA_HOME", c.dataHome, 1) : unsetenv("XDG_DATA_HOME");
        c.configHome ? setenv("XDG_CONFIG_HOME", c.configHome, 1) : unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(DefaultSaveFolder(), c.saves);
        EXPECT_EQ(DefaultSettingsFile(), c.settings);
    }
    // The fixture does not restore the environment, so it is done here. The checks in the loop are
    // EXPECTs for that reason: a failed one still lets control reach these lines.
    setenv("HOME", home.c_str(), 1);
    data ? setenv("XDG_DATA_HOME", keepData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    config ? setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}

// ---- The command line ----

bool Parse(std::vector<const char*> args, Options& o, std::string& error) {
    // ParseOptions gets an argument list shaped like main's, with the program name first. The
    // vector is taken by value, so the insertion leaves the caller's table row as it was.
    args.insert(args.begin(), "tessaveril");
    return ParseOptions(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(LaunchOptions, WrongOptionsAreRefusedWithOneLine) {
    // The text in says is a part of the expected message, not all of it. The rows set the bounds
    // of --scale from outside: 0 and 17 are refused, although the settings file does accept a
    // scale of 0. The last row shows that --help does not end parsing, so a later mistake is still
    // reported.
    struct Case {
        std::vector<const char*> args;
        const char* says;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-w"}, "unexpected argument '-w'"},
        {{"window"}, "unexpected argument 'window'"},
        {{"--"}, "unexpected argument '--'"},
        {{"--scale"}, "--scale needs a value"},
        {{"--scale", "0"}, "--scale takes a whole number"},
        {{"--scale=17"}, "--scale takes a whole number"},
        {{"--scale", "2x"}, "--scale takes a whole number"},
        {{"--scale=-1"}, "--scale takes a whole number"},
        {{"--window=1"}, "--window takes no value"},
        {{"--data="}, "--data needs a value"},
        {{"--help", "--save-dir"}, "--save-dir needs a value"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.says), std::string::npos) << c.args[0] << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(LaunchOptions, ValuesFollowTheirOptionEitherWay) {
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--scale=3", "--data", "/d", "--save-dir=/s", "--record", "r.txt", "--replay=p.txt", "--mute"},
                      o, error))
        << error;
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.saveDir, "/s");
    EXPECT_EQ(o.recordFile, "r.txt");
    EXPECT_EQ(o.replayFile, "p.txt");
    EXPECT_TRUE(o.mute);
    // Neither --window nor --fullscreen was given, and -1 records that. It is distinct from 0 and
    // 1 so that ApplyOptions can tell no choice from a choice of window.
    EXPECT_EQ(o.fullscreen, -1);
    // A value may itself look like an option.
    ASSERT_TRUE(Parse({"--record", "--window"}, o, error));
    EXPECT_EQ(o.recordFile, "--window");
}

TEST(LaunchOptions, TheCommandLineWinsOverTheSettings) {
    struct Case {
        std::vector<const char*> args;
        int fullscreen, scale, music, effects;
    } cases[] = {
        {{}, 1, 0, 80, 60},
        {{"--window"}, 0, 0, 80, 60},
        {{"--scale", "2"}, 0, 2, 80, 60},
        {{"--scale", "2", "--fullscreen"}, 1, 2, 80, 60},
        {{"--fullscreen", "--scale=2"}, 1, 2, 80, 60},
        {{"--mute"}, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        ASSERT_TRUE(Parse(c.args, o, error)) << error;
        LaunchSettings s;
        // Two different volumes, so that mixing up music and effects would show.
        s.musicVolume = 80;
        s.effectVolume = 60;
        // A scale given on the command line also means a window: --scale 2 turns the default
        // fullscreen 1 into 0. An explicit --fullscreen wins over that, and the two rows with both
        // options in opposite order require the same result. --mute sets both volumes to 0 and
        // leaves the display alone.
        ApplyOptions(o, s);
        EXPECT_EQ(s.fullscreen, c.fullscreen);
        EXPECT_EQ(s.scale, c.scale);
        EXPECT_EQ(s.musicVolume, c.music);
        EXPECT_EQ(s.effectVolume, c.effects);
    }
}

// ---- The settings file ----

std::uint32_t PadBitsOf(std::initializer_list<SDL_Scancode> held) {
    // One byte per scancode, nonzero while held, as SDL's keyboard state gives it. All start at
    // zero, so the resulting bits come from the listed keys alone.
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    for (SDL_Scancode k : held) keys[k] = 1;
    return KeyboardPadBits(keys);
}

std::uint32_t PadBitsOf(SDL_GameControllerButton held) {
    // The braces zero the whole state, so no leftover input can add bits to those of the one
    // button.
    ControllerState state{};
    state.buttons[held] = true;
    return ControllerPadBits(state);
}

TEST_F(LaunchTest, AMissingSettingsFileIsWrittenWithDefaultsThatReadBackClean) {
    fs::path file = dir / "conf/tessaveril/tessaveril.conf";
    LaunchSettings s;
    std::vector<std::string> warnings;
    LoadSettingsFile(file.string(), s, warnings);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(Read(file), DefaultSettingsText());

    LaunchSettings again;
    again.scale = 5;  // the file sets every value
    LoadSettingsFile(file.string(), again, warnings);
    // The list has been through both loads, the one that wrote the file and the one that read it.
    // The message after << is evaluated only when the check fails, so warnings[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(warnings.empty()) << warnings[0];
    EXPECT_EQ(again.fullscreen, LaunchSettings{}.fullscreen);
    EXPECT_EQ(again.scale, LaunchSettings{}.scale);
    // Keys held together are joined by OR: 0x0002, 0x0020 and 0x1000 make 0x1022. This shows that
    // the default file's key names lead back to the default bindings.
    EXPECT_EQ(PadBitsOf({SDL_SCANCODE_KP_4, SDL_SCANCODE_X, SDL_SCANCODE_ESCAPE}), 0x0002u | 0x0020u | 0x1000u);
}

TEST_F(LaunchTest, SettingsAndBindingsAreRead) {
    fs::path file = dir / "tessaveril.conf";
    // The text varies its form on purpose: a comment after a value, an equals sign without spaces,
    // and key and button names in lower case. A list such as Space, k replaces all the keys of
    // that action and leaves the other actions alone.
    Write(file,
          "display = window   # in a window\n"
          "scale=3\n"
          "music_volume = 40\n"
          "effect_volume = 0\n"
          "key_jump = Space, k\n"
          "key_pause = P\n"
          "button_jump = y\n");
    LaunchSettings s;
    std::vector<std::string> warnings;
    LoadSettingsFile(file.string(), s, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(s.fullscreen, 0);
    EXPECT_EQ(s.scale, 3);
    EXPECT_EQ(s.musicVolume, 40);
    EXPECT_EQ(s.effectVolume, 0);
    EXPECT_EQ(PadBitsOf({SDL_SCANCODE_K}), 0x0020u);
    EXPECT_EQ(PadBitsOf({SDL_SCANCODE_X}), 0u) << "the old jump key no longer jumps";
    EXPECT_EQ(PadBitsOf({SDL_SCANCODE_Z, SDL_SCANCODE_A}), 0x0010u | 0x0080u) << "other keys as before";
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    keys[SDL_SCANCODE_P] = 1;
    EXPECT_TRUE(KeyboardPauseDown(keys));
    // One button may serve two actions. Y keeps its 0x0080 and gains jump's 0x0020, so the masked
    // result is 0x00A0. Button A was the default for jump and has nothing left, hence the 0 on the
    // next line.
    EXPECT_EQ(PadBitsOf(SDL_CONTROLLER_BUTTON_Y) & 0x00F0u, 0x0020u | 0x0080u) << "jump, and button 4 still";
    EXPECT_EQ(PadBitsOf(SDL_CONTROLLER_BUTTON_A), 0u);
    EXPECT_EQ(PadBitsOf(SDL_CONTROLLER_BUTTON_B), 0x0010u);
}

TEST_F(LaunchTest, ABadLineIsNamedAndLeavesItsDefault) {
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"no equals sign", "not a \"name = value\" line"},
        {"colour = blue", "unknown setting 'colour'"},
        {"display = big", "display is 'fullscreen' or 'window'"},
        {"scale = 17", "scale is a whole number from 0 to 16"},
        {"scale = two", "scale is a whole number"},
        {"music_volume = 101", "music_volume is a whole number from 0 to 100"},
        {"effect_volume = -5", "effect_volume is a whole number"},
        {"key_jump = Nokey", "unknown key 'Nokey' for key_jump"},
        {"key_jump = X,,Z", "unknown key '' for key_jump"},
        {"key_jump =", "key_jump names no key"},
        {"button_jump = trigger", "unknown button 'trigger' for button_jump"},
        {"key_fly = F", "unknown setting 'key_fly'"},
    };
    fs::path file = dir / "tessaveril.conf";
    for (const Case& c : cases) {
        // The tested line is the fourth: a comment, a blank line and music_volume come before it,
        // and the first two count towards the number in the warning. Good settings stand on both
        // sides, so stopping at the bad line would lose effect_volume.
        Write(file, std::string("# first line\n\nmusic_volume = 70\n") + c.line + "\neffect_volume = 30\n");
        LaunchSettings s;
        std::vector<std::string> warnings;
        LoadSettingsFile(file.string(), s, warnings);
        // One bad line gives exactly one warning. The test must stop here otherwise, because the
        // next checks index the list.
        ASSERT_EQ(warnings.size(), 1u) << c.line;
        EXPECT_NE(warnings[0].find(file.string() + ":4: "), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.says), std::string::npos) << warnings[0];
        LaunchSettings defaults;
        EXPECT_EQ(s.fullscreen, defaults.fullscreen) << c.line;
        EXPECT_EQ(s.scale, defaults.scale) << c.line;
        // For the row music_volume = 101 this also shows that a refused value leaves the 70 read
        // one line earlier, and does not go back to the default.
        EXPECT_EQ(s.musicVolume, 70) << "the lines around it are read";
        EXPECT_EQ(s.effectVolume, 30);
        // A list with one bad name is refused as a whole, and so is an empty one, so X still
        // jumps. Removing every key or button is written with the word none instead.
        EXPECT_EQ(PadBitsOf({SDL_SCANCODE_X}), 0x0020u) << c.line;
        EXPECT_EQ(PadBitsOf(SDL_CONTROLLER_BUTTON_A), 0x0020u) << c.line;
    }
}

TEST(SettingsText, ChangedSettingsAreWrittenIntoTheTextAsItStands) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::pair<std::string, std::string>> values;
        const char* becomes;
    } cases[] = {
        {"comments, blank lines and unknown lines stay; the value's own comment too",
         "# mine\n\nscale = 3   # big\ncolour = blue\nnonsense\nmusic_volume=40\n",
         {{"scale", "2"}, {"music_volume", "55"}},
         "# mine\n\nscale = 2   # big\ncolour = blue\nnonsense\nmusic_volume=55\n"},
        {"a setting no line names is added at the end, a last line without its newline kept",
         "display = window", {{"mute", "on"}}, "display = window\nmute = on\n"},
        {"every line of a setting named twice", "scale = 1\nscale = 4\n", {{"scale", "2"}},
         "scale = 2\nscale = 2\n"},
        {"a value left empty, and one with its comment straight after it",
         "key_jump =\nkey_left = Left#mine\n", {{"key_jump", "K"}, {"key_left", "A, Left"}},
         "key_jump = K\nkey_left = A, Left #mine\n"},
        {"a commented-out setting is a comment", "# scale = 3\n", {{"scale", "2"}}, "# scale = 3\nscale = 2\n"},
        {"an empty file", "", {{"pixels", "smooth"}}, "pixels = smooth\n"},
    };
    // Only the value itself is exchanged. In "scale = 3   # big" the 3 becomes 2 while the three
    // spaces and the comment stay, and music_volume=40 keeps its form without spaces. For
    // Left#mine one space is put in before the comment. A setting that no line names goes at the
    // end, after a newline if the last line lacked one.
    for (const Case& c : cases) EXPECT_EQ(RewriteSettings(c.text, c.values), c.becomes) << c.what;
}

TEST_F(LaunchTest, TheSettingsFileIsWrittenWholeAndReadsBack) {
    fs::path file = dir / "conf/tessaveril.conf";
    std::string error;
    LaunchSettings s;
    s.effectVolume = 35;
    s.wholeMultiples = 1;
    // The bindings are not part of s: SaveSettingsFile is given only the names and takes the keys
    // from the live bindings. The order bound here, K and then Space, is the order expected in the
    // file.
    BindKeys(0x0020, {SDL_SCANCODE_K, SDL_SCANCODE_SPACE});
    BindButtons(0x0040, {});
    // A missing file: the defaults' text with the changes.
    ASSERT_TRUE(SaveSettingsFile(file.string(), {"effect_volume", "picture", "key_jump", "button_magic"}, s, error))
        << error;
    std::string text = Read(file);
    EXPECT_NE(text.find("# Volumes from 0"), std::string::npos) << "the explanations are there";
    EXPECT_NE(text.find("key_jump = K, Space\n"), std::string::npos) << text;
    EXPECT_NE(text.find("button_magic = none\n"), std::string::npos) << text;
    // Put the live bindings back to the defaults before loading. Otherwise K would still jump from
    // the BindKeys call above, and the checks below would prove nothing about the file.
    ResetBindings();
    LaunchSettings again;
    std::vector<std::string> warnings;
    LoadSettingsFile(file.string(), again, warnings);
    EXPECT_TRUE(warnings.empty()) << warnings[0];
    EXPECT_EQ(again.effectVolume, 35);
    EXPECT_EQ(again.wholeMultiples, 1);
    EXPECT_EQ(PadBitsOf({SDL_SCANCODE_K}), 0x0020u);
    EXPECT_EQ(PadBitsOf(SDL_CONTROLLER_BUTTON_X) & 0x0040u, 0u) << "magic has no button";
    // The count covers the folder, not just the settings file, so a temporary file left over from
    // the save would make it 2.
    EXPECT_EQ(FolderFiles(file.parent_path()).size(), 1u) << "no new file is left behind";

    // A file made read-only stays as it is, and says why.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The value differs from the 35 on disk, so a save that went through would change the text. On
    // POSIX systems a file's own mode does not prevent another file from being renamed over it, so
    // the refusal needs its own check.
    s.effectVolume = 80;
    EXPECT_FALSE(SaveSettingsFile(file.string(), {"effect_volume"}, s, error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_EQ(Read(file), text);
    EXPECT_EQ(FolderFiles(file.parent_path()).size(), 1u);
}

TEST_F(LaunchTest, TheOptionsKeepEachChangeAndSayWhenTheFileIsReadOnly) {
    fs::path file = dir / "tessaveril.conf";
    Write(file, "# written by hand\nmusic_volume = 40\ncolour = blue\n");
    OptionsHost host;
    host.settingsPath = file.string();
    // The callback holds a reference to this counter, so it has to live as long as the menu can
    // call it.
    int heard = 0;
    host.soundChanged = [&] { ++heard; };
    // No settings file is loaded in this test, so the live value is set by hand to the file's 40.
    // The menu steps from the live value: 40 + 5 = 45.
    launchSettings.musicVolume = 40;
    OptionsMenu menu(host);
    menu.Open();
    menu.KeyDown(SDL_SCANCODE_TAB);    // the Sound page
    menu.KeyDown(SDL_SCANCODE_RIGHT);  // the music's volume, up a step
    EXPECT_EQ(launchSettings.musicVolume, 45);
    EXPECT_EQ(heard, 1) << "the mixer was not told";
    EXPECT_EQ(Read(file), "# written by hand\nmusic_volume = 45\ncolour = blue\n");
    EXPECT_TRUE(menu.Note().empty()) << menu.Note();

    // Read-only: the change holds for the session, the file stays, the menu says so.
    fs::permissions(file, fs::perms::owner_read);
    // The second step goes from 45 to 50 in memory while the file stays at 45. From here until the
    // next successful save the two differ.
    menu.KeyDown(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(launchSettings.musicVolume, 50);
    EXPECT_EQ(Read(file), "# written by hand\nmusic_volume = 45\ncolour = blue\n");
    EXPECT_TRUE(menu.NoteIsTrouble());
    EXPECT_NE(menu.Note().find("Not kept"), std::string::npos) << menu.Note();
    EXPECT_NE(menu.Note().find("read-only"), std::string::npos) << menu.Note();

    // Writable again: the next change is kept, and the note goes.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    // The step starts from the 50 held in memory, not from the file: 50 - 5 = 45. Stepping from
    // the file's 45 would have written 40.
    menu.KeyDown(SDL_SCANCODE_LEFT);
    EXPECT_EQ(Read(file), "# written by hand\nmusic_volume = 45\ncolour = blue\n");
    EXPECT_FALSE(menu.NoteIsTrouble());
    menu.KeyDown(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(menu.IsOpen());
}

}  // namespace
