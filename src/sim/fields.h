// The state fields the runner dumps and sets, by their names in the game state.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "game_state.h"

using FieldRef = std::variant<float GameState::*, std::int32_t GameState::*,
                              std::uint32_t GameState::*, std::uint8_t GameState::*,
                              std::int8_t GameState::*>;

struct ScalarField {
    const char* name;
    FieldRef ref;
};

// The scalar fields in dump order.
extern const ScalarField kScalarFields[];
extern const int kScalarFieldCount;

const ScalarField* FindScalarField(const std::string& name);

// Appends "name":value for one field; floats as %.9g so that they read back exactly.
void AppendField(std::string& json, const ScalarField& field);

// True when `set NAME VALUE` names a known field (a scalar, or KIND.SLOT.FIELD of a
// monster slot) and VALUE fits it; else why not.
bool CheckSettable(const std::string& name, const std::string& value, std::string& why);

// Sets a field checked by CheckSettable.
void ApplySet(const std::string& name, const std::string& value);
