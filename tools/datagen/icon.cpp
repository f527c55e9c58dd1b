// The game's icon for the desktop's menus: the heroine of the title picture, from the waist
// up, in front of her holy light on a sky-blue tile. Drawn at each size, not scaled down.
#include <algorithm>
#include <filesystem>

#include "datagen.h"
#include "figure.h"
#include "heroine_poses.h"

namespace {

using namespace hero;

void RoundedSquare(cairo_t* cr, double size) {
    double r = size * 0.18;
    cairo_new_sub_path(cr);
    cairo_arc(cr, size - r, r, r, -kPi / 2, 0);
    cairo_arc(cr, size - r, size - r, r, 0, kPi / 2);
    cairo_arc(cr, r, size - r, r, kPi / 2, kPi);
    cairo_arc(cr, r, r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

cairo_surface_t* DrawIcon(int size) {
    cairo_surface_t* icon = NewPicture(size, size);
    cairo_t* cr = cairo_create(icon);
    double s = size;
    RoundedSquare(cr, s);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, s);
    cairo_pattern_add_color_stop_rgb(sky, 0, kBlessBlue.r, kBlessBlue.g, kBlessBlue.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, kHeroCloakDark.r, kHeroCloakDark.g, kHeroCloakDark.b);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    cairo_clip(cr);
    Glow(cr, s * 0.5, s * 0.42, s * 0.45, kHolyLight, 0.75);
    if (size >= 96) {
        const double sparks[][3] = {{0.17, 0.2, 0.05}, {0.84, 0.3, 0.04}, {0.2, 0.72, 0.035}};
        for (const auto& sp : sparks) {
            Sparkle(cr, s * sp[0], s * sp[1], s * sp[2], 0.25, 0);
            SetColor(cr, kWhite);
            cairo_fill(cr);
        }
    }
    Look look;
    look.scale = s / 256.0 * 3.3;
    look.ink = std::max(1.0, s / 256.0 * 4.5);
    look.mirror = true;
    look.detail = size >= 96;
    DrawFigure(cr, kTitlePose, s * 0.56, s * 1.62, look);
    cairo_reset_clip(cr);
    RoundedSquare(cr, s);
    cairo_set_line_width(cr, std::max(1.0, s / 64.0));
    SetColor(cr, kInk);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return icon;
}

}  // namespace

void MakeIcons(const std::string& folder) {
    // 48 to 256 for the desktop's menus, 192 and 512 for the web page's manifest.
    for (int size : {48, 128, 192, 256, 512}) {
        std::string dir = folder + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::filesystem::create_directories(dir);
        cairo_surface_t* icon = DrawIcon(size);
        if (!WritePng(dir + "/tessaveril.png", icon)) Fail(dir + "/tessaveril.png: cannot write");
        cairo_surface_destroy(icon);
    }
}
