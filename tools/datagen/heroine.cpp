// The heroine's pictures: her sprite sheet, the holy casting pose and the title picture, all
// posed from the tables of heroine_poses.cpp, with the light effects that belong to the poses
// (the swing of her staff, the light gathering while she casts). The skill banners, the cross,
// the travelling light and the warp gate are made here too.
#include <algorithm>
#include <cmath>
#include <string>

#include "datagen.h"
#include "figure.h"
#include "heroine_effects.h"
#include "heroine_poses.h"

using namespace hero;

namespace {

constexpr int kTile = 128;
constexpr int kCrouchTile = 30;
constexpr int kFeetRow = 123;

// The ground row of a sheet tile: her feet stand on row 123, except in the crouching tile,
// which the game draws 3 pixels lower.
int GroundRow(int tile) { return tile == kCrouchTile ? kFeetRow - 3 : kFeetRow; }
bool OnGround(int tile) { return tile <= 22 || tile >= kCrouchTile; }

// The light trail of the staff swing: an arc swept around a centre near her hands, from one
// angle to another (degrees, 0 upright, + forward), brightest at its leading end.
struct Swing {
    int tile;
    double cx, cy, radius;  // figure space
    double from, to;
    double alpha;
    double impact;  // size of the burst where the staff lands, 0 for none
};
constexpr Swing kSwings[] = {
    {16, -4, 64, 46, -66, -35, 0.4, 0},
    {17, 0, 66, 48, -40, 52, 0.9, 0},
    {18, 4, 60, 50, 40, 126, 1.0, 1.0},
    {19, 2, 56, 50, 95, 132, 0.45, 0.45},
};

double Rad(double deg) { return deg * kPi / 180.0; }
Vec DirOf(double deg) { return {std::sin(Rad(deg)), std::cos(Rad(deg))}; }

// Figure space to the tile: x forward from the middle column, y up from the ground row.
struct TileSpace {
    double ox, oy;
    Vec operator()(Vec p) const { return {ox + p.x, oy - p.y}; }
};

void DrawSwing(cairo_t* cr, const TileSpace& at, const Swing& s, const Joints& j) {
    (void)j;
    Vec pivot{s.cx, s.cy};
    double rOut = s.radius;
    double rIn = rOut - 15.0;
    const int n = 24;
    cairo_new_path(cr);
    for (int i = 0; i <= n; ++i) {  // outer edge, tail to head
        double a = s.from + (s.to - s.from) * i / n;
        Vec p = at({pivot.x + DirOf(a).x * rOut, pivot.y + DirOf(a).y * rOut});
        if (i == 0)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
    }
    for (int i = n; i >= 0; --i) {  // inner edge, thinning to the tail
        double a = s.from + (s.to - s.from) * i / n;
        double r = rOut - (rOut - rIn) * std::pow(double(i) / n, 0.7);
        Vec p = at({pivot.x + DirOf(a).x * r, pivot.y + DirOf(a).y * r});
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    Vec tail = at({pivot.x + DirOf(s.from).x * rOut, pivot.y + DirOf(s.from).y * rOut});
    Vec head = at({pivot.x + DirOf(s.to).x * rOut, pivot.y + DirOf(s.to).y * rOut});
    cairo_pattern_t* g = cairo_pattern_create_linear(tail.x, tail.y, head.x, head.y);
    cairo_pattern_add_color_stop_rgba(g, 0, kHolyLight.r, kHolyLight.g, kHolyLight.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.6, kHolyLight.r, kHolyLight.g, kHolyLight.b,
                                      0.55 * s.alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, kWhite.r, kWhite.g, kWhite.b, 0.95 * s.alpha);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Mix(kGold, kInk, 0.25), 0.5 * s.alpha);
    cairo_stroke(cr);
}

void DrawImpact(cairo_t* cr, const TileSpace& at, const Swing& s, const Joints& j) {
    Vec d = {j.staffTop.x - j.staffBottom.x, j.staffTop.y - j.staffBottom.y};
    double len = std::hypot(d.x, d.y);
    Vec c = at({j.staffTop.x + d.x / len * 2.0, j.staffTop.y + d.y / len * 2.0});
    double r = 8.0 * s.impact;
    Glow(cr, c.x, c.y, r * 1.25, kHolyLight, 0.8 * s.impact);
    for (int k = 0; k < 8; ++k) {  // short rays
        double a = k * kPi / 4 + 0.2;
        double r0 = r * 0.75, r1 = r * (k % 2 ? 1.05 : 1.3);
        cairo_move_to(cr, c.x + std::cos(a) * r0, c.y + std::sin(a) * r0);
        cairo_line_to(cr, c.x + std::cos(a) * r1, c.y + std::sin(a) * r1);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, kGold, s.impact);
    cairo_stroke(cr);
    Sparkle(cr, c.x, c.y, r * 0.95, 0.3, 0.15);
    SetColor(cr, kWhite, std::min(1.0, s.impact * 1.2));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    SetColor(cr, kGold, s.impact);
    cairo_stroke(cr);
}

void DrawTileSwing(cairo_t* cr, const TileSpace& at, int tile, const Joints& j, bool front) {
    for (const Swing& s : kSwings) {
        if (s.tile != tile) continue;
        if (!front)
            DrawSwing(cr, at, s, j);
        else if (s.impact > 0)
            DrawImpact(cr, at, s, j);
    }
}

// The figure of one tile on a layer of its own, standing on groundRow. On the ground, her
// lowest solid row over the columns of her body (around bodyX) must be the ground row, so
// that she does not bob when the tiles change; the effects are drawn around the layer.
cairo_surface_t* FigureLayer(const Pose& pose, int groundRow, bool onGround, int bodyX,
                             const std::string& sheet, int tile) {
    cairo_surface_t* layer = NewPicture(kTile, kTile);
    cairo_t* cr = cairo_create(layer);
    DrawFigure(cr, pose, 64, groundRow, Look{});
    cairo_destroy(cr);
    if (onGround) {
        int row = LowestSolidRow(layer, 1, kTile, kTile, 0, bodyX - 30, bodyX + 30);
        if (row != groundRow)
            Fail(sheet + ": tile " + std::to_string(tile) + " stands on row " +
                 std::to_string(row) + " instead of " + std::to_string(groundRow));
    }
    return layer;
}

void PaintLayer(cairo_t* cr, cairo_surface_t* layer, double x, double y) {
    cairo_set_source_surface(cr, layer, x, y);
    cairo_paint(cr);
    cairo_surface_destroy(layer);
}

void ClipToTile(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);  // nothing spills into the next tile
    cairo_clip(cr);
}

void MakeSheet() {
    cairo_surface_t* sheet = NewSheet(6, 6, kTile, kTile);
    cairo_t* cr = cairo_create(sheet);
    for (int i = 0; i < 32; ++i) {
        double x0 = (i % 6) * kTile, y0 = (i / 6) * kTile;
        cairo_save(cr);
        ClipToTile(cr, x0, y0, kTile, kTile);
        TileSpace at{x0 + 64, y0 + GroundRow(i)};
        Joints j = SolvePose(kSheetPoses[i]);
        DrawTileSwing(cr, at, i, j, false);
        // The attack tiles are drawn 16 pixels forward: her body stands at column 48 there.
        int bodyX = i >= 11 && i <= 22 ? 48 : 64;
        PaintLayer(cr,
                   FigureLayer(kSheetPoses[i], GroundRow(i), OnGround(i), bodyX,
                               "tessabmp\\acoall.gd1", i),
                   x0, y0);
        DrawTileSwing(cr, at, i, j, true);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    CheckTileEdges(sheet, 6, kTile, kTile, 32, "tessabmp\\acoall.gd1");
    WritePicture("tessabmp\\acoall.gd1", sheet, 6 * kTile, 6 * kTile);
}

// Light gathering at the staff while she casts: motes drawn in towards the gem, a magic
// circle on the ground under her, and the flash when the light is sent off (tile 9).
struct CastLight {
    double gather;  // motes 0..1
    double circle;  // ground circle 0..1
    double flash;   // burst at the gem 0..1
};
constexpr CastLight kCastLight[12] = {
    {0.0, 0.0, 0.0},  {0.2, 0.3, 0.0}, {0.45, 0.6, 0.0}, {0.6, 0.8, 0.0},
    {0.75, 0.9, 0.0}, {0.85, 1.0, 0.0}, {0.95, 1.0, 0.0}, {1.0, 1.0, 0.0},
    {1.0, 1.0, 0.2},  {0.0, 0.8, 1.0},  {0.0, 0.5, 0.55}, {0.0, 0.25, 0.25},
};

void DrawMagicCircle(cairo_t* cr, const TileSpace& at, double strength) {
    if (strength <= 0) return;
    Vec c = at({0, 0});
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y - 2.5);
    cairo_scale(cr, 1.0, 0.13);
    Glow(cr, 0, 0, 44, kHolyLight, 0.7 * strength);
    cairo_restore(cr);
    for (int pass = 0; pass < 2; ++pass) {  // gold rings, then their bright cores
        for (double r : {34.0, 25.0}) {
            Ellipse(cr, c.x, c.y - 2.5, r, r * 0.13);
            cairo_set_line_width(cr, pass == 0 ? 2.6 : 1.0);
            SetColor(cr, pass == 0 ? kGold : kWhite, strength);
            cairo_stroke(cr);
        }
    }
    for (int k = 0; k < 10; ++k) {  // rune sparks between the rings
        double a = k * kPi / 5 + 0.3;
        double x = c.x + std::cos(a) * 29.5, y = c.y - 2.5 + std::sin(a) * 29.5 * 0.13;
        Sparkle(cr, x, y, 2.6, 0.3, 0);
        SetColor(cr, kWhite, strength);
        cairo_fill(cr);
    }
}

// A mote of light: a glow, a gold-edged white sparkle.
void Mote(cairo_t* cr, double x, double y, double size, double turn, double alpha) {
    Glow(cr, x, y, size * 1.8, kHolyLight, 0.8 * alpha);
    Sparkle(cr, x, y, size, 0.28, turn);
    SetColor(cr, kWhite, alpha);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    SetColor(cr, kGold, alpha);
    cairo_stroke(cr);
}

void DrawGathering(cairo_t* cr, const TileSpace& at, int tile, const CastLight& l,
                   const Joints& j) {
    Vec d = {j.staffTop.x - j.staffBottom.x, j.staffTop.y - j.staffBottom.y};
    double len = std::hypot(d.x, d.y);
    Vec gem = at({j.staffTop.x + d.x / len * 5.0, j.staffTop.y + d.y / len * 5.0});
    if (l.gather > 0) {
        for (int k = 0; k < 7; ++k) {
            // Each mote spirals in along its own path; the tiles step it inwards.
            double phase = std::fmod(k * 0.37 + tile * 0.19, 1.0);
            double r = 7.0 + 22.0 * (1.0 - phase);
            double a = k * 2 * kPi / 7 + phase * 1.6;
            double x = gem.x + std::cos(a) * r, y = gem.y + std::sin(a) * r * 0.85;
            // Keep the motes inside the tile: reflect them off its margins.
            double left = at.ox - 64 + 9, right = at.ox + 64 - 9, top = at.oy - 123 + 9;
            if (x > right) x = 2 * right - x;
            if (x < left) x = 2 * left - x;
            if (y < top) y = 2 * top - y;
            Mote(cr, x, y, (2.2 + 2.6 * phase) * (0.6 + 0.4 * l.gather), a,
                 l.gather * (0.55 + 0.45 * phase));
        }
        Glow(cr, gem.x, gem.y, 7 + 3 * l.gather, kWhite, 0.9 * l.gather);
    }
    if (l.flash > 0) {
        Glow(cr, gem.x, gem.y, 13 * l.flash, kHolyLight, l.flash);
        Mote(cr, gem.x, gem.y, 7.5 * l.flash, 0.0, l.flash);
        Sparkle(cr, gem.x, gem.y, 7 * l.flash, 0.25, kPi / 4);
        SetColor(cr, kHolyLight, l.flash);
        cairo_fill(cr);
    }
}

void MakeCastPose() {
    cairo_surface_t* sheet = NewSheet(6, 2, kTile, kTile);
    cairo_t* cr = cairo_create(sheet);
    for (int i = 0; i < 12; ++i) {
        double x0 = (i % 6) * kTile, y0 = (i / 6) * kTile;
        cairo_save(cr);
        ClipToTile(cr, x0, y0, kTile, kTile);
        TileSpace at{x0 + 64, y0 + kFeetRow};
        DrawMagicCircle(cr, at, kCastLight[i].circle);
        PaintLayer(cr, FigureLayer(kCastPoses[i], kFeetRow, true, 64, "tessabmp\\hipdann.gd1", i),
                   x0, y0);
        DrawGathering(cr, at, i, kCastLight[i], SolvePose(kCastPoses[i]));
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    CheckTileEdges(sheet, 6, kTile, kTile, 12, "tessabmp\\hipdann.gd1");
    WritePicture("tessabmp\\hipdann.gd1", sheet, 6 * kTile, 2 * kTile);
}

void MakeTitlePicture() {
    cairo_surface_t* title = NewPicture(129, 320);
    cairo_t* cr = cairo_create(title);
    ClipToTile(cr, 0, 0, 129, 320);
    // A soft light behind her and a few sparkles: she is the heroine of the title.
    DrawTitleHeroine(cr, {.lightX = 64, .lightY = 170, .lightRadius = 62, .lightStretch = 2.0,
                          .lightAlpha = 0.45,
                          .sparks = {{16, 52, 5}, {112, 84, 4}, {22, 150, 3}, {110, 196, 5},
                                     {30, 232, 3.5}},
                          .goldRims = true, .feetX = 70, .feetY = 316, .scale = 2.25, .ink = 3.4});
    cairo_destroy(cr);
    CheckTileEdges(title, 1, 129, 320, 1, "tessabmp\\tatiaco.gd1");
    WritePicture("tessabmp\\tatiaco.gd1", title, 129, 320);
}

}  // namespace

void hero::DrawTitleHeroine(cairo_t* cr, const TitleHeroine& heroine) {
    cairo_save(cr);
    cairo_translate(cr, heroine.lightX, heroine.lightY);
    cairo_scale(cr, 1.0, heroine.lightStretch);
    Glow(cr, 0, 0, heroine.lightRadius, kHolyLight, heroine.lightAlpha);
    cairo_restore(cr);
    for (const TitleHeroine::Spark& sp : heroine.sparks) {
        Glow(cr, sp.x, sp.y, sp.size * 2.2, kHolyLight, 0.8);
        Sparkle(cr, sp.x, sp.y, sp.size, 0.25, 0);
        SetColor(cr, kWhite);
        if (!heroine.goldRims) {
            cairo_fill(cr);
            continue;
        }
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.0);
        SetColor(cr, kGold);
        cairo_stroke(cr);
    }
    Look look;
    look.scale = heroine.scale;
    look.ink = heroine.ink;
    look.mirror = true;
    look.detail = true;
    DrawFigure(cr, kTitlePose, heroine.feetX, heroine.feetY, look);
}

void MakeHeroine() {
    MakeSheet();
    MakeCastPose();
    MakeHolyEffects();
    MakeSkillBanners();
    MakeWarpGate();
    MakeTitlePicture();
}
