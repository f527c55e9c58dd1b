#include "sim/aids.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "game_state.h"
#include "platform/launch.h"
#include "platform/scripting.h"
#include "save/save_io.h"
#include "sim/aids_settings.h"
#include "sim/journal.h"
#include "sim/play_state.h"
#include "sim/rewind_buffer.h"

namespace {

// Held, the rewind goes back one frame per frame pass, one more after every second held, up
// to four: 1x rising to 4x.
constexpr long long kRampPasses = 200;
constexpr long long kMostPerPass = 4;

// Why a state is not kept or loaded.
constexpr const char* kInPlayOnlySave = "a state is kept in play only";
constexpr const char* kInPlayOnlyLoad = "a state is loaded in play only";
constexpr const char* kArriving = "the game's files are still arriving; try again in a moment";
constexpr const char* kNoState = "there is none";

enum class Pending : std::uint8_t { None, Rewind, Load };

struct Aids {
    bool on = false;
    bool keys = false;
    RewindBuffer buffer;
    long long inputRead = 0;             // input frames read so far, as the journal counts them
    std::vector<std::uint32_t> since;    // pad words read since the last state kept
    bool inPlay = false;
    // Asked in the defeat scene, done once it has been left, at the first boundary of play.
    Pending pending = Pending::None;
    long long pendingTarget = 0;
    PlayState pendingState;

    std::uint32_t keysBefore = 0;
    long long rewindPasses = 0;  // frame passes the rewind has been held
    bool paused = false;
    int rateNum = 1, rateDen = 1;
    AidsUsed used;
    std::string marked;  // what the journal says of them
    std::set<std::string> keptMarks;  // what the states this session kept say of them
    std::string shownMarker;  // what the screen's marker says
};
Aids aids;

// How many frames a pass of the rewind held goes back.
long long RewindStep() { return std::min(kMostPerPass, 1 + aids.rewindPasses / kRampPasses); }

void Observe(std::uint32_t keys) {
    ++aids.inputRead;
    aids.since.push_back(keys);
}

// The journal says which aids the session used: those of a state's run it loaded, and its own.
std::string MarkOf(const AidsUsed& u) {
    std::string mark;
    auto add = [&mark](const char* name, long long n) {
        if (n > 0) mark += std::string(mark.empty() ? "" : " ") + name + " " + std::to_string(n);
    };
    add("rewind", u.rewinds);
    add("loads", u.loads);
    add("fast", u.fast);
    add("slow", u.slow);
    add("pauses", u.pauses);
    return mark;
}

void MarkRuns() { TimelineMarkAids(MarkOf(aids.used)); }

// The counts an aids line holds, added to the session's own.
void AddMark(const std::string& mark) {
    std::istringstream words(mark);
    std::string name;
    long long n = 0;
    while (words >> name >> n) {
        if (name == "rewind") aids.used.rewinds += n;
        else if (name == "loads") aids.used.loads += n;
        else if (name == "fast") aids.used.fast += n;
        else if (name == "slow") aids.used.slow += n;
        else if (name == "pauses") aids.used.pauses += n;
    }
}

void PutBack(const GameState& state, long long input) {
    PutPlayState(state);
    TimelineCut(input);
    aids.inputRead = input;
    aids.since.clear();
}

// The rewind itself, at a frame boundary of play (see AidsRewind).
bool GoBackTo(long long target) {
    RewindBuffer& b = aids.buffer;
    if (b.Empty() || (b.Steps() == 0 && b.HeadInput() <= target)) return false;
    // The oldest state kept is only a start to run a frame from, unless it is play's first.
    const std::size_t keep = b.OldestDropped() ? 1 : 0;
    while (b.Steps() > keep && b.HeadInput() > target) b.StepBack(nullptr);
    if (b.Steps() > 0) {
        std::vector<std::uint32_t> inputs;
        b.StepBack(&inputs);
        PutBack(b.Head(), b.HeadInput());
        InQueueInput(inputs.data(), static_cast<int>(inputs.size()));
    } else {
        // Play's first frame boundary: its picture was the cleared screen.
        PutBack(b.Head(), b.HeadInput());
        GfxClear();
    }
    return true;
}

void LoadNow(PlayState& s) {
    PutPlayState(s.base);
    TimelineReplace(s.run);
    aids.inputRead = s.input;
    aids.since.clear();
    aids.buffer.Clear();
    aids.buffer.Record(s.base, s.input, {});
    if (s.rerun.empty()) GfxClear();
    else InQueueInput(s.rerun.data(), static_cast<int>(s.rerun.size()));
    aids.used.loads += 1;
    // A state kept earlier in this session carries uses already counted.
    if (aids.keptMarks.count(s.run.aids) == 0) AddMark(s.run.aids);
}

void DoPending() {
    Pending p = aids.pending;
    aids.pending = Pending::None;
    aids.since.clear();
    if (p == Pending::Rewind) GoBackTo(aids.pendingTarget);
    else LoadNow(aids.pendingState);
}

void SetClockRate(int num, int den) {
    if (num == aids.rateNum && den == aids.rateDen) return;
    aids.rateNum = num;
    aids.rateDen = den;
    SysSetClockRate(num, den);
}

// A state's file, written whole as the saves are; where flushing it would make the game wait
// (the page), written whole unflushed and stored soon after.
bool KeepFile(const std::string& path, const std::string& bytes) {
    if (!SysFlushWaits())
        return WriteSaveFile(path.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    std::string fresh = path + ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    if (std::rename(fresh.c_str(), path.c_str()) != 0) return false;
    SysStoreSoon();
    return true;
}

void Note(const std::string& text) { std::fprintf(stderr, "tessaveril: %s\n", text.c_str()); }

// Why a state was not kept or loaded, as few words as the screen's caption has room for.
std::string Shortly(const std::string& why) {
    auto starts = [&why](const char* s) { return why.rfind(s, 0) == 0; };
    if (why == kInPlayOnlySave || why == kInPlayOnlyLoad) return "not in play";
    if (why == kArriving) return "files still arriving";
    if (starts("the file ")) return "cannot write the file";
    if (starts("it was kept by version ")) return why.substr(7, why.find(';') - 7);
    if (starts("it is damaged")) return "damaged";
    if (starts("it is in another format")) return "another format";
    return "cannot be read";
}

void QuickSave(int slot) {
    std::string path = QuickStatePath(launchSettings.saveDir, slot), why, n = std::to_string(slot);
    if (AidsSaveState(path, why)) {
        Note("state kept in slot " + n + " (" + path + ")");
        SysSayAidCaption("Saved to slot " + n, false);
    } else {
        Note("no state kept in slot " + n + ": " + why);
        SysSayAidCaption("Slot " + n + " not saved: " + Shortly(why), true);
    }
}

void QuickLoad(int slot) {
    std::string path = QuickStatePath(launchSettings.saveDir, slot), why, n = std::to_string(slot);
    if (AidsLoadState(path, why)) {
        Note("state of slot " + n + " loaded");
        SysSayAidCaption("Loaded slot " + n, false);
    } else {
        Note("the state of slot " + n + " (" + path + ") cannot be loaded: " + why);
        SysSayAidCaption(why == kNoState ? "Slot " + n + " is empty" : "Slot " + n + " not loaded: " + Shortly(why), true);
    }
}

// The marker of the aid acting now: rewind, the stopped clock, then the speed.
void ShowMarker() {
    std::string marker, hint;
    if (aids.rewindPasses > 0) {
        marker = "Rewind " + std::to_string(RewindStep()) + "x";
    } else if (aids.paused) {
        marker = "Paused";
        hint = "Press . to step, P to play";
    } else if (aids.rateNum > 1) {
        marker = "Fast " + std::to_string(aids.rateNum) + "x";
    } else if (aids.rateDen > 1) {
        marker = "Slow 1/" + std::to_string(aids.rateDen);
    }
    if (marker == aids.shownMarker) return;
    aids.shownMarker = marker;
    SysSetAidMarker(marker, hint);
}

int Slot() {
    int slot = CurrentAidsSettings().quickSlot;
    return QuickSlotValid(slot) ? slot : 1;
}

// One look at the keys while the clock is stopped: P starts it again, . lets one frame run with
// the keys held then, Backspace goes back one frame, F5 and F9 keep and load a state. True once
// a frame is to run.
bool LookWhilePaused() {
    const AidsSettings& st = CurrentAidsSettings();
    Screen screen = game.screen;
    std::uint32_t held = InAidKeys();
    std::uint32_t pressed = held & ~aids.keysBefore;
    aids.keysBefore = held;
    if (pressed & kAidPause) aids.paused = false;
    if (pressed & kAidStep) return true;
    if (st.quickState && (pressed & kAidQuickSave)) QuickSave(Slot());
    if (st.quickState && (pressed & kAidQuickLoad)) {
        QuickLoad(Slot());
        if (AidsBusy()) return true;
    }
    if (st.rewind && (pressed & kAidRewind) && (screen == Screen::Play || screen == Screen::Defeat)) {
        aids.used.rewinds += 1;
        if (AidsRewind(1)) return true;
    }
    return !aids.paused;
}

// While the clock is stopped the game is held here, or, where the platform cannot hold it inside
// a frame pass (the page), by the platform before the next pass begins.
void HoldWhilePaused() {
    if (SysHoldBeforeNextPass(LookWhilePaused)) return;
    while (aids.paused && !SysQuitRequested()) {
        if (!SysIdle()) {
            aids.paused = false;
            return;
        }
        if (LookWhilePaused()) return;
    }
}

void HandleKeys(Screen screen) {
    const AidsSettings& st = CurrentAidsSettings();
    std::uint32_t held = InAidKeys();
    std::uint32_t pressed = held & ~aids.keysBefore;
    aids.keysBefore = held;

    // Speed: only the clock changes.
    int num = 1, den = 1;
    if (st.fastForward && (held & kAidFast)) {
        num = FastFactorValid(st.fastFactor) ? st.fastFactor : 4;
        if (pressed & kAidFast) aids.used.fast += 1;
    } else if (SlowDivisorValid(st.slowDivisor) && st.slowDivisor > 1) {
        den = st.slowDivisor;
        if (aids.rateDen != den) aids.used.slow += 1;
    }
    SetClockRate(num, den);

    bool playing = screen == Screen::Play || screen == Screen::Defeat;
    if (st.rewind && (held & kAidRewind) && playing && !aids.buffer.Empty() && !aids.paused) {
        if (aids.rewindPasses == 0) {
            aids.used.rewinds += 1;
            SndSilence(true);
        }
        aids.rewindPasses += 1;
        AidsRewind(RewindStep());
        ShowMarker();
        return;
    }
    if (aids.rewindPasses > 0) {
        aids.rewindPasses = 0;
        SndSilence(false);
    }
    if (st.quickState && (pressed & kAidQuickSave)) QuickSave(Slot());
    if (st.quickState && (pressed & kAidQuickLoad)) QuickLoad(Slot());
    if (AidsBusy()) {
        ShowMarker();
        return;
    }
    if (st.pause && (pressed & kAidPause)) {
        aids.paused = !aids.paused;
        if (aids.paused) aids.used.pauses += 1;
    }
    ShowMarker();
    if (aids.paused) HoldWhilePaused();
    ShowMarker();  // the clock started again while it was held
}

// The start of every frame pass.
void OnPass() {
    // The frames of a rewind or a load run again: nothing is kept or asked until they have.
    if (InInputQueued()) return;
    Screen screen = game.screen;
    if (screen == Screen::Play) {
        if (aids.pending != Pending::None) {
            DoPending();
            return;
        }
        aids.buffer.Record(game, aids.inputRead, aids.since);
        aids.since.clear();
        aids.inPlay = true;
    } else if (screen != Screen::Defeat) {
        // Out of play: what went before can no longer be gone back to.
        if (aids.inPlay) aids.buffer.Clear();
        aids.inPlay = false;
        aids.since.clear();
    }
    if (aids.keys && !InInputScripted()) HandleKeys(screen);
    std::string mark = MarkOf(aids.used);
    if (mark != aids.marked) {
        aids.marked = mark;
        MarkRuns();
    }
}

}  // namespace

void StartAids(bool keys) {
    aids.buffer.Clear();
    aids = Aids{};
    aids.on = true;
    aids.keys = keys;
    aids.since.reserve(1024);
    SysSetAidMarker("", "");
    SysSetAidsHook(OnPass);
    InSetAidsObserver(Observe);
}

void StopAids() {
    SysSetAidsHook(nullptr);
    InSetAidsObserver(nullptr);
    if (aids.rateNum != 1 || aids.rateDen != 1) SysSetClockRate(1, 1);
    SysSetAidMarker("", "");
    aids.on = false;
    aids.buffer.Clear();
}

bool AidsRewind(long long frames) {
    if (!aids.on || frames <= 0 || aids.buffer.Empty() || AidsBusy()) return false;
    if (!aids.keys) aids.used.rewinds += 1;  // a script's rewind; held keys count once a hold
    long long target = aids.inputRead - frames;
    if (game.screen == Screen::Defeat) {
        // The scene is left first, the way a quit leaves it; the state after it is never kept.
        aids.pending = Pending::Rewind;
        aids.pendingTarget = target;
        SysLeaveLoopOnce();
        return true;
    }
    if (game.screen != Screen::Play) return false;
    if (!GoBackTo(target)) return false;
    return true;
}

bool AidsSaveState(const std::string& path, std::string& why) {
    if (!aids.on || game.screen != Screen::Play || aids.buffer.Empty() || AidsBusy()) {
        why = kInPlayOnlySave;
        return false;
    }
    PlayState s;
    if (!aids.buffer.Previous(s.base, s.input, s.rerun)) {
        s.base = aids.buffer.Head();
        s.input = aids.buffer.HeadInput();
    }
    // The run that leads to it, where the session keeps one (a journal, a recording).
    if (const GameRun* run = TimelineNow()) s.run = *run;
    if (s.run.build.empty()) s.run.build = BuildVersion();
    aids.keptMarks.insert(s.run.aids);
    CutInput(s.run, s.input);
    std::string bytes = WritePlayState(s);
    if (!KeepFile(path, bytes)) {
        why = "the file " + path + " cannot be written";
        return false;
    }
    return true;
}

bool AidsLoadState(const std::string& path, std::string& why) {
    if (!aids.on || AidsBusy() || (game.screen != Screen::Play && game.screen != Screen::Defeat)) {
        why = kInPlayOnlyLoad;
        return false;
    }
    if (!SysAllFilesHere()) {
        why = kArriving;
        return false;
    }
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        why = kNoState;
        return false;
    }
    PlayState s;
    if (!ReadPlayState(bytes, s, why)) return false;
    if (game.screen == Screen::Defeat) {
        aids.pending = Pending::Load;
        aids.pendingState = std::move(s);
        SysLeaveLoopOnce();
        return true;
    }
    LoadNow(s);
    return true;
}

bool AidsBusy() { return aids.pending != Pending::None || InInputQueued(); }

const AidsUsed& AidsUsedSoFar() { return aids.used; }
std::size_t AidsBufferBytes() { return aids.buffer.Bytes(); }
std::size_t AidsBufferSteps() { return aids.buffer.Steps(); }
