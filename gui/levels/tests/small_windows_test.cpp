// The pause window's give-up, the clear-stick question and the turn banner
// in the game scene.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "framework/reactive/DezMapper.h"
#include "gui/levels/BattleAssessmentDialog.h"
#include "gui/levels/ClearStickDialog.h"
#include "model/battle/BattleMatchInfo.h"
#include "gui/levels/StopWindowComponent.h"
#include "gui/levels/TurnDialogComponent.h"
#include "gui/levels/tests/WinWindowWorld.h"
#include "gui/viewmodels/CardVos.h"
#include "protocol/BattleMessages.h"
#include "protocol/LevelMessages.h"

namespace {

using Varnik::Client::Rexes;
using Varnik::Functions::PageId;
using Varnik::Protocol::FinishLevel;
using Varnik::Protocol::FinishLevelResult;
using namespace VarnikLevelsTest;

// Plays a real level and works its small windows through button presses, direct handler calls and
// records handed to the mapper. Enter has to come first in each test, because the windows are
// looked up in the scene it loads. What a window did is then read from the requests counted at the
// server, the reports kept in seen, the pages the game went home to and the window's own state.
// Whether something is not sent or not shown matters as much here as what is, so several tests
// repeat an action or wait before they count.
class SmallWindows : public WinWindowWorld {
protected:
    template <class T>
    std::shared_ptr<T> InScene() const {
        // Takes the first match in the order of the root objects and passes over destroyed roots.
        // The result is null when no root has the component, so a caller has to check it before
        // use.
        for (const auto& root : world.engine->RootObjects())
            if (root && root->IsAlive())
                if (auto w = root->GetComponentInChildren<T>(true)) return w;
        return nullptr;
    }
    // Level_1_1 until its board stands, as the player's game.
    void Enter() {
        Play("Level_1_1", "board_start_idle.json");
        // A failure here leaves only Enter, which is why each test asks for a fatal failure right
        // after calling it.
        ASSERT_TRUE(StepUntil([&] { return runner->Board() && runner->Session().IsOpen(); }));
        Frames(120);
    }
    Seen<FinishLevel> seen;
};

TEST_F(SmallWindows, GivingUpALevelSendsOneCancelledReportAndGoesHomeOnItsAnswer) {
    // A gate that holds the server's answer until the test opens it. The future is shared because
    // the reply handler is stored as a std::function and must be copyable.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    world.gameServer.Reply<FinishLevel, FinishLevelResult>(
        std::function<std::shared_ptr<FinishLevelResult>(const FinishLevel&)>([this, released](const FinishLevel& r) {
            seen.Add(r);
            // The wait has a limit, so a test that fails before opening the gate doesn't block the
            // server's handler for ever.
            released.wait_for(std::chrono::seconds(20));
            return std::make_shared<FinishLevelResult>();
        }));
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    auto stop = InScene<VarnikScripts::GuiComponent::StopWindowComponent>();
    ASSERT_TRUE(stop);
    ASSERT_TRUE(world.Press("PauseButton"));
    Frames(20);
    ASSERT_TRUE(world.Press("GiveUpButton"));
    // A second tap while the report is on its way sends nothing.
    stop->LoseAndExitThisLevel();
    ASSERT_TRUE(StepUntil([&] { return seen.All().size() == 1; }));
    EXPECT_TRUE(wentHome.empty()) << "the match is left only once the report is answered";
    release.set_value();
    ASSERT_TRUE(StepUntil([&] { return !wentHome.empty(); }));
    EXPECT_EQ(wentHome, std::vector<PageId>{PageId::Home});
    const auto& info = seen.All()[0]->Info;
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->Cancelled);
    EXPECT_EQ(info->LevelKey.str(), "Level_1_1");
    EXPECT_EQ(info->Score, 0);
    EXPECT_FALSE(info->TargetCleared);
    // The second tap added no request, and a level is reported as a level, not as a battle.
    EXPECT_EQ(Requests("FinishLevel"), 1);
    EXPECT_EQ(Requests("FinishBattle"), 0);
    EXPECT_TRUE(Rexes::LocalLevelRequest().Value().IsNone());
}

TEST_F(SmallWindows, AFailedGiveUpShowsTheErrorAndMayBeTriedAgain) {
    world.gameServer.Refuse<FinishLevel>("LevelNotStarted");
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    auto stop = InScene<VarnikScripts::GuiComponent::StopWindowComponent>();
    stop->LoseAndExitThisLevel();
    // Handed to the mapper: the app's module shows its status text.
    ASSERT_TRUE(StepUntil([&] { return world.mapper.Of<Tessil::ErrorResult>().size() == 1; }));
    EXPECT_EQ(world.mapper.Of<Tessil::ErrorResult>()[0]->StatusCode.str(), "LevelNotStarted");
    // The failed attempt has to release the button, or the retry below would be ignored.
    EXPECT_TRUE(stop->ButtonEnabled());
    EXPECT_TRUE(wentHome.empty());
    world.gameServer.Reply<FinishLevel, FinishLevelResult>(std::make_shared<FinishLevelResult>());
    stop->LoseAndExitThisLevel();
    ASSERT_TRUE(StepUntil([&] { return !wentHome.empty(); }));
    // The refused request counts too: one refused and one answered make two.
    EXPECT_EQ(Requests("FinishLevel"), 2);
}

TEST_F(SmallWindows, TheClearStickQuestionCallsTheChosenAnswerOnce) {
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* Press;
        int Yes, No;
    };
    for (const Case& c : {Case{"YesButton", 1, 0}, Case{"NoButton", 0, 1}}) {
        SCOPED_TRACE(c.Press);
        int yes = 0, no = 0;
        auto vo = std::make_shared<Varnik::ClientModel::ClearStickVo>();
        // Both answers count into variables of this round only, so each round starts from zero.
        vo->OnYes = Tessil::Box(Tessil::Delegate<void()>([&yes] { ++yes; }));
        vo->OnNo = Tessil::Box(Tessil::Delegate<void()>([&no] { ++no; }));
        Tessil::Dez::Mapping::DezMapper::Global()->Handle(vo);
        // The frames give the window time to open before the press; those at the end of the round
        // let it close before the next question.
        Frames(25);
        ASSERT_TRUE(world.Press(c.Press));
        auto dialog = InScene<VarnikScripts::GuiComponent::ClearStickDialog>();
        ASSERT_TRUE(dialog);
        // The answers are forgotten: a late second answer calls nothing.
        dialog->HandleYes();
        dialog->HandleNo();
        EXPECT_EQ(yes, c.Yes);
        EXPECT_EQ(no, c.No);
        Frames(25);
    }
}

TEST_F(SmallWindows, ATurnOutsideTowerModeShowsNoBanner) {
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    auto banner = InScene<VarnikScripts::GuiComponent::TurnDialogComponent>();
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->Showing());
    Rexes::ShowTurnDialog().Invoke(Varnik::Model::PlayerSides::DefenderSide);
    Frames(5);
    EXPECT_FALSE(banner->Showing());
}

TEST_F(SmallWindows, TheAssessmentOpensOnlyWithAMatchAndItsButtonsWaitOneUnscaledSecond) {
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    auto dialog = InScene<VarnikScripts::GuiComponent::BattleAssessmentDialog>();
    ASSERT_TRUE(dialog);
    // Looks the window up anew at each call, so it reports the state at that moment.
    auto popped = [&] {
        auto popup = dialog->GetComponent<Varnik::Views::PopUpWindowComponent>();
        return popup && popup->IsPoppedUp();
    };
    // Without a match there is nothing to assess.
    Tessil::Dez::Mapping::DezMapper::Global()->Handle(std::make_shared<Varnik::ClientModel::BattleAssessmentVo>());
    Frames(5);
    EXPECT_FALSE(popped());
    EXPECT_FALSE(dialog->Match());

    auto vo = std::make_shared<Varnik::ClientModel::BattleAssessmentVo>();
    vo->Match = std::make_shared<Varnik::Model::BattleMatchInfo>();
    vo->Match->BattleType = Varnik::Model::BattleTypes::Revenge;
    Tessil::Dez::Mapping::DezMapper::Global()->Handle(vo);
    EXPECT_TRUE(popped());
    EXPECT_EQ(dialog->Match(), vo->Match);
    EXPECT_FALSE(dialog->Owner()->Find("RefreshButton")->ActiveSelf()) << "a revenge battle has no refresh";
    EXPECT_FALSE(dialog->ButtonsEnabled());
    // The delay ignores the time scale: a stopped game still enables them.
    world.engine->SetTimeScale(0.0f);
    // At 0.9 seconds the buttons must still be off; the 0.2 seconds added below pass the
    // one-second limit. The cast cuts off part of a frame, which the extra frame there makes up
    // for.
    Frames(static_cast<int>(0.9f / Dt));
    EXPECT_FALSE(dialog->ButtonsEnabled()) << "clicks in the first second do nothing";
    dialog->Gui_Exit();
    dialog->Gui_StartBattle();
    Frames(static_cast<int>(0.2f / Dt) + 1);
    // Normal time is restored before the remaining checks, so that they don't run in a stopped
    // game.
    world.engine->SetTimeScale(1.0f);
    EXPECT_TRUE(dialog->ButtonsEnabled());
    // Outside the board's assessment state the buttons do nothing.
    dialog->Gui_Exit();
    dialog->Gui_StartBattle();
    dialog->Gui_Refresh();
    // The condition is never met, so this is purely a wait that gives wrongly sent requests time
    // to reach the server.
    world.HappensSoon([] { return false; });
    // Counts can't be negative, so a sum of zero means that none of the three was sent.
    EXPECT_EQ(Requests("CancelBattle") + Requests("StartBattle") + Requests("RefreshBattle"), 0);
    EXPECT_TRUE(dialog->ButtonsEnabled());
}

}  // namespace
