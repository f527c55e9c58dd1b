#include "datagen.h"

void MakeMonsters() {}
