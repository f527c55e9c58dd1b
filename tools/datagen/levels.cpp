#include "datagen.h"

void MakeLevels() {}
