// A picture is decoded once for the run and its sheet taken again by later loads of the same
// file: what a load shows must still be the file as it is on disk, and handles must stay apart.
#include <filesystem>

#include "platform_fixture.h"

namespace {

class PictureReuse : public PlatformTest {
protected:
    // The colour a picture shows at its top-left pixel, drawn at (0, 0) and mirrored at (100, 0).
    static std::uint32_t Shown(ImageHandle h) {
        GfxClear();
        GfxDraw(0, 0, h, 1);
        return HeadlessPixel(0, 0);
    }
    static std::uint32_t ShownMirrored(ImageHandle h) {
        GfxClear();
        GfxDrawMirrored(100, 0, h, 1);
        return HeadlessPixel(100, 0);
    }

    // Replaces a file by a new one of the same size (another inode), as an editor would.
    static void ReplaceFilled(const std::string& path, int w, int h, std::uint32_t argb) {
        WriteFilled("replacement.png", w, h, argb);
        std::filesystem::rename("replacement.png", path);
    }
};

TEST_F(PictureReuse, LoadsOfOneFileAreSeparateHandles) {
    WriteFilled("pic.gd1", 4, 4, 0xFFFF0000);
    ImageHandle a = GfxLoadImage("pic.gd1");
    ImageHandle b = GfxLoadImage("PIC.GD1");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(Shown(a), kRed);
    EXPECT_EQ(Shown(b), kRed);

    // Releasing one leaves the other as it was.
    EXPECT_EQ(GfxFreeImage(a, 0), 0);
    EXPECT_EQ(Shown(a), kBlack);
    EXPECT_EQ(Shown(b), kRed);
    EXPECT_EQ(ShownMirrored(b), kRed);

    // Released by all, then loaded again.
    EXPECT_EQ(GfxFreeImage(b, 0), 0);
    ImageHandle c = GfxLoadImage("pic.gd1");
    ASSERT_GT(c, 0);
    EXPECT_EQ(Shown(c), kRed);
    EXPECT_EQ(GfxFreeImage(a, 0), -1);
    EXPECT_EQ(GfxFreeImage(b, 0), -1);

    // After every picture is released, loading starts afresh.
    GfxFreeAllImages(0);
    EXPECT_EQ(Shown(c), kBlack);
    ImageHandle d = GfxLoadImage("pic.gd1");
    EXPECT_EQ(Shown(d), kRed);
}

// A file changed on disk is decoded again, whether its picture is still in use or not.
TEST_F(PictureReuse, ChangedFilesAreReadAgain) {
    struct Case {
        const char* what;
        bool keepFirst;  // the first load stays in use while the file changes
        bool sameSize;   // replaced by a file of the same size, else rewritten larger in place
    };
    const Case cases[] = {
        {"released, replaced", false, true},
        {"released, rewritten", false, false},
        {"in use, replaced", true, true},
        {"in use, rewritten", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFilled("pic.gd1", 4, 4, 0xFFFF0000);
        ImageHandle first = GfxLoadImage("pic.gd1");
        ASSERT_EQ(Shown(first), kRed);
        if (!c.keepFirst) GfxFreeImage(first, 0);
        if (c.sameSize) {
            ReplaceFilled("pic.gd1", 4, 4, 0xFF0000FF);
        } else {
            WriteFilled("pic.gd1", 6, 6, 0xFF0000FF);
        }
        ImageHandle second = GfxLoadImage("pic.gd1");
        EXPECT_EQ(Shown(second), kBlue);
        EXPECT_EQ(ShownMirrored(second), kBlue);
        if (c.keepFirst) {
            EXPECT_EQ(Shown(first), kRed);
        }
        GfxFreeAllImages(0);
    }
}

// The alpha companion belongs to the picture: a change to it alone is seen too.
TEST_F(PictureReuse, ChangedCompanionIsReadAgain) {
    WriteFilled("glow.gd1", 2, 2, 0xFFFF0000);
    ImageHandle h = GfxLoadImage("glow.gd1");
    EXPECT_EQ(Shown(h), kRed);
    GfxFreeImage(h, 0);
    WriteFilled("glow_a.gd1", 2, 2, 0xFF000000);  // fully clear
    h = GfxLoadImage("glow.gd1");
    Fill(kWhite);
    GfxDraw(0, 0, h, 1);
    EXPECT_EQ(HeadlessPixel(0, 0), kWhite);
}

TEST_F(PictureReuse, RemovedFileLoadsNothing) {
    WriteFilled("pic.gd1", 4, 4, 0xFFFF0000);
    ImageHandle h = GfxLoadImage("pic.gd1");
    GfxFreeImage(h, 0);
    std::filesystem::remove("pic.gd1");
    EXPECT_EQ(GfxLoadImage("pic.gd1"), -1);
    ImageHandle tiles[2] = {5, 5};
    EXPECT_EQ(GfxLoadImageTiles("pic.gd1", 2, 2, 1, 2, 4, tiles), -1);
    EXPECT_EQ(tiles[0], -1);
}

// Pictures named ahead are decoded a few rows at the start of each pass: whatever happened to
// the file meanwhile, a load shows it as it is on disk when loaded, as a load of a picture never
// named would.
TEST_F(PictureReuse, PicturesDecodedAheadAreTheFilesAsTheyAreWhenLoaded) {
    using Change = void (*)();
    struct Case {
        const char* what;
        Change before;           // done to the red 4 x 16 picture before it is named
        int passes;              // passes of 5 rows before the load
        Change after;            // done to the files after those passes
        std::uint32_t expected;  // at the top-left pixel; kBlack: the load fails
    };
    const Change none = [] {};
    const Case cases[] = {
        {"decoded ahead", none, 5, none, kRed},
        {"half decoded: its load finishes it", none, 2, none, kRed},
        {"replaced once decoded", none, 5, [] { ReplaceFilled("pic.gd1", 4, 16, 0xFF0000FF); }, kBlue},
        {"rewritten while half decoded", none, 2, [] { WriteFilled("pic.gd1", 6, 18, 0xFF0000FF); }, kBlue},
        {"an alpha companion added once decoded", none, 5, [] { WriteFilled("pic_a.gd1", 4, 16, 0xFF000000); },
         kWhite},
        {"removed once decoded", none, 5, [] { std::filesystem::remove("pic.gd1"); }, kBlack},
        {"not a PNG: decoded at its load",
         [] {
             SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 4, 16, 32, SDL_PIXELFORMAT_ARGB8888);
             SDL_FillRect(bmp, nullptr, 0xFF00FF00);
             SDL_SaveBMP(bmp, "pic.gd1");
             SDL_FreeSurface(bmp);
         },
         5, none, kGreen},
    };
    HeadlessSetDecodeAhead(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("pic_a.gd1");
        WriteFilled("pic.gd1", 4, 16, 0xFFFF0000);
        c.before();
        EXPECT_EQ(GfxLoadImageAhead("pic.gd1"), 0);
        for (int i = 0; i < c.passes; ++i) ProcessMessage();
        c.after();
        ImageHandle h = GfxLoadImage("pic.gd1");
        EXPECT_EQ(h > 0, c.expected != kBlack);
        Fill(kWhite);
        GfxDraw(0, 0, h, 1);
        EXPECT_EQ(HeadlessPixel(0, 0), c.expected == kBlack ? kWhite : c.expected);
        GfxFreeAllImages(0);
    }
}

// A picture loaded already and then named ahead has its whole keyed picture made for the draws
// that scale, turn or blend it: such a draw shows the file as it is when drawn.
TEST_F(PictureReuse, LoadedPicturesNamedAheadDrawTurnedAsTheyAre) {
    struct Case {
        const char* what;
        int passes;     // passes of 5 rows between the naming and the turned draw; 16 rows
        bool rewrite;   // the file is rewritten blue after those passes
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"made ahead", 5, false, kRed},
        {"half made: the draw finishes it", 2, false, kRed},
        {"rewritten once made: the loaded picture stays as loaded", 5, true, kRed},
    };
    HeadlessSetDecodeAhead(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFilled("pic.gd1", 4, 16, 0xFFFF0000);
        ImageHandle h = GfxLoadImage("pic.gd1");
        EXPECT_EQ(GfxLoadImageAhead("pic.gd1"), 0);
        for (int i = 0; i < c.passes; ++i) ProcessMessage();
        if (c.rewrite) ReplaceFilled("pic.gd1", 4, 16, 0xFF0000FF);
        Fill(kWhite);
        GfxDrawRotated(100, 100, 2.0, 0.5, h, 1, 0);
        EXPECT_EQ(HeadlessPixel(100, 100), c.expected);
        GfxFreeAllImages(0);
    }
}

// Names of files that are not there, or not pictures, and names forgotten when every picture
// is released, cost nothing and change nothing.
TEST_F(PictureReuse, PicturesNamedAheadThatCannotBeDecoded) {
    HeadlessSetDecodeAhead(1000);
    WriteBytes("broken.gd1", "\x89PNG\r\n\x1a\n not a picture after all");
    WriteFilled("pic.gd1", 4, 4, 0xFFFF0000);
    EXPECT_EQ(GfxLoadImageAhead("missing.gd1"), 0);
    EXPECT_EQ(GfxLoadImageAhead("broken.gd1"), 0);
    EXPECT_EQ(GfxLoadImageAhead("pic.gd1"), 0);
    GfxFreeAllImages(0);  // forgets them all
    ProcessMessage();
    EXPECT_EQ(GfxLoadImageAhead("missing.gd1"), 0);
    EXPECT_EQ(GfxLoadImageAhead("broken.gd1"), 0);
    ProcessMessage();
    EXPECT_EQ(GfxLoadImage("missing.gd1"), -1);
    EXPECT_EQ(GfxLoadImage("broken.gd1"), -1);
    ImageHandle h = GfxLoadImage("pic.gd1");
    EXPECT_EQ(Shown(h), kRed);
}

// One file cut in different ways: as tiles, whole, and as tiles of another size.
TEST_F(PictureReuse, OneFileAsTilesAndWhole) {
    // Left half red, right half green; the top-left pixel of the green half is blue.
    std::vector<std::uint32_t> px(4 * 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) px[y * 4 + x] = x < 2 ? 0xFFFF0000 : 0xFF00FF00;
    }
    px[2] = 0xFF0000FF;
    WritePicture("two.gd1", 4, 2, px);

    ImageHandle halves[2];
    ASSERT_EQ(GfxLoadImageTiles("two.gd1", 2, 2, 1, 2, 2, halves), 0);
    EXPECT_EQ(Shown(halves[0]), kRed);
    EXPECT_EQ(Shown(halves[1]), kBlue);
    EXPECT_EQ(ShownMirrored(halves[1]), kGreen);  // its top-right pixel

    ImageHandle whole = GfxLoadImage("two.gd1");
    EXPECT_EQ(Shown(whole), kRed);
    EXPECT_EQ(ShownMirrored(whole), kGreen);
    GfxClear();
    GfxDraw(0, 0, whole, 1);
    EXPECT_EQ(HeadlessPixel(2, 0), kBlue);

    ImageHandle quarters[4];
    ASSERT_EQ(GfxLoadImageTiles("two.gd1", 4, 4, 1, 1, 2, quarters), 0);
    const std::uint32_t expected[4] = {kRed, kRed, kBlue, kGreen};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Shown(quarters[k]), expected[k]) << k;
        EXPECT_EQ(ShownMirrored(quarters[k]), expected[k]) << k;
    }
    // The earlier cuts are untouched.
    EXPECT_EQ(Shown(halves[1]), kBlue);
    EXPECT_EQ(ShownMirrored(whole), kGreen);
}

}  // namespace
