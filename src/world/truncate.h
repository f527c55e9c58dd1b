// Float to int conversion as the game does it everywhere: truncation toward zero.
#pragma once

// Truncates toward zero. Values beyond +-1e9 (far outside the world and the screen) are
// clamped there first and NaN gives 0, so the conversion can never leave the int range;
// within +-1e9 the result is exactly (int)v.
constexpr int Trunc(double v) {
    if (!(v == v)) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(v);
}
