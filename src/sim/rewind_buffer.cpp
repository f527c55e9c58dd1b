// A delta is a run of pieces, each: the bytes left as they are (a LEB128 count), the bytes that
// differ (a count), and those bytes XORed between the two states. Applying it to either state
// gives the other.
#include "sim/rewind_buffer.h"

#include <cstring>
#include <type_traits>

namespace {

static_assert(std::is_trivially_copyable_v<GameState>, "a state of play is kept as its bytes");

constexpr std::size_t kStateBytes = sizeof(GameState);
// Unchanged bytes this short inside a changed stretch stay in it: a piece costs two counts.
constexpr std::size_t kJoinGap = 4;

void PutCount(std::string& out, std::size_t n) {
    while (n >= 0x80) {
        out += static_cast<char>((n & 0x7F) | 0x80);
        n >>= 7;
    }
    out += static_cast<char>(n);
}

std::size_t TakeCount(const std::string& in, std::size_t& at) {
    std::size_t n = 0;
    int shift = 0;
    while (at < in.size()) {
        auto b = static_cast<unsigned char>(in[at++]);
        n |= static_cast<std::size_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
        shift += 7;
    }
    return n;
}

// The first position from `at` where a and b differ, or kStateBytes: most of the state is the
// same from one frame to the next, so it is compared a cache line at a time first.
std::size_t NextDifference(const unsigned char* a, const unsigned char* b, std::size_t at) {
    while (at + 64 <= kStateBytes && std::memcmp(a + at, b + at, 64) == 0) at += 64;
    while (at + 8 <= kStateBytes) {
        std::uint64_t x, y;
        std::memcpy(&x, a + at, 8);
        std::memcpy(&y, b + at, 8);
        if (x != y) break;
        at += 8;
    }
    while (at < kStateBytes && a[at] == b[at]) ++at;
    return at;
}

void Delta(const unsigned char* a, const unsigned char* b, std::string& out) {
    out.clear();
    std::size_t at = 0;
    for (;;) {
        std::size_t start = NextDifference(a, b, at);
        if (start >= kStateBytes) break;
        std::size_t end = start;
        for (;;) {
            while (end < kStateBytes && a[end] != b[end]) ++end;
            std::size_t next = NextDifference(a, b, end);
            if (next >= kStateBytes || next - end > kJoinGap) break;
            end = next;
        }
        PutCount(out, start - at);
        PutCount(out, end - start);
        const std::size_t from = out.size();
        out.resize(from + (end - start));
        for (std::size_t i = start; i < end; ++i) out[from + (i - start)] = static_cast<char>(a[i] ^ b[i]);
        at = end;
    }
}

void Apply(const std::string& delta, unsigned char* state) {
    std::size_t in = 0, at = 0;
    while (in < delta.size()) {
        at += TakeCount(delta, in);
        std::size_t n = TakeCount(delta, in);
        for (std::size_t i = 0; i < n && at < kStateBytes && in < delta.size(); ++i)
            state[at++] ^= static_cast<unsigned char>(delta[in++]);
    }
}

unsigned char* StateBytes(GameState& s) { return reinterpret_cast<unsigned char*>(&s); }
const unsigned char* StateBytes(const GameState& s) { return reinterpret_cast<const unsigned char*>(&s); }

}  // namespace

std::size_t RewindBuffer::EntryBytes(const Entry& e) {
    // Each block the heap hands out costs about 16 bytes beside what it holds.
    return sizeof(Entry) + e.delta.capacity() + 16 + e.moreKeys.capacity() * sizeof(std::uint32_t) +
           (e.moreKeys.capacity() ? 16 : 0);
}

void RewindBuffer::Clear() {
    entries_.clear();
    hasHead_ = false;
    dropped_ = false;
    bytes_ = 0;
}

void RewindBuffer::Record(const GameState& state, long long input, const std::vector<std::uint32_t>& inputs) {
    if (hasHead_) {
        Entry e;
        Delta(StateBytes(head_), StateBytes(state), scratch_);
        e.delta.assign(scratch_);
        e.input = headInput_;
        if (!inputs.empty()) {
            e.hasFirstKey = true;
            e.firstKey = inputs[0];
            e.moreKeys.assign(inputs.begin() + 1, inputs.end());
        }
        bytes_ += EntryBytes(e);
        entries_.push_back(std::move(e));
        while (!entries_.empty() && (entries_.size() > kRewindSteps || bytes_ > kRewindBytes)) {
            bytes_ -= EntryBytes(entries_.front());
            entries_.pop_front();
            dropped_ = true;
        }
    }
    std::memcpy(static_cast<void*>(&head_), &state, sizeof head_);
    headInput_ = input;
    hasHead_ = true;
}

bool RewindBuffer::StepBack(std::vector<std::uint32_t>* inputs) {
    if (entries_.empty()) return false;
    Entry& e = entries_.back();
    Apply(e.delta, StateBytes(head_));
    headInput_ = e.input;
    if (inputs) {
        inputs->clear();
        if (e.hasFirstKey) inputs->push_back(e.firstKey);
        inputs->insert(inputs->end(), e.moreKeys.begin(), e.moreKeys.end());
    }
    bytes_ -= EntryBytes(e);
    entries_.pop_back();
    return true;
}

bool RewindBuffer::Previous(GameState& state, long long& input, std::vector<std::uint32_t>& inputs) const {
    if (entries_.empty()) return false;
    const Entry& e = entries_.back();
    std::memcpy(static_cast<void*>(&state), &head_, sizeof state);
    Apply(e.delta, StateBytes(state));
    input = e.input;
    inputs.clear();
    if (e.hasFirstKey) inputs.push_back(e.firstKey);
    inputs.insert(inputs.end(), e.moreKeys.begin(), e.moreKeys.end());
    return true;
}
