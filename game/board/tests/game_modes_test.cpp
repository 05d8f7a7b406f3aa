/*
 * Checks what each game mode answers about a match: star scores, seed, professions, pets,
 * abilities, names and level. Most tests put records into the model store or the fixture's Queries
 * object, construct a mode from a level key, match, replay item, defense record or debug settings,
 * and then read it through its getters. The order matters, because some answers are fixed when the
 * mode is constructed while others are looked up again on each read. Several tests change a record
 * after construction to tell the two apart. Bad input is expected to fail in the constructor with
 * a particular exception type.
 */
#include <gtest/gtest.h>

#include "framework/core/base/Exceptions.h"
#include "game/board/GameModes.h"
#include "game/board/GameReplay.h"
#include "game/board/tests/GameModeTestSupport.h"
#include "model/registry/Levels.h"

using namespace Varnik::GameModes;
using namespace VarnikGameTest;
using Varnik::Model::CardProfession;
using Varnik::Model::CharacterAbilities;
using VarnikModelTest::Store;

namespace {

class GameModes : public GameModeTest {};

// A fixedSeed of 0 stands for no fixed seed, as ZeroFixedSeedDrawsAnew shows. The star3 value is
// the score from which the thresholds for fewer stars are derived.
std::shared_ptr<Varnik::Model::LevelBasicInfo> Basic(int32_t fixedSeed, int32_t star3) {
    auto basic = std::make_shared<Varnik::Model::LevelBasicInfo>();
    basic->FixedSeed = fixedSeed;
    basic->ScoreStar3 = star3;
    return basic;
}

// The level is "C1" and the profession Spell. A test whose records are stored under another key
// has to replace Level before it constructs a mode.
std::shared_ptr<Varnik::Model::BattleMatchInfo> Match(int64_t playerId, const char* name) {
    auto match = std::make_shared<Varnik::Model::BattleMatchInfo>();
    match->PlayerId = playerId;
    match->PlayerName = Tessil::String(name);
    match->Level = Tessil::String("C1");
    match->Profession = CardProfession::Spell;
    return match;
}

}  // namespace

// With a three-star score of 1000 the thresholds are 500, 800 and 1000. A score has to be above a
// threshold to earn its star.
TEST_F(GameModes, StarByScoreNeedsMoreThanTheThreshold) {
    Store({{"L1", {Basic(0, 1000)}}});
    GameModeLevel mode(Tessil::String("L1"), 3);
    // The score checks below sit right at this threshold, so the test stops here if it differs.
    ASSERT_EQ(mode.GetStarScore(1), 500);
    EXPECT_EQ(mode.GetStarScore(2), 800);
    EXPECT_EQ(mode.GetStarScore(3), 1000);
    // A star number beyond three gets 1 as its score instead of an error.
    EXPECT_EQ(mode.GetStarScore(4), 1);
    // Landing exactly on 500 earns nothing and 501 earns the first star. In the same way 800 still
    // counts as one star, and only 1001 shows all three.
    EXPECT_EQ(mode.GetStarByScore(500), 0);
    EXPECT_EQ(mode.GetStarByScore(501), 1);
    EXPECT_EQ(mode.GetStarByScore(800), 1);
    EXPECT_EQ(mode.GetStarByScore(1001), 3);
    EXPECT_EQ(mode.LevelNumber(), 3);
    EXPECT_EQ(mode.SceneId(), 7);
}

TEST_F(GameModes, StarScoresSaturateAndFallBackToTheLevel) {
    // Two billion still fits an int32_t, but four times that is eight billion. The result has to
    // stop at INT32_MAX and not wrap to a wrong or negative score.
    Store({{"L1", {Basic(0, 2000000000)}}});
    // The factor is changed on the shared default configuration, so it has to be set before the
    // mode is asked for its score.
    Varnik::Model::BattleConfig::Default()->Star3Config = Star(4.0f);
    EXPECT_EQ(GameModeLevel(Tessil::String("L1"), 1).GetStarScore(3), INT32_MAX);
    // No basic-info record: the level's own three-star score.
    GameModeLevel plain(Tessil::String("L2"), 1);
    EXPECT_EQ(plain.GetStarScore(1), 150);
    EXPECT_TRUE(plain.StepShieldEnabled());
}

TEST_F(GameModes, FixedSeedOrAFreshDrawOnEveryRead) {
    Store({{"L1", {Basic(5, 100)}}});
    GameModeLevel fixed(Tessil::String("L1"), 1);
    // The seed is read twice to show that a fixed one stays the same, unlike the drawn seeds
    // below.
    EXPECT_EQ(fixed.Seed(), 5);
    EXPECT_EQ(fixed.Seed(), 5);

    // The installed generator and `expected` both start from 42. They stay in step only if
    // constructing the mode draws nothing and each Seed() call takes exactly one Next(0,
    // INT32_MAX).
    GameModeServices::SetUnseededRandom(std::make_shared<Tessil::Helpers::PlatformRandom>(42));
    Tessil::Helpers::PlatformRandom expected(42);
    GameModeLevel drawn(Tessil::String("L2"), 1);  // no basic info: as the base mode
    for (int i = 0; i < 3; ++i) EXPECT_EQ(drawn.Seed(), expected.Next(0, INT32_MAX));
}

TEST_F(GameModes, ZeroFixedSeedDrawsAnew) {
    // Here the level does have a basic-info record, but its seed of 0 counts as none, so the mode
    // draws as if the record were absent.
    Store({{"L1", {Basic(0, 100)}}});
    GameModeServices::SetUnseededRandom(std::make_shared<Tessil::Helpers::PlatformRandom>(7));
    // A twin generator with the same start value predicts the draws. Two reads must give its first
    // and second value, so the mode may not keep the first one.
    Tessil::Helpers::PlatformRandom expected(7);
    GameModeLevel mode(Tessil::String("L1"), 1);
    EXPECT_EQ(mode.Seed(), expected.Next(0, INT32_MAX));
    EXPECT_EQ(mode.Seed(), expected.Next(0, INT32_MAX));
}

// The setup's cards and profession for my side count only with MyCardOverride set. Its defender
// side applies either way.
TEST_F(GameModes, MyCardsWithoutOverridePlayThePlayersDeck) {
    auto setup = std::make_shared<Varnik::Model::LevelPetSetupInfo>();
    // The setup names the pet "fixed" and the player's attack deck holds "mine", so the pet's name
    // tells which source the mode used.
    setup->MyCards = {Pet("fixed")};
    setup->MyProfession = CardProfession::Potion;
    setup->DefenderProfession = CardProfession::Warrior;
    setup->DefendCards = {Pet("d1"), Pet("d2")};
    Store({{"L1", {setup}}});
    Queries->AttackPets = {Pet("mine")};

    GameModeLevel mode(Tessil::String("L1"), 1);
    // The answer is Cooking, the player's own profession, and not the Potion from the setup,
    // because the override flag is still off.
    EXPECT_EQ(mode.GetCardDeckProfession(PlayerSides::MySide), CardProfession::Cooking);
    EXPECT_EQ(mode.GetCardDeckProfession(PlayerSides::DefenderSide), CardProfession::Warrior);
    EXPECT_EQ(mode.GetPet(PlayerSides::MySide, 0)->Pet.str(), "mine");
    EXPECT_EQ(mode.GetPets(PlayerSides::DefenderSide).size(), 2u);
    // The defender has two cards at indexes 0 and 1. Asking for index 2 gives null, not an
    // exception, so callers have to check the result.
    EXPECT_EQ(mode.GetPet(PlayerSides::DefenderSide, 2), nullptr);
    EXPECT_TRUE(mode.ShowDefenderCards());

    // The stored level holds this same setup object, so the flag can be switched on in place. A
    // second mode is constructed to pick it up.
    setup->MyCardOverride = true;
    GameModeLevel overridden(Tessil::String("L1"), 1);
    EXPECT_EQ(overridden.GetCardDeckProfession(PlayerSides::MySide), CardProfession::Potion);
    EXPECT_EQ(overridden.GetPets(PlayerSides::MySide)[0]->Pet.str(), "fixed");
}

// The mode is built first and the player's data changed afterwards. The profession keeps its old
// value, while pets and character level show the new one.
TEST_F(GameModes, ProfessionsAreFixedAtConstructionPetsFollowTheCache) {
    GameModeLevel mode(Tessil::String("L1"), 1);
    Queries->Profession = CardProfession::Energy;
    Queries->AttackPets = {Pet("later")};
    EXPECT_EQ(mode.GetCardDeckProfession(PlayerSides::MySide), CardProfession::Cooking);
    EXPECT_EQ(mode.GetPet(PlayerSides::MySide, 0)->Pet.str(), "later");
    Queries->Player->CharacterLevel = 9;
    EXPECT_EQ(mode.GetCharacterLevel(PlayerSides::MySide), 9);
    // The player's level of 9 must not leak to the other side, which stays at 1.
    EXPECT_EQ(mode.GetCharacterLevel(PlayerSides::DefenderSide), 1);
}

// An ability is granted only if the player's record lists it and the player's profession allows
// it.
TEST_F(GameModes, CharacterAbilityNeedsTheProfessionAndTheFlag) {
    auto abilities = std::make_shared<Varnik::Model::CharacterAbilityInfo>();
    abilities->Enabled = true;
    // The player gets all 23 values from 0 to 22, so within that range the profession alone
    // decides the outcome.
    for (int a = 0; a <= 22; ++a) abilities->Abilities.push_back(static_cast<CharacterAbilities>(a));
    abilities->Abilities.push_back(static_cast<CharacterAbilities>(40));  // no such ability
    Queries->Player->CharacterAbility = abilities;
    for (auto profession : {CardProfession::Neutral, CardProfession::Cooking, CardProfession::Warrior,
                            CardProfession::Energy, CardProfession::Spell, CardProfession::Potion}) {
        Queries->Profession = profession;
        // The profession is fixed at construction, so every pass of the loop needs a new mode.
        GameModeLevel mode(Tessil::String("L1"), 1);
        for (int a = 0; a <= 22; ++a) {
            const auto ability = static_cast<CharacterAbilities>(a);
            EXPECT_EQ(mode.GetCharacterAbility(ability),
                      Varnik::Model::CharacterAbilityInfo::ContainsAbility(profession, ability))
                << static_cast<int>(profession) << " " << a;
        }
        // Value 40 is on the player's list and is still refused for every profession. Being listed
        // is not enough.
        EXPECT_FALSE(mode.GetCharacterAbility(static_cast<CharacterAbilities>(40)));
    }
    // The player has none of them: false even where the profession allows it.
    Queries->Player->CharacterAbility->Abilities.clear();
    // This mode runs with Potion, the last profession set by the loop, and with an empty ability
    // list.
    GameModeLevel none(Tessil::String("L1"), 1);
    for (int a = 0; a <= 22; ++a) EXPECT_FALSE(none.GetCharacterAbility(static_cast<CharacterAbilities>(a)));
    EXPECT_EQ(none.AttackerDishLength(), 1);
}

TEST_F(GameModes, SystemOpponentNames) {
    auto challenge = std::make_shared<Varnik::Model::LevelChallengeInfo>();
    Store({{"L1", {challenge}}});
    // The challenge record is found under the match's level; its data id names the level.
    struct Case {
        int64_t Id;
        const char* Name;
        const char* Shown;
    } cases[] = {{0, "12", "npc12"}, {0, "abc", "abc"}, {0, "-3", "-3"}, {0, "12x", "12x"}, {5, "12", "12"}};
    // A name is shown with "npc" in front only if the player id is 0 and the name is all digits,
    // so id 0 with "12" gives "npc12". The sign in "-3" and the letter in "12x" rule those out,
    // and id 5 keeps "12" as it is.
    for (const auto& c : cases) {
        auto match = Match(c.Id, c.Name);
        // The helper's "C1" is replaced because the challenge record was stored under "L1".
        match->Level = Tessil::String("L1");
        GameModeChallenge mode(match);
        EXPECT_EQ(mode.GetDisplayName(PlayerSides::DefenderSide), c.Shown) << c.Name;
        EXPECT_EQ(mode.GetDisplayName(PlayerSides::MySide), "me");
        // The defender's profession comes from the match, where the helper set Spell.
        EXPECT_EQ(mode.GetCardDeckProfession(PlayerSides::DefenderSide), CardProfession::Spell);
        EXPECT_EQ(mode.PlayingLevelKey().str(), "L1");
    }
}

TEST_F(GameModes, ConstructionErrors) {
    // A null level key is an argument error, while a key that names no stored level is an invalid
    // operation. The two exception types keep the cases apart.
    EXPECT_THROW(GameModeLevel(Tessil::String(), 1), Tessil::ArgumentNullException);
    EXPECT_THROW(GameModeLevel(Tessil::String("nope"), 1), Tessil::InvalidOperationException);
    EXPECT_THROW(GameModeChallenge(nullptr), Tessil::ArgumentNullException);
    EXPECT_THROW(GameModeReplay(nullptr), Tessil::ArgumentNullException);
    // The item exists but has no Record. A try block is used in place of EXPECT_THROW so that the
    // message can be compared too, and FAIL() reports a constructor that does not throw.
    try {
        GameModeReplay mode{std::make_shared<Varnik::Model::PlayerReplayItem>()};
        FAIL();
    } catch (const Tessil::NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "ReplayItem record == null");
    }
    EXPECT_THROW(GameModeDefenseSetup(nullptr), Tessil::ArgumentNullException);
    EXPECT_THROW(GameModeDebug(nullptr), Tessil::ArgumentNullException);
    LevelTestSettings empty;
    // The settings exist but name no debug level. The braces are needed, since
    // `GameModeDebug(&empty);` as a statement would declare a reference called empty.
    EXPECT_THROW(GameModeDebug{&empty}, Tessil::ArgumentNullException);
}

TEST_F(GameModes, ReplayModeAnswersFromTheRecord) {
    auto item = std::make_shared<Varnik::Model::PlayerReplayItem>();
    item->Record = std::make_shared<Varnik::Model::ReplayInfo>();
    item->Record->Level = Tessil::String("L2");
    item->Record->Seed = 99;
    // The name is all digits and no defender id is set, so it is shown as "npc4", by the same rule
    // as in a challenge.
    item->DefenderName = Tessil::String("4");
    item->ScoreMax = 1000;
    item->PlayerPets = {Pet("a")};
    item->DefenderProfession = CardProfession::Potion;
    GameModeReplay mode(item);
    EXPECT_EQ(mode.Seed(), 99);
    // The mode hands out the very same record object, not a copy of it.
    EXPECT_EQ(mode.Replay(), item->Record);
    EXPECT_EQ(mode.GetDisplayName(PlayerSides::DefenderSide), "npc4");
    // ScoreMax plays the part of the three-star score, and 1000 gives the same two-star threshold
    // of 800 as a level does.
    EXPECT_EQ(mode.GetStarScore(2), 800);
    EXPECT_EQ(mode.GetPet(PlayerSides::MySide, 0)->Pet.str(), "a");
    EXPECT_EQ(mode.GetPet(PlayerSides::MySide, 1), nullptr);
    EXPECT_EQ(mode.GetCardDeckProfession(PlayerSides::DefenderSide), CardProfession::Potion);
    EXPECT_TRUE(mode.ShowDisplayName(PlayerSides::MySide));

    // Names come from outside with the record: shown cut to the record text cap.
    item->PlayerName = Tessil::String(std::string(10000, 'p'));
    // Both names change after the mode was built, so the display name must be read from the item
    // on each call.
    item->DefenderName = Tessil::String(std::string(10000, 'd'));
    EXPECT_EQ(mode.GetDisplayName(PlayerSides::MySide), std::string(Varnik::Game::MaxReplayTextBytes, 'p'));
    EXPECT_EQ(mode.GetDisplayName(PlayerSides::DefenderSide), std::string(Varnik::Game::MaxReplayTextBytes, 'd'));
}

// The defender's pets come from the defense record itself or, once a deck type is set, from that
// deck of the player.
TEST_F(GameModes, DefenseSetupReadsTheStoredDeck) {
    auto defense = std::make_shared<Varnik::Model::PlayerDefenseInfo>();
    defense->Level = Tessil::String("L1");
    defense->Pets = {Pet("own")};
    defense->Score = 200;
    // The record has one pet and deck B has two, so sizes and names show which deck is being read.
    Queries->DeckB = {Pet("b1"), Pet("b2")};
    GameModeDefenseSetup mode(defense);
    EXPECT_EQ(mode.GetPets(PlayerSides::DefenderSide).size(), 1u);
    mode.SetDefenseCardDeck(Varnik::Model::CardDeckTypes::AttackB);
    EXPECT_EQ(mode.GetPet(PlayerSides::DefenderSide, 1)->Pet.str(), "b2");
    // Passing no deck type switches back to the pets of the defense record.
    mode.SetDefenseCardDeck(std::nullopt);
    EXPECT_EQ(mode.GetPet(PlayerSides::DefenderSide, 0)->Pet.str(), "own");
    // While a defense is set up there is no attacker, so my side has no pet even at index 0.
    EXPECT_EQ(mode.GetPet(PlayerSides::MySide, 0), nullptr);
    EXPECT_EQ(mode.Seed(), 0);
    // The defense's score of 200 serves as the three-star score, and half of it is the one-star
    // threshold.
    EXPECT_EQ(mode.GetStarScore(1), 100);
    EXPECT_EQ(mode.PlayingLevelKey().str(), "L1");
    // The mode keeps the defense record it was given and looks up the level on demand. A key that
    // turns bad later makes PlayingLevel() throw, although the construction went through.
    defense->Level = Tessil::String("missing");
    EXPECT_THROW(mode.PlayingLevel(), Tessil::InvalidOperationException);
}

TEST_F(GameModes, DebugModeCopiesTheLevelTest) {
    LevelTestSettings test;
    test.DebugLevel = Tessil::String("L1");
    test.TargetScore = 100;
    test.StepLimit = 12;
    // Slots 0 and 2 are filled and slot 1 stays empty, to show that gaps are closed up.
    test.MyPets[0] = {Tessil::String("p1"), 3};
    test.MyPets[2] = {Tessil::String("p3"), 4};
    test.DefenderPetEnabled = true;
    test.DefenderPets[5] = {Tessil::String("d6"), 2};
    // Without MyPetEnabled my side has no pets at all, even though two slots are filled.
    GameModeDebug disabled(&test);
    EXPECT_TRUE(disabled.GetPets(PlayerSides::MySide).empty());
    test.MyPetEnabled = true;
    GameModeDebug mode(&test);
    ASSERT_EQ(mode.GetPets(PlayerSides::MySide).size(), 2u);
    // Index 1 is the pet from slot 2, with level 4, because empty slots are skipped and the rest
    // move up. In the same way the defender's slot 5 answers at index 0.
    EXPECT_EQ(mode.GetPet(PlayerSides::MySide, 1)->Level, 4);
    EXPECT_EQ(mode.GetPet(PlayerSides::DefenderSide, 0)->Pet.str(), "d6");
    EXPECT_EQ(mode.GetStepLimit(), 12);
    EXPECT_EQ(mode.GetDisplayName(PlayerSides::MySide), "Debug");
    EXPECT_TRUE(mode.IsDebuging());
}
