// The music: "Morning Road", a bright adventure tune in D major at 132 beats a minute,
// 40 bars (about 73 s) that loop seamlessly. A small tracker: the song is a table of bars
// (chords, melody, drum pattern), played by five synthesized instruments: a lead, its
// harmony, a harp arpeggio, a bass, a soft pad, and a little drum kit.
//
// Form: intro (4 bars) - theme A (8) - theme A with a new ending (8) - bridge B (8) -
// theme A with harmony (8) - turnaround (4), which leads back into the intro. Notes that
// ring past the end of the loop, and the room's echo, are folded onto its start.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "datagen.h"
#include "synth.h"

namespace {

constexpr int kRate = 32000;
constexpr double kBpm = 132;
constexpr double kEighth = 60.0 / kBpm / 2;  // seconds
constexpr int kEighthsPerBar = 8;
using synth::kPi;

// One bar of the song. chords: one or two chord names (two split the bar in halves).
// melody: notes as NAME+OCTAVE:EIGHTHS ("F#5:3"), "r:N" for a rest.
// drums: 0 none, 1 light, 2 full, 3 full with a fill, 4 the bridge's groove.
struct Bar {
    const char* chords;
    const char* melody;
    int drums;
    bool harmony;
};

const Bar kSong[] = {
    // Intro
    {"D", "r:8", 0, false},
    {"G", "r:8", 0, false},
    {"D", "r:4 A4:2 D5:2", 1, false},
    {"A", "E5:2 F#5:2 E5:2 C#5:2", 3, false},
    // Theme A
    {"D", "F#5:3 E5:1 D5:2 A4:2", 2, false},
    {"A", "C#5:2 E5:2 A5:4", 2, false},
    {"Bm", "B5:3 A5:1 F#5:2 D5:2", 2, false},
    {"G", "E5:2 G5:2 B5:4", 2, false},
    {"D", "A5:3 F#5:1 D6:2 A5:2", 2, false},
    {"A", "G5:2 F#5:2 E5:2 C#5:2", 2, false},
    {"G A", "D5:2 E5:2 F#5:2 E5:2", 2, false},
    {"D", "D5:6 r:2", 3, false},
    // Theme A, second ending
    {"D", "F#5:3 E5:1 D5:2 A4:2", 2, false},
    {"A", "C#5:2 E5:2 A5:4", 2, false},
    {"Bm", "B5:3 A5:1 F#5:2 D5:2", 2, false},
    {"G", "E5:2 G5:2 B5:4", 2, false},
    {"D", "A5:3 F#5:1 D6:2 A5:2", 2, false},
    {"A", "G5:2 F#5:2 E5:2 C#5:2", 2, false},
    {"G A", "B4:2 D5:2 C#5:2 E5:2", 2, false},
    {"D", "D5:4 r:1 A4:1 B4:1 C#5:1", 3, false},
    // Bridge B
    {"Bm", "F#5:4 B5:2 A5:2", 4, false},
    {"G", "G5:4 D5:2 E5:2", 4, false},
    {"D", "F#5:3 E5:1 D5:2 F#5:2", 4, false},
    {"A", "E5:6 r:2", 4, false},
    {"Bm", "F#5:2 B5:2 D6:2 C#6:2", 4, false},
    {"G", "B5:4 G5:2 B5:2", 4, false},
    {"Em", "A5:2 G5:2 F#5:2 E5:2", 4, false},
    {"A", "C#5:2 E5:2 A5:2 G5:2", 3, false},
    // Theme A with harmony
    {"D", "F#5:3 E5:1 D5:2 A4:2", 2, true},
    {"A", "C#5:2 E5:2 A5:4", 2, true},
    {"Bm", "B5:3 A5:1 F#5:2 D5:2", 2, true},
    {"G", "E5:2 G5:2 B5:4", 2, true},
    {"D", "A5:3 F#5:1 D6:2 A5:2", 2, true},
    {"A", "G5:2 F#5:2 E5:2 C#5:2", 2, true},
    {"G A", "D5:2 E5:2 F#5:2 E5:2", 2, true},
    {"D", "D5:6 r:2", 3, true},
    // Turnaround
    {"G", "B5:3 A5:1 G5:2 D5:2", 2, false},
    {"A", "E5:2 F#5:2 E5:4", 2, false},
    {"Bm", "D5:2 F#5:2 B4:4", 2, false},
    {"A", "C#5:4 E5:2 r:2", 3, false},
};
constexpr int kBars = sizeof(kSong) / sizeof(kSong[0]);

struct Chord {
    const char* name;
    int root;      // pitch class, C = 0
    int third;     // semitones above the root
};
const Chord kChords[] = {{"D", 2, 4}, {"A", 9, 4}, {"G", 7, 4}, {"Bm", 11, 3}, {"Em", 4, 3}};

const Chord& FindChord(const std::string& name) {
    for (const Chord& c : kChords)
        if (name == c.name) return c;
    Fail("music: unknown chord " + name);
}

// "F#5" -> MIDI note number (C4 = 60); -1 for a rest.
int ParsePitch(const std::string& s) {
    if (s == "r") return -1;
    static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') Fail("music: bad note " + s);
    int pc = kLetters[s[0] - 'A'];
    size_t i = 1;
    if (i < s.size() && s[i] == '#') pc += 1, ++i;
    else if (i < s.size() && s[i] == 'b') pc -= 1, ++i;
    if (i >= s.size()) Fail("music: bad note " + s);
    int octave = s[i] - '0';
    return 12 * (octave + 1) + pc;
}

struct Event {
    double start, length;  // seconds
    int pitch;
};

// Splits a bar's chords into timed halves.
std::vector<std::pair<const Chord*, double>> BarChords(const Bar& bar) {
    std::vector<std::string> names;
    std::string s(bar.chords), cur;
    for (char ch : s) {
        if (ch == ' ') {
            if (!cur.empty()) names.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) names.push_back(cur);
    std::vector<std::pair<const Chord*, double>> out;
    for (const std::string& n : names) out.push_back({&FindChord(n), 8.0 / names.size()});
    return out;
}

std::vector<Event> Melody() {
    std::vector<Event> out;
    for (int b = 0; b < kBars; ++b) {
        double at = b * kEighthsPerBar;
        std::string s(kSong[b].melody);
        size_t pos = 0;
        double used = 0;
        while (pos < s.size()) {
            size_t end = s.find(' ', pos);
            if (end == std::string::npos) end = s.size();
            std::string tok = s.substr(pos, end - pos);
            pos = end + 1;
            if (tok.empty()) continue;
            size_t colon = tok.find(':');
            if (colon == std::string::npos) Fail("music: bad token " + tok);
            int pitch = ParsePitch(tok.substr(0, colon));
            double len = std::atof(tok.c_str() + colon + 1);
            if (pitch >= 0) out.push_back({(at + used) * kEighth, len * kEighth, pitch});
            used += len;
        }
        if (std::fabs(used - kEighthsPerBar) > 1e-9)
            Fail("music: bar " + std::to_string(b + 1) + " does not fill 8 eighths");
    }
    return out;
}

// The note two steps down the D major scale: the harmony a third below.
int ThirdBelow(int pitch) {
    static const int kScale[7] = {2, 4, 6, 7, 9, 11, 13};  // D E F# G A B C#
    int pc = pitch % 12;
    for (int i = 0; i < 7; ++i) {
        if (kScale[i] % 12 == pc) {
            int j = i - 2;
            int semis = kScale[i] - (j >= 0 ? kScale[j] : kScale[j + 7] - 12);
            return pitch - semis;
        }
    }
    return pitch - 3;
}

struct Mix {
    std::vector<float> dry, send;  // send: what goes through the room
    explicit Mix(size_t n) : dry(n, 0.0f), send(n, 0.0f) {}
};

size_t At(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// The lead: a mellow, reedy voice with delayed vibrato.
void Lead(std::vector<float>& out, const Event& e, double amp) {
    static const synth::Wave wave({1.0, 0.45, 0.32, 0.12, 0.1, 0.04, 0.03});
    double hz = synth::MidiHz(e.pitch);
    double hold = e.length * 0.92, release = 0.07;
    size_t from = At(e.start), len = At(hold + release);
    double phase = 0;
    synth::OnePole lp(4200, kRate);
    for (size_t i = 0; i < len && from + i < out.size(); ++i) {
        double t = double(i) / kRate;
        double vib = t > 0.16 ? 0.004 * std::min(1.0, (t - 0.16) / 0.2) *
                                    std::sin(2 * kPi * 5.6 * t)
                              : 0.0;
        phase += hz * (1.0 + vib) / kRate;
        double env = std::min(1.0, t / 0.012) * (0.72 + 0.28 * std::exp(-t / 0.12));
        if (t > hold) env *= std::max(0.0, 1.0 - (t - hold) / release);
        out[from + i] += lp.Run(static_cast<float>(amp * env * wave.At(phase)));
    }
}

// The harp: a plucked tone whose brightness fades faster than its body.
void Harp(std::vector<float>& out, double start, int pitch, double amp) {
    static const synth::Wave bright({1.0, 0.6, 0.35, 0.25, 0.12, 0.08});
    static const synth::Wave body({1.0, 0.2});
    double hz = synth::MidiHz(pitch);
    size_t from = At(start), len = At(1.1);
    double phase = 0;
    for (size_t i = 0; i < len && from + i < out.size(); ++i) {
        double t = double(i) / kRate;
        phase += hz / kRate;
        double a = std::min(1.0, t / 0.003);
        double v = bright.At(phase) * std::exp(-t / 0.07) * 0.6 + body.At(phase) * std::exp(-t / 0.35);
        out[from + i] += static_cast<float>(amp * a * v);
    }
}

void Bass(std::vector<float>& out, double start, double length, int pitch, double amp) {
    static const synth::Wave wave({1.0, 0.4, 0.15, 0.08, 0.03});
    double hz = synth::MidiHz(pitch);
    double release = 0.03;
    size_t from = At(start), len = At(length + release);
    double phase = 0;
    for (size_t i = 0; i < len && from + i < out.size(); ++i) {
        double t = double(i) / kRate;
        phase += hz / kRate;
        double env = std::min(1.0, t / 0.006) * (0.55 + 0.45 * std::exp(-t / 0.12));
        if (t > length) env *= std::max(0.0, 1.0 - (t - length) / release);
        out[from + i] += static_cast<float>(amp * env * wave.At(phase));
    }
}

// The pad: two slightly detuned soft saws per note, swelling in and out.
void Pad(std::vector<float>& out, double start, double length, int pitch, double amp) {
    static const synth::Wave saw({1.0, 0.5, 0.33, 0.25, 0.2, 0.16, 0.14, 0.12});
    double hz = synth::MidiHz(pitch);
    double attack = 0.25, release = 0.35;
    size_t from = At(start), len = At(length + release);
    double p1 = 0, p2 = 0.37;
    synth::OnePole lp1(1500, kRate), lp2(1500, kRate);
    for (size_t i = 0; i < len && from + i < out.size(); ++i) {
        double t = double(i) / kRate;
        p1 += hz * 1.0035 / kRate;
        p2 += hz * 0.9965 / kRate;
        double env = std::min(1.0, t / attack);
        if (t > length) env *= std::max(0.0, 1.0 - (t - length) / release);
        float v = static_cast<float>(amp * env * 0.5 * (saw.At(p1) + saw.At(p2)));
        out[from + i] += lp2.Run(lp1.Run(v));
    }
}

void Kick(std::vector<float>& out, double start, double amp) {
    size_t from = At(start), len = At(0.3);
    double phase = 0;
    for (size_t i = 0; i < len && from + i < out.size(); ++i) {
        double t = double(i) / kRate;
        phase += (48 + 110 * std::exp(-t / 0.028)) / kRate;
        double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.12);
        out[from + i] += static_cast<float>(amp * env * std::sin(2 * kPi * phase));
    }
}

void Snare(std::vector<float>& out, double start, double amp, synth::Noise& noise) {
    size_t from = At(start), len = At(0.25);
    synth::Svf f;
    double phase = 0;
    for (size_t i = 0; i < len && from + i < out.size(); ++i) {
        double t = double(i) / kRate;
        f.Run(noise.Sample(), 3800, 0.7, kRate);
        phase += 185.0 / kRate;
        double tone = std::sin(2 * kPi * phase) * std::exp(-t / 0.04);
        double rattle = (f.band + 0.4 * f.high) * std::exp(-t / 0.07);
        out[from + i] += static_cast<float>(amp * std::min(1.0, t / 0.001) *
                                            (0.6 * tone + 0.8 * rattle));
    }
}

void Hat(std::vector<float>& out, double start, double amp, double decay,
         synth::Noise& noise) {
    size_t from = At(start), len = At(decay * 6);
    synth::Svf f;
    for (size_t i = 0; i < len && from + i < out.size(); ++i) {
        double t = double(i) / kRate;
        f.Run(noise.Sample(), 9000, 0.8, kRate);
        out[from + i] += static_cast<float>(amp * f.high * std::exp(-t / decay));
    }
}

void Drums(Mix& mix, int bar, int style, synth::Noise& noise) {
    double t0 = bar * kEighthsPerBar * kEighth;
    auto at = [&](double eighth) { return t0 + eighth * kEighth; };
    if (style == 0) return;
    for (int e = 0; e < 8; ++e)
        Hat(mix.dry, at(e), e % 2 == 0 ? 0.10 : 0.06, e == 7 && style != 1 ? 0.05 : 0.022,
            noise);
    if (style == 1) {
        Kick(mix.dry, at(0), 0.41);
        Kick(mix.dry, at(4), 0.34);
        return;
    }
    if (style == 4) {  // the bridge: a lighter, rolling groove
        Kick(mix.dry, at(0), 0.45);
        Kick(mix.dry, at(3), 0.34);
        Kick(mix.dry, at(5), 0.34);
        Snare(mix.dry, at(4), 0.24, noise);
        for (int e = 0; e < 8; ++e) Hat(mix.dry, at(e + 0.5), 0.035, 0.015, noise);
        return;
    }
    Kick(mix.dry, at(0), 0.45);
    Kick(mix.dry, at(4), 0.41);
    Snare(mix.dry, at(2), 0.27, noise);
    if (style == 3) {  // a fill leading into the next bar
        Kick(mix.dry, at(5), 0.30);
        Snare(mix.dry, at(6), 0.21, noise);
        Snare(mix.dry, at(6.5), 0.24, noise);
        Snare(mix.dry, at(7), 0.27, noise);
        Snare(mix.dry, at(7.5), 0.30, noise);
    } else {
        Kick(mix.dry, at(5), 0.26);
        Snare(mix.dry, at(6), 0.27, noise);
    }
}

// Chord voicings: the pad and harp around middle C, the bass low.
int Near(int pc, int low) { return low + ((pc - low) % 12 + 12) % 12; }

void Accompaniment(Mix& mix, int bar) {
    const Bar& b = kSong[bar];
    double t = bar * kEighthsPerBar * kEighth;
    double eighth = 0;
    bool intro = bar < 2;
    for (const auto& [chord, eighths] : BarChords(b)) {
        int root = Near(chord->root, 57);  // A3..G#4
        int tones[5] = {root, root + chord->third, root + 7, root + 12, root + 12 + chord->third};
        double start = t + eighth * kEighth;
        double length = eighths * kEighth;
        for (int k = 0; k < 3; ++k) Pad(mix.send, start, length, tones[k], 0.04);
        // Harp: up and down the chord in eighths.
        static const int kPattern[8] = {0, 1, 2, 3, 4, 3, 2, 1};
        for (int e = 0; e < static_cast<int>(eighths); ++e) {
            int idx = kPattern[(static_cast<int>(eighth) + e) % 8];
            Harp(mix.send, start + e * kEighth, tones[idx], intro ? 0.11 : 0.075);
        }
        // Bass: root, a bounce, the fifth and back.
        int bass = Near(chord->root, 38);  // D2..C#3
        if (!intro) {
            if (eighths >= 8) {
                Bass(mix.dry, start, 1.4 * kEighth, bass, 0.3);
                Bass(mix.dry, start + 3 * kEighth, 0.8 * kEighth, bass, 0.24);
                Bass(mix.dry, start + 4 * kEighth, 1.4 * kEighth, bass + 7, 0.28);
                Bass(mix.dry, start + 6 * kEighth, 0.8 * kEighth, bass + 12, 0.24);
                Bass(mix.dry, start + 7 * kEighth, 0.8 * kEighth, bass + 7, 0.24);
            } else {
                Bass(mix.dry, start, 1.4 * kEighth, bass, 0.3);
                Bass(mix.dry, start + 2 * kEighth, 0.8 * kEighth, bass + 7, 0.26);
                Bass(mix.dry, start + 3 * kEighth, 0.8 * kEighth, bass + 12, 0.24);
            }
        } else {
            Bass(mix.dry, start, length, bass, 0.22);
        }
        eighth += eighths;
    }
}

}  // namespace

void MakeMusic() {
    const double loopSeconds = kBars * kEighthsPerBar * kEighth;
    const size_t loop = At(loopSeconds);
    const size_t tail = At(3.0);
    Mix mix(loop + tail);

    for (const Event& e : Melody()) {
        Lead(mix.send, e, 0.24);
        int bar = static_cast<int>(e.start / (kEighthsPerBar * kEighth) + 1e-9);
        if (kSong[bar].harmony) Lead(mix.send, {e.start, e.length, ThirdBelow(e.pitch)}, 0.11);
    }
    synth::Noise noise(0xD2D2);
    for (int b = 0; b < kBars; ++b) {
        Accompaniment(mix, b);
        Drums(mix, b, kSong[b].drums, noise);
    }

    std::vector<float> wet = mix.send;
    synth::AddReverb(wet, 0.6, kRate, 1.4);
    std::vector<float> out(loop, 0.0f);
    for (size_t i = 0; i < loop + tail; ++i) out[i % loop] += mix.dry[i] + wet[i];
    synth::Normalize(out, 0.5);  // below the effects, which peak at 0.55 to 0.85
    WriteSound("bmp\\t2.sed", out, kRate);
}
