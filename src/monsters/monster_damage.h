// Rolling hits both ways: the heroine's holy light and strike on a monster, a monster's strike
// on her. Each draws from the shared generator in a fixed order.
#pragma once

#include <cstdint>

struct MonsterSlot;
struct MonsterKind;

// A hit value above this marks a critical hit whose damage is the value minus the marker.
constexpr std::int32_t kCriticalMarker = 100000;
// The most damage one hit deals (plain or critical): the largest number a pop-up shows.
// Only stats far beyond play reach it; it keeps every conversion in range and keeps a plain
// hit from ever reading as a critical one.
constexpr std::int32_t kMaxHitDamage = 99999;

// The holy light's hit value on a monster of `kind` (0 = miss).
std::int32_t HolyDamage(const MonsterKind& kind);
// The heroine's strike; c is the critical bonus (3 facing right, 5 facing left).
std::int32_t StrikeDamage(const MonsterKind& kind, int c);
// Records hit value v on the slot: its pop-up, the sound, the hit points, and on a kill the
// kind's experience.
void ApplyHit(MonsterSlot& s, const MonsterKind& kind, std::int32_t v);
// A monster of `kind` lands its strike on the heroine.
void MonsterHitsHeroine(const MonsterKind& kind);
