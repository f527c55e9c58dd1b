#include "datagen.h"

void MakeSounds() {}
