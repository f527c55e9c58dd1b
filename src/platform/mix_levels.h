// How loud each sound plays, and the limiter that keeps the sum of everything playing below
// full scale. Plain sample processing over 16-bit stereo, shared by every backend that mixes.
//
// A backend scales each sound's samples once, when it is loaded, by its level times
// kMixHeadroom; the mixer adds the voices up; LimitMix then gives the headroom back and holds
// every peak of the sum under kMixCeiling, smoothly, looking a little ahead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The gain of a sound file, found by its name (the last part of its path, "die.sed"); 1 for a
// name the table does not hold.
float SoundLevel(std::string_view path);

// Sounds enter the mixer at this fraction of their level, so that the mixer's 16-bit sum has
// room for many of them at once before it saturates.
constexpr float kMixHeadroom = 0.25f;

// The highest sample the limiter lets out: 1 dB under full scale.
constexpr std::int16_t kMixCeiling = 29204;

// Multiplies 16-bit samples in place by gain, rounded and held within range.
void ScaleSamples(std::int16_t* samples, std::size_t count, float gain);

// The limiter's memory between buffers: the frames it holds back to look ahead, and the gain it
// is on its way to. Sized by ResetMixLimiter, so that limiting allocates nothing.
struct MixLimiter {
    int window = 0;                 // look-ahead, in frames
    float release = 0;              // per frame, what is left of the gain's way back up
    long long frame = 0;            // frames taken in so far
    float hold = 1;                 // the lowest gain needed lately, rising back slowly
    double holdSum = 0;             // sum of the last `window` holds
    std::vector<float> delayed;     // the last `window` frames in, left and right
    std::vector<float> holds;       // the last `window` holds
    std::vector<long long> minFrame;  // the falling run of needed gains over the window:
    std::vector<float> minGain;       // frames and gains, a ring of `window` places
    int minFirst = 0, minCount = 0;
};

// Makes the limiter ready for a stream of `rate` frames a second, starting in silence.
void ResetMixLimiter(MixLimiter& limiter, int rate);

// Limits `frames` frames of interleaved 16-bit stereo in place: each frame comes out
// window - 1 frames later, multiplied by 1 / kMixHeadroom and by a gain that has already come
// down, smoothly, by the time a peak that needs it arrives.
void LimitMix(MixLimiter& limiter, std::int16_t* stereo, int frames);
