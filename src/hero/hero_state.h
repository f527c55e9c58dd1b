// The heroine: position, speeds, stats, experience, the attack and the magic skills.
#pragma once

#include <cstdint>

struct HeroState {
    float heroX;
    float heroY;
    float heroVy;
    std::uint8_t heroAirborne;
    std::uint8_t heroHitWall;
    float heroAirAccel;
    std::uint8_t heroResetPending;
    std::uint8_t holyActive;
    float holyTimer;
    float holyShiftX;
};
