// The monster designs: which figure each sprite sheet shows, and how each kind stands.
#include <cstring>

#include "creature.h"
#include "datagen.h"

namespace mon {

// Kind order is the roster's (and the gallery's).
const KindArt kKinds[kKindCount] = {
    {"alg", "alg", KindClass::Giant, 14, 96},
    {"enc", "enc", KindClass::Giant, 14, 96},
    {"fabl", "fabl", KindClass::Walker, 6, 48},
    {"flog", "flog", KindClass::Walker, 24, 48},
    {"goki", "goki", KindClass::Walker, 15, 48},
    {"gokibig", "gokibig", KindClass::Walker, 15, 48},
    {"hidora", "hidora", KindClass::Rooted, 22, 48},
    {"mandora", "mandora", KindClass::Rooted, -10, 48},
    {"marlin", "marlin", KindClass::Walker, 12, 48},
    {"penomena", "penomena", KindClass::Rooted, 22, 48},
    {"polin", "polin", KindClass::Walker, 12, 48},
    {"popolin", "popolin", KindClass::Walker, 12, 48},
    {"taraflog", "taraflog", KindClass::Walker, 24, 48},
    {"spore", "spore", KindClass::Walker, 19, 48},
    {"spore2", "spore2", KindClass::Walker, 19, 48},
    {"hebi", "hebi", KindClass::Walker, 4, 48},
    {"hebi2", "hebi2", KindClass::Walker, 4, 48},
    {"hebi3", "hebi3", KindClass::Walker, 4, 48},
    {"mandora2", "mandora2", KindClass::Rooted, -10, 48},
    {"ougon", "ougon", KindClass::Giant, 54, 48},
    {"bigpolin", "polin", KindClass::Giant, 50, 48},
    {"bigflog", "flog", KindClass::Giant, 70, 48},
    {"doro", "doro", KindClass::Walker, 12, 48},
    {"wil", "wil", KindClass::Walker, 19, 48},
    {"luna", "luna", KindClass::Walker, 9, 48},
    {"eldwil", "eldwil", KindClass::Walker, 19, 48},
    {"lunad", "lunad", KindClass::Walker, 9, 48},
    {"lunabig", "lunabig", KindClass::Giant, 41, 48},
};

// Sheet order is the catalogue's loading order.
const Look kLooks[kSheetCount] = {
    // sheet, family, gait, main, second, accent, iris, size, bounce, extras
    {"alg", Family::Golem, Gait::Stomp, Hex(0x8c8fa6), Hex(0xb9bccf), Hex(0x6cc24a),
     Hex(0x5fe3ff), 1.0, 2, kMoss | kGlow},
    {"enc", Family::Dragon, Gait::Stomp, Hex(0xd9544a), Hex(0xf6d38a), Hex(0x7a2f5a),
     Hex(0xf2b632), 1.0, 2, kHorns},
    {"fabl", Family::Book, Gait::Waddle, Hex(0xb5443b), kCream, kGold, kShadow, 1.0, 2, 0},
    {"flog", Family::Frog, Gait::Hop, Hex(0x6cc04a), Hex(0xeaf5b4), Hex(0x3f8f3a), kShadow,
     1.1, 14, kSpots},
    {"goki", Family::Beetle, Gait::Crawl, Hex(0x4a5fc1), Hex(0x2c3a80), Hex(0x8fd3ff),
     kShadow, 1.0, 1, 0},
    {"gokibig", Family::Beetle, Gait::Crawl, Hex(0xc07a2c), Hex(0x6e4520), kGold, kShadow,
     1.15, 1, kStag},
    {"hidora", Family::Hydra, Gait::Sway, Hex(0x4faa5a), Hex(0x9ad66b), Hex(0xe0483e),
     kShadow, 1.0, 1, 0},
    {"mandora", Family::Mandrake, Gait::Sway, Hex(0xe8c7a0), kGrass, Hex(0xff8fb1), kShadow,
     1.0, 1, 0},
    {"marlin", Family::FishFolk, Gait::Stomp, Hex(0x3d7fd6), Hex(0xe6f0ff), Hex(0x2a4f9e),
     kShadow, 1.0, 2, 0},
    {"penomena", Family::Ghost, Gait::Float, Hex(0xe6e0ff), Hex(0xb57bff), Hex(0x7bf0e0),
     kShadow, 1.0, 4, 0},
    {"polin", Family::Blob, Gait::Hop, Hex(0xf78fb3), Hex(0xffd6e4), kGrass, kShadow, 1.0, 12,
     kSprout},
    {"popolin", Family::Blob, Gait::Hop, Hex(0x7f8cff), Hex(0xd6dcff), kGold, kShadow, 1.1,
     16, kTwinSprout | kSpots},
    {"taraflog", Family::Frog, Gait::Hop, Hex(0x8a63d2), Hex(0xf6d38a), Hex(0xff9a3c), kShadow,
     1.2, 12, kSpots | kHorns},
    {"wil", Family::Wisp, Gait::Float, Hex(0x6fd6ff), Hex(0xe8fbff), Hex(0x3a8fd9), kShadow,
     1.0, 4, 0},
    {"luna", Family::Moon, Gait::Float, Hex(0xffe27a), Hex(0xfff6cf), Hex(0x5fa8ff), kShadow,
     1.0, 4, kCap},
    {"eldwil", Family::Wisp, Gait::Float, Hex(0xc27bff), Hex(0xffe8ff), Hex(0x8a3fd9),
     kShadow, 1.2, 4, kCrown},
    {"lunad", Family::Moon, Gait::Float, Hex(0x6a5acd), Hex(0xa99cff), Hex(0x2a2f66),
     Hex(0x5fe3ff), 1.0, 4, kCap | kGlow},
    {"lunabig", Family::Moon, Gait::Float, Hex(0xffe9a8), Hex(0xe8cf7a), Hex(0xb57bff),
     kShadow, 1.0, 3, kFull | kCap},
    {"doro", Family::Mud, Gait::Ooze, Hex(0x9a6b48), Hex(0xc49a6c), kGrass, kShadow, 1.0, 4,
     kSprout},
    {"spore", Family::Mushroom, Gait::Waddle, Hex(0xe0483e), kCream, kWhite, kShadow, 1.0, 2,
     kSpots},
    {"spore2", Family::Mushroom, Gait::Waddle, Hex(0x6a58c9), Hex(0xd9d2ff), Hex(0x7bf0e0),
     kShadow, 1.1, 2, kSpots | kGlow},
    {"hebi", Family::Snake, Gait::Slither, Hex(0x7cc04a), Hex(0xf3e2a0), Hex(0x3b7d3f),
     kShadow, 1.0, 3, 0},
    {"hebi2", Family::Snake, Gait::Slither, Hex(0xe8843a), Hex(0xfff0c0), Hex(0x9b3b2b),
     kShadow, 1.05, 3, kBands},
    {"hebi3", Family::Snake, Gait::Slither, Hex(0x6d4bb8), Hex(0xf2d27a), kGold, kShadow, 1.1,
     3, kHood | kCrown},
    {"mandora2", Family::Mandrake, Gait::Sway, Hex(0xb48ad8), kGrassDark, Hex(0xe0483e),
     kShadow, 1.0, 1, kThorns},
    {"ougon", Family::Golem, Gait::Stomp, kGold, Hex(0xfff3b0), Hex(0xc07a2c), Hex(0xe0483e),
     0.9, 2, kCrown},
};

// Finds a design by sheet name, not by kind name. The two differ for stretched kinds: "bigpolin"
// uses the sheet "polin", so asking for "bigpolin" ends in Fail. The tables are also ordered
// differently, so an index into kKinds can't be used for kLooks. The returned reference points
// into the constant table and stays valid for the whole run.
const Look& LookOf(const char* sheet) {
    // The comparison is by text and case-sensitive, and the first match wins, so a second row with
    // the same sheet name would never be found here. The argument has to be a real string, since
    // strcmp can't take null.
    for (const Look& look : kLooks)
        if (std::strcmp(look.sheet, sheet) == 0) return look;
    // Reached when no row matches, as when a sheet is named in kKinds but has no row in kLooks.
    // Nothing is returned after this call, so the function depends on Fail not coming back.
    Fail(std::string("no design for the sheet ") + sheet);
}

// Gives the row inside a 128-pixel tile where the figure's feet belong. MakeMonsterSheets puts the
// drawing origin there and rejects a rest pose that stands more than 2 rows off, and the preview
// starts its ground there, so a changed offset in kKinds moves all of these together.
int FeetRow(const KindArt& kind) {
    // Giants are drawn at double size, so the sum is in doubled pixels, with 128 as the middle of
    // a 256-pixel tile, and is halved to get a tile row. For "alg" that is (128 + 14 + 48) / 2 =
    // 95. Integer division drops a half: "lunabig" gives 193 / 2 = 96.
    if (kind.kindClass == KindClass::Giant) return (128 + kind.drawYOffset + kind.boxHeight / 2) / 2;
    // 88 is half a tile plus half a box of 48, 64 + 24, and 48 is the height of every kind here
    // that isn't a giant. boxHeight itself isn't read, so another height would need a change here.
    // "polin" gives 100 and "mandora", with its negative offset, 78.
    return 88 + kind.drawYOffset;
}

}  // namespace mon
