// The monsters' share of the data set: sprite sheets, defeat pictures, gallery thumbnails.
#include "creature.h"
#include "datagen.h"

void MakeMonsters() {
    mon::MakeMonsterSheets();
    mon::MakeDefeatPictures();
    mon::WriteMonsterPreview();
}
