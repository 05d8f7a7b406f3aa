// The lose window over a level lost in the game scene: one report on channel
// 1 that is not stored, the reason, Back home; a framework failure asks to
// send again, a refusal goes home; a reply after Back is dropped.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "gui/levels/LoseWindowComponent.h"
#include "gui/levels/tests/WinWindowWorld.h"
#include "gui/shell/EffectSceneLayer.h"
#include "gui/shell/MatchHostAccess.h"
#include "protocol/LevelMessages.h"
#include "texts/ClientText.h"

namespace {

using Varnik::Client::Rexes;
using Varnik::Functions::PageId;
using Varnik::Protocol::FinishLevel;
using Varnik::Protocol::FinishLevelResult;
using VarnikScripts::GuiComponent::LoseWindowComponent;
using namespace VarnikLevelsTest;

// The steps in this file have to end in a loss, because LoseLevel plays it and then waits for the
// lose window to open.
constexpr const char* LostGame = "board_lose_steps.game.json";

class LoseWindow : public WinWindowWorld {
protected:
    // Searches the living root objects afresh on each call, so it gives null both before the
    // window opens and after its layer is destroyed. AFailedReplyAfterTheWindowIsGoneIsDropped
    // relies on the second case.
    std::shared_ptr<LoseWindowComponent> Lose() const {
        for (const auto& root : world.engine->RootObjects())
            if (root && root->IsAlive())
                if (auto w = root->GetComponentInChildren<LoseWindowComponent>(true)) return w;
        return nullptr;
    }
    // ASSERT_TRUE in a helper returns from the helper alone and the test would run on. Callers
    // therefore check HasFatalFailure() before they dereference Lose().
    void LoseLevel() {
        PlayGameFile(LostGame);
        // Waits for the request as well as the window, since the tests read the pending request
        // right after this returns.
        ASSERT_TRUE(StepUntil([&] { return Lose() && Lose()->PendingLevelRequest(); }))
            << "the lost level opens the lose window";
    }
    Seen<FinishLevel> seen;
};

TEST_F(LoseWindow, ALostLevelSendsOneReportThatIsNotStoredAndBackGoesHome) {
    // Installed before LoseLevel, because the window sends its report by itself once the level is
    // lost.
    world.gameServer.Reply<FinishLevel, FinishLevelResult>(
        std::function<std::shared_ptr<FinishLevelResult>(const FinishLevel&)>([this](const FinishLevel& r) {
            seen.Add(r);
            auto result = std::make_shared<FinishLevelResult>();
            // Serves as a trace of the reply: the test waits for Rexes::IsGameServerStopping to
            // turn true, which shows that the client has handled this result.
            result->ServerStopping = true;
            return result;
        }));
    // Starts from false, so a value left from earlier cannot end the wait for the reply too soon.
    Rexes::IsGameServerStopping().Value(false);
    LoseLevel();
    ASSERT_FALSE(HasFatalFailure());
    auto window = Lose();
    const auto request = window->PendingLevelRequest();
    ASSERT_TRUE(request->Info);
    EXPECT_FALSE(request->Info->TargetCleared);
    EXPECT_FALSE(request->Info->Cancelled);
    EXPECT_EQ(request->Info->LevelKey.str(), "Level_1_1");
    // A lost level still has targets left, which goes with TargetCleared being false above.
    EXPECT_GT(request->Info->TargetRests, 0);
    const auto outcome = Varnik::Functions::MatchOutcome();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->LevelKey.str(), "Level_1_1") << "the direct scene's level is Retry's";
    // Checked here while the report is pending and again after the reply, so neither sending nor
    // answering may leave a stored request behind.
    EXPECT_TRUE(Rexes::LocalLevelRequest().Value().IsNone()) << "a lost game's report is not stored";
    EXPECT_EQ(window->Reason(), "目标未完成");
    // The flag comes from the handler's result, and the handler adds to seen before it returns, so
    // seen holds the report once this wait ends.
    ASSERT_TRUE(StepUntil([&] { return Rexes::IsGameServerStopping().Value(); }));
    ASSERT_EQ(seen.All().size(), 1u);
    EXPECT_FALSE(seen.All()[0]->Info->TargetCleared);
    EXPECT_TRUE(Rexes::LocalLevelRequest().Value().IsNone());
    EXPECT_EQ(Requests("FinishLevel"), 1);
    EXPECT_TRUE(wentHome.empty());
    Frames(30);
    ASSERT_TRUE(world.Press("LevelBackButton"));
    EXPECT_EQ(wentHome, std::vector<PageId>{PageId::Home});
    // Still one: going back sends no second report.
    EXPECT_EQ(Requests("FinishLevel"), 1);
}

TEST_F(LoseWindow, ATimeOutPromptsARefusalGoesHome) {
    // This error name stands for the framework failure, which leads to a prompt and leaves the
    // player on the window.
    world.gameServer.Refuse<FinishLevel>("TimeOut");
    LoseLevel();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([&] { return dialogs->Shown.size() == 1; }));
    EXPECT_EQ(dialogs->Shown[0]->Message.str(), Varnik::Data::ClientText::AskForResending());
    EXPECT_TRUE(wentHome.empty());
    // The answer has to change before OnOk runs, because OnOk sends the report again and that
    // second report must meet the refusal.
    world.gameServer.Refuse<FinishLevel>("LevelNotOpened");
    dialogs->Shown[0]->OnOk->Callback()();
    ASSERT_TRUE(StepUntil([&] { return !wentHome.empty(); }));
    // Two requests: the one sent when the window opened and the one sent again through OnOk.
    EXPECT_EQ(Requests("FinishLevel"), 2);
    EXPECT_EQ(dialogs->Shown.size(), 1u) << "no prompt after the refusal";
}

TEST_F(LoseWindow, AFailedReplyAfterTheWindowIsGoneIsDropped) {
    // A gate for the server's answer. The handler waits on it, so the test decides that the reply
    // comes after the window is gone. The handler keeps its own copy of the shared future.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // No reply: the client's "no response" failure, which would prompt.
    world.gameServer.Reply<FinishLevel, FinishLevelResult>(
        std::function<std::shared_ptr<FinishLevelResult>(const FinishLevel&)>([released](const FinishLevel&) {
            // The wait has a limit, so the handler cannot block for ever if the gate stays closed.
            released.wait_for(std::chrono::seconds(20));
            return std::shared_ptr<FinishLevelResult>();
        }));
    LoseLevel();
    ASSERT_FALSE(HasFatalFailure());
    // Back must be pressed while the request is under way; pressed earlier, there might be no
    // reply left to drop.
    ASSERT_TRUE(StepUntil([&] { return Requests("FinishLevel") == 1; }));
    Lose()->HandleBackButton();
    // The scene's windows go with the scene.
    auto layer = world.engine->Find(VarnikScripts::GuiComponent::GameSceneGuiLayerName);
    ASSERT_TRUE(layer);
    // Destroying the layer takes the window with it, and the null from Lose() below confirms that
    // before the reply is let through.
    world.engine->DestroyImmediate(layer.get());
    ASSERT_FALSE(Lose());
    // Opened only now: any earlier and the failure could reach a living window and prompt.
    release.set_value();
    Frames(50);
    // The condition is never true, so this cannot end early. It serves purely as time for the late
    // reply to arrive, and its result is not used.
    world.HappensSoon([] { return false; });
    // Exactly one entry, from the Back press; the failed reply must not add another.
    EXPECT_EQ(wentHome, std::vector<PageId>{PageId::Home});
    EXPECT_TRUE(dialogs->Shown.empty()) << "nobody is left to ask";
}

}  // namespace
