// Shell state: the frame clock, the input words, the game flow and the play overlays.
#pragma once

#include <cstdint>

// The loop whose pass is running; the headless runner reports and waits on it.
enum class Screen : std::uint8_t { None, Loading, Title, Caption, Play, Defeat };

struct ShellState {
    Screen screen;
    std::uint32_t randState = 1;  // the generator's state: starts at 1, never reseeded

    // Frame clock and input
    std::uint32_t lastTick;
    std::uint32_t padHeld;
    std::uint32_t padPressed;
    std::uint32_t padPressedPrev;
    std::uint32_t frameCount;

    // Game flow
    std::uint8_t startPlay;
    std::uint8_t continueGame;
    std::uint8_t quitToTitle;

    // Title screen (reset on every entry)
    std::uint8_t titleState;
    std::uint8_t titleCursor;       // main menu 0..2
    std::uint8_t slotCursor;        // slot menu 0..3
    std::uint8_t difficultyCursor;  // difficulty menu 0..4
    std::uint8_t galleryColumn;     // 0..3
    std::uint8_t galleryRow;        // 0..6
    std::int32_t galleryTimer;      // frames of the picture view, for its fade
    std::int32_t titleFrame;        // t: 0 on the first frame
    float titleScroll;              // u: the background's scroll position

    // Play overlays
    std::uint8_t menuState;  // 0 playing, 1 pause menu, 2 status window
    std::int32_t menuCursor;
    std::int32_t statusWindowTimer;
    std::int32_t pauseAnim;
    std::int32_t statusAnim;

    // Defeat scene
    std::int32_t defeatPicture;
};
