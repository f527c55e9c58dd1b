// PNG files from cairo surfaces, written with libpng directly rather than through cairo:
// the same pixels (straight alpha as cairo writes them; RGB when every pixel is opaque), but
// without row filters. The pictures are flat colours and clear areas, which zlib packs best
// unfiltered: the files come out smaller than with the adaptive filters cairo lets libpng
// choose, they are written three times faster, and the game decodes them faster, which is
// what its start-up and map loads spend their time on.
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "datagen.h"

namespace {

// Cairo's premultiplied colour back to straight alpha, rounded as cairo's own PNG writer does.
std::uint8_t Unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
    return static_cast<std::uint8_t>((channel * 255 + alpha / 2) / alpha);
}

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

bool Encode(int width, int height, bool opaque, std::vector<png_bytep>& rows, std::vector<unsigned char>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<unsigned char> StraightRgba(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(w) * h * 4);
    unsigned char* out = bytes.data();
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < w; ++x, out += 4) {
            const std::uint32_t p = in[x];
            const std::uint32_t a = p >> 24;
            const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a == 0) {
                out[0] = out[1] = out[2] = 0;
            } else if (a == 0xFF) {
                out[0] = static_cast<unsigned char>(r);
                out[1] = static_cast<unsigned char>(g);
                out[2] = static_cast<unsigned char>(b);
            } else {
                out[0] = Unpremultiply(r, a);
                out[1] = Unpremultiply(g, a);
                out[2] = Unpremultiply(b, a);
            }
            out[3] = static_cast<unsigned char>(a);
        }
    }
    return bytes;
}

std::vector<unsigned char> EncodePng(cairo_surface_t* surface) {
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return {};
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    std::vector<unsigned char> rgba = StraightRgba(surface);
    bool opaque = true;
    for (std::size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 0xFF;
    // Fully opaque pictures drop their alpha channel: the rows are packed in place.
    const int channels = opaque ? 3 : 4;
    if (opaque) {
        for (std::size_t from = 0, to = 0; from < rgba.size(); from += 4, to += 3) {
            rgba[to] = rgba[from];
            rgba[to + 1] = rgba[from + 1];
            rgba[to + 2] = rgba[from + 2];
        }
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) rows[static_cast<std::size_t>(y)] = rgba.data() + static_cast<std::size_t>(y) * w * channels;
    std::vector<unsigned char> png;
    if (!Encode(w, h, opaque, rows, png)) return {};
    return png;
}

bool WritePng(const std::string& file, cairo_surface_t* surface) {
    std::vector<unsigned char> png = EncodePng(surface);
    if (png.empty()) return false;
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    return std::fclose(f) == 0 && ok;
}
