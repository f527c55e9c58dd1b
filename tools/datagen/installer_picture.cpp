// The picture down the left side of the Windows installer's first and last pages: the heroine
// of the title picture, whole, in her holy light under the icon's sky, 164 x 314 pixels as the
// installer wants it, written as a 24-bit Windows bitmap.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "datagen.h"
#include "figure.h"
#include "heroine_poses.h"

namespace {

using namespace hero;

constexpr int kWidth = 164;
constexpr int kHeight = 314;

void Put(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

cairo_surface_t* DrawPicture() {
    cairo_surface_t* picture = NewPicture(kWidth, kHeight);
    cairo_t* cr = cairo_create(picture);
    SetIconSky(cr, kHeight);
    cairo_paint(cr);
    // The title picture's heroine, larger, on the icon's sky.
    DrawTitleHeroine(cr, {.lightX = kWidth / 2.0, .lightY = 170, .lightRadius = 80,
                          .lightStretch = 1.8, .lightAlpha = 0.6,
                          .sparks = {{22, 40, 5}, {140, 74, 4}, {26, 150, 3}, {142, 200, 5},
                                     {34, 236, 3.5}},
                          .goldRims = false, .feetX = 88, .feetY = 308, .scale = 2.2, .ink = 3.3});
    cairo_destroy(cr);
    return picture;
}

}  // namespace

void MakeInstallerPicture(const std::string& file) {
    cairo_surface_t* picture = DrawPicture();
    const std::vector<unsigned char> rgba = StraightRgba(picture);
    cairo_surface_destroy(picture);
    const int row = (kWidth * 3 + 3) / 4 * 4;
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    Put(out, static_cast<std::uint32_t>(14 + 40 + row * kHeight), 4);
    Put(out, 0, 4);
    Put(out, 14 + 40, 4);  // where the pixels begin
    Put(out, 40, 4);
    Put(out, kWidth, 4);
    Put(out, kHeight, 4);  // bottom row first
    Put(out, 1, 2);
    Put(out, 24, 2);
    Put(out, 0, 4);
    Put(out, static_cast<std::uint32_t>(row * kHeight), 4);
    for (int i = 0; i < 4; ++i) Put(out, 0, 4);
    for (int y = kHeight - 1; y >= 0; --y) {
        std::size_t start = out.size();
        for (int x = 0; x < kWidth; ++x) {
            const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            out.insert(out.end(), {p[2], p[1], p[0]});
        }
        out.resize(start + static_cast<std::size_t>(row), 0);
    }
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::FILE* f = std::fopen(file.c_str(), "wb");
    bool ok = f && std::fwrite(out.data(), 1, out.size(), f) == out.size();
    if (!f || std::fclose(f) != 0 || !ok) Fail(file + ": cannot write");
}
