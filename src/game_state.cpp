/*
 * Holds the one definition of each global that headers declare extern.
 */
#include "game_state.h"

#include "common/assets.h"
#include "common/drawing.h"

GameState game{};
Assets assets{};
bool drawingWanted = true;
