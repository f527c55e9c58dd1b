// Monster slot fields for the runner: `set KIND.SLOT.FIELD VALUE` and the dump's list.
#pragma once

#include <string>

bool CheckMonsterSettable(const std::string& name, const std::string& value, std::string& why);
void ApplyMonsterSet(const std::string& name, const std::string& value);

// Appends the JSON list of every slot that is not Empty, by kind then slot.
void AppendMonsters(std::string& json);

// Appends "heroPops":[...],"monsterPops":[...]: every live damage number (timer above 0).
void AppendPops(std::string& json);
