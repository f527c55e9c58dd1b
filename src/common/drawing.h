// Whether the pictures of a frame are wanted. The headless runner turns this off along with
// the platform's drawing (--null-draw): every pass then keeps all its rules of play (timers,
// colour steps, the random sequence) and skips working out where it would draw.
#pragma once

extern bool drawingWanted;  // true unless a tool has switched drawing off
