// The heroine: position, speeds, stats, experience, the attack and the magic skills.
#pragma once

#include <cstdint>

struct HeroState {
};
