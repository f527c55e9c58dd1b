// The headless sound model: lengths from the data, voices taken in turn, looping, stopping,
// and bad files or handles that play nothing.
#include "platform_fixture.h"
#include "test_data.h"

namespace {

using PlatformSound = PlatformTest;

TEST_F(PlatformSound, PlaysForTheSoundsLength) {
    WriteWave("beep.sed", 100);
    SoundHandle h = SndLoad("beep.sed", 3);
    ASSERT_GT(h, 0);
    EXPECT_EQ(SndIsPlaying(h), 0);
    EXPECT_EQ(SndPlay(h, 1, 1), 0);
    EXPECT_EQ(SndIsPlaying(h), 1);
    Advance(99);
    EXPECT_EQ(SndIsPlaying(h), 1);
    Advance(1);
    EXPECT_EQ(SndIsPlaying(h), 0);
}

// Each play takes the next voice and starts it over; the handle plays while any voice does.
TEST_F(PlatformSound, VoicesAreTakenInTurn) {
    WriteWave("beep.sed", 100);
    struct Case {
        int voices;
        int endsAt;  // plays at 0, 30 and 60
    };
    for (Case c : {Case{1, 160}, Case{2, 160}, Case{3, 160}}) {
        SCOPED_TRACE(c.voices);
        SoundHandle h = SndLoad("beep.sed", c.voices);
        std::uint32_t start = HeadlessClock();
        for (int i = 0; i < 3; ++i) {
            SndPlay(h, 1, 1);
            Advance(30);
        }
        while (HeadlessClock() - start < static_cast<std::uint32_t>(c.endsAt - 1)) SysNowMillis(0);
        EXPECT_EQ(SndIsPlaying(h), 1);
        SysNowMillis(0);
        EXPECT_EQ(SndIsPlaying(h), 0);
    }
    // With two voices, a third play restarts the first voice while the second plays on.
    SoundHandle two = SndLoad("beep.sed", 2);
    SndPlay(two, 1, 1);  // voice 0 at t
    Advance(80);
    SndPlay(two, 1, 1);  // voice 1 at t + 80
    Advance(10);
    SndPlay(two, 1, 1);  // voice 0 again at t + 90
    SndStop(two);
    EXPECT_EQ(SndIsPlaying(two), 0);
}

TEST_F(PlatformSound, LoopedSoundsPlayUntilStopped) {
    WriteWave("music.sed", 50);
    SoundHandle music = SndLoad("music.sed", 3);
    SndPlay(music, 3, 1);
    Advance(10000);
    EXPECT_EQ(SndIsPlaying(music), 1);
    SndPlay(music, 1, 1);  // a second voice, once
    EXPECT_EQ(SndStop(music), 0);
    EXPECT_EQ(SndIsPlaying(music), 0);
}

TEST_F(PlatformSound, StartedSoundsAreReportedInOrderOnce) {
    WriteWave("a.sed", 10);
    WriteWave("b.sed", 10);
    SoundHandle a = SndLoad("a.sed", 3);
    SoundHandle b = SndLoad("b.sed", 3);
    SndPlay(a, 1, 1);
    SndPlay(b, 3, 1);
    SndPlay(0, 1, 1);
    SndPlay(a, 1, 1);
    SoundHandle out[8];
    ASSERT_EQ(SndTakeStartedSounds(out, 8), 3);
    EXPECT_EQ(out[0], a);
    EXPECT_EQ(out[1], b);
    EXPECT_EQ(out[2], a);
    EXPECT_EQ(SndTakeStartedSounds(out, 8), 0);
    SndPlay(a, 1, 1);
    SndPlay(b, 1, 1);
    EXPECT_EQ(SndTakeStartedSounds(out, 1), 1);  // the earliest kept, the rest forgotten
    EXPECT_EQ(out[0], a);
    EXPECT_EQ(SndTakeStartedSounds(out, 8), 0);
}

TEST_F(PlatformSound, BadFilesAndHandlesPlayNothing) {
    WriteBytes("empty.sed", "");
    WriteBytes("garbage.sed", "neither wave nor ogg");
    WriteBytes("broken.sed", "RIFF\x10\0\0\0WAVEfmt broken");
    EXPECT_EQ(SndLoad("missing.sed", 3), -1);
    EXPECT_EQ(SndLoad("empty.sed", 3), -1);
    EXPECT_EQ(SndLoad(nullptr, 3), -1);
    // Data of no known kind counts as a half-second sound.
    SoundHandle unknown = SndLoad("garbage.sed", 3);
    ASSERT_GT(unknown, 0);
    SndPlay(unknown, 1, 1);
    Advance(499);
    EXPECT_EQ(SndIsPlaying(unknown), 1);
    Advance(1);
    EXPECT_EQ(SndIsPlaying(unknown), 0);
    EXPECT_GT(SndLoad("broken.sed", 0), 0);  // voices below 1 become 1

    WriteWave("ok.sed", 100);
    SoundHandle ok = SndLoad("ok.sed", 3);
    for (SoundHandle h : {0, -1, 99999, 0x7FFFFFFF}) {
        EXPECT_EQ(SndPlay(h, 1, 1), -1);
        EXPECT_EQ(SndStop(h), -1);
        EXPECT_EQ(SndIsPlaying(h), 0);
    }
    SndPlay(ok, 3, 1);
    SndFreeAll(0);
    EXPECT_EQ(SndIsPlaying(ok), 0);
    EXPECT_EQ(SndPlay(ok, 1, 1), -1);
    SoundHandle again = SndLoad("ok.sed", 3);
    EXPECT_GT(again, 0);
    EXPECT_NE(again, ok);
}

// The data set's sounds are Ogg Vorbis under the ".sed" extension.
TEST_F(PlatformSound, OggVorbisFromTheDataSet) {
    EnterDataDir();
    SoundHandle select = SndLoad("bmp\\se\\select.sed", 3);
    ASSERT_GT(select, 0);
    SndPlay(select, 1, 1);
    EXPECT_EQ(SndIsPlaying(select), 1);
    Advance(20000);
    EXPECT_EQ(SndIsPlaying(select), 0);
}

}  // namespace
