#pragma once
// Small rules and display names about sides, foods, dishes and wraps shared
// by the board, the stick, the attacks and the GUI. It keeps no state.
#include <cstdint>
#include <memory>

#include "config/PieceInfo.h"
#include "framework/core/base/String.h"
#include "game/board/contracts/ViewTypes.h"
#include "model/definitions/DefinitionEnums.h"

namespace Varnik::Game {

class TazenHelper {
public:
    static PlayerSides Opposite(PlayerSides side) noexcept;

    // The six foods are the values 1 to 6.
    static bool IsSpecificFood(PetFoodType foodType) noexcept;
    static bool IsSpecificFood(const Tessil::String& pieceKey);
    // The favourite-food list is indexed by the food type itself (item 0 is
    // never used); none for the other types and a list too short.
    static Tessil::String GetFoodKey(PetFoodType foodType);
    static std::shared_ptr<Infos::PieceInfo> GetFoodInfo(PetFoodType foodType);

    // Display names; a missing text record gives the empty text.
    static Tessil::String GetFoodName(PetFoodType foodType);
    static Tessil::String GetRareText(Model::RareValue rare);
    static Tessil::String GetCurrencyText(Model::CurrencyTypes currency);
    static Tessil::String GetSpecificFoodName(PetFoodType type);
    static Tessil::String GetPieceName(const Tessil::String& pieceKey);
    static Tessil::String GetDishName(Infos::DishTypes dishType);
    static Tessil::String GetDishName(bool crossDish);
    static Tessil::String GetDishName(PetFoodType foodType, Infos::DishTypes dishType);
    static Tessil::String GetDishName(PetFoodType foodType, bool crossDish);

    // Rules of a wrap alone.
    static bool PopInstead(PieceWrapType wrap) noexcept { return wrap == PieceWrapType::Ice; }
    static bool IsAttackable(PieceWrapType wrap) noexcept;
    static bool IsObstacle(PieceWrapType wrap) noexcept {
        return wrap == PieceWrapType::Ice || wrap == PieceWrapType::Jam;
    }
    static bool ShouldRemoveAtBottom(PieceWrapType wrap) noexcept { return wrap == PieceWrapType::Ice; }
    static bool CanPutInStick(PieceWrapType wrap) noexcept {
        return wrap == PieceWrapType::None || wrap == PieceWrapType::Light;
    }
    static bool CanPopByNeignbor(PieceWrapType wrap) noexcept { return IsObstacle(wrap); }
    static bool StickTouchPop(PieceWrapType wrap) noexcept { return wrap == PieceWrapType::Ice; }
    // "Game_IcePop" for ice, none otherwise.
    static Tessil::String GetPopSound(PieceWrapType wrap);

    // The text of a client text record ("ClientText." + name); empty when missing.
    static Tessil::String GetClientText(const char* name);
};

}  // namespace Varnik::Game
