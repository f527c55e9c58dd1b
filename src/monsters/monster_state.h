// The monsters: the 28 kinds' slot tables and the heroine's damage numbers.
#pragma once

#include <cstdint>

struct MonsterState {
};
