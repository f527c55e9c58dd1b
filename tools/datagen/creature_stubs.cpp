/*
 * Defines mon::MakeDefeatPictures with an empty body, so calling it draws nothing.
 */
#include "creature.h"
namespace mon {
void MakeDefeatPictures() {}
}
