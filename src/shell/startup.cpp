#include "shell/startup.h"
int GameMain() { return 0; }
