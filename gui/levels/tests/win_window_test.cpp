// The win window over Level_1_1 won in the game scene: one report on channel
// 1 with the board's score and record, held under "level" until its result,
// the result's delayed values, the count, the stars and the title, the chest
// windows one after another and the way home; a framework failure asks to
// send again, a refusal by the game server goes home.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/MatchProbe.h"
#include "framework/core/types/ObjectType.h"
#include "game/views/scene/SceneMatch.h"
#include "gui/levels/FinishReports.h"
#include "gui/levels/tests/WinWindowWorld.h"
#include "model/definitions/RewardInfo.h"
#include "protocol/LevelMessages.h"
#include "texts/ClientText.h"

namespace {

using Varnik::Client::Rexes;
using Varnik::Functions::PageId;
using Varnik::Protocol::FinishLevel;
using Varnik::Protocol::FinishLevelResult;
using VarnikScripts::GuiComponent::FinishReports;
using VarnikScripts::GuiComponent::WinWindowStages;
using namespace VarnikLevelsTest;

// WinLevel plays this pair in each fixture test here; the scenario's finished board is what gives
// the score 10032 checked below.
constexpr const char* Level = "Level_1_1";
constexpr const char* Scenario = "board_win_Level_1_1.json";

std::shared_ptr<Varnik::Model::RewardInfo> Gold(int32_t amount) {
    auto r = std::make_shared<Varnik::Model::RewardInfo>();
    r->Gold = amount;
    return r;
}

// Two rewards of different size let a test tell the sum, 70 gold, from the order of the chest
// windows, 50 and then 20.
std::shared_ptr<FinishLevelResult> Result(int32_t star) {
    auto r = std::make_shared<FinishLevelResult>();
    r->Star = star;
    r->Rewards = Gold(50);
    r->SeriesRewards = Gold(20);
    r->StarAdd = 3;
    r->RankAdd = 7;
    return r;
}

// Each test sets the server's answer before it calls WinLevel, since the report is already sent on
// the way to the win window.
class WinWindow : public WinWindowWorld {
protected:
    // Plays the level to the window's set-up: the report is on its way.
    void WinLevel() {
        // A fatal assertion here, or in a helper like this one, returns from the helper only. The
        // tests therefore check HasFatalFailure after WinLevel, before they use the window.
        Play(Level, Scenario);
        ASSERT_TRUE(StepUntil([&] { return Window() && Window()->PendingLevelRequest(); }))
            << "the won level opens the win window";
    }
    // Filled by the reply handlers only, so it holds the requests that got an answer; a refused
    // send is counted by Requests but is not added here.
    Seen<FinishLevel> seen;
};

TEST_F(WinWindow, OneReportHeldUnderLevelUntilItsResultThenTheCountStarsChestsAndHome) {
    // The answer is held back until the test has looked at the stored request.
    std::promise<void> release;
    // Shared because std::function needs a callable that can be copied, and a plain future can
    // only be moved.
    std::shared_future<void> released = release.get_future().share();
    world.gameServer.Reply<FinishLevel, FinishLevelResult>(std::function<std::shared_ptr<FinishLevelResult>(const FinishLevel&)>(
        [this, released](const FinishLevel& r) {
            seen.Add(r);
            // The wait ends after 20 seconds at the latest. If an assertion leaves the test early,
            // destroying the promise also makes the future ready, and wait_for does not throw the
            // broken promise.
            released.wait_for(std::chrono::seconds(20));
            return Result(3);
        }));
    WinLevel();
    ASSERT_FALSE(HasFatalFailure());
    auto window = Window();
    ASSERT_TRUE(Popped());
    // The pointer is kept to compare identity below: the stored value has to be this very object,
    // not an equal copy.
    const auto request = window->PendingLevelRequest();
    ASSERT_TRUE(request && request->Info);
    const auto& info = *request->Info;
    EXPECT_EQ(info.LevelKey.str(), Level);
    EXPECT_EQ(info.Score, 10032);
    EXPECT_TRUE(info.TargetCleared);
    EXPECT_EQ(info.TargetRests, 0);
    EXPECT_FALSE(info.Cancelled);
    EXPECT_FALSE(info.IsDebugging);
    const Varnik::Game::TazenBoard& board = runner->Session().Board();
    EXPECT_EQ(info.StepUsed, board.StepUsed());
    ASSERT_TRUE(info.Record);
    EXPECT_TRUE(Tessil::ObjectType::ObjectEquals(Tessil::Value(info.Record), Tessil::Value(board.GetRecordInfo())))
        << "the report carries the board's record";
    EXPECT_TRUE(info.OnStageAttackPets.empty());
    EXPECT_TRUE(info.Towers.empty());
    // Stored before the send, the very request, until the result.
    EXPECT_EQ(Rexes::LocalLevelRequest().Value().ObjectAs<FinishLevel>(), request);
    // The server now has the report but its handler still waits for the release. The ten frames
    // after this show that delivery alone does not clear the stored request.
    ASSERT_TRUE(StepUntil([&] { return seen.All().size() == 1; }));
    Frames(10);
    EXPECT_EQ(Rexes::LocalLevelRequest().Value().ObjectAs<FinishLevel>(), request);
    EXPECT_FALSE(window->ButtonsEnabled());
    // Calls the handler directly, past the disabled button, so the handler's own check for the
    // result is what keeps the window open.
    window->HandleOkButton(PageId::Home);
    EXPECT_TRUE(Popped()) << "OK does nothing before the result";

    // The answer: the stored request goes, the delayed values are set.
    release.set_value();
    // The emptied store is the sign that the client has handled the result, so the delayed values
    // can be read from here on without more steps.
    ASSERT_TRUE(StepUntil([&] { return Rexes::LocalLevelRequest().Value().IsNone(); }));
    EXPECT_EQ(Rexes::DelayStar().Value(), 3);
    EXPECT_EQ(Rexes::DelayRank().Value(), 7);
    ASSERT_TRUE(Rexes::DelayRewards().Value());
    // The level's 50 and the series' 20 are added up for the delayed value, while the window still
    // keeps them as two pending rewards, one for each chest window.
    EXPECT_EQ(Rexes::DelayRewards().Value()->Gold, 70);
    EXPECT_EQ(window->PendingRewardCount(), 2u);
    ASSERT_EQ(seen.All().size(), 1u);
    EXPECT_EQ(seen.All()[0]->Info->Score, 10032);

    // The count: from 0 in steps of max(1, 10032 / 30), then the final score.
    std::vector<std::string> counted;
    // The condition doubles as a probe: on each check during CountScore it notes the label if the
    // text has changed, so counted holds the steps without repeats. Reaching ShowStar ends it.
    ASSERT_TRUE(StepUntil([&] {
        const std::string now = TextOf("NormalLevelGroup/LevelScoreText");
        if (window->Stage() == WinWindowStages::CountScore && (counted.empty() || counted.back() != now))
            counted.push_back(now);
        return window->Stage() == WinWindowStages::ShowStar;
    }));
    ASSERT_GE(counted.size(), 3u);
    EXPECT_EQ(counted[0], "0");
    // 10032 / 30 is 334 in whole numbers, the first step after 0. Thirty such steps reach only
    // 10020, so the exact final score is checked separately.
    EXPECT_EQ(counted[1], "334");
    EXPECT_EQ(TextOf("NormalLevelGroup/LevelScoreText"), "10032");
    ASSERT_TRUE(StepUntil([&] { return window->ButtonsEnabled(); }));
    EXPECT_EQ(window->CurrentStarCount(), 3);
    EXPECT_EQ(window->StarsToShow(), 3);
    // The first check ties the title to the shared text helper and the second pins the words
    // themselves, so a change in the helper's text shows up too.
    EXPECT_EQ(TextOf("LevelText"), Varnik::Data::ClientText::GetLevelClearedTitleFormat(1));
    EXPECT_EQ(TextOf("LevelText"), "第1关 完成");
    EXPECT_TRUE(Shown("LevelText"));

    // OK: one chest window per reward, each after the last one's callback,
    // then home.
    ASSERT_TRUE(world.Press("OkButton"));
    ASSERT_TRUE(StepUntil([&] { return chests->Shown.size() == 1; }));
    EXPECT_FALSE(Popped());
    EXPECT_EQ(chests->Shown[0]->Reward->Gold, 50);
    EXPECT_TRUE(wentHome.empty());
    // Running the callback stands in for the player closing the chest. The second window may take
    // some frames to open, but after the last callback the way home is checked at once, without a
    // step.
    chests->Shown[0]->CallBack->Callback()();
    ASSERT_TRUE(StepUntil([&] { return chests->Shown.size() == 2; }));
    EXPECT_EQ(chests->Shown[1]->Reward->Gold, 20);
    chests->Shown[1]->CallBack->Callback()();
    EXPECT_EQ(wentHome, std::vector<PageId>{PageId::Home});
    EXPECT_TRUE(Rexes::LevelController().Value().IsNullOrEmpty()) << "the level's script stops on the way home";
    EXPECT_EQ(Requests("FinishLevel"), 1);
}

// The refusal stays set for the first two sends and is replaced by a reply before the third, so
// the sequence is refused, refused, answered.
TEST_F(WinWindow, FrameworkFailuresPromptEachTimeAndTheThirdSendClearsTheStoredRequest) {
    world.gameServer.Refuse<FinishLevel>("TimeOut");
    WinLevel();
    ASSERT_FALSE(HasFatalFailure());
    auto window = Window();
    const std::string ask = Varnik::Data::ClientText::AskForResending();
    for (size_t prompt = 1; prompt <= 2; ++prompt) {
        ASSERT_TRUE(StepUntil([&] { return dialogs->Shown.size() == prompt; })) << "prompt " << prompt;
        EXPECT_EQ(dialogs->Shown.back()->Message.str(), ask);
        EXPECT_TRUE(Rexes::LocalLevelRequest().Value().ObjectAs<FinishLevel>()) << "kept while failing";
        // The answer is swapped before the second prompt's OK is run, because that OK leads to the
        // third send.
        if (prompt == 2)
            world.gameServer.Reply<FinishLevel, FinishLevelResult>(
                std::function<std::shared_ptr<FinishLevelResult>(const FinishLevel&)>([this](const FinishLevel& r) {
                    seen.Add(r);
                    return Result(2);
                }));
        // The prompt's OK sends again at the next slow tick, not at once.
        dialogs->Shown.back()->OnOk->Callback()();
        // Still the number of sends made before this OK: 1 after the first prompt, 2 after the
        // second. A send made straight from the callback would show up here as one more.
        EXPECT_EQ(Requests("FinishLevel"), static_cast<int>(prompt));
    }
    ASSERT_TRUE(StepUntil([&] { return Rexes::LocalLevelRequest().Value().IsNone(); }));
    EXPECT_EQ(Requests("FinishLevel"), 3);
    EXPECT_EQ(dialogs->Shown.size(), 2u);
    // One entry for three requests: the two refused ones never reached the handler that fills this
    // list.
    ASSERT_EQ(seen.All().size(), 1u);
    EXPECT_EQ(seen.All()[0]->Info->Score, 10032) << "the same request each time";
    EXPECT_EQ(window->FinishStar(), 2);
}

TEST_F(WinWindow, ARefusalByTheGameServerGoesHomeWithoutAPrompt) {
    world.gameServer.Refuse<FinishLevel>("LevelNotFound");
    WinLevel();
    ASSERT_FALSE(HasFatalFailure());
    // No button is pressed in this test; the refusal alone takes the player home.
    ASSERT_TRUE(StepUntil([&] { return !wentHome.empty(); }));
    EXPECT_EQ(wentHome, std::vector<PageId>{PageId::Home});
    EXPECT_TRUE(Rexes::LocalLevelRequest().Value().IsNone()) << "a refused report is not kept";
    const std::string ask = Varnik::Data::ClientText::AskForResending();
    for (const auto& d : dialogs->Shown) EXPECT_NE(d->Message.str(), ask);
    ASSERT_EQ(dialogs->Shown.size(), 1u) << "the refusal's text";
    EXPECT_EQ(Requests("FinishLevel"), 1);
}

// The stars the server granted: one game each.
struct StarCase {
    // Star is what the server grants, Shown the number the window is expected to display.
    int32_t Star, Shown;
};
class WinWindowStars : public WinWindow, public ::testing::WithParamInterface<StarCase> {};

TEST_P(WinWindowStars, OnlyOneToThreeStarsShowAndNoRewardsGoHomeRightAfterOk) {
    const StarCase c = GetParam();
    auto result = std::make_shared<FinishLevelResult>();
    // Rewards are left unset, which is why no reward is pending and OK has no chest window to wait
    // for.
    result->Star = c.Star;
    world.gameServer.Reply<FinishLevel, FinishLevelResult>(result);
    WinLevel();
    ASSERT_FALSE(HasFatalFailure());
    auto window = Window();
    ASSERT_TRUE(StepUntil([&] { return window->ButtonsEnabled(); }));
    EXPECT_EQ(window->CurrentStarCount(), c.Shown);
    EXPECT_EQ(window->StarsToShow(), c.Shown);
    EXPECT_EQ(window->PendingRewardCount(), 0u);
    window->HandleOkButton(PageId::Home);
    EXPECT_EQ(wentHome, std::vector<PageId>{PageId::Home}) << "no rewards: home at once";
    EXPECT_TRUE(chests->Shown.empty());
    // A second OK does nothing.
    window->HandleOkButton(PageId::Card);
    EXPECT_EQ(wentHome.size(), 1u);
}

// Numbers outside 1 to 3 show no stars instead of being brought into range: 5 gives 0, not 3, and
// -1 gives 0 as well.
INSTANTIATE_TEST_SUITE_P(Stars, WinWindowStars,
                         ::testing::Values(StarCase{0, 0}, StarCase{5, 0}, StarCase{-1, 0}, StarCase{2, 2}));

// The report's numbers from the finished board: a table over one game.
TEST_F(WinWindow, TheReportsNumbersFromTheBoard) {
    // With no answer coming, no result moves the window on while the cases below change its board.
    world.gameServer.Silence<FinishLevel>();
    WinLevel();
    ASSERT_FALSE(HasFatalFailure());
    Varnik::Game::TazenBoard& board = runner->Session().Board();
    auto mode = Varnik::Game::GamePlays::GameMode();
    ASSERT_TRUE(mode);
    struct Case {
        const char* Name;
        float Score, FromDefender;
        bool Debugging, Won, Cancelled;
        int32_t WantScore;
        bool WantCleared;
    };
    // A win with the developer's flag reports one point above the three-star score whatever the
    // board holds, so the expected value is taken from the mode and not written as a number.
    const int32_t three = mode->GetStarScore(3);
    // The shares are added before the fraction is cut: 100.5 + 20.75 = 121.25 gives 121, while
    // cutting each first would give 120. The last case shows that the flag raises the score only
    // for a win.
    const Case cases[] = {
        {"fractions are cut", 12345.9f, 0.0f, false, true, false, 12345, true},
        {"with the defender's share", 100.5f, 20.75f, false, true, false, 121, true},
        {"a developer's help", 5.0f, 0.0f, true, true, false, three + 1, true},
        {"given up", 7.0f, 0.0f, false, false, true, 7, false},
        {"lost with the developer's flag", 7.9f, 0.0f, true, false, false, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        board.SetScore(c.Score);
        board.SetScoreFromDefender(c.FromDefender);
        board.SetIsDebugging(c.Debugging);
        // The tally is read anew for each case, after the setters, so that it carries that case's
        // values.
        auto report = FinishReports::Level(Varnik::Views::ReadOutcome(runner->Session(), {}).Tally, *mode, c.Won, c.Cancelled);
        ASSERT_TRUE(report->Info);
        EXPECT_EQ(report->Info->Score, c.WantScore);
        EXPECT_EQ(report->Info->Cancelled, c.Cancelled);
        EXPECT_EQ(report->Info->IsDebugging, c.Debugging) << "the board's flag";
        EXPECT_EQ(report->Info->TargetCleared, c.WantCleared);
        EXPECT_EQ(report->Info->TowerCleared, c.WantCleared);
        // The board itself was won, so nothing rests even in the given up and lost cases; there
        // the cleared flags are false because of the won argument, not because of the board.
        EXPECT_EQ(report->Info->TargetRests, 0);
    }
    // The board belongs to the running session, so the flag is put back before the fixture is torn
    // down.
    board.SetIsDebugging(false);
}

TEST(WinWindowSteps, TheScoreStepIsAtLeastOneAndScoreTimesBelowOneCountsOne) {
    struct Case {
        int32_t Final, Times, Step;
    };
    // 20 / 30 is 0 in whole numbers and is raised to 1, as is 0 / 30, so a count can always move
    // on. Times of 0 and -4 count as 1, which makes the step the whole score, 50.
    const Case cases[] = {{20, 30, 1}, {3000, 30, 100}, {10032, 30, 334}, {0, 30, 1}, {50, 0, 50}, {50, -4, 50}};
    for (const Case& c : cases)
        EXPECT_EQ(VarnikScripts::GuiComponent::WinWindowComponent::ScoreStep(c.Final, c.Times), c.Step)
            << c.Final << " over " << c.Times;
}

TEST(FinishReportStatuses, FrameworkCodesAreResentEverythingElseIsARefusal) {
    struct Case {
        const char* Status;
        bool Framework;
    };
    // Unknown and empty statuses fall on the refusal side, so only the listed framework codes lead
    // to another send.
    const Case cases[] = {{"TimeOut", true},        {"ChannelNotIdle", true}, {"ConnectionClosed", true},
                          {"ServerNoResponse", true}, {"LevelNotFound", false}, {"NoSuchStatusAtAll", false},
                          {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(FinishReports::IsFrameworkStatus(Tessil::String(c.Status)), c.Framework) << c.Status;
    // A default-built String is checked apart from one made from an empty literal.
    EXPECT_FALSE(FinishReports::IsFrameworkStatus(Tessil::String()));
}

}  // namespace
