// The defeat pictures: one 640 x 480 scene per monster kind (the kind triumphant, the
// heroine sitting dazed), composed from a backdrop, the two figures and a few effects.
#pragma once

#include "cartoon.h"

namespace mon {

// Where the scene takes place.
enum class Backdrop { Meadow, Forest, Swamp, Shore, Night, Ruins, Volcano, Cave };

// What the strike left around the heroine.
enum class Aftermath { Dust, Slime, Mud, Spores, Embers, Leaves, Stars, Splash };

constexpr double kSceneWidth = 640, kSceneHeight = 480;
constexpr double kGroundY = 432;  // where the figures sit and stand
// The "GAME OVER" caption is drawn over the picture here; nothing busy goes inside.
constexpr double kCaptionLeft = 226, kCaptionRight = 426;
constexpr double kCaptionTop = 212, kCaptionBottom = 254;

void DrawBackdrop(const Pen& pen, Backdrop backdrop);
// The heroine sitting on the ground at (x, kGroundY), facing right, seeing stars.
void DrawDazedHeroine(const Pen& pen, double x, double scale);
// front: the part drawn over her (splats, clouds), else the part behind her (pools, dust).
void DrawAftermath(const Pen& pen, Aftermath aftermath, double x, Rgb colour, bool front);

}  // namespace mon
