// Drawing the heroine, with the per-frame state tied to it.
#pragma once

#include <cstdint>

// In play frames: her tile (or the holy casting pose), her regeneration, the attack
// timeline, the strike marks, and the holy light.
void DrawHeroine();

// While a menu is open: her tile only; an attack runs on silently and can end.
void DrawHeroineInMenu();

// Her airborne tile for a vertical speed: 23 rising fast, 29 at the top, lower tiles the
// faster she falls.
int JumpTile(float vy);

// Her walking tile at the current frameCount: one tile every 12 - AGI / 20 frames (at
// least 1), eleven tiles round.
int WalkTile();

enum class HeroPose : std::uint8_t { Moving, Attacking, Crouching, Standing, Falling };

// Which tile of her sheet is drawn where, and how, for her current state (the holy casting
// pose aside).
struct HeroSprite {
    HeroPose pose;
    int tile;
    int x;
    int y;
    bool mirrored;
};
HeroSprite ChooseHeroSprite(bool inMenu);
