// The interface pictures: glyph sheets, menu arrow, title logo, loading picture and title
// backgrounds. (The skill banners and the warp gate belong with the heroine's pictures.)
#include "datagen.h"
#include "interface_parts.h"

void MakeInterface() {
    MakeGlyphSheets();
    MakeMenuArrow();
    MakeTitleLogo();
    MakeLoadingPicture();
    MakeTitlePanels();
}
