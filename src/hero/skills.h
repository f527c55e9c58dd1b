// The four magic skills: casting, timelines, banners and the holy light.
#pragma once

#include <cstdint>

// Called by the heroine's step on ground frames: the casting table, hiru, bless, guro,
// holy, in that order. Every row needs the third button held.
void StartSkills();

// Every frame, menus open or not: banners, rising texts, read-outs, and the timers.
void DrawSkillEffects();

// In play frames while holy runs: the cross at the heroine and the travelling light.
void DrawHolyLight();

// The numbers behind the skills, for whoever needs to show or check them.
struct SkillCosts {
    std::int32_t hiru;   // heroMpMax / 24 + 30
    std::int32_t bless;  // (INT / 5) * 4 + 40
    double guro;         // (INT / 3) * 1.7 + 20; heroMp keeps the truncated difference
    std::int32_t holy;   // heroMpMax / 20 + 17
};
SkillCosts CostsFor(std::int32_t mpMax, std::int32_t magic);

// HP healed by hiru for one draw of the generator: 80 % to 100 % of the maximum MP.
std::int32_t HealAmount(int draw, std::int32_t mpMax);

// Play frames the bless and guro bonuses last after their opening.
std::int64_t LastingFrames(std::int32_t magic);

// A banner's blending at timer t: each tile's alpha, or kBannerOpaque.
constexpr int kBannerOpaque = -1;
struct BannerBlend {
    int tile1Alpha;
    int tile0Alpha;
};
BannerBlend BannerAlpha(double t);

// How far the rising text stands above heroY at timer t.
int RisingTextLift(std::int32_t t);

// The light's tile for step e (0..64), or -1 where none is drawn.
int LightTile(int e);
