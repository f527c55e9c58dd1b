// The eight sound effects, synthesized: short, soft-edged and of one family (bells for the
// menus and magic, filtered noise for swings and hits), all at a common loudness that
// stays clear over the music. Then the music.
#include <cmath>
#include <string>
#include <vector>

#include "datagen.h"
#include "synth.h"

namespace {

constexpr int kRate = 44100;
using synth::kPi;

std::vector<float> Silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f);
}

// A bell tone: a sine with two quiet inharmonic partials, struck at `start`.
void AddBell(std::vector<float>& x, double start, double hz, double amp, double decay,
             double brightness = 0.3) {
    size_t from = static_cast<size_t>(start * kRate);
    size_t len = static_cast<size_t>((decay * 6 + 0.01) * kRate);
    const double nyquist = kRate * 0.45;  // partials above it are left out
    double b2 = hz * 2.76 < nyquist ? brightness : 0.0;
    double b3 = hz * 5.4 < nyquist ? brightness * 0.4 : 0.0;
    for (size_t i = 0; i < len && from + i < x.size(); ++i) {
        double t = double(i) / kRate;
        double e = synth::Pluck(t, 0.002, decay);
        double v = std::sin(2 * kPi * hz * t) +
                   b2 * std::exp(-t / (decay * 0.3)) * std::sin(2 * kPi * hz * 2.76 * t) +
                   b3 * std::exp(-t / (decay * 0.15)) * std::sin(2 * kPi * hz * 5.4 * t);
        x[from + i] += static_cast<float>(amp * e * v);
    }
}

// A soft square-ish tone (odd harmonics, gently filtered) with a gliding pitch.
void AddChip(std::vector<float>& x, double start, double length, double hz0, double hz1,
             double amp) {
    static const synth::Wave square({1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14});
    size_t from = static_cast<size_t>(start * kRate);
    size_t len = static_cast<size_t>(length * kRate);
    double phase = 0;
    synth::OnePole lp(3000, kRate);
    for (size_t i = 0; i < len && from + i < x.size(); ++i) {
        double t = double(i) / len;
        double hz = hz0 * std::pow(hz1 / hz0, t);
        phase += hz / kRate;
        double e = std::min(1.0, i / (0.004 * kRate)) * std::pow(1.0 - t, 1.5);
        x[from + i] += lp.Run(static_cast<float>(amp * e * square.At(phase)));
    }
}

// Cursor move: a short, light blip.
std::vector<float> Select() {
    auto x = Silence(0.09);
    AddBell(x, 0, 1568, 1.0, 0.018, 0.15);  // G6
    AddBell(x, 0, 3136, 0.25, 0.01, 0.0);
    return x;
}

// Confirm: two rising bell notes.
std::vector<float> Senntaku() {
    auto x = Silence(0.45);
    AddBell(x, 0.0, 1318.5, 0.8, 0.05);   // E6
    AddBell(x, 0.06, 1975.5, 1.0, 0.09);  // B6
    synth::AddReverb(x, 0.5, kRate, 0.7);
    return x;
}

// Cancel: two falling, rounder notes.
std::vector<float> Cancel() {
    auto x = Silence(0.26);
    AddChip(x, 0.0, 0.09, 988, 960, 0.8);    // B5
    AddChip(x, 0.085, 0.16, 659, 620, 1.0);  // E5
    return x;
}

// Level-up: a rising arpeggio that blooms into a shimmering chord, with sparkles.
std::vector<float> Item() {
    auto x = Silence(1.6);
    const double notes[] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
    for (int i = 0; i < 5; ++i)
        AddBell(x, i * 0.075, synth::MidiHz(notes[i]), 0.7, i == 4 ? 0.35 : 0.12);
    // The held chord with a slow tremolo.
    const double chord[] = {72, 76, 79, 84};
    for (double n : chord) {
        double hz = synth::MidiHz(n);
        size_t from = static_cast<size_t>(0.38 * kRate);
        for (size_t i = 0; from + i < x.size(); ++i) {
            double t = double(i) / kRate;
            double e = std::min(1.0, t / 0.03) * std::exp(-t / 0.4);
            double trem = 0.8 + 0.2 * std::sin(2 * kPi * 7 * t);
            x[from + i] += static_cast<float>(0.22 * e * trem *
                                              (std::sin(2 * kPi * hz * t) +
                                               0.3 * std::sin(2 * kPi * hz * 2 * t)));
        }
    }
    synth::Noise dice(0x17E3);
    const double sparkle[] = {96, 100, 103, 108, 101, 105};
    for (int i = 0; i < 6; ++i)
        AddBell(x, 0.42 + i * 0.09 + dice.Unit() * 0.03, synth::MidiHz(sparkle[i]), 0.18,
                0.06, 0.0);
    synth::AddReverb(x, 0.7, kRate);
    return x;
}

// The swing: a breath of filtered noise sweeping up and away.
std::vector<float> Th() {
    auto x = Silence(0.28);
    synth::Noise noise(0x5A1);
    synth::Svf f;
    synth::OnePole soft(3500, kRate);
    for (size_t i = 0; i < x.size(); ++i) {
        double t = double(i) / x.size();
        double cutoff = 380 + 1500 * std::sin(kPi * std::pow(t, 0.7));
        double e = std::sin(kPi * std::pow(t, 0.55));
        e *= e;
        f.Run(noise.Sample(), cutoff, 2.6, kRate);
        x[i] = soft.Run(static_cast<float>(e * f.band));
    }
    return x;
}

// A hit on a monster: a low punch, a short crack and a wooden knock.
std::vector<float> Bomb() {
    auto x = Silence(0.32);
    synth::Noise noise(0xB0B);
    synth::Svf crack;
    double phase = 0, knock = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        double t = double(i) / kRate;
        double hz = 45 + 150 * std::exp(-t / 0.04);
        phase += hz / kRate;
        double punch = std::sin(2 * kPi * phase) * std::exp(-t / 0.09);
        crack.Run(noise.Sample(), 2400 - 1600 * std::min(1.0, t / 0.08), 0.9, kRate);
        double crackAmp = 0.55 * std::exp(-t / 0.025);
        knock += 420.0 / kRate;
        double knockAmp = 0.35 * std::exp(-t / 0.03);
        x[i] = static_cast<float>(punch + crackAmp * crack.low +
                                  knockAmp * std::sin(2 * kPi * knock));
    }
    return x;
}

// The heroine is hurt: a falling, wobbling "oof" over a soft thud.
std::vector<float> Die() {
    auto x = Silence(0.38);
    AddChip(x, 0.0, 0.3, 560, 230, 0.8);
    AddChip(x, 0.0, 0.3, 566, 233, 0.3);  // a slight detune thickens it
    synth::Noise noise(0xD1E);
    synth::Svf f;
    for (size_t i = 0; i < x.size(); ++i) {
        double t = double(i) / kRate;
        f.Run(noise.Sample(), 700, 0.8, kRate);
        double thud = std::sin(2 * kPi * (90 * t - 200 * t * t)) * std::exp(-t / 0.05);
        x[i] += static_cast<float>(0.5 * f.low * std::exp(-t / 0.04) + 0.7 * thud);
    }
    return x;
}

// Casting: a shimmering glissando upward, then a spray of twinkles.
std::vector<float> Takara() {
    auto x = Silence(1.25);
    const double partials[] = {1.0, 1.5, 2.0, 3.0};
    for (int p = 0; p < 4; ++p) {
        double phase = 0;
        for (size_t i = 0; i < static_cast<size_t>(0.7 * kRate); ++i) {
            double t = double(i) / kRate;
            double hz = (500 * std::pow(5.0, std::min(1.0, t / 0.45))) * partials[p];
            phase += hz / kRate;
            double e = std::min(1.0, t / 0.05) * std::exp(-t / 0.22);
            double shimmer = 0.7 + 0.3 * std::sin(2 * kPi * 18 * t + p);
            x[i] += static_cast<float>(0.3 / (p + 1) * e * shimmer * std::sin(2 * kPi * phase));
        }
    }
    synth::Noise dice(0x7A4A);
    const double pentatonic[] = {91, 93, 96, 98, 100, 103, 105, 108};
    for (int i = 0; i < 14; ++i) {
        double start = 0.12 + i * 0.05 + dice.Unit() * 0.03;
        double note = pentatonic[dice.Next() % 8];
        AddBell(x, start, synth::MidiHz(note), 0.25 * (1.0 - i / 20.0), 0.05, 0.1);
    }
    synth::AddReverb(x, 0.8, kRate);
    return x;
}

// Common loudness: every effect's peak at the same level (the music stays below it).
void Write(const std::string& name, std::vector<float> x, double peak) {
    synth::Normalize(x, peak);
    synth::FadeEnds(x, kRate);
    WriteSound("bmp\\se\\" + name + ".sed", x, kRate);
}

}  // namespace

void MakeSounds() {
    Write("die", Die(), 0.8);
    Write("item", Item(), 0.75);
    Write("senntaku", Senntaku(), 0.7);
    Write("select", Select(), 0.55);
    Write("th", Th(), 0.6);
    Write("bomb", Bomb(), 0.85);
    Write("cancel", Cancel(), 0.6);
    Write("takara", Takara(), 0.7);
    MakeMusic();
}
