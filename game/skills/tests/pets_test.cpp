#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/helpers/RandomHelper.h"
#include "game/skills/tests/SkillTestSupport.h"

namespace VarnikSkillTest {
namespace {

class Pets : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        auto legend = PetDef(4);
        legend->Rare = RareValue::Legend;
        auto warrior = PetDef(4, PetFoodType::Sushi);
        warrior->Profession = CardProfession::Warrior;
        auto eater = PetDef(6, PetFoodType::EnergyBall);
        StorePets({{"A", PetDef(3)},
                   {"B", PetDef(7, PetFoodType::Sushi)},
                   {"C", PetDef(5, PetFoodType::MeetBall)},
                   {"D", PetDef(4, PetFoodType::Crab)},
                   {"E", PetDef(4, PetFoodType::Gel)},
                   {"L", legend},
                   {"W", warrior},
                   {"X", eater},
                   // a type that makes no skill on either side
                   {"N", PetDef(4, PetFoodType::MeetBall, AttackSkillTypes::Attack, DefendSkillTypes::LockCross5)}});
    }
    // My row reloaded with these cards, in deck order unless a seed shuffles.
    TazenPetList& Load(std::vector<std::string> keys, int32_t shuffleSeed = 0, PlayerSides side = PlayerSides::MySide) {
        auto& cards = side == PlayerSides::MySide ? Mode->MyCards : Mode->DefenderCards;
        cards.clear();
        for (const auto& k : keys) cards.push_back(k.empty() ? nullptr : Card(k));
        auto& row = Row(side);
        row.SetSeed(99);
        row.ReloadAllPets(shuffleSeed);
        return row;
    }
    static std::vector<std::string> Keys(const std::vector<TazenPetList::PetPtr>& pets) {
        std::vector<std::string> out;
        for (const auto& p : pets) out.push_back(p->PetKey().str());
        return out;
    }
};

TEST_F(Pets, EnergyIsTheAmountMissing) {
    auto& row = Load({"A", "B", "C"});
    auto a = row.GetTazenPet(0);
    ASSERT_EQ(a->EnergyRest, 3);
    // Stored balls cover what is missing: castable, yet not filled.
    row.EnergyBall = 3;
    EXPECT_TRUE(a->IsEnergyMax());
    EXPECT_FALSE(a->IsEnergyFullyMax());
    EXPECT_TRUE(a->IsEnergyMaxUsingEnergyBall());
    row.EnergyBall = 2;
    EXPECT_FALSE(a->IsEnergyMax());

    // More than missing leaves nothing missing, not less.
    EXPECT_TRUE(a->IncreaseEnergy(5));
    EXPECT_EQ(a->EnergyRest, 0);
    EXPECT_EQ(a->Energy(), 3);
    EXPECT_EQ(Host.Level.FoodEnergyAdded, 1);
    EXPECT_EQ(Host.Round.FoodEnergyAdded, 1);
    EXPECT_EQ(Host.Env.Count("action GuiTypes.ktype|AttackerAddFoodEnergy 5"), 1);

    // A disabled pet is never full, yet still takes energy.
    auto b = row.GetTazenPet(1);
    b->SetSkillDisabled(true);
    b->EnergyRest = 0;
    EXPECT_FALSE(b->IsEnergyMax());
    EXPECT_TRUE(b->CanIncreaseEnergy(false));

    // Half energy rounds the half down.
    b->EnergyRest = 6;
    b->EnsureHalfEnergy();
    EXPECT_EQ(b->EnergyRest, 3);
    b->EnergyRest = 2;
    b->EnsureHalfEnergy();
    EXPECT_EQ(b->EnergyRest, 2);

    // Script values saturate.
    b->SetEnergy(INT32_MIN);
    EXPECT_EQ(b->EnergyRest, 7);
    b->SetEnergy(INT32_MAX);
    EXPECT_EQ(b->EnergyRest, 0);
}

TEST_F(Pets, LibraryPetsAndSpentBonusesGainNothing) {
    auto& row = Load({"A", "B", "C", "D"});
    auto lib = row.GetInLibPetAt(0);
    ASSERT_EQ(lib->State, GamePetState::InLib);
    EXPECT_FALSE(lib->IncreaseEnergy(2));
    EXPECT_EQ(lib->EnergyRest, 4);
    auto a = row.GetTazenPet(0);
    a->BonusTimes = 0;
    EXPECT_FALSE(a->IncreaseEnergy(2));
    EXPECT_EQ(a->EnergyRest, 3);
}

TEST_F(Pets, FoodBonusesAndCardsWithoutDefinition) {
    auto& row = Load({"L", "W", "A", "ghost"});
    EXPECT_EQ(row.GetTazenPet(0)->BonusTimes, 4);
    EXPECT_EQ(row.GetTazenPet(2)->BonusTimes, 1);
    // A Warrior in a Cooking deck lives on energy balls; a Neutral pet keeps its food.
    EXPECT_EQ(row.GetTazenPet(1)->FavorateFood, PetFoodType::EnergyBall);
    EXPECT_EQ(row.GetTazenPet(2)->FavorateFood, PetFoodType::MeetBall);
    Mode->Profession = CardProfession::Warrior;
    auto& again = Load({"W"});
    EXPECT_EQ(again.GetTazenPet(0)->FavorateFood, PetFoodType::Sushi);

    // A server card naming a pet this client lacks: record defaults, no skill.
    auto ghost = row.GetInLibPetAt(0);
    EXPECT_EQ(ghost->PetKey(), Tessil::String("ghost"));
    EXPECT_EQ(ghost->Info, nullptr);
    EXPECT_EQ(ghost->Skill, nullptr);
    EXPECT_EQ(ghost->FavorateFood, PetFoodType::EnergyBall);
    EXPECT_EQ(ghost->EnergyMax, 0);
    EXPECT_EQ(ghost->CheckSkill(), SkillStatusCode::SkillNotExsit);
}

TEST_F(Pets, ReloadKeepsDeckOrderWithoutASeed) {
    auto& row = Load({"A", "B", "", "C", "D", "E"}, 0);
    EXPECT_EQ(Keys(row.InBoardPets()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Keys(row.InLibPets()), (std::vector<std::string>{"D", "E"}));
    EXPECT_EQ(row.AllPets().size(), 5u);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(row.GetTazenPet(i)->Index, i);
        EXPECT_EQ(row.GetTazenPet(i)->Skill->PositionType,
                  static_cast<OriginPositionTypes>(static_cast<int32_t>(OriginPositionTypes::Skill1) + i));
    }
    Mode->Shuffle = false;
    auto& unshuffled = Load({"A", "B", "C", "D", "E"}, 321);
    EXPECT_EQ(Keys(unshuffled.AllPets()), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
}

TEST_F(Pets, TheShuffleAndTheSkillSeedsRepeatForTheSameSeeds) {
    const std::vector<std::string> deck = {"A", "N", "B", "C", "D"};
    auto& row = Load(deck, 321);

    std::vector<std::string> expected = deck;
    Tessil::Helpers::SeededRandom shuffle(321);
    Tessil::Helpers::RandomHelper::Shuffle(expected, shuffle);
    EXPECT_EQ(Keys(row.AllPets()), expected);

    // Two draws per pet with a skill, in deck order; the skill-less pet draws nothing.
    Tessil::Helpers::SeededRandom direct(99);
    for (const auto& pet : row.AllPets()) {
        if (pet->PetKey() == Tessil::String("N")) {
            EXPECT_EQ(pet->Skill, nullptr);
            continue;
        }
        const int32_t a = direct.NextInt();
        const int32_t b = direct.NextInt();
        EXPECT_EQ(pet->Skill->Seed(), a ^ b) << pet->PetKey().str();
    }
    // The next step's seeds continue the same sequence.
    row.NextSkillSeed();
    for (const auto& pet : row.AllPets()) {
        if (!pet->Skill) continue;
        const int32_t a = direct.NextInt();
        const int32_t b = direct.NextInt();
        EXPECT_EQ(pet->Skill->Seed(), a ^ b);
    }

    std::vector<int32_t> firstSeeds;
    for (const auto& pet : row.AllPets()) firstSeeds.push_back(pet->Skill ? pet->Skill->Seed() : -1);
    row.SetSeed(99);
    row.ReloadAllPets(321);
    // A second reload with the same seeds gives the same deck and the reload's seeds again.
    EXPECT_EQ(Keys(row.AllPets()), expected);
    Tessil::Helpers::SeededRandom fresh(99);
    for (const auto& pet : row.AllPets()) {
        if (!pet->Skill) continue;
        const int32_t a = fresh.NextInt();
        const int32_t b = fresh.NextInt();
        EXPECT_EQ(pet->Skill->Seed(), a ^ b);
    }
}

TEST_F(Pets, FillsTauntsAndScriptChanges) {
    auto taunt = PetDef(4);
    auto entry = std::make_shared<AttackAbilityInfo>();
    entry->Ability = AttackAbilities::Taunt;
    taunt->AttackAbilities = {entry};
    StorePets({{"T", taunt}});
    auto& row = Load({"A", "B", "C", "T", "D"});
    row.GetTazenPet(0)->SetState(GamePetState::SkillCasted);
    row.GetTazenPet(2)->SetState(GamePetState::SkillCasted);
    row.FillPets();
    // Both cast pets go to the library end; the taunting one comes in at the front.
    EXPECT_EQ(Keys(row.InBoardPets()), (std::vector<std::string>{"T", "B", "D"}));
    EXPECT_EQ(Keys(row.InLibPets()), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Host.Env.Count("sound Game_Card"), 1);
    EXPECT_EQ(row.GetTazenPet(0)->PositionType, OriginPositionTypes::Skill1);

    // A full board row takes no extra card.
    EXPECT_FALSE(row.FillExtraPets(3));
    EXPECT_EQ(Host.Notices.back(), "Game_Notice_FillCardFailed");
    EXPECT_FALSE(row.FillExtraPets(0));

    // Adding a card already present draws no seed and changes nothing.
    const int32_t seed = row.GetTazenPet(0)->Skill->Seed();
    row.AddGamePet(Card("A"), false);
    EXPECT_EQ(row.AllPets().size(), 5u);
    EXPECT_EQ(row.GetTazenPet(0)->Skill->Seed(), seed);

    EXPECT_TRUE(row.RemoveGamePet(Tessil::String("B"), false));
    EXPECT_FALSE(row.RemoveGamePet(Tessil::String("B"), false));
    EXPECT_EQ(Keys(row.InBoardPets()), (std::vector<std::string>{"T", "D"}));

    row.BringPetToBoard(Tessil::String("C"));
    EXPECT_GE(row.IndexOfInBoardPet(Tessil::String("C")), 0);
    row.BringPetToBoard(Tessil::String("nobody"));  // ends at once
}

TEST_F(Pets, BallStoreCapsAndTheBallEater) {
    auto& row = Load({"X", "A"});
    auto eater = row.GetTazenPet(0);
    eater->EnergyRest = 2;

    // The eater takes 2 of 5 straight; 3 fly to the store.
    EXPECT_TRUE(row.AniFillEnergyBall(Vector3{}, 5, 0.5f));
    EXPECT_FALSE(View->HeadlessPets(PlayerSides::MySide).IsUpdaterIdle());
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_TRUE(View->HeadlessPets(PlayerSides::MySide).IsUpdaterIdle());
    EXPECT_EQ(eater->EnergyRest, 0);
    EXPECT_EQ(row.EnergyBall, 3);

    // 9 stored, 3 more, a cap of 10: one ball goes, two are lost.
    row.EnergyBall = 9;
    eater->EnergyRest = 0;
    EXPECT_TRUE(row.AniFillEnergyBall(Vector3{}, 3, 0.5f));
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(row.EnergyBall, 10);
    EXPECT_FALSE(row.AniFillEnergyBall(Vector3{}, 3, 0.5f));

    row.IncreaseEnergyBall(-20);
    EXPECT_EQ(row.EnergyBall, 0);
    row.IncreaseEnergyBall(INT32_MAX);
    EXPECT_EQ(row.EnergyBall, 10);
    row.DecreaseEnergyBall(INT32_MAX);
    EXPECT_EQ(row.EnergyBall, 0);
    row.DecreaseEnergyBall(INT32_MIN);  // a negative decrease adds, saturating
    EXPECT_EQ(row.EnergyBall, 10);
}

TEST_F(Pets, MyStoreGrowsWithTheCharacterAbility) {
    Mode->BallStorage = true;
    auto& mine = Load({"A"}, 0, PlayerSides::MySide);
    auto& theirs = Load({"A"}, 0, PlayerSides::DefenderSide);
    EXPECT_EQ(mine.EnergyBallStorageMax(), 15);
    EXPECT_EQ(theirs.EnergyBallStorageMax(), 10);
}

TEST_F(Pets, FoodEnergyGoesToTheFirstLikerUnlessShared) {
    StorePets({{"C2", PetDef(5, PetFoodType::MeetBall)}});
    Varnik::Infos::Testing::Parse("<s/>");
    auto meat = std::make_shared<Varnik::Infos::PieceInfo>();
    meat->FavorateFoodIndex = static_cast<int32_t>(PetFoodType::MeetBall);
    struct Case {
        const char* name;
        std::string rules;
        bool share;
        bool anyFood;
        int32_t restC, restC2, restB;
    };
    for (const auto& c : std::vector<Case>{
             {"first liker only", "", true, false, 3, 5, 7},
             {"shared", "<SameFoodEnergyShare>True</SameFoodEnergyShare>", true, false, 3, 3, 7},
             {"share asked but off in the rules", "", true, false, 3, 5, 7},
             {"any food mode: the first pet missing energy", "", false, true, 5, 5, 5},
         }) {
        SCOPED_TRACE(c.name);
        SetRules(c.rules);
        auto& row = Load({"B", "C", "C2"});
        row.SetAnyFavFoodMode(c.anyFood);
        auto piece = std::make_unique<TazenPiece>(1, View->CreatePiece());
        piece->InitializePieceInfo(meat);
        EXPECT_TRUE(row.AniFillEnergyByFood(*piece, 2, c.share, nullptr, 0.5f));
        for (int i = 0; i < 60; ++i) Frame();
        EXPECT_EQ(row.GetTazenPet(1)->EnergyRest, c.restC);
        EXPECT_EQ(row.GetTazenPet(2)->EnergyRest, c.restC2);
        EXPECT_EQ(row.GetTazenPet(0)->EnergyRest, c.restB);
        // The row's own test still answers by the pets' own foods.
        EXPECT_FALSE(row.ContainsFavorateFood(nullptr, nullptr));
        EXPECT_TRUE(row.ContainsFavorateFood(meat.get(), nullptr));
    }
}

TEST_F(Pets, FlightsToFullPetsAndToPetsThatLeft) {
    auto& row = Load({"A", "B"});
    auto a = row.GetTazenPet(0);
    a->EnergyRest = 0;
    // A flight to a full pet answers 0 in the headless view; the full event is raised again on fills.
    EXPECT_EQ(View->HeadlessPets(PlayerSides::MySide).AniFillEnergy(Vector3{}, 3, 0, a.get(), 0.5f), 0);
    EXPECT_TRUE(row.FillEnergyAll(1));
    EXPECT_EQ(Host.Env.Count("action GuiTypes.ktype|MyPetEnergyFull A"), 1);

    // A flight that lands after its pet left the row lands on nothing.
    auto b = row.GetTazenPet(1);
    EXPECT_EQ(View->HeadlessPets(PlayerSides::MySide).AniFillEnergy(Vector3{}, 3, 0, b.get(), 0.5f), 3);
    EXPECT_EQ(b->EnergyIncreasing, 1);
    EXPECT_TRUE(row.RemoveGamePet(Tessil::String("B"), false));
    const int32_t rest = b->EnergyRest;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(b->EnergyRest, rest);
    EXPECT_TRUE(View->HeadlessPets(PlayerSides::MySide).IsUpdaterIdle());
}

}  // namespace
}  // namespace VarnikSkillTest
