/*
 * Checks the effect actor keys in two ways: the full list against a hand-written copy of the
 * names, and the three builder functions against the constants they should pick. The constants
 * serve as expected values in the builder tests, so those tests rely on the list test to pin the
 * actual strings. No data store is involved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/PieceInfo.h"
#include "texts/EffectActorKeys.h"

using Varnik::Data::EffectActorKeys;
using Varnik::Infos::DishTypes;
using Varnik::Model::PlayerSides;

namespace {

// Transcribed by hand from the definition list, in its order: the keys are
// data keys of stored definitions, so a typo here is a missing effect in game.
const std::vector<std::string> kTranscribed = {
    "ConfettiBlast0", "ConfettiBlast1", "ConfettiBlast2", "ConfettiBlast3", "CombineDishLine", "CombineDishCross",
    "CombineRainbow", "BlastLine", "BlastCross", "BlastRainbow", "ShowRainbow", "CardReadyGreen", "CardReadyBlue",
    "CardReadyPink", "CardReadyYellow", "DishBonusLine", "DishBonusCross", "DishBonusRainbow", "DishGarbage",
    "DishDark", "DishBoss", "StickTouch1", "StickTouch2", "StickTouch3", "StickTouch4", "TowerHit", "BossHit",
    "GarbageHit", "PlantHit", "PlacementDust", "BuffWithAbilityAura", "BuffDestroyed", "BuffHighLight",
    "EnergyHighLight", "FillEnergy", "EnergyBall", "Bomb", "BombGarbage", "FireBallGreenOBJ", "FireBallBlueOBJ",
    "FireBallPinkOBJ", "FireBallFireOBJ", "FireBallGreenOBJ1_Slow", "FireBallBlueOBJ1_Slow", "FireBallPinkOBJ1_Fast",
    "FireBallFireOBJ1_Slow", "MagicSoftGreenOBJ", "MagicSoftBlueOBJ", "MagicSoftPinkOBJ", "MagicSoftFireOBJ",
    "NovaGreenOBJ", "NovaBlueOBJ", "NovaPinkOBJ", "NovaFireOBJ", "SingleBeamOBJ", "NinjaSmall", "NinjaBig",
    "BowSmall", "BowBig", "Monk", "Panda", "GunSmall", "Mouse", "Samurai", "BronzeSword", "BronzeWarrior",
    "EarthShieldSimple", "LightSource", "SmoothShield", "SmoothShield2", "AirShield", "ShadowShield", "EarthDome",
    "ConfettiBlast", "StickTouch"};

// The comparison goes by position, so a key inserted into or moved within the list has to be
// inserted or moved in the transcription at the same place.
TEST(EffectActorKeysTest, EveryKeyIsThePrefixAndTheTranscribedName) {
    const auto all = EffectActorKeys::All();
    ASSERT_EQ(all.size(), 75u);
    // The loop indexes the transcription with positions from the other list, so both sizes have to
    // be settled first.
    ASSERT_EQ(kTranscribed.size(), 75u);
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], "EffectActor." + kTranscribed[i]) << i;
    // The constant carries a trailing underscore that its key does not have.
    EXPECT_EQ(EffectActorKeys::ConfettiBlast_, "EffectActor.ConfettiBlast");
}

// Powers 1 to 3 have a key of their own, while 4 and the tested values outside that range, 0, 7
// and -1, share StickTouch4.
TEST(EffectActorKeysTest, BuildersPickTheirKeys) {
    EXPECT_EQ(EffectActorKeys::GetConfettiBlast(2), EffectActorKeys::ConfettiBlast2);
    // There is no constant for 12 in the list; the number is simply appended to the prefix.
    EXPECT_EQ(EffectActorKeys::GetConfettiBlast(12), "EffectActor.ConfettiBlast12");
    struct {
        int Power;
        std::string_view Key;
    } const touches[] = {{1, EffectActorKeys::StickTouch1}, {2, EffectActorKeys::StickTouch2},
                         {3, EffectActorKeys::StickTouch3}, {4, EffectActorKeys::StickTouch4},
                         {0, EffectActorKeys::StickTouch4}, {7, EffectActorKeys::StickTouch4},
                         {-1, EffectActorKeys::StickTouch4}};
    for (const auto& t : touches) EXPECT_EQ(EffectActorKeys::GetStickTouch(t.Power), t.Key) << t.Power;
}

// On MySide the dish type decides: None and Vertical give the line key, Cross, Around and the
// unnamed value 9 the cross key, and a boss piece changes nothing. On DefenderSide the piece
// decides: a boss gives DishBoss even on a cross dish, and a null or ordinary piece gives
// DishGarbage.
TEST(EffectActorKeysTest, DishBonusBySideTypeAndThePiecePutOnTheDish) {
    Varnik::Infos::PieceInfo boss;
    boss.IsBoss = true;
    Varnik::Infos::PieceInfo food;
    struct {
        DishTypes Dish;
        PlayerSides Side;
        const Varnik::Infos::PieceInfo* Change;
        std::string_view Key;
    } const cases[] = {
        {DishTypes::None, PlayerSides::MySide, nullptr, EffectActorKeys::DishBonusLine},
        {DishTypes::Vertical, PlayerSides::MySide, &boss, EffectActorKeys::DishBonusLine},
        {DishTypes::Cross, PlayerSides::MySide, nullptr, EffectActorKeys::DishBonusCross},
        {DishTypes::Around, PlayerSides::MySide, nullptr, EffectActorKeys::DishBonusCross},
        {static_cast<DishTypes>(9), PlayerSides::MySide, nullptr, EffectActorKeys::DishBonusCross},
        {DishTypes::Line, PlayerSides::DefenderSide, nullptr, EffectActorKeys::DishGarbage},
        {DishTypes::Line, PlayerSides::DefenderSide, &food, EffectActorKeys::DishGarbage},
        {DishTypes::Cross, PlayerSides::DefenderSide, &boss, EffectActorKeys::DishBoss},
    };
    // The enums are cast to int so that a failure prints the numbers of the case.
    for (const auto& c : cases)
        EXPECT_EQ(EffectActorKeys::GetDishBonusKey(c.Dish, c.Side, c.Change), c.Key)
            << static_cast<int>(c.Dish) << " " << static_cast<int>(c.Side);
}

}  // namespace
