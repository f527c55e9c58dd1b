// The program on a damaged data set: every picture, sound, collision file or save file
// missing, empty, cut short or filled with garbage, or whole folders gone. It starts, plays
// through all five maps, saves where it can and quits with status 0, every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "sim_run.h"
#include "world/map_catalogue.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { Missing, Empty, Truncated, Garbage };

struct BrokenCase {
    const char* name;
    const char* extension;  // files ending so are damaged; nullptr: a whole folder goes
    const char* folder;     // the folder the files are in, or the folder that goes
    Damage damage;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Repeatable garbage: the same bytes on every machine.
std::vector<char> Garbage(std::size_t size) {
    std::vector<char> bytes(size);
    std::uint32_t s = 12345;
    for (char& b : bytes) {
        s = s * 1664525u + 1013904223u;
        b = static_cast<char>(s >> 24);
    }
    return bytes;
}

void DamageFile(const fs::path& file, Damage damage) {
    std::vector<unsigned char> old = ReadBytes(file);
    fs::remove(file);
    if (damage == Damage::Missing) return;
    std::ofstream out(file, std::ios::binary);
    if (damage == Damage::Truncated) {
        out.write(reinterpret_cast<const char*>(old.data()), static_cast<std::streamsize>(old.size() / 2));
    } else if (damage == Damage::Garbage) {
        std::vector<char> bytes = Garbage(old.empty() ? 4096 : old.size());
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

// Into play on slot 1, whether the game continues it or begins a new game there (the
// presses left over are jumps).
const char* const kIntoPlay = "wait title\n1 x\n1 -\n1 x\n1 -\n1 x\n1 -\n1 x\n1 -\n1 x\n1 -\nwait play\n";

// Every map in turn, arriving where its warps lead (a fall out of the map with the entry
// point set), a look round with every move, a warp taken back and a pit; then the pause menu.
// The script runs out in play: the game saves and quits.
std::string TourScript(std::vector<int>& mapsVisited) {
    std::string s = kIntoPlay;
    s += "60 right x\n30 c\n30 c up\n30 c down\n30 c left\ndump\n";
    for (const MapEntry& from : kMapCatalogue) {
        for (const MapWarp& w : from.warps) {
            s += "set menuState 0\nset mapId " + std::to_string(w.destMap) + "\nset savedX " +
                 std::to_string(w.destX) + "\nset savedY " + std::to_string(w.destY) +
                 "\nset heroY 100000\n1 -\n120 -\ndump\n1 up\n1 -\ndump\n";
            s += "40 right x\n20 left z\n30 c\n";
            mapsVisited.push_back(w.destMap);
            break;
        }
    }
    s += "set menuState 0\nset heroY 100000\n2 -\n1 esc\n1 -\n30 down\n1 -\n";
    return s;
}

class BrokenData : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenData, StartsPlaysSavesAndQuits) {
    const BrokenCase& c = GetParam();
    fs::path dir = FreshDataDir();
    UnlinkDataFolder(dir, "bmp");
    UnlinkDataFolder(dir, "tessabmp");
    // A game saved in slot 1 first, so that the save files to damage include a game file.
    SimResult first = RunSim(StartNewGame(0) + "60 right\n", {}, dir);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_TRUE(fs::exists(dir / "savedata" / "file1.dat"));
    const std::size_t savedSize = ReadBytes(dir / "savedata" / "file1.dat").size();

    if (c.extension == nullptr) {
        fs::remove_all(dir / c.folder);
    } else {
        int damaged = 0;
        for (const auto& entry : fs::recursive_directory_iterator(dir / c.folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != c.extension) continue;
            DamageFile(entry.path(), c.damage);
            ++damaged;
        }
        ASSERT_GT(damaged, 0);
    }

    std::vector<int> maps;
    SimResult r = RunSim(TourScript(maps), {}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    // Play went on: every map was reached, whatever its pictures or grid.
    std::vector<int> reached;
    for (const auto& d : r.dumps) reached.push_back(d["mapId"].get<int>());
    for (int map : maps) EXPECT_NE(std::find(reached.begin(), reached.end(), map), reached.end()) << map;

    // Where the save folder is there, leaving play wrote the slot whole; the game reads it
    // back and continues it.
    if (fs::exists(dir / "savedata")) {
        ASSERT_EQ(ReadBytes(dir / "savedata" / "file1.dat").size(), savedSize);
        SimResult again = RunSim(std::string(kIntoPlay) + "30 right\ndump\n", {}, dir);
        ASSERT_EQ(again.status, 0) << again.err;
        ASSERT_EQ(again.dumps.size(), 1u);
        EXPECT_EQ(again.dumps[0]["mapId"], r.dumps.back()["mapId"]);
    }
    fs::remove_all(dir);
}

constexpr BrokenCase kBrokenCases[] = {
    {"PicturesMissing", ".gd1", "", Damage::Missing},
    {"PicturesEmpty", ".gd1", "", Damage::Empty},
    {"PicturesTruncated", ".gd1", "", Damage::Truncated},
    {"PicturesGarbage", ".gd1", "", Damage::Garbage},
    {"SoundsMissing", ".sed", "bmp", Damage::Missing},
    {"SoundsEmpty", ".sed", "bmp", Damage::Empty},
    {"SoundsTruncated", ".sed", "bmp", Damage::Truncated},
    {"SoundsGarbage", ".sed", "bmp", Damage::Garbage},
    {"CollisionMissing", ".col", "bmp", Damage::Missing},
    {"CollisionEmpty", ".col", "bmp", Damage::Empty},
    {"CollisionTruncated", ".col", "bmp", Damage::Truncated},
    {"CollisionGarbage", ".col", "bmp", Damage::Garbage},
    {"SavesMissing", ".dat", "savedata", Damage::Missing},
    {"SavesEmpty", ".dat", "savedata", Damage::Empty},
    {"SavesTruncated", ".dat", "savedata", Damage::Truncated},
    {"SavesGarbage", ".dat", "savedata", Damage::Garbage},
    {"NoMapFolder", nullptr, "bmp/3", Damage::Missing},
    {"NoSoundFolder", nullptr, "bmp/se", Damage::Missing},
    {"NoMapsFolder", nullptr, "bmp", Damage::Missing},
    {"NoCharacterFolder", nullptr, "tessabmp", Damage::Missing},
    {"NoSaveFolder", nullptr, "savedata", Damage::Missing},
};

INSTANTIATE_TEST_SUITE_P(Files, BrokenData, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
