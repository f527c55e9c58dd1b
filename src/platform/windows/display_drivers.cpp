#include "platform/platform_internal.h"

// Windows has one display driver.
const char* VideoDriversToTry() { return nullptr; }
