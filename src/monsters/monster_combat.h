// Monster update pass: hits both ways, drawing, deaths and the defeat check.
#pragma once

#include <cstdint>

#include "monsters/monster_classes.h"

struct MonsterSlot;
struct MonsterKind;

// True when the heroine was defeated: the pass stopped after the kind whose blow it was and
// defeatPicture names that kind. The caller then runs the defeat scene, reloads the map and
// drops the rest of the frame.
bool UpdateMonsters();

// One slot for one frame: the holy light's and the heroine's hits on it, its own attack and
// drawing, or its dying blink. Every class runs this routine with its own row of rules.
void UpdateMonsterSlot(MonsterSlot& s, const MonsterKind& kind, int slot, const ClassRules& rules);

inline void UpdateWalker(MonsterSlot& s, const MonsterKind& kind, int slot) {
    UpdateMonsterSlot(s, kind, slot, RulesOf(MonsterClass::Walker));
}
inline void UpdateGiant(MonsterSlot& s, const MonsterKind& kind, int slot) {
    UpdateMonsterSlot(s, kind, slot, RulesOf(MonsterClass::Giant));
}
inline void UpdateRooted(MonsterSlot& s, const MonsterKind& kind, int slot) {
    UpdateMonsterSlot(s, kind, slot, RulesOf(MonsterClass::Rooted));
}
