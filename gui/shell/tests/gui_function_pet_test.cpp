// The script functions over the match's pet and buff rows and the player's
// stick, on the sample content's first level in the game scene: neutral
// results without the scene, pets added, filled and cast through the
// session's commands, the stick's run length and switches, and what a
// script's bad keys and indexes leave alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DataStage.h"
#include "app/Host.h"
#include "app/testing/MatchProbe.h"
#include "framework/core/base/String.h"
#include "game/board/ScriptCommands.h"
#include "game/headless/ReplayVerifier.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenPetList.h"
#include "game/views/pets/GamePetComponent.h"
#include "gui/viewmodels/TutorialVos.h"
#include "model/definitions/StickInfo.h"
#include "model/registry/ModelData.h"
#include "game/views/scene/GameSceneRunner.h"
#include "gui/shell/GuiFunction.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"

namespace {

using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Functions::GuiFunction;
using Varnik::Game::TazenPetList;
using Varnik::Model::PlayerSides;

const std::string Content = VARNIK_SAMPLE_CONTENT;
constexpr PlayerSides Me = PlayerSides::MySide;
constexpr PlayerSides Defender = PlayerSides::DefenderSide;
// One frame's length in seconds, used both as the scene's own option and as the argument of each
// step, so Apply moves the game by 0.02 s.
constexpr float Dt = 0.02f;

// Only a host stands here, with no runner and so no board to ask. The index queries have to fall
// back to -1 and the yes-or-no query to false, while the calls that would change something return
// quietly.
TEST(GuiPetFunctions, WithoutTheGameSceneTheyGiveTheirNeutralResultsAndTheStickSwitchesStillSet) {
    Varnik::App::Host host;
    EXPECT_EQ(GuiFunction::GetFirstSkillReadyIndex(nullptr, Me), -1);
    EXPECT_EQ(GuiFunction::GetLastUsedSkillIndex(nullptr, Defender), -1);
    EXPECT_FALSE(GuiFunction::IsStickFull(nullptr));
    // Nothing to change, and no fault.
    GuiFunction::AddGamePet(nullptr, Me, String("Pet.Hawk"), 1, true);
    GuiFunction::HighlighSkill(nullptr, Me, 0, true);
    GuiFunction::ShowPetCardTips(nullptr, Me, String("Pet.Hawk"), String("hi"));
    GuiFunction::SetupStick(nullptr, String("Stick.Branch"), false);
    GuiFunction::ShowUndo(nullptr);
    GuiFunction::AddEnergy(nullptr, Me, 3);

    // Pairs a setter with the flag it writes. The sense is reversed between them: the setter takes
    // "enabled", the flag holds "disabled", so passing false has to read back as true.
    struct Switch {
        void (*set)(GuiFunction::Ctx, bool);
        Varnik::Client::RexesDetail::Cached<bool>& (*flag)();
        const char* name;
    };
    const std::vector<Switch> switches = {
        {&GuiFunction::SetPopButtonEnabled, &Rexes::TutorialPopButtonDisabled, "pop button"},
        {&GuiFunction::SetStickUsable, &Rexes::TutorialStickPierceDisabled, "pierce"},
        {&GuiFunction::SetStickPopEnabled, &Rexes::TutorialStickPopDisabled, "pop"},
        {&GuiFunction::SetStickTouchEnabled, &Rexes::TutorialStickTouchDisabled, "touch"},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        // Off comes first and on second, so both directions are seen and each flag is left false
        // when the loop moves on.
        s.set(nullptr, false);
        EXPECT_TRUE(s.flag().Value());
        s.set(nullptr, true);
        EXPECT_FALSE(s.flag().Value());
    }
}

// Plays a real level for each test. The functions under test post commands, Apply runs the one
// frame that takes them, and UntilIdle runs on until flights and casts are over. The accessors
// then read the board directly, so a check placed before Apply sees the old state and one placed
// after it sees the new.
class GuiPetScene : public testing::Test {
protected:
    // The order matters: the host exists before the content is loaded, and the content before
    // Start opens a level from it. Start comes last, so a fatal failure inside it makes gtest skip
    // the test body.
    void SetUp() override {
        host = std::make_unique<Varnik::App::Host>();
        Varnik::App::DataStage::Load(Content);
        Start();
    }
    // Taken down in reverse order of making. The runner was built on a reference to the engine, so
    // it has to go before the engine does.
    void TearDown() override {
        runner.reset();
        engine.reset();
        host.reset();
    }
    // The level with the player's one pet, Pet.Hawk, until its board stands idle.
    void Start() {
        // Start is also called in the middle of a test. The old runner must be gone before the
        // assignment to engine below destroys the engine it refers to; on the first call both are
        // null and this does nothing.
        runner.reset();
        // The scene plays its own test game, as when entered without the boot.
        Rexes::ApplicationStarted().Value(false);
        engine = std::make_unique<Platform::Engine>();
        runner = std::make_unique<Varnik::Views::GameSceneRunner>(*engine);
        Varnik::Views::SceneRunOptions o;
        o.Level = "Level_1_1";
        o.Seed = 1;
        o.Dt = Dt;
        o.EndWhenInputsUsed = false;
        // Only the player's side is given a pet. Tests rely on both halves of this: index 0 of the
        // player's row is Pet.Hawk, and the defender's row starts empty.
        o.Setup = Varnik::Views::MakeSceneScenarioReader().ReadText(
            R"({"mode":"board","options":{"stepLimit":20},"pets":{"my":[{"pet":"Pet.Hawk"}]}})", "scenario");
        runner->Start(o);
        // A failed ASSERT returns from Start alone, not from the test that called it, which is why
        // tests calling Start themselves check HasFatalFailure afterwards.
        ASSERT_TRUE(UntilIdle());
    }
    // The session is asked whether it is open first, so MatchIsIdle is called just for an open
    // one.
    bool Idle() { return runner->Session().IsOpen() && Varnik::Game::MatchIsIdle(runner->Session()); }
    // Idleness is tested before each step, so a board already idle costs no frame. The default
    // 2000 frames are 40 s of game time, after which it gives up. The state is read once more at
    // the end, so going idle on the last permitted step still counts as success.
    bool UntilIdle(int frames = 2000) {
        for (int i = 0; i < frames && !(runner->Board() && Idle()); ++i) runner->Step(Dt);
        return runner->Board() && Idle();
    }
    // One frame: what the functions posted is applied at its input phase.
    void Apply() { runner->Step(Dt); }
    // These accessors go through the runner on each call, so after another Start they lead to the
    // new board. A reference kept from before that belongs to the old one.
    Varnik::Game::TazenBoard& Board() { return runner->Session().Board(); }
    TazenPetList& Pets(PlayerSides side) { return *Board().GetPetList(side); }
    Varnik::Game::TazenStick& Stick() { return *Board().StickMain(); }
    // Keeps the row's order, so comparing the result checks the places of the pets as well as
    // which ones are there.
    std::vector<std::string> Keys(const std::vector<TazenPetList::PetPtr>& pets) {
        std::vector<std::string> keys;
        for (const auto& p : pets) keys.push_back(p->PetKey().str());
        return keys;
    }
    // Reads the inputs that were applied, not those waiting, so a posted command shows up here
    // after the next step. Inputs of other kinds are passed over.
    std::vector<std::string> ScriptInputs() const {
        std::vector<std::string> functions;
        for (const auto& in : runner->Applied())
            if (in.Kind == "script" && in.Script) functions.push_back(in.Script->Function);
        return functions;
    }
    // Puts foods on the player's stick, top first, as the board's pieces.
    void LoadStick(const std::vector<std::string>& topFirst) {
        // The stick is edited here outside a session step, so the session's context is put in
        // scope for as long as pieces are made and inserted.
        Varnik::Game::MatchScope scope(runner->Session().Context());
        Stick().ResetClear();
        // Each piece goes in at index 0 and pushes the earlier ones down, so the list is walked
        // from its end. For {B, A, A} the two A go in first and B last, which leaves B on top.
        for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) {
            Varnik::Game::TazenPiece* piece = Board().CreatePiece(String(*it));
            ASSERT_NE(piece, nullptr) << *it;
            Stick().InternalInsert(piece, 0);
        }
    }
    // Counts the board's poppers that are timers; a popper of another type fails the cast and adds
    // 0. Tests compare the count with an earlier one instead of expecting a fixed number.
    int32_t Timers() {
        int32_t n = 0;
        for (const auto& p : Board().PiecePoppers())
            n += std::dynamic_pointer_cast<Varnik::Game::TimerAction>(p) != nullptr ? 1 : 0;
        return n;
    }

    // Declared in the order they are made, so even without TearDown the members would be destroyed
    // runner first and host last.
    std::unique_ptr<Varnik::App::Host> host;
    std::unique_ptr<Platform::Engine> engine;
    std::unique_ptr<Varnik::Views::GameSceneRunner> runner;
};

TEST_F(GuiPetScene, PetsJoinTheBoardUntilThreeThenTheLibraryAndNeverTwice) {
    ASSERT_EQ(Keys(Pets(Me).InBoardPets()), std::vector<std::string>{"Pet.Hawk"});
    // The level differs from the pet's own level 1 on purpose: if the call overwrote the pet
    // instead of being refused, the level check further down would see 5.
    GuiFunction::AddGamePet(nullptr, Me, String("Pet.Hawk"), 5, false);     // the side has it
    GuiFunction::AddGamePet(nullptr, Me, String("Pet.Nobody"), 1, false);   // names no pet
    GuiFunction::AddGamePet(nullptr, Me, String("Pet.Mole"), 2, true);
    GuiFunction::AddGamePet(nullptr, Me, String("Pet.Tabby"), 1, false);
    GuiFunction::AddGamePet(nullptr, Me, String("Pet.Corgi"), 1, false);    // the fourth
    GuiFunction::AddGamePet(nullptr, Defender, String("Pet.Turtle"), 3, false);
    // Queued: the rows change at the next step.
    EXPECT_EQ(Pets(Me).AllPets().size(), 1u);
    // One step takes all the waiting commands in the order they were posted. Hawk, Mole and Tabby
    // therefore fill the three board places before Corgi arrives, and Corgi goes to the library.
    Apply();
    EXPECT_EQ(Keys(Pets(Me).InBoardPets()), (std::vector<std::string>{"Pet.Hawk", "Pet.Mole", "Pet.Tabby"}));
    EXPECT_EQ(Keys(Pets(Me).InLibPets()), std::vector<std::string>{"Pet.Corgi"});
    EXPECT_EQ(Keys(Pets(Defender).InBoardPets()), std::vector<std::string>{"Pet.Turtle"});
    // Mole was added with level 2, unlike the other pets of this side, so the checks show that the
    // level argument arrives; the card count and version are filled in as 1.
    const auto mole = Pets(Me).GetTazenPet(String("Pet.Mole"));
    ASSERT_TRUE(mole && mole->PetItem);
    EXPECT_EQ(mole->PetItem->Level, 2);
    EXPECT_EQ(mole->PetItem->CardNum, 1);
    EXPECT_EQ(mole->PetItem->Version, 1);
    EXPECT_EQ(Pets(Me).GetTazenPet(String("Pet.Hawk"))->PetItem->Level, 1) << "the pet the side had stays as it was";

    // Brought to the board from the library; removed; keys that name nothing do nothing.
    GuiFunction::BringGamePetToBoard(nullptr, Me, String("Pet.Corgi"));
    GuiFunction::BringGamePetToBoard(nullptr, Me, String("Pet.Nobody"));
    GuiFunction::RemoveGamePet(nullptr, Me, String("Pet.Nobody"));
    Apply();
    // Any place on the board will do, so just the index's sign is checked. The total of four below
    // shows that the pet was moved, not copied.
    EXPECT_GE(Pets(Me).IndexOfInBoardPet(String("Pet.Corgi")), 0);
    EXPECT_EQ(Pets(Me).AllPets().size(), 4u);
    GuiFunction::RemoveGamePet(nullptr, Me, String("Pet.Corgi"));
    Apply();
    EXPECT_EQ(Pets(Me).GetTazenPet(String("Pet.Corgi")), nullptr);
    GuiFunction::RemoveAllGamePets(nullptr, Defender, false);
    Apply();
    EXPECT_TRUE(Pets(Defender).AllPets().empty());
    EXPECT_EQ(Pets(Me).AllPets().size(), 3u) << "only the side named";

    // Every one of them is in the game's inputs, in order, as a script call.
    const std::vector<std::string> inputs = ScriptInputs();
    // A lower bound, so the test does not depend on whether calls that named no pet were recorded.
    // The first and last names then check the order.
    ASSERT_GE(inputs.size(), 6u);
    EXPECT_EQ(inputs.front(), "AddGamePet");
    EXPECT_EQ(inputs.back(), "RemoveAllGamePets");
}

TEST_F(GuiPetScene, EnergyIsSetExactlyWithinTheMaximumAndTheFirstReadyPetIsFound) {
    TazenPetList& row = Pets(Me);
    auto hawk = row.GetTazenPet(0);
    ASSERT_TRUE(hawk);
    const int32_t max = hawk->EnergyMax;
    // The cases below use 1 and max - 1 as amounts short of full, which holds only for a maximum
    // above 1.
    ASSERT_GT(max, 1);
    EXPECT_EQ(GuiFunction::GetFirstSkillReadyIndex(nullptr, Me), -1);
    EXPECT_EQ(GuiFunction::GetLastUsedSkillIndex(nullptr, Me), -1);
    struct Case {
        int32_t energy;
        int32_t gathered;
    };
    // The order shows that the amount is set and not added: after max + 7 has been cut to max,
    // setting max - 1 must bring the energy down again. Below zero it stops at 0. The last case
    // leaves max - 1, which the next checks build on.
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 1}, {-5, 0}, {max + 7, max}, {max - 1, max - 1}}) {
        SCOPED_TRACE(c.energy);
        GuiFunction::SetSkillEnergy(nullptr, Me, 0, c.energy);
        Apply();
        EXPECT_EQ(hawk->Energy(), c.gathered);
        EXPECT_EQ(GuiFunction::GetFirstSkillReadyIndex(nullptr, Me), c.gathered == max ? 0 : -1);
    }
    // An index without a pet, and a side without pets, change nothing.
    GuiFunction::SetSkillEnergy(nullptr, Me, 1, max);
    GuiFunction::SetSkillEnergy(nullptr, Me, -1, max);
    GuiFunction::SetSkillEnergy(nullptr, Defender, 0, max);
    GuiFunction::FillAllPetEnergyToMax(nullptr, Defender);
    Apply();
    EXPECT_EQ(hawk->Energy(), max - 1);
    EXPECT_EQ(GuiFunction::GetFirstSkillReadyIndex(nullptr, Defender), -1);

    // Filled by key and for the whole row.
    GuiFunction::FillGamePetEnergyToMax(nullptr, Me, String("Pet.Hawk"));
    Apply();
    EXPECT_TRUE(hawk->IsEnergyMax());
    // Both commands are taken in the same step, in order: the energy drops to 0 and is then
    // filled. Ending full shows that the fill did the work and not what was left from before.
    GuiFunction::SetSkillEnergy(nullptr, Me, 0, 0);
    GuiFunction::FillAllPetEnergyToMax(nullptr, Me);
    Apply();
    EXPECT_EQ(GuiFunction::GetFirstSkillReadyIndex(nullptr, Me), 0);
}

TEST_F(GuiPetScene, AddEnergyFliesOnlyACountOfOneOrMoreToPetsThatLackItAndHoldsTheBoard) {
    GuiFunction::SetSkillEnergy(nullptr, Me, 0, 0);
    Apply();
    // The count of timers taken below is the baseline, so the board is first brought to rest.
    ASSERT_TRUE(UntilIdle());
    auto hawk = Pets(Me).GetTazenPet(0);
    const int32_t timers = Timers();
    GuiFunction::AddEnergy(nullptr, Me, 0);
    GuiFunction::AddEnergy(nullptr, Me, -3);
    Apply();
    EXPECT_EQ(Timers(), timers);
    EXPECT_TRUE(Pets(Me).IsUpdaterIdle());
    // The one input is the SetSkillEnergy at the top of the test.
    EXPECT_TRUE(ScriptInputs().size() == 1u) << "a count below 1 posts nothing";

    // Disabled energy takes none either.
    GuiFunction::SetEnergyEnabled(nullptr, Me, false);
    GuiFunction::AddEnergy(nullptr, Me, 2);
    Apply();
    EXPECT_TRUE(Pets(Me).EnergyDisabled);
    EXPECT_EQ(Timers(), timers);
    GuiFunction::SetEnergyEnabled(nullptr, Me, true);
    GuiFunction::AddEnergy(nullptr, Me, 2);
    Apply();
    EXPECT_FALSE(Pets(Me).IsUpdaterIdle()) << "energy in the air";
    // Two units make one timer: the wait belongs to the call, not to each unit.
    EXPECT_EQ(Timers(), timers + 1) << "the board waits on the flight";
    EXPECT_FALSE(Idle());
    ASSERT_TRUE(UntilIdle());
    // The hawk is the only pet in the row, so both units land on it: 0 + 2 = 2.
    EXPECT_EQ(hawk->Energy(), 2);
}

TEST_F(GuiPetScene, UseMyGamePetCastsAtTheInputPhaseAndNamesTheLastUsedIndex) {
    // Neither key is in the player's row, so after the step there is no cast and no last used
    // index.
    GuiFunction::UseMyGamePet(nullptr, String("Pet.Nobody"));
    GuiFunction::UseMyGamePet(nullptr, String("Pet.Turtle"));  // not the player's
    Apply();
    EXPECT_EQ(GuiFunction::GetLastUsedSkillIndex(nullptr, Me), -1);
    EXPECT_FALSE(Pets(Me).IsSkillCasting());

    GuiFunction::FillAllPetEnergyToMax(nullptr, Me);
    Apply();
    ASSERT_EQ(GuiFunction::GetFirstSkillReadyIndex(nullptr, Me), 0);
    GuiFunction::UseMyGamePet(nullptr, String("Pet.Hawk"));
    // Nothing casts until the session's next step takes the command.
    EXPECT_FALSE(Pets(Me).IsSkillCasting());
    EXPECT_EQ(GuiFunction::GetLastUsedSkillIndex(nullptr, Me), -1);
    Apply();
    // The index is read after the cast has run out and the board rests again, not while it is
    // under way.
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(GuiFunction::GetLastUsedSkillIndex(nullptr, Me), 0);
    EXPECT_EQ(GuiFunction::GetLastUsedSkillIndex(nullptr, Defender), -1);
    EXPECT_FALSE(Pets(Me).GetGamePetIsPressing(0));
    // The cast left the player's buff row a buff; the defender's row is not touched.
    ASSERT_GT(Board().MyBuffList()->BuffCount(), 0);
    // Clearing the other side first shows that the side argument is respected, since the player's
    // buffs must survive it.
    GuiFunction::RemoveAllGameBuffs(nullptr, Defender);
    Apply();
    EXPECT_GT(Board().MyBuffList()->BuffCount(), 0);
    GuiFunction::RemoveAllGameBuffs(nullptr, Me);
    Apply();
    ASSERT_TRUE(UntilIdle());
    // 40 frames of 0.02 s are 0.8 s, enough for the 0.5 s of scaling away. Going idle was not
    // enough to count on, as the buffs leave the row when their scaling ends.
    for (int i = 0; i < 40; ++i) Apply();  // the buffs scale away over 0.5 s
    EXPECT_EQ(Board().MyBuffList()->BuffCount(), 0);
}

TEST_F(GuiPetScene, TheForcedCastDoesNotWaitForTheBoardToBeIdle) {
    // Emptied so that the pet has room for the unit sent next; a full pet would draw no flight and
    // the board would stay idle.
    GuiFunction::SetSkillEnergy(nullptr, Me, 0, 0);
    Apply();
    // Energy in the air holds the board out of its idle state.
    GuiFunction::AddEnergy(nullptr, Me, 1);
    Apply();
    ASSERT_FALSE(Idle());
    // Fills the pet while the flight still holds the board. The refusal below then comes from the
    // board's state and not from missing energy.
    GuiFunction::FillAllPetEnergyToMax(nullptr, Me);
    Apply();
    ASSERT_FALSE(Idle());
    // A player's cast is refused there; the script's forced one goes through at the input phase.
    EXPECT_EQ(Board().CastMyPetSkill(0, false), Varnik::Model::SkillStatusCode::NotInIdleState);
    GuiFunction::UseMyGamePet(nullptr, String("Pet.Hawk"));
    Apply();
    EXPECT_TRUE(Pets(Me).IsSkillCasting());
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(GuiFunction::GetLastUsedSkillIndex(nullptr, Me), 0);
}

TEST_F(GuiPetScene, TheStickTakesTheTutorialRunLengthClampedToItsSize) {
    // The longest case puts four pieces on the stick.
    ASSERT_GE(Stick().StickSize, 4);
    struct Case {
        const char* name;
        int32_t min;  // posted; INT32_MIN: UnsetStickPopCount
        std::vector<std::string> stick;
        bool pops;
    };
    // Two different foods. In {B, A, A} the run is two long and lies under a different top piece,
    // so it pops at a length of 2 and not at 3.
    const std::string A = "Piece_Food_Sushi", B = "Piece_Food_Crab";
    // The order carries meaning: the unset case with two pieces follows the case that set the
    // length to 2, so it would pop if the old length had stayed.
    const std::vector<Case> cases = {
        {"four wanted, three there", 4, {A, A, A}, false},
        {"four wanted, four there", 4, {A, A, A, A}, true},
        {"two wanted, two there", 2, {B, A, A}, true},
        {"unset: two are not enough", INT32_MIN, {B, A, A}, false},
        {"unset: three are", INT32_MIN, {A, A, A}, true},
        {"zero is the normal three", 0, {B, A, A}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.min == INT32_MIN) GuiFunction::UnsetStickPopCount(nullptr);
        else GuiFunction::SetStickPopCountMin(nullptr, c.min);
        // The length is applied before the pieces go on. No frame runs between LoadStick and
        // Match, so the board has no chance to act on the pieces first.
        Apply();
        LoadStick(c.stick);
        Varnik::Game::MatchScope scope(runner->Session().Context());
        EXPECT_EQ(Stick().Match(false), c.pops);
    }
    // Above the size: clamped, so a full stick of one kind still pops.
    GuiFunction::SetStickPopCountMin(nullptr, Stick().StickSize + 10);
    Apply();
    EXPECT_EQ(Stick().TutorialStickPopCountMin, Stick().StickSize);
    GuiFunction::UnsetStickPopCount(nullptr);
    Apply();
    // 0 stands for no tutorial length, and the threshold then falls back to the normal 3.
    EXPECT_EQ(Stick().TutorialStickPopCountMin, 0);
    EXPECT_EQ(Stick().PopThreshold(), 3);
}

TEST_F(GuiPetScene, MatchPopDoesNothingWhileThePopButtonIsOff) {
    const std::string A = "Piece_Food_Sushi";
    // A run of three is enough at the normal length, so while the pieces stay it is the switch
    // that holds them.
    LoadStick({A, A, A});
    GuiFunction::SetPopButtonEnabled(nullptr, false);
    // With a board the switch is the session's command: the rules read it from the board's environment.
    const String popButton("TutorialPopButtonDisabled");
    // Still false, because the command is waiting; the value changes with the step below.
    EXPECT_FALSE(Board().Services().Environment->GetTutorialSwitch(popButton));
    Apply();
    EXPECT_TRUE(Board().Services().Environment->GetTutorialSwitch(popButton));
    GuiFunction::MatchPop(nullptr, true);
    Apply();
    EXPECT_EQ(Stick().PieceCount(), 3) << "the pop button is off";
    // The switch goes on before the pop in the same step, so the pop finds the button enabled and
    // empties the stick.
    GuiFunction::SetPopButtonEnabled(nullptr, true);
    GuiFunction::MatchPop(nullptr, false);
    Apply();
    EXPECT_EQ(Stick().PieceCount(), 0);
    const std::vector<std::string> inputs = ScriptInputs();
    // The MatchPop that had no effect is recorded too. The pieces put on by LoadStick leave no
    // entry, since they were not posted.
    EXPECT_EQ(inputs, (std::vector<std::string>{"SetTutorialSwitch", "MatchPop", "SetTutorialSwitch", "MatchPop"}));
}

TEST_F(GuiPetScene, TheTouchAndPopSwitchesCarryIntoTheNextSceneThePopButtonAndPierceEndWithTheBoard) {
    // The scene has to be gone before the switches are set. With a board they would be posted to
    // its session instead of being set directly.
    runner.reset();
    // Runs ahead of the setters, so whatever it resets cannot undo them.
    Varnik::Game::ReplayVerifier::ResetGameGlobals(false);
    // Between scenes: set where the next board reads them.
    GuiFunction::SetPopButtonEnabled(nullptr, false);
    GuiFunction::SetStickUsable(nullptr, false);
    GuiFunction::SetStickPopEnabled(nullptr, false);
    GuiFunction::SetStickTouchEnabled(nullptr, false);
    Start();
    ASSERT_FALSE(HasFatalFailure());
    // All four switches were turned off alike, yet after Start two flags read false and two true:
    // the pop button and pierce do not reach the new board, while pop and touch do.
    EXPECT_FALSE(Rexes::TutorialPopButtonDisabled().Value());
    EXPECT_FALSE(Rexes::TutorialStickPierceDisabled().Value());
    EXPECT_TRUE(Rexes::TutorialStickPopDisabled().Value());
    EXPECT_TRUE(Rexes::TutorialStickTouchDisabled().Value());
    // Until a script switches them on again.
    runner.reset();
    Varnik::Game::ReplayVerifier::ResetGameGlobals(false);
    GuiFunction::SetStickPopEnabled(nullptr, true);
    GuiFunction::SetStickTouchEnabled(nullptr, true);
    Start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Rexes::TutorialStickPopDisabled().Value());
    EXPECT_FALSE(Rexes::TutorialStickTouchDisabled().Value());
}

TEST_F(GuiPetScene, SetupStickPutsANamedStickOnAndAnUnknownKeyOnlyLogs) {
    const auto before = Stick().StickInfo;
    GuiFunction::SetupStick(nullptr, String("Stick.Nowhere"), false);
    // Checked before any step: the unknown key is turned away by the function itself, and no
    // command waits for the session.
    EXPECT_EQ(runner->Session().PostedCount(), 0u);
    Apply();
    EXPECT_EQ(Stick().StickInfo, before);
    GuiFunction::SetupStick(nullptr, String("Stick.Branch"), false);
    Apply();
    ASSERT_TRUE(UntilIdle());
    ASSERT_TRUE(Stick().StickInfo);
    EXPECT_EQ(Stick().StickInfo, Varnik::Model::ModelData::Get<Varnik::Model::StickInfo>(String("Stick.Branch")));
    EXPECT_FALSE(GuiFunction::IsStickFull(nullptr));
    // The size is read from the stick now in place, since the new stick need not be as long as the
    // old one. The pieces go on directly, so IsStickFull sees them without a step.
    LoadStick(std::vector<std::string>(static_cast<std::size_t>(Stick().StickSize), "Piece_Food_Sushi"));
    EXPECT_TRUE(GuiFunction::IsStickFull(nullptr));
    GuiFunction::ClearStick(nullptr);
    Apply();
    EXPECT_FALSE(GuiFunction::IsStickFull(nullptr));
}

TEST_F(GuiPetScene, DishSwitchesAndBadCellsReachTheBoardOnlyAsTheRulesTakeThem) {
    // Two different numbers, so a swap of U and V would be noticed.
    GuiFunction::LockDishPosition(nullptr, 2, 3);
    GuiFunction::SetCanMakeDish(nullptr, false);
    Apply();
    ASSERT_TRUE(Board().TutorialLockedDishPosition());
    EXPECT_EQ(Board().TutorialLockedDishPosition()->U, 2);
    EXPECT_EQ(Board().TutorialLockedDishPosition()->V, 3);
    EXPECT_TRUE(Board().TutorialDisableMakeDish());
    // A cell off the board locks nothing and posts nothing.
    GuiFunction::LockDishPosition(nullptr, 8, 0);
    GuiFunction::LockDishPosition(nullptr, -1, 4);
    EXPECT_EQ(runner->Session().PostedCount(), 0u);
    GuiFunction::UnlockDishPosition(nullptr);
    GuiFunction::SetCanMakeDish(nullptr, true);
    Apply();
    EXPECT_FALSE(Board().TutorialLockedDishPosition());
    EXPECT_FALSE(Board().TutorialDisableMakeDish());
}

TEST_F(GuiPetScene, TheFingerOfAHighlightedSkillShowsAndGoesWithoutACommand) {
    // A second pet gives the row an index 1, so the finger can be told apart from one on the first
    // card.
    GuiFunction::AddGamePet(nullptr, Me, String("Pet.Mole"), 1, false);
    Apply();
    const std::size_t inputs = ScriptInputs().size();
    GuiFunction::HighlighSkill(nullptr, Me, 1, true);
    // Comes after the valid call, so the check of the finger below also shows that a bad index
    // does not move or remove it.
    GuiFunction::HighlighSkill(nullptr, Me, 7, true);  // no pet there
    GuiFunction::ShowPetCardTips(nullptr, Me, String("Pet.Mole"), String("看我的！"));
    GuiFunction::ShowPetCardTips(nullptr, Me, String("Pet.Nobody"), String("?"));
    GuiFunction::ShowUndo(nullptr);
    EXPECT_EQ(runner->Session().PostedCount(), 0u) << "what only shows is not the match's";
    // The finger stands on the card of the pet at index 1.
    auto finger = Rexes::FingerTips().Value();
    ASSERT_TRUE(finger);
    // The pet refers to its view weakly, so the lock may give null, and the cast gives null for
    // another kind of view. The assertion catches both.
    auto mole = std::dynamic_pointer_cast<Varnik::Views::GamePetComponent>(
        Pets(Me).GetTazenPet(String("Pet.Mole"))->PetView.lock());
    ASSERT_TRUE(mole);
    EXPECT_EQ(finger->Obj.Lock(), mole->OwnerShared());
    Apply();
    EXPECT_EQ(ScriptInputs().size(), inputs);
    // The finger stands on index 1 and is taken away by a call naming index 0: switching off does
    // not depend on the index.
    GuiFunction::HighlighSkill(nullptr, Me, 0, false);
    EXPECT_FALSE(Rexes::FingerTips().Value());
    // The tips bubble of the player's side says the message.
    auto tips = mole->TipsTextAttack.Lock();
    ASSERT_TRUE(tips);
    // The later call with an unknown key left this message alone.
    EXPECT_EQ(tips->Content, "看我的！");
}

}  // namespace
