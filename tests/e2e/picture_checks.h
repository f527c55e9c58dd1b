// What the end-to-end tests read from a picture of the game (640 x 480, as the game drew it).
#pragma once

#include <vector>

#include "screen_image.h"

bool NearWhite(const Rgb& p);
bool Dark(const Rgb& p);

// The share (0 to 1) of the picture's pixels for which `test` holds.
double Share(const Image& picture, bool (*test)(const Rgb&));

// The mean of all channels of rows y0 <= y < y1 (0 to 255).
double MeanLevel(const Image& picture, int y0, int y1);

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

// How far the view moved sideways between two pictures, judged on rows y0 <= y < y1 (the
// ground, which moves with the world): dx > 0 when the view moved right (the scenery slid
// left). Pictures are matched by correlation, so a fade that darkens the whole screen does not
// hide the movement: `match` is the correlation (up to 1) at dx, `unmoved` the one at 0.
struct ViewShift {
    int dx = 0;
    double match = 0;
    double unmoved = 0;
};
ViewShift ViewShiftBetween(const Image& before, const Image& after, int y0, int y1, int maxShift = 240);
