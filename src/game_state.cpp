#include "game_state.h"

#include "shell/assets.h"

GameState game{};
Assets assets{};
