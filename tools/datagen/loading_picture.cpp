#include "interface_parts.h"

void MakeLoadingPicture() {}
