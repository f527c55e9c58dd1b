// The mix's limiter on synthetic sums as the mixer hands them over (sounds already at
// kMixHeadroom): nothing reaches full scale however much is stacked, quiet play passes
// untouched, and buffers of any size give the same stream. And the levels found by file name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/mix_levels.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = kRate / 2;

// Half a second of stereo from a function of the frame, held within 16 bits as the mixer's sum is.
std::vector<std::int16_t> Stereo(const std::function<double(int)>& f) {
    std::vector<std::int16_t> s(2 * kFrames);
    for (int n = 0; n < kFrames; ++n) {
        double v = std::clamp(std::round(f(n)), -32768.0, 32767.0);
        s[2 * n] = s[2 * n + 1] = static_cast<std::int16_t>(v);
    }
    return s;
}

double Sine(double amplitude, double hertz, int n) { return amplitude * std::sin(2 * M_PI * hertz * n / kRate); }

std::vector<std::int16_t> Limited(std::vector<std::int16_t> s, int chunk) {
    MixLimiter limiter;
    ResetMixLimiter(limiter, kRate);
    for (int at = 0; at < kFrames; at += chunk) LimitMix(limiter, s.data() + 2 * at, std::min(chunk, kFrames - at));
    return s;
}

int Peak(const std::vector<std::int16_t>& s, int from = 0, int to = kFrames) {
    int peak = 0;
    for (int i = 2 * from; i < 2 * to; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

TEST(MixLimiter, NothingReachesFullScaleAndQuietPlayPassesUntouched) {
    const int delay = static_cast<int>(kRate * 0.002) - 1;
    struct Case {
        const char* name;
        std::vector<std::int16_t> in;
        int peakAtLeast;  // the loudest the output must still be
    };
    const Case cases[] = {
        // Music and four effects at their peaks at once: four times the ceiling after the headroom.
        {"stacked sines",
         Stereo([](int n) {
             return Sine(7000, 220, n) + Sine(8000, 330, n) + Sine(8000, 440, n) + Sine(9000, 587, n) +
                    Sine(4000, 97, n);
         }),
         kMixCeiling * 9 / 10},
        // The mixer's own sum saturated for a while.
        {"saturated sum", Stereo([](int n) { return n % 200 < 100 ? 32767.0 : -32768.0; }), kMixCeiling * 9 / 10},
        {"silence", Stereo([](int) { return 0.0; }), 0},
        // One frame at full scale in quiet music.
        {"full-scale click", Stereo([](int n) { return n == kRate / 4 ? 32767.0 : Sine(1500, 440, n); }),
         kMixCeiling * 9 / 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int16_t> out = Limited(c.in, 1024);
        EXPECT_LE(Peak(out), kMixCeiling);
        EXPECT_GE(Peak(out), c.peakAtLeast);
        if (Peak(c.in) == 0) {
            EXPECT_EQ(Peak(out), 0);
        }
    }

    // Quiet play comes out as it went in, the headroom given back, a little later.
    std::vector<std::int16_t> quiet = Stereo([](int n) { return Sine(1500, 440, n) + Sine(1000, 97, n); });
    std::vector<std::int16_t> out = Limited(quiet, 1024);
    for (int n = 0; n + delay < kFrames; ++n) {
        ASSERT_EQ(out[2 * (n + delay)], std::lround(quiet[2 * n] / kMixHeadroom)) << "frame " << n;
    }
    // Around a click the music is touched only from just before it until shortly after: it
    // comes back to nine tenths of its level within a fifth of a second.
    const std::vector<std::int16_t>& clickIn = cases[3].in;
    std::vector<std::int16_t> music(clickIn.begin(), clickIn.end());
    music[2 * (kRate / 4)] = music[2 * (kRate / 4) + 1] = 0;
    std::vector<std::int16_t> click = Limited(clickIn, 1024), alone = Limited(music, 1024);
    const int before = 2 * (kRate / 4 - kRate / 100);
    EXPECT_TRUE(std::equal(click.begin(), click.begin() + before, alone.begin()));
    const int after = kRate / 4 + kRate / 5;
    EXPECT_GE(Peak(click, after, kFrames), Peak(alone, after, kFrames) * 9 / 10);
}

// The limiter keeps its memory across buffers: the stream is the same whatever size the
// device's buffers have.
TEST(MixLimiter, BufferSizesDoNotChangeTheStream) {
    std::vector<std::int16_t> in = Stereo([](int n) { return Sine(20000, 220, n) + Sine(15000, 331, n); });
    std::vector<std::int16_t> whole = Limited(in, kFrames);
    for (int chunk : {1, 37, 512, 4096}) {
        SCOPED_TRACE(chunk);
        EXPECT_EQ(Limited(in, chunk), whole);
    }
}

TEST(MixLevels, FoundByTheFilesNameWhateverItsFolder) {
    const float die = SoundLevel("die.sed");
    EXPECT_LT(die, 1.0f);
    EXPECT_GT(die, 0.0f);
    EXPECT_EQ(SoundLevel("/usr/share/games/tessaveril/bmp/se/die.sed"), die);
    EXPECT_EQ(SoundLevel("bmp\\se\\die.sed"), die);
    EXPECT_EQ(SoundLevel("bmp/se/undie.sed"), 1.0f);
}

}  // namespace
