// Handles of every picture and sound loaded at start-up. They live for the whole run.
#pragma once

#include "platform/platform.h"

constexpr int kKindCount = 28;
constexpr int kMonsterTiles = 17;
constexpr int kMusicTracks = 8;

struct Assets {
    ImageHandle heroSheet[32];                            // tessabmp\acoall.gd1
    ImageHandle monsterSheets[kKindCount][kMonsterTiles];  // by kind number
    ImageHandle juujiSheet[24];    // the cross of the holy light
    ImageHandle ballSheet[32];     // the travelling light
    ImageHandle hipdannSheet[12];  // holy casting pose
    ImageHandle galleryPictures[28];
    ImageHandle galleryThumbs[29];  // 28 is the locked thumbnail
    ImageHandle letterGlyphs[107];
    ImageHandle digitGlyphs[40];
    ImageHandle hiruImages[2];
    ImageHandle blessImages[2];
    ImageHandle guroImages[2];
    ImageHandle holyImages[2];
    ImageHandle warpFrames[6];
    ImageHandle arrowFrames[30];
    ImageHandle titleLogo;
    ImageHandle titlePicture;
    ImageHandle loadingPicture;

    SoundHandle sndDie, sndItem, sndSenntaku, sndSelect, sndTh, sndBomb, sndCancel, sndTakara;
    SoundHandle musicTracks[kMusicTracks];
};

// Handles start invalid (-1) until start-up loads them.
extern Assets assets;
