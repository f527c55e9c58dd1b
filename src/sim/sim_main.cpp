// tessaveril-sim [--frames N] [--null-draw] [--skip-drawing SEED] [--decode-ahead ROWS] [--timing] [--record FILE] SCRIPT
// Runs the unchanged program on the headless backend, driven by a script of inputs, or by a
// run file (its input, on a copy of its starting files, then a dump of its last frame).
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/headless/headless.h"
#include "shell/startup.h"
#include "sim/aids.h"
#include "sim/pass_costs.h"
#include "sim/recorder.h"
#include "sim/run_file.h"
#include "sim/run_session.h"
#include "sim/runner.h"
#include "sim/script.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: tessaveril-sim [--frames N] [--null-draw] [--skip-drawing SEED] [--decode-ahead ROWS] [--timing] [--record FILE] SCRIPT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long long maxFrames = -1;
    bool nullDraw = false, timing = false;
    std::uint32_t skipSeed = 0;
    int aheadRows = 0;
    const char* scriptPath = nullptr;
    const char* recordPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            maxFrames = std::strtoll(argv[++i], &end, 10);
            if (*end != '\0' || maxFrames < 0) return Usage();
        } else if (std::strcmp(argv[i], "--null-draw") == 0) {
            nullDraw = true;
        } else if (std::strcmp(argv[i], "--skip-drawing") == 0 && i + 1 < argc) {
            char* end = nullptr;
            unsigned long seed = std::strtoul(argv[++i], &end, 10);
            if (*end != '\0' || seed == 0 || seed > 0xFFFFFFFFul) return Usage();
            skipSeed = static_cast<std::uint32_t>(seed);
        } else if (std::strcmp(argv[i], "--decode-ahead") == 0 && i + 1 < argc) {
            char* end = nullptr;
            long rows = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || rows <= 0 || rows > 1000000) return Usage();
            aheadRows = static_cast<int>(rows);
        } else if (std::strcmp(argv[i], "--timing") == 0) {
            timing = true;
        } else if (std::strcmp(argv[i], "--record") == 0 && i + 1 < argc) {
            recordPath = argv[++i];
        } else if (!scriptPath) {
            scriptPath = argv[i];
        } else {
            return Usage();
        }
    }
    if (!scriptPath) return Usage();

    std::vector<Command> commands;
    std::string error, bytes;
    bool isRun = std::strcmp(scriptPath, "-") != 0 && ReadWholeFile(scriptPath, bytes) && LooksLikeRun(bytes);
    if (isRun) {
        // A run: its input on a copy of its own starting files, and the state of its last frame.
        GameRun run;
        if (!ReadRun(bytes, run, error)) {
            std::fprintf(stderr, "tessaveril-sim: the run %s cannot be played: %s\n", scriptPath, error.c_str());
            return 2;
        }
        if (!PlayOnCopy(run, error)) {
            std::fprintf(stderr, "tessaveril-sim: %s\n", error.c_str());
            return 1;
        }
        commands = RunCommands(run);
        Command dump{};
        dump.kind = CommandKind::Dump;
        commands.push_back(dump);
    } else if (!LoadScript(scriptPath, commands, error)) {
        std::fprintf(stderr, "tessaveril-sim: %s\n", error.c_str());
        return 2;
    }

    StartRunner(std::move(commands), maxFrames);
    // The script's rewind, state-save and state-load; no keys.
    StartAids(false);
    HeadlessSetNullDraw(nullDraw);
    HeadlessSetSkipDrawing(skipSeed);
    HeadlessSetDecodeAhead(aheadRows);
    // The input read, written as the window's --record writes it.
    if (recordPath && !StartRecording(recordPath)) {
        std::fprintf(stderr, "tessaveril-sim: the recording %s cannot be written\n", recordPath);
        RemoveCopy();
        return 1;
    }
    auto start = std::chrono::steady_clock::now();
    int status = GameMain();
    StopRecording();
    auto end = std::chrono::steady_clock::now();
    auto seconds = std::chrono::duration<double>(end - start).count();
    if (timing) {
        long long frames = InputFramesRead();
        std::printf("frames %lld, %.3f s, %.2f us per frame\n", frames, seconds,
                    frames > 0 ? seconds * 1e6 / static_cast<double>(frames) : 0.0);
        std::printf("pictures drawn %lld of %lld passes\n", PassesDrawn(), PassesRun());
        std::fputs(PassCostReport().c_str(), stdout);
        // Play alone, from its first pass to the end: start-up, loading and title left out.
        PlayStart play = FirstPlayPass();
        if (play.frames >= 0) {
            long long playFrames = frames - play.frames;
            double playSeconds = std::chrono::duration<double>(end - play.time).count();
            double busySeconds = ProcessorSeconds() - play.processorSeconds;
            auto perSecond = [&](double s) { return s > 0 ? static_cast<double>(playFrames) / s : 0.0; };
            // Processor time too: on a shared machine it is the steadier of the two.
            std::printf("play frames %lld, %.3f s, %.2f us per frame, %.0f frames per second; "
                        "processor %.3f s, %.0f frames per second\n",
                        playFrames, playSeconds,
                        playFrames > 0 ? playSeconds * 1e6 / static_cast<double>(playFrames) : 0.0,
                        perSecond(playSeconds), busySeconds, perSecond(busySeconds));
        }
    }
    std::fflush(stdout);
    RemoveCopy();
    return status;
}
