// The image and sound catalogues: every file loaded at start-up, in loading order.
#pragma once

// Loads every sprite sheet and picture of the catalogue, in order, then the loading picture.
void LoadImageCatalogue();

// Names the title's logo (drawn turned) and the gallery's thumbnails (drawn without their
// transparency) to the platform, so that what those draws need is made ahead of the first
// (GfxLoadImageAhead).
void LoadTitleDrawingAhead();

// Loads the eight sound effects (the loading step of the loading screen).
void LoadSoundEffects();

// Loads the music into its track.
void LoadMusic();
