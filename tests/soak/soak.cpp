// tessaveril-soak: a long game of random input through tessaveril-sim, run after run in one
// working directory, each run continuing the game the previous one saved.
//
//   tessaveril-soak --sim PATH --data DIR [--frames N] [--run-frames M] [--seed S]
//                   [--null-draw] [--require-all] [--keep]
//
// Each run's script is random but repeatable (the seed and the run number fix it): it walks,
// jumps, strikes and casts; travels to the arrival point of a warp (a fall out of the map with
// the entry point set) and takes the warp back; falls into the pit; lets a monster defeat
// the heroine; gains levels and spends the points in the status window; opens the pause menu;
// and pushes stats, levels, points and counters to their extremes with `set`. A run ends by
// leaving play (the pause menu's EXIT, or a quit request), which saves the slot.
//
// Fails (exit status 1) when a run does not end with status 0, writes anything to standard
// error, or leaves a slot file that is not whole; with --require-all also when the soak did
// not reach every map, warp, pit, defeat, level-up, skill and overlay at least once.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "monsters/roster.h"
#include "world/map_catalogue.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Options {
    std::string sim;
    std::string data;
    long long frames = 100000;
    long long runFrames = 20000;
    std::uint64_t seed = 1;
    bool nullDraw = false;
    bool requireAll = false;
    bool keep = false;
};

// A small, fixed generator: the same seed gives the same scripts everywhere.
struct Rng {
    std::uint64_t s;
    std::uint32_t Next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(s >> 33);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
};

// What a dump is there to show.
enum class Purpose { Look, WarpBefore, WarpAfter, PitAfter };

// A place play arrives at: a map and its entry point; `warpBack` when a warp stands there.
struct Arrival {
    int map;
    std::int32_t x, y;
};

std::vector<Arrival> Arrivals() {
    std::vector<Arrival> out;
    for (const MapEntry& m : kMapCatalogue)
        for (const MapWarp& w : m.warps) out.push_back({w.destMap, w.destX, w.destY});
    return out;
}

// Held keys of one stretch of wandering, with their weights: mostly walking, jumping and
// striking, then casting, crouching and the warp key.
struct Combo {
    const char* keys;
    int weight;
};
constexpr Combo kWander[] = {
    {"right", 14}, {"left", 6},   {"right x", 10}, {"left x", 4}, {"x", 4},       {"z", 6},
    {"right z", 6}, {"left z", 3}, {"-", 6},       {"down", 3},   {"down z", 1},  {"up", 3},
    {"right up", 2}, {"c", 2},    {"c right", 2},  {"c left", 2}, {"c up", 2},    {"c down", 1},
    {"right x z", 3}, {"z x", 2}, {"up x", 1},     {"a s d", 1},  {"space q w", 1},
};

// Fields pushed to their extremes, with the values they take.
struct Extreme {
    const char* field;
    std::vector<long long> values;
};
const std::vector<Extreme>& Extremes() {
    static const std::vector<Extreme> table = {
        {"heroAgility", {0, 1, 999, 9999, 2147483647}},
        {"heroStrength", {0, 1, 999, 9999, 2147483647}},
        {"heroMagic", {0, 1, 999, 9999, 2147483647}},
        {"heroDexterity", {0, 1, 999, 9999, 2147483647}},
        {"heroDefence", {0, 1, 999, 9999, 2147483647}},
        {"heroLuck", {0, 1, 999, 9999, 2147483647}},
        {"heroLevel", {1, 88, 89, 99, 100, 9999, 2147483647}},
        {"heroExp", {0, 1215752191, 2147483647}},
        {"statusPoints", {0, 9999, 2147483647}},
        {"heroHp", {1, 99999, 2147483647}},
        {"heroHpMax", {1, 617, 99999, 2147483647}},
        {"heroMp", {0, 99999, 2147483647}},
        {"heroMpMax", {1, 208, 99999, 2147483647}},
        {"frameCount", {0, 2147483647, 4294967000, 4294967295}},
        {"difficulty", {0, 4}},
    };
    return table;
}

// One run's script, with the purpose of each of its dumps in order.
struct Script {
    std::string text;
    std::vector<Purpose> dumps;
    long long frames = 0;

    void Hold(long long n, const char* keys) {
        if (n <= 0) return;
        text += std::to_string(n) + " " + keys + "\n";
        frames += n;
    }
    void Set(const std::string& field, long long value) {
        text += "set " + field + " " + std::to_string(value) + "\n";
    }
    void Dump(Purpose p = Purpose::Look) {
        text += "dump\n";
        dumps.push_back(p);
    }
};

class Generator {
public:
    Generator(std::uint64_t seed, int run) : rng_{seed * 1000003ull + static_cast<std::uint64_t>(run)} {}

    Script Make(long long budget, int run) {
        Script s;
        // Slot 1: a NORMAL new game on the first run, continued on every later one.
        s.text = "wait title\n1 x\n1 -\n1 x\n1 -\n1 x\n1 -\n1 x\nwait play\n";
        s.Dump();
        int episode = run * 3;  // where in the list of arrivals this run starts
        while (s.frames < budget) {
            // Every kind of episode once, in a random order, with wandering in between.
            std::vector<int> kinds = {0, 1, 2, 3, 4, 5, 6, 7};
            for (int i = static_cast<int>(kinds.size()) - 1; i > 0; --i)
                std::swap(kinds[i], kinds[rng_.Below(i + 1)]);
            for (int k : kinds) {
                if (s.frames >= budget) break;
                switch (k) {
                case 0:
                case 1: Warp(s, episode++); break;
                case 2: Pit(s); break;
                case 3: Defeat(s); break;
                case 4: LevelUp(s); break;
                case 5: Skills(s); break;
                case 6: Pause(s); break;
                case 7: PushExtremes(s); break;
                }
                Wander(s, 200 + rng_.Below(1200));
                s.Dump();
            }
        }
        if (rng_.Chance(50)) {
            // Leave by the pause menu (on the ground, so that it opens), then idle on the title.
            s.Set("menuState", 0);
            s.Hold(150, "-");
            s.Hold(1, "esc");
            s.Hold(1, "-");
            s.Hold(1, "down");
            s.Hold(1, "-");
            s.Hold(1, "x");
            s.Hold(30, "-");
        }
        return s;
    }

private:
    void Wander(Script& s, int frames) {
        int total = 0;
        for (const Combo& c : kWander) total += c.weight;
        while (frames > 0) {
            int pick = rng_.Below(total);
            const Combo* combo = kWander;
            while (pick >= combo->weight) pick -= (combo++)->weight;
            int n = std::min(frames, 1 + rng_.Below(60));
            s.Hold(n, combo->keys);
            frames -= n;
        }
    }

    // To the entry point of a map: set it, then fall out of the current map, which loads the
    // map at its entry point (closing an open overlay first, since the fall needs play).
    void Travel(Script& s, const Arrival& a) {
        s.Set("menuState", 0);
        s.Set("mapId", a.map);
        s.Set("savedX", a.x);
        s.Set("savedY", a.y);
        s.Set("heroY", 100000);
        s.Hold(1, "-");
    }

    // Every arrival point stands on the warp back: arrive, land, press up.
    void Warp(Script& s, int episode) {
        static const std::vector<Arrival> arrivals = Arrivals();
        Travel(s, arrivals[static_cast<std::size_t>(episode) % arrivals.size()]);
        s.Hold(120, "-");
        s.Dump(Purpose::WarpBefore);
        s.Hold(1, "up");
        s.Hold(1, "-");
        s.Dump(Purpose::WarpAfter);
    }

    void Pit(Script& s) {
        s.Set("menuState", 0);
        s.Set("heroY", 100000);
        s.Hold(1, "-");
        s.Dump(Purpose::PitAfter);
    }

    // One hit point, no defence, no dodging, and a monster of the map moved beside her.
    void Defeat(Script& s) {
        static const std::vector<Arrival> arrivals = Arrivals();
        const Arrival& a = arrivals[rng_.Below(static_cast<int>(arrivals.size()))];
        Travel(s, a);
        s.Hold(60, "-");
        const MapEntry* map = FindMap(static_cast<std::int8_t>(a.map));
        const MapSpawn& spawn = map->spawns[rng_.Below(static_cast<int>(map->spawns.size()))];
        std::string monster =
            std::string(kRoster[spawn.kind].name) + "." + std::to_string(spawn.slot) + ".";
        s.text += "set " + monster + "x " + std::to_string(a.x + 320 + 40) + "\n";
        s.text += "set " + monster + "y " + std::to_string(a.y) + "\n";
        s.Set("heroHp", 1);
        s.Set("heroDefence", 0);
        s.Set("heroAgility", 0);
        for (int i = 0; i < 12; ++i) {
            s.Hold(25, i % 2 ? "right" : "left");
            s.Dump();
        }
        // The scene takes its close keys after 768 frames.
        s.Hold(800, "-");
        s.Dump();
        s.Hold(1, "z");
        s.Hold(1, "-");
    }

    // Enough experience for the next level: the status window opens; points are spent on
    // random rows, then EXIT closes it.
    void LevelUp(Script& s) {
        s.Set("menuState", 0);
        s.Set("heroLevel", 1 + rng_.Below(88));
        s.Set("heroExp", 2147483647);
        s.Set("menuCursor", 0);
        s.Hold(2, "-");
        s.Dump();
        int row = 0;
        for (int i = rng_.Below(12); i > 0; --i) {
            if (rng_.Chance(50)) {
                s.Hold(1, "down");
                row = (row + 1) % 7;
            } else {
                s.Hold(1, "x");
            }
            s.Hold(1, "-");
        }
        if (row == 6) row = 5, s.Hold(1, "up"), s.Hold(1, "-");
        s.Hold(1, "x");  // a point, when there are enough
        s.Hold(1, "-");
        for (; row < 6; ++row) {
            s.Hold(1, "down");
            s.Hold(1, "-");
        }
        s.Hold(1, "x");
        s.Hold(1, "-");
    }

    // The four skills, paid from a full pool, each seen in the dump after its casting.
    void Skills(Script& s) {
        s.Set("menuState", 0);
        s.Set("heroMpMax", 5000);
        s.Set("heroMp", 5000);
        const char* casts[] = {"c", "c right", "c left", "c up"};
        for (int i = 3; i > 0; --i) std::swap(casts[i], casts[rng_.Below(i + 1)]);
        for (const char* keys : casts) {
            s.Hold(60, "-");
            s.Hold(3, keys);
            s.Hold(5, "-");
            s.Dump();
            s.Hold(400 + rng_.Below(200), "-");
        }
    }

    // The pause menu: open it on the ground, move the cursor, RETURN.
    void Pause(Script& s) {
        s.Set("menuState", 0);
        s.Hold(150, "-");
        s.Hold(1, "esc");
        s.Hold(1, "-");
        s.Dump();
        for (int i = 2 * rng_.Below(3); i > 0; --i) {
            s.Hold(1, i % 2 ? "up" : "down");
            s.Hold(1, "-");
        }
        s.Hold(1, "x");
        s.Hold(1, "-");
    }

    void PushExtremes(Script& s) {
        const auto& table = Extremes();
        for (int i = 2 + rng_.Below(6); i > 0; --i) {
            const Extreme& e = table[rng_.Below(static_cast<int>(table.size()))];
            s.Set(e.field, e.values[rng_.Below(static_cast<int>(e.values.size()))]);
        }
        s.Set("rand", rng_.Next());
        s.Dump();
    }

    Rng rng_;
};

// What the soak reached.
struct Tally {
    long long frames = 0;
    int runs = 0;
    int saves = 0;
    std::set<int> maps;
    int warps = 0, pits = 0, defeats = 0, levelUps = 0, pauses = 0, statusWindows = 0;
    bool skills[4] = {};  // hiru, bless, guro, holy
    std::vector<std::string> findings;

    bool Complete() const {
        return maps.size() == 5 && warps > 0 && pits > 0 && defeats > 0 && levelUps > 0 &&
               pauses > 0 && statusWindows > 0 && skills[0] && skills[1] && skills[2] &&
               skills[3] && saves > 1;
    }

    void Print(FILE* out) const {
        std::fprintf(out, "frames %lld in %d runs, %d saves continued\n", frames, runs, saves);
        std::fprintf(out, "maps visited:");
        for (int m : maps) std::fprintf(out, " %d", m);
        std::fprintf(out, "\nwarps taken %d, pits %d, defeats %d, level-ups %d\n", warps, pits,
                     defeats, levelUps);
        std::fprintf(out, "skills seen: hiru %s, bless %s, guro %s, holy %s\n",
                     skills[0] ? "yes" : "no", skills[1] ? "yes" : "no", skills[2] ? "yes" : "no",
                     skills[3] ? "yes" : "no");
        std::fprintf(out, "pause menu seen %d, status window seen %d\n", pauses, statusWindows);
        std::fprintf(out, "findings %zu\n", findings.size());
        for (const std::string& f : findings) std::fprintf(out, "  %s\n", f.c_str());
    }
};

int Int(const json& d, const char* key) { return d.contains(key) ? d[key].get<int>() : -1; }

void Count(const Script& script, const std::vector<json>& dumps, Tally& t) {
    const json* before = nullptr;
    std::string previousScreen;
    for (std::size_t i = 0; i < dumps.size() && i < script.dumps.size(); ++i) {
        const json& d = dumps[i];
        std::string screen = d.value("screen", "");
        if (screen == "defeat" && previousScreen != "defeat") ++t.defeats;
        previousScreen = screen;
        if (screen == "play") t.maps.insert(Int(d, "mapId"));
        if (Int(d, "menuState") == 1) ++t.pauses;
        if (Int(d, "menuState") == 2) ++t.statusWindows;
        if (Int(d, "hiruActive") == 1) t.skills[0] = true;
        if (Int(d, "blessState") == 1) t.skills[1] = true;
        if (Int(d, "guroState") == 1) t.skills[2] = true;
        if (Int(d, "holyActive") == 1) t.skills[3] = true;
        if (d.contains("sounds"))
            for (const json& snd : d["sounds"])
                if (snd == "sndItem") ++t.levelUps;
        switch (script.dumps[i]) {
        case Purpose::WarpBefore: before = &d; break;
        case Purpose::WarpAfter:
            if (before && screen == "play" && before->value("screen", "") == "play" &&
                Int(*before, "mapId") != Int(d, "mapId"))
                ++t.warps;
            break;
        case Purpose::PitAfter:
            if (screen == "play" && d["cameraX"].get<double>() == Int(d, "savedX")) ++t.pits;
            break;
        default: break;
        }
    }
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the sim on a script in dir; returns its exit status (128 + signal when killed).
int RunSim(const Options& o, const fs::path& dir) {
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(120);
        int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<const char*> args = {o.sim.c_str(), "--timing"};
        if (o.nullDraw) args.push_back("--null-draw");
        args.push_back("script.txt");
        args.push_back(nullptr);
        execv(o.sim.c_str(), const_cast<char* const*>(args.data()));
        _exit(122);
    }
    int st = 0;
    while (waitpid(pid, &st, 0) < 0) {
    }
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

fs::path MakeWorkDir(const Options& o) {
    fs::path data = fs::absolute(o.data);
    fs::path dir = fs::temp_directory_path() / ("tess-soak-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(data)) {
        std::string name = entry.path().filename();
        if (name == "savedata") fs::copy(entry.path(), dir / name, fs::copy_options::recursive);
        else if (name[0] != '.') fs::create_directory_symlink(entry.path(), dir / name);
    }
    return dir;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--sim" && (v = value())) o.sim = v;
        else if (a == "--data" && (v = value())) o.data = v;
        else if (a == "--frames" && (v = value())) o.frames = std::atoll(v);
        else if (a == "--run-frames" && (v = value())) o.runFrames = std::atoll(v);
        else if (a == "--seed" && (v = value())) o.seed = std::strtoull(v, nullptr, 10);
        else if (a == "--null-draw") o.nullDraw = true;
        else if (a == "--require-all") o.requireAll = true;
        else if (a == "--keep") o.keep = true;
        else return false;
    }
    return !o.sim.empty() && !o.data.empty() && o.frames > 0 && o.runFrames > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: tessaveril-soak --sim PATH --data DIR [--frames N] [--run-frames M]"
                     " [--seed S] [--null-draw] [--require-all] [--keep]\n");
        return 2;
    }
    o.sim = fs::absolute(o.sim).string();  // each run starts in the working directory
    fs::path dir = MakeWorkDir(o);
    Tally t;
    for (int run = 0; t.frames < o.frames; ++run) {
        Generator gen(o.seed, run);
        Script script = gen.Make(std::min(o.runFrames, o.frames - t.frames), run);
        {
            std::ofstream s(dir / "script.txt");
            s << script.text;
        }
        int status = RunSim(o, dir);
        ++t.runs;

        std::vector<json> dumps;
        long long frames = 0;
        std::istringstream lines(Slurp(dir / "out.txt"));
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line[0] == '{') dumps.push_back(json::parse(line));
            else if (line.rfind("frames ", 0) == 0) frames = std::atoll(line.c_str() + 7);
        }
        t.frames += frames > 0 ? frames : script.frames;
        Count(script, dumps, t);

        std::string err = Slurp(dir / "err.txt");
        std::string where = "run " + std::to_string(run);
        if (status != 0 || !err.empty()) {
            t.findings.push_back(where + ": exit status " + std::to_string(status) + "\n" + err);
            fs::copy_file(dir / "script.txt", dir / ("failed-" + std::to_string(run) + ".txt"),
                          fs::copy_options::overwrite_existing);
            o.keep = true;
            continue;
        }
        bool whole = fs::exists(dir / "savedata/file1.dat") &&
                     fs::file_size(dir / "savedata/file1.dat") == 63 &&
                     fs::file_size(dir / "savedata/start1.dat") == 5;
        if (whole) ++t.saves;
        else t.findings.push_back(where + ": slot 1 is not whole after the save");
        std::printf("run %d: %lld frames, %zu dumps\n", run, frames, dumps.size());
        std::fflush(stdout);
    }
    t.Print(stdout);
    if (o.keep) std::printf("working directory kept: %s\n", dir.c_str());
    else fs::remove_all(dir);
    if (!t.findings.empty()) return 1;
    if (o.requireAll && !t.Complete()) {
        std::printf("the soak did not reach every part of the game\n");
        return 1;
    }
    return 0;
}
