// Screen coordinates for drawing: truncated toward zero, and held within a range no
// conversion can overflow (a monster far off the map, or a broken value, draws off screen).
#pragma once

inline int ScreenCoord(double v) {
    constexpr double kLimit = 1000000.0;
    if (!(v > -kLimit)) return -static_cast<int>(kLimit);  // also catches NaN
    if (!(v < kLimit)) return static_cast<int>(kLimit);
    return static_cast<int>(v);
}
