// The defeat scene: the full-screen picture of the kind that won, and the penalty.
#pragma once

#include <cstdint>

void RunDefeatScene();
