// The pieces of the interface pictures, each in its own file; MakeInterface runs them all.
#pragma once

void MakeGlyphSheets();     // letter and digit glyphs
void MakeMenuArrow();       // the animated menu cursor
void MakeTitleLogo();       // the "Tessaveril" logo
void MakeLoadingPicture();  // the emblem of the loading screen
void MakeTitlePanels();     // the two scrolling title backgrounds
