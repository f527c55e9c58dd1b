// The sky pictures behind the maps: a day sky for the meadows (maps 1 to 3), a pink dusk
// for the connector (map 4) and a heavy, clouded sky for the hardest map (map 5).
//
// A sky panel repeats every 640 scrolled pixels, so everything in it wraps around: shapes
// near an edge are drawn again one panel over, and the hill and mountain lines are sums
// of waves that fit the panel a whole number of times.
#include <cmath>
#include <vector>

#include "datagen.h"
#include "level_paint.h"
#include "level_parts.h"

using namespace lvpaint;

namespace {

constexpr double W = 640, H = 480;

struct Wave {
    int k;         // whole waves per panel
    double amp;    // pixels
    double phase;  // radians
};

// A horizon line: base plus waves, periodic over the panel.
double Ridge(const std::vector<Wave>& waves, double base, double x) {
    double y = base;
    for (const Wave& w : waves) y += w.amp * std::sin(2 * kPi * w.k * x / W + w.phase);
    return y;
}

// Fills below a ridge, top colour at the ridge's highest point, bottom colour at the
// bottom of the picture.
void RidgeFill(cairo_t* cr, const std::vector<Wave>& waves, double base, Rgb top, Rgb bottom,
               bool sharp = false) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, H);
    double high = H;
    for (double x = 0; x <= W; x += 2) {
        double y = Ridge(waves, base, x);
        if (sharp) {  // jagged peaks: fold the wave into points
            double f = std::fabs(std::sin(2 * kPi * 7 * x / W + 0.4));
            y -= 22 * f * f * f;
        }
        high = std::min(high, y);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, high, 0, H);
    Stop(g, 0, top);
    Stop(g, 1, bottom);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A soft round glow, wrapped around the panel's sides.
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha) {
    for (double dx : {-W, 0.0, W}) {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx + dx, cy, 0, cx + dx, cy, radius);
        Stop(g, 0, colour, alpha);
        Stop(g, 1, colour, 0.0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
}

void Gradient(cairo_t* cr, std::initializer_list<std::pair<double, Rgb>> stops) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
    for (auto& [at, colour] : stops) Stop(g, at, colour);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// A puffy cloud: flat bottom, round top, a lit upper side and a shaded base.
void PuffCloud(cairo_t* cr, double cx, double cy, double size, Rgb lit, Rgb shade) {
    for (double dx : {-W, 0.0, W}) {
        double x = cx + dx;
        if (x + size * 2 < 0 || x - size * 2 > W) continue;
        const double puffs[][3] = {{-1.1, 0.1, 0.55}, {-0.45, -0.25, 0.75}, {0.35, -0.35, 0.8},
                                   {1.05, 0.05, 0.55}, {0.0, 0.15, 0.7}};
        for (auto& p : puffs) Circle(cr, x + p[0] * size, cy + p[1] * size, p[2] * size);
        Set(cr, shade);
        cairo_fill(cr);
        for (auto& p : puffs) Circle(cr, x + p[0] * size - size * 0.08, cy + p[1] * size - size * 0.12, p[2] * size * 0.86);
        Set(cr, lit);
        cairo_fill(cr);
    }
}

// A long, thin cloud streak with a bright underside.
void Streak(cairo_t* cr, double cx, double cy, double len, double thick, Rgb body, Rgb rim,
            double alpha) {
    for (double dx : {-W, 0.0, W}) {
        double x = cx + dx;
        if (x + len < 0 || x - len > W) continue;
        Ellipse(cr, x, cy, len, thick);
        Set(cr, body, alpha);
        cairo_fill(cr);
        Ellipse(cr, x + len * 0.08, cy + thick * 0.45, len * 0.8, thick * 0.45);
        Set(cr, rim, alpha);
        cairo_fill(cr);
    }
}

// A dark, heavy cloud bank: overlapping lumps with a paler rim along their bottoms.
void CloudBank(cairo_t* cr, double cx, double cy, double size, Rgb body, Rgb rim, double alpha) {
    for (double dx : {-W, 0.0, W}) {
        double x = cx + dx;
        if (x + size * 2.2 < 0 || x - size * 2.2 > W) continue;
        const double lumps[][3] = {{-1.4, 0.2, 0.5}, {-0.7, -0.1, 0.7}, {0.1, -0.25, 0.8},
                                   {0.9, -0.05, 0.65}, {1.5, 0.2, 0.45}};
        for (auto& l : lumps) Ellipse(cr, x + l[0] * size, cy + l[1] * size + size * 0.12, l[2] * size * 1.05, l[2] * size * 0.8);
        Set(cr, rim, alpha);
        cairo_fill(cr);
        for (auto& l : lumps) Ellipse(cr, x + l[0] * size, cy + l[1] * size, l[2] * size, l[2] * size * 0.75);
        Set(cr, body, alpha);
        cairo_fill(cr);
    }
}

void DaySky(cairo_t* cr) {
    Rgb top = Mix(kSkyDay, kBlessBlue, 0.55);
    Gradient(cr, {{0.0, top}, {0.45, kSkyDay}, {0.8, Lighten(kSkyDay, 0.45)}, {1.0, Lighten(kSkyDay, 0.55)}});
    // Sunlight from the upper left.
    Glow(cr, 70, 30, 260, kHolyLight, 0.55);
    Rgb lit = kWhite, shade = Mix(kWhite, kSkyDay, 0.45);
    PuffCloud(cr, 120, 92, 34, lit, shade);
    PuffCloud(cr, 395, 58, 26, lit, shade);
    PuffCloud(cr, 560, 150, 22, lit, shade);
    PuffCloud(cr, 275, 190, 16, Mix(lit, kSkyDay, 0.2), Mix(shade, kSkyDay, 0.3));
    Streak(cr, 470, 236, 70, 5, Lighten(kSkyDay, 0.6), kWhite, 0.7);
    Streak(cr, 60, 262, 50, 4, Lighten(kSkyDay, 0.6), kWhite, 0.6);
    // Far blue mountains with pale tops, then rolling hills nearer by.
    Rgb far = Mix(kSkyDay, kStoneDark, 0.3);
    RidgeFill(cr, {{2, 26, 0.3}, {3, 14, 1.9}, {5, 8, 0.7}}, 300, Lighten(far, 0.25), Lighten(kSkyDay, 0.35), true);
    RidgeFill(cr, {{1, 14, 2.2}, {3, 10, 0.4}, {4, 6, 2.9}}, 352, Mix(kGrass, kSkyDay, 0.6), Mix(kGrass, kSkyDay, 0.75));
    RidgeFill(cr, {{2, 12, 1.1}, {5, 6, 0.2}, {7, 3, 1.3}}, 392, Mix(kGrass, kSkyDay, 0.42), Mix(kGrassDark, kSkyDay, 0.5));
    // Tiny distant trees along the near hills.
    for (int i = 0; i < 9; ++i) {
        double x = 30 + i * 71 + 17 * std::sin(i * 2.3);
        double y = Ridge({{2, 12, 1.1}, {5, 6, 0.2}, {7, 3, 1.3}}, 392, x);
        Circle(cr, x, y - 5, 5.5);
        Circle(cr, x + 5, y - 3, 4.5);
        Set(cr, Mix(kGrassDark, kSkyDay, 0.35));
        cairo_fill(cr);
    }
}

void DuskSky(cairo_t* cr) {
    Rgb top = Mix(kSkyNight, kGuroViolet, 0.3);
    Rgb pink = Mix(kSkyDusk, Hex(0xe86a9a), 0.55);
    Rgb glow = Mix(kSkyDusk, kGold, 0.4);
    Gradient(cr, {{0.0, top}, {0.35, Mix(top, pink, 0.6)}, {0.62, pink}, {0.82, kSkyDusk}, {1.0, glow}});
    // First stars.
    for (int i = 0; i < 26; ++i) {
        std::uint32_t h = Hash(i, 91);
        double x = Unit(h) * W, y = 6 + Unit(h >> 8) * 120, r = 0.6 + Unit(h >> 16) * 1.0;
        Circle(cr, x, y, r);
        Set(cr, kCream, 0.35 + 0.4 * (1 - y / 130));
        cairo_fill(cr);
    }
    // The low sun, half behind the hills.
    Glow(cr, 430, 296, 230, kHolyLight, 0.6);
    cairo_pattern_t* disc = cairo_pattern_create_linear(0, 256, 0, 336);
    Stop(disc, 0, kHolyLight);
    Stop(disc, 1, kGold);
    Circle(cr, 430, 296, 40);
    cairo_set_source(cr, disc);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
    Rgb body = Mix(kGuroViolet, kSkyNight, 0.35), rim = Mix(kSkyDusk, kGold, 0.5);
    Streak(cr, 150, 120, 130, 9, body, Mix(pink, kWhite, 0.2), 0.75);
    Streak(cr, 470, 180, 110, 7, body, rim, 0.8);
    Streak(cr, 600, 90, 80, 6, Mix(body, top, 0.4), pink, 0.7);
    Streak(cr, 300, 250, 150, 6, Mix(body, pink, 0.4), rim, 0.7);
    Streak(cr, 60, 285, 90, 4, Mix(body, pink, 0.5), kHolyLight, 0.6);
    Rgb hillFar = Mix(kGuroViolet, kSkyNight, 0.2);
    RidgeFill(cr, {{2, 22, 2.1}, {3, 12, 0.2}, {6, 6, 1.0}}, 318, Mix(hillFar, pink, 0.45), Mix(hillFar, pink, 0.55), true);
    RidgeFill(cr, {{1, 16, 0.9}, {4, 8, 2.2}, {5, 4, 0.5}}, 362, Mix(hillFar, kSkyNight, 0.2), Mix(hillFar, kSkyNight, 0.35));
    RidgeFill(cr, {{2, 10, 2.6}, {3, 6, 1.4}, {8, 2, 0.3}}, 400, Mix(kSkyNight, kGuroViolet, 0.2), Mix(kSkyNight, kInk, 0.3));
}

void StormSky(cairo_t* cr) {
    Rgb top = Mix(kShadow, kInk, 0.35);
    Rgb mid = Mix(kStoneDark, kSkyNight, 0.45);
    Rgb pale = Mix(kStone, kSkyDusk, 0.18);
    Gradient(cr, {{0.0, top}, {0.45, mid}, {0.78, Mix(mid, pale, 0.6)}, {1.0, pale}});
    // Light breaking through on the left.
    for (int i = 0; i < 4; ++i) {
        double x = 70 + i * 48;
        cairo_move_to(cr, x, 120);
        cairo_line_to(cr, x + 26, 120);
        cairo_line_to(cr, x + 110 + i * 18, 420);
        cairo_line_to(cr, x + 40 + i * 18, 420);
        cairo_close_path(cr);
        Set(cr, kCream, 0.07);
        cairo_fill(cr);
    }
    Rgb body = Mix(kShadow, kStoneDark, 0.4), rim = Mix(kStone, kCream, 0.15);
    CloudBank(cr, 110, 48, 72, Darken(body, 0.25), Mix(rim, body, 0.6), 1.0);
    CloudBank(cr, 430, 30, 90, Darken(body, 0.3), Mix(rim, body, 0.65), 1.0);
    CloudBank(cr, 300, 130, 60, body, rim, 0.95);
    CloudBank(cr, 580, 150, 55, Mix(body, mid, 0.3), rim, 0.9);
    CloudBank(cr, 40, 196, 46, Mix(body, mid, 0.5), Mix(rim, mid, 0.3), 0.85);
    CloudBank(cr, 460, 232, 40, Mix(body, mid, 0.6), Mix(rim, mid, 0.3), 0.8);
    // Rain in the distance.
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < 70; ++i) {
        std::uint32_t h = Hash(i, 77);
        double x = Unit(h) * W, y = 150 + Unit(h >> 8) * 200, len = 14 + Unit(h >> 16) * 18;
        for (double dx : {-W, 0.0, W}) {
            cairo_move_to(cr, x + dx, y);
            cairo_line_to(cr, x + dx - len * 0.25, y + len);
        }
        Set(cr, Lighten(mid, 0.4), 0.22);
        cairo_stroke(cr);
    }
    Rgb peaks = Mix(kSkyNight, kStoneDark, 0.5);
    RidgeFill(cr, {{2, 24, 0.6}, {3, 16, 2.4}, {5, 8, 1.2}}, 318, Mix(peaks, pale, 0.35), Mix(peaks, pale, 0.45), true);
    RidgeFill(cr, {{1, 18, 1.7}, {4, 9, 0.1}, {6, 4, 2.0}}, 370, Mix(peaks, kInk, 0.15), Mix(peaks, kInk, 0.3));
    RidgeFill(cr, {{3, 8, 0.9}, {5, 5, 2.8}, {9, 2, 0.5}}, 404, Mix(kInk, kGrassDark, 0.25), Mix(kInk, kShadow, 0.3));
}

}  // namespace

cairo_surface_t* DrawSky(const std::string& gamePath) {
    cairo_surface_t* s = NewPicture(640, 480);
    cairo_t* cr = cairo_create(s);
    if (gamePath == "bmp\\sora.gd1") DaySky(cr);
    else if (gamePath == "bmp\\sorapink.gd1") DuskSky(cr);
    else if (gamePath == "bmp\\sorakumo.gd1") StormSky(cr);
    else Fail(gamePath + ": no sky of that name");
    cairo_destroy(cr);
    return s;
}
