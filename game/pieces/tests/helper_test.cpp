/*
 * Checks the static rules of TazenHelper in three groups: answers that depend on an enum value
 * alone, lookups through the favourite food list and the piece definitions, and names built from
 * stored client texts. The first group runs without a fixture. The others use HelperTest, and each
 * of those tests installs its own rules, pieces or texts before it asks, because the helper reads
 * them at the time of the call. What comes back for a missing entry is tested as closely as the
 * normal answer: a null key, a null definition, an empty text or the key itself.
 */
#include <gtest/gtest.h>

#include "game/pieces/TazenHelper.h"
#include "game/pieces/tests/PieceTestSupport.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/registry/ModelFormatter.h"
#include "model/tests/ModelTestSupport.h"

using namespace VarnikPieceTest;
using Varnik::Infos::DishTypes;
using Varnik::Infos::PieceWrapType;
using Varnik::Model::ClientTextInfo;

namespace {

// Wraps a string in a ClientTextInfo and returns it as the base object pointer, the form in which
// Store is handed its records.
std::shared_ptr<Tessil::Object> Text(const char* text) {
    auto record = std::make_shared<ClientTextInfo>();
    record->Text = Tessil::String(text);
    return record;
}

class HelperTest : public PieceTest {
protected:
    void SetUp() override {
        PieceTest::SetUp();
        Varnik::Model::ModelFormatter::Initialize();
    }
    // Only Sushi gets a food name here. The phrase {0}{1} puts the food name directly before the
    // dish name, so Sushi with a line dish reads 寿司直线盘.
    void StoreDishTexts() {
        VarnikModelTest::Store({{"ClientText.Dish", {Text("盘子")}},
                                {"ClientText.LineDish", {Text("直线盘")}},
                                {"ClientText.CrossDish", {Text("十字盘")}},
                                {"ClientText.Phrase_CompondDish", {Text("{0}{1}")}},
                                {"Model.ktype|PetFoodType.Sushi", {Text("寿司")}}});
    }
};

}  // namespace

TEST(TazenHelperRules, SidesFoodsAndWraps) {
    using Varnik::Model::PetFoodType;
    using Varnik::Model::PlayerSides;
    EXPECT_EQ(TazenHelper::Opposite(PlayerSides::MySide), PlayerSides::DefenderSide);
    EXPECT_EQ(TazenHelper::Opposite(PlayerSides::DefenderSide), PlayerSides::MySide);
    // A value that is neither of the two sides still gets an answer, MySide.
    EXPECT_EQ(TazenHelper::Opposite(static_cast<PlayerSides>(5)), PlayerSides::MySide);
    // The loop runs past both ends of the range, so -1, 0 and 7 to 9 must be refused while 1 to 6
    // are accepted.
    for (int n = -1; n <= 9; ++n)
        EXPECT_EQ(TazenHelper::IsSpecificFood(static_cast<PetFoodType>(n)), n >= 1 && n <= 6) << n;

    // Two columns serve several rules: Obstacle is also the expected answer of CanPopByNeignbor,
    // and Ice that of PopInstead, ShouldRemoveAtBottom, StickTouchPop and the pop sound. A wrap
    // for which these rules differ needs a column of its own.
    struct Case {
        int Wrap;
        bool Attackable, Obstacle, InStick, Ice;
    };
    const Case cases[] = {{0, true, false, true, false}, {1, true, true, false, true}, {2, false, false, false, false},
                          {3, true, true, false, false}, {4, true, false, true, false}, {5, false, false, false, false}};
    for (const auto& c : cases) {
        const auto w = static_cast<PieceWrapType>(c.Wrap);
        SCOPED_TRACE(c.Wrap);
        EXPECT_EQ(TazenHelper::IsAttackable(w), c.Attackable);
        EXPECT_EQ(TazenHelper::IsObstacle(w), c.Obstacle);
        EXPECT_EQ(TazenHelper::CanPopByNeignbor(w), c.Obstacle);
        EXPECT_EQ(TazenHelper::CanPutInStick(w), c.InStick);
        EXPECT_EQ(TazenHelper::PopInstead(w), c.Ice);
        EXPECT_EQ(TazenHelper::ShouldRemoveAtBottom(w), c.Ice);
        EXPECT_EQ(TazenHelper::StickTouchPop(w), c.Ice);
        EXPECT_EQ(TazenHelper::GetPopSound(w), c.Ice ? Tessil::String("Game_IcePop") : Tessil::String());
    }
}

TEST_F(HelperTest, TheFavouriteFoodListIsIndexedByTheFoodType) {
    using Varnik::Model::PetFoodType;
    // The position in the list is the number of the food type: MeetBall reads entry 1 and Sushi
    // entry 2. Entries 0 and 7 are filled as well, although those numbers are no specific foods.
    SetRules("<FavorateFoods><String>Piece_Zero</String><String>Piece_Meat</String><String>Piece_Food_Sushi</String>"
             "<String>c</String><String>d</String><String>e</String><String>f</String><String>Piece_Seven</String>"
             "</FavorateFoods>");
    // Piece_Meat is left undefined on purpose, so its key can be found in the list while
    // GetFoodInfo has no definition to return.
    AddPieces("<P><Key>Piece_Food_Sushi</Key><IsFood>true</IsFood><FavorateFoodIndex>2</FavorateFoodIndex></P>"
              "<P><Key>Piece_Zero</Key></P><P><Key>Piece_Seven</Key></P>");
    EXPECT_EQ(TazenHelper::GetFoodKey(PetFoodType::Sushi), "Piece_Food_Sushi");
    EXPECT_EQ(TazenHelper::GetFoodKey(PetFoodType::MeetBall), "Piece_Meat");
    EXPECT_TRUE(TazenHelper::GetFoodKey(PetFoodType::EnergyBall).IsNull());
    EXPECT_TRUE(TazenHelper::GetFoodKey(PetFoodType::Any).IsNull());
    EXPECT_EQ(TazenHelper::GetFoodInfo(PetFoodType::Sushi), Stored("Piece_Food_Sushi"));
    EXPECT_EQ(TazenHelper::GetFoodInfo(PetFoodType::MeetBall), nullptr);  // no such piece
    EXPECT_EQ(TazenHelper::GetFoodInfo(PetFoodType::EnergyBall), nullptr);
    // The overload for keys goes by the piece's own definition. Piece_Zero stands in the list but
    // is not marked as food, and an unknown key is simply no food.
    EXPECT_TRUE(TazenHelper::IsSpecificFood(Tessil::String("Piece_Food_Sushi")));
    EXPECT_FALSE(TazenHelper::IsSpecificFood(Tessil::String("Piece_Zero")));
    EXPECT_FALSE(TazenHelper::IsSpecificFood(Tessil::String("Piece_Unknown")));

    // With two entries, index 2 for Sushi lies past the end and gives a null key, while index 1
    // still gives "b", although no piece of that name is defined.
    SetRules("<FavorateFoods><String>a</String><String>b</String></FavorateFoods>");
    EXPECT_TRUE(TazenHelper::GetFoodKey(PetFoodType::Sushi).IsNull());  // too short
    EXPECT_EQ(TazenHelper::GetFoodKey(PetFoodType::MeetBall), "b");
}

TEST_F(HelperTest, DishNamesAndTheCompoundPhrase) {
    using Varnik::Model::PetFoodType;
    StoreDishTexts();
    EXPECT_EQ(TazenHelper::GetDishName(DishTypes::Around), "盘子");
    // None shares the text of the plain dish, so a dish name is not empty merely because the type
    // is None.
    EXPECT_EQ(TazenHelper::GetDishName(DishTypes::None), "盘子");
    EXPECT_EQ(TazenHelper::GetDishName(DishTypes::Vertical), "直线盘");
    EXPECT_EQ(TazenHelper::GetDishName(DishTypes::Cross), "十字盘");
    // The overloads taking a bool choose between the cross dish for true and the plain dish for
    // false.
    EXPECT_EQ(TazenHelper::GetDishName(true), "十字盘");
    // EnergyBall is no specific food, so the dish name stands alone without a food name before it.
    EXPECT_EQ(TazenHelper::GetDishName(PetFoodType::EnergyBall, DishTypes::Cross), "十字盘");
    EXPECT_EQ(TazenHelper::GetDishName(PetFoodType::Sushi, DishTypes::Line), "寿司直线盘");
    EXPECT_EQ(TazenHelper::GetDishName(PetFoodType::Sushi, false), "寿司盘子");
    EXPECT_EQ(TazenHelper::GetSpecificFoodName(PetFoodType::Sushi), "寿司");
    EXPECT_EQ(TazenHelper::GetSpecificFoodName(PetFoodType::Any), "");
}

TEST_F(HelperTest, MissingTextsAreEmptyAndABadPhraseStaysAsWritten) {
    using Varnik::Model::PetFoodType;
    // Nothing has been stored at this point. The empty answers hold only as long as no texts of
    // another test are left over.
    EXPECT_EQ(TazenHelper::GetDishName(DishTypes::Cross), "");
    EXPECT_EQ(TazenHelper::GetFoodName(PetFoodType::Crab), "");
    EXPECT_EQ(TazenHelper::GetRareText(Varnik::Model::RareValue::Epic), "");
    EXPECT_EQ(TazenHelper::GetCurrencyText(Varnik::Model::CurrencyTypes::Gold), "");
    EXPECT_EQ(TazenHelper::GetDishName(PetFoodType::Crab, DishTypes::Cross), "");
    // The phrase has no {1}, so a dish name could not show up in the result even if there were
    // one.
    VarnikModelTest::Store({{"ClientText.Phrase_CompondDish", {Text("{0}{9}{")}}});
    // the empty food name fills {0}; the bad placeholders stay as written
    EXPECT_EQ(TazenHelper::GetDishName(PetFoodType::Crab, true).str(), "{9}{");
    // Unlike the other names, that of an unknown piece falls back to the key that was passed in.
    EXPECT_EQ(TazenHelper::GetPieceName(Tessil::String("Piece_Unknown")), "Piece_Unknown");
}
