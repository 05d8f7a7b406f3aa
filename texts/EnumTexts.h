/*
 * Expands one macro list into an EnumText alias and a HasEnumText flag per listed enum, then
 * offers free functions that choose the right EnumText from the argument's type. The TextEnum
 * concept reads the flag, so a call with an unlisted enum fails to compile instead of producing a
 * key nobody stored. The functions hold no state of their own: each forwards to the static member
 * of the same name, and the key table lives in EnumText.
 */
#pragma once
// The display-text classes of the model's enumerations, one line each:
// `AccountStatusCodeText` is EnumText<AccountStatusCode>, and so on. The list
// is the one place that says which enums have display texts.
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/DailyTask.h"
#include "model/battle/HotpotInfo.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/battle/ReplayInfo.h"
#include "model/battle/Statistics.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/player/DevAuthority.h"
#include "model/player/MailInfo.h"
#include "model/player/PlayerItems.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelEnums.h"
#include "texts/EnumText.h"

// X(Enum) for every enumeration of the model, in name order.
#define VARNIK_MODEL_ENUM_TEXTS(X) \
    X(AccountStatusCode)           \
    X(AreaModes)                   \
    X(AttackAbilities)             \
    X(AttackSkillTypes)            \
    X(BattleNotifyTypes)           \
    X(BattleSides)                 \
    X(BattleTypes)                 \
    X(CardDeckTypes)               \
    X(CardProfession)              \
    X(ChallengePhase)              \
    X(CharacterAbilities)          \
    X(ChestQuality)                \
    X(ChestTypes)                  \
    X(CookingSlotStates)           \
    X(CurrencyTypes)               \
    X(DailyTaskTextType)           \
    X(DamageModes)                 \
    X(DefendAbilities)             \
    X(DefendSkillTypes)            \
    X(DevAuthority)                \
    X(DiamondActionTypes)          \
    X(GameSystemEnum)              \
    X(HotpotSlotStates)            \
    X(HotpotTypes)                 \
    X(KickedReasons)               \
    X(LevelDifficulty)             \
    X(LevelPlayState)              \
    X(LevelTypes)                  \
    X(MagicItemTypes)              \
    X(MailTypes)                   \
    X(MakeIntent)                  \
    X(PetFoodType)                 \
    X(PieceFindOptions)            \
    X(PlayerSides)                 \
    X(PopIntent)                   \
    X(RareValue)                   \
    X(ReplayActionType)            \
    X(RewardTypes)                 \
    X(SkillIcons)                  \
    X(SkillOpenAreaMode)           \
    X(SkillStatusCode)             \
    X(SkillUpgradeTypes)           \
    X(StickMatchPopMode)           \
    X(ValueLevelQuality)           \
    X(VarnikStatusCode)

namespace Varnik::Model::Texts {

// Whether an enumeration has a display-text class.
template <class E>
inline constexpr bool HasEnumText = false;

// One entry yields two declarations: X(AreaModes) gives the alias AreaModesText and sets
// HasEnumText<AreaModes> to true. The name is qualified with ::Varnik::Model, so a listed enum has
// to live in that namespace and be declared by one of the headers above.
#define VARNIK_DECLARE_ENUM_TEXT(Enum)                    \
    using Enum##Text = EnumText<::Varnik::Model::Enum>;   \
    template <>                                           \
    inline constexpr bool HasEnumText<::Varnik::Model::Enum> = true;
// The expansion stands before the concept and the functions because a specialization must be
// declared before the first use that would otherwise instantiate the false default for the same
// enum.
VARNIK_MODEL_ENUM_TEXTS(VARNIK_DECLARE_ENUM_TEXT)
#undef VARNIK_DECLARE_ENUM_TEXT

template <class E>
concept TextEnum = HasEnumText<E>;

// The same operations chosen by the value's type alone:
// GetText(VarnikStatusCode::NotEnoughGold) is VarnikStatusCodeText::GetText.
template <TextEnum E>
const Tessil::String& GetKey(E value) noexcept {
    // The reference points into the enum's static key table, or to the shared absent string for a
    // value without a key, so it stays valid after the call returns.
    return EnumText<E>::GetKey(value);
}
template <TextEnum E>
std::string GetText(E value) {
    // The first call for an enum builds its key table; later calls index into it.
    return EnumText<E>::GetText(value);
}
template <TextEnum E>
std::string GetDescription(E value) {
    // Reads the Description field of the same record GetText uses, since the key depends on the
    // value and not on the kind of text.
    return EnumText<E>::GetDescription(value);
}
template <TextEnum E>
std::string GetPreview(E value) {
    // The preview comes from the record's Brief field, and its marker is "miss-prev:".
    return EnumText<E>::GetPreview(value);
}
template <TextEnum E, class... A>
    requires FormatArgs<A...>
std::string GetTextFormat(E value, const A&... args) {
    // With no extra arguments the pack is empty and FormatArgs holds, so the call compiles and the
    // text still passes through the formatter.
    return EnumText<E>::GetTextFormat(value, args...);
}
template <TextEnum E, class... A>
    requires FormatArgs<A...>
std::string GetDescriptionFormat(E value, const A&... args) {
    // The arguments travel by const reference and become FormatArg values in EnumText, for the
    // length of the call.
    return EnumText<E>::GetDescriptionFormat(value, args...);
}
template <TextEnum E, class... A>
    requires FormatArgs<A...>
std::string GetPreviewFormat(E value, const A&... args) {
    // A value without a key returns its own name here too, and the arguments are then ignored.
    return EnumText<E>::GetPreviewFormat(value, args...);
}

}  // namespace Varnik::Model::Texts
