#include "datagen.h"

void MakeInterface() {}
