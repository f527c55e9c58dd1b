// The generated data set as the game sees it: every effect and the music decode as
// Ogg Vorbis, run for a sensible time, never clip, and the music's loop joins without a
// click. The shipped system file opens the whole gallery.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_data.h"

namespace {

struct Decoded {
    int rate = 0, channels = 0;
    std::vector<float> samples;  // the first channel
};

Decoded Decode(const std::string& path) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return d;
    vorbis_info* info = ov_info(&vf, -1);
    d.rate = static_cast<int>(info->rate);
    d.channels = info->channels;
    for (;;) {
        float** pcm;
        int section;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        d.samples.insert(d.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return d;
}

float PeakOf(const std::vector<float>& x) {
    float p = 0;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

class DataSet : public ::testing::Test {
protected:
    void SetUp() override { EnterDataDir(); }
};

TEST_F(DataSet, EffectsAreShortCleanAndAudible) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"die", 0.1, 1.0},      {"item", 0.5, 2.5},     {"senntaku", 0.1, 1.0},
        {"select", 0.03, 0.3},  {"th", 0.1, 0.6},       {"bomb", 0.1, 0.8},
        {"cancel", 0.1, 0.6},   {"takara", 0.4, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded d = Decode(std::string("bmp/se/") + c.name + ".sed");
        ASSERT_GT(d.rate, 0) << "does not decode";
        EXPECT_EQ(d.channels, 1);
        double seconds = double(d.samples.size()) / d.rate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        float peak = PeakOf(d.samples);
        EXPECT_GT(peak, 0.4f) << "too quiet to hear over the music";
        EXPECT_LT(peak, 0.98f) << "clips";
    }
}

TEST_F(DataSet, MusicLoopsSeamlessly) {
    Decoded d = Decode("bmp/t2.sed");
    ASSERT_GT(d.rate, 0) << "does not decode";
    double seconds = double(d.samples.size()) / d.rate;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 90.0);
    float peak = PeakOf(d.samples);
    EXPECT_LT(peak, 0.98f) << "clips";

    // Where the loop joins, the wave moves no more than it does anywhere in the tune.
    std::vector<float> steps;
    for (size_t i = 1; i < d.samples.size(); ++i)
        steps.push_back(std::fabs(d.samples[i] - d.samples[i - 1]));
    auto nth = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
    std::nth_element(steps.begin(), nth, steps.end());
    float typicalMax = *nth;
    float seam = std::fabs(d.samples.front() - d.samples.back());
    EXPECT_LE(seam, typicalMax);
}

TEST_F(DataSet, SystemFileOpensTheWholeGallery) {
    std::ifstream f("savedata/sys.dat", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, std::vector<char>(28, 1));
}

}  // namespace
