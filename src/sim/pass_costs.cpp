/*
 * Adds up the time of frame passes by screen. BeginPassCost finds or makes the entry for the
 * screen and starts the clock; EndPassCost adds the time to that entry and clears `current`. A
 * pass counts for the screen it began on, even if it leaves it, and enters the report only once it
 * has been ended.
 */
#include "sim/pass_costs.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "game_state.h"
#include "sim/script.h"

namespace {

struct Cost {
    std::string screen;
    long long passes[2] = {0, 0};  // undrawn, drawn
    double seconds[2] = {0, 0};
    double dearest = 0;  // the longest pass, drawn or not
};

std::vector<Cost> costs;
int current = -1;  // the pass running: its entry in costs, or -1
bool currentDrawn = false;
std::clock_t began = 0;

// The screen with the title's or play's own state: splash, menus, gallery; pause, status window.
std::string ScreenNow() {
    std::string name = ScreenName(game.screen);
    if (game.screen == Screen::Title) {
        switch (game.titleState) {
        case 255: return name + " splash";
        case 0: return name + " main menu";
        case 1: return name + " slot menu";
        case 2: return name + " difficulty menu";
        case 8: return name + " gallery";
        case 9: return name + " picture";
        default: return name;
        }
    }
    if (game.screen == Screen::Play && game.menuState == 1) return name + " pause menu";
    if (game.screen == Screen::Play && game.menuState == 2) return name + " status window";
    return name;
}

}  // namespace

void EndPassCost() {
    // The first call comes before any pass has begun, and a second call in a row finds nothing to
    // end.
    if (current < 0) return;
    double s = static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC;
    Cost& c = costs[current];
    // The bool serves as the index: false is 0, undrawn, and true is 1, drawn.
    c.passes[currentDrawn] += 1;
    c.seconds[currentDrawn] += s;
    c.dearest = std::max(c.dearest, s);
    current = -1;
}

void BeginPassCost(bool drawn) {
    std::string screen = ScreenNow();
    auto found = std::find_if(costs.begin(), costs.end(), [&](const Cost& c) { return c.screen == screen; });
    if (found == costs.end()) {
        costs.push_back(Cost{screen});
        found = costs.end() - 1;
    }
    // An index stays good when push_back moves the entries, where a pointer or iterator would not.
    current = static_cast<int>(found - costs.begin());
    currentDrawn = drawn;
    // Started last, so that the search for the entry is not counted in the pass.
    began = std::clock();
}

std::string PassCostReport() {
    std::string report;
    char line[256];
    // Seconds to microseconds a pass: 0.002 s over 4 passes gives 500. A kind with no passes gives
    // 0 instead of a division by zero.
    auto perPass = [](double s, long long n) { return n > 0 ? s * 1e6 / static_cast<double>(n) : 0.0; };
    for (const Cost& c : costs) {
        std::snprintf(line, sizeof line,
                      "screen %s: %lld passes drawn, %.1f us each; %lld undrawn, %.1f us each; the dearest %.0f us\n",
                      c.screen.c_str(), c.passes[1], perPass(c.seconds[1], c.passes[1]),
                      c.passes[0], perPass(c.seconds[0], c.passes[0]), c.dearest * 1e6);
        report += line;
    }
    return report;
}
