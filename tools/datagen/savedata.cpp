#include "datagen.h"

void MakeSaveData() {}
