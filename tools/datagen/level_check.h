// The level rules, checked on a composed collision grid: what makes a map fair and
// playable. Used by the data generator (a broken level fails the build) and by the level
// tests. Header only, no dependencies beyond the standard library.
//
// Movement model (deliberately cautious, so that what it accepts the heroine can do):
// she stands on a floor cell with her box over two columns c, c + 1 and the four cells
// above the floor open in both; she walks to the next pair on the same floor; walking off
// an edge she drops to the first floor below; she jumps up to 3 tiles with up to 3 tiles
// across (up to 4 tiles across when landing at the same height or lower), if the cells the
// jump passes through are open with room for her head.
#pragma once

#include <array>
#include <cstdint>
#include <queue>
#include <string>
#include <vector>

namespace levels {

constexpr int kRows = 15;
constexpr int kColumns = 400;
constexpr int kTile = 32;
constexpr int kPlayFirstColumn = 40;  // strips 2..10: columns 40..219
constexpr int kPlayLastColumn = 219;
constexpr int kMaxClimb = 3;   // tiles up in one jump
constexpr int kMaxReachUp = 3;   // columns across on a jump that climbs
constexpr int kMaxReachLevel = 4;  // columns across on a jump that lands level or lower
constexpr int kHeadroom = 5;   // rows above the higher floor a jump needs open

using Grid = std::array<std::uint8_t, kRows * kColumns>;

inline bool Solid(const Grid& g, int c, int r) {
    if (c < 0 || c >= kColumns || r >= kRows) return false;
    if (r < 0) r = 0;  // the band just above the grid reads row 0
    return g[r * kColumns + c] != 0;
}

// Rows r0..r1 of column c all open (an empty range is open).
inline bool OpenRun(const Grid& g, int c, int r0, int r1) {
    if (r0 < 0) r0 = 0;
    for (int r = r0; r <= r1; ++r)
        if (Solid(g, c, r)) return false;
    return true;
}

// A place to stand: box over columns c, c + 1, floor top at row f.
struct Stand {
    int c, f;
};

inline bool IsStand(const Grid& g, int c, int f) {
    if (c < 0 || c + 1 >= kColumns || f < 4 || f >= kRows) return false;
    if (!Solid(g, c, f) && !Solid(g, c + 1, f)) return false;
    return OpenRun(g, c, f - 4, f - 1) && OpenRun(g, c + 1, f - 4, f - 1);
}

// The floor a box over columns c, c + 1 falls onto from row `from` (its lowest open row
// reached so far), or -1 when it falls out of the map.
inline int LandingRow(const Grid& g, int c, int from) {
    for (int r = from; r < kRows; ++r)
        if (Solid(g, c, r) || Solid(g, c + 1, r)) return r;
    return -1;
}

// Can a jump from stand (c, f) reach stand (c2, f2)?
inline bool JumpClear(const Grid& g, int c, int f, int c2, int f2) {
    int dx = c2 > c ? c2 - c : c - c2;
    if (dx == 0) return false;
    if (f2 < f) {
        if (f - f2 > kMaxClimb || dx > kMaxReachUp) return false;
    } else if (dx > kMaxReachLevel) {
        return false;
    }
    int top = (f2 < f ? f2 : f) - kHeadroom;
    int low = f2 > f ? f2 : f;
    int left = c < c2 ? c : c2, right = (c < c2 ? c2 : c) + 1;
    for (int x = left; x <= right; ++x) {
        bool source = x == c || x == c + 1;
        bool target = x == c2 || x == c2 + 1;
        int bottom = low - 1;
        if (source && target) bottom = (f < f2 ? f : f2) - 1;
        else if (source) bottom = f - 1;
        else if (target) bottom = f2 - 1;
        if (!OpenRun(g, x, top, bottom)) return false;
    }
    return true;
}

// The standing places and the moves between them.
struct MoveGraph {
    std::vector<int> index;            // kRows * kColumns: stand number of (c, f), or -1
    std::vector<Stand> stands;
    std::vector<std::vector<int>> next;  // moves out of each stand
};

inline MoveGraph BuildMoveGraph(const Grid& g) {
    MoveGraph m;
    m.index.assign(kRows * kColumns, -1);
    for (int f = 0; f < kRows; ++f)
        for (int c = 0; c + 1 < kColumns; ++c)
            if (IsStand(g, c, f)) {
                m.index[f * kColumns + c] = static_cast<int>(m.stands.size());
                m.stands.push_back({c, f});
            }
    m.next.resize(m.stands.size());
    auto at = [&](int c, int f) {
        if (c < 0 || c >= kColumns || f < 0 || f >= kRows) return -1;
        return m.index[f * kColumns + c];
    };
    for (size_t i = 0; i < m.stands.size(); ++i) {
        Stand s = m.stands[i];
        for (int dir = -1; dir <= 1; dir += 2) {
            int c2 = s.c + dir;
            // Walk, or walk off the edge and drop.
            if (int j = at(c2, s.f); j >= 0) {
                m.next[i].push_back(j);
            } else if (c2 >= 0 && c2 + 1 < kColumns && OpenRun(g, c2, s.f - 4, s.f - 1) &&
                       OpenRun(g, c2 + 1, s.f - 4, s.f - 1)) {
                int land = LandingRow(g, c2, s.f);
                if (land >= 0)
                    if (int k = at(c2, land); k >= 0) m.next[i].push_back(k);
            }
        }
        // Jumps.
        for (int c2 = s.c - kMaxReachLevel; c2 <= s.c + kMaxReachLevel; ++c2)
            for (int f2 = s.f - kMaxClimb; f2 < kRows; ++f2) {
                int j = at(c2, f2);
                if (j >= 0 && j != static_cast<int>(i) && JumpClear(g, s.c, s.f, c2, f2))
                    m.next[i].push_back(j);
            }
    }
    return m;
}

// Everything reachable from the given stands.
inline std::vector<char> Reach(const MoveGraph& m, const std::vector<int>& from) {
    std::vector<char> seen(m.stands.size(), 0);
    std::queue<int> q;
    for (int s : from)
        if (s >= 0 && !seen[s]) seen[s] = 1, q.push(s);
    while (!q.empty()) {
        int i = q.front();
        q.pop();
        for (int j : m.next[i])
            if (!seen[j]) seen[j] = 1, q.push(j);
    }
    return seen;
}

// Every stand from which `to` can be reached.
inline std::vector<char> CanReach(const MoveGraph& m, int to) {
    std::vector<std::vector<int>> prev(m.stands.size());
    for (size_t i = 0; i < m.next.size(); ++i)
        for (int j : m.next[i]) prev[j].push_back(static_cast<int>(i));
    std::vector<char> seen(m.stands.size(), 0);
    std::queue<int> q;
    if (to >= 0) seen[to] = 1, q.push(to);
    while (!q.empty()) {
        int i = q.front();
        q.pop();
        for (int j : prev[i])
            if (!seen[j]) seen[j] = 1, q.push(j);
    }
    return seen;
}

// A monster's first frames after its spawn, moved as the game moves monsters: gravity 0.036
// from the second frame, its speed applied every frame (it walks on while it falls), point
// probes on its box edges that stop it on floors and turn it at walls. Followed until a
// second after it first lands. False when it falls out of the map or is falling over a pit
// by then; x is where it ends, and *landingRow (when given) the floor row it first came
// down on (-1 when it never did).
inline bool MonsterSettles(const Grid& g, float& x, float y, float speed, int w, int h,
                           int* landingRow = nullptr) {
    auto solid = [&](float px, float py) {
        if (px < 0 || py < 0) return false;
        return Solid(g, static_cast<int>(px) / kTile, static_cast<int>(py) / kTile);
    };
    auto floorBelow = [&](float px, float py) {
        for (float fy = py; fy < kRows * kTile; fy += kTile)
            if (solid(px, fy)) return true;
        return false;
    };
    float hw = w * 0.5f, hh = h * 0.5f, vy = 0;
    if (landingRow) *landingRow = -1;
    bool airborne = false;
    int landed = -1;
    for (int frame = 0; frame < 1000; ++frame) {
        if (airborne) vy += 0.036f;
        float dy = vy;
        for (float px : {x - hw, x + hw})
            if (dy > 0 && solid(px, y + hh + dy)) {
                dy = kTile * static_cast<int>((y + hh + dy) / kTile) - (y + hh) - 1;
                vy = 0;
            }
        y += dy;
        float dx = speed;
        const float side = dx > 0 ? x + hw + 1 : x - hw;
        for (float py : {y + hh, y - hh, y, y - hh / 2, y + hh / 2})
            if (solid(side + dx, py)) {
                dx = dx > 0 ? kTile * static_cast<int>((side + dx) / kTile) - side - 1
                            : kTile * (static_cast<int>((side + dx) / kTile) + 1) - side + 1;
                speed = -speed;
            }
        x += dx;
        airborne = !solid(x - hw, y + hh + 1) && !solid(x + hw, y + hh + 1);
        if (!airborne && landed < 0) {
            landed = frame;
            if (landingRow) *landingRow = static_cast<int>(y + hh + 1) / kTile;
        }
        if (y > kRows * kTile) return false;
        if (landed >= 0 && frame >= landed + 60) break;
    }
    return !airborne || floorBelow(x - hw, y + hh) || floorBelow(x + hw, y + hh);
}

// What the rules need to know of one map besides its grid.
struct MapPoints {
    struct Gate {
        int x, y;  // warp reference point
    };
    struct Point {
        std::string what;
        int x, y;           // centre of the box
        double speed = 0;   // a monster's spawn speed: it walks on while it falls
    };
    std::vector<Gate> gates;
    std::vector<Point> arrivals;  // where the heroine appears: warp arrivals, new game
    std::vector<Point> spawns;    // monsters, box kMonsterBoxW x kMonsterBoxH
    int monsterW = 56, monsterH = 48;
};

inline std::string Where(int c, int r) {
    int strip = c / 20;
    return "column " + std::to_string(c) + " (strip " + std::to_string(strip) + ", local column " +
           std::to_string(c % 20) + "), row " + std::to_string(r);
}

// The heroine's standing place under a gate: her box centred on the gate's x.
inline Stand GateStand(const MapPoints::Gate& gate) {
    return {(gate.x - kTile / 2) / kTile, (gate.y + 96) / kTile};
}

// Drops the heroine's box from (x, y); returns the stand she lands on, or explains.
inline bool DropHeroine(const Grid& g, int x, int y, Stand& out, std::string& why) {
    int c = (x - 16) / kTile;
    int topRow = (y - 56) / kTile, bottomRow = (y + 55) / kTile;
    for (int col = c; col <= c + 1; ++col)
        if (!OpenRun(g, col, topRow, bottomRow)) {
            why = "the box at (" + std::to_string(x) + ", " + std::to_string(y) +
                  ") overlaps rock at " + Where(col, bottomRow);
            return false;
        }
    int land = LandingRow(g, c, bottomRow + 1);
    if (land < 0) {
        why = "a pit under (" + std::to_string(x) + ", " + std::to_string(y) + ") at " +
              Where(c, kRows - 1);
        return false;
    }
    if (!IsStand(g, c, land)) {
        why = "no room to stand where (" + std::to_string(x) + ", " + std::to_string(y) +
              ") lands, " + Where(c, land);
        return false;
    }
    out = {c, land};
    return true;
}

// Checks one map; returns the problems found (empty when the map is sound).
inline std::vector<std::string> CheckMap(const Grid& g, const MapPoints& p) {
    std::vector<std::string> problems;
    // The playable area is walled in by rock on both sides.
    for (int r = 0; r < kRows; ++r) {
        if (!Solid(g, kPlayFirstColumn - 1, r))
            problems.push_back("the left edge of the playable area is open at row " +
                               std::to_string(r));
        if (!Solid(g, kPlayLastColumn + 1, r))
            problems.push_back("the right edge of the playable area is open at row " +
                               std::to_string(r));
    }
    // Gates: a floor under the gate, room for the heroine above it.
    std::vector<Stand> gateStands;
    for (const auto& gate : p.gates) {
        std::string name = "gate at (" + std::to_string(gate.x) + ", " + std::to_string(gate.y) + ")";
        Stand s = GateStand(gate);
        if ((gate.x - kTile / 2) % kTile != 0 || (gate.y + 96) % kTile != 0)
            problems.push_back(name + " is not aligned to the tiles");
        if (!Solid(g, s.c, s.f) || !Solid(g, s.c + 1, s.f))
            problems.push_back(name + ": no floor under it at " + Where(s.c, s.f));
        else if (!IsStand(g, s.c, s.f))
            problems.push_back(name + ": the space above its floor is blocked, " + Where(s.c, s.f));
        gateStands.push_back(s);
    }
    // Monsters land on a floor.
    for (const auto& sp : p.spawns) {
        int c0 = (sp.x - p.monsterW / 2) / kTile, c1 = (sp.x + p.monsterW / 2) / kTile;
        int r0 = (sp.y - p.monsterH / 2) / kTile, r1 = (sp.y + p.monsterH / 2) / kTile;
        for (int c = c0; c <= c1; ++c)
            if (!OpenRun(g, c, r0, r1))
                problems.push_back(sp.what + " at x " + std::to_string(sp.x) +
                                   " appears inside rock at " + Where(c, r1));
        bool pit = false;
        for (int c = c0; c <= c1; ++c) {
            int r = r1 + 1;
            while (r < kRows && !Solid(g, c, r)) ++r;
            if (r >= kRows) pit = true;
        }
        if (pit) {
            problems.push_back(sp.what + " at x " + std::to_string(sp.x) + " stands over a pit at " +
                               Where(c0, kRows - 1));
            continue;
        }
        // A monster walks on while it falls from its spawn point: wherever its speed (0.9 to
        // 1.1 times the kind's) carries it, it must come down on a floor and not walk off
        // into a pit straight away.
        for (double factor : {0.9, 1.0, 1.1}) {
            if (sp.speed <= 0) break;
            float x = static_cast<float>(sp.x);
            if (!MonsterSettles(g, x, static_cast<float>(sp.y), static_cast<float>(sp.speed * factor),
                                p.monsterW, p.monsterH)) {
                problems.push_back(sp.what + " at x " + std::to_string(sp.x) +
                                   " walks on while it falls and drops into a pit at " +
                                   Where(static_cast<int>(x) / kTile, kRows - 1));
                break;
            }
        }
    }
    MoveGraph m = BuildMoveGraph(g);
    auto standIndex = [&](Stand s) {
        if (s.c < 0 || s.c >= kColumns || s.f < 0 || s.f >= kRows) return -1;
        return m.index[s.f * kColumns + s.c];
    };
    // Arrivals drop onto a floor.
    std::vector<int> sources;
    for (const auto& a : p.arrivals) {
        Stand s;
        std::string why;
        if (!DropHeroine(g, a.x, a.y, s, why)) {
            problems.push_back(a.what + ": " + why);
            continue;
        }
        sources.push_back(standIndex(s));
    }
    if (!problems.empty()) return problems;
    // Every gate reachable from every arrival; no place reached that cannot get back.
    std::vector<std::vector<char>> toGate;
    for (Stand s : gateStands) toGate.push_back(CanReach(m, standIndex(s)));
    for (size_t a = 0; a < sources.size(); ++a) {
        std::vector<char> seen = Reach(m, {sources[a]});
        for (size_t gi = 0; gi < gateStands.size(); ++gi) {
            if (!seen[standIndex(gateStands[gi])]) {
                problems.push_back("the gate at x " + std::to_string(p.gates[gi].x) +
                                   " cannot be reached from " + p.arrivals[a].what);
                continue;
            }
            for (size_t i = 0; i < seen.size(); ++i)
                if (seen[i] && !toGate[gi][i]) {
                    problems.push_back("a dead end: from " + Where(m.stands[i].c, m.stands[i].f) +
                                       " (reached from " + p.arrivals[a].what +
                                       ") the gate at x " + std::to_string(p.gates[gi].x) +
                                       " cannot be reached");
                    break;
                }
        }
    }
    return problems;
}

// ---- two tiers: how much of a map plays above its main floor ----
//
// The main floor lies at rows 11 to 13. A raised place to stand has its floor at row 10 or
// higher (three tiles or more above the usual floor at row 13). A column counts as raised
// when a raised floor tile in it carries a stand she can reach from an arrival. It counts as
// two-tier when her box can stand over it on a raised floor and also, at least five rows
// lower, on a floor she walks under it. The two-tier stretch is the longest run of two-tier
// columns in which no more than four columns in a row lack one of the tiers (where the upper
// route dips to a step she climbs from both sides, or leaves a gap she jumps).

constexpr int kRaisedFloorRow = 10;   // floor rows up to this one are raised
constexpr int kTierGapColumns = 4;    // columns in a row a two-tier stretch may lack a tier
constexpr int kTwoTierColumns = 20;   // the stretch every map needs: a full screen
constexpr int kRaisedStretches = 3;   // separate raised stretches every map needs
constexpr int kStretchMinColumns = 2; // a raised stretch is at least this wide

struct TierCounts {
    int playColumns = kPlayLastColumn - kPlayFirstColumn + 1;
    int raisedColumns = 0;    // columns with a raised floor she can stand on
    int raisedStretches = 0;  // separate runs of raised columns
    int twoTierColumns = 0;   // the longest two-tier stretch
    int twoTierFirst = -1;    // its first column
    int spawns = 0;           // monster spawn points
    int spawnsUp = 0;         // those whose monsters first come down on a raised floor
};

inline TierCounts CountTiers(const Grid& g, const MapPoints& p) {
    TierCounts t;
    MoveGraph m = BuildMoveGraph(g);
    std::vector<int> from;
    for (const auto& a : p.arrivals) {
        Stand s;
        std::string why;
        if (DropHeroine(g, a.x, a.y, s, why)) from.push_back(m.index[s.f * kColumns + s.c]);
    }
    std::vector<char> seen = Reach(m, from);
    // Per column: the highest raised floor a reachable stand puts her box over, whether the
    // floor tile itself is in the column, and the lowest floor she stands on over it.
    std::vector<char> raised(kColumns, 0);
    std::vector<int> upper(kColumns, kRows), lower(kColumns, -1);
    for (size_t i = 0; i < m.stands.size(); ++i) {
        if (!seen[i]) continue;
        Stand s = m.stands[i];
        for (int x = s.c; x <= s.c + 1; ++x) {
            if (s.f <= kRaisedFloorRow) {
                if (Solid(g, x, s.f)) raised[x] = 1;
                if (s.f < upper[x]) upper[x] = s.f;
            }
            if (s.f > lower[x]) lower[x] = s.f;
        }
    }
    int run = 0;
    for (int x = kPlayFirstColumn; x <= kPlayLastColumn + 1; ++x) {
        bool r = x <= kPlayLastColumn && raised[x];
        if (r) {
            ++t.raisedColumns;
            ++run;
        } else {
            if (run >= kStretchMinColumns) ++t.raisedStretches;
            run = 0;
        }
    }
    int first = -1, last = -1;
    for (int x = kPlayFirstColumn; x <= kPlayLastColumn; ++x) {
        if (upper[x] >= kRows || lower[x] < upper[x] + 5) continue;
        if (first < 0 || x - last > kTierGapColumns + 1) first = x;
        last = x;
        if (last - first + 1 > t.twoTierColumns) t.twoTierColumns = last - first + 1, t.twoTierFirst = first;
    }
    for (const auto& sp : p.spawns) {
        ++t.spawns;
        float x = static_cast<float>(sp.x);
        int row = -1;
        MonsterSettles(g, x, static_cast<float>(sp.y), static_cast<float>(sp.speed), p.monsterW,
                       p.monsterH, &row);
        if (row >= 0 && row <= kRaisedFloorRow) ++t.spawnsUp;
    }
    return t;
}

// What the counts of one map lack; empty when it plays in two tiers.
inline std::vector<std::string> CheckTiers(const TierCounts& t) {
    std::vector<std::string> problems;
    if (t.raisedColumns * 4 < t.playColumns)
        problems.push_back("only " + std::to_string(t.raisedColumns) + " of " +
                           std::to_string(t.playColumns) +
                           " columns have a raised place to stand; a quarter is needed");
    if (t.raisedStretches < kRaisedStretches)
        problems.push_back("only " + std::to_string(t.raisedStretches) + " separate raised stretches; " +
                           std::to_string(kRaisedStretches) + " are needed");
    if (t.twoTierColumns < kTwoTierColumns)
        problems.push_back("the longest two-tier stretch is " + std::to_string(t.twoTierColumns) +
                           " columns; a full screen of " + std::to_string(kTwoTierColumns) +
                           " is needed");
    if (t.spawns > 0 && t.spawnsUp == 0)
        problems.push_back("no monster comes down on a raised floor");
    return problems;
}

// One line of counts, as the previews print them.
inline std::string TierSummary(const TierCounts& t) {
    return "raised " + std::to_string(t.raisedColumns) + "/" + std::to_string(t.playColumns) +
           " columns in " + std::to_string(t.raisedStretches) + " stretches, two tiers over " +
           std::to_string(t.twoTierColumns) + " columns (from column " + std::to_string(t.twoTierFirst) +
           "), " + std::to_string(t.spawnsUp) + "/" + std::to_string(t.spawns) +
           " monsters land up high";
}

}  // namespace levels
