// The game's icon for the desktop's menus: the heroine of the title picture, from the waist
// up, in front of her holy light on a sky-blue tile. Drawn at each size, not scaled down.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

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
    SetIconSky(cr, s);
    cairo_fill_preserve(cr);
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

void Put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// One picture of a Windows icon as a 32-bit bitmap: the header, the colours bottom row first
// (blue, green, red, alpha), then the one-bit mask of the clear pixels that old readers use.
std::vector<unsigned char> IconBitmap(cairo_surface_t* picture) {
    const int size = cairo_image_surface_get_width(picture);
    const std::vector<unsigned char> rgba = StraightRgba(picture);
    const int maskRow = (size + 31) / 32 * 4;
    std::vector<unsigned char> out;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(size));
    Put32(out, static_cast<std::uint32_t>(size * 2));  // the colours and the mask
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(size * size * 4 + maskRow * size));
    for (int i = 0; i < 4; ++i) Put32(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<unsigned char> row(static_cast<std::size_t>(maskRow), 0);
        for (int x = 0; x < size; ++x) {
            if (rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] == 0) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

void SetIconSky(cairo_t* cr, double height) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(sky, 0, kBlessBlue.r, kBlessBlue.g, kBlessBlue.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, kHeroCloakDark.r, kHeroCloakDark.g, kHeroCloakDark.b);
    cairo_set_source(cr, sky);
    cairo_pattern_destroy(sky);
}

void MakeWindowsIcon(const std::string& file) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // The sizes Windows shows (lists, the taskbar, the desktop at each scale); the largest as
    // PNG, as Windows stores it, the others as bitmaps every reader knows.
    const int sizes[] = {16, 24, 32, 48, 64, 256};
    std::vector<std::vector<unsigned char>> pictures;
    for (int size : sizes) {
        cairo_surface_t* icon = DrawIcon(size);
        pictures.push_back(size == 256 ? EncodePng(icon) : IconBitmap(icon));
        cairo_surface_destroy(icon);
        if (pictures.back().empty()) Fail(file + ": cannot encode the " + std::to_string(size) + " pixel picture");
    }
    std::vector<unsigned char> out;
    Put16(out, 0);
    Put16(out, 1);  // an icon, not a cursor
    Put16(out, static_cast<unsigned>(pictures.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        out.push_back(static_cast<unsigned char>(sizes[i] % 256));  // 256 is written as 0
        out.push_back(static_cast<unsigned char>(sizes[i] % 256));
        out.push_back(0);
        out.push_back(0);
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, static_cast<std::uint32_t>(pictures[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(pictures[i].size());
    }
    for (const auto& picture : pictures) out.insert(out.end(), picture.begin(), picture.end());
    std::FILE* f = std::fopen(file.c_str(), "wb");
    bool ok = f && std::fwrite(out.data(), 1, out.size(), f) == out.size();
    if (!f || std::fclose(f) != 0 || !ok) Fail(file + ": cannot write");
}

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
