// Damage numbers floating over monsters and over the heroine.
#pragma once

#include <cstdint>

// Every slot of every kind, then the heroine, in the pop-up pass order.
void DrawAllPopups();
