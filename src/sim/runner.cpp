#include "sim/runner.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "common/drawing.h"
#include "game_state.h"
#include "platform/scripting.h"
#include "sim/aids.h"
#include "sim/dump.h"
#include "sim/fields.h"
#include "sim/pass_costs.h"

namespace {

constexpr long long kWaitLimit = 100000;  // input frames a `wait` may take

struct Runner {
    std::vector<Command> commands;
    size_t next = 0;              // the command in force
    long long usedOfCommand = 0;  // input frames taken by it so far
    long long inputFrames = 0;
    long long maxFrames = -1;
    bool quitAsked = false;       // `quit`: report a quit from the next pass on
    bool skipUnseenDrawing = true;
    bool passDrawn = true;        // the pass now running draws its picture
    bool lastPassDrawn = true;    // the back buffer holds the picture of the last pass finished
    long long passes = 0;
    long long passesDrawn = 0;
    void (*atEnd)() = nullptr;    // called once the input runs out, instead of a quit
    PlayStart playStart;
};

Runner runner;

bool IsInput(const Command& c) { return c.kind == CommandKind::Frames || c.kind == CommandKind::Wait; }

// A rewind or a load runs frames of its own (again, with the input they had) before the state
// it asked for is reached: the commands after it wait for it.
bool TurnsTime(const Command& c) { return c.kind == CommandKind::Rewind || c.kind == CommandKind::StateLoad; }

void Advance() {
    ++runner.next;
    runner.usedOfCommand = 0;
}

void Execute(const Command& c) {
    switch (c.kind) {
        case CommandKind::Dump: {
            std::string json = DumpState();
            std::fputs(json.c_str(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
            break;
        }
        case CommandKind::Shot:
            // The runner asks for every picture a shot shows (PictureWanted); one left undrawn
            // would be a fault of that look-ahead, not a picture of the game.
            if (!runner.lastPassDrawn && !GfxDrawsNothing())
                std::fprintf(stderr, "tessaveril-sim: line %d: the picture shot was not drawn\n", c.line);
            if (!GfxWriteScreenshot(c.name.c_str()))
                std::fprintf(stderr, "tessaveril-sim: line %d: cannot write %s\n", c.line,
                             c.name.c_str());
            break;
        case CommandKind::Set:
            ApplySet(c.name, c.value);
            break;
        case CommandKind::Quit:
            runner.quitAsked = true;
            break;
        case CommandKind::Rewind:
            if (!AidsRewind(c.count))
                std::fprintf(stderr, "tessaveril-sim: line %d: no play to rewind through\n", c.line);
            break;
        case CommandKind::StateSave:
        case CommandKind::StateLoad: {
            std::string why;
            bool saving = c.kind == CommandKind::StateSave;
            if (!(saving ? AidsSaveState(c.name, why) : AidsLoadState(c.name, why)))
                std::fprintf(stderr, "tessaveril-sim: line %d: the state %s cannot be %s: %s\n", c.line,
                             c.name.c_str(), saving ? "kept" : "loaded", why.c_str());
            break;
        }
        default:
            break;
    }
}

// Whether a shot will show the picture of the pass now starting: the command in force is a
// wait, or this pass reads its last input frame, and a shot comes before the next input. The
// last input frame's picture is wanted too where the input ends in atEnd: a run watched to its
// end is left showing the picture of its last frame.
bool PictureWanted() {
    if (runner.next >= runner.commands.size()) return false;
    const Command& c = runner.commands[runner.next];
    if (c.kind == CommandKind::Frames && c.count - runner.usedOfCommand > 1) return false;
    for (size_t i = runner.next + 1; i < runner.commands.size(); ++i) {
        if (IsInput(runner.commands[i])) return false;
        if (runner.commands[i].kind == CommandKind::Shot) return true;
    }
    return runner.atEnd != nullptr;
}

// The pass's picture, once its commands have run: drawn where the platform shows it or a shot
// will; the game skips working out its pictures while the platform draws nothing.
void SettlePassDrawing() {
    // A frame run again for a rewind or a load shows the picture it had.
    if (PictureWanted() || AidsBusy()) GfxWantPicture();
    runner.passDrawn = GfxPassDrawn();
    runner.passes += 1;
    if (runner.passDrawn) runner.passesDrawn += 1;
    BeginPassCost(runner.passDrawn);
    drawingWanted = !runner.skipUnseenDrawing || runner.passDrawn;
}

void RunCommandsDue();

// The start of a frame pass: commands due now run, a satisfied wait ends.
void OnFramePass() {
    EndPassCost();
    runner.lastPassDrawn = runner.passDrawn;
    RunCommandsDue();
    SettlePassDrawing();
}

void RunCommandsDue() {
    if (runner.playStart.frames < 0 && game.screen == Screen::Play)
        runner.playStart = {runner.inputFrames, std::chrono::steady_clock::now(), ProcessorSeconds()};
    if (runner.quitAsked) SysRequestQuit();
    while (runner.next < runner.commands.size()) {
        if (AidsBusy()) return;
        const Command& c = runner.commands[runner.next];
        if (c.kind == CommandKind::Frames) {
            if (runner.usedOfCommand < c.count) return;
            Advance();
        } else if (c.kind == CommandKind::Wait) {
            if (game.screen != c.screen) return;
            Advance();
        } else {
            Execute(c);
            Advance();
        }
    }
    if (AidsBusy()) return;
    // The script has run out: the program ends the normal way, or goes on as atEnd says.
    if (runner.atEnd) {
        void (*atEnd)() = runner.atEnd;
        runner.atEnd = nullptr;
        atEnd();
        return;
    }
    SysRequestQuit();
}

// One input frame: the keys of the command in force.
std::uint32_t NextInputFrame() {
    ++runner.inputFrames;
    if (runner.maxFrames >= 0 && runner.inputFrames >= runner.maxFrames) SysRequestQuit();
    while (runner.next < runner.commands.size()) {
        const Command& c = runner.commands[runner.next];
        if (!IsInput(c)) {
            // A rewind or load met here (a frame ends inside a pass) takes effect at the next pass.
            if (TurnsTime(c)) return 0;
            Execute(c);
            Advance();
            continue;
        }
        if (c.kind == CommandKind::Frames && runner.usedOfCommand >= c.count) {
            Advance();
            continue;
        }
        if (c.kind == CommandKind::Wait && ++runner.usedOfCommand > kWaitLimit) {
            std::fflush(stdout);
            std::fprintf(stderr, "tessaveril-sim: line %d: no %s screen after %lld input frames\n",
                         c.line, ScreenName(c.screen), kWaitLimit);
            std::exit(3);
        }
        if (c.kind == CommandKind::Frames) ++runner.usedOfCommand;
        return c.keys;
    }
    SysRequestQuit();
    return 0;
}

}  // namespace

void StartRunner(std::vector<Command> commands, long long maxFrames, bool skipUnseenDrawing,
                 void (*atEnd)()) {
    runner = Runner{};
    runner.commands = std::move(commands);
    runner.maxFrames = maxFrames;
    runner.skipUnseenDrawing = skipUnseenDrawing;
    runner.atEnd = atEnd;
    SysSetFrameHook(OnFramePass);
    InSetInputSource(NextInputFrame);
}

void StopRunner() {
    SysSetFrameHook(nullptr);
    InSetInputSource(nullptr);
    drawingWanted = true;
}

long long InputFramesRead() { return runner.inputFrames; }
long long PassesRun() { return runner.passes; }
long long PassesDrawn() { return runner.passesDrawn; }
PlayStart FirstPlayPass() { return runner.playStart; }

double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }
