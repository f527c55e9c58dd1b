// The drawing's four-pixels-at-a-time paths (platform/pixel_lanes.h) against one pixel at a
// time: every opacity, and pictures of every width around a multiple of four, cut off at either
// edge of the screen, drawn straight (keyed or opaque), scaled, turned and blended; turned
// pictures passing over their clear parts against the same draws pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/pixel_lanes.h"
#include "platform/platform_internal.h"

namespace {

// A fixed pseudo-random word sequence for test pixels.
std::uint32_t Next(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

TEST(PixelLanes, BlendMatchesOnePixelAtATimeForEveryOpacity) {
    std::uint32_t seed = 12345;
    for (std::uint32_t a = 0; a <= 255; ++a) {
        std::uint32_t d[4], s[4], want[4], got[4];
        for (int k = 0; k < 4; ++k) {
            d[k] = Next(seed);
            s[k] = Next(seed);
        }
        // Lanes of different opacities: a, 0, 255 and 255 - a.
        std::uint32_t alpha[4] = {a, 0, 255, 255 - a};
        for (int k = 0; k < 4; ++k) want[k] = alpha[k] == 0 ? d[k] : lanes::BlendOne(d[k], s[k], alpha[k]);
        lanes::Store(got, lanes::Blend(lanes::Load(d), lanes::Load(s),
                                       lanes::Make(alpha[0], alpha[1], alpha[2], alpha[3])));
        for (int k = 0; k < 4; ++k) EXPECT_EQ(got[k], want[k]) << "alpha " << alpha[k];
        // The same opacity in every lane, without working out each lane's.
        if (a == 0 || a == 255) continue;
        lanes::Store(got, lanes::EvenBlend(a).Over(lanes::Load(d), lanes::Load(s)));
        for (int k = 0; k < 4; ++k) EXPECT_EQ(got[k], lanes::BlendOne(d[k], s[k], a)) << "even alpha " << a;
    }
    // Exact division by 255 at the extremes.
    EXPECT_EQ(lanes::BlendOne(0xFF000000u, 0x00FFFFFFu, 255), 0xFFFFFFFFu);
    EXPECT_EQ(lanes::BlendOne(0x00FFFFFFu, 0x00000000u, 1), 0xFFFEFEFEu);
}

TEST(PixelLanes, ColourOverRowsOfEveryWidth) {
    std::uint32_t seed = 99;
    // A colour at each opacity, and black (the overlays' shade), which works out with fewer steps.
    for (int k = 0; k < 8; ++k) {
        const std::uint32_t a = (k % 4 == 0) ? 1u : (k % 4 == 1) ? 77u : (k % 4 == 2) ? 128u : 254u;
        const std::uint32_t colour = k < 4 ? Next(seed) & 0xFFFFFF : 0;
        const lanes::ColourBlend blend(colour, a);
        for (int n = 0; n <= 9; ++n) {
            std::uint32_t row[10], want[10];
            for (int i = 0; i < 10; ++i) row[i] = want[i] = Next(seed);
            for (int i = 0; i < n; ++i) want[i] = lanes::BlendOne(want[i], colour, a);
            blend.OverRow(row, n);
            for (int i = 0; i < 10; ++i) EXPECT_EQ(row[i], want[i]) << "alpha " << a << ", width " << n << ", pixel " << i;
        }
    }
    // Black over every byte at every opacity.
    for (std::uint32_t a = 1; a <= 254; ++a) {
        std::uint32_t row[256], want[256];
        for (std::uint32_t i = 0; i < 256; ++i) row[i] = want[i] = (i * 0x010101u) ^ (a << 24);
        for (std::uint32_t& p : want) p = lanes::BlendOne(p, 0, a);
        lanes::ColourBlend(0, a).OverRow(row, 256);
        for (int i = 0; i < 256; ++i) ASSERT_EQ(row[i], want[i]) << "alpha " << a << ", byte " << i;
    }
}

SDL_Surface* Surface(int w, int h, std::uint32_t& seed, bool someClear) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<std::uint32_t*>(s->pixels);
    for (int i = 0; i < w * h; ++i) {
        std::uint32_t v = Next(seed);
        // Alphas of 0, 255 and in between, in runs of every kind.
        std::uint32_t kind = (v >> 3) % 4;
        std::uint32_t a = kind == 0 && someClear ? 0 : kind == 1 ? (v >> 24) : 255;
        p[i] = a << 24 | (v & 0xFFFFFF);
    }
    return s;
}

std::uint32_t At(SDL_Surface* s, int x, int y) {
    return static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

// What one pixel of the picture does to the screen under it at opacity `opacity`.
std::uint32_t Expected(std::uint32_t under, std::uint32_t p, std::uint32_t opacity) {
    std::uint32_t a = p >> 24;
    if (opacity != 255) a = (a * opacity + 127) / 255;
    if (a == 0) return under;
    return a == 255 ? (p | 0xFF000000u) : lanes::BlendOne(under, p, a);
}

TEST(PixelLanes, EdgeWidthsAndClippingDrawEveryPixelOnce) {
    std::uint32_t seed = 777;
    for (int w = 1; w <= 9; ++w) {
        for (int x : {-5, -1, 0, 3, 633, 637}) {
            for (std::uint32_t opacity : {255u, 200u, 1u}) {
                // Straight draws with the key and without (every pixel opaque), and turned ones.
                for (int way = 0; way < 3; ++way) {
                    const bool turned = way == 2, keyed = way != 1;
                    SCOPED_TRACE(testing::Message() << "width " << w << " at x " << x << ", opacity " << opacity
                                                    << (turned ? ", turned" : keyed ? ", straight" : ", unkeyed"));
                    const int h = 3;
                    SDL_Surface* picture = Surface(w, h, seed, true);
                    SDL_Surface* screen = Surface(640, 8, seed, false);
                    SDL_Surface* before = SDL_ConvertSurface(screen, screen->format, 0);
                    SDL_Rect src{0, 0, w, h};
                    if (turned) {
                        // No turn at scale 1: every pixel lands where a straight copy puts it.
                        BlitRotated(picture, src, screen, x + w / 2.0, 2 + h / 2.0, 1.0, 0.0, false, true,
                                    static_cast<int>(opacity));
                    } else {
                        BlitNearest(picture, src, screen, SDL_Rect{x, 2, w, h}, false, false, keyed,
                                    static_cast<int>(opacity));
                    }
                    for (int y = 0; y < 8; ++y) {
                        for (int sx = 0; sx < 640; ++sx) {
                            std::uint32_t want = At(before, sx, y);
                            int px = sx - x, py = y - 2;
                            const std::uint32_t keyBits = keyed ? 0 : 0xFF000000u;
                            if (px >= 0 && px < w && py >= 0 && py < h)
                                want = Expected(want, At(picture, px, py) | keyBits, opacity);
                            ASSERT_EQ(At(screen, sx, y), want) << "pixel " << sx << ", " << y;
                        }
                    }
                    SDL_FreeSurface(before);
                    SDL_FreeSurface(screen);
                    SDL_FreeSurface(picture);
                }
            }
        }
    }
}

TEST(PixelLanes, ScaledAndMirroredDrawsPickTheNearestPixel) {
    std::uint32_t seed = 4242;
    for (int w = 1; w <= 9; ++w) {
        SCOPED_TRACE(testing::Message() << "width " << w);
        SDL_Surface* picture = Surface(w, 1, seed, true);
        SDL_Surface* screen = Surface(640, 1, seed, false);
        SDL_Surface* before = SDL_ConvertSurface(screen, screen->format, 0);
        // Twice as wide, mirrored, its left part off the screen.
        BlitNearest(picture, SDL_Rect{0, 0, w, 1}, screen, SDL_Rect{-3, 0, 2 * w, 1}, true, false, true, 255);
        for (int sx = 0; sx < 640; ++sx) {
            std::uint32_t want = At(before, sx, 0);
            int px = sx + 3;
            if (px < 2 * w) want = Expected(want, At(picture, w - 1 - px / 2, 0), 255);
            ASSERT_EQ(At(screen, sx, 0), want) << "pixel " << sx;
        }
        SDL_FreeSurface(before);
        SDL_FreeSurface(screen);
        SDL_FreeSurface(picture);
    }
}

// A picture mostly clear, as the title's logo is: ink only in a few blocks, none in some bands.
SDL_Surface* SparsePicture(int w, int h, std::uint32_t& seed) {
    SDL_Surface* s = Surface(w, h, seed, true);
    auto* p = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool ink = (y >= 5 && y < 14 && x >= 20 && x < 31) || (y >= 40 && y < 61 && x >= 3 && x < 50) ||
                             (y == h - 1 && x == w - 1) || (y == 0 && x == 0);
            std::uint32_t& px = p[y * w + x];
            if (!ink) px &= 0x00FFFFFFu;
            else if ((px >> 24) == 0) px |= 0xFF000000u;
        }
    }
    return s;
}

TEST(PixelLanes, TurnedDrawsPassingOverClearPartsDrawTheSame) {
    std::uint32_t seed = 31337;
    const int w = 57, h = 70;
    SDL_Surface* picture = SparsePicture(w, h, seed);
    const SDL_Rect src{0, 0, w, h};
    const std::vector<InkSpan> ink = InkBands(picture, src);
    SDL_Surface* plain = Surface(640, 480, seed, false);
    SDL_Surface* skipping = SDL_ConvertSurface(plain, plain->format, 0);
    // Angles round the clock and exact quarter turns, scales down and up, at the screen's edges.
    struct Case {
        double x, y, scale, angle;
        bool mirrored;
        int opacity;
    };
    const Case cases[] = {
        {320, 240, 1.0, 0.0, false, 255},   {320, 240, 1.1, 0.083, false, 255}, {320, 240, 1.17, -0.083, true, 255},
        {100, 90, 3.3, 1.5707963267948966, false, 255}, {600, 20, 2.0, 3.14, true, 128},
        {5, 470, 0.7, -2.2, false, 255},     {320, 240, 7.9, 0.61, false, 40},    {320, 240, 0.31, 4.0, true, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", angle " << c.angle << (c.mirrored ? ", mirrored" : ""));
        BlitRotated(picture, src, plain, c.x, c.y, c.scale, c.angle, c.mirrored, true, c.opacity);
        BlitRotated(picture, src, skipping, c.x, c.y, c.scale, c.angle, c.mirrored, true, c.opacity, &ink);
        ASSERT_EQ(0, std::memcmp(plain->pixels, skipping->pixels, static_cast<std::size_t>(plain->pitch) * 480));
    }
    // The bands: the blocks' columns, nothing where there is no ink.
    ASSERT_EQ(ink.size(), 5u);
    EXPECT_EQ(ink[0].first, 0);
    EXPECT_EQ(ink[0].end, 31);
    EXPECT_GE(ink[1].first, ink[1].end);
    EXPECT_EQ(ink[2].first, 3);
    EXPECT_EQ(ink[2].end, 50);
    EXPECT_EQ(ink[4].first, w - 1);
    EXPECT_EQ(ink[4].end, w);
    SDL_FreeSurface(skipping);
    SDL_FreeSurface(plain);
    SDL_FreeSurface(picture);
}

// A turned draw puts down, at each screen pixel, the picture pixel under its centre turned back
// into the picture (or one next to it, where the centre falls on a pixel's edge), and nothing
// where the centre falls outside the picture: at the picture's very edges too, where positions
// rounded to fixed point may stray just outside it.
TEST(PixelLanes, TurnedDrawsTakeThePixelUnderEachCentre) {
    std::uint32_t seed = 2718;
    const int w = 37, h = 23;
    SDL_Surface* picture = Surface(w, h, seed, false);
    struct Case {
        double scale, angle;
        bool mirrored;
        double cy;
    };
    // Half and quarter turns too, whose steps of next to nothing across or down the picture put
    // the ends of a row's run far beyond any screen.
    const Case cases[] = {{1.0, 0.0, false, 80},       {1.0, 1.5707963267948966, true, 80},
                          {2.0, 3.14, false, 80},       {1.0, -1.5707963267948966, false, 80},
                          {0.5, 3.141592653589793, true, 80}, {1.13, 0.083, false, 80},
                          {3.0, 0.7853981633974483, true, 80}, {1.13, 3.141592653589793, false, 80.75},
                          {1.13, -3.141592653589793, false, 80.75}, {2.0, 1.5707963267948966, false, 80.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", angle " << c.angle << (c.mirrored ? ", mirrored" : ""));
        SDL_Surface* screen = Surface(160, 160, seed, false);
        SDL_Surface* before = SDL_ConvertSurface(screen, screen->format, 0);
        const double cx = 80, cy = c.cy;
        BlitRotated(picture, SDL_Rect{0, 0, w, h}, screen, cx, cy, c.scale, c.angle, c.mirrored, true, 255);
        const double cs = std::cos(c.angle) / c.scale, sn = std::sin(c.angle) / c.scale;
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 160; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                const double u = dx * cs + dy * sn + w / 2.0, v = -dx * sn + dy * cs + h / 2.0;
                const std::uint32_t got = At(screen, x, y);
                if (u < -1e-6 || v < -1e-6 || u > w + 1e-6 || v > h + 1e-6) {
                    ASSERT_EQ(got, At(before, x, y)) << "outside the picture: pixel " << x << ", " << y;
                    continue;
                }
                bool found = got == At(before, x, y) && (u < 1e-6 || v < 1e-6 || u > w - 1e-6 || v > h - 1e-6);
                for (int ny = static_cast<int>(v) - 1; ny <= static_cast<int>(v) + 1 && !found; ++ny) {
                    for (int nx = static_cast<int>(u) - 1; nx <= static_cast<int>(u) + 1 && !found; ++nx) {
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        found = got == Expected(At(before, x, y), At(picture, c.mirrored ? w - 1 - nx : nx, ny), 255);
                    }
                }
                ASSERT_TRUE(found) << "pixel " << x << ", " << y << " at " << u << ", " << v;
            }
        }
        SDL_FreeSurface(before);
        SDL_FreeSurface(screen);
    }
    SDL_FreeSurface(picture);
}

}  // namespace
