// Plays a level with the game's own movement code: a search over what a player can do from
// where the heroine stands (walk a few steps, or jump left, right or straight up, holding
// the button for a full jump, letting go early, or pulling back in the air), run frame by
// frame through UpdateHeroine on the map's collision grid. Finds the inputs that bring her
// from an arrival point to each gate of the map.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/pad.h"
#include "game_state.h"
#include "hero/hero_movement.h"

namespace level_play {

// One moment of play: everything UpdateHeroine reads and writes.
struct Snap {
    HeroState hero;
    float cameraX;
    std::uint32_t held, pressed, prev;
};

inline Snap Save() {
    return {static_cast<const HeroState&>(game), game.cameraX, game.padHeld, game.padPressed,
            game.padPressedPrev};
}

inline void Load(const Snap& s) {
    static_cast<HeroState&>(game) = s.hero;
    game.cameraX = s.cameraX;
    game.padHeld = s.held;
    game.padPressed = s.pressed;
    game.padPressedPrev = s.prev;
}

// One play frame of the heroine with these keys held, the pad read as the frame loop reads it.
inline void Step(std::uint32_t held) {
    game.padPressedPrev = game.padPressed;
    game.padPressed = held & ~game.padHeld;
    game.padHeld = held;
    UpdateHeroine();
}

inline float WorldX() { return game.cameraX + game.heroX; }

// A player's move: `first` held for `firstFrames` frames, then `then` held until she stands.
struct Move {
    const char* name;
    std::uint32_t first;
    int firstFrames;
    std::uint32_t then;
};

constexpr std::uint32_t L = kPadLeft, R = kPadRight, J = kPadConfirm;  // jump: second button

constexpr Move kMoves[] = {
    {"walk right", R, 12, R},          {"walk left", L, 12, L},
    {"jump right", R | J, 1, R | J},   {"jump left", L | J, 1, L | J},
    {"hop right", R | J, 12, R},       {"hop left", L | J, 12, L},
    {"jump right, pull back", R | J, 40, L | J}, {"jump left, pull back", L | J, 40, R | J},
    {"jump up", J, 1, J},
};

constexpr int kMaxAirFrames = 600;
constexpr float kLost = 700;  // below the map: she is falling out

// Runs a move from a standing state, then lets go of every key for a frame (so that the next
// jump is a new press); false when she falls out of the map or never lands.
inline bool Play(const Move& m, std::vector<std::uint32_t>* inputs) {
    for (int i = 0; i < m.firstFrames; ++i) {
        Step(m.first);
        if (inputs) inputs->push_back(m.first);
    }
    for (int i = 0; game.heroAirborne != 0; ++i) {
        if (i >= kMaxAirFrames || game.heroY > kLost) return false;
        Step(m.then);
        if (inputs) inputs->push_back(m.then);
    }
    Step(0);
    if (inputs) inputs->push_back(0);
    return game.heroY <= kLost && game.heroAirborne == 0;
}

struct Gate {
    float x, y;
};

// She can take the gate from here: her box overlaps its trigger box.
inline bool AtGate(const Gate& g) {
    float x = WorldX();
    return x > g.x - 56 && x < g.x + 56 && game.heroY + 56 > g.y + 16 && game.heroY - 56 < g.y + 28;
}

struct Result {
    std::vector<bool> reached;                        // per gate
    std::vector<std::vector<std::uint32_t>> inputs;   // per gate: the frames that get there
    int places = 0;                                   // standing places explored
};

// Puts the heroine at an arrival point as a map load does and lets her land; the frames the
// landing takes, or -1 when she does not land.
inline int Arrive(float x, float y) {
    static_cast<HeroState&>(game) = HeroState{};
    game.heroX = 320;
    game.heroAgility = 1;
    game.cameraX = x - 320;
    game.heroY = y;
    game.heroAirborne = 1;
    game.heroResetPending = 1;
    game.padHeld = game.padPressed = game.padPressedPrev = 0;
    int frames = 0;
    for (; frames < kMaxAirFrames && game.heroAirborne != 0; ++frames) Step(0);
    return game.heroAirborne == 0 ? frames : -1;
}

// Searches from the arrival (x, y) on the current collision grid until every gate is reached
// or nothing new can be reached. `standFrames`: frames she stands after landing before the
// first move. Standing is not still (she settles onto the floor over a few frames), so a
// search meant to be replayed starts from the very frame the replay starts from.
inline Result Explore(float x, float y, const std::vector<Gate>& gates, bool keepInputs,
                      int standFrames = 0) {
    Result res;
    res.reached.assign(gates.size(), false);
    res.inputs.resize(gates.size());
    if (Arrive(x, y) < 0) return res;
    for (int i = 0; i < standFrames; ++i) Step(0);
    struct Node {
        Snap snap;
        int parent;
        int move;
    };
    std::vector<Node> nodes;
    std::deque<int> queue;
    std::unordered_map<std::int64_t, int> seen;
    auto key = [] {
        return (static_cast<std::int64_t>(WorldX() / 8) << 16) ^ static_cast<std::int64_t>(game.heroY / 8);
    };
    nodes.push_back({Save(), -1, -1});
    seen[key()] = 0;
    queue.push_back(0);
    size_t found = 0;
    while (!queue.empty() && found < gates.size()) {
        int n = queue.front();
        queue.pop_front();
        Load(nodes[n].snap);
        for (size_t g = 0; g < gates.size(); ++g) {
            if (res.reached[g] || !AtGate(gates[g])) continue;
            res.reached[g] = true;
            ++found;
            if (keepInputs) {
                std::vector<int> chain;
                for (int k = n; nodes[k].parent >= 0; k = nodes[k].parent) chain.push_back(k);
                Load(nodes[0].snap);
                for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                    Play(kMoves[nodes[*it].move], &res.inputs[g]);
                Load(nodes[n].snap);
            }
        }
        for (int m = 0; m < static_cast<int>(std::size(kMoves)); ++m) {
            Load(nodes[n].snap);
            if (!Play(kMoves[m], nullptr)) continue;
            std::int64_t k = key();
            if (seen.count(k)) continue;
            seen[k] = static_cast<int>(nodes.size());
            nodes.push_back({Save(), n, m});
            queue.push_back(static_cast<int>(nodes.size()) - 1);
        }
    }
    res.places = static_cast<int>(nodes.size());
    return res;
}

// Input frames as runner script lines ("12 right x").
inline std::string ScriptLines(const std::vector<std::uint32_t>& frames) {
    auto keys = [](std::uint32_t b) {
        std::string s;
        if (b & kPadLeft) s += " left";
        if (b & kPadRight) s += " right";
        if (b & kPadUp) s += " up";
        if (b & kPadConfirm) s += " x";
        return s.empty() ? std::string(" -") : s;
    };
    std::string out;
    for (size_t i = 0; i < frames.size();) {
        size_t j = i;
        while (j < frames.size() && frames[j] == frames[i]) ++j;
        out += std::to_string(j - i) + keys(frames[i]) + "\n";
        i = j;
    }
    return out;
}

}  // namespace level_play
