// The monster kinds as the data set draws them: one design row per sprite sheet, driving
// shared figure code (a body family, its colours, features and motion).
#pragma once

#include "cartoon.h"

namespace mon {

// Body families: each is one shared figure routine.
enum class Family {
    Blob,      // a bouncy jelly drop
    Mud,       // an oozing mud mound
    Book,      // a walking storybook whose covers are its jaws
    Frog,      // a sitting frog or toad
    Beetle,    // a horned or pincered beetle
    Mandrake,  // a root creature with a leafy crown
    Hydra,     // a bulb with three snapping heads
    FishFolk,  // a fish on two legs with a sword bill
    Ghost,     // a floating sheet spirit
    Mushroom,  // a walking toadstool
    Snake,     // a snake with a raised head
    Golem,     // a stone (or golden) giant
    Dragon,    // a chubby dragon on its hind legs
    Wisp,      // a floating flame spirit
    Moon,      // a floating moon sprite (crescent or full)
};

// How the walk (or idle) cycle moves.
enum class Gait { Hop, Waddle, Ooze, Slither, Float, Crawl, Stomp, Sway };

// Family extras, combined as bits.
enum Extra : unsigned {
    kSprout = 1,     // a leaf on top (blob, mud)
    kTwinSprout = 2, // two leaves / horns
    kSpots = 4,      // spots or warts
    kHorns = 8,      // little horns
    kCrown = 16,     // a gold crown
    kBands = 32,     // banded body (snake)
    kHood = 64,      // cobra hood (snake)
    kStag = 128,     // pincers instead of a horn (beetle)
    kFull = 256,     // full moon instead of a crescent
    kMoss = 512,     // moss and flowers (golem)
    kThorns = 1024,  // thorny vines (mandrake strike)
    kGlow = 2048,    // glowing marks
    kCap = 4096,     // a nightcap (moon)
};

struct Look {
    const char* sheet;  // "polin": the file is "tessabmp\\" + sheet + "all.gd1"
    Family family;
    Gait gait;
    Rgb main;    // body
    Rgb second;  // belly, face, markings
    Rgb accent;  // spots, fins, flames, crest
    Rgb iris;
    double size;    // scale of the family figure on its sheet
    double bounce;  // gait amplitude, pixels
    unsigned extras;
};

// The figure's pose on one tile (or in a scene).
struct Pose {
    double phase = 0;   // walk or idle cycle, 0..1
    double lift = 0;    // raised off the ground, figure pixels
    double squash = 0;  // > 0 wider and flatter, < 0 taller and thinner
    double lean = 0;    // forward lean (towards the left), radians
    double reach = 0;   // strike: -1 wound up, 0 ready, 1 full reach
    double open = 0;    // mouth, 0..1
    Mood mood = Mood::Calm;
    int strikeTile = -1;  // 0..6 on the strike tiles, -1 otherwise
    bool scene = false;   // drawn large in a defeat picture
};

// Draws the figure with its feet on (0, 0), facing left (towards negative x), in the
// current user space, scaled by look.size.
void DrawCreature(const Pen& pen, const Look& look, const Pose& pose);
// The strike of a rooted kind, drawn where the heroine stands: rises from (0, 0).
// step is 0..6 (tiles 10..16).
void DrawRootedStrike(const Pen& pen, const Look& look, int step);

// Family routines (one file per group of families).
void DrawBlob(const Pen& pen, const Look& look, const Pose& pose);
void DrawMud(const Pen& pen, const Look& look, const Pose& pose);
void DrawBook(const Pen& pen, const Look& look, const Pose& pose);
void DrawFrog(const Pen& pen, const Look& look, const Pose& pose);
void DrawBeetle(const Pen& pen, const Look& look, const Pose& pose);
void DrawMandrake(const Pen& pen, const Look& look, const Pose& pose);
void DrawHydra(const Pen& pen, const Look& look, const Pose& pose);
void DrawFishFolk(const Pen& pen, const Look& look, const Pose& pose);
void DrawGhost(const Pen& pen, const Look& look, const Pose& pose);
void DrawMushroom(const Pen& pen, const Look& look, const Pose& pose);
void DrawSnake(const Pen& pen, const Look& look, const Pose& pose);
void DrawGolem(const Pen& pen, const Look& look, const Pose& pose);
void DrawDragon(const Pen& pen, const Look& look, const Pose& pose);
void DrawWisp(const Pen& pen, const Look& look, const Pose& pose);
void DrawMoon(const Pen& pen, const Look& look, const Pose& pose);

// How each kind moves and is drawn in the game.
enum class KindClass { Walker, Giant, Rooted };

struct KindArt {
    const char* name;   // kind name, also the defeat picture's "tessabmp\\" + name + "aco.gd1"
    const char* sheet;  // the sprite sheet it uses
    KindClass kindClass;
    int drawYOffset;
    int boxHeight;
};

constexpr int kKindCount = 28;
constexpr int kSheetCount = 26;
extern const KindArt kKinds[kKindCount];
extern const Look kLooks[kSheetCount];

const Look& LookOf(const char* sheet);
// The pose of a sheet's tile (0-16).
Pose TilePose(const Look& look, int tile);

// The generator's monster parts.
void MakeMonsterSheets();
void MakeDefeatPictures();  // the 28 defeat pictures and the gallery thumbnails
void WriteMonsterPreview();  // a contact sheet for review, beside the data set
// The row of a sheet's tile on which its figure stands.
int FeetRow(const KindArt& kind);

}  // namespace mon
