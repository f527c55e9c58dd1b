// Start-up settings the game makes before SysInit.
#include "platform/platform_internal.h"

int SysSetDoubleStart(int allow) {
    // Any number of instances may run; nothing to do.
    (void)allow;
    return 0;
}

int SysSetLogOutput(int enable) {
    // The platform writes no log file in any case.
    (void)enable;
    return 0;
}
