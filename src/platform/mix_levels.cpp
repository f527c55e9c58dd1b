#include "platform/mix_levels.h"

#include <algorithm>
#include <cmath>

namespace {

struct Level {
    std::string_view name;
    float decibels;
};

// Each sound's level. The music plays as it is made: it is most of what is heard, around
// -21 dBFS. The loud, short effects are brought down so that the loudest tenth of a second
// of each sits near -14 dBFS, clear over the music without jumping out of it; the quiet ones
// (the cursor, the swing, the cast) stay as they are made.
constexpr Level kLevels[] = {
    {"t2.sed", 0.0f},        // music
    {"select.sed", 0.0f},    // cursor move
    {"senntaku.sed", -2.5f}, // confirmation
    {"cancel.sed", -3.0f},   // going back, refusals, the pause menu
    {"th.sed", 0.0f},        // the heroine's swing
    {"bomb.sed", -3.5f},     // a strike lands on a monster
    {"die.sed", -3.5f},      // a monster's strike lands on the heroine
    {"takara.sed", 0.0f},    // a spell is cast
    {"item.sed", -2.5f},     // level up
};

constexpr float kMakeup = 1.0f / kMixHeadroom;
constexpr float kLookAheadSeconds = 0.002f;
constexpr float kReleaseSeconds = 0.08f;  // time for the gain to come most of the way back

}  // namespace

float SoundLevel(std::string_view path) {
    std::size_t cut = path.find_last_of("/\\");
    std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
    for (const Level& l : kLevels) {
        if (l.name == name) return std::pow(10.0f, l.decibels / 20.0f);
    }
    return 1.0f;
}

void ScaleSamples(std::int16_t* samples, std::size_t count, float gain) {
    for (std::size_t i = 0; i < count; ++i) {
        float v = std::round(static_cast<float>(samples[i]) * gain);
        samples[i] = static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
    }
}

void ResetMixLimiter(MixLimiter& m, int rate) {
    m.window = std::max(1, static_cast<int>(static_cast<float>(rate) * kLookAheadSeconds));
    m.release = std::exp(-1.0f / (static_cast<float>(rate) * kReleaseSeconds));
    m.frame = 0;
    m.hold = 1;
    m.holdSum = m.window;
    m.delayed.assign(static_cast<std::size_t>(m.window) * 2, 0.0f);
    m.holds.assign(static_cast<std::size_t>(m.window), 1.0f);
    m.minFrame.assign(static_cast<std::size_t>(m.window), 0);
    m.minGain.assign(static_cast<std::size_t>(m.window), 1.0f);
    m.minFirst = m.minCount = 0;
}

// Each frame needs a gain that brings its louder side down to the ceiling. The limiter keeps
// the least gain needed over the last `window` frames (a falling run: a new need drops every
// larger one behind it), lets that rise back no faster than the release, and averages it over
// `window` frames: each of those minima covers the frame that leaves the delay now, so their
// average never lets it through above the ceiling, and a sudden peak is met by a ramp as long
// as the look-ahead.
void LimitMix(MixLimiter& m, std::int16_t* stereo, int frames) {
    if (m.window <= 0) return;
    const float ceiling = kMixCeiling;
    const auto w = static_cast<std::size_t>(m.window);
    for (int i = 0; i < frames; ++i) {
        const long long n = m.frame++;
        const float left = static_cast<float>(stereo[2 * i]) * kMakeup;
        const float right = static_cast<float>(stereo[2 * i + 1]) * kMakeup;
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const float need = peak > ceiling ? ceiling / peak : 1.0f;

        while (m.minCount > 0 && m.minGain[(m.minFirst + m.minCount - 1) % w] >= need) --m.minCount;
        const std::size_t back = (m.minFirst + m.minCount) % w;
        m.minFrame[back] = n;
        m.minGain[back] = need;
        ++m.minCount;
        if (m.minFrame[m.minFirst] <= n - m.window) {
            m.minFirst = static_cast<int>((m.minFirst + 1) % w);
            --m.minCount;
        }
        m.hold = std::min(m.minGain[m.minFirst], 1.0f - (1.0f - m.hold) * m.release);

        const std::size_t slot = static_cast<std::size_t>(n % m.window);
        m.holdSum += m.hold - m.holds[slot];
        m.holds[slot] = m.hold;
        const float gain = std::min(1.0f, static_cast<float>(m.holdSum / m.window));

        m.delayed[2 * slot] = left;
        m.delayed[2 * slot + 1] = right;
        const std::size_t out = static_cast<std::size_t>((n + 1) % m.window);
        for (int side = 0; side < 2; ++side) {
            float v = std::round(m.delayed[2 * out + side] * gain);
            stereo[2 * i + side] = static_cast<std::int16_t>(std::clamp(v, -ceiling, ceiling));
        }
    }
}
