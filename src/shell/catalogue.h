// The image and sound catalogues: every file loaded at start-up, in loading order.
#pragma once

// Loads every sprite sheet and picture of the catalogue, in order, then the loading picture.
void LoadImageCatalogue();

// Loads the eight sound effects (the loading step of the loading screen).
void LoadSoundEffects();

// Loads the music into its track.
void LoadMusic();
