/*
 * Fills the shared assets object with image and sound handles, driven by constant tables that pair
 * a file path with the place its handles go. LoadSheets walks the tables of tiled images, while
 * single pictures, effects and music are stored directly. The order of rows sets only the loading
 * order; the destination written in each row decides which handle or monster kind the file serves.
 * The drawing and sound code elsewhere reads those handles from assets, so each loader has to run
 * before the first use of what it fills.
 */
#include "shell/catalogue.h"

#include <iterator>

#include "common/assets.h"

namespace {

struct SheetFile {
    const char* path;
    // The grid is columns by rows, with width and height the size of one tile in pixels. The count
    // may be smaller than the grid: a monster sheet takes 17 tiles from 6 * 3 = 18 cells.
    int count, columns, rows, width, height;
    // Where the handles go, one per tile, so the array behind it needs room for at least count
    // entries.
    ImageHandle* table;
};

// Kind numbers of the monster sheets, as they follow each other in the catalogue.
constexpr SheetFile kSheets[] = {
    {"tessabmp\\acoall.gd1", 32, 6, 6, 128, 128, assets.heroSheet},
    {"tessabmp\\algall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[0]},
    {"tessabmp\\encall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[1]},
    {"tessabmp\\fablall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[2]},
    {"tessabmp\\flogall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[3]},
    {"tessabmp\\gokiall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[4]},
    {"tessabmp\\gokibigall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[5]},
    {"tessabmp\\hidoraall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[6]},
    {"tessabmp\\mandoraall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[7]},
    {"tessabmp\\marlinall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[8]},
    {"tessabmp\\penomenaall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[9]},
    {"tessabmp\\polinall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[10]},
    {"tessabmp\\popolinall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[11]},
    {"tessabmp\\taraflogall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[12]},
    {"tessabmp\\wilall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[23]},
    {"tessabmp\\lunaall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[24]},
    {"tessabmp\\eldwilall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[25]},
    {"tessabmp\\lunadall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[26]},
    {"tessabmp\\lunabigall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[27]},
    {"tessabmp\\juujiall.gd1", 24, 6, 4, 64, 64, assets.juujiSheet},
    {"tessabmp\\ball.gd1", 32, 8, 4, 64, 64, assets.ballSheet},
    {"tessabmp\\hipdann.gd1", 12, 6, 2, 128, 128, assets.hipdannSheet},
    {"tessabmp\\doroall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[22]},
    {"tessabmp\\sporeall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[13]},
    {"tessabmp\\spore2all.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[14]},
    {"tessabmp\\hebiall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[15]},
    {"tessabmp\\hebi2all.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[16]},
    {"tessabmp\\hebi3all.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[17]},
    {"tessabmp\\mandora2all.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[18]},
    {"tessabmp\\ougonall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[19]},
    // The large polin and flog draw from tables of their own.
    {"tessabmp\\polinall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[20]},
    {"tessabmp\\flogall.gd1", 17, 6, 3, 128, 128, assets.monsterSheets[21]},
};

// The defeat pictures in gallery order, which is also the kind order.
constexpr const char* kDefeatPictures[28] = {
    "tessabmp\\algaco.gd1",     "tessabmp\\encaco.gd1",     "tessabmp\\fablaco.gd1",
    "tessabmp\\flogaco.gd1",    "tessabmp\\gokiaco.gd1",    "tessabmp\\gokibigaco.gd1",
    "tessabmp\\hidoraaco.gd1",  "tessabmp\\mandoraaco.gd1", "tessabmp\\marlinaco.gd1",
    "tessabmp\\penomenaaco.gd1", "tessabmp\\polinaco.gd1",  "tessabmp\\popolinaco.gd1",
    "tessabmp\\taraflogaco.gd1", "tessabmp\\sporeaco.gd1",  "tessabmp\\spore2aco.gd1",
    "tessabmp\\hebiaco.gd1",    "tessabmp\\hebi2aco.gd1",   "tessabmp\\hebi3aco.gd1",
    "tessabmp\\mandora2aco.gd1", "tessabmp\\ougonaco.gd1",  "tessabmp\\bigpolinaco.gd1",
    "tessabmp\\bigflogaco.gd1", "tessabmp\\doroaco.gd1",    "tessabmp\\wilaco.gd1",
    "tessabmp\\lunaaco.gd1",    "tessabmp\\eldwilaco.gd1",  "tessabmp\\lunadaco.gd1",
    "tessabmp\\lunabigaco.gd1",
};

// The title draws its logo turned and the gallery's thumbnails without their transparency.
constexpr const char* kTitleLogoPicture = "tessabmp\\acotitle.gd1";
// Both paths are named because kInterfaceSheets and LoadTitleDrawingAhead must give the platform
// the same file.
constexpr const char* kGalleryThumbsPicture = "tessabmp\\acomon.gd1";

// Rows with a count of 1 point at a lone handle, which serves as a table of one. The letter sheet
// has to keep its later tiles: the level-up banner reads up to style 78 plus letter 21, tile 99 of
// the 107.
constexpr SheetFile kInterfaceSheets[] = {
    {kGalleryThumbsPicture, 29, 4, 8, 70, 53, assets.galleryThumbs},
    {"tessabmp\\alffonts.gd1", 107, 13, 9, 32, 32, assets.letterGlyphs},
    {"tessabmp\\numfonts.gd1", 40, 10, 4, 32, 32, assets.digitGlyphs},
    {"tessabmp\\hiru.gd1", 2, 1, 2, 128, 32, assets.hiruImages},
    {"tessabmp\\bless.gd1", 2, 1, 2, 128, 32, assets.blessImages},
    {"tessabmp\\guro.gd1", 2, 1, 2, 128, 32, assets.guroImages},
    {"tessabmp\\holy.gd1", 2, 1, 2, 128, 32, assets.holyImages},
    {"tessabmp\\warp.gd1", 6, 3, 2, 128, 128, assets.warpFrames},
    {"tessabmp\\yajirusi.gd1", 30, 10, 3, 48, 48, assets.arrowFrames},
    {kTitleLogoPicture, 1, 1, 1, 470, 320, &assets.titleLogo},
    {"tessabmp\\tatiaco.gd1", 1, 1, 1, 129, 320, &assets.titlePicture},
};

// The handle points straight into assets, so one loop can store every effect without knowing which
// sound it is.
struct SoundFile {
    const char* path;
    SoundHandle* handle;
};

constexpr SoundFile kEffects[] = {
    {"bmp\\se\\die.sed", &assets.sndDie},         {"bmp\\se\\item.sed", &assets.sndItem},
    {"bmp\\se\\senntaku.sed", &assets.sndSenntaku}, {"bmp\\se\\select.sed", &assets.sndSelect},
    {"bmp\\se\\th.sed", &assets.sndTh},           {"bmp\\se\\bomb.sed", &assets.sndBomb},
    {"bmp\\se\\cancel.sed", &assets.sndCancel},   {"bmp\\se\\takara.sed", &assets.sndTakara},
};

void LoadSheets(const SheetFile* sheets, int n) {
    for (int i = 0; i < n; ++i) {
        // The row's position plays no part in where its tiles land: the row right after
        // monsterSheets[12] fills monsterSheets[23].
        const SheetFile& s = sheets[i];
        GfxLoadImageTiles(s.path, s.count, s.columns, s.rows, s.width, s.height, s.table);
    }
}

}  // namespace

// Has to run before RunLoadingScreen, which draws assets.loadingPicture from its first frame.
void LoadImageCatalogue() {
    LoadSheets(kSheets, static_cast<int>(std::size(kSheets)));
    // Here, unlike in the sheet tables, position matters: i is also the kind that the defeat scene
    // looks up in galleryPictures. Entry 20 is the large polin's picture, matching
    // monsterSheets[20], so moving a path would show the wrong monster.
    for (int i = 0; i < 28; ++i)
        GfxLoadImageTiles(kDefeatPictures[i], 1, 1, 1, 640, 480, &assets.galleryPictures[i]);
    LoadSheets(kInterfaceSheets, static_cast<int>(std::size(kInterfaceSheets)));
    assets.loadingPicture = GfxLoadImage("tessabmp\\vact.gd1");
}

// Works from paths alone and changes nothing in assets; the handles themselves come from
// LoadImageCatalogue.
void LoadTitleDrawingAhead() {
    GfxLoadImageAhead(kTitleLogoPicture);
    GfxLoadImageAhead(kGalleryThumbsPicture);
}

// The loading screen calls this before it draws any of the bar, and LoadMusic once the bar has
// reached 340.
void LoadSoundEffects() {
    for (const SoundFile& s : kEffects) *s.handle = SndLoad(s.path, 3);
}

// Only entry 1 is filled here. The defeat scene and the pause menu stop every entry of
// musicTracks, so neither depends on which index holds the music.
void LoadMusic() { assets.musicTracks[1] = SndLoad("bmp\\t2.sed", 3); }
