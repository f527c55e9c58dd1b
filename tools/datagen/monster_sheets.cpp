// The 26 monster sprite sheets: 17 tiles of 128 x 128, 6 across and 3 down, facing left.
// Tiles 0-9 are the walk (or idle) cycle, tile 0 also the airborne and dying pose, tile 10
// the engaged pose and tiles 10-16 the strike, whose blow lands as tile 13 begins. A rooted
// kind's tiles 10-16 hold only its strike, which the game draws where the heroine stands.
#include <cmath>
#include <string>

#include "creature.h"
#include "datagen.h"

namespace mon {

namespace {

constexpr int kTile = 128;
constexpr int kTiles = 17;

// The strike, tile by tile: ready, wind-up, deeper wind-up, the blow, follow-through,
// recovery, settle.
constexpr double kStrikeReach[7] = {0.0, -0.55, -1.0, 1.0, 0.8, 0.4, 0.12};
constexpr double kStrikeSquash[7] = {0.04, 0.16, 0.26, -0.14, -0.06, 0.05, 0.02};
constexpr double kStrikeOpen[7] = {0.15, 0.3, 0.55, 1.0, 0.8, 0.4, 0.2};

const KindArt& SheetOwner(const char* sheet) {
    // A sheet shared by a tile-size kind and a stretched one stands on the tile-size line.
    const KindArt* owner = nullptr;
    for (const KindArt& kind : kKinds)
        if (std::string(kind.sheet) == sheet &&
            (owner == nullptr || owner->kindClass == KindClass::Giant))
            owner = &kind;
    if (owner == nullptr) Fail(std::string("no kind uses the sheet ") + sheet);
    return *owner;
}

// Lowest row of a tile holding a clearly visible pixel, -1 when empty; also reports
// whether anything visible touches the tile's border (a figure cut off by its tile).
int LowestRow(cairo_surface_t* s, int tx, int ty, bool* touchesBorder) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int lowest = -1;
    *touchesBorder = false;
    for (int y = 0; y < kTile; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(data + (ty + y) * stride) + tx;
        for (int x = 0; x < kTile; ++x) {
            if ((row[x] >> 24) < 100) continue;
            lowest = y;
            if (x == 0 || y == 0 || x == kTile - 1 || y == kTile - 1) *touchesBorder = true;
        }
    }
    return lowest;
}

}  // namespace

Pose TilePose(const Look& look, int tile) {
    Pose p;
    if (tile >= 10) {
        int j = tile - 10;
        p.strikeTile = j;
        p.reach = kStrikeReach[j];
        p.squash = kStrikeSquash[j];
        p.open = kStrikeOpen[j];
        p.lean = 0.12 * p.reach;
        p.mood = j == 3 ? Mood::Effort : Mood::Alert;
        if (look.gait == Gait::Float) p.lift = look.bounce + 10;
        return p;
    }
    double t = tile / 10.0;
    double s = std::sin(2 * kPi * t);
    p.phase = t;
    switch (look.gait) {
        case Gait::Hop: {
            // Crouch, leap, fly, land: tile 0 is the settled rest pose.
            if (t < 0.2) {
                p.squash = 0.9 * t;  // gathering
            } else if (t < 0.9) {
                double a = (t - 0.2) / 0.7;
                p.lift = look.bounce * std::sin(kPi * a);
                p.squash = -0.16 * std::cos(kPi * a * 0.5) + 0.06 * a;
                p.lean = 0.12 * std::cos(kPi * a);
            } else {
                p.squash = 0.9 * (1.0 - t) + 0.06;  // landing
            }
            p.open = p.lift > 0.6 * look.bounce ? 0.35 : 0.0;
            break;
        }
        case Gait::Waddle:
            p.lean = 0.07 * s;
            p.lift = look.bounce * std::fabs(std::sin(2 * kPi * t));
            break;
        case Gait::Ooze:
            p.squash = 0.1 * s;
            p.lean = 0.1 * std::sin(2 * kPi * t + 0.8);
            break;
        case Gait::Slither:
            p.lift = look.bounce * 0.5 * (1 + std::sin(2 * kPi * t));
            break;
        case Gait::Float:
            p.lift = 10 + look.bounce * (1 + s);
            p.lean = 0.06 * std::cos(2 * kPi * t);
            break;
        case Gait::Crawl:
            p.lift = look.bounce * std::fabs(s);
            break;
        case Gait::Stomp:
            p.lift = look.bounce * std::fabs(std::sin(2 * kPi * t));
            p.lean = 0.04 * s;
            break;
        case Gait::Sway:
            p.lean = 0.08 * s;
            p.squash = 0.05 * std::cos(2 * kPi * t);
            break;
    }
    return p;
}

void DrawCreature(const Pen& pen, const Look& look, const Pose& pose) {
    cairo_t* cr = pen.cr;
    cairo_save(cr);
    cairo_scale(cr, look.size, look.size);
    Pen p{cr, pen.ink / look.size};
    switch (look.family) {
        case Family::Blob: DrawBlob(p, look, pose); break;
        case Family::Mud: DrawMud(p, look, pose); break;
        case Family::Book: DrawBook(p, look, pose); break;
        case Family::Frog: DrawFrog(p, look, pose); break;
        case Family::Beetle: DrawBeetle(p, look, pose); break;
        case Family::Mandrake: DrawMandrake(p, look, pose); break;
        case Family::Hydra: DrawHydra(p, look, pose); break;
        case Family::FishFolk: DrawFishFolk(p, look, pose); break;
        case Family::Ghost: DrawGhost(p, look, pose); break;
        case Family::Mushroom: DrawMushroom(p, look, pose); break;
        case Family::Snake: DrawSnake(p, look, pose); break;
        case Family::Golem: DrawGolem(p, look, pose); break;
        case Family::Dragon: DrawDragon(p, look, pose); break;
        case Family::Wisp: DrawWisp(p, look, pose); break;
        case Family::Moon: DrawMoon(p, look, pose); break;
    }
    cairo_restore(cr);
}

void MakeMonsterSheets() {
    for (const Look& look : kLooks) {
        const KindArt& owner = SheetOwner(look.sheet);
        int feet = FeetRow(owner);
        bool rooted = owner.kindClass == KindClass::Rooted;
        std::string path = std::string("tessabmp\\") + look.sheet + "all.gd1";
        cairo_surface_t* sheet = NewSheet(6, 3, kTile, kTile);
        cairo_t* cr = cairo_create(sheet);
        for (int tile = 0; tile < kTiles; ++tile) {
            int tx = (tile % 6) * kTile, ty = (tile / 6) * kTile;
            cairo_save(cr);
            cairo_rectangle(cr, tx, ty, kTile, kTile);
            cairo_clip(cr);
            cairo_translate(cr, tx + kTile / 2, ty + feet);
            Pen pen{cr, 2.0};
            if (rooted && tile >= 10)
                DrawRootedStrike(pen, look, tile - 10);
            else
                DrawCreature(pen, look, TilePose(look, tile));
            cairo_restore(cr);
            bool border = false;
            int lowest = LowestRow(sheet, tx, ty, &border);
            if (border)
                Fail(path + ": tile " + std::to_string(tile) + " is cut off by its edge");
            // The rest pose and the engaged pose stand on the floor line.
            bool standing = tile == 0 || (tile == 10 && !rooted);
            if (standing && std::abs(lowest + 1 - feet) > 2)
                Fail(path + ": the figure stands on row " + std::to_string(lowest + 1) +
                     " instead of " + std::to_string(feet));
        }
        cairo_destroy(cr);
        WritePicture(path, sheet, 6 * kTile, 3 * kTile);
    }
}

}  // namespace mon
