/*
 * Turns cards, pets, skills, abilities and levels into the strings, icon numbers and colours the
 * client shows. A pet's text starts from its player item: the item gives the numbers, its PetInfo
 * says which skill or buff it has, and the side picks the attack or the defence half of that
 * record. The text classes supply the wording, while the CanDisplay rules decide where an
 * introductory phrase fits. The item overloads pick the case and hand plain values to the
 * overloads that take a type or an ability. An item that is null or has no definition gives an
 * empty string in the pet methods. The one state kept between calls is the text buffer shared by
 * the two list builders.
 */
#include "helpers/CardHelper.h"

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/Numeric.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"
#include "model/player/PlayerStickItem.h"
#include "model/registry/Cards.h"
#include "model/registry/Levels.h"
#include "texts/ClientText.h"
#include "texts/EnumTexts.h"
#include "texts/TextHelper.h"

namespace Varnik::Helpers {

using Model::AttackAbilities;
using Model::AttackSkillTypes;
using Model::DefendAbilities;
using Model::DefendSkillTypes;
using Model::PlayerSides;
using Model::Texts::AttackAbilitiesText;
using Model::Texts::AttackSkillTypesText;
using Model::Texts::DefendAbilitiesText;
using Model::Texts::DefendSkillTypesText;
using Data::ClientText;
using Tessil::String;

namespace {

// The members the display rules name by number; a renumbered enum fails here.
static_assert(static_cast<int>(AttackAbilities::AnyFavFoodForEnergy) == 9);
// The first two numbers belong to single cases in CanDisplayDescriptionPrefix. The next two are
// the ends of the range it compares by number, so they matter most: a member added between them
// would join the range without being named.
static_assert(static_cast<int>(AttackAbilities::FillEnergyFoodEachStep) == 44);
static_assert(static_cast<int>(AttackAbilities::SkillCastCreateShield) == 58);
static_assert(static_cast<int>(AttackAbilities::NoOpponentAttackTarget) == 63);
static_assert(static_cast<int>(DefendAbilities::ProtectGold) == 29);
static_assert(static_cast<int>(DefendAbilities::FillEnergyFoodEachStep) == 36);
static_assert(static_cast<int>(DefendAbilities::SkillCastCreateShield) == 52);
static_assert(static_cast<int>(DefendAbilities::CounterAttack) == 58);

// Folds two failures into one null: no item, or an item whose definition is not found. A non-null
// result therefore also proves that the item is non-null, which is why callers test the result
// alone and then dereference the item.
std::shared_ptr<Model::PetInfo> InfoOf(const std::shared_ptr<Model::PlayerPetItem>& item) {
    return item ? item->GetPetObject() : nullptr;
}

// The one text buffer of the two list builders: cleared and refilled on each
// call, so a list costs one new string, the returned copy.
std::string& SharedBuilder() {
    // Since the string is static and has no lock, the list builders must not overlap. Whatever
    // they call between the clear and the return must not call a list builder either, or the text
    // gathered so far would be wiped.
    static std::string builder;
    return builder;
}

// ProtectGold is stored as a rate and named as a percentage.
float DefendDisplayValue(DefendAbilities ability, float value) {
    // For ProtectGold, 0.25 becomes 25. Other abilities pass through unchanged, so a second
    // ability stored as a rate would need its own case here.
    return ability == DefendAbilities::ProtectGold ? value * 100.0f : value;
}

// The colour tag closes right after {0}, so the number is orange and the unit after it keeps the
// surrounding colour. The units read as cells, energy, items, steps and times.
constexpr const char* GridLabel = "<color=#FFA100FF>{0}</color>格";
constexpr const char* EnergyLabel = "<color=#FFA100FF>{0}</color>能";
constexpr const char* CountLabel = "<color=#FFA100FF>{0}</color>个";
constexpr const char* StepLabel = "<color=#FFA100FF>{0}</color>步";
constexpr const char* RateLabel = "<color=#FFA100FF>{0}</color>倍";

// The value becomes an int32_t before formatting, so these labels show a whole number. Values
// whose fraction matters must not go through here, which is why AddGoldRate formats its float
// directly.
std::string CountedLabel(const char* format, float value) {
    return Tessil::Fmt::FormatSafe(format, Tessil::SaturatingTruncate<int32_t>(value));
}

}  // namespace

// Tries the card kinds in turn by runtime type. An unrecognised kind gives the same empty string
// as a null card, so the caller cannot tell the two apart by the result.
std::string CardHelper::GetCardKey(const std::shared_ptr<Model::Card>& card) {
    if (!card) return std::string();
    if (auto stick = std::dynamic_pointer_cast<Model::CardStick>(card)) return stick->Stick.str();
    if (auto pet = std::dynamic_pointer_cast<Model::CardPet>(card)) return pet->Pet.str();
    // A magic item card carries an enum value where the other kinds carry a key, so the
    // enumerator's name serves as the key. Renaming an enumerator would therefore change the key
    // too.
    if (auto item = std::dynamic_pointer_cast<Model::CardMagicItem>(card))
        return Tessil::ClassOf<Model::MagicItemTypes>().EnumName(static_cast<int64_t>(item->MagicItemType));
    if (auto level = std::dynamic_pointer_cast<Model::CardLevel>(card)) return level->Level.str();
    return std::string();
}

// Works from the pet key on the item, so unlike the skill methods it does not ask for the pet's
// definition.
std::string CardHelper::GetPetName(const std::shared_ptr<Model::PlayerPetItem>& item) {
    if (!item) return std::string();
    return TextHelper::GetPetName(item->Pet);
}

// A skill that makes a buff or a weapon is named after what it makes: the buff ability's text, or
// the stick the pet turns into. The other skills use their own text filled with value and power.
// Here, as in the rest of the class, any side other than MySide is handled as the defender.
std::string CardHelper::GetSkillName(PlayerSides side, const std::shared_ptr<Model::PlayerPetItem>& item) {
    auto info = InfoOf(item);
    if (!info) return std::string();
    if (side == PlayerSides::MySide) {
        switch (info->AttackSkill) {
            case AttackSkillTypes::None: return std::string();
            case AttackSkillTypes::CreateBuff:
                if (info->AttackBuff == AttackAbilities::None) return std::string();
                return AttackAbilitiesText::GetText(info->AttackBuff);
            case AttackSkillTypes::CreateWeapon: return TextHelper::GetStickName(info->PetAsStick);
            default:
                // The 0 asks for the numbers as they stand now; the level-up preview passes 1 to
                // the same getters.
                return AttackSkillTypesText::GetTextFormat(info->AttackSkill, item->GetSkillValue(side, 0),
                                                           item->GetSkillPower(side, 0));
        }
    }
    switch (info->DefendSkill) {
        case DefendSkillTypes::None: return std::string();
        case DefendSkillTypes::CreateBuff:
            if (info->DefendBuff == DefendAbilities::None) return std::string();
            return DefendAbilitiesText::GetText(info->DefendBuff);
        case DefendSkillTypes::CreateWeapon: return TextHelper::GetStickName(info->PetAsStick);
        default:
            return DefendSkillTypesText::GetTextFormat(info->DefendSkill, item->GetSkillValue(side, 0),
                                                       item->GetSkillPower(side, 0));
    }
}

std::string CardHelper::GetAbilityName(AttackAbilities ability, float value) {
    return AttackAbilitiesText::GetTextFormat(ability, value);
}

std::string CardHelper::GetAbilityName(DefendAbilities ability, float value) {
    // Scaling happens here, so callers pass the stored value. Passing 25 for a ProtectGold rate of
    // 0.25 would show 2500.
    return DefendAbilitiesText::GetTextFormat(ability, DefendDisplayValue(ability, value));
}

// A pet with a skill on this side gets the skill text followed by its marked passive abilities.
// One without gets the bare ability list, so there is no empty skill paragraph at the top.
std::string CardHelper::GetPetDescriptions(PlayerSides side, const std::shared_ptr<Model::PlayerPetItem>& item) {
    if (!item) return std::string();
    return item->HasSkill(side) ? GetSkillDescriptions(side, item) : GetAbilityDescriptions(side, item);
}

namespace {

// Appends, per passive ability of the side in list order, `mark`, the
// ability's name at the pet's value (0 when it has none) and a line break.
void AppendAbilities(std::string& out, PlayerSides side, const Model::PlayerPetItem& item,
                     const Model::PetInfo& info, const std::string& mark) {
    // The two loops look alike but cannot be merged simply: the records hold different enum types,
    // and that type selects the GetAbilityName overload. The defence overload is the one that
    // scales ProtectGold.
    if (side == PlayerSides::MySide) {
        for (const auto& record : info.AttackAbilities) {
            // A null record is skipped without leaving a blank line. Each line written ends in a
            // break, so a list of two abilities ends with a line break after the second one.
            if (!record) continue;
            out += mark;
            out += CardHelper::GetAbilityName(record->Ability, item.GetAbilityValue(record->Ability).value_or(0.0f));
            out += '\n';
        }
        return;
    }
    for (const auto& record : info.DefendAbilities) {
        if (!record) continue;
        out += mark;
        out += CardHelper::GetAbilityName(record->Ability, item.GetAbilityValue(record->Ability).value_or(0.0f));
        out += '\n';
    }
}

}  // namespace

std::string CardHelper::GetSkillDescriptions(PlayerSides side, const std::shared_ptr<Model::PlayerPetItem>& item) {
    auto info = InfoOf(item);
    if (!info) return std::string();
    std::string& builder = SharedBuilder();
    builder.clear();
    // Safe to evaluate while the buffer is in use, because GetSkillDescription builds its text in
    // strings of its own. The blank line after it is added even if that text is empty.
    builder += GetSkillDescription(item, side);
    builder += "\n\n";
    // The suffix text is passed as the mark, so it stands in front of each ability name here.
    AppendAbilities(builder, side, *item, *info, ClientText::PassiveAbilitySuffix());
    return builder;
}

std::string CardHelper::GetAbilityDescriptions(PlayerSides side, const std::shared_ptr<Model::PlayerPetItem>& item) {
    auto info = InfoOf(item);
    if (!info) return std::string();
    std::string& builder = SharedBuilder();
    builder.clear();
    AppendAbilities(builder, side, *item, *info, std::string());
    return builder;
}

// Builds the full sentence for the pet's current skill. Weapon skills borrow the stick's
// description, and buff skills join an introduction to the buff's own description. The others use
// the skill's text, with a side phrase in front where the wording calls for one.
std::string CardHelper::GetSkillDescription(const std::shared_ptr<Model::PlayerPetItem>& item, PlayerSides side) {
    auto info = InfoOf(item);
    if (!info) return std::string();
    const int32_t value = item->GetSkillValue(side, 0);
    const int32_t power = item->GetSkillPower(side, 0);
    if (side == PlayerSides::MySide) {
        const AttackSkillTypes type = info->AttackSkill;
        switch (type) {
            case AttackSkillTypes::None: return std::string();
            case AttackSkillTypes::CreateWeapon:
                return TextHelper::GetStickDescription(PlayerSides::MySide, info->PetAsStick, item->GetStickLength(0));
            case AttackSkillTypes::CreateBuff: {
                if (info->AttackBuff == AttackAbilities::None) return std::string();
                // The skill value doubles as the strength of the buff. The prefix is turned off
                // because the CreateBuff sentence added below already introduces it.
                std::string buff = GetAbilityDescription(info->AttackBuff, static_cast<float>(value), false);
                // A buff that the display rule excludes is returned alone, without the sentence
                // giving its duration.
                if (!CanDisplayDescriptionPrefix(info->AttackBuff)) return buff;
                // For CreateBuff the duration takes the place of the value and the value that of
                // the power. With duration 3 and value 2, the text is formatted with 3 then 2, and
                // the buff description receives 2.0. The item's power is not used.
                return AttackSkillTypesText::GetDescriptionFormat(AttackSkillTypes::CreateBuff,
                                                                  item->GetBuffDuration(0), value) +
                       buff;
            }
            // These four types, with CreateWeapon handled above, are the ones
            // CanDisplayDescriptionPrefix rejects for a skill type. The two lists are separate, so
            // a new type that takes no prefix has to be added to both.
            case AttackSkillTypes::PickupFoodForEnergy:
            case AttackSkillTypes::UseLastSkill:
            case AttackSkillTypes::AbsorbAllFoodToEnergy:
            case AttackSkillTypes::Heal: return GetSkillDescription(type, value, power);
            default: return ClientText::AttackDescriptionPrefix() + GetSkillDescription(type, value, power);
        }
    }
    const DefendSkillTypes type = info->DefendSkill;
    switch (type) {
        case DefendSkillTypes::None: return std::string();
        case DefendSkillTypes::CreateWeapon:
            return TextHelper::GetStickDescription(PlayerSides::DefenderSide, info->PetAsStick,
                                                   item->GetStickLength(0));
        case DefendSkillTypes::CreateBuff:
            if (info->DefendBuff == DefendAbilities::None) return std::string();
            // The defence half consults no display rule: the duration sentence always precedes the
            // buff, and the default case below always adds the prefix.
            return DefendSkillTypesText::GetDescriptionFormat(DefendSkillTypes::CreateBuff, item->GetBuffDuration(0),
                                                              value) +
                   GetAbilityDescription(info->DefendBuff, static_cast<float>(value), false);
        default: return ClientText::DefendDescriptionPrefix() + GetSkillDescription(type, value, power);
    }
}

std::string CardHelper::GetSkillDescription(AttackSkillTypes type, int32_t value, int32_t power) {
    if (type == AttackSkillTypes::None) return std::string();
    return AttackSkillTypesText::GetDescriptionFormat(type, value, power);
}

std::string CardHelper::GetSkillDescription(DefendSkillTypes type, int32_t value, int32_t power) {
    if (type == DefendSkillTypes::None) return std::string();
    return DefendSkillTypesText::GetDescriptionFormat(type, value, power);
}

std::string CardHelper::GetAbilityDescription(AttackAbilities ability, float value, bool prefix) {
    if (ability == AttackAbilities::None) return std::string();
    std::string text = AttackAbilitiesText::GetDescriptionFormat(ability, value);
    // The flag is only a request on the attack side. An ability excluded by the display rule is
    // returned without the prefix even if the caller asked for it.
    if (prefix && CanDisplayDescriptionPrefix(ability)) return ClientText::AttackDescriptionPrefix() + text;
    return text;
}

std::string CardHelper::GetAbilityDescription(DefendAbilities ability, float value, bool prefix) {
    if (ability == DefendAbilities::None) return std::string();
    std::string text = DefendAbilitiesText::GetDescriptionFormat(ability, value);
    // Here the flag alone decides; CanDisplay is not consulted.
    if (prefix) return ClientText::DefendDescriptionPrefix() + text;
    return text;
}

// Mirrors GetSkillDescription but passes 1 to the item's getters, so value, power, duration and
// stick length all belong to the same step ahead. Mixing a 0 into one of them would show current
// and future numbers in one sentence.
std::string CardHelper::GetSkillLevelUpPreview(const std::shared_ptr<Model::PlayerPetItem>& item, PlayerSides side) {
    auto info = InfoOf(item);
    if (!info) return std::string();
    const int32_t value = item->GetSkillValue(side, 1);
    const int32_t power = item->GetSkillPower(side, 1);
    std::string preview;
    if (side == PlayerSides::MySide) {
        switch (info->AttackSkill) {
            case AttackSkillTypes::CreateWeapon:
                // The stick's own text, without the preview mark.
                return TextHelper::GetStickDescription(PlayerSides::MySide, info->PetAsStick, item->GetStickLength(1));
            case AttackSkillTypes::CreateBuff:
                // The introduction is always included here, while GetSkillDescription drops it for
                // some attack buffs.
                preview = AttackSkillTypesText::GetDescriptionFormat(AttackSkillTypes::CreateBuff,
                                                                     item->GetBuffDuration(1), value) +
                          GetAbilityLevelUpPreview(info->AttackBuff, static_cast<float>(value));
                break;
            default: preview = GetSkillLevelUpPreview(info->AttackSkill, value, power); break;
        }
    } else {
        switch (info->DefendSkill) {
            case DefendSkillTypes::CreateWeapon:
                return TextHelper::GetStickDescription(PlayerSides::DefenderSide, info->PetAsStick,
                                                       item->GetStickLength(1));
            case DefendSkillTypes::CreateBuff:
                preview = DefendSkillTypesText::GetDescriptionFormat(DefendSkillTypes::CreateBuff,
                                                                     item->GetBuffDuration(1), value) +
                          GetAbilityLevelUpPreview(info->DefendBuff, static_cast<float>(value));
                break;
            default: preview = GetSkillLevelUpPreview(info->DefendSkill, value, power); break;
        }
    }
    // An empty preview is returned before the heading is added, so the heading never stands alone
    // and callers can still test for empty.
    if (preview.empty()) return preview;
    return ClientText::AdditionBox_LevelUpPreview() + preview;
}

// Returns the bare text. The heading is added by the item overload, so callers that come here
// directly have to supply their own if they want one.
std::string CardHelper::GetSkillLevelUpPreview(AttackSkillTypes type, int32_t value, int32_t power) {
    return AttackSkillTypesText::GetPreviewFormat(type, value, power);
}

std::string CardHelper::GetSkillLevelUpPreview(DefendSkillTypes type, int32_t value, int32_t power) {
    return DefendSkillTypesText::GetPreviewFormat(type, value, power);
}

std::string CardHelper::GetSkillPreview(AttackSkillTypes type, int32_t value, int32_t power) {
    return GetSkillLevelUpPreview(type, value, power);
}

std::string CardHelper::GetSkillPreview(DefendSkillTypes type, int32_t value, int32_t power) {
    return GetSkillLevelUpPreview(type, value, power);
}

std::string CardHelper::GetAbilityLevelUpPreview(AttackAbilities ability, float value) {
    return AttackAbilitiesText::GetPreviewFormat(ability, value);
}

std::string CardHelper::GetAbilityLevelUpPreview(DefendAbilities ability, float value) {
    return DefendAbilitiesText::GetPreviewFormat(ability, value);
}

std::string CardHelper::GetAbilityPreview(AttackAbilities ability, float value) {
    // Attack abilities have no scaled value, so this can share the level-up text.
    return GetAbilityLevelUpPreview(ability, value);
}

std::string CardHelper::GetAbilityPreview(DefendAbilities ability, float value) {
    // Goes to the text class directly because GetAbilityLevelUpPreview passes its value on
    // unscaled. A ProtectGold rate of 0.25 is formatted here as 25.
    return DefendAbilitiesText::GetPreviewFormat(ability, DefendDisplayValue(ability, value));
}

// Gives just the number with its unit, without the ability's name: AddSteps at 3 yields an orange
// 3 followed by 步. An ability not listed yields an empty string, so a new one shows no label until
// it is put in a group.
std::string CardHelper::GetAbilityValueName(AttackAbilities ability, float value) {
    switch (ability) {
        case AttackAbilities::AddEnergy:
        case AttackAbilities::AddDishLength:
        case AttackAbilities::AddEnergyForHigherOne:
        case AttackAbilities::DefeatedDishLength: return CountedLabel(GridLabel, value);
        case AttackAbilities::InitialEnergy:
        case AttackAbilities::DefeatedAddEnergy:
        case AttackAbilities::DamagedAddEnergy: return CountedLabel(EnergyLabel, value);
        case AttackAbilities::AddStickLength:
        case AttackAbilities::StickMatchPopBoard:
        case AttackAbilities::AdditionalRainbowBonus:
        case AttackAbilities::DefeatedFoodCount:
        case AttackAbilities::CreateDishEachStep: return CountedLabel(CountLabel, value);
        case AttackAbilities::AddSteps: return CountedLabel(StepLabel, value);
        // Keeps the float, since a rate such as 1.5 would lose its meaning as a whole number.
        case AttackAbilities::AddGoldRate: return Tessil::Fmt::FormatSafe(RateLabel, value);
        default: return std::string();
    }
}

// The groups differ from the attack side and there is no rate group, so ProtectGold falls to the
// default and gets no label.
std::string CardHelper::GetAbilityValueName(DefendAbilities ability, float value) {
    switch (ability) {
        case DefendAbilities::AddEnergy:
        case DefendAbilities::AddDishLength:
        case DefendAbilities::AddEnergyForHigherOne: return CountedLabel(GridLabel, value);
        case DefendAbilities::InitialEnergy:
        case DefendAbilities::DefeatedAddEnergy:
        case DefendAbilities::DamagedAddEnergy:
        case DefendAbilities::StickOverflowAddEnergy:
        case DefendAbilities::StoveMakeGarbageAddEnergy: return CountedLabel(EnergyLabel, value);
        case DefendAbilities::DefeatedMakeGarbage:
        case DefendAbilities::DefeatedMakeGarbageBottom:
        case DefendAbilities::DefeatedMakeGarbageBomb:
        case DefendAbilities::DefeatedMakeBubble:
        case DefendAbilities::StickOverflowGarbage:
        case DefendAbilities::CreateAdditionDishOrBomb:
        case DefendAbilities::AddBubbleEachStep:
        case DefendAbilities::CreateDishEachStep: return CountedLabel(CountLabel, value);
        case DefendAbilities::ReduceStep: return CountedLabel(StepLabel, value);
        default: return std::string();
    }
}

int32_t CardHelper::GetAbilitiesIconIndex(const std::shared_ptr<Model::PlayerPetItem>&, AttackAbilities ability) {
    // The icon depends on the ability alone. 4 is the shared fallback for abilities with no icon
    // of their own, on both sides.
    switch (ability) {
        case AttackAbilities::AddDishLength: return 1;
        case AttackAbilities::AddStickLength: return 0;
        case AttackAbilities::AddSteps: return 2;
        case AttackAbilities::AddGoldRate: return 6;
        default: return 4;
    }
}

int32_t CardHelper::GetAbilitiesIconIndex(const std::shared_ptr<Model::PlayerPetItem>&, DefendAbilities ability) {
    return ability == DefendAbilities::AddDishLength ? 1 : 4;
}

// Tells whether an introductory phrase may stand before the ability's description. The exceptions
// come in two forms, single members in the switch and one block of consecutive values tested by
// number below.
bool CardHelper::CanDisplayDescriptionPrefix(AttackAbilities ability) {
    switch (ability) {
        case AttackAbilities::AddEnergy:
        case AttackAbilities::AddDishLength:
        case AttackAbilities::AnyFavFoodForEnergy:
        case AttackAbilities::StickAttackTwice:
        case AttackAbilities::CreateDoubleDish:
        case AttackAbilities::CreateCrossDish:
        case AttackAbilities::AdditionalStickTouchPower:
        case AttackAbilities::AdditionalDishPower:
        case AttackAbilities::FillEnergyFoodEachStep: return false;
        default: break;
    }
    const int v = static_cast<int>(ability);
    // Both ends are excluded: 57 passes, 58 and 63 do not, and 64 passes again. Members inserted
    // inside the block take on the same answer.
    return v < static_cast<int>(AttackAbilities::SkillCastCreateShield) ||
           v > static_cast<int>(AttackAbilities::NoOpponentAttackTarget);
}

bool CardHelper::CanDisplayDescriptionPrefix(AttackSkillTypes type) {
    switch (type) {
        case AttackSkillTypes::CreateWeapon:
        case AttackSkillTypes::PickupFoodForEnergy:
        case AttackSkillTypes::UseLastSkill:
        case AttackSkillTypes::AbsorbAllFoodToEnergy:
        case AttackSkillTypes::Heal: return false;
        // CreateBuff ends up here and gives true whatever the buff is. Where the buff matters, use
        // the overload that takes both.
        default: return true;
    }
}

bool CardHelper::CanDisplayDescriptionPrefix(AttackSkillTypes type, AttackAbilities buff) {
    // The buff is looked at only for CreateBuff; for other skill types its value has no influence.
    return type == AttackSkillTypes::CreateBuff ? CanDisplayDescriptionPrefix(buff) : CanDisplayDescriptionPrefix(type);
}

bool CardHelper::CanDisplayAttackDescriptionPrefix(const std::shared_ptr<Model::PetInfo>& info) {
    if (!info) return false;
    return CanDisplayDescriptionPrefix(info->AttackSkill, info->AttackBuff);
}

// The defence counterpart of the attack prefix rule, with its own list and its own block of
// values. The two enums number their members differently, so neither the list nor the bounds can
// be copied across.
bool CardHelper::CanDisplay(DefendAbilities ability) {
    switch (ability) {
        case DefendAbilities::AddEnergy:
        case DefendAbilities::AddDishLength:
        case DefendAbilities::AddDishPower:
        case DefendAbilities::AnyFavFoodForEnergy:
        case DefendAbilities::CreateDoubleDishAndBomb:
        case DefendAbilities::CreateAdditionDishOrBomb:
        case DefendAbilities::CreateCrossDish:
        case DefendAbilities::FillEnergyFoodEachStep: return false;
        default: break;
    }
    const int v = static_cast<int>(ability);
    // Both ends are excluded: 51 passes, 52 and 58 do not, and 59 passes again.
    return v < static_cast<int>(DefendAbilities::SkillCastCreateShield) ||
           v > static_cast<int>(DefendAbilities::CounterAttack);
}

bool CardHelper::CanDisplay(DefendSkillTypes type) {
    switch (type) {
        case DefendSkillTypes::CreateWeapon:
        case DefendSkillTypes::PickupFoodForEnergy:
        case DefendSkillTypes::UseLastSkill:
        case DefendSkillTypes::Heal:
        case DefendSkillTypes::AbsorbAllFoodToEnergy: return false;
        default: return true;
    }
}

bool CardHelper::CanDisplay(DefendSkillTypes type, DefendAbilities buff) {
    // As on the attack side, a buff skill is judged by its buff and any other skill by its type.
    return type == DefendSkillTypes::CreateBuff ? CanDisplay(buff) : CanDisplay(type);
}

bool CardHelper::CanDisplayDefendSkill(const std::shared_ptr<Model::PetInfo>& info) {
    if (!info) return false;
    return CanDisplay(info->DefendSkill, info->DefendBuff);
}

bool CardHelper::IsMyCard(ClientModel::CardUseState state) {
    // Any state other than these two answers false, including states added later.
    return state == ClientModel::CardUseState::Equip || state == ClientModel::CardUseState::UnEquip;
}

std::shared_ptr<Model::CardLevelUpInfo> CardHelper::GetCardLevelUpInfo(const std::shared_ptr<Model::PlayerStickItem>&) {
    return nullptr;
}

std::shared_ptr<Model::CardLevelUpItem> CardHelper::GetNextLevel(const std::shared_ptr<Model::PlayerStickItem>& stick) {
    if (!stick) return nullptr;
    auto table = GetCardLevelUpInfo(stick);
    // The sign test has to come before the cast. A level of -1 would become the largest size_t,
    // adding 1 would wrap it to 0, and the bounds check below would let it through.
    if (!table || stick->Level < 0) return nullptr;
    const auto level = static_cast<std::size_t>(stick->Level);
    if (level + 1 > table->LevelUps.size()) return nullptr;
    return table->LevelUps[level];
}

bool CardHelper::CanLevelup(const std::shared_ptr<Model::PlayerStickItem>& stick) {
    auto next = GetNextLevel(stick);
    if (!next) return false;
    const auto& cache = Client::VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    if (!data) return false;
    return data->Gold >= next->Gold && stick->CardNum >= next->CardNum;
}

std::string CardHelper::GetLevelResousrceKey(const String& levelKey) {
    auto level = Model::ModelData::Get<Model::LevelBasicInfo>(levelKey);
    // An unknown level key gives an empty string, as does a level type outside the two handled, so
    // empty means there is no icon to load.
    if (!level) return std::string();
    switch (level->LevelType) {
        case Model::LevelTypes::Main: return "0";
        case Model::LevelTypes::Side: {
            // The same record the data service's series look-up gives.
            auto series = level->GetSeriesObject();
            // A side level without a series falls back to the main icon, so "0" does not prove
            // that the level is a main one.
            return series ? series->Icon.str() : std::string("0");
        }
        default: return std::string();
    }
}

std::string CardHelper::GetValueLevelQuality(Model::ValueLevelQuality quality) {
    switch (quality) {
        case Model::ValueLevelQuality::SS: return "SS";
        case Model::ValueLevelQuality::S: return "S";
        case Model::ValueLevelQuality::A: return "A";
        case Model::ValueLevelQuality::B: return "B";
        case Model::ValueLevelQuality::C: return "C";
        case Model::ValueLevelQuality::D: return "D";
        case Model::ValueLevelQuality::E: return "E";
        // Unlisted values show a dash, so the label is never blank.
        default: return "-";
    }
}

// The same palette as GetRareHtmlColor in float form, so a change to one belongs in the other. The
// halves match closely, not exactly: 7D is 125 of 255, about 0.49.
Platform::Color CardHelper::GetRareColor(Model::RareValue rare) {
    switch (rare) {
        case Model::RareValue::Legend: return {1.0f, 0.5f, 0.0f, 1.0f};
        case Model::RareValue::Epic: return {1.0f, 0.0f, 1.0f, 1.0f};
        case Model::RareValue::Rare: return {0.0f, 0.5f, 1.0f, 1.0f};
        default: return Platform::Color::White();
    }
}

std::string CardHelper::GetRareHtmlColor(Model::RareValue rare) {
    switch (rare) {
        // Eight hex digits in red, green, blue, alpha order with no leading hash, so a caller
        // building a colour tag has to add it.
        case Model::RareValue::Rare: return "007DFFFF";
        case Model::RareValue::Epic: return "FF00FFFF";
        case Model::RareValue::Legend: return "FF7D00FF";
        default: return "FFFFFFFF";
    }
}

std::string CardHelper::GetHotpotRes(bool has, const String& key) {
    // The parentheses are needed because the conditional operator binds more loosely than +.
    // Without them the key would be joined to the second name alone. With has false and key abc
    // the result is Hotpot.Empty_abc.
    return (has ? "Hotpot.Hotpot_" : "Hotpot.Empty_") + key.str();
}

// The four known rarities start at Quality2; Quality1 is left for values outside them.
Model::ChestQuality CardHelper::GetRareChestQuality(Model::RareValue rare) {
    switch (rare) {
        case Model::RareValue::Normal: return Model::ChestQuality::Quality2;
        case Model::RareValue::Rare: return Model::ChestQuality::Quality3;
        case Model::RareValue::Epic: return Model::ChestQuality::Quality4;
        case Model::RareValue::Legend: return Model::ChestQuality::Quality5;
        default: return Model::ChestQuality::Quality1;
    }
}

std::string CardHelper::GetHotpotTypeName(Model::HotpotTypes type) {
    switch (type) {
        case Model::HotpotTypes::Card: return ClientText::Type_Card();
        case Model::HotpotTypes::Gold: return ClientText::Type_Gold();
        case Model::HotpotTypes::Experience: return ClientText::GetType_ExpFormat("");
        case Model::HotpotTypes::Diamond: return ClientText::Type_Diamond();
        case Model::HotpotTypes::Ring: return ClientText::Type_Ring();
        case Model::HotpotTypes::Strengthen: return ClientText::Strengthen();
        case Model::HotpotTypes::Vitality: return ClientText::Type_Vitality();
        // A type without a case gives an empty name, so a new hotpot type needs an entry here
        // before its name can be shown.
        default: return std::string();
    }
}

}  // namespace Varnik::Helpers
