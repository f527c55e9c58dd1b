// What the game places on each of its five maps, as the level tools need it: the strip
// files at positions 2 to 10, the sky, the collision file, the monsters' spawn points, the
// warps and the new game's entry point. The game holds the same facts in its own map
// catalogue; this copy lets the generator and the level tests check the levels on their own.
#pragma once

namespace levels {

constexpr int kMapCount = 5;
constexpr int kFirstStrip = 2;  // strips 2..10 come from the pool; the rest are rock
constexpr int kStripCount = 9;
constexpr int kStripFiles = 18;

// The numbers of the eighteen strip files "bmp\1\mapN.gd1" (pattern file "mapN.txt").
constexpr int kStripFileNumbers[kStripFiles] = {1,  3,  4,  5,  6,  7,  8,  9,  10,
                                                11, 12, 13, 14, 15, 16, 24, 25, 26};

struct MapInfo {
    const char* sky;        // game path of the sky picture
    const char* collision;  // game path of the collision file
    int strips[kStripCount];  // strip file numbers at positions 2..10
};

constexpr MapInfo kMaps[kMapCount] = {
    {"bmp\\sora.gd1", "bmp\\1\\1.col", {24, 3, 4, 12, 5, 6, 11, 5, 24}},
    {"bmp\\sora.gd1", "bmp\\2\\2.col", {25, 12, 4, 8, 13, 7, 8, 13, 24}},
    {"bmp\\sora.gd1", "bmp\\3\\3.col", {24, 14, 7, 9, 13, 12, 12, 16, 25}},
    {"bmp\\sorapink.gd1", "bmp\\4\\4.col", {10, 26, 10, 15, 1, 5, 15, 6, 4}},
    {"bmp\\sorakumo.gd1", "bmp\\5\\5.col", {25, 11, 6, 9, 13, 12, 14, 12, 26}},
};

// One monster placement: the centre of its 56 x 48 box when it appears; it then falls.
struct SpawnPoint {
    int map;
    const char* kind;
    int slot;
    int x, y;
};

// The spawn speed of each placed kind (pixels per frame, before the spawn's random factor).
struct KindSpeed {
    const char* kind;
    double speed;
};
constexpr KindSpeed kKindSpeeds[] = {{"fabl", 0.4}, {"flog", 0.7}, {"polin", 0.7}, {"spore", 1.0},
                                     {"hebi", 1.0}, {"doro", 0.8}, {"wil", 0.8},   {"luna", 1.2}};

constexpr int kMonsterBoxW = 56;
constexpr int kMonsterBoxH = 48;

constexpr SpawnPoint kSpawns[] = {
    {1, "polin", 0, 2240, 108}, {1, "polin", 10, 3200, 108}, {1, "polin", 19, 3840, 108},
    {1, "polin", 15, 4480, 108}, {1, "polin", 4, 5760, 108}, {1, "polin", 2, 3392, 108},
    {1, "doro", 15, 2400, 108},  {1, "doro", 4, 3200, 108},   {1, "doro", 8, 4480, 108},
    {1, "doro", 2, 5760, 108},   {1, "fabl", 4, 4000, 108},   {1, "fabl", 8, 4480, 108},
    {1, "fabl", 2, 5760, 108},

    {2, "polin", 10, 3200, 108}, {2, "polin", 19, 3840, 108}, {2, "polin", 4, 5760, 108},
    {2, "polin", 2, 3392, 108},  {2, "doro", 15, 2304, 108},  {2, "doro", 4, 3200, 108},
    {2, "doro", 2, 5440, 108},   {2, "fabl", 1, 4000, 108},   {2, "fabl", 13, 5440, 108},
    {2, "fabl", 4, 2112, 108},   {2, "fabl", 8, 3200, 108},   {2, "fabl", 2, 5760, 108},
    {2, "flog", 0, 3360, 108},   {2, "flog", 10, 4000, 108},  {2, "flog", 19, 5920, 108},
    {2, "luna", 19, 5920, 108},

    {3, "polin", 10, 3200, 108}, {3, "polin", 19, 3840, 108}, {3, "polin", 15, 4480, 108},
    {3, "polin", 4, 5120, 108},  {3, "polin", 8, 2848, 108},  {3, "doro", 15, 2304, 108},
    {3, "doro", 4, 3200, 108},   {3, "doro", 2, 4800, 108},   {3, "fabl", 1, 4000, 108},
    {3, "fabl", 13, 4800, 108},  {3, "fabl", 4, 2432, 108},   {3, "fabl", 8, 3200, 108},
    {3, "fabl", 3, 5760, 108},   {3, "fabl", 6, 3072, 108},   {3, "fabl", 12, 5120, 108},
    {3, "flog", 3, 3360, 108},   {3, "flog", 13, 4640, 108},  {3, "flog", 0, 2400, 108},
    {3, "flog", 10, 2720, 108},  {3, "flog", 19, 5280, 108},  {3, "luna", 10, 4000, 108},
    {3, "luna", 14, 2720, 108},

    {4, "wil", 2, 2176, 236},

    {5, "polin", 15, 4480, 108}, {5, "luna", 8, 2848, 108},   {5, "doro", 15, 2080, 108},
    {5, "doro", 4, 3200, 108},   {5, "doro", 8, 4480, 108},   {5, "doro", 2, 4800, 108},
    {5, "fabl", 13, 4800, 108},  {5, "fabl", 4, 3072, 108},   {5, "luna", 8, 3200, 108},
    {5, "fabl", 6, 3072, 108},   {5, "luna", 18, 4480, 108},  {5, "fabl", 12, 5120, 108},
    {5, "flog", 13, 4640, 108},  {5, "spore", 16, 5920, 108}, {5, "flog", 0, 2176, 108},
    {5, "flog", 10, 2720, 108},  {5, "flog", 19, 5280, 108},  {5, "hebi", 15, 2784, 108},
    {5, "hebi", 4, 4064, 108},
};

// One warp: the gate stands centred on x, drawn from y - 36, over a floor whose top is at
// y + 96. Taking it loads destMap with the camera at destX, so the heroine arrives at
// world x destX + 320, height destY.
struct WarpPoint {
    int map;
    int slot;
    int x, y;
    int destMap;
    int destX, destY;
};

constexpr WarpPoint kWarps[] = {
    {1, 0, 6352, 320, 2, 1648, 264}, {2, 0, 1968, 288, 1, 6032, 296},
    {2, 1, 6288, 320, 3, 6032, 232}, {3, 0, 6352, 256, 2, 5968, 296},
    {3, 1, 5904, 320, 4, 2128, 296}, {3, 2, 2064, 320, 5, 5392, 232},
    {3, 3, 2352, 320, 4, 1712, 296}, {4, 0, 2448, 320, 3, 5584, 296},
    {4, 1, 2032, 320, 3, 2032, 296}, {5, 0, 5712, 256, 3, 1744, 296},
};

constexpr int kGateFloorBelowY = 96;  // the gate's floor top lies this far below its y

// A new game enters map 1 with the camera at 1680: the heroine stands at world x 2000.
constexpr int kNewGameMap = 1;
constexpr int kNewGameX = 1680 + 320;
constexpr int kNewGameY = 192;

// The heroine's box, centred on her position.
constexpr int kHeroW = 32;
constexpr int kHeroH = 112;

}  // namespace levels
