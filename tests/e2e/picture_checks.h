// What the end-to-end tests read from a picture of the game (640 x 480, as the game drew it).
#pragma once

#include <vector>

#include "screen_image.h"

bool NearWhite(const Rgb& p);
bool Dark(const Rgb& p);

// The share (0 to 1) of the picture's pixels for which `test` holds.
double Share(const Image& picture, bool (*test)(const Rgb&));

// The pixels that a screen keeps still from frame to frame: those equal in two pictures of it
// taken far apart in time (on the title: the heroine's portrait, not the scrolling sky or the
// swaying logo).
struct StillPart {
    Image picture;
    std::vector<bool> still;
    int count = 0;
};
StillPart StillPartOf(const Image& early, const Image& late);

// The share of the still pixels that `picture` shows within a small tolerance.
double StillMatch(const Image& picture, const StillPart& reference);
