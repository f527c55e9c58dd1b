// Platform tests run on the headless backend inside a fresh temporary folder, where they write
// their own small pictures and sounds.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"

class PlatformTest : public ::testing::Test {
protected:
    std::filesystem::path previousDir;
    std::filesystem::path dir;

    void SetUp() override {
        static int serial = 0;
        previousDir = std::filesystem::current_path();
        dir = std::filesystem::temp_directory_path() /
              ("tess-platform-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        ASSERT_EQ(SysInit(), 0);
    }

    void TearDown() override {
        GfxSetBlend(0, 0);
        GfxFreeAllImages(0);
        SndFreeAll(0);
        SysEnd();
        SysSetFrameHook(nullptr);
        InSetInputSource(nullptr);
        HeadlessSetNullDraw(false);
        HeadlessSetInitFails(false);
        HeadlessSetDecodeAhead(0);
        std::filesystem::current_path(previousDir);
        std::filesystem::remove_all(dir);
    }

public:
    // Writes a w x h PNG whose pixels, as 0xAARRGGBB, are given row by row.
    static void WritePicture(const std::string& path, int w, int h, const std::vector<std::uint32_t>& argb) {
        std::filesystem::path p(path);
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) row[x] = argb[static_cast<std::size_t>(y) * w + x];
        }
        ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
    }

    // A w x h picture of one colour.
    static void WriteFilled(const std::string& path, int w, int h, std::uint32_t argb) {
        WritePicture(path, w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, argb));
    }

    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A silent 8-bit mono WAVE at 1000 samples per second: one sample per millisecond.
    static void WriteWave(const std::string& path, int millis) {
        auto u32 = [](std::uint32_t v) {
            return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                               static_cast<char>(v >> 24)};
        };
        auto u16 = [](std::uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
        std::string data(static_cast<std::size_t>(millis), static_cast<char>(0x80));
        std::string fmt = u16(1) + u16(1) + u32(1000) + u32(1000) + u16(1) + u16(8);
        std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(millis) + data;
        WriteBytes(path, "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body);
    }

    // Fills the whole screen with one colour.
    static void Fill(std::uint32_t rgb) { GfxRect(0, 0, 640, 480, rgb, 1); }

    // Reads the virtual clock n times.
    static void Advance(int n) {
        for (int i = 0; i < n; ++i) SysNowMillis(0);
    }
};

// Colours as the back buffer reports them.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;

// Each channel of a and b within tolerance of each other.
inline bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 3) {
    for (int shift = 0; shift < 24; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -tolerance || d > tolerance) return false;
    }
    return true;
}
