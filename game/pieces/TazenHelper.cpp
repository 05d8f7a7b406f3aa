/*
 * Stateless lookups that turn food types, dish shapes, wraps and other enum values into keys,
 * display texts and yes-or-no answers. Most names come from client text records and pass through
 * TextOf, which replaces a missing text with a fallback string. Dish names are built in two steps:
 * the shape picks a text, then a specific food is worked into it through a phrase template.
 */
#include "game/pieces/TazenHelper.h"

#include <string>

#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "framework/core/base/Format.h"
#include "framework/core/helpers/ArrayHelper.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/registry/ModelData.h"

namespace Varnik::Game {

namespace {
// A missing record and a record with a null text give the same result, so callers need not test
// the record.
Tessil::String TextOf(const std::shared_ptr<Model::ClientTextInfo>& record) {
    if (!record || record->Text.IsNull()) return Tessil::String("");
    return record->Text;
}
}  // namespace

// Anything other than MySide maps to MySide, so the call undoes itself only for the two sides
// named here.
PlayerSides TazenHelper::Opposite(PlayerSides side) noexcept {
    return side == PlayerSides::MySide ? PlayerSides::DefenderSide : PlayerSides::MySide;
}

// The specific foods are the values 1 to 6; 0 and 7, for example, are refused.
bool TazenHelper::IsSpecificFood(PetFoodType foodType) noexcept {
    const auto n = static_cast<int32_t>(foodType);
    return n >= 1 && n <= 6;
}

// A key without piece info counts as not specific.
bool TazenHelper::IsSpecificFood(const Tessil::String& pieceKey) {
    auto info = Infos::PieceInfoManager::Global().GetInfo(pieceKey, false);
    return info && info->FavorateFoodIndex > 0;
}

Tessil::String TazenHelper::GetFoodKey(PetFoodType foodType) {
    if (!IsSpecificFood(foodType)) return Tessil::String();
    auto config = Infos::GameConfigInfo::Default();
    if (!config) return Tessil::String();
    const auto& foods = config->FavorateFoods;
    const auto index = static_cast<int32_t>(foodType);
    // The food's number is used directly as the index, with no shift: type 6 needs a list of at
    // least seven entries. A shorter configured list yields the default string instead of a read
    // past its end.
    if (index < 0 || static_cast<std::size_t>(index) >= foods.size()) return Tessil::String();
    return foods[static_cast<std::size_t>(index)];
}

// The result can be null, which the key overload of IsSpecificFood also allows for.
std::shared_ptr<Infos::PieceInfo> TazenHelper::GetFoodInfo(PetFoodType foodType) {
    return Infos::PieceInfoManager::Global().GetInfo(GetFoodKey(foodType), false);
}

Tessil::String TazenHelper::GetFoodName(PetFoodType foodType) {
    return TextOf(Model::ClientTextInfo::GetTextInfoByEnumValue(foodType));
}
Tessil::String TazenHelper::GetRareText(Model::RareValue rare) {
    return TextOf(Model::ClientTextInfo::GetTextInfoByEnumValue(rare));
}
Tessil::String TazenHelper::GetCurrencyText(Model::CurrencyTypes currency) {
    return TextOf(Model::ClientTextInfo::GetTextInfoByEnumValue(currency));
}
// Unlike GetFoodName, this does not look up a text for values outside the specific foods.
Tessil::String TazenHelper::GetSpecificFoodName(PetFoodType type) {
    return IsSpecificFood(type) ? GetFoodName(type) : Tessil::String("");
}
Tessil::String TazenHelper::GetPieceName(const Tessil::String& pieceKey) {
    return Infos::PieceInfo::GetPieceName(pieceKey);
}

// The three straight shapes share one text, and a shape not listed gets the general dish text.
Tessil::String TazenHelper::GetDishName(Infos::DishTypes dishType) {
    switch (dishType) {
        case Infos::DishTypes::Line:
        case Infos::DishTypes::Horizontal:
        case Infos::DishTypes::Vertical: return GetClientText("LineDish");
        case Infos::DishTypes::Cross: return GetClientText("CrossDish");
        default: return GetClientText("Dish");
    }
}

// With only a flag to go by, a straight dish cannot be told apart and gets the general text.
Tessil::String TazenHelper::GetDishName(bool crossDish) { return GetClientText(crossDish ? "CrossDish" : "Dish"); }

namespace {
// The template receives the food name as its first argument and the dish name as its second.
// Without a specific food the dish name is returned unchanged.
Tessil::String CompondDishName(PetFoodType foodType, const Tessil::String& dish) {
    if (!TazenHelper::IsSpecificFood(foodType)) return dish;
    const Tessil::String phrase = TazenHelper::GetClientText("Phrase_CompondDish");
    return Tessil::String(
        Tessil::Fmt::FormatSafe(phrase.str(), TazenHelper::GetFoodName(foodType).str(), dish.str()));
}
}  // namespace

Tessil::String TazenHelper::GetDishName(PetFoodType foodType, Infos::DishTypes dishType) {
    return CompondDishName(foodType, GetDishName(dishType));
}
Tessil::String TazenHelper::GetDishName(PetFoodType foodType, bool crossDish) {
    return CompondDishName(foodType, GetDishName(crossDish));
}

// A wrap not listed here is not attackable, so a new wrap type stays that way until it is added.
bool TazenHelper::IsAttackable(PieceWrapType wrap) noexcept {
    switch (wrap) {
        case PieceWrapType::None:
        case PieceWrapType::Ice:
        case PieceWrapType::Jam:
        case PieceWrapType::Light: return true;
        default: return false;
    }
}

Tessil::String TazenHelper::GetPopSound(PieceWrapType wrap) {
    return wrap == PieceWrapType::Ice ? Tessil::String("Game_IcePop") : Tessil::String();
}

// The name is the part of the record key after the prefix, so CrossDish looks up
// ClientText.CrossDish. It must not be null, since it is appended as a C string.
Tessil::String TazenHelper::GetClientText(const char* name) {
    std::string key = "ClientText.";
    key += name;
    return TextOf(Model::ModelData::Get<Model::ClientTextInfo>(Tessil::String(std::move(key))));
}

}  // namespace Varnik::Game
