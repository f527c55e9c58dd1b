// The run format: what it writes reads back the same, and every kind of bad run is refused
// with its reason before anything runs.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <functional>
#include <string>

#include "save/slot_record.h"
#include "sim/run_file.h"

namespace {

// A run as a session makes it: a used slot, an empty one, the gallery, settings and input.
GameRun SampleRun() {
    GameRun run;
    // A run naming another build is refused, so the sample has to carry the current version to
    // read back.
    run.build = BuildVersion();
    SlotRecord record{};
    // The map is the packed record's first byte, so the text reads "file file1.dat 63 01"; the
    // damaged-file case searches for exactly that.
    record.mapId = 1;
    record.heroHp = record.heroHpMax = 50;
    record.heroLevel = 3;
    record.savedX = 100;
    record.savedY = 300;
    unsigned char game[kSlotFileSize];
    PackSlot(record, game);
    run.files[0] = {true, std::string(reinterpret_cast<char*>(game), sizeof game)};
    // The explicit length keeps the zero bytes, which would otherwise end the string after two
    // characters: map 1, then level 3 as a little-endian word.
    run.files[4] = {true, std::string("\x01\x03\x00\x00\x00", 5)};
    // 'n' is 110, the mark of an empty slot; its game file, file2.dat, stays absent.
    run.files[5] = {true, std::string("n\x01\x00\x00\x00", 5)};
    run.files[8] = {true, std::string(kSysFileSize, '\0')};
    run.hasSettings = true;
    run.settings = "# mine\ndisplay = window\nmusic_volume = 40\nkey_jump = Space\n";
    // Equal frames in a row share one entry, so 300 + 40 + 1 = 341 frames make three input
    // entries.
    for (int i = 0; i < 300; ++i) AddInputFrame(run, 0);
    for (int i = 0; i < 40; ++i) AddInputFrame(run, 0x0004 | 0x0020);
    AddInputFrame(run, 0x1000);
    return run;
}

// The run's text with its checksum made right again, as a hand that edits it would.
std::string Resealed(const std::string& text) {
    // Searching from the back finds the closing line even if "end " also occurs earlier. The
    // newline before it stays in the body and counts towards the checksum.
    std::string body = text.substr(0, text.rfind("end "));
    char line[32];
    std::snprintf(line, sizeof line, "end %08lx\n",
                  crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    return body + line;
}

TEST(RunFile, WhatIsWrittenReadsBackTheSame) {
    GameRun run = SampleRun();
    std::string text = WriteRun(run);
    GameRun back;
    std::string why;
    ASSERT_TRUE(ReadRun(text, back, why)) << why;
    EXPECT_EQ(back.frames, 341);
    EXPECT_EQ(back.input.size(), 3u);
    EXPECT_EQ(back.input[1].keys, 0x0024u);
    for (int i = 0; i < kRunFileCount; ++i) {
        EXPECT_EQ(back.files[i].present, run.files[i].present) << kRunFileNames[i];
        EXPECT_EQ(back.files[i].bytes, run.files[i].bytes) << kRunFileNames[i];
    }
    EXPECT_EQ(back.settings, run.settings);
    // Writing the result again also covers what is not compared one by one above, such as the
    // build and the other input entries.
    EXPECT_EQ(WriteRun(back), text);
    EXPECT_TRUE(LooksLikeRun(text));
    EXPECT_FALSE(LooksLikeRun("10 right\n"));
}

TEST(RunFile, BadRunsAreRefusedWithTheirReason) {
    const std::string good = WriteRun(SampleRun());
    // Changes only the first match, in a fresh copy of the good run. If the text is not found, the
    // replace throws std::out_of_range, so a case cannot pass by leaving the run unedited.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        std::size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return t.replace(at, from.size(), to);
    };
    std::string version = BuildVersion();
    // Edits that keep the old checksum expect either the checksum reason or one found before it is
    // compared, such as the format or build. Resealed edits get past that comparison, so the
    // content itself has to be refused.
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;  // a part of the reason given
    } cases[] = {
        {"empty", "", "not a Tessaveril run"},
        {"a runner script", "10 right\n20 x\n", "not a Tessaveril run"},
        {"a later format", replaced("tessaveril-run 1\n", "tessaveril-run 2\n"), "format 2"},
        {"another build", replaced("build " + version, "build 0.9.0"), "version 0.9.0"},
        {"cut short", good.substr(0, good.size() / 2), "cut short"},
        {"the end line cut", good.substr(0, good.size() - 3), "cut short"},
        {"a byte changed", replaced("\n300 -\n", "\n301 -\n"), "checksum"},
        {"oversized", good + std::string(kMaxRunBytes, '#'), "larger than any run"},
        {"a damaged game file", Resealed(replaced("file file1.dat 63 01", "file file1.dat 63 63")),
         "file1.dat is no save file"},
        {"a short summary", Resealed(replaced("file start1.dat 5 0103000000", "file start1.dat 4 01030000")),
         "start1.dat is no save file"},
        {"a size that lies", Resealed(replaced("file start1.dat 5 ", "file start1.dat 6 ")), "start1.dat"},
        {"a file out of order", Resealed(replaced("file file2.dat -", "file file3.dat -")), "file2.dat"},
        {"settings that do not read", Resealed(replaced("settings ", "settings 4 3d3d3d3d\n#")), "settings"},
        {"an unknown key", Resealed(replaced("\n40 right x\n", "\n40 right kick\n")), "input line 2"},
        {"a key twice", Resealed(replaced("\n40 right x\n", "\n40 right right\n")), "input line 2"},
        {"no frames", Resealed(replaced("\n300 -\n", "\n0 -\n")), "input line 1"},
        {"a script command", Resealed(replaced("\n300 -\n", "\nwait play\n")), "input line 1"},
        {"too long", Resealed(replaced("\n300 -\n", "\n" + std::to_string(kMaxRunFrames) + " -\n")), "longer than any run"},
        {"no input line", Resealed(replaced("input\n", "")), "damaged"},
    };
    for (const Case& c : cases) {
        GameRun run;
        // A marker that must survive the call: a refused run may not leave a half-filled result
        // behind.
        run.build = "untouched";
        std::string why;
        EXPECT_FALSE(ReadRun(c.bytes, run, why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(run.build, "untouched") << c.what;
    }
}

}  // namespace
