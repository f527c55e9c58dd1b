/*
 * Turns window dumps and PNG files into Image, writes an Image back as PNG, and cuts and scales
 * rectangles out of one. The decoder reads the big-endian header first, checks it against the
 * length of the dump, and only then walks the pixels, splitting each into channels by the header's
 * masks. Failed reads give a default Image, which Empty() recognises; only the dump decoder also
 * gives a reason. The functions share no state.
 */
#include "screen_image.h"

#include <png.h>

#include <bit>
#include <cstdio>
#include <memory>

namespace {

// The X window dump header: 25 big-endian 32-bit fields, then the window name.
enum XwdField {
    kHeaderSize, kFileVersion, kPixmapFormat, kDepth, kWidth, kHeight, kXOffset, kByteOrder,
    kBitmapUnit, kBitmapBitOrder, kBitmapPad, kBitsPerPixel, kBytesPerLine, kVisualClass,
    kRedMask, kGreenMask, kBlueMask, kBitsPerRgb, kColormapEntries, kColorCount, kFieldCount = 25
};
constexpr std::uint32_t kZPixmap = 2;
constexpr std::size_t kXwdColorSize = 12;

// The caller must have checked that four bytes exist at `at`. Going through unsigned char keeps
// bytes from 0x80 up from being sign-extended over the other bits.
std::uint32_t BigEndian32(const std::string& b, std::size_t at) {
    auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

// The 8-bit value of the channel under `mask` in `pixel`.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    // A zero mask would make the shift below 32, undefined for a 32-bit value, and the divisor 0.
    if (mask == 0) return 0;
    int shift = std::countr_zero(mask);
    std::uint32_t max = mask >> shift;
    // Scales the field to the full range: under mask 0xF800 the shift is 11 and max 31, so a field
    // of 31 gives 255 and 16 gives 131. The product is 64-bit because a wide mask would overflow
    // 32.
    return static_cast<std::uint8_t>(std::uint64_t{(pixel & mask) >> shift} * 255 / max);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

Image DecodeXwd(const std::string& bytes, std::string& why) {
    if (bytes.size() < kFieldCount * 4) {
        why = "xwd: short header (" + std::to_string(bytes.size()) + " bytes)";
        return {};
    }
    std::uint32_t h[kFieldCount];
    for (int i = 0; i < kFieldCount; ++i) h[i] = BigEndian32(bytes, static_cast<std::size_t>(i) * 4);
    if (h[kFileVersion] != 7 || h[kPixmapFormat] != kZPixmap || (h[kBitsPerPixel] != 32 && h[kBitsPerPixel] != 24)) {
        why = "xwd: unsupported dump (version " + std::to_string(h[kFileVersion]) + ", format " +
              std::to_string(h[kPixmapFormat]) + ", " + std::to_string(h[kBitsPerPixel]) + " bits a pixel)";
        return {};
    }
    std::size_t width = h[kWidth], height = h[kHeight], stride = h[kBytesPerLine];
    std::size_t bytesPerPixel = h[kBitsPerPixel] / 8;
    // The pixels come after the header, whose stated size includes the window name, and the colour
    // table: a header of 107 bytes with 256 colours puts them at 107 + 3072 = 3179.
    std::size_t data = static_cast<std::size_t>(h[kHeaderSize]) + static_cast<std::size_t>(h[kColorCount]) * kXwdColorSize;
    // The loops below index without checks and rely on this. A row may be longer than its pixels,
    // as padding, but not shorter.
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || stride < width * bytesPerPixel ||
        data + stride * height > bytes.size()) {
        why = "xwd: the pixels do not fit the dump";
        return {};
    }
    bool lsbFirst = h[kByteOrder] == 0;
    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(width * height);
    for (std::size_t y = 0; y < height; ++y) {
        const unsigned char* row = reinterpret_cast<const unsigned char*>(bytes.data()) + data + y * stride;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned char* p = row + x * bytesPerPixel;
            std::uint32_t v = 0;
            for (std::size_t i = 0; i < bytesPerPixel; ++i) {
                // Bytes 33 22 11 (hex) give 0x112233 when the least significant comes first,
                // 0x332211 otherwise.
                std::size_t shift = lsbFirst ? i : bytesPerPixel - 1 - i;
                v |= static_cast<std::uint32_t>(p[i]) << (8 * shift);
            }
            image.pixels[y * width + x] = {Channel(v, h[kRedMask]), Channel(v, h[kGreenMask]), Channel(v, h[kBlueMask])};
        }
    }
    return image;
}

Image ReadPng(const std::filesystem::path& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return {};
    // Must be set before PNG_IMAGE_SIZE, which computes the buffer from it, three bytes a pixel
    // here.
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> buffer(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&png);
        return {};
    }
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = {buffer[3 * i], buffer[3 * i + 1], buffer[3 * i + 2]};
    }
    return image;
}

bool WritePng(const std::filesystem::path& path, const Image& image) {
    // Tested before fopen, which would truncate an existing file.
    if (image.Empty()) return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    // The pixel array goes to libpng as packed RGB bytes, so Rgb may have no padding.
    static_assert(sizeof(Rgb) == 3);
    return png_image_write_to_stdio(&png, f.get(), 0, image.pixels.data(), 0, nullptr) != 0;
}

Image Resample(const Image& image, int x, int y, int w, int h, int outW, int outH) {
    Image out;
    if (w <= 0 || h <= 0 || outW <= 0 || outH <= 0) return out;
    out.width = outW;
    out.height = outH;
    out.pixels.resize(static_cast<size_t>(outW) * outH);
    for (int j = 0; j < outH; ++j) {
        // Enlarging 2 rows to 6 takes source rows 0 0 0 1 1 1; shrinking 6 to 2 takes rows 1 and
        // 4. The offset stays below h, and 2LL keeps the products in 64 bits.
        int sy = y + static_cast<int>((2LL * j + 1) * h / (2LL * outH));
        for (int i = 0; i < outW; ++i) {
            int sx = x + static_cast<int>((2LL * i + 1) * w / (2LL * outW));
            // Skipped pixels keep Rgb's zero defaults, hence the black.
            if (sx >= 0 && sy >= 0 && sx < image.width && sy < image.height) {
                out.pixels[static_cast<size_t>(j) * outW + i] = image.At(sx, sy);
            }
        }
    }
    return out;
}
