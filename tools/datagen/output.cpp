// File output shared by every part of the generator: pictures, sounds and raw bytes.
#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "datagen.h"

namespace fs = std::filesystem;

namespace {
// Turns game paths into host files and writes pictures, sounds and raw bytes there. The two
// directory strings are shared state: each writer reads the output directory through HostPath at
// the time of its call, so SetDirs has to run before the first write. Pictures start in NewPicture
// or NewSheet and end in WritePicture, which checks, adjusts, saves and frees them. Errors the
// writers detect go to Fail, which ends the process, so they return no status.
std::string outDir = "data";
std::string levelDir = "tools/levels";

// Maps a backslashed game path to a host path and creates its parent directories, so writers can
// open the file straight away. With the default directory, "bmp\t2.sed" becomes data/bmp/t2.sed.
fs::path HostPath(const std::string& gamePath) {
    std::string p = gamePath;
    for (char& c : p)
        if (c == '\\') c = '/';
    fs::path full = fs::path(outDir) / p;
    fs::create_directories(full.parent_path());
    return full;
}
}  // namespace

const std::string& OutDir() { return outDir; }
const std::string& LevelDir() { return levelDir; }

void SetDirs(const std::string& out, const std::string& levels) {
    outDir = out;
    levelDir = levels;
}

// Never returns, so callers need no fallback after it; FindChord in the music code relies on this
// to have no final return.
void Fail(const std::string& message) {
    std::fprintf(stderr, "tessaveril-datagen: %s\n", message.c_str());
    std::exit(1);
}

cairo_surface_t* NewPicture(int width, int height) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) Fail("cannot create a surface");
    return s;
}

cairo_surface_t* NewSheet(int columns, int rows, int tileWidth, int tileHeight) {
    return NewPicture(columns * tileWidth, rows * tileHeight);
}

// Takes ownership of the surface: it is destroyed here, after its pixels may have been changed in
// place, so the caller must not use it again.
void WritePicture(const std::string& gamePath, cairo_surface_t* surface, int width, int height) {
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    if (w != width || h != height)
        Fail(gamePath + ": " + std::to_string(w) + "x" + std::to_string(h) + " instead of " +
             std::to_string(width) + "x" + std::to_string(height));
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            if (a == 0) {
                row[x] = 0;  // fully transparent: (0, 0, 0, 0)
            } else if ((p & 0xFFFFFF) == 0) {
                // Black is reserved for clear pixels, so an opaque black pixel stops the run with
                // its position instead of being altered.
                if (a == 255)
                    Fail(gamePath + ": visible pure black pixel at " + std::to_string(x) + "," +
                         std::to_string(y));
                // One is the smallest nonzero premultiplied channel and never exceeds a nonzero
                // alpha. WritePng keeps it nonzero: at alpha 128, (255 + 64) / 128 gives 2.
                row[x] = (a << 24) | 0x010101;  // a faint edge: keep it off the key colour
            }
        }
    }
    // Cairo must be told that the pixels were edited directly, before the surface is used again.
    cairo_surface_mark_dirty(surface);
    fs::path path = HostPath(gamePath);
    if (!WritePng(path.string(), surface)) Fail(gamePath + ": cannot write");
    cairo_surface_destroy(surface);
}

void WriteBytes(const std::string& gamePath, const std::vector<unsigned char>& bytes,
                bool keepExisting) {
    fs::path path = HostPath(gamePath);
    if (keepExisting && fs::exists(path)) return;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) Fail(gamePath + ": cannot write");
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        Fail(gamePath + ": short write");
    // Buffered data may reach the disk only at this point, so a late write error shows up here.
    if (std::fclose(f) != 0) Fail(gamePath + ": cannot close");
}

void WriteSound(const std::string& gamePath, const std::vector<float>& samples, int rate) {
    fs::path path = HostPath(gamePath);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) Fail(gamePath + ": cannot write");

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.4f) != 0) Fail(gamePath + ": encoder setup");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "tessaveril-datagen");
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x7e55a);  // a fixed serial keeps the output byte-identical

    ogg_packet header, headerComm, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComm);
    ogg_stream_packetin(&os, &headerCode);
    ogg_page og;
    // Flushing forces the three header packets out, so that audio data begins on a fresh page, as
    // Ogg Vorbis requires.
    while (ogg_stream_flush(&os, &og) != 0) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
    }

    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // Takes up to 1024 samples a round: 2500 samples go in as 1024, 1024 and 452, then a round
        // with zero.
        size_t n = std::min<size_t>(1024, samples.size() - pos);
        if (n == 0) {
            // A count of zero tells the encoder that the input has ended; the last packet then
            // carries the end-of-stream mark that finally stops the outer loop.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) buffer[0][i] = samples[pos + i];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // Yields a page only once enough data has gathered or the stream has ended, so
                // packets may wait here across rounds.
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    std::fwrite(og.header, 1, og.header_len, f);
                    std::fwrite(og.body, 1, og.body_len, f);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // Torn down in reverse order of setup, since the block and encoder state refer to the
    // structures initialised before them.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (std::fclose(f) != 0) Fail(gamePath + ": cannot close");
}
