#pragma once
// The character's ability set (whether the system is open, the base stick,
// the unlocked professions and the gained abilities), and the fixed table of
// which profession may hold which character ability.
#include <array>
#include <memory>
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class StickInfo;

#define VARNIK_FIELDS_CharacterAbilityInfo(F)            \
    F(bool, Enabled, false)                              \
    F(Tessil::String, BaseStick)                         \
    F(std::vector<CardProfession>, Professions)          \
    F(std::vector<CharacterAbilities>, Abilities)
class CharacterAbilityInfo : public Tessil::Object {
    TESSIL_RECORD(CharacterAbilityInfo, Tessil::Object, VARNIK_FIELDS_CharacterAbilityInfo)

    static constexpr int32_t ProfessionCount = 6;
    static constexpr int32_t AbilityCount = 30;
    using AbilityMask = std::array<std::array<bool, AbilityCount>, ProfessionCount>;

    // Builds the profession-by-ability table on first use; it never changes after.
    static void SetupAbilityMask();
    // The table's cell; false for a value outside the table.
    static bool ContainsAbility(CardProfession profession, CharacterAbilities ability);
    // The abilities the profession may hold, in ascending order; empty for a
    // value outside the table.
    static std::vector<CharacterAbilities> GetProfessionAbilities(CardProfession profession);

    std::shared_ptr<StickInfo> GetBaseStickObject() const;

private:
    static const AbilityMask& Mask();
};
TESSIL_FIELD_NAMES(CharacterAbilityInfoFields, VARNIK_FIELDS_CharacterAbilityInfo)

}  // namespace Varnik::Model
