// Frame statistics of the window backend, for measuring the game's pacing in a real window.
// Off unless the environment variable TESS_FRAME_STATS is set to 1 when the platform starts;
// then, once a second and at the end, a line on standard error gives both clocks apart:
//   game frames (the 5 ms frame clock): their count and rate, the time from one to the next
//   (shortest, mean, longest) and the share that came within 6 ms;
//   shown frames (presented in the window): their count and rate, and the time each took to
//   upload, scale and present;
// the processor time the whole program used in that time, as a share of one core, and (each
// second) the size of the window's drawing area. The game itself knows nothing of it.
//
// The game thread counts and reports; the main thread only adds up the frames it showed.
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/window/window_internal.h"

namespace {

struct Period {
    double start = 0;      // wall clock, seconds
    double cpuStart = 0;   // processor time of the process, seconds
    long shownStart = 0;   // shown frames counted before it began
    long long showingStart = 0;
    long frames = 0;
    long onTime = 0;       // gaps of at most kOnTimeGap
    double shortest = 0, longest = 0, gapSum = 0;
    long gaps = 0;
};

constexpr double kReportEvery = 1.0;
constexpr double kOnTimeGap = 0.006;

std::atomic<bool> enabled{false};
std::atomic<long> shownFrames{0};
std::atomic<long long> showingNs{0};  // time spent showing them
std::atomic<int> outputW{0}, outputH{0};
double lastFrame = -1;
Period second, run;

double Seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void Begin(Period& p, double now) {
    p = Period{};
    p.start = now;
    p.cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    p.shownStart = shownFrames.load();
    p.showingStart = showingNs.load();
}

void Report(const char* what, const Period& p, double now, bool withOutput) {
    double wall = now - p.start;
    if (wall <= 0) return;
    double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - p.cpuStart;
    double mean = p.gaps ? p.gapSum / static_cast<double>(p.gaps) : 0;
    double onTime = p.gaps ? 100.0 * static_cast<double>(p.onTime) / static_cast<double>(p.gaps) : 0;
    long shown = shownFrames.load() - p.shownStart;
    double showing = shown ? static_cast<double>(showingNs.load() - p.showingStart) * 1e-6 / static_cast<double>(shown) : 0;
    std::fprintf(stderr,
                 "frame stats %s: %.2f s, game %ld frames %.1f fps, gap %.2f/%.2f/%.2f ms "
                 "(shortest/mean/longest), %.1f%% within 6 ms; shown %ld frames %.1f fps, %.2f ms each; "
                 "processor %.1f%%",
                 what, wall, p.frames, static_cast<double>(p.frames) / wall, p.shortest * 1e3, mean * 1e3,
                 p.longest * 1e3, onTime, shown, static_cast<double>(shown) / wall, showing, 100.0 * cpu / wall);
    if (withOutput) std::fprintf(stderr, "; output %dx%d", outputW.load(), outputH.load());
    std::fputc('\n', stderr);
}

void Count(Period& p, double gap) {
    ++p.frames;
    if (gap < 0) return;
    if (p.gaps == 0 || gap < p.shortest) p.shortest = gap;
    if (gap > p.longest) p.longest = gap;
    p.gapSum += gap;
    ++p.gaps;
    if (gap <= kOnTimeGap) ++p.onTime;
}

}  // namespace

void StartFrameStats() {
    if (!FrameStatsWanted()) return;
    double now = Seconds(CLOCK_MONOTONIC);
    lastFrame = -1;
    Begin(second, now);
    Begin(run, now);
    enabled = true;
}

void CountGameFrame() {
    if (!enabled.load(std::memory_order_relaxed)) return;
    double now = Seconds(CLOCK_MONOTONIC);
    double gap = lastFrame < 0 ? -1 : now - lastFrame;
    lastFrame = now;
    Count(second, gap);
    Count(run, gap);
    if (now - second.start >= kReportEvery) {
        Report("second", second, now, true);
        Begin(second, now);
    }
}

void EndFrameStats() {
    if (!enabled) return;
    Report("run", run, Seconds(CLOCK_MONOTONIC), false);
    enabled = false;
}

bool FrameStatsWanted() {
    const char* setting = std::getenv("TESS_FRAME_STATS");
    return setting && std::strcmp(setting, "1") == 0;
}

void CountShownFrame(int w, int h, double seconds) {
    if (!enabled.load(std::memory_order_relaxed)) return;
    shownFrames.fetch_add(1, std::memory_order_relaxed);
    showingNs.fetch_add(static_cast<long long>(seconds * 1e9), std::memory_order_relaxed);
    outputW.store(w, std::memory_order_relaxed);
    outputH.store(h, std::memory_order_relaxed);
}
