// The 28 defeat pictures ("tessabmp\\" + kind + "aco.gd1", 640 x 480, opaque) and the
// gallery's thumbnail sheet "tessabmp\\acomon.gd1" (29 tiles of 70 x 53, 4 across and 8
// down: the 28 pictures scaled down, then the locked entry).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "creature.h"
#include "datagen.h"
#include "defeat_scene.h"

namespace mon {

namespace {

constexpr int kThumbW = 70, kThumbH = 53;
constexpr int kThumbColumns = 4, kThumbRows = 8;
// The locked entry follows the last kind, so this must equal kKindCount. Tile 28 falls in column
// 28 % 4 = 0 and row 28 / 4 = 7.
constexpr int kLockedThumb = 28;

// One row for each kind, found by the same index as kKinds. The two tables must keep the same
// order, or a monster gets another one's home and size.
struct SceneArt {
    Backdrop backdrop;
    Aftermath aftermath;
    double height;  // the kind's height in the picture, pixels
};

// Kind order (the gallery's).
const SceneArt kScenes[kKindCount] = {
    {Backdrop::Ruins, Aftermath::Dust, 380},      // alg
    {Backdrop::Volcano, Aftermath::Embers, 370},  // enc
    {Backdrop::Forest, Aftermath::Leaves, 190},   // fabl
    {Backdrop::Swamp, Aftermath::Slime, 185},     // flog
    {Backdrop::Cave, Aftermath::Dust, 170},       // goki
    {Backdrop::Cave, Aftermath::Dust, 230},       // gokibig
    {Backdrop::Forest, Aftermath::Leaves, 300},   // hidora
    {Backdrop::Meadow, Aftermath::Leaves, 220},   // mandora
    {Backdrop::Shore, Aftermath::Splash, 250},    // marlin
    {Backdrop::Night, Aftermath::Stars, 260},     // penomena
    {Backdrop::Meadow, Aftermath::Slime, 165},    // polin
    {Backdrop::Meadow, Aftermath::Slime, 185},    // popolin
    {Backdrop::Swamp, Aftermath::Slime, 200},     // taraflog
    {Backdrop::Forest, Aftermath::Spores, 190},   // spore
    {Backdrop::Cave, Aftermath::Spores, 220},     // spore2
    {Backdrop::Meadow, Aftermath::Dust, 190},     // hebi
    {Backdrop::Ruins, Aftermath::Dust, 200},      // hebi2
    {Backdrop::Cave, Aftermath::Stars, 230},      // hebi3
    {Backdrop::Swamp, Aftermath::Leaves, 230},    // mandora2
    {Backdrop::Ruins, Aftermath::Stars, 390},     // ougon
    {Backdrop::Meadow, Aftermath::Slime, 300},    // bigpolin
    {Backdrop::Swamp, Aftermath::Slime, 330},     // bigflog
    {Backdrop::Swamp, Aftermath::Mud, 165},       // doro
    {Backdrop::Night, Aftermath::Embers, 220},    // wil
    {Backdrop::Night, Aftermath::Stars, 200},     // luna
    {Backdrop::Night, Aftermath::Embers, 250},    // eldwil
    {Backdrop::Night, Aftermath::Stars, 220},     // lunad
    {Backdrop::Night, Aftermath::Stars, 340},     // lunabig
};

// Distances from the feet in units of the unscaled figure. y points down, so what stands above the
// ground has a negative top.
struct Box {
    double left, top, right, bottom;
};

// The figure's extent at unit scale, feet at (0, 0): measured by drawing it once.
Box Measure(const Look& look, const Pose& pose) {
    // The origin lies at (160, 256), which leaves 160 units to each side, 256 above the feet and
    // 64 below. Anything outside is clipped and would be measured too small.
    constexpr int kSize = 320;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, kSize / 2.0, kSize * 0.8);
    DrawCreature(Pen{cr, 1.4}, look, pose);
    cairo_destroy(cr);
    // Cairo asks for a flush before the pixels are read directly, so that pending drawing has
    // reached memory.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Starts inside out, so the first pixel found sets all four sides. If it is still inside out
    // after the loops, no pixel counted.
    Box box{1e9, 1e9, -1e9, -1e9};
    for (int y = 0; y < kSize; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < kSize; ++x) {
            // The top byte of an ARGB32 pixel is its opacity. Pixels below 40 of 255 are ignored,
            // so that a faint soft edge does not widen the box.
            if ((row[x] >> 24) < 40) continue;
            box.left = std::min(box.left, x - kSize / 2.0);
            // Right and bottom take the far edge of the pixel, hence the + 1: a single pixel at x
            // = 160 gives a box from 0 to 1, not one of no width.
            box.right = std::max(box.right, x + 1 - kSize / 2.0);
            box.top = std::min(box.top, y - kSize * 0.8);
            box.bottom = std::max(box.bottom, y + 1 - kSize * 0.8);
        }
    }
    cairo_surface_destroy(s);
    // Fail does not return, so a caller always gets a box with some height and can divide by it.
    if (box.left > box.right) Fail(std::string(look.sheet) + ": nothing drawn");
    return box;
}

// DrawScene passes this one pose to both Measure and DrawCreature. They must agree, or the scale
// and the ground shadow would be worked out for a different shape.
Pose TriumphPose(const Look& look) {
    Pose p;
    p.scene = true;
    p.mood = Mood::Glee;
    p.open = 0.7;
    p.phase = 0.25;
    if (look.gait == Gait::Float) p.lift = 14;
    if (look.gait == Gait::Hop) p.lift = 3;
    return p;
}

// Little emphasis strokes beside the winner's head: it is very pleased with itself.
void Cheer(const Pen& pen, double x, double y, double s) {
    cairo_t* cr = pen.cr;
    const double a[3] = {-0.9, -0.35, 0.2};
    for (double t : a) {
        // The angles count from straight up, which is why a quarter turn is taken off: -0.9 leans
        // left and 0.2 slightly right.
        double c = std::cos(t - kPi / 2), d = std::sin(t - kPi / 2);
        cairo_move_to(cr, x + c * 10 * s, y + d * 10 * s);
        cairo_line_to(cr, x + c * 22 * s, y + d * 22 * s);
    }
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, kHolyLight);
    cairo_stroke(cr);
}

// Clear up to 200 pixels from (320, 250), then darker towards 470. The corner (0, 0) is about 406
// away, so it gets 0.45 * 206 / 270, roughly 0.34.
void Vignette(cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_radial(320, 250, 200, 320, 250, 470);
    cairo_pattern_add_color_stop_rgba(g, 0, kInk.r, kInk.g, kInk.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, kInk.r, kInk.g, kInk.b, 0.45);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// Order decides what covers what: backdrop, the effect behind the heroine, the heroine, the effect
// in front of her, then the winner with its shadow and strokes, and last the vignette over them
// all.
void DrawScene(cairo_t* cr, int kind) {
    const KindArt& art = kKinds[kind];
    const SceneArt& scene = kScenes[kind];
    const Look& look = LookOf(art.sheet);
    Pen pen{cr, 3.6};
    DrawBackdrop(pen, scene.backdrop);
    // The winner: as tall as the table says, standing clear of the caption.
    Pose pose = TriumphPose(look);
    Box box = Measure(look, pose);
    // Turns the height in the table into a factor: a figure measured as 100 units high with a
    // table height of 380 is drawn at 3.8.
    double scale = scene.height / (box.bottom - box.top);
    double x = 470;
    // box.top is negative, so this sum is the row of the figure's highest point. Six pixels of air
    // below the caption are required.
    if (kGroundY + box.top * scale < kCaptionBottom + 6) {
        // Too tall to stand below the caption: step right of it, cut off by the picture's
        // edge by at most a third of its width (half for a giant, which may loom out of
        // the picture); else make it smaller.
        double cut = art.kindClass == KindClass::Giant ? 0.5 : 0.34;
        double clear = kCaptionRight + 8 - box.left * scale;
        double limit = kSceneWidth - box.right * scale + (box.right - box.left) * scale * cut;
        if (clear <= limit) {
            x = std::max(x, clear);
        } else {
            // Solves the test above for the scale, so the highest point lands exactly 6 pixels
            // below the caption. The table's height no longer holds in this case, and x keeps its
            // start value of 470.
            scale = (kGroundY - kCaptionBottom - 6) / -box.top;
        }
    }
    x = std::min(x, std::max(470.0, kSceneWidth - 6 - box.right * scale));
    // The heroine sits at the left.
    double heroX = 112;
    DrawAftermath(pen, scene.aftermath, heroX, look.main, false);
    DrawDazedHeroine(pen, heroX, 2.3);
    DrawAftermath(pen, scene.aftermath, heroX, look.main, true);
    cairo_save(cr);
    cairo_translate(cr, x, kGroundY);
    // Drawn before cairo_scale, in picture pixels, so the box has to be multiplied by scale by
    // hand. In this way the shadow stays 7 high whatever the monster's size.
    Ellipse(cr, (box.left + box.right) / 2 * scale, 0, (box.right - box.left) * scale * 0.42, 7);
    SetColor(cr, kInk, 0.25);
    cairo_fill(cr);
    cairo_scale(cr, scale, scale);
    // The context enlarges line widths too. Dividing the ink by scale cancels that, so large and
    // small monsters get the same outline of 3.6 pixels.
    DrawCreature(Pen{cr, pen.ink / scale}, look, pose);
    cairo_restore(cr);
    // The limits keep the strokes inside the picture for a monster near the right or top edge:
    // they reach 22 pixels out from this point, so from row 40 they rise to 18 at the highest.
    Cheer(pen, std::min(610.0, x + box.right * scale - 6), std::max(40.0, kGroundY + box.top * scale + 10), 1.0);
    Vignette(cr);
}

// Works in the tile's own coordinates from (0, 0); MakeDefeatPictures moves the origin to the tile
// first. The gradient fills the whole tile, which the later check for opaque pixels relies on.
void DrawLockedThumb(cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kThumbH);
    cairo_pattern_add_color_stop_rgb(g, 0, kShadow.r, kShadow.g, kShadow.b);
    cairo_pattern_add_color_stop_rgb(g, 1, kInk.r, kInk.g, kInk.b);
    cairo_rectangle(cr, 0, 0, kThumbW, kThumbH);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A few faint stars, then the padlock.
    const double stars[5][2] = {{9, 10}, {60, 8}, {14, 42}, {57, 44}, {36, 6}};
    for (const auto& s : stars) {
        StarPath(cr, s[0], s[1], 2.2, 0.9, 0);
        SetColor(cr, kUiText, 0.35);
        cairo_fill(cr);
    }
    Pen pen{cr, 1.6};
    // Without a new sub-path, cairo would join any current point to the start of the arc with a
    // line.
    cairo_new_sub_path(cr);
    // The shackle is a closed band: over the top at radius 8, down the right leg, back at radius
    // 4.5 and down the left. Both legs are 3.5 wide, from 39.5 to 43 on the right.
    cairo_arc(cr, 35, 22, 8, kPi, 2 * kPi);
    cairo_line_to(cr, 43, 27);
    cairo_line_to(cr, 39.5, 27);
    cairo_line_to(cr, 39.5, 22);
    cairo_arc_negative(cr, 35, 22, 4.5, 2 * kPi, kPi);
    cairo_line_to(cr, 30.5, 27);
    cairo_line_to(cr, 27, 27);
    cairo_close_path(cr);
    Body(pen, kStone, 0.6);
    cairo_new_sub_path(cr);
    // The body starts at 26 and the legs end at 27, so the lock covers their lower ends.
    cairo_rectangle(cr, 24, 26, 22, 17);
    Body(pen, kGold, 0.8);
    Circle(cr, 35, 32.5, 2.6);
    Fill(pen, kEarthDark);
    cairo_move_to(cr, 35, 33);
    cairo_line_to(cr, 35, 38);
    cairo_set_line_width(cr, 2.2);
    SetColor(cr, kEarthDark);
    cairo_stroke(cr);
}

// The game draws these pictures without transparency: every pixel must be opaque.
void CheckOpaque(cairo_surface_t* s, int x0, int y0, int w, int h, const std::string& what) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Looks only at the given rectangle, so the sheet can be checked tile by tile without its
    // empty cells. The first bad pixel ends the generator.
    for (int y = y0; y < y0 + h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = x0; x < x0 + w; ++x)
            if ((row[x] >> 24) != 255)
                Fail(what + ": a see-through pixel at " + std::to_string(x) + "," + std::to_string(y));
    }
}

// The frame every thumbnail wears in the gallery.
void ThumbFrame(cairo_t* cr, double x, double y) {
    cairo_rectangle(cr, x + 0.5, y + 0.5, kThumbW - 1, kThumbH - 1);
    cairo_set_line_width(cr, 1);
    SetColor(cr, kInk);
    cairo_stroke(cr);
    cairo_rectangle(cr, x + 1.5, y + 1.5, kThumbW - 3, kThumbH - 3);
    SetColor(cr, kCream, 0.8);
    cairo_stroke(cr);
}

}  // namespace

// Called once before and once after the heroine. Dust appears only behind her, slime, mud and
// splash on both sides, the others only in front. The offsets are in picture pixels from x and the
// ground line, so they fit her size as DrawScene draws her and must be adjusted if that changes.
void DrawAftermath(const Pen& pen, Aftermath aftermath, double x, Rgb colour, bool front) {
    cairo_t* cr = pen.cr;
    double g = kGroundY;
    switch (aftermath) {
        case Aftermath::Dust:
            if (!front) {
                const double puffs[5][3] = {{-40, -6, 14}, {-20, -2, 18}, {70, -4, 12}, {96, -2, 16}, {150, -4, 10}};
                // Each puff is {x, y, radius}, with its centre raised by half the radius so that
                // it bulges up from the ground.
                for (const auto& p : puffs) Circle(cr, x + p[0], g + p[1] - p[2] * 0.5, p[2]);
                SetColor(cr, kCream, 0.75);
                cairo_fill(cr);
            }
            break;
        case Aftermath::Slime:
        case Aftermath::Mud: {
            Rgb c = aftermath == Aftermath::Mud ? Hex(0x9a6b48) : colour;
            if (front) {
                // Splats on her, drips on the ground.
                const double splats[2][3] = {{-4, -150, 8}, {-12, -92, 6}};
                for (const auto& s : splats) {
                    Ellipse(cr, x + s[0], g + s[1], s[2], s[2] * 0.75);
                    Body(Pen{cr, 2.6}, c, 0.5);
                }
            } else {
                const double pools[4][3] = {{-60, -3, 22}, {150, -4, 16}, {40, -2, 12}, {200, -3, 10}};
                for (const auto& s : pools) {
                    Ellipse(cr, x + s[0], g + s[1], s[2], s[2] * 0.3);
                    Body(Pen{cr, 2.6}, c, 0.5);
                }
            }
            break;
        }
        case Aftermath::Spores:
            if (front) {
                // The puffs are painted solid into a group and then laid down at 0.6 in one go.
                // Applying the opacity to each drawing step would let fill and outline show
                // through each other.
                cairo_push_group(cr);
                const double puffs[5][3] = {{70, -150, 18}, {92, -126, 14}, {-46, -150, 14}, {-60, -122, 12}, {84, -176, 10}};
                for (const auto& p : puffs) Circle(cr, x + p[0], g + p[1], p[2]);
                Body(Pen{cr, 2.6}, Mix(colour, Hex(0xe8d27a), 0.6), 0.4);
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, 0.6);
                for (int i = 0; i < 14; ++i) {
                    // Multiples taken modulo the range scatter the spots in the same way on every
                    // run: i = 4 gives 148 % 130 = 18 and 212 % 100 = 12, so the spot is at x -
                    // 32, g - 122. Embers, leaves, stars and splash do the same.
                    Circle(cr, x - 50 + (i * 37) % 130, g - 110 - (i * 53) % 100, 2.4);
                }
                SetColor(cr, Mix(colour, kCream, 0.4), 0.9);
                cairo_fill(cr);
            }
            break;
        case Aftermath::Embers:
            if (front) {
                cairo_push_group(cr);
                const double puffs[4][3] = {{0, -196, 16}, {24, -206, 12}, {-18, -214, 10}, {8, -228, 8}};
                for (const auto& p : puffs) Circle(cr, x + p[0], g + p[1], p[2]);
                Body(Pen{cr, 2.6}, Hex(0x9a98b0), 0.4);
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, 0.75);
                for (int i = 0; i < 10; ++i) {
                    Circle(cr, x - 60 + (i * 41) % 180, g - 40 - (i * 67) % 160, 2.2);
                }
                SetColor(cr, Mix(colour, kHolyLight, 0.4));
                cairo_fill(cr);
            }
            break;
        case Aftermath::Leaves:
            if (front) {
                for (int i = 0; i < 7; ++i) {
                    double lx = x - 70 + (i * 53) % 200, ly = g - 20 - (i * 71) % 170;
                    cairo_save(cr);
                    cairo_translate(cr, lx, ly);
                    cairo_rotate(cr, i * 1.3);
                    cairo_move_to(cr, -7, 0);
                    cairo_curve_to(cr, -3, -5, 3, -5, 7, 0);
                    cairo_curve_to(cr, 3, 5, -3, 5, -7, 0);
                    cairo_close_path(cr);
                    // The path is not part of cairo's saved state, so the turned leaf survives the
                    // restore and Body paints it with the original axes.
                    cairo_restore(cr);
                    Body(Pen{cr, 2.2}, i % 2 ? kGrass : Hex(0x9ad66b), 0.5);
                }
            }
            break;
        case Aftermath::Stars:
            if (front) {
                for (int i = 0; i < 8; ++i) {
                    double sx = x - 70 + (i * 47) % 200, sy = g - 30 - (i * 61) % 190;
                    // The size cycles through 5, 6 and 7 and the turn grows by 0.4 each time, so
                    // that neighbouring stars differ.
                    StarPath(cr, sx, sy, 5 + (i % 3), 2.2, i * 0.4);
                    Body(Pen{cr, 2.2}, i % 2 ? kHolyLight : Mix(colour, kWhite, 0.3), 0.4);
                }
            }
            break;
        case Aftermath::Splash:
            if (front) {
                for (int i = 0; i < 9; ++i) {
                    double dx = x - 50 + (i * 43) % 160, dy = g - 60 - (i * 59) % 150;
                    cairo_move_to(cr, dx, dy - 8);
                    cairo_curve_to(cr, dx + 5, dy - 1, dx + 5, dy + 5, dx, dy + 5);
                    cairo_curve_to(cr, dx - 5, dy + 5, dx - 5, dy - 1, dx, dy - 8);
                    cairo_close_path(cr);
                    Body(Pen{cr, 2.2}, Hex(0x8fd3ff), 0.5);
                }
            } else {
                Ellipse(cr, x + 20, g - 3, 90, 9);
                SetColor(cr, Hex(0x8fd3ff), 0.5);
                cairo_fill(cr);
            }
            break;
    }
}

void MakeDefeatPictures() {
    // The sheet stays open during the whole loop and collects a small copy of each picture; it can
    // be checked and written only after the last tile.
    cairo_surface_t* thumbs = NewSheet(kThumbColumns, kThumbRows, kThumbW, kThumbH);
    cairo_t* tc = cairo_create(thumbs);
    for (int kind = 0; kind < kKindCount; ++kind) {
        cairo_surface_t* picture = NewPicture(640, 480);
        cairo_t* cr = cairo_create(picture);
        DrawScene(cr, kind);
        // The context is finished before the pixels are read and the surface is used as a source.
        cairo_destroy(cr);
        std::string path = std::string("tessabmp\\") + kKinds[kind].name + "aco.gd1";
        CheckOpaque(picture, 0, 0, 640, 480, path);
        // The thumbnail: the same picture scaled down.
        double tx = (kind % kThumbColumns) * kThumbW, ty = (kind / kThumbColumns) * kThumbH;
        cairo_save(tc);
        // The clip keeps the scaled picture, with any softening at its edges, out of the
        // neighbouring tiles. Kind 5 has its tile in column 1, row 1, at (70, 53).
        cairo_rectangle(tc, tx, ty, kThumbW, kThumbH);
        cairo_clip(tc);
        cairo_translate(tc, tx, ty);
        cairo_scale(tc, kThumbW / 640.0, kThumbH / 480.0);
        cairo_set_source_surface(tc, picture, 0, 0);
        // The filter belongs to the source pattern, and setting a source surface creates a new
        // one, so this has to come after it.
        cairo_pattern_set_filter(cairo_get_source(tc), CAIRO_FILTER_GOOD);
        cairo_paint(tc);
        cairo_restore(tc);
        ThumbFrame(tc, tx, ty);
        // Destroys the picture, so the check and the copy into the sheet must be done by now.
        WritePicture(path, picture, 640, 480);
    }
    cairo_save(tc);
    double lx = (kLockedThumb % kThumbColumns) * kThumbW, ly = (kLockedThumb / kThumbColumns) * kThumbH;
    cairo_translate(tc, lx, ly);
    DrawLockedThumb(tc);
    cairo_restore(tc);
    // Comes after the restore, because ThumbFrame expects sheet coordinates; with the origin still
    // moved, the tile's offset would count twice.
    ThumbFrame(tc, lx, ly);
    cairo_destroy(tc);
    // Checks tiles 0 to 28 and stops there: the grid has 32 cells, and the last three stay
    // transparent.
    for (int i = 0; i <= kLockedThumb; ++i)
        CheckOpaque(thumbs, (i % kThumbColumns) * kThumbW, (i / kThumbColumns) * kThumbH, kThumbW,
                    kThumbH, "tessabmp\\acomon.gd1 tile " + std::to_string(i));
    WritePicture("tessabmp\\acomon.gd1", thumbs, kThumbColumns * kThumbW, kThumbRows * kThumbH);
}

}  // namespace mon
