// The skill tips in the played scene: a check that names a missing target
// shows its notice and leaves the cast button usable, a pet that repeats its
// side's last skill names that skill's pet, the close button asks the board
// for its stick hint, and the board finds the tips through the GUI service
// when one is offered, else through the scene's window manager. A card's
// press and the cast button reach the match through its session: in the
// next input phase, in the match's context, and into the game's record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/DataStage.h"
#include "config/GameConfigInfo.h"
#include "framework/core/base/IDisposable.h"
#include "framework/core/data/DataCollection.h"
#include "framework/core/data/DataObject.h"
#include "framework/core/data/DataStorage.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/TazenBoard.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/PlayedGame.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/RunResult.h"
#include "game/skills/SkillExtensions.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenPetList.h"
#include "game/views/pets/GamePetComponent.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "game/views/windows/SkillTips.h"
#include "gui/windows/GuiService.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/CardHelper.h"
#include "model/battle/PlayerDefenseInfo.h"
#include "model/battle/ReplayInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"
#include "texts/EnumTexts.h"

namespace {
using namespace Varnik;
using namespace Varnik::Game;
using Client::Rexes;
using Tessil::Dez::Mapping::DezMapper;

const std::string Content = VARNIK_SAMPLE_CONTENT;
constexpr float BattleDt = 0.016666668f;

// A pet of the sample's hawk whose attack skill repeats my side's last one.
const char* const EchoPet = "Pet.Echo";

void StoreEchoPet() {
    auto hawk = Model::ModelData::Get<Model::PetInfo>(Tessil::String("Pet.Hawk"));
    ASSERT_TRUE(hawk);
    auto echo = std::make_shared<Model::PetInfo>(*hawk);
    echo->AttackSkill = Model::AttackSkillTypes::UseLastSkill;
    auto data = std::make_shared<Tessil::DataObject>(Tessil::String(EchoPet));
    data->Add(echo);
    auto collection = std::make_shared<Tessil::DataCollection>();
    collection->AddDataObject(data);
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
}

// A shell's GUI service over the scene's manager: it writes down what it is
// asked and, unless told to hide them, answers with the manager's windows.
class ShellGui final : public Views::IGuiService {
public:
    explicit ShellGui(std::shared_ptr<Views::WindowManagerComponent> manager) : _manager(std::move(manager)) {}
    bool Hide = false;
    int Asked = 0;

    bool IsWindowPopped(WindowLayers layer) const override { return _manager->IsWindowPopped(layer); }
    std::shared_ptr<Platform::Component> GetWindow(const Views::WindowKind& kind) override {
        ++Asked;
        return Hide ? nullptr : _manager->GetWindow(kind);
    }
    void CloseWindow(const Views::WindowKind& kind) override {
        ++Asked;
        if (!Hide) _manager->CloseWindow(kind);
    }
    bool IsWindowPopped(const Views::WindowKind& kind) override {
        ++Asked;
        return !Hide && _manager->IsWindowPopped(kind);
    }

private:
    std::shared_ptr<Views::WindowManagerComponent> _manager;
};

// Battle_1_1 at 1/60 s with the hawk and the echo on my side, played up to
// the hawk's full energy.
struct SkillTipsPlay : ::testing::Test {
    static constexpr const char* ScenarioText =
        R"({"mode":"board","options":{"battleMatch":1,"stepLimit":25},
            "pets":{"my":[{"pet":"Pet.Hawk"},{"pet":"Pet.Echo"}],"defender":[{"pet":"Pet.Turtle"}]},
            "environment":{"restTime":600},
            "inputs":[{"kind":"startBattle","at":2},{"kind":"tap","when":"idle","u":7,"v":7},
              {"kind":"tap","when":"idle","u":7,"v":6},{"kind":"tap","when":"idle","u":7,"v":5},
              {"kind":"tap","when":"idle","u":1,"v":7},{"kind":"tapStick","when":"idle"}]})";
    // The recorded pet battle's first six inputs, by frame: its hawk casts at frame 902.
    static constexpr const char* PetBattleText =
        R"({"mode":"board","options":{"battleMatch":1,"stepLimit":25},
            "pets":{"my":[{"pet":"Pet.Hawk"},{"pet":"Pet.Mole"}],"defender":[{"pet":"Pet.Turtle"}]},
            "environment":{"restTime":600},
            "inputs":[{"kind":"startBattle","frame":120},{"kind":"tap","frame":255,"u":7,"v":7},
              {"kind":"tap","frame":268,"u":7,"v":6},{"kind":"tap","frame":285,"u":7,"v":5},
              {"kind":"tap","frame":306,"u":1,"v":7},{"kind":"tapStick","frame":355}]})";
    static void SetUpTestSuite() { App::DataStage::Load(Content); }
    void SetUp() override {
        auto config = Infos::GameConfigInfo::Default();
        ASSERT_TRUE(config);
        manualCast = config->CanManualCastMySkill;
        config->CanManualCastMySkill = true;
        StoreEchoPet();
    }
    void TearDown() override {
        Withdraw();
        runner.reset();
        Infos::GameConfigInfo::Default()->CanManualCastMySkill = manualCast;
        ReplayVerifier::ResetGameGlobals(false);
    }
    void Begin(const char* scenario = ScenarioText) {
        Rexes::ResetForTests();
        Views::SceneRunOptions o;
        o.Level = "Battle_1_1";
        o.Seed = 7;
        o.Dt = BattleDt;
        o.TraceKinds = static_cast<uint32_t>(TraceKind::View);
        o.TraceSink = [this](const std::string& line) { traced.push_back(line); };
        o.Setup = Views::MakeSceneScenarioReader().ReadText(scenario, "battle");
        runner = std::make_unique<Views::GameSceneRunner>(engine);
        runner->Start(std::move(o));
        for (int i = 0; i < 20000 && !(runner->Applied().size() == 6 && Idle()); ++i) runner->Step(BattleDt);
        ASSERT_EQ(runner->Applied().size(), 6u);
        ASSERT_TRUE(Idle());
    }
    void Withdraw() {
        if (offer) offer->Dispose();
        offer.reset();
    }
    bool Idle() { return Board().Session().IsOpen() && MatchIsIdle(Board().Session()); }
    void WaitIdle() {
        for (int i = 0; i < 20000 && !Idle(); ++i) runner->Step(BattleDt);
        ASSERT_TRUE(Idle());
    }
    Views::BoardComponent& Board() { return *runner->Board(); }
    TazenBoard& Rules() { return Board().Session().Board(); }
    std::shared_ptr<Views::WindowManagerComponent> Manager() {
        return engine.FindObjectOfType<Views::WindowManagerComponent>();
    }
    std::shared_ptr<Views::SkillTipsComponent> Tips() {
        return Manager()->GetWindowComponent<Views::SkillTipsComponent>();
    }
    // My pet of the card's key, wherever the row put it.
    std::shared_ptr<TazenPet> MyPet(const char* key) {
        for (int32_t i = 0; i < 4; ++i)
            if (auto pet = Rules().MyPetList()->GetTazenPet(i); pet && pet->PetItem && pet->PetItem->Pet.str() == key)
                return pet;
        return nullptr;
    }
    void PressMyPet(const std::shared_ptr<TazenPet>& pet) {
        MatchScope scope(Board().Session().Context());
        Rules().ShowMyPetSkillPanel(pet->Index);
    }
    void FillEnergy(const std::shared_ptr<TazenPet>& pet) {
        MatchScope scope(Board().Session().Context());
        pet->MaximunEnergy();
    }
    // As a second press on the card: the rules close the panel.
    void HidePanel() {
        MatchScope scope(Board().Session().Context());
        Rules().HideSkillPanel();
    }
    bool CastUsable() {
        auto cast = Tips()->CastButton.Lock();
        return cast && cast->Owner()->ActiveInHierarchy() && cast->IsInteractable();
    }
    int CountTraced(const std::string& text) {
        int n = 0;
        for (const auto& line : traced) n += line.find(text) != std::string::npos;
        return n;
    }
    static std::string Notice(Model::SkillStatusCode status) {
        return "ShowSmallNotifyText(\"" + Model::Texts::SkillStatusCodeText::GetText(status) + "\")";
    }

    Platform::Engine engine;
    std::unique_ptr<Views::GameSceneRunner> runner;
    std::vector<std::string> traced;
    std::shared_ptr<Tessil::IDisposable> offer;
    bool manualCast = false;
};

TEST_F(SkillTipsPlay, AMissingTargetIsNoticedAndTheButtonStaysUsable) {
    Begin();
    std::shared_ptr<TazenPet> echo = MyPet(EchoPet);
    ASSERT_TRUE(echo && echo->Skill);
    FillEnergy(echo);
    ASSERT_TRUE(echo->IsEnergyMax());
    // No skill of my side was used yet: nothing to repeat, a missing target.
    const Model::SkillStatusCode status = echo->CheckSkill();
    ASSERT_EQ(status, Model::SkillStatusCode::NoLastSkill);
    ASSERT_TRUE(SkillExtensions::CanSkillCast(status));
    traced.clear();
    PressMyPet(echo);
    auto tips = Tips();
    ASSERT_TRUE(tips && tips->IsPoppedUp());
    EXPECT_EQ(CountTraced(Notice(status)), 1);
    EXPECT_TRUE(CastUsable());

    // A status that forbids casting, on the same pet: noticed, and greyed.
    echo->SetSkillDisabled(true);
    traced.clear();
    tips->UpdateWindow(true);
    EXPECT_EQ(CountTraced(Notice(Model::SkillStatusCode::SkillDisabled)), 1);
    EXPECT_FALSE(CastUsable());
    echo->SetSkillDisabled(false);
}

TEST_F(SkillTipsPlay, ARepeatingPetNamesTheLastSkillsPetAndElseShowsItsOwnText) {
    Begin();
    std::shared_ptr<TazenPet> hawk = MyPet("Pet.Hawk");
    std::shared_ptr<TazenPet> echo = MyPet(EchoPet);
    ASSERT_TRUE(hawk && echo);
    const std::string own = Helpers::CardHelper::GetPetDescriptions(PlayerSides::MySide, echo->PetItem);
    const std::string repeat = Data::ClientText::GetUseLastSkillFormat(Helpers::CardHelper::GetPetName(hawk->PetItem));
    ASSERT_NE(own, repeat);

    PressMyPet(echo);
    auto tips = Tips();
    ASSERT_TRUE(tips && tips->IsPoppedUp());
    EXPECT_EQ(tips->IntroTxt.Lock()->Content, own);  // nothing used yet
    HidePanel();

    // The hawk casts: my side's last skill is now the hawk's.
    FillEnergy(hawk);
    {
        MatchScope scope(Board().Session().Context());
        ASSERT_TRUE(SkillExtensions::CanSkillCast(Rules().CastMyPetSkill(hawk->Index, false)));
    }
    WaitIdle();
    ASSERT_EQ(Rules().GetSkillList(PlayerSides::MySide)->LastUsedSkill, hawk->Skill);
    PressMyPet(echo);
    ASSERT_TRUE(tips->IsPoppedUp());
    EXPECT_EQ(tips->IntroTxt.Lock()->Content, repeat);
    HidePanel();
    // The hawk's own tips keep the hawk's text.
    PressMyPet(hawk);
    ASSERT_TRUE(tips->IsPoppedUp());
    EXPECT_EQ(tips->IntroTxt.Lock()->Content,
              Helpers::CardHelper::GetPetDescriptions(PlayerSides::MySide, hawk->PetItem));
    HidePanel();

    // The echo's own skill the last one used: its own text again.
    Rules().GetSkillList(PlayerSides::MySide)->LastUsedSkill = echo->Skill;
    PressMyPet(echo);
    ASSERT_TRUE(tips->IsPoppedUp());
    EXPECT_EQ(tips->IntroTxt.Lock()->Content, own);
}

TEST_F(SkillTipsPlay, TheCloseButtonClosesThenAsksForTheStickHintWithRecalculation) {
    Begin();
    std::shared_ptr<TazenPet> hawk = MyPet("Pet.Hawk");
    ASSERT_TRUE(hawk);
    FillEnergy(hawk);
    auto tips = Tips();
    ASSERT_TRUE(tips);
    // The start hid the notice; a close hides it after the close callback ran.
    auto notice = tips->NoticeBG.Lock();
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->ActiveSelf());
    PressMyPet(hawk);
    ASSERT_TRUE(tips->IsPoppedUp());
    std::vector<bool> noticeAtClose;
    tips->SetupWindow(Board().Session().BoardShared(), hawk, true, {},
                      [&] { noticeAtClose.push_back(tips->NoticeBG.Lock()->ActiveSelf()); });
    notice->SetActive(true);
    traced.clear();
    ASSERT_TRUE(tips->CloseBtn.Lock()->Click());
    EXPECT_FALSE(tips->IsPoppedUp());
    EXPECT_FALSE(Rules().Gates().IsSkillPanelOpened());
    EXPECT_EQ(noticeAtClose, std::vector<bool>{true});
    EXPECT_FALSE(notice->ActiveSelf());
    EXPECT_EQ(CountTraced("CheckShowStickHint(True)"), 1);
    // The cast button, by contrast, uses the skill and asks for no hint.
    int used = 0;
    tips->SetupWindow(Board().Session().BoardShared(), hawk, true, [&] { ++used; }, {});
    traced.clear();
    ASSERT_TRUE(tips->CastButton.Lock()->Click());
    EXPECT_EQ(used, 1);
    EXPECT_FALSE(tips->IsPoppedUp());
    EXPECT_EQ(CountTraced("CheckShowStickHint(True)"), 0);
}

TEST_F(SkillTipsPlay, TheBoardFindsTheTipsThroughAnOfferedGuiServiceElseTheManager) {
    struct Case {
        const char* Name;
        bool Offered, Hide;
        bool Opens;
    };
    const Case cases[] = {
        {"the manager", false, false, true},
        {"a service with the manager's windows", true, false, true},
        {"a service without the tips", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Begin();
        std::shared_ptr<ShellGui> shell;
        if (c.Offered) {
            shell = std::make_shared<ShellGui>(Manager());
            shell->Hide = c.Hide;
            offer = DezMapper::Global()->Provide<Views::IGuiService>(shell);
        }
        PressMyPet(MyPet("Pet.Hawk"));
        EXPECT_EQ(Tips()->IsPoppedUp(), c.Opens);
        EXPECT_EQ(Rules().Gates().IsSkillPanelOpened(), c.Opens);
        if (shell) {
            EXPECT_GT(shell->Asked, 0);
        }
        // The rules' close of the panel reaches the same window.
        if (c.Opens) HidePanel();
        EXPECT_FALSE(Tips()->IsPoppedUp());
        Withdraw();
        runner.reset();
        ReplayVerifier::ResetGameGlobals(false);
    }
}

// A press on the first card and a use of its cast button, both raised by
// the views between two frames while GamePlays has chosen a defence set-up
// (whose card press shows the card's info): each waits for the next input
// phase and runs there in the match's own battle, the record holds the
// cast, and the game as recorded (its inputs with the two commands at their
// frames) replays to the same end in the scene.
TEST_F(SkillTipsPlay, ACardPressAndACastRaisedBetweenFramesReachTheMatchInItsNextInputPhaseAndReplay) {
    Begin(PetBattleText);
    GameSession& session = runner->Session();
    while (session.FrameCount() < 900) runner->Step(BattleDt);
    WaitIdle();
    std::shared_ptr<TazenPet> pet = Rules().MyPetList()->GetTazenPet(0);
    ASSERT_TRUE(pet);
    {
        MatchScope scope(session.Context());
        ASSERT_TRUE(SkillExtensions::CanSkillCast(pet->CheckSkill()));
    }
    const size_t played = runner->Applied().size();
    auto card = std::dynamic_pointer_cast<Views::GamePetComponent>(pet->PetView.lock());
    ASSERT_TRUE(card);
    const auto matchMode = session.Context().Mode;
    auto defense = std::make_shared<Model::PlayerDefenseInfo>();
    defense->Level = Tessil::String("Battle_1_1");
    GamePlays::SetLevel(std::make_shared<GameModes::GameModeDefenseSetup>(defense));
    ASSERT_TRUE(GamePlays::GameMode()->IsDefenseSetup());

    const int64_t pressed = session.FrameCount();
    card->Click();
    EXPECT_EQ(session.PostedCount(), 1u);
    EXPECT_FALSE(Tips()->IsPoppedUp());
    EXPECT_FALSE(Rules().Gates().IsSkillPanelOpened());
    runner->Step(BattleDt);
    EXPECT_EQ(session.PostedCount(), 0u);
    EXPECT_TRUE(Tips()->IsPoppedUp()) << "the press ran in the battle, not in GamePlays' set-up";
    EXPECT_TRUE(Rules().Gates().IsSkillPanelOpened());
    GamePlays::SetLevel(matchMode);

    const size_t steps = Rules().GetRecordInfo()->Steps.size();
    ASSERT_TRUE(CastUsable());
    ASSERT_TRUE(Tips()->CastButton.Lock()->Click());
    EXPECT_FALSE(Rules().MyPetList()->IsSkillCasting());
    EXPECT_EQ(Rules().GetRecordInfo()->Steps.size(), steps);
    runner->Step(BattleDt);
    EXPECT_EQ(Rules().MyPetList()->CastingPet, pet);
    ASSERT_EQ(Rules().GetRecordInfo()->Steps.size(), steps + 1);
    static constexpr Model::ReplayActionType Casts[] = {
        Model::ReplayActionType::PetSkill1, Model::ReplayActionType::PetSkill2, Model::ReplayActionType::PetSkill3,
        Model::ReplayActionType::PetSkill4};
    ASSERT_LT(pet->Index, 4);
    EXPECT_EQ(Rules().GetRecordInfo()->Steps.back()->Action, static_cast<uint8_t>(Casts[pet->Index]));

    // The game's inputs: the scenario's and the posted moves, then the press
    // and the cast at the frames they reached the rules in.
    const auto& applied = runner->Applied();
    ASSERT_EQ(applied.size(), played + 2);
    EXPECT_EQ(applied[played].Kind, "petCard");
    EXPECT_EQ(applied[played].Frame, pressed + 1);
    EXPECT_EQ(applied[played].Values.at("side"), 0);
    EXPECT_EQ(applied[played + 1].Kind, "petSkill");
    EXPECT_EQ(applied[played + 1].Frame, pressed + 2);
    EXPECT_EQ(applied[played + 1].Values.at("slot"), pet->Index);

    runner->PlayToEnd();
    const Views::GameSceneRunner::Result& r = runner->GetResult();
    ASSERT_EQ(r.Code, RunExitOk) << r.Failure;
    const std::string scenarioPath = (std::filesystem::path(testing::TempDir()) / "door_battle.json").string();
    std::ofstream(scenarioPath, std::ios::binary | std::ios::trunc) << PetBattleText;
    GameFile file;
    file.Level = "Battle_1_1";
    file.Seed = 7;
    file.Dt = BattleDt;
    file.ContentDigest = ContentDigest(Content);
    file.Scenario = RecordedScenario(scenarioPath, "board", runner->Applied());
    file.Record = r.Record;
    file.Summary.Outcome = r.Outcome == GameOutcome::Win    ? "win"
                           : r.Outcome == GameOutcome::Lose ? "lose"
                                                            : "unfinished";
    file.Summary.Fields = DumpFields(r.Dump);
    file.Summary.Digest = Fnv1a64(r.Dump);
    std::filesystem::remove(scenarioPath);
    runner.reset();
    const VerifyResult verified =
        ReplayVerifier::VerifyText(file.ContentDigest, WriteGameFile(file), Views::SimulateGameFileInScene);
    EXPECT_EQ(VerdictName(verified.Result), std::string("Match")) << verified.Detail;
    EXPECT_GT(verified.Frames, pressed + 2);
    EXPECT_EQ(DigestText(verified.Digest), DigestText(file.Summary.Digest));
}

}  // namespace
