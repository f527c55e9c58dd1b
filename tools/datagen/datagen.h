// The data set generator: every picture, sound, level and save file the game reads,
// drawn and composed by our own code. Deterministic: the same sources give the same bytes.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

// Where the data set goes and where the level sources are read from.
const std::string& OutDir();
const std::string& LevelDir();

// Reports a broken asset and ends the generator with status 1.
[[noreturn]] void Fail(const std::string& message);

// A transparent ARGB surface for a sheet of equal tiles, cut row by row as the game cuts it.
cairo_surface_t* NewSheet(int columns, int rows, int tileWidth, int tileHeight);
cairo_surface_t* NewPicture(int width, int height);

// Writes a picture as PNG under the game's path ("tessabmp\\acoall.gd1": backslashes are
// folders), after checking its size. Transparent pixels are written as (0, 0, 0, 0); a
// fully opaque pure black pixel is an error, since the game would not draw it.
// Destroys the surface.
void WritePicture(const std::string& gamePath, cairo_surface_t* surface, int width, int height);

// Writes an ARGB32 surface to a PNG file (unfiltered, for small files that decode fast).
// False when the file cannot be written.
bool WritePng(const std::string& file, cairo_surface_t* surface);
// The same PNG file's bytes (empty when the surface is not ARGB32).
std::vector<unsigned char> EncodePng(cairo_surface_t* surface);
// An ARGB32 surface's pixels as straight red, green, blue and alpha bytes, row by row.
std::vector<unsigned char> StraightRgba(cairo_surface_t* surface);

// Writes mono samples (-1..1) as Ogg Vorbis under the game's path.
void WriteSound(const std::string& gamePath, const std::vector<float>& samples, int rate);

// Writes raw bytes; with keepExisting, a file already there is left alone (saves survive
// a rebuild).
void WriteBytes(const std::string& gamePath, const std::vector<unsigned char>& bytes,
                bool keepExisting);

// The generator's parts, each writing its own files.
void MakeInterface();  // glyph sheets, menu arrow, logo, loading picture, title backgrounds
void MakeSounds();     // the eight effects and the music
void MakeSaveData();   // savedata as it ships
void MakeHeroine();    // heroine sheet, casting pose, cross, light, title picture, skill
                       // banners, warp gate
void MakeMonsters();   // monster sheets, defeat pictures, gallery thumbnails
void MakeLevels();     // map strips, the rock edge, skies and middle layers, collision grids
// The desktop icon at 48, 128, 192, 256 and 512 pixels: folder/NxN/apps/tessaveril.png.
void MakeIcons(const std::string& folder);
// The icon's sky, from the bless blue at the top to the dark of her cloak at `height`, as the
// source of `cr`.
void SetIconSky(cairo_t* cr, double height);
// The same icon for Windows programs and their shortcuts: one .ico file of six sizes.
void MakeWindowsIcon(const std::string& file);
// The picture beside the Windows installer's first and last pages, a 164 x 314 bitmap.
void MakeInstallerPicture(const std::string& file);
