#include "datagen.h"

void MakeHeroine() {}
