/*
 * Gives text access to the monster slots, which are addressed by kind, slot number and field, and
 * writes them and the damage pops as JSON. Checking and setting both go through Find, so they
 * accept exactly the same names. A table of pointers to members supplies each field's type, and
 * std::visit uses it to parse or print the number. The dump walks kinds in roster order and slots
 * in rising order, which keeps its order stable.
 */
#include "sim/monster_fields.h"

#include <cstdlib>
#include <variant>

#include "game_state.h"
#include "monsters/roster.h"
#include "sim/numbers.h"

namespace {

using SlotRef = std::variant<float MonsterSlot::*, std::int32_t MonsterSlot::*,
                             std::uint8_t MonsterSlot::*, std::int8_t MonsterSlot::*>;

struct SlotField {
    const char* name;
    SlotRef ref;
    bool dumped;  // listed in the dump
};

// Fields marked false can be set by name but do not appear in the dump.
constexpr SlotField kSlotFields[] = {
    {"state", &MonsterSlot::state, true},
    {"attackState", &MonsterSlot::attackState, true},
    {"x", &MonsterSlot::x, true},
    {"y", &MonsterSlot::y, true},
    {"vy", &MonsterSlot::vy, true},
    {"speed", &MonsterSlot::speed, true},
    {"hp", &MonsterSlot::hp, true},
    {"airborne", &MonsterSlot::airborne, true},
    {"facesLeft", &MonsterSlot::facesLeft, true},
    {"strikeTimer", &MonsterSlot::strikeTimer, true},
    {"dyingTimer", &MonsterSlot::dyingTimer, true},
    {"popIndex", &MonsterSlot::popIndex, false},
    {"holyHitCounter", &MonsterSlot::holyHitCounter, false},
};

// Find fills both pointers or neither, so testing field is enough to know that slot is valid.
struct Target {
    MonsterSlot* slot = nullptr;
    const SlotField* field = nullptr;
};

// Splits KIND.SLOT.FIELD; kind by its roster name, slot 0-19.
Target Find(const std::string& name) {
    auto dot1 = name.find('.');
    // Without a first dot dot2 is npos as well, and one test covers both cases. For KIND.3.hp the
    // dots are at 4 and 6, so the slot text is the one character at 5. Any later dot stays in the
    // field name, which then matches nothing.
    auto dot2 = dot1 == std::string::npos ? dot1 : name.find('.', dot1 + 1);
    if (dot2 == std::string::npos) return {};
    std::string kindName = name.substr(0, dot1);
    std::string slotText = name.substr(dot1 + 1, dot2 - dot1 - 1);
    std::string fieldName = name.substr(dot2 + 1);
    int kind = -1;
    for (int k = 0; k < kMonsterKindCount; ++k)
        if (kindName == kRoster[k].name) kind = k;
    // Two characters at most keep the number at 99 or below for atoi; 7 and 07 both mean slot 7.
    if (kind < 0 || slotText.empty() || slotText.size() > 2) return {};
    for (char c : slotText)
        if (c < '0' || c > '9') return {};
    int slot = std::atoi(slotText.c_str());
    // Two digits can still be too large: 25 passes the tests above and is refused here.
    if (slot >= kSlotsPerKind) return {};
    for (const SlotField& f : kSlotFields)
        if (fieldName == f.name) return {&game.monsterSlots[kind][slot], &f};
    return {};
}

}  // namespace

bool CheckMonsterSettable(const std::string& name, const std::string& value, std::string& why) {
    Target t = Find(name);
    if (!t.field) {
        why = "unknown field '" + name + "'";
        return false;
    }
    // Parses into a scratch variable of the field's type; the slot itself is not written.
    bool ok = std::visit(
        [&](auto member) {
            std::remove_reference_t<decltype(t.slot->*member)> v{};
            return ParseNumber(value, v);
        },
        t.field->ref);
    if (!ok) why = "'" + value + "' does not fit " + name;
    return ok;
}

// An unknown name is ignored without a message, so the reason for a refusal has to come from
// CheckMonsterSettable beforehand.
void ApplyMonsterSet(const std::string& name, const std::string& value) {
    Target t = Find(name);
    if (t.field) std::visit([&](auto member) { ParseNumber(value, t.slot->*member); }, t.field->ref);
}

void AppendMonsters(std::string& json) {
    json += '[';
    bool first = true;
    for (int k = 0; k < kMonsterKindCount; ++k) {
        for (int s = 0; s < kSlotsPerKind; ++s) {
            const MonsterSlot& m = game.monsterSlots[k][s];
            // Empty slots are left out, so a reader must go by the slot number in each object and
            // not by its place in the array.
            if (m.state == MonsterState::Empty) continue;
            if (!first) json += ',';
            first = false;
            json += "{\"kind\":\"";
            json += kRoster[k].name;
            json += "\",\"slot\":" + std::to_string(s);
            for (const SlotField& f : kSlotFields) {
                if (!f.dumped) continue;
                json += ",\"";
                json += f.name;
                json += "\":";
                std::visit(
                    [&](auto member) {
                        AppendNumber(json, m.*member);
                    },
                    f.ref);
            }
            json += '}';
        }
    }
    json += ']';
}

// Writes two keyed arrays, one for the hero and one for the monsters. A pop is listed while its
// timer is above 0, and its index tells which place it holds.
void AppendPops(std::string& json) {
    json += "\"heroPops\":[";
    bool first = true;
    for (int i = 0; i < kHeroPops; ++i) {
        if (game.heroPopTimer[i] <= 0) continue;
        if (!first) json += ',';
        first = false;
        json += "{\"index\":" + std::to_string(i) +
                ",\"value\":" + std::to_string(game.heroPopValue[i]) +
                ",\"timer\":" + std::to_string(game.heroPopTimer[i]) + '}';
    }
    json += "],\"monsterPops\":[";
    first = true;
    for (int k = 0; k < kMonsterKindCount; ++k) {
        for (int s = 0; s < kSlotsPerKind; ++s) {
            const MonsterSlot& m = game.monsterSlots[k][s];
            // The slot's state is not tested here, so a pop with time left is listed even when its
            // slot is Empty and missing from the monsters array.
            for (int e = 0; e < kPopsPerSlot; ++e) {
                if (m.popTimer[e] <= 0) continue;
                if (!first) json += ',';
                first = false;
                json += "{\"kind\":\"";
                json += kRoster[k].name;
                json += "\",\"slot\":" + std::to_string(s) + ",\"index\":" + std::to_string(e) +
                        ",\"value\":" + std::to_string(m.popValue[e]) +
                        ",\"timer\":" + std::to_string(m.popTimer[e]) + '}';
            }
        }
    }
    json += ']';
}
