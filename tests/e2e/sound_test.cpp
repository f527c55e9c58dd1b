// The window's sound. Through SDL's disk driver, which writes the mix to a file instead of a
// device (44.1 kHz, 16-bit stereo), at its own pace: however many sounds a moment of play stacks
// over the music, no sample reaches full scale, and the sound is there. And on a machine with
// no sound device the game says so in one line of its own and plays on.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "game_dirs.h"
#include "processes.h"
#include "sim_run.h"
#include "x_display.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto kRunLimit = 180s;  // start-up and a short scripted game, on a loaded machine

// Into a new game as the music starts (four confirmations in seven frames), set down
// on the first map by three monsters with one hit point left and one about to strike: a holy
// cast, a swing, a level up, three hits that defeat, the heroine hit, and four confirmations in
// the status window, all within a tenth of a second. Then the music alone for two seconds.
const std::string kStackedScript = StartNewGame() + R"(1 -
set cameraX 3406
150 -
1 c up
1 -
set holyActive 0
set heroAttacking 1
set heroAttackTimer 70
set polin.19.x 3824
set polin.19.hp 1
set polin.10.x 3826
set polin.10.hp 1
set doro.4.x 3822
set doro.4.hp 1
set polin.2.x 3700
set polin.2.attackState 2
set polin.2.strikeTimer 20
12 -
set heroExp 100000
1 -
dump
1 x
1 -
1 x
1 -
1 x
1 -
1 x
dump
400 -
)";

// The game's environment on the display with SDL's audio driver replaced by `sound` entries.
std::vector<std::string> WithSound(const XDisplay& x, const fs::path& dir, const std::vector<std::string>& sound) {
    std::vector<std::string> env = GameEnvironment(x, dir);
    std::erase_if(env, [](const std::string& e) { return e.rfind("SDL_AUDIODRIVER=", 0) == 0; });
    env.insert(env.end(), sound.begin(), sound.end());
    return env;
}

Ended RunGame(const fs::path& dir, const std::vector<std::string>& env) {
    return RunToEnd(GameCommand(dir, {"--replay", "script.txt"}), env, dir, kRunLimit);
}

std::vector<nlohmann::json> Dumps(const std::string& out) {
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] == '{') dumps.push_back(nlohmann::json::parse(line));
    }
    return dumps;
}

double Decibels(double rms) { return 20 * std::log10(std::max(rms, 1e-9) / 32768); }

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!StartXDisplay(x_, 640, 480, why)) GTEST_SKIP() << "no X server: " << why;
        dir_ = FreshDataDir();
    }
    void TearDown() override {
        StopXDisplay(x_);
        if (HasFailure()) {
            std::cout << "[ kept    ] " << dir_.string() << "\n";
        } else if (!dir_.empty()) {
            fs::remove_all(dir_);
        }
    }

    XDisplay x_;
    fs::path dir_;
};

TEST_F(Sound, StackedEffectsOverTheMusicNeverReachFullScale) {
    std::ofstream(dir_ / "script.txt") << kStackedScript;
    const fs::path raw = dir_ / "mix.raw";
    Ended game = RunGame(dir_, WithSound(x_, dir_, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw.string()}));
    ASSERT_EQ(game.status, 0) << game.err;

    // The script did stack what it means to.
    std::vector<nlohmann::json> dumps = Dumps(game.out);
    ASSERT_EQ(dumps.size(), 2u) << game.out;
    std::vector<std::string> started;
    for (const auto& d : dumps)
        for (const auto& s : d["sounds"]) started.push_back(s);
    for (const char* name : {"music1", "sndTakara", "sndTh", "sndItem", "sndBomb", "sndDie"})
        EXPECT_NE(std::find(started.begin(), started.end(), name), started.end()) << name << " never started";
    EXPECT_EQ(std::count(started.begin(), started.end(), "sndSenntaku"), 8);
    EXPECT_EQ(std::count(started.begin(), started.end(), "sndBomb"), 3);

    std::string bytes = Slurp(raw);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    ASSERT_GT(samples.size(), 44100u * 2) << "less than a second of sound written";
    std::size_t fullScale = std::count_if(samples.begin(), samples.end(), [](std::int16_t s) { return s >= 32767 || s <= -32768; });
    EXPECT_EQ(fullScale, 0u);

    // Twentieths of a second: the music sounds through play, and the stacked moment is loud
    // (the music alone stays well under -12 dBFS).
    const std::size_t window = 44100 / 20 * 2;
    int sounding = 0;
    double loudest = -200;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i) sum += double(samples[i]) * samples[i];
        double level = Decibels(std::sqrt(sum / window));
        sounding += level > -50;
        loudest = std::max(loudest, level);
    }
    // The driver keeps its own pace, slower than the game's on a loaded machine: half a second
    // of the two the music plays is enough to show it there.
    EXPECT_GE(sounding, 10) << "less than half a second of sound";
    EXPECT_GT(loudest, -12) << "the stacked effects are not there";
}

TEST_F(Sound, WithoutASoundDeviceOneLineSaysSoAndPlayGoesOn) {
    // ALSA with a configuration whose only device leads nowhere: ALSA's own messages say so
    // twice (and half a dozen times on a machine with no sound card), the game once.
    std::ofstream(dir_ / "nowhere.conf") << "pcm.!default { type plug slave.pcm \"hw:7\" }\n";
    std::ofstream(dir_ / "script.txt") << StartNewGame() + "100 right\ndump\n";
    Ended game = RunGame(dir_, WithSound(x_, dir_, {"SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=" + (dir_ / "nowhere.conf").string()}));
    ASSERT_EQ(game.status, 0) << game.err;
    EXPECT_EQ(game.err, "no sound device: playing without sound\n");
    // Sounds still start and play for their length, into silence: the music is playing.
    std::vector<nlohmann::json> dumps = Dumps(game.out);
    ASSERT_EQ(dumps.size(), 1u) << game.out;
    EXPECT_EQ(dumps[0]["screen"], "play");
    EXPECT_EQ(dumps[0]["music"], nlohmann::json::array({1}));
}

}  // namespace
