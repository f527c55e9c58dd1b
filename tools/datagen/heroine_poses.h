// The heroine's poses: one row per tile of her sprite sheet and of the casting pose, and the
// pose of the title picture.
#pragma once

#include "figure.h"

namespace hero {

extern const Pose kSheetPoses[32];  // "tessabmp\\acoall.gd1", tile by tile
extern const Pose kCastPoses[12];   // "tessabmp\\hipdann.gd1"
extern const Pose kTitlePose;       // "tessabmp\\tatiaco.gd1"

}  // namespace hero
