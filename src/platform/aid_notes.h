// What the play aids say on screen: a steady marker while one acts ("Paused", "Fast 4x") and a
// short caption after a quick save or load ("Saved to slot 1"). The aids say it, on the game's
// thread (scripting.h: SysSetAidMarker, SysSayAidCaption); the backend that shows the game
// draws it over the picture it shows, never into the back buffer: screenshots, dumps and shots
// stay the game's own picture. The runner shows nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

// What is to be seen of the notes at a moment of the wall clock.
struct AidNotesView {
    std::string marker;  // empty: no aid acting
    std::string hint;    // beside the marker, the keys that go with it
    std::string caption;  // empty: none shown
    bool trouble = false;  // the caption says what could not be done
    int captionAlpha = 0;  // 255 while it is shown, less as it fades
    bool operator==(const AidNotesView&) const = default;
};

// The notes at nowMillis (any steady clock of the backend's, in milliseconds): a caption stays
// for kCaptionMillis from when it was first looked at, then fades over kFadeMillis. Called by
// the one thread that shows the picture.
AidNotesView AidNotesAt(std::uint32_t nowMillis);
inline constexpr std::uint32_t kCaptionMillis = 2000, kFadeMillis = 400;

// One note as a box of its own, drawn k times as large as its place in the 640 x 480 picture's
// units (options_drawing.cpp): ARGB, see-through where the panel is, in the options menu's
// letters and colours. The marker sits at the top right, the caption at the top centre, clear of
// the heroine's play. Null when it cannot be drawn.
enum class AidNoteKind { Marker, Caption };
SDL_Surface* DrawAidNote(const AidNotesView& view, AidNoteKind kind, int k, SDL_Rect& place);

// What a backend last drew of one note, to draw it again only when what it says changes.
struct AidNoteDrawn {
    std::string text, hint;
    bool trouble = false;
    int k = 0;
    // Whether the note differs from the one drawn (then taken as drawn); its text is empty when
    // there is none to draw.
    bool Changed(const AidNotesView& view, AidNoteKind kind, int k);
};
