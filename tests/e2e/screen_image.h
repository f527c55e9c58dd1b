// Pictures of the screen: decoded from xwd dumps and from PNG files, written to PNG for a look.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row by row

    bool Empty() const { return width <= 0 || height <= 0; }
    const Rgb& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Decodes the output of `xwd` for a true-colour screen (depth 24 or 32). Empty on failure,
// with the reason in `why`.
Image DecodeXwd(const std::string& bytes, std::string& why);

// Reads an 8-bit RGB or RGBA PNG (alpha dropped); empty on failure.
Image ReadPng(const std::filesystem::path& path);

// Writes the picture as an RGB PNG; false on failure.
bool WritePng(const std::filesystem::path& path, const Image& image);

// The rectangle (x, y, w, h) of `image` resampled to outW x outH, each pixel taken from the
// centre of its area (exact for a picture enlarged by an integer factor with hard pixel
// edges); the part outside the image is black.
Image Resample(const Image& image, int x, int y, int w, int h, int outW, int outH);
