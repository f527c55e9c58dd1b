// The heroine's poses: one row per tile of her sprite sheet and of the casting pose, and the
// pose of the title picture, with the title picture's heroine drawn in her light.
#pragma once

#include <vector>

#include "figure.h"

namespace hero {

extern const Pose kSheetPoses[32];  // "tessabmp\\acoall.gd1", tile by tile
extern const Pose kCastPoses[12];   // "tessabmp\\hipdann.gd1"
extern const Pose kTitlePose;       // "tessabmp\\tatiaco.gd1"

// The heroine of the title picture in her holy light, as the title picture and the Windows
// installer's picture show her: an upright oval of light behind her, a few sparkles about her,
// each in a glow of its own, and her figure in the title pose, facing left, in fine detail.
struct TitleHeroine {
    double lightX, lightY;  // the centre of the light behind her
    double lightRadius;     // its half width
    double lightStretch;    // how many times taller than wide it is
    double lightAlpha;
    struct Spark {
        double x, y, size;
    };
    std::vector<Spark> sparks;
    bool goldRims;          // the sparkles edged in gold
    double feetX, feetY;    // her ground point
    double scale, ink;      // as in Look
};
void DrawTitleHeroine(cairo_t* cr, const TitleHeroine& heroine);

}  // namespace hero
