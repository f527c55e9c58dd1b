// The program's entry and exit.
#pragma once

// Runs the whole program: start-up, the game flow, shutdown. -1 when the platform cannot start.
int GameMain();
