/*
 * Ties text names to typed members of the global game state, so that one table serves both dumping
 * and setting. Each entry keeps a pointer to member in a variant, and std::visit hands the code
 * the member's real type, which decides how its number is written or parsed. Setting takes two
 * steps: CheckSettable tries the value without touching the game, then ApplySet stores it. Names
 * that are not in the table go on to the monster fields.
 */
#include "sim/fields.h"

#include "sim/monster_fields.h"
#include "sim/numbers.h"

// The text is both the key in the dump and the name a set uses; it equals the member's name except
// for rand, which stands for randState. A member whose type is not among the alternatives of
// FieldRef does not compile here.
const ScalarField kScalarFields[] = {
    {"frameCount", &GameState::frameCount},
    {"padHeld", &GameState::padHeld},
    {"padPressed", &GameState::padPressed},
    {"rand", &GameState::randState},
    {"mapId", &GameState::mapId},
    {"savedX", &GameState::savedX},
    {"savedY", &GameState::savedY},
    {"cameraX", &GameState::cameraX},
    {"startPlay", &GameState::startPlay},
    {"continueGame", &GameState::continueGame},
    {"quitToTitle", &GameState::quitToTitle},
    {"titleCursor", &GameState::titleCursor},
    {"slotCursor", &GameState::slotCursor},
    {"difficultyCursor", &GameState::difficultyCursor},
    {"galleryColumn", &GameState::galleryColumn},
    {"galleryRow", &GameState::galleryRow},
    {"galleryTimer", &GameState::galleryTimer},
    {"titleFrame", &GameState::titleFrame},
    {"titleScroll", &GameState::titleScroll},
    {"menuState", &GameState::menuState},
    {"menuCursor", &GameState::menuCursor},
    {"entryFade", &GameState::entryFade},
    {"defeatPicture", &GameState::defeatPicture},
    {"slotIndex", &GameState::slotIndex},
    {"difficulty", &GameState::difficulty},
    {"heroX", &GameState::heroX},
    {"heroY", &GameState::heroY},
    {"heroVx", &GameState::heroVx},
    {"heroVy", &GameState::heroVy},
    {"heroAirborne", &GameState::heroAirborne},
    {"heroFacing", &GameState::heroFacing},
    {"heroCrouching", &GameState::heroCrouching},
    {"heroAttacking", &GameState::heroAttacking},
    {"heroAttackTimer", &GameState::heroAttackTimer},
    {"heroHitWall", &GameState::heroHitWall},
    {"strikeFrame", &GameState::strikeFrame},
    {"strikeFramePrev", &GameState::strikeFramePrev},
    {"heroHp", &GameState::heroHp},
    {"heroHpMax", &GameState::heroHpMax},
    {"heroMp", &GameState::heroMp},
    {"heroMpMax", &GameState::heroMpMax},
    {"heroAgility", &GameState::heroAgility},
    {"heroStrength", &GameState::heroStrength},
    {"heroMagic", &GameState::heroMagic},
    {"heroDexterity", &GameState::heroDexterity},
    {"heroDefence", &GameState::heroDefence},
    {"heroLuck", &GameState::heroLuck},
    {"heroLevel", &GameState::heroLevel},
    {"heroExp", &GameState::heroExp},
    {"statusPoints", &GameState::statusPoints},
    {"hiruActive", &GameState::hiruActive},
    {"hiruTimer", &GameState::hiruTimer},
    {"hiruHeal", &GameState::hiruHeal},
    {"blessState", &GameState::blessState},
    {"blessTimer", &GameState::blessTimer},
    {"blessAfter", &GameState::blessAfter},
    {"blessBonus", &GameState::blessBonus},
    {"guroState", &GameState::guroState},
    {"guroTimer", &GameState::guroTimer},
    {"guroAfter", &GameState::guroAfter},
    {"guroBonus", &GameState::guroBonus},
    {"holyActive", &GameState::holyActive},
    {"holyTimer", &GameState::holyTimer},
    {"holyX", &GameState::holyX},
    {"holyY", &GameState::holyY},
    {"holyShiftX", &GameState::holyShiftX},
};
// The header declares the array without its size, so other files need this count to loop over it.
const int kScalarFieldCount = static_cast<int>(std::size(kScalarFields));

const ScalarField* FindScalarField(const std::string& name) {
    for (const ScalarField& f : kScalarFields)
        if (name == f.name) return &f;
    return nullptr;
}


void AppendField(std::string& json, const ScalarField& field) {
    json += '"';
    json += field.name;
    json += "\":";
    std::visit(
        [&](auto member) {
            AppendNumber(json, game.*member);
        },
        field.ref);
}

// The value is parsed into a scratch variable of the member's own type, so the game stays
// unchanged whatever the result. For titleCursor that type is std::uint8_t. The text in why is
// written on failure and left alone on success.
bool CheckSettable(const std::string& name, const std::string& value, std::string& why) {
    if (const ScalarField* f = FindScalarField(name)) {
        bool ok = std::visit(
            [&](auto member) {
                // decltype of game.*member is a reference type; the reference must come off to
                // declare a separate variable.
                std::remove_reference_t<decltype(game.*member)> v{};
                return ParseNumber(value, v);
            },
            f->ref);
        if (!ok) why = "'" + value + "' does not fit " + name;
        return ok;
    }
    return CheckMonsterSettable(name, value, why);
}

void ApplySet(const std::string& name, const std::string& value) {
    if (const ScalarField* f = FindScalarField(name)) {
        std::visit([&](auto member) { ParseNumber(value, game.*member); }, f->ref);
        return;
    }
    ApplyMonsterSet(name, value);
}
