// The sample's tutorial level played in the game scene of the logged-in
// world, with the scene's GUI layer and the controller module: entering the
// level starts its lesson script, the teacher's message waits for its
// button, one lit cell with a finger on it is the only one a tap reaches,
// the tap brings a dialogue of three lines; its end brings the battle step:
// a pet with full energy whose skill card gets the finger, and the cast
// puts a branch stick on and the board back. The game the scene records
// replays to the same end in board_sim without the script.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "app/testing/MatchProbe.h"
#include "framework/core/base/String.h"
#include "game/board/MatchCommands.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/PlayedGame.h"
#include "game/headless/testing/SimVerify.h"
#include "game/headless/ReplayVerifier.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenPetList.h"
#include "game/views/pets/GamePetComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "game/views/scene/PieceComponent.h"
#include "gui/shell/ControllerSubSystem.h"
#include "gui/shell/EffectSceneLayer.h"
#include "gui/shell/GuideDialog.h"
#include "gui/shell/tests/PetCardStandIn.h"
#include "gui/viewmodels/TutorialVos.h"
#include "gui/windows/FingerTips.h"
#include "model/definitions/StickInfo.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace {

using Tessil::String;
using Varnik::Client::Rexes;
using VarnikScripts::GuiComponent::ControllerSubSystem;
using VarnikScripts::GuiComponent::GuideDialog;

const std::string Content = VARNIK_SAMPLE_CONTENT;
constexpr const char* Level = "Level_Tutorial_1";
constexpr const char* Lesson = "Tutorial/FirstTapLesson.ktrigger";
constexpr const char* LogPrefix = "FirstTapLesson: ";
constexpr const char* LessonPet = "Pet.Hawk";
constexpr float Dt = 0.02f;
// The cell the lesson lights.
constexpr int32_t TapU = 3, TapV = 7;
constexpr int64_t TapFrame = 220;
// The big finger stands at the lit piece's lower right.
const Platform::Vector3 FingerOffset(1.4f, -1.5f, 0.0f);

std::shared_ptr<Varnik::Model::StickInfo> Branch() {
    return Varnik::Model::ModelData::Get<Varnik::Model::StickInfo>(String("Stick.Branch"));
}

class TutorialLevel : public ::testing::Test {
protected:
    void SetUp() override {
        world.controllerModule = [this](Varnik::App::Host& h) { module = h.Add<ControllerSubSystem>(); };
        world.LogIn();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(module, nullptr);
        // The battle step's pet card shows its face from the cards' item template.
        PetCardTesting::RegisterPetCardStandIn(*world.engine);
    }
    void TearDown() override {
        runner.reset();
        Varnik::Game::ReplayVerifier::ResetGameGlobals(false);
    }

    // Enters the level: its key goes to the level-controller property, as
    // the main line's game mode writes it through the game's sink (the mode
    // itself needs the player's queries this world does not make); then the
    // scene plays it with the GUI layer until the board and the overlay stand.
    void Enter() {
        Rexes::LevelController().Value(String(Level));
        Varnik::Views::SceneRunOptions o;
        o.Level = Level;
        o.Seed = 1;
        o.Dt = Dt;
        o.EndWhenInputsUsed = false;
        // The player's tap on the lit cell, at a frame after the greeting's
        // confirmation (the frames are the fixed step's: the run is the same
        // each time); as a scenario input it joins the game's inputs.
        o.Setup = Varnik::Views::MakeSceneScenarioReader().ReadText(
            R"({"mode":"board","inputs":[{"kind":"tap","u":3,"v":7,"frame":)" + std::to_string(TapFrame) + "}]}",
            "scenario");
        VarnikScripts::GuiComponent::AddGameSceneGuiLayer(o);
        runner = std::make_unique<Varnik::Views::GameSceneRunner>(*world.engine);
        runner->Start(std::move(o));
        ASSERT_TRUE(StepUntil([&] { return runner->Board() && runner->Session().IsOpen() && Overlay(); }));
    }
    Varnik::Game::TazenBoard& Board() { return runner->Session().Board(); }
    bool StepUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            runner->Step(Dt);
        }
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runner->Step(Dt);
    }

    template <class T>
    std::shared_ptr<T> InScene() const {
        for (const auto& root : world.engine->RootObjects())
            if (root && root->IsAlive())
                if (auto found = root->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }
    std::shared_ptr<GuideDialog> Overlay() const { return InScene<GuideDialog>(); }
    std::shared_ptr<Platform::SceneObject> DialogPart(const std::string& name) const {
        auto dialog = Overlay();
        return dialog && dialog->Owner() ? dialog->Owner()->Find(name) : nullptr;
    }
    bool DialogShown() const {
        auto dialog = Overlay();
        return dialog && dialog->Owner() && dialog->Owner()->ActiveInHierarchy();
    }
    std::string DialogText() const {
        auto message = DialogPart("Message");
        auto text = message ? message->GetComponent<Platform::Text>() : nullptr;
        return text ? text->Content : std::string();
    }

    // A press and a release of the pointer at a screen point, a frame each.
    void PressAt(Platform::Vector2 at) {
        runner->Step(Dt, [at](Platform::Input& i) {
            i.FeedPointerPosition(at);
            i.FeedPointerDown();
        });
        runner->Step(Dt, [at](Platform::Input& i) {
            i.FeedPointerPosition(at);
            i.FeedPointerUp();
        });
    }
    // The dialog's button, once its opening has played, pressed through the
    // event system as the world's pointer presses it.
    ::testing::AssertionResult PressButton(const std::string& name) {
        Frames(25);
        return world.Press(name);
    }
    void TapCell(int32_t u, int32_t v) {
        const auto p = Varnik::App::Testing::CellScreenPoint(u, v);
        ASSERT_TRUE(p);
        PressAt(Platform::Vector2(p->x, p->y));
    }

    // The lesson's own log lines, in order, without their prefix.
    std::vector<std::string> LessonLines() {
        std::vector<std::string> lines;
        for (const auto& line : world.Lines()) {
            const auto at = line.Text.find(LogPrefix);
            if (at != std::string::npos) lines.push_back(line.Text.substr(at + std::string(LogPrefix).size()));
        }
        return lines;
    }
    std::vector<std::string> ScriptInputs() const {
        std::vector<std::string> functions;
        for (const auto& in : runner->Applied())
            if (in.Kind == "script" && in.Script) functions.push_back(in.Script->Function);
        return functions;
    }

    // The played game as a game file, written under the build's temporary folder.
    Varnik::Game::GameFile PlayedGame() {
        runner->Stop("test");
        const auto& r = runner->GetResult();
        Varnik::Game::GameFile f;
        f.Level = Level;
        f.Seed = 1;
        f.Dt = Dt;
        f.FixedStep = Dt;
        f.ExInfoEnabled = Varnik::Game::TazenBoard::RecorderExInfoEnabled;
        f.ContentDigest = Varnik::Game::ContentDigest(Content);
        f.Scenario = Varnik::Game::RecordedScenario(std::string(), "board", runner->Applied());
        f.Record = r.Record;
        f.Summary.Outcome = r.Outcome == Varnik::Game::GameOutcome::Win    ? "win"
                            : r.Outcome == Varnik::Game::GameOutcome::Lose ? "lose"
                                                                           : "unfinished";
        f.Summary.Fields = Varnik::Game::DumpFields(r.Dump);
        f.Summary.Digest = Varnik::Game::Fnv1a64(r.Dump);
        return f;
    }

    Varnik::App::Testing::LoggedInWorld world;
    std::shared_ptr<ControllerSubSystem> module;
    std::unique_ptr<Varnik::Views::GameSceneRunner> runner;
};

TEST_F(TutorialLevel, TheLessonTeachesOneTapAndTheRecordedGameReplays) {
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(module->LevelController(), nullptr) << "entering the level starts its controller";
    EXPECT_EQ(Rexes::LevelController().Value().str(), Level);

    // The board's first step greets the player; the level may not be cleared.
    ASSERT_TRUE(StepUntil([&] { return DialogShown(); }));
    EXPECT_EQ(DialogText(), "点一下亮着的串串，把它串上竹签。");
    Frames(1);
    EXPECT_TRUE(Board().TutorialDisableLevelClear());
    auto confirm = DialogPart("ConfirmButton");
    ASSERT_TRUE(confirm && confirm->ActiveInHierarchy());
    EXPECT_FALSE(DialogPart("BGButton")->ActiveInHierarchy());
    // No cell is lit before the message is confirmed.
    EXPECT_TRUE(Board().TutorialPositions().empty());

    ASSERT_TRUE(PressButton("ConfirmButton"));
    ASSERT_TRUE(StepUntil([&] { return !Board().TutorialPositions().empty(); }, 10));
    // One cell takes a tap, and the finger points at its piece.
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v)
            EXPECT_EQ(Board().CanTutorialClickAt(u, v), u == TapU && v == TapV) << u << "," << v;
    auto fingers = InScene<Varnik::Views::FingerTipsComponent>();
    ASSERT_NE(fingers, nullptr);
    EXPECT_EQ(fingers->Count(), 1);
    auto click = InScene<Varnik::Views::TutorialMultipleClickBehaviour>();
    ASSERT_TRUE(click && click->Owner());
    auto* piece = Board().LayerMain().GetPiece(TapU, TapV);
    ASSERT_NE(piece, nullptr);
    auto view = std::dynamic_pointer_cast<Varnik::Views::PieceComponent>(piece->PieceView());
    ASSERT_TRUE(view && view->Owner());
    // The overlay is a screen canvas: the finger stands where the piece's
    // lower right shows on the screen.
    const Platform::Vector3 target =
        Platform::Canvas::WorldToScreenPoint(*view->Owner(), view->Owner()->Position() + FingerOffset);
    const Platform::Vector3 finger = click->Owner()->Position();
    EXPECT_NEAR(finger.x, target.x, 1e-3f);
    EXPECT_NEAR(finger.y, target.y, 1e-3f);

    // A tap elsewhere does nothing; the lit cell's tap sends its food up the
    // stick, which brings the dialogue.
    TapCell(0, 0);
    Frames(25);
    EXPECT_FALSE(DialogShown());
    ASSERT_LT(runner->Session().FrameCount(), TapFrame) << "the tap comes after the light";
    ASSERT_TRUE(StepUntil([&] { return DialogShown(); }));
    bool tapped = false;
    for (const auto& in : runner->Applied()) tapped = tapped || in.Kind == "tap";
    EXPECT_TRUE(tapped);
    const std::vector<std::string> lines = {"串串飞上了竹签！", "同样的串串凑齐三个就能消除。", "现在自己试试吧。"};
    for (const auto& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(DialogText(), line);
        EXPECT_FALSE(Board().TutorialPositions().empty()) << "the light stays while the dialogue runs";
        ASSERT_TRUE(PressButton("BGButton"));
    }
    // The dialogue's end takes the light away and brings the battle step.
    ASSERT_TRUE(StepUntil([&] { return Board().TutorialPositions().empty(); }, 10));
    Frames(1);
    EXPECT_TRUE(Board().CanTutorialClickAt(0, 0));
    Frames(25);
    EXPECT_FALSE(DialogShown());

    // The pet joins the player's row with its energy full, and its card gets the finger.
    ASSERT_TRUE(StepUntil([&] { return Rexes::FingerTips().Value() != nullptr; }, 200))
        << runner->GetResult().Failure << testing::PrintToString(LessonLines());
    Varnik::Game::TazenPetList* pets = Board().MyPetList();
    ASSERT_NE(pets, nullptr);
    ASSERT_EQ(pets->InBoardPetCount(), 1);
    const auto pet = pets->GetTazenPet(0);
    EXPECT_EQ(pet->PetKey().str(), LessonPet);
    EXPECT_EQ(pet->PetItem->Level, 1);
    EXPECT_TRUE(pet->IsEnergyMax());
    auto card = std::dynamic_pointer_cast<Varnik::Views::GamePetComponent>(pet->PetView.lock());
    ASSERT_TRUE(card);
    EXPECT_EQ(Rexes::FingerTips().Value()->Obj.Lock(), card->OwnerShared());
    EXPECT_TRUE(Board().TutorialDisableLevelClear()) << "the level waits for the cast";

    // The player casts the skill, as the skill panel's button sends it; the
    // finger goes, the branch stick goes on and the level may be cleared.
    Varnik::Game::MatchCommand cast;
    cast.Kind = "petSkill";
    cast.Values["slot"] = 0;
    runner->Session().Post(cast);
    ASSERT_TRUE(StepUntil([&] { return !LessonLines().empty() && LessonLines().back() == "done"; }, 600));
    EXPECT_EQ(Rexes::FingerTips().Value(), nullptr);
    Frames(2);
    EXPECT_FALSE(Board().TutorialDisableLevelClear());
    EXPECT_EQ(pets->LastUsedSkillIndex, 0);
    ASSERT_TRUE(StepUntil([&] { return Board().StickMain()->StickInfo == Branch(); }, 600));
    ASSERT_TRUE(StepUntil([&] { return Varnik::Game::MatchIsIdle(runner->Session()); }, 1200));

    EXPECT_EQ(LessonLines(), (std::vector<std::string>{"start", "greet", "light the cell 3,7", "the cell was tapped",
                                                        "bring the pet Pet.Hawk", "point at the skill 0", "done"}));
    const std::vector<std::string> script = ScriptInputs();
    ASSERT_GE(script.size(), 7u);
    EXPECT_EQ(script.front(), "SetCanClearLevel");
    EXPECT_EQ(std::vector<std::string>(script.end() - 5, script.end()),
              (std::vector<std::string>{"CancelHighlightPieces", "AddGamePet", "FillAllPetEnergyToMax", "SetupStick",
                                        "SetCanClearLevel"}));

    const auto verdict = Varnik::Game::Testing::VerifyWithSim(VARNIK_BOARD_SIM, Content, PlayedGame(), "tutorial_level");
    EXPECT_EQ(verdict.Code, 0) << verdict.Report;
    EXPECT_NE(verdict.Report.find(": Match digest"), std::string::npos) << verdict.Report;
}

}  // namespace
