// Drawing on the headless backend: transparency, blending, rectangles, mirroring, rotation,
// tiles, text, and the back buffer itself.
#include <cmath>

#include "platform_fixture.h"

namespace {

using PlatformDrawing = PlatformTest;

// A 4 x 1 strip: pure black, red with alpha 128, green, blue.
void WriteStrip() {
    // Pixels are 0xAARRGGBB. The name is relative, so the file lands in the temporary folder that
    // SetUp made current; a test that needs the strip has to write it again.
    PlatformTest::WritePicture("strip.png", 4, 1, {0xFF000000, 0x80FF0000, 0xFF00FF00, 0xFF0000FF});
}

TEST_F(PlatformDrawing, TransparencyLeavesOutBlackAndHonoursAlpha) {
    WriteStrip();
    ImageHandle strip = GfxLoadImage("strip.png");
    ASSERT_GT(strip, 0);
    struct Case {
        int transparent;
        std::uint32_t black, halfRed, green, blue;
    };
    // The half red is worked out over white: red 255 * 128/255 + 255 * 127/255 = 255, green and
    // blue 0 + 255 * 127/255 = 127, which gives 0xFF7F7F. With transparency off the stored alpha
    // is ignored and the red comes out full.
    const Case cases[] = {
        {1, kWhite, 0xFF7F7F, kGreen, kBlue},  // black left out, the red blended half way
        {0, kBlack, kRed, kGreen, kBlue},      // every pixel drawn as it is, opaque
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transparent);
        // Each case starts from white again. Otherwise the pixels of the first draw would still
        // stand where the second leaves something out.
        Fill(kWhite);
        GfxDraw(10, 20, strip, c.transparent);
        EXPECT_EQ(HeadlessPixel(10, 20), c.black);
        EXPECT_TRUE(Near(HeadlessPixel(11, 20), c.halfRed)) << std::hex << HeadlessPixel(11, 20);
        EXPECT_EQ(HeadlessPixel(12, 20), c.green);
        EXPECT_EQ(HeadlessPixel(13, 20), c.blue);
        // The strip is 4 wide and drawn at x 10, so it ends at column 13 and column 14 must keep
        // the background.
        EXPECT_EQ(HeadlessPixel(14, 20), kWhite);
    }
}

// Without transparency under blending, black is blended like any other colour.
TEST_F(PlatformDrawing, OpaqueDrawUnderBlendBlendsEveryPixel) {
    WriteStrip();
    ImageHandle strip = GfxLoadImage("strip.png");
    Fill(kWhite);
    // The blend value 128 is about half: black over white leaves 255 * 127/255 = 127, or 0x7F, in
    // each channel.
    GfxSetBlend(1, 128);
    // The red pixel shows that its own alpha 128 plays no part here. Were both factors applied,
    // only a quarter of the red would be mixed in and green would stay near 0xBF instead of 0x7F.
    GfxDraw(0, 0, strip, 0);
    // The mirrored copy goes on row 1, so both draws can be checked in one buffer. Blue now comes
    // first, and half blue over white is 0x7F7FFF.
    GfxDrawMirrored(0, 1, strip, 0);
    GfxSetBlend(0, 0);
    EXPECT_TRUE(Near(HeadlessPixel(0, 0), 0x7F7F7F));
    EXPECT_TRUE(Near(HeadlessPixel(1, 0), 0xFF7F7F));  // the red drawn fully, then blended
    EXPECT_TRUE(Near(HeadlessPixel(3, 1), 0x7F7F7F));  // mirrored: black at the right end
    EXPECT_TRUE(Near(HeadlessPixel(0, 1), 0x7F7FFF));
}

TEST_F(PlatformDrawing, BlendIsClampedAndCoversPicturesRectanglesAndText) {
    WriteFilled("white.png", 8, 8, 0xFFFFFFFF);
    ImageHandle white = GfxLoadImage("white.png");
    struct Case {
        int value;
        std::uint32_t expected;
    };
    // Over black the result equals the blend value in each channel: 128 gives 0x808080. Values
    // below 0 act as 0 and draw nothing visible, and values above 255 act as 255.
    const Case cases[] = {{-40, kBlack}, {0, kBlack}, {128, 0x808080}, {255, kWhite}, {300, kWhite}, {1000, kWhite}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        GfxClear();
        GfxSetBlend(1, c.value);
        GfxDraw(0, 0, white, 1);
        GfxRect(20, 0, 28, 8, kWhite, 1);
        // The 8 x 8 picture is stretched to 16 x 16. The point (50, 12) checked below lies beyond
        // the unstretched size, so it is lit only if the picture really was enlarged.
        GfxDrawStretched(40, 0, 56, 16, white, 1);
        GfxSetBlend(0, 0);
        EXPECT_TRUE(Near(HeadlessPixel(4, 4), c.expected)) << std::hex << HeadlessPixel(4, 4);
        EXPECT_TRUE(Near(HeadlessPixel(24, 4), c.expected)) << std::hex << HeadlessPixel(24, 4);
        EXPECT_TRUE(Near(HeadlessPixel(50, 12), c.expected)) << std::hex << HeadlessPixel(50, 12);
    }
    // Blending stays on until it is reset: a second draw darkens further.
    GfxClear();
    // The arithmetic for two black rectangles at 128 over white: 255 * 127/255 = 127, then 127 *
    // 127/255 = 63, which is 0x3F.
    Fill(kWhite);
    GfxSetBlend(1, 128);
    GfxRect(0, 0, 8, 8, kBlack, 1);
    GfxRect(0, 0, 8, 8, kBlack, 1);
    GfxSetBlend(0, 0);
    EXPECT_TRUE(Near(HeadlessPixel(4, 4), 0x3F3F3F));
}

TEST_F(PlatformDrawing, TextIsDrawnAtItsSizeAndUnderBlend) {
    // Counts the pixels that are not black in the top left 400 x 80 area. Comparing amounts of lit
    // pixels keeps the checks independent of exact glyph shapes.
    auto litPixels = [] {
        int lit = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 400; ++x) lit += HeadlessPixel(x, y) != kBlack;
        }
        return lit;
    };
    GfxSetFontSize(16);
    GfxPrint(0, 0, GfxColor(255, 255, 255), "Now Loading... %d", 42);
    int small = litPixels();
    EXPECT_GT(small, 50);
    // The small text has to go first, or its pixels would be counted together with the large text.
    GfxClear();
    GfxSetFontSize(32);
    GfxPrint(0, 0, GfxColor(255, 255, 255), "Now Loading... %d", 42);
    // Twice the size means about twice the width and twice the height, so roughly four times the
    // pixels. Asking for more than double leaves room for rounding of the glyphs.
    EXPECT_GT(litPixels(), small * 2);
    GfxClear();
    // A blend value of 0 makes the text wholly transparent, so on a cleared screen the count must
    // be exactly zero.
    GfxSetBlend(1, 0);
    GfxPrint(0, 0, GfxColor(255, 255, 255), "CG MODE");
    GfxSetBlend(0, 0);
    EXPECT_EQ(litPixels(), 0);
}

// The second corner is exclusive: (10, 10) to (20, 15) covers columns 10 to 19 and rows 10 to 14.
// The checks take the first and last pixel inside and the neighbours just outside.
TEST_F(PlatformDrawing, RectanglesLeaveOutTheRightAndBottomEdges) {
    GfxRect(10, 10, 20, 15, kWhite, 1);
    EXPECT_EQ(HeadlessPixel(10, 10), kWhite);
    EXPECT_EQ(HeadlessPixel(19, 14), kWhite);
    EXPECT_EQ(HeadlessPixel(20, 10), kBlack);
    EXPECT_EQ(HeadlessPixel(10, 15), kBlack);
    EXPECT_EQ(HeadlessPixel(9, 10), kBlack);
    EXPECT_EQ(HeadlessPixel(10, 9), kBlack);

    GfxClear();
    // A last argument of 0 draws the outline instead of a filled area. The edges run along columns
    // 30 and 39 and rows 30 and 34.
    GfxRect(30, 30, 40, 35, GfxColor(0, 255, 0), 0);
    for (auto [x, y] : {std::pair{30, 30}, {39, 30}, {30, 34}, {39, 34}, {35, 30}, {30, 32}}) {
        EXPECT_EQ(HeadlessPixel(x, y), kGreen) << x << "," << y;
    }
    // The first point is inside the outline and must stay empty; the other three lie on the
    // excluded right column and bottom row.
    for (auto [x, y] : {std::pair{35, 32}, {40, 30}, {30, 35}, {40, 35}}) {
        EXPECT_EQ(HeadlessPixel(x, y), kBlack) << x << "," << y;
    }

    // Empty and reversed rectangles cover nothing.
    GfxClear();
    GfxRect(50, 50, 50, 60, kWhite, 1);
    // Here x1 is 60 and x2 is 55. The point (57, 65) checked below would turn white if the corners
    // were swapped into order.
    GfxRect(60, 60, 55, 70, kWhite, 1);
    // All four edges of this outline lie far off the screen, so no part of it may show, however
    // large the coordinates are.
    GfxRect(-100000, -100000, 100000, 100000, kRed, 0);
    EXPECT_EQ(HeadlessPixel(50, 50), kBlack);
    EXPECT_EQ(HeadlessPixel(57, 65), kBlack);
}

TEST_F(PlatformDrawing, ColoursClampTheirComponents) {
    EXPECT_EQ(GfxColor(255, 128, 0), 0xFF8000u);
    // Each component is limited to 0..255 before packing: -5 becomes 00, 300 becomes FF and 17 is
    // 11 in hexadecimal. Unclamped, a component could spill into its neighbour's bits.
    EXPECT_EQ(GfxColor(-5, 300, 17), 0x00FF11u);
}

// The strip red, green, blue, white, drawn every way that mirrors it.
TEST_F(PlatformDrawing, MirroringAndStretching) {
    // WritePicture saves PNG data whatever the name says, so loading this file relies on its
    // contents and not on the extension.
    WritePicture("rgbw.gd1", 4, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    ImageHandle strip = GfxLoadImage("rgbw.gd1");
    ASSERT_GT(strip, 0);
    // Each way of drawing gets rows of its own, so a single buffer holds all the results for the
    // loop below.
    GfxDraw(0, 0, strip, 1);
    GfxDrawMirrored(0, 1, strip, 1);
    GfxDrawStretched(4, 2, 0, 3, strip, 1);   // x1 > x2: mirrored
    GfxDrawStretched(0, 3, 8, 5, strip, 1);   // doubled
    GfxDrawRotated(2, 6, 1.0, 0.0, strip, 1, 1);  // centred, mirrored, not turned
    const std::uint32_t forward[] = {kRed, kGreen, kBlue, kWhite};
    // For x = 1 the forward colour is green and the mirrored one is forward[2], blue. In the
    // doubled strip source pixel 1 fills columns 2 and 3, checked on row 3 and row 4. The rotated
    // strip, one pixel high and centred on y 6, lands on row 5.
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(HeadlessPixel(x, 0), forward[x]) << x;
        EXPECT_EQ(HeadlessPixel(x, 1), forward[3 - x]) << x;
        EXPECT_EQ(HeadlessPixel(x, 2), forward[3 - x]) << x;
        EXPECT_EQ(HeadlessPixel(2 * x, 3), forward[x]) << x;
        EXPECT_EQ(HeadlessPixel(2 * x + 1, 4), forward[x]) << x;
        EXPECT_EQ(HeadlessPixel(x, 5), forward[3 - x]) << x;
    }
    EXPECT_EQ(HeadlessPixel(8, 3), kBlack);
}

// An 8 x 8 picture of four coloured quarters, turned half way round and scaled.
TEST_F(PlatformDrawing, RotationTurnsAroundTheCentre) {
    std::vector<std::uint32_t> px(64);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Upper left is red, upper right green, lower left blue and lower right white, so any
            // turn or flip can be told from the corners.
            px[y * 8 + x] = y < 4 ? (x < 4 ? 0xFFFF0000 : 0xFF00FF00) : (x < 4 ? 0xFF0000FF : 0xFFFFFFFF);
        }
    }
    WritePicture("quarters.gd1", 8, 8, px);
    ImageHandle q = GfxLoadImage("quarters.gd1");
    // Centred on 100, the 8 pixels cover 96..103, and a half turn sends column x to 199 - x: 97
    // and 102 change places. The angle is in radians.
    GfxDrawRotated(100, 100, 1.0, M_PI, q, 1, 0);
    EXPECT_EQ(HeadlessPixel(97, 97), kWhite);   // the lower right quarter now upper left
    EXPECT_EQ(HeadlessPixel(102, 102), kRed);
    EXPECT_EQ(HeadlessPixel(102, 97), kBlue);
    EXPECT_EQ(HeadlessPixel(97, 102), kGreen);

    GfxClear();
    GfxDrawRotated(200, 100, 2.0, M_PI / 2, q, 1, 0);  // a quarter turn clockwise, doubled
    EXPECT_EQ(HeadlessPixel(193, 93), kBlue);
    EXPECT_EQ(HeadlessPixel(206, 93), kRed);
    EXPECT_EQ(HeadlessPixel(206, 106), kGreen);
    EXPECT_EQ(HeadlessPixel(193, 106), kWhite);
    EXPECT_EQ(HeadlessPixel(191, 100), kBlack);  // 16 pixels wide: 192..207
    EXPECT_EQ(HeadlessPixel(208, 100), kBlack);

    GfxClear();
    // A half turn reverses both axes and the mirroring reverses the horizontal one again, so only
    // the vertical flip is left.
    GfxDrawRotated(100, 100, 1.0, M_PI, q, 1, 1);  // mirrored, then turned: upside down
    EXPECT_EQ(HeadlessPixel(97, 97), kBlue);
    EXPECT_EQ(HeadlessPixel(102, 102), kGreen);

    GfxClear();
    // The target covers columns 300..315 and rows 100..115. At (303, 103) the source column is 3 /
    // 2 = 1 and the row is 7 - 3 / 2 = 6, in the blue quarter.
    GfxDrawStretched(300, 116, 316, 100, q, 1);  // y1 > y2: upside down, doubled
    EXPECT_EQ(HeadlessPixel(303, 103), kBlue);
    EXPECT_EQ(HeadlessPixel(312, 103), kWhite);
    EXPECT_EQ(HeadlessPixel(303, 112), kRed);
    EXPECT_EQ(HeadlessPixel(312, 112), kGreen);

    GfxClear();
    // A scale of zero and an angle that is not a number must both draw nothing. The pixel checked
    // is the centre, which a normal draw would cover.
    GfxDrawRotated(100, 100, 0.0, 0.0, q, 1, 0);
    GfxDrawRotated(100, 100, 1.0, NAN, q, 1, 0);
    EXPECT_EQ(HeadlessPixel(100, 100), kBlack);
}

// Six 2 x 2 tiles in 3 columns and 2 rows, each of its own colour.
TEST_F(PlatformDrawing, TilesAreCutRowByRow) {
    const std::uint32_t colours[6] = {0xFF100000, 0xFF200000, 0xFF300000, 0xFF400000, 0xFF500000, 0xFF600000};
    std::vector<std::uint32_t> px(6 * 4);
    for (int y = 0; y < 4; ++y) {
        // The tile number counts along a row before going down: x = 5, y = 3 gives (3 / 2) * 3 + 5
        // / 2 = 5, the last tile.
        for (int x = 0; x < 6; ++x) px[y * 6 + x] = colours[(y / 2) * 3 + x / 2];
    }
    WritePicture("sheet.gd1", 6, 4, px);
    ImageHandle tiles[8];
    // A marker value that the loader would not hand out here, so an entry left alone can be told
    // from one set to -1.
    for (ImageHandle& t : tiles) t = 777;
    // The arguments ask for 7 tiles from a grid of 3 columns and 2 rows, each tile 2 x 2. The one
    // too many does not make the call fail.
    ASSERT_EQ(GfxLoadImageTiles("sheet.gd1", 7, 3, 2, 2, 2, tiles), 0);
    for (int k = 0; k < 6; ++k) {
        ASSERT_GT(tiles[k], 0) << k;
        GfxClear();
        GfxDraw(10, 10, tiles[k], 1);
        // The mask takes off the alpha byte, because HeadlessPixel reports colour as 0xRRGGBB.
        EXPECT_EQ(HeadlessPixel(10, 10), colours[k] & 0xFFFFFF) << k;
        EXPECT_EQ(HeadlessPixel(11, 11), colours[k] & 0xFFFFFF) << k;
        EXPECT_EQ(HeadlessPixel(12, 10), kBlack) << k;
        EXPECT_EQ(HeadlessPixel(10, 12), kBlack) << k;
        // Mirrored, a tile still shows itself, not its neighbour on the sheet.
        GfxDrawMirrored(20, 10, tiles[k], 1);
        EXPECT_EQ(HeadlessPixel(20, 10), colours[k] & 0xFFFFFF) << k;
    }
    EXPECT_EQ(tiles[6], -1);   // asked for more tiles than the grid holds
    EXPECT_EQ(tiles[7], 777);  // past the count: untouched

    // A picture smaller than the grid: tiles that lie outside it are invalid.
    ImageHandle big[4];
    // The 2 x 2 grid of 4 x 4 tiles would need 8 x 8 pixels, but the sheet has 6 x 4. Tile 1 spans
    // columns 4..7, of which 4 and 5 exist; tiles 2 and 3 begin at row 4, past the last row.
    ASSERT_EQ(GfxLoadImageTiles("sheet.gd1", 4, 2, 2, 4, 4, big), 0);
    EXPECT_GT(big[0], 0);
    EXPECT_GT(big[1], 0);  // half inside: the part inside is kept
    EXPECT_EQ(big[2], -1);
    EXPECT_EQ(big[3], -1);
}

TEST_F(PlatformDrawing, PathsTakeBackslashesAndAnyCase) {
    WriteFilled("tessabmp/se/dot.gd1", 1, 1, 0xFF00FF00);
    for (const char* path : {"tessabmp\\se\\dot.gd1", "tessabmp/se/dot.gd1", "TessaBmp\\SE\\Dot.GD1"}) {
        ImageHandle h = GfxLoadImage(path);
        EXPECT_GT(h, 0) << path;
        // Without clearing, the green pixel of an earlier path would hide a failed load.
        GfxClear();
        GfxDraw(0, 0, h, 1);
        EXPECT_EQ(HeadlessPixel(0, 0), kGreen) << path;
    }
}

// A companion "_a" picture supplies the alpha channel: its brightness is the opacity.
TEST_F(PlatformDrawing, CompanionAlphaFile) {
    // All three pixels are the same opaque red, so any difference on the screen comes from the
    // companion: brightness 0 leaves white, 128 blends to 0xFF7F7F and 255 gives full red.
    WritePicture("glow.gd1", 3, 1, {0xFFFF0000, 0xFFFF0000, 0xFFFF0000});
    WritePicture("glow_a.gd1", 3, 1, {0xFF000000, 0xFF808080, 0xFFFFFFFF});
    ImageHandle h = GfxLoadImage("glow.gd1");
    Fill(kWhite);
    GfxDraw(0, 0, h, 1);
    EXPECT_EQ(HeadlessPixel(0, 0), kWhite);
    EXPECT_TRUE(Near(HeadlessPixel(1, 0), 0xFF7F7F));
    EXPECT_EQ(HeadlessPixel(2, 0), kRed);
}

TEST_F(PlatformDrawing, BadFilesAndHandlesDrawNothing) {
    WriteBytes("garbage.gd1", "this is not a picture at all");
    WriteBytes("empty.gd1", "");
    WriteFilled("ok.gd1", 2, 2, 0xFFFFFFFF);
    EXPECT_EQ(GfxLoadImage("missing.gd1"), -1);
    EXPECT_EQ(GfxLoadImage("garbage.gd1"), -1);
    EXPECT_EQ(GfxLoadImage("empty.gd1"), -1);
    EXPECT_EQ(GfxLoadImage(""), -1);
    EXPECT_EQ(GfxLoadImage(nullptr), -1);
    // The entries start at 5 so that the -1 found afterwards proves a failed load still fills the
    // table.
    ImageHandle table[3] = {5, 5, 5};
    EXPECT_EQ(GfxLoadImageTiles("missing.gd1", 3, 3, 1, 1, 1, table), -1);
    for (ImageHandle h : table) EXPECT_EQ(h, -1);
    EXPECT_EQ(GfxLoadImageTiles("ok.gd1", 3, 0, 1, 1, 1, table), -1);
    EXPECT_EQ(GfxLoadImageTiles("ok.gd1", 3, 3, 1, 1, 1, nullptr), -1);

    ImageHandle freed = GfxLoadImage("ok.gd1");
    ASSERT_GT(freed, 0);
    EXPECT_EQ(GfxFreeImage(freed, 0), 0);
    EXPECT_EQ(GfxFreeImage(freed, 0), -1);
    ImageHandle reloaded = GfxLoadImage("ok.gd1");  // may take the freed slot
    // Even if the slot is used again, the handle must differ. Otherwise an old handle kept by a
    // caller would reach the new picture.
    EXPECT_NE(reloaded, freed);

    // Covers zero, negative numbers, numbers beyond any loaded picture and a handle already freed.
    // Each must be harmless to draw with and be refused by GfxFreeImage.
    for (ImageHandle h : {0, -1, -12345, 12345, 0x7FFFFFFF, freed}) {
        SCOPED_TRACE(h);
        GfxDraw(0, 0, h, 1);
        GfxDrawMirrored(0, 0, h, 0);
        GfxDrawStretched(0, 0, 50, 50, h, 1);
        GfxDrawRotated(20, 20, 2.0, 1.0, h, 1, 1);
        EXPECT_EQ(GfxFreeImage(h, 0), -1);
    }
    EXPECT_EQ(HeadlessPixel(0, 0), kBlack);
    EXPECT_EQ(HeadlessPixel(20, 20), kBlack);

    GfxFreeAllImages(0);
    // The handle was valid until GfxFreeAllImages, which must end it just as a single free does.
    GfxDraw(0, 0, reloaded, 1);
    EXPECT_EQ(HeadlessPixel(0, 0), kBlack);
}

TEST_F(PlatformDrawing, BackBufferKeepsItsPixelsUntilCleared) {
    GfxRect(0, 0, 10, 10, kRed, 1);
    // Presenting twice would bring up a stale picture if two buffers took turns; the red must
    // survive both calls.
    GfxPresent();
    GfxPresent();
    EXPECT_EQ(HeadlessPixel(5, 5), kRed);
    GfxClear();
    EXPECT_EQ(HeadlessPixel(5, 5), kBlack);
    // Reads outside the 640 x 480 screen give 0 rather than touching memory: -1 is just before the
    // first column and 640 just after the last.
    EXPECT_EQ(HeadlessPixel(-1, 0), 0u);
    EXPECT_EQ(HeadlessPixel(640, 0), 0u);
}

TEST_F(PlatformDrawing, NullDrawDrawsNothing) {
    WriteFilled("white.gd1", 4, 4, 0xFFFFFFFF);
    ImageHandle h = GfxLoadImage("white.gd1");
    ASSERT_GT(h, 0);  // loading still works: the game keeps its handles
    GfxRect(0, 0, 4, 4, kRed, 1);
    // The red rectangle has to be drawn before this switch. It is still there at the end, which
    // shows that even GfxClear is skipped in this mode.
    HeadlessSetNullDraw(true);
    GfxClear();
    GfxDraw(0, 0, h, 1);
    GfxRect(0, 0, 2, 2, kGreen, 1);
    GfxPrint(0, 0, kWhite, "text");
    HeadlessSetNullDraw(false);
    EXPECT_EQ(HeadlessPixel(0, 0), kRed);
}

TEST_F(PlatformDrawing, ScreenshotIsTheBackBufferAsPng) {
    WriteStrip();
    Fill(kWhite);
    GfxDraw(0, 0, GfxLoadImage("strip.png"), 0);  // leaves alpha 0 behind in the buffer
    ASSERT_TRUE(GfxWriteScreenshot("shot.png"));
    SDL_Surface* s = IMG_Load("shot.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 640);
    EXPECT_EQ(s->h, 480);
    // Converted to a fixed format, so the reads below see 0xAARRGGBB whatever layout the PNG was
    // decoded to.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    auto at = [&](int x, int y) {
        // The pitch is in bytes and may include padding, so the row is found on a byte pointer
        // before the cast to 32-bit pixels.
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch)[x];
    };
    // The alpha must read FF although the draw left 0 in the buffer; a screenshot with see-through
    // spots would fail here.
    EXPECT_EQ(at(0, 0), 0xFF000000u);
    EXPECT_EQ(at(2, 0), 0xFF00FF00u);
    EXPECT_EQ(at(100, 100), 0xFFFFFFFFu);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    // The missing folders are not created for the caller; the write just reports failure.
    EXPECT_FALSE(GfxWriteScreenshot("no/such/folder/shot.png"));
}

}  // namespace
