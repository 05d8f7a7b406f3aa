#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "framework/core/helpers/RandomHelper.h"
#include "game/pieces/PieceAction.h"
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
    // One frame of game time that also steps the board's poppers, as the
    // board's own update does while any are running.
    void BoardFrame(float dt = 1.0f / 60.0f) {
        Time.Advance(dt);
        if (!Board->PiecePoppers().empty()) Board->Update();
        Scheduler.RunFrame(dt);
    }
    bool BoardHeld() const {
        for (const auto& p : Board->PiecePoppers())
            if (!p->IsFinished) return true;
        return false;
    }
    std::unique_ptr<TazenPiece> MeatPiece() {
        auto meat = std::make_shared<Varnik::Infos::PieceInfo>();
        meat->FavorateFoodIndex = static_cast<int32_t>(PetFoodType::MeetBall);
        auto piece = std::make_unique<TazenPiece>(1, View->CreatePiece());
        piece->InitializePieceInfo(meat);
        return piece;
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

// A cast card slides out to the library end; when the library holds nothing
// else the fill deals it straight back, and the end of its slide must not
// send it back to the library while it stands on the board.
TEST_F(Pets, ACastCardDealtAgainBeforeItsSlideEndsStaysOnTheBoard) {
    struct Case {
        const char* name;
        std::vector<std::string> deck;
        bool dealtAgain;
    } cases[] = {{"a library of other cards", {"A", "B", "C", "D"}, false},
                 {"no other card in the library", {"A", "B"}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& row = Load(c.deck);
        auto a = row.GetTazenPet(0);
        ASSERT_EQ(a->PetKey(), Tessil::String("A"));
        a->SetState(GamePetState::SkillCasted);
        row.FillPets();
        // The slide out lasts half a second; the card joins the library when it ends.
        for (int i = 0; i < 29; ++i) Frame();
        if (!c.dealtAgain) {
            EXPECT_EQ(a->State, GamePetState::SkillCasted);
        }
        for (int i = 0; i < 31; ++i) Frame();
        if (c.dealtAgain) {
            EXPECT_GE(row.IndexOfInBoardPet(Tessil::String("A")), 0);
            EXPECT_EQ(a->State, GamePetState::InBoard);
            EXPECT_TRUE(row.InLibPets().empty());
            EXPECT_TRUE(a->IncreaseEnergy(1));
        } else {
            EXPECT_LT(row.IndexOfInBoardPet(Tessil::String("A")), 0);
            EXPECT_EQ(a->State, GamePetState::InLib);
            EXPECT_FALSE(a->IncreaseEnergy(1));
        }
    }
}

TEST_F(Pets, BallStoreCapsAndTheBallEater) {
    auto& row = Load({"X", "A"});
    auto eater = row.GetTazenPet(0);
    eater->EnergyRest = 2;

    // The eater takes 2 of 5 straight; 3 fly to the store.
    EXPECT_TRUE(row.AniFillEnergyBall(Vector3{}, 5, 0.5f));
    EXPECT_FALSE(row.IsUpdaterIdle());
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_TRUE(row.IsUpdaterIdle());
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
    Mode->SetAbility(Varnik::Model::CharacterAbilities::EnergyBallStorage, true);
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
    auto& row = Load({"A", "B", "C"});
    auto a = row.GetTazenPet(0);
    a->EnergyRest = 0;
    // The full event is raised again on fills.
    EXPECT_TRUE(row.FillEnergyAll(1));
    EXPECT_EQ(Host.Env.Count("action GuiTypes.ktype|MyPetEnergyFull A"), 1);

    // A flight to a pet full at take-off answers 0, yet flies, holds the row
    // and adds its count on landing: here to one full through stored balls.
    auto c = row.GetTazenPet(2);
    c->EnergyRest = 5;
    row.EnergyBall = 5;
    ASSERT_TRUE(c->IsEnergyMax());
    Host.Env.Calls.clear();
    EXPECT_EQ(row.FlyEnergy(Vector3{}, 2, 0, c.get(), 0.5f), 0);
    EXPECT_FALSE(row.IsUpdaterIdle());
    EXPECT_EQ(c->EnergyIncreasing, 1);
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_EQ(c->EnergyRest, 5);
    for (int i = 0; i < 2; ++i) Frame();
    EXPECT_TRUE(row.IsUpdaterIdle());
    EXPECT_EQ(c->EnergyIncreasing, 0);
    EXPECT_EQ(c->EnergyRest, 3);
    // Still full on landing: the side's energy-full event.
    EXPECT_EQ(Host.Env.Count("event GuiTypes.ktype|MyPetEnergyFull"), 1);
    row.EnergyBall = 0;

    // A flight that lands after its pet left the row lands on nothing.
    auto b = row.GetTazenPet(1);
    EXPECT_EQ(row.FlyEnergy(Vector3{}, 3, 0, b.get(), 0.5f), 3);
    EXPECT_EQ(b->EnergyIncreasing, 1);
    EXPECT_TRUE(row.RemoveGamePet(Tessil::String("B"), false));
    const int32_t rest = b->EnergyRest;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(b->EnergyRest, rest);
    EXPECT_TRUE(row.IsUpdaterIdle());
}

// A food flight's landing: a pet it fills raises its side's energy-full
// event and pulses; one it leaves short of full does neither (its view shows
// the fill).
TEST_F(Pets, AFoodLandingThatFillsThePetRaisesTheSidesEventAndPulses) {
    std::vector<std::string> looks;
    Trace.SetKinds(TraceAll);
    Trace.SetSink([&](const std::string& line) {
        for (const char* op : {"ScaleUpDownEffect(", "EnergyFillEffect("})
            if (line.find(op) != std::string::npos) looks.emplace_back(op);
    });
    struct Case {
        const char* name;
        PlayerSides side;
        int32_t rest;
        const char* event;
        int events;
    } cases[] = {
        {"mine, left short", PlayerSides::MySide, 5, "event GuiTypes.ktype|MyPetEnergyFull", 0},
        {"mine, filled", PlayerSides::MySide, 2, "event GuiTypes.ktype|MyPetEnergyFull", 1},
        {"the defender's, left short", PlayerSides::DefenderSide, 5, "event GuiTypes.ktype|DefenderPetEnergyFull", 0},
        {"the defender's, filled", PlayerSides::DefenderSide, 1, "event GuiTypes.ktype|DefenderPetEnergyFull", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& row = Load({"C"}, 0, c.side);
        auto pet = row.GetTazenPet(0);
        pet->EnergyRest = c.rest;
        auto piece = MeatPiece();
        Host.Env.Calls.clear();
        looks.clear();
        EXPECT_TRUE(row.AniFillEnergyByFood(*piece, 2, false, nullptr, 0.5f));
        for (int i = 0; i < 40; ++i) Frame();
        EXPECT_EQ(pet->EnergyRest, std::max(0, c.rest - 2));
        EXPECT_EQ(Host.Env.Count("event GuiTypes.ktype|"), c.events);
        EXPECT_EQ(Host.Env.Count(c.event), c.events);
        EXPECT_EQ(looks, std::vector<std::string>(static_cast<std::size_t>(c.events), "ScaleUpDownEffect("));
    }
    Trace.SetSink({});
}

// The defence landing's fade-in is over a second of real time after the
// call, with or without cards and whatever the time scale.
TEST_F(Pets, TheFadeInCallsBackASecondOfRealTimeAfterTheCall) {
    struct Case {
        const char* name;
        std::vector<std::string> deck;
        float timeScale;
    } cases[] = {{"three cards", {"A", "B", "C"}, 1.0f}, {"no card", {}, 1.0f}, {"twice the speed", {"A"}, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& row = Load(c.deck, 0, PlayerSides::DefenderSide);
        auto& mine = View->HeadlessPets(PlayerSides::MySide);
        int called = 0;
        row.FadeInFromOtherList(mine.PetListMain(), [&] { ++called; });
        EXPECT_FALSE(row.IsUpdaterIdle());
        const float real = 1.0f / 60.0f;
        auto frame = [&] {
            Time.Advance(real * c.timeScale);
            Scheduler.RunFrame(real * c.timeScale, real);
        };
        for (int i = 0; i < 59; ++i) frame();
        EXPECT_EQ(called, 0);
        EXPECT_FALSE(row.IsUpdaterIdle());
        for (int i = 0; i < 2; ++i) frame();
        EXPECT_EQ(called, 1);
        EXPECT_TRUE(row.IsUpdaterIdle());
    }
}

TEST_F(Pets, PickingFromTheLibraryDrawsOneRangeOnTheBoardsGenerator) {
    SetUpBoard(777);
    auto& row = Load({"A", "B", "C", "D", "E"});
    std::vector<Tessil::Helpers::RandomDrawKind> kinds;
    std::vector<double> values;
    Ledger.SetSink([&](const DrawLedger::Draw& d) {
        EXPECT_EQ(d.Generator, "board");
        kinds.push_back(d.Kind);
        values.push_back(d.Value);
    });
    for (int left = 2; left > 0; --left) {
        SCOPED_TRACE(left);
        kinds.clear();
        values.clear();
        const auto lib = Keys(row.InLibPets());
        auto picked = row.PickUpRandomPetInLib();
        ASSERT_NE(picked, nullptr);
        ASSERT_EQ(kinds, std::vector<Tessil::Helpers::RandomDrawKind>{Tessil::Helpers::RandomDrawKind::RangeInt});
        // The draw names the library slot taken.
        EXPECT_EQ(picked->PetKey().str(), lib[static_cast<std::size_t>(values[0])]);
        EXPECT_EQ(row.InLibPetCount(), left - 1);
    }
    // An empty library draws nothing.
    kinds.clear();
    EXPECT_EQ(row.PickUpRandomPetInLib(), nullptr);
    EXPECT_TRUE(kinds.empty());
    Ledger.SetSink({});
}

TEST_F(Pets, AFoodFlightHoldsTheBoardOnlyWhileTheGameHasNoResult) {
    SetUpBoard();
    auto piece = MeatPiece();
    auto& row = Load({"B", "C"});
    auto c = row.GetTazenPet(1);
    ASSERT_EQ(c->EnergyRest, 5);

    // With a result the flight still lands, but nothing holds the board.
    Board->SetGameResultForTests(GameResults::Win);
    EXPECT_TRUE(row.AniFillEnergyByFood(*piece, 2, false, nullptr, 0.5f));
    EXPECT_TRUE(Board->PiecePoppers().empty());
    for (int i = 0; i < 40; ++i) BoardFrame();
    EXPECT_EQ(c->EnergyRest, 3);

    // Without one the board waits for the flight's duration and a tenth more.
    Board->SetGameResultForTests(GameResults::None);
    EXPECT_TRUE(row.AniFillEnergyByFood(*piece, 2, false, nullptr, 0.5f));
    EXPECT_EQ(Board->PiecePoppers().size(), 1u);
    float held = 0;
    while (BoardHeld() && held < 2.0f) {
        BoardFrame();
        held += 1.0f / 60.0f;
    }
    EXPECT_NEAR(held, 0.6f, 1.5f / 60.0f);
    EXPECT_EQ(c->EnergyRest, 1);
}

TEST_F(Pets, TwoRunsOfThreeStepsOnBothSidesAreEqual) {
    SetUpBoard(4242);
    auto piece = MeatPiece();
    auto run = [&] {
        std::ostringstream out;
        std::vector<TazenPetList*> rows = {&Load({"A", "B", "C", "D", "E"}, 11, PlayerSides::MySide),
                                           &Load({"E", "C", "A", "B", "D"}, 12, PlayerSides::DefenderSide)};
        const TazenPetList& myView = *rows[0];
        const TazenPetList& defenderView = *rows[1];
        for (int step = 0; step < 3; ++step) {
            for (auto* row : rows) row->NextSkillSeed();
            EXPECT_TRUE(myView.IsUpdaterIdle());
            for (auto* row : rows) {
                // Food flies only to a meat-eater on the board still missing energy.
                out << "food " << row->AniFillEnergyByFood(*piece, 2, true, nullptr, 0.5f) << ' ';
                EXPECT_TRUE(row->AniFillEnergyBall(Vector3{}, 2, 0.5f));
            }
            // Both rows are busy exactly until their flights land at 0.5 s.
            int landedAt = -1;
            for (int frame = 1; frame <= 45; ++frame) {
                BoardFrame();
                const bool idle = myView.IsUpdaterIdle();
                EXPECT_EQ(idle, defenderView.IsUpdaterIdle()) << frame;
                if (idle && landedAt < 0) landedAt = frame;
                if (landedAt > 0) { EXPECT_TRUE(idle) << frame; }
            }
            EXPECT_GE(landedAt, 30);
            EXPECT_LE(landedAt, 31);
            EXPECT_FALSE(BoardHeld());
            for (auto* row : rows) {
                out << "step " << step << " balls " << row->EnergyBall << ":";
                for (const auto& pet : row->AllPets())
                    out << ' ' << pet->PetKey().str() << '/' << (pet->Skill ? pet->Skill->Seed() : 0) << '/'
                        << static_cast<int32_t>(pet->State) << '/' << pet->EnergyRest;
                out << '\n';
            }
        }
        return out.str();
    };
    const std::string first = run();
    const std::string second = run();
    EXPECT_EQ(first, second);
    // The runs did something: balls were stored and meat-eaters were fed.
    EXPECT_NE(first.find("step 2 balls 6:"), std::string::npos) << first;
    EXPECT_NE(first.find("food 1"), std::string::npos) << first;
}

}  // namespace
}  // namespace VarnikSkillTest
