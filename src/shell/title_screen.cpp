// The title screen: the splash over the scrolling snow panels, the main menu, the slot and
// difficulty menus, the gallery of defeat pictures and its picture view; and the
// "QUEST START" caption that opens a new game.
#include "shell/title_screen.h"

#include <cmath>

#include "common/assets.h"
#include "common/pad.h"
#include "game_state.h"
#include "platform/platform.h"
#include "save/save_files.h"
#include "shell/frame_loop.h"
#include "shell/game_flow.h"
#include "shell/glyph_text.h"
#include "world/parallax.h"
#include "world/truncate.h"

namespace {

constexpr std::uint8_t kSplash = 255, kMainMenu = 0, kSlotMenu = 1, kDifficultyMenu = 2,
                       kGallery = 8, kPictureView = 9;

constexpr int kGlyphSpacing = 20;
constexpr int kArrowX = 80;
constexpr int kArrowAbove = 6;  // the arrow stands 6 pixels above its entry's glyphs
constexpr int kBobHeight = 12;

// The background: divisor 3 on the sky slot, the other two slots off. Its two panels
// alternate, so the picture repeats every 1280 pixels of scrolled distance, 3840 of u. The
// scroll goes back by that much before it runs past the last of the twenty panels, and the
// screen looks exactly the same.
constexpr std::int32_t kTitleSkyDivisor = 3;
constexpr float kScrollStart = 1280.0f;
constexpr float kScrollStep = 0.5f;
constexpr float kScrollPeriod = 2.0f * kPanelWidth * kTitleSkyDivisor;

// t goes back to 0 long before it could overflow: once every 86 days, at a whole arrow cycle.
constexpr std::int32_t kFrameWrap = 1'500'000'000;

constexpr std::uint8_t kMainEntries = 3, kSlotEntries = kSlotCount, kDifficultyEntries = 5,
                       kGalleryColumns = 4, kGalleryRows = 7;
constexpr std::uint8_t kNormalDifficulty = 2;
constexpr int kGalleryFadeEnd = 255;  // the picture is drawn unblended from here on

struct MenuEntry {
    const char* text;
    int y;
};
constexpr int kEntryX = 130;
constexpr MenuEntry kMainMenuEntries[kMainEntries] = {
    {"GAME MODE", 280}, {"CG MODE", 330}, {"EXIT", 380}};
constexpr MenuEntry kDifficultyMenuEntries[kDifficultyEntries] = {
    {"VERY EASY", 245}, {"EASY", 290}, {"NORMAL", 335}, {"HARD", 380}, {"VERY HARD", 425}};
enum MainEntry : std::uint8_t { kGameMode, kCgMode, kExit };

// One slot menu row k at y 240 + 50 k.
constexpr int kSlotRowY = 240, kSlotRowStep = 50;
constexpr int kSlotDigitX = 210, kSlotStateX = 250, kSlotLevelLabelX = 350, kSlotLevelX = 410;

// The gallery: entry i in column i / 7 and row i mod 7.
constexpr int kThumbX = 80, kThumbY = 60, kThumbStepX = 140, kThumbStepY = 60;
constexpr int kGalleryArrowX = 30, kGalleryArrowY = 71;

constexpr std::uint32_t kSplashKeys = kPadConfirm | kPadBack | kPadUp | kPadDown;
constexpr std::uint32_t kCloseKeys = kPadBack | kPadConfirm | kPadMagic;

// "QUEST START": fades in for 128 frames, stands until 256, fades out, ends after 380.
constexpr int kCaptionX = 210, kCaptionY = 220;
constexpr std::int32_t kCaptionFadeIn = 128, kCaptionFadeOut = 256, kCaptionEnd = 380;

// The same picture, within the first period.
float WrapScroll(float u) {
    float r = std::fmod(u - kScrollStart, kScrollPeriod);
    if (!(r >= 0)) r = r < 0 ? r + kScrollPeriod : 0;  // below the start, or not a number
    return kScrollStart + r;
}

bool Pressed(std::uint32_t bits) { return (game.padPressed & bits) != 0; }

void Play(SoundHandle sound) { SndPlay(sound, 1, 1); }

void ClearPressed() { game.padPressed = 0; }

// Down and up move a cursor through `count` entries, wrapping at both ends.
void MoveCursor(std::uint8_t& cursor, std::uint8_t count, std::uint32_t next, std::uint32_t prev) {
    cursor %= count;
    if (Pressed(next)) {
        Play(assets.sndSelect);
        cursor = static_cast<std::uint8_t>((cursor + 1) % count);
    }
    if (Pressed(prev)) {
        Play(assets.sndSelect);
        cursor = static_cast<std::uint8_t>((cursor + count - 1) % count);
    }
}

// The entry under the cursor bobs.
int Bob() { return Trunc(kBobHeight * std::sin(game.titleFrame / 20.0)); }

void DrawArrow(int x, int y) {
    GfxDraw(x, y, assets.arrowFrames[(game.titleFrame / 5) % 30], 1);
}

void DrawDarkOverlay() {
    GfxSetBlend(1, 128);
    GfxRect(0, 0, 640, 480, GfxColor(0, 0, 0), 1);
    GfxSetBlend(0, 0);
}

int GalleryEntry() {
    return (game.galleryRow % kGalleryRows) + kGalleryRows * (game.galleryColumn % kGalleryColumns);
}

// Starting or continuing a game ends every lasting skill of the previous play.
void EndLastingSkills() {
    game.blessState = 0;
    game.blessTimer = 0;
    game.blessAfter = 0;
    game.blessBonus = 0;
    game.guroState = 0;
    game.guroTimer = 0;
    game.guroAfter = 0;
    game.guroBonus = 0;
    game.holyActive = 0;
    game.holyTimer = 0;
}

constexpr const char* kTitlePanels[2] = {"bmp\\12\\haik02.gd1", "bmp\\12\\haik03.gd1"};

// Releases whatever the three layer slots hold and puts the title panels into the sky slot.
void LoadTitleBackground() {
    GfxFreeImage(game.skyImages[0], 0);
    GfxFreeImage(game.skyImages[1], 0);
    GfxFreeImage(game.middleImage, 0);
    for (ImageHandle& strip : game.mapStrips) {
        GfxFreeImage(strip, 0);
        strip = -1;
    }
    game.middleImage = -1;
    game.skyImages[0] = GfxLoadImage(kTitlePanels[0]);
    game.skyImages[1] = GfxLoadImage(kTitlePanels[1]);
    game.skyDivisor = kTitleSkyDivisor;
    game.middleDivisor = kLayerOff;
    game.mapDivisor = kLayerOff;
}

void DrawTitleScene() {
    DrawParallaxLayer(SkyPanel, game.skyDivisor, game.titleScroll);
    DrawParallaxLayer(MiddlePanel, game.middleDivisor, game.titleScroll);
    DrawParallaxLayer(MapPanel, game.mapDivisor, game.titleScroll);
    GfxDraw(500, 140, assets.titlePicture, 1);
    double swing = std::sin(game.titleFrame / 24.0) / 12;
    GfxDrawRotated(315, 188, 1.1 + swing, swing, assets.titleLogo, 1, 0);
}

// The state blocks; those that may end the title screen return true when it is to return.

void GalleryBlock() {
    if (Pressed(kPadBack)) {
        Play(assets.sndCancel);
        game.titleState = kMainMenu;
        ClearPressed();
        return;
    }
    MoveCursor(game.galleryRow, kGalleryRows, kPadDown, kPadUp);
    MoveCursor(game.galleryColumn, kGalleryColumns, kPadRight, kPadLeft);

    DrawDarkOverlay();
    GfxSetFontSize(24);
    GfxPrint(290, 10, GfxColor(255, 255, 255), "CG MODE");
    for (int i = 0; i < kGalleryEntryCount; ++i) {
        ImageHandle thumb = game.galleryUnlocked[i] == 1 ? assets.galleryThumbs[i]
                                                         : assets.galleryThumbs[kGalleryEntryCount];
        GfxDraw(kThumbX + kThumbStepX * (i / kGalleryRows), kThumbY + kThumbStepY * (i % kGalleryRows),
                thumb, 0);
    }
    DrawArrow(kGalleryArrowX + kThumbStepX * game.galleryColumn,
              kGalleryArrowY + kThumbStepY * game.galleryRow);

    if (Pressed(kPadConfirm)) {
        if (game.galleryUnlocked[GalleryEntry()] == 1) {
            Play(assets.sndSenntaku);
            game.galleryTimer = 0;
            game.titleState = kPictureView;
        } else {
            Play(assets.sndCancel);
        }
        ClearPressed();
    }
}

void PictureViewBlock() {
    if (game.galleryTimer < kGalleryFadeEnd) game.galleryTimer += 1;
    DrawDarkOverlay();
    if (game.galleryTimer < kGalleryFadeEnd) {
        GfxSetBlend(1, game.galleryTimer);
        GfxDraw(0, 0, assets.galleryPictures[GalleryEntry()], 0);
        GfxSetBlend(0, 0);
    } else {
        GfxDraw(0, 0, assets.galleryPictures[GalleryEntry()], 0);
    }
    if (Pressed(kCloseKeys)) {
        Play(assets.sndCancel);
        game.titleState = kGallery;
        ClearPressed();
    }
}

// A new game in the chosen slot at the chosen difficulty.
void StartNewGame() {
    game.startPlay = 1;
    ResetNewGame();
    game.slotIndex = game.slotCursor;
    game.difficulty = game.difficultyCursor;
    SndPlay(assets.musicTracks[1], 3, 1);
    RunQuestStart();
    EndLastingSkills();
}

bool DifficultyBlock() {
    MoveCursor(game.difficultyCursor, kDifficultyEntries, kPadDown, kPadUp);
    if (Pressed(kPadConfirm)) {
        Play(assets.sndSenntaku);
        StartNewGame();
        return true;
    }
    if (Pressed(kPadBack)) {
        Play(assets.sndCancel);
        game.titleState = kSlotMenu;
        ClearPressed();
    }
    return false;
}

bool SlotBlock() {
    MoveCursor(game.slotCursor, kSlotEntries, kPadDown, kPadUp);
    if (Pressed(kPadConfirm)) {
        int slot = game.slotCursor;
        if (game.summaryMap[slot] != kEmptySlotMark) {
            game.slotIndex = slot;
            if (ReadSlot()) {
                Play(assets.sndSenntaku);
                game.startPlay = 1;
                game.continueGame = 1;
                EndLastingSkills();
                return true;
            }
            // The game file went missing or bad since the menu opened: the slot is empty now.
            Play(assets.sndCancel);
            game.summaryMap[slot] = kEmptySlotMark;
        } else {
            Play(assets.sndSenntaku);
            game.difficultyCursor = kNormalDifficulty;
            game.titleState = kDifficultyMenu;
        }
    }
    if (Pressed(kPadBack)) {
        Play(assets.sndCancel);
        game.titleState = kMainMenu;
        ClearPressed();
    }
    return false;
}

bool MainBlock() {
    MoveCursor(game.titleCursor, kMainEntries, kPadDown, kPadUp);
    if (Pressed(kPadConfirm)) {
        Play(assets.sndSenntaku);
        switch (game.titleCursor) {
        case kGameMode:
            ReadSlotSummaries();
            game.titleState = kSlotMenu;
            break;
        case kCgMode:
            game.titleState = kGallery;
            ClearPressed();
            break;
        default:
            return true;
        }
    }
    if (Pressed(kPadBack)) {
        Play(assets.sndCancel);
        game.titleState = kSplash;
        ClearPressed();
    }
    return false;
}

void SplashBlock() {
    if (Pressed(kSplashKeys)) {
        Play(assets.sndSenntaku);
        game.titleState = kMainMenu;
    }
}

void DrawMenuEntries(const MenuEntry* entries, std::uint8_t count, std::uint8_t cursor) {
    cursor %= count;
    DrawArrow(kArrowX, entries[cursor].y - kArrowAbove);
    for (std::uint8_t i = 0; i < count; ++i)
        DrawGlyphText(entries[i].text, kEntryX, entries[i].y + (i == cursor ? Bob() : 0),
                      kGlyphSpacing);
}

void DrawSlotMenu() {
    std::uint8_t cursor = game.slotCursor % kSlotEntries;
    DrawArrow(kArrowX, kSlotRowY + kSlotRowStep * cursor - kArrowAbove);
    for (int k = 0; k < kSlotCount; ++k) {
        int y = kSlotRowY + kSlotRowStep * k + (k == cursor ? Bob() : 0);
        DrawGlyphText("FILE", kEntryX, y, kGlyphSpacing);
        GfxDraw(kSlotDigitX, y, assets.digitGlyphs[k + 1], 1);
        if (game.summaryMap[k] == kEmptySlotMark) {
            DrawGlyphText("NEW GAME", kSlotStateX, y, kGlyphSpacing);
            continue;
        }
        DrawGlyphText("LOAD", kSlotStateX, y, kGlyphSpacing);
        DrawGlyphText("LV", kSlotLevelLabelX, y, kGlyphSpacing);
        int level = game.summaryLevel[k] < 0 ? 0 : game.summaryLevel[k] % 100;
        if (level > 9) {
            GfxDraw(kSlotLevelX, y, assets.digitGlyphs[level / 10], 1);
            GfxDraw(kSlotLevelX + kGlyphSpacing, y, assets.digitGlyphs[level % 10], 1);
        } else {
            GfxDraw(kSlotLevelX, y, assets.digitGlyphs[level], 1);
        }
    }
}

void DrawCurrentMenu() {
    switch (game.titleState) {
    case kMainMenu: DrawMenuEntries(kMainMenuEntries, kMainEntries, game.titleCursor); break;
    case kSlotMenu: DrawSlotMenu(); break;
    case kDifficultyMenu:
        DrawMenuEntries(kDifficultyMenuEntries, kDifficultyEntries, game.difficultyCursor);
        break;
    default: break;
    }
}

// Runs the state blocks in their fixed order; a state set by one block is seen by the blocks
// after it in the same frame. True when the title screen is to return.
bool RunStateBlocks() {
    if (game.titleState == kGallery) GalleryBlock();
    if (game.titleState == kPictureView) PictureViewBlock();
    if (game.titleState == kDifficultyMenu && DifficultyBlock()) return true;
    if (game.titleState == kSlotMenu && SlotBlock()) return true;
    if (game.titleState == kMainMenu && MainBlock()) return true;
    if (game.titleState == kSplash) SplashBlock();
    return false;
}

}  // namespace

void LoadTitleBackgroundAhead() {
    for (const char* panel : kTitlePanels) GfxLoadImageAhead(panel);
}

void RunTitleScreen() {
    game.quitToTitle = 0;
    game.startPlay = 0;
    GfxSetDrawTarget(-2);
    SysSetVSyncWait(0);
    game.padHeld = game.padPressed = game.padPressedPrev = 0;
    game.lastTick = static_cast<std::uint32_t>(SysNowMillis(0));
    LoadTitleBackground();
    GfxClear();

    game.titleState = kSplash;
    game.titleCursor = game.slotCursor = game.difficultyCursor = 0;
    game.galleryColumn = game.galleryRow = 0;
    game.galleryTimer = 0;
    game.titleFrame = -1;
    game.titleScroll = kScrollStart;

    for (;;) {
        game.screen = Screen::Title;
        if (ProcessMessage() != 0 || InKeyDown(1)) return;
        game.titleFrame = game.titleFrame + 1 >= kFrameWrap ? 0 : game.titleFrame + 1;
        WaitNextFrame();
        game.titleScroll += kScrollStep;
        if (!(game.titleScroll < kScrollStart + kScrollPeriod) || game.titleScroll < kScrollStart)
            game.titleScroll = WrapScroll(game.titleScroll);
        ReadPadEdges();

        DrawTitleScene();
        if (RunStateBlocks()) return;
        DrawCurrentMenu();
        GfxPresent();
    }
}

void RunQuestStart() {
    std::int32_t c = 0;
    for (;;) {
        game.screen = Screen::Caption;
        if (ProcessMessage() != 0) return;
        GfxClear();
        WaitNextFrame();
        c += 1;
        ReadPadEdges();

        if (c < kCaptionFadeIn) GfxSetBlend(1, 2 * c);
        else if (c >= kCaptionFadeOut) GfxSetBlend(1, 768 - 2 * c);
        DrawGlyphText("QUEST START", kCaptionX, kCaptionY, kGlyphSpacing);
        GfxSetBlend(0, 0);

        if (c > kCaptionEnd) return;
        GfxPresent();
    }
}
