// A small synthesizer for the sound effects and the music: wavetable oscillators, a
// seeded noise source, filters, a room reverb and level helpers. Everything is computed
// from fixed seeds, so the same build writes the same sounds.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;

inline double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// One cycle of a waveform built from harmonic amplitudes (harmonic 1 first), read with
// linear interpolation. Keeping to a few harmonics keeps every voice free of aliasing.
struct Wave {
    static constexpr int kSize = 2048;
    std::vector<float> table;
    explicit Wave(std::initializer_list<double> harmonics) : table(kSize + 1) {
        double peak = 0;
        std::vector<double> v(kSize);
        for (int i = 0; i < kSize; ++i) {
            double s = 0;
            int n = 1;
            for (double a : harmonics) s += a * std::sin(2 * kPi * n++ * i / kSize);
            v[i] = s;
            peak = std::max(peak, std::fabs(s));
        }
        for (int i = 0; i < kSize; ++i) table[i] = static_cast<float>(v[i] / peak);
        table[kSize] = table[0];
    }
    // phase in cycles; any value, wrapped to 0..1.
    float At(double phase) const {
        double p = (phase - std::floor(phase)) * kSize;
        int i = std::min(static_cast<int>(p), kSize - 1);
        float f = static_cast<float>(p - i);
        return table[i] + (table[i + 1] - table[i]) * f;
    }
};

// Seeded white noise in -1..1.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 1) {}
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double Unit() { return (Next() >> 8) / 16777216.0; }  // 0..1
    float Sample() { return static_cast<float>(Unit() * 2.0 - 1.0); }
};

// A state-variable filter (trapezoidal form): stable while its cutoff moves.
struct Svf {
    double ic1 = 0, ic2 = 0;
    double low = 0, band = 0, high = 0;
    void Run(double x, double cutoffHz, double q, int rate) {
        double fc = std::min(cutoffHz, rate * 0.45);
        double g = std::tan(kPi * fc / rate);
        double k = 1.0 / q;
        double a1 = 1.0 / (1.0 + g * (g + k));
        double a2 = g * a1, a3 = g * a2;
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
};

// A one-pole low-pass: gentle smoothing of bright voices.
struct OnePole {
    double z = 0, a = 0;
    OnePole(double cutoffHz, int rate) : a(std::exp(-2 * kPi * cutoffHz / rate)) {}
    float Run(float x) {
        z = x + a * (z - x);
        return static_cast<float>(z);
    }
};

// A small room: four damped combs in parallel, then two all-passes (after Schroeder).
// Adds `wet` of the reverberated signal to x in place.
inline void AddReverb(std::vector<float>& x, double wet, int rate, double size = 1.0) {
    const double combMs[4] = {29.7, 37.1, 41.1, 43.7};
    const double allMs[2] = {5.0, 1.7};
    std::vector<float> out(x.size(), 0.0f);
    for (double ms : combMs) {
        size_t len = static_cast<size_t>(ms * size * rate / 1000.0);
        std::vector<float> buf(len, 0.0f);
        size_t pos = 0;
        float damp = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            float y = buf[pos];
            damp = y * 0.6f + damp * 0.4f;
            buf[pos] = x[i] + damp * 0.8f;
            out[i] += y;
            if (++pos == len) pos = 0;
        }
    }
    for (double ms : allMs) {
        size_t len = static_cast<size_t>(ms * rate / 1000.0);
        std::vector<float> buf(len, 0.0f);
        size_t pos = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            float b = buf[pos];
            float y = -out[i] + b;
            buf[pos] = out[i] + b * 0.5f;
            out[i] = y;
            if (++pos == len) pos = 0;
        }
    }
    for (size_t i = 0; i < x.size(); ++i) x[i] += static_cast<float>(wet * 0.25) * out[i];
}

inline float Peak(const std::vector<float>& x) {
    float p = 0;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

// Scales to the given peak.
inline void Normalize(std::vector<float>& x, double peak) {
    float p = Peak(x);
    if (p <= 0) return;
    float k = static_cast<float>(peak / p);
    for (float& v : x) v *= k;
}

// Short fades at both ends: no click where a sound starts or stops.
inline void FadeEnds(std::vector<float>& x, int rate, double inMs = 1.0, double outMs = 8.0) {
    size_t in = static_cast<size_t>(inMs * rate / 1000.0);
    size_t out = static_cast<size_t>(outMs * rate / 1000.0);
    for (size_t i = 0; i < in && i < x.size(); ++i) x[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out && i < x.size(); ++i)
        x[x.size() - 1 - i] *= static_cast<float>(i) / out;
}

// Attack-decay envelope: linear rise over `attack` seconds, then exponential decay.
inline double Pluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

}  // namespace synth

// The music, written by the sound part of the generator.
void MakeMusic();
