#include "game_state.h"

#include "common/assets.h"

GameState game{};
Assets assets{};
