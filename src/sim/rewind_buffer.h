// The states of play of the last minute, kept to go back through: the newest whole, each one
// before it as the bytes that differ from the next one (most of the state stays the same from
// one frame to the next), with the input frames read between the two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game_state.h"

// States kept before the newest at most: a minute of play at 200 frames a second, and the one
// before it, from which the oldest frame is run again to draw its picture.
constexpr std::size_t kRewindSteps = 12001;
// Bytes they may take at most; past it the oldest go first.
constexpr std::size_t kRewindBytes = 30u << 20;

class RewindBuffer {
public:
    void Clear();
    bool Empty() const { return !hasHead_; }

    // The state of the frame boundary just reached, after `input` input frames in all; inputs:
    // the pad words read since the boundary recorded before it.
    void Record(const GameState& state, long long input, const std::vector<std::uint32_t>& inputs);

    // The newest state kept and the input frames read before it.
    const GameState& Head() const { return head_; }
    long long HeadInput() const { return headInput_; }

    // How many states older than the head are kept, and whether older ones were let go.
    std::size_t Steps() const { return entries_.size(); }
    bool OldestDropped() const { return dropped_; }

    // The head becomes the state kept before it, which is forgotten from the newer side; inputs
    // (when given) gets the pad words read between the two. False when none is kept.
    bool StepBack(std::vector<std::uint32_t>* inputs);

    // The state before the head, without forgetting anything. False when none is kept.
    bool Previous(GameState& state, long long& input, std::vector<std::uint32_t>& inputs) const;

    // The memory the kept states take, about.
    std::size_t Bytes() const { return bytes_ + sizeof head_; }

private:
    struct Entry {
        std::string delta;        // the older state against the newer one (see rewind_buffer.cpp)
        long long input = 0;      // input frames read before the older state
        bool hasFirstKey = false;
        std::uint32_t firstKey = 0;
        std::vector<std::uint32_t> moreKeys;  // more pad words read between them (a defeat scene)
    };
    static std::size_t EntryBytes(const Entry& e);

    std::deque<Entry> entries_;  // oldest first
    GameState head_{};
    long long headInput_ = 0;
    bool hasHead_ = false;
    bool dropped_ = false;
    std::size_t bytes_ = 0;
    std::string scratch_;  // the delta being made, before it is kept at its size
};
