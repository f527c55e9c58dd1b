// One palette and one drawing style for every picture of the data set.
//
// Style: clean vector cartoon, for all ages. Flat fills, one shade tone (lower right) and
// one highlight (upper left): light always comes from the upper left. Every figure has a
// dark outline (kInk, about 2 px at tile scale) so it reads against every sky. Nothing
// meant to be seen is pure black: the darkest colour is kInk.
#pragma once

struct Rgb {
    double r, g, b;  // 0..1
};

constexpr Rgb Hex(unsigned v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

// Outlines and deepest shadows.
constexpr Rgb kInk = Hex(0x1c1830);
constexpr Rgb kShadow = Hex(0x3a3358);
// Paper white and warm light.
constexpr Rgb kWhite = Hex(0xfbf7ef);
constexpr Rgb kCream = Hex(0xf3e2c0);
// The heroine: teal cloak, warm skin, copper hair, gold trim.
constexpr Rgb kHeroCloak = Hex(0x2f8f9d);
constexpr Rgb kHeroCloakDark = Hex(0x1f5f73);
constexpr Rgb kHeroSkin = Hex(0xf6c9a4);
constexpr Rgb kHeroHair = Hex(0xc8553d);
constexpr Rgb kGold = Hex(0xf2b632);
// Magic: holy light and spell colours.
constexpr Rgb kHolyLight = Hex(0xfff3b0);
constexpr Rgb kHealGreen = Hex(0x7ed957);
constexpr Rgb kBlessBlue = Hex(0x5fa8ff);
constexpr Rgb kGuroViolet = Hex(0xb57bff);
// Nature: grass, earth, stone, sky.
constexpr Rgb kGrass = Hex(0x5cb85c);
constexpr Rgb kGrassDark = Hex(0x3b7d3f);
constexpr Rgb kEarth = Hex(0x8a5a3c);
constexpr Rgb kEarthDark = Hex(0x5e3b2a);
constexpr Rgb kStone = Hex(0x8c8fa6);
constexpr Rgb kStoneDark = Hex(0x5b5e78);
constexpr Rgb kWood = Hex(0xb9834f);
constexpr Rgb kWoodDark = Hex(0x7c4f31);
constexpr Rgb kSkyDay = Hex(0x8fd3ff);
constexpr Rgb kSkyDusk = Hex(0xf6a97a);
constexpr Rgb kSkyNight = Hex(0x2a2f66);
// Interface: menu text and highlights.
constexpr Rgb kUiText = Hex(0xfff6d8);
constexpr Rgb kUiAccent = Hex(0xffcf4a);
constexpr Rgb kUiRed = Hex(0xe0483e);
