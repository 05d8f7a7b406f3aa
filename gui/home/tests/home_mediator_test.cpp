// The home page's mediator in the kit's logged-in world against the loopback
// game server: every source it follows reaches its handler and none does
// once the page is gone, the battle road with its three questions, the
// tutorial level road, cooking a hotpot, the list tabs with the TV refresh
// rule and the mail flag, the game system highlight, and the developer
// button's authority.
#include <gtest/gtest.h>

#include <functional>
#include <pugixml.hpp>
#include <memory>
#include <string>
#include <vector>

#include "config/InfoManagers.h"
#include "framework/core/data/DataCollection.h"
#include "framework/core/data/DataObject.h"
#include "framework/core/data/DataStorage.h"
#include "framework/net/NetworkClient.h"
#include "game/board/GamePlays.h"
#include "gui/home/tests/HomeWorld.h"
#include "gui/shell/DebugWindowComponent.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/windows/GuiService.h"
#include "helpers/StringHelper.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/registry/Levels.h"
#include "platform/services/ServiceSet.h"
#include "protocol/BattleMessages.h"
#include "protocol/SessionMessages.h"
#include "protocol/CharacterMessages.h"
#include "protocol/HotpotMessages.h"
#include "protocol/LevelMessages.h"
#include "protocol/MailMessages.h"
#include "protocol/TVReplayMessages.h"
#include "texts/ClientText.h"

namespace {

using namespace HomeTest;
using Varnik::ClientModel::OkDialogVo;
using Varnik::ClientModel::YesNoDialogVo;
using Varnik::Data::ClientText;
namespace P = Varnik::Protocol;

// Runs the home page in HomeWorld and records what its roads leave behind: the questions and
// notices shown, how often the doors to the game scene closed, and which level's mode was set at
// that moment. The helpers answer questions by their index in the order shown, prepare the
// player's data and set the server's replies.
class HomeMediator : public HomeWorld {
protected:
    void SetUp() override {
        Open();
        ASSERT_FALSE(HasFatalFailure());
        questions = world.KeepRecords<YesNoDialogVo>();
        oks = world.KeepRecords<OkDialogVo>();
        // The subscription is held in world.keep, since a local would end with SetUp. The listener
        // captures the fixture itself, so doors and modeAtDoors are read straight from it by the
        // tests.
        world.keep.push_back(Rexes::CloseDoorToGameScene().AddActionListener([this] {
            ++doors;
            // What the game scene would start: the mode set before the doors.
            auto mode = Varnik::Game::GamePlays::GameMode();
            modeAtDoors = mode ? mode->PlayingLevelKey().str() : std::string("<none>");
        }));
    }
    // The game mode and the installed services are reached through static calls, not through the
    // fixture, so what one test sets would still be there for the next.
    void TearDown() override {
        Varnik::Game::GamePlays::ResetForTests();
        Platform::Services::ServiceSet::Install({});
    }

    // Runs the answer's callback directly, without closing a dialog. The assertion leaves only
    // this helper when the index is too high; the calling test carries on, with the failure
    // recorded.
    void Yes(std::size_t question) {
        ASSERT_GT(questions->Shown.size(), question);
        questions->Shown[question]->OnYes->Callback()();
    }
    void No(std::size_t question) {
        ASSERT_GT(questions->Shown.size(), question);
        // A question may carry no OnNo, as the protection question does. Then saying no runs
        // nothing at all, and the road simply never continues.
        if (auto no = questions->Shown[question]->OnNo) no->Callback()();
    }
    // An hour ahead of the game's own clock, so the protection cannot run out while a test is
    // running.
    void Protected() { Data().BattleProtectEndTime = Now() + TimeSpan::FromHours(1); }
    // Sets the state of each slot, whatever it was, and gives it no hotpot key. One slot in
    // another state would leave room and keep the full-slots question from being asked.
    void HotpotsFull() {
        for (auto& slot : Data().HotpotSlots) slot->State = HotpotSlotStates::HasHotpot;
    }
    // The server answers RefreshBattle after pushing a match on Battle_1_1.
    // It holds the server, not the fixture: it may run on a server thread
    // while the test is torn down.
    void AnswerRefresh() {
        auto& server = world.gameServer;
        server.Reply<P::RefreshBattle, P::RefreshBattleResult>([&server](const P::RefreshBattle&) {
            auto push = std::make_shared<P::RefreshBattleNotify>();
            push->Match = std::make_shared<BattleMatchInfo>();
            push->Match->Level = String("Battle_1_1");
            push->Match->PlayerId = 9001;
            // The push goes out before the result is returned, so the match is on its way to the
            // client ahead of the reply that lets the road continue to the doors.
            server.PushAll(Tessil::Value(push));
            return std::make_shared<P::RefreshBattleResult>();
        });
    }
    // The diamond flags of the searches the server took.
    std::vector<bool> Flags() const {
        // In the order the server took them, one entry for each search. Comparing the whole vector
        // with {false} therefore checks two things: that exactly one search went out, and that it
        // did not spend diamonds.
        std::vector<bool> flags;
        for (const auto& r : world.gameServer.Taken<P::RefreshBattle>()) flags.push_back(r.ConsumeDiamond);
        return flags;
    }
    // Fires the click event itself, so a hidden button can be pressed too. The button must still
    // exist, as the locked handle is used unchecked.
    void Press(const Platform::Handle<Platform::Button>& button) { button.Lock()->OnClick.Invoke(); }
    // The sample's developer window, under its own window manager.
    void MakeDebugWindow() {
        // The window stays in the scene only on a developer's device.
        world.settings->Set(Platform::Services::SettingKeys::Developer, "true");
        // Only Settings is filled in. The set has to be installed before the template is
        // instantiated, or the window would come up without the developer setting; TearDown puts
        // an empty set in its place.
        Platform::Services::ServiceSet set;
        set.Settings = world.settings;
        Platform::Services::ServiceSet::Install(std::move(set));
        debugRoot = world.engine->Templates().Instantiate("Debug/DebugWindow");
        ASSERT_TRUE(debugRoot);
        world.Step(2);
    }
    // Without a registered gui service the answer is false, the same as for a window that is not
    // open. Tests that expect false therefore do best beside one that expects true.
    bool DebugWindowPopped() {
        auto gui = Tessil::Dez::Mapping::DezMapper::Global()->Get<Varnik::Views::IGuiService>();
        return gui && gui->IsWindowPopped<DebugWindowComponent>();
    }
    std::shared_ptr<Platform::SceneObject> debugRoot;

    std::shared_ptr<Varnik::App::Testing::KeptRecords<YesNoDialogVo>> questions;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<OkDialogVo>> oks;
    int doors = 0;
    std::string modeAtDoors;
};

// ---- the sources

TEST_F(HomeMediator, EverySourceReachesItsHandlerAndNoneOnceThePageIsGone) {
    auto island = OfferIsland();
    MakeDebugWindow();
    // A failed assertion in MakeDebugWindow returns only from that helper, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    // FunctionBtn opens its window only with an authority, so it is granted before the sources are
    // fired.
    Data().Authority = {DevAuthority::ModifyCurrency};
    // Every request is refused at once: nothing waits on the channel, no scene loads.
    world.gameServer.Refuse<P::RefreshBattle>("BattleNotFound");
    world.gameServer.Refuse<P::StartCooking>("OpenCookingError");
    world.gameServer.Refuse<P::GetTVReplays>("ServerInternalError");
    // Shared and captured by value, since the listener is held by world.keep and can outlive this
    // function's locals. Only the highlight's sound is kept, so another sound played by a button
    // does not disturb the count of one.
    auto sounds = std::make_shared<std::vector<std::string>>();
    world.keep.push_back(Rexes::PlaySound().AddActionListener([sounds](const String& s) {
        if (s.str() == Gui_PageHomeBehavior::HighlightSound) sounds->push_back(s.str());
    }));
    auto openIsland = Count(Rexes::GuiOpenIsland());
    // EmptyAeraBtn is expected to turn off the hotpot toggles. A toggle of the test's own in the
    // page's group gives that an effect to look at: it is switched on before the press and must be
    // off after it.
    auto toggleObj = world.engine->CreateObject("Toggle", canvas.get());
    auto hotpotToggle = toggleObj->AddComponent<Platform::Toggle>();
    hotpotToggle->SetGroup(page->HotpotToggles.Lock());
    auto notices = page->BattleStates.Lock();
    auto tv = page->TVBattleStates.Lock();
    auto mails = page->MailStates.Lock();
    // The first of the three PageUpdated sources sets this height to 300 and the other two rely on
    // it. Each of them puts MaxY back to 0 before firing, so the 880 left by the one before cannot
    // pass for its own result.
    auto span = page->BattleList.Lock();
    auto drag = page->PageBox.Lock()->GetComponent<ScreenDragPageComponent>();
    // Kept, so that they can still be fired once the page is gone.
    auto battleBtn = page->BattleStateBtn.Lock(), tvBtn = page->TVBattleStateBtn.Lock(), mailBtn = page->MailButton.Lock();
    auto buttons = std::vector<std::shared_ptr<Platform::Button>>{
        page->EmptyAeraBtn.Lock(), page->FunctionBtn.Lock(),      page->IslandBtn.Lock(),
        page->ChallengeBtn.Lock(), page->PlayerInfoBtn.Lock(), page->DefenseSetupButton.Lock()};
    auto name = page->UserName.Lock();
    // A raw pointer that the table's closures capture by reference. It is good only while the page
    // lives, which is why it is set to null after the page is destroyed and the two sources that
    // use it are not fired again.
    auto* home = page->Owner();
    const auto cache = world.Cache();

    // One row for each source: fire sets it off, and reached looks for what its handler leaves
    // behind. reached may be polled many times, so it only reads. fire is used a second time after
    // the page is destroyed, so it must not touch what went with it.
    struct Source {
        std::string name;
        std::function<void()> fire;
        std::function<bool()> reached;
    };
    // The rows depend on their order. Request counts add up, so the three roads to a search expect
    // 1, 2 and 3, and each tab row checks that the tab before it was hidden. The redraw counts are
    // captured while this table is built, before anything fires: with 10 redraws at that point,
    // the level up must bring at least 11 and the defense update, which adds one to its capture,
    // at least 12. A new row that redraws or searches shifts the numbers below it.
    const std::vector<Source> sources = {
        {"BattleNotifyAdded",
         [&] {
             // The notice goes into the cache first and the event carries an empty message. The
             // handler can only reach the expected count by drawing from the cache.
             cache->GetBattleNotifyItemsList().push_back(Notice("Raider", true));
             cache->BattleNotifyAdded.Invoke(std::make_shared<P::BattleNotify>());
         },
         [&] { return notices->Items().size() == cache->GetBattleNotifyItemsList().size(); }},
        {"PlayerNameUpdated",
         [&] {
             // The name holds markup on purpose. The page must show it escaped, so a handler that
             // copied it as it is would fail the comparison.
             Data().PlayerName = String("<b>Neo</b>");
             cache->PlayerNameUpdated.Invoke(std::make_shared<P::PlayerNameUpdateNotify>());
         },
         [&] { return name->Content == Varnik::Helpers::StringHelper::EscapeRichText("<b>Neo</b>"); }},
        {"CharacterLevelUp",
         [&] { cache->CharacterLevelUp.Invoke(std::make_shared<P::CharacterLevelUpNotify>()); },
         [&, before = page->Redraws()] { return page->Redraws() > before; }},
        {"DefenseUpdated",
         [&] { cache->DefenseUpdated.Invoke(std::make_shared<P::DefenseUpdateNotify>()); },
         [&, before = page->Redraws() + 1] { return page->Redraws() > before; }},
        {"notices' PageUpdated",
         [&] { drag->MaxY = 0; span->Height = 300; notices->PageUpdated.Invoke(); },
         [&] { return drag->MaxY == 880.0f; }},
        {"TV's PageUpdated",
         [&] { drag->MaxY = 0; tv->PageUpdated.Invoke(); },
         [&] { return drag->MaxY == 880.0f; }},
        {"mail's PageUpdated",
         [&] { drag->MaxY = 0; mails->PageUpdated.Invoke(); },
         [&] { return drag->MaxY == 880.0f; }},
        {"EmptyAeraBtn",
         [&] { hotpotToggle->SetIsOn(true); buttons[0]->OnClick.Invoke(); },
         [&] { return !hotpotToggle->IsOn(); }},
        {"FunctionBtn", [&] { buttons[1]->OnClick.Invoke(); }, [&] { return DebugWindowPopped(); }},
        {"TVBattleStateBtn",
         [&] { tvBtn->OnValueChanged.Invoke(true); },
         [&] { return Requests("GetTVReplays") == 1 && tv->Owner()->ActiveSelf(); }},
        {"BattleStateBtn",
         [&] { battleBtn->OnValueChanged.Invoke(true); },
         [&] { return notices->Owner()->ActiveSelf() && !tv->Owner()->ActiveSelf(); }},
        {"MailButton",
         [&] { mailBtn->OnValueChanged.Invoke(true); },
         [&] { return mails->Owner()->ActiveSelf() && !notices->Owner()->ActiveSelf(); }},
        {"IslandBtn", [&] { buttons[2]->OnClick.Invoke(); }, [&] { return *openIsland == 1; }},
        {"ChallengeBtn", [&] { buttons[3]->OnClick.Invoke(); }, [&] { return Requests("RefreshBattle") == 1; }},
        {"PlayerInfoBtn",
         [&] { buttons[4]->OnClick.Invoke(); },
         [&] { return world.mapper.Of<Varnik::ClientModel::MyPlayerInfoVo>().size() == 1; }},
        {"DefenseSetupButton",
         [&] { buttons[5]->OnClick.Invoke(); },
         [&] { return world.mapper.Of<Varnik::ClientModel::ProtectCatVo>().size() == 1; }},
        {"Gui.BackHomePage",
         [&] { home->SetActive(false); Rexes::GuiBackHomePage().Invoke(); },
         [&] { return home->ActiveSelf() && !Rexes::SubPageShowing().Value(); }},
        {"Gui.GuiOpenIsland",
         [&] { Rexes::GuiOpenIsland().Invoke(); },
         [&] { return !home->ActiveSelf() && Rexes::SubPageShowing().Value(); }},
        {"Gui.LevelOrBattleMatch",
         [&] { Rexes::GuiLevelOrBattleMatch().Invoke(); },
         [&] { return Requests("RefreshBattle") == 2; }},
        {"Gui.GuiCookHotpot", [&] { Rexes::GuiCookHotpot().Invoke(0); }, [&] { return Requests("StartCooking") == 1; }},
        {"Gui.RequestStartChallenge",
         [&] { Rexes::RequestStartChallenge().Invoke(); },
         [&] { return Requests("RefreshBattle") == 3; }},
        {"Quest.DoSiteUnlockAnimation",
         [&] { Rexes::DoSiteUnlockAnimation().Invoke(String("Site.Pier")); },
         [&] { return !island->Calls.empty() && island->Calls.back() == "site unlock Site.Pier"; }},
        {"Quest.DoSiteHighlightAnimation",
         [&] { Rexes::DoSiteHighlightAnimation().Invoke(String("Site.Pier")); },
         [&] { return !island->Calls.empty() && island->Calls.back() == "site highlight Site.Pier"; }},
        {"Quest.DoLevelUnlockAnimation",
         [&] { Rexes::DoLevelUnlockAnimation().Invoke(String("Level_1_2")); },
         [&] { return !island->Calls.empty() && island->Calls.back() == "level unlock Level_1_2"; }},
        {"Gui.HighlightGameSystem",
         [&] { Rexes::GuiHighlightGameSystem().Invoke(GameSystemEnum::GoldCat); },
         [&] { return sounds->size() == 1; }},
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.name);
        source.fire();
        // An expectation and not an assertion, so one source that fails does not hide the results
        // of the rows after it. The server's log is added to the message to show which requests
        // did arrive.
        EXPECT_TRUE(world.WaitFor(source.reached)) << source.name << " did not reach its handler"
                                                   << ::testing::PrintToString(world.gameServer.Log());
        // Replies land before the next source: the channel takes one request at a time.
        EXPECT_TRUE(world.WaitFor([&] { return !world.GameClient()->IsChannelBusy(1); }))
            << source.name << "'s reply did not come back";
        // Leaves time for what the reply sets in motion, so that a late effect is not counted for
        // the next row.
        world.RunFor(0.2);
    }

    // The page goes; so do its mediator's subscriptions.
    const auto calls = island->Calls.size();
    const int opened = *openIsland;
    const int redraws = page->Redraws();
    const auto mapped = world.mapper.All().size();
    world.engine->Destroy(root);
    // Destroy does not take effect on the spot; the steps let the engine remove the page before
    // IsAlive is asked.
    world.Step(2);
    ASSERT_FALSE(page->IsAlive());
    // The first round opened this window through FunctionBtn. It has to be closed, or
    // DebugWindowPopped would be true below without any new press having worked.
    Tessil::Dez::Mapping::DezMapper::Global()->Get<Varnik::Views::IGuiService>()->CloseWindow<DebugWindowComponent>();
    world.Step(2);
    home = nullptr;
    // The label is still held by a shared pointer, so it can be written and read. The marker,
    // together with a different player name, shows whether a surviving handler would draw the name
    // again.
    name->Content = "kept";
    Data().PlayerName = String("Other");
    // With the authority in place, only the ended subscription can keep the developer window
    // closed.
    Data().Authority = {DevAuthority::ModifyCurrency};
    for (const auto& source : sources) {
        // The rows' own closures would go through the null home pointer, so the events are fired
        // here without them. Each of the two rows fires both events, which makes two invocations
        // of GuiOpenIsland in all.
        if (source.name == "Gui.BackHomePage" || source.name == "Gui.GuiOpenIsland") {
            // The home object is gone with the page.
            Rexes::GuiBackHomePage().Invoke();
            Rexes::GuiOpenIsland().Invoke();
            continue;
        }
        source.fire();
    }
    world.Step(3);
    // The limits are the totals of the first round: three searches, one cooking and one request
    // for replays. Anything above them was sent by a handler that outlived the page.
    EXPECT_FALSE(world.HappensSoon([&] {
        return Requests("RefreshBattle") > 3 || Requests("StartCooking") > 1 || Requests("GetTVReplays") > 1;
    }));
    EXPECT_EQ(island->Calls.size(), calls);
    // The fixture still holds the page object after the engine has destroyed it, so its counter
    // can be read.
    EXPECT_EQ(page->Redraws(), redraws);
    EXPECT_EQ(name->Content, "kept");
    EXPECT_FALSE(DebugWindowPopped());
    EXPECT_EQ(sounds->size(), 1u);
    // The test's own counter is still subscribed and hears the two invocations above. If IslandBtn
    // still reached a handler, its press would add a third.
    EXPECT_EQ(*openIsland, opened + 2) << "only the test's own invocations";
    EXPECT_EQ(world.mapper.Of<Varnik::ClientModel::MyPlayerInfoVo>().size(), 1u);
    EXPECT_GE(world.mapper.All().size(), mapped);
}

// ---- the battle road

TEST_F(HomeMediator, AFreeSearchGoesOutAtOnceAndTheMatchIsSetBeforeTheDoors) {
    AnswerRefresh();
    Press(page->ChallengeBtn);
    ASSERT_TRUE(world.WaitFor([this] { return doors == 1; }));
    EXPECT_TRUE(questions->Shown.empty()) << "no question for a free search with room for a hotpot";
    EXPECT_EQ(Flags(), std::vector<bool>{false});
    // The same channel that the other tests poll with IsChannelBusy(1) to know that a reply has
    // come back.
    EXPECT_EQ(world.gameServer.ChannelsOf("RefreshBattle"), std::vector<int32_t>{1});
    ASSERT_TRUE(Data().CurrentBattleMatch);
    // Taken by the doors listener, so this checks the order as well as the level the push named.
    EXPECT_EQ(modeAtDoors, "Battle_1_1");
}

TEST_F(HomeMediator, AProtectedPlayerIsAskedAndTheSearchWaitsAThirdOfASecondOfRealTime) {
    AnswerRefresh();
    Protected();
    Press(page->ChallengeBtn);
    ASSERT_EQ(questions->Shown.size(), 1u);
    EXPECT_EQ(questions->Shown[0]->Message, String(ClientText::StartBattleNoProtect()));
    // This question has nothing to run on a no, which is why No() allows for it.
    EXPECT_FALSE(questions->Shown[0]->OnNo);
    // The game clock stopped: the wait is in real time.
    world.engine->SetTimeScale(0);
    Yes(0);
    world.RunFor(0.25);
    EXPECT_EQ(Requests("RefreshBattle"), 0) << "the price test comes 0.3 s after the answer";
    // 0.25 and 0.1 make 0.35 s, just past the 0.3 s wait. The two steps on either side of it pin
    // the delay down from both ends.
    world.RunFor(0.1);
    ASSERT_TRUE(WaitForRequests("RefreshBattle", 1));
    // The wait is over, and the clock runs again for the rest of the road to the doors.
    world.engine->SetTimeScale(1);
    ASSERT_TRUE(world.WaitFor([this] { return doors == 1; }));
    EXPECT_EQ(Flags(), std::vector<bool>{false});
}

TEST_F(HomeMediator, NoToAnyQuestionEndsTheRoadWithNothingSent) {
    AnswerRefresh();
    Protected();
    Press(page->ChallengeBtn);
    No(0);
    // Longer than the 0.3 s wait, so a road that went on after the no would have shown itself by
    // now.
    world.RunFor(0.5);
    EXPECT_EQ(questions->Shown.size(), 1u);
    // The protection is moved into the past, so that the second question can only come from the
    // full slots. Both questions are thus refused on their own in one test.
    Data().BattleProtectEndTime = Now() - TimeSpan::FromHours(1);
    HotpotsFull();
    Press(page->ChallengeBtn);
    world.RunFor(0.5);
    // The records are not cleared between the two presses. The second question is at index 1, and
    // a total of two also shows that the protection was not asked about again.
    ASSERT_EQ(questions->Shown.size(), 2u);
    No(1);
    world.RunFor(0.5);
    EXPECT_FALSE(world.HappensSoon([this] { return Requests("RefreshBattle") > 0; }));
    EXPECT_EQ(doors, 0);
}

TEST_F(HomeMediator, TheSearchPriceIsPaidInGoldOrDiamondsOrNotAtAll) {
    AnswerRefresh();
    // Read from the cache and not written as a number, so the cases follow the configured price.
    // The first case gives the player exactly this much, which checks that gold equal to the price
    // is enough.
    const int32_t price = world.Cache()->GetRefreshBattlePrice(Now());
    ASSERT_GT(price, 0) << "the sample's first search costs gold";
    struct Case {
        const char* name;
        int32_t gold, diamond;
        // asked: the diamonds are offered. sent: a search goes out. flag: the ConsumeDiamond it
        // carries, which has no meaning when sent is false.
        bool asked, sent, flag;
    } cases[] = {{"enough gold", price, 0, false, true, false},
                 {"short of gold, diamonds", 0, 100, true, true, true},
                 {"short of both", 0, 0, false, false, false}};
    // Counts over all cases, because neither the server's log nor doors is reset. The second case,
    // for example, waits for the second request and the second closing of the doors.
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data().Gold = c.gold;
        Data().Diamond = c.diamond;
        // Cleared for each case, so that index 0 is this case's question and an old notice cannot
        // stand in for a new one.
        questions->Shown.clear();
        oks->Shown.clear();
        Press(page->ChallengeBtn);
        if (c.asked) {
            ASSERT_EQ(questions->Shown.size(), 1u) << "the diamonds for the shortfall are offered";
            Yes(0);
        } else {
            EXPECT_TRUE(questions->Shown.empty());
        }
        if (c.sent) {
            ++sent;
            ASSERT_TRUE(WaitForRequests("RefreshBattle", sent));
            ASSERT_TRUE(world.WaitFor([&] { return doors == sent; }));
            EXPECT_EQ(Flags().back(), c.flag);
        } else {
            EXPECT_FALSE(oks->Shown.empty()) << "the economy says why";
            EXPECT_FALSE(world.HappensSoon([&] { return Requests("RefreshBattle") > sent; }));
        }
    }
}

TEST_F(HomeMediator, FullHotpotSlotsAskAThirdOfASecondAfterThePriceAndYesKeepsTheFlag) {
    AnswerRefresh();
    HotpotsFull();
    // No gold but some diamonds, so that the price question comes first. The two questions in a
    // row show that the answer to the first is carried through the second.
    Data().Gold = 0;
    Data().Diamond = 100;
    Press(page->ChallengeBtn);
    ASSERT_EQ(questions->Shown.size(), 1u);
    Yes(0);  // the diamonds
    world.RunFor(0.25);
    EXPECT_EQ(questions->Shown.size(), 1u);
    // Again 0.35 s in total against a wait of 0.3 s. The question at index 1 must not be there at
    // 0.25 s.
    world.RunFor(0.1);
    ASSERT_EQ(questions->Shown.size(), 2u);
    EXPECT_EQ(questions->Shown[1]->Message, String(ClientText::StartBattleNoHotpot()));
    EXPECT_EQ(Requests("RefreshBattle"), 0);
    Yes(1);
    ASSERT_TRUE(world.WaitFor([this] { return doors == 1; }));
    // The diamonds were accepted at the first question, and the flag has to survive the wait and
    // the second one.
    EXPECT_EQ(Flags(), std::vector<bool>{true});
}

TEST_F(HomeMediator, ARefusedSearchShowsItsStatusAndStaysHome) {
    world.gameServer.Refuse<P::RefreshBattle>("BattleNotFound");
    Press(page->ChallengeBtn);
    ASSERT_TRUE(world.WaitFor([this] { return !world.mapper.Of<Tessil::ErrorResult>().empty(); }));
    EXPECT_EQ(world.mapper.Of<Tessil::ErrorResult>().back()->StatusCode, String("BattleNotFound"));
    EXPECT_EQ(doors, 0);
    // A refusal must leave no mode behind, since the mode belongs to a scene that is not being
    // entered.
    EXPECT_FALSE(Varnik::Game::GamePlays::GameMode());
}

TEST_F(HomeMediator, ALateReplyForAPageThatIsGoneChangesNothing) {
    AnswerRefresh();
    Press(page->ChallengeBtn);
    // Gone before the reply is read.
    world.engine->DestroyImmediate(root.get());
    ASSERT_TRUE(WaitForRequests("RefreshBattle", 1));
    world.RunFor(0.5);
    EXPECT_EQ(doors, 0);
    EXPECT_FALSE(Varnik::Game::GamePlays::GameMode());
    // The late reply must not show up as an error either.
    EXPECT_TRUE(world.mapper.Of<Tessil::ErrorResult>().empty());
}

// ---- the tutorial level

class TutorialRoad : public HomeMediator {
protected:
    // Adds one main level with a tutorial to the world of the base fixture. Its key has to agree
    // in three places: the data storage with its infos, the level manager that reads the key from
    // XML, and the player's own list, where it is still New. HasTutorialLevel confirms that they
    // fit together.
    void SetUp() override {
        HomeMediator::SetUp();
        // Assertions in the base SetUp return only from there, so a failure has to be asked for
        // before going on.
        ASSERT_FALSE(HasFatalFailure());
        const String key("Level.HomeLesson");
        auto basic = std::make_shared<LevelBasicInfo>();
        basic->LevelType = LevelTypes::Main;
        // The start costs 5 vitality, so a player whose vitality is set to 0 is short and has to
        // be offered diamonds.
        basic->ConsumeVitalilty = 5;
        auto main = std::make_shared<MainLevelInfo>();
        main->Tutorial = String("Tutorial/HomeLesson.ktrigger");
        auto entry = std::make_shared<Tessil::DataObject>(key);
        entry->Add(basic);
        entry->Add(main);
        auto collection = std::make_shared<Tessil::DataCollection>();
        collection->AddDataObject(entry);
        Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string("<Level><L><Key>Level.HomeLesson</Key></L></Level>"));
        Varnik::Infos::LevelInfoManager::Global().ReadXml(doc.document_element(), true);
        auto level = std::make_shared<PlayerLevelItem>();
        level->Level = key;
        level->State = LevelPlayState::New;
        world.Cache()->RebuildLevelCache(std::vector<std::shared_ptr<PlayerLevelItem>>{level});
        ASSERT_TRUE(world.Cache()->HasTutorialLevel());
        world.gameServer.Reply<P::StartLevel, P::StartLevelResult>(std::make_shared<P::StartLevelResult>());
        // The search is answered too, because the same test ends on the battle road.
        AnswerRefresh();
    }
    // The starts the server took, as "<level> diamond" or "<level> vitality".
    std::vector<std::string> Started() const {
        std::vector<std::string> started;
        for (const auto& r : world.gameServer.Taken<P::StartLevel>())
            started.push_back(r.LevelKey.str() + (r.ConsumeDiamond ? " diamond" : " vitality"));
        return started;
    }
};

TEST_F(TutorialRoad, ThePendingLevelStartsWithVitalityOrDiamondsAndTheChallengeButtonStillBattles) {
    // Enough vitality: no question, the level's mode before the doors.
    Rexes::SubPageShowing().Value(true);
    Rexes::GuiLevelOrBattleMatch().Invoke();
    ASSERT_TRUE(world.WaitFor([this] { return doors == 1; }));
    EXPECT_TRUE(questions->Shown.empty());
    EXPECT_EQ(Started(), std::vector<std::string>{"Level.HomeLesson vitality"});
    EXPECT_EQ(Varnik::Game::GamePlays::LastEnterLevel(), String("Level.HomeLesson"));
    EXPECT_FALSE(Rexes::SubPageShowing().Value());

    // Too little vitality: the diamonds are offered; no sends nothing, yes the diamond start.
    Data().Vitality = 0;
    Data().Diamond = 100;
    Rexes::GuiLevelOrBattleMatch().Invoke();
    ASSERT_EQ(questions->Shown.size(), 1u);
    No(0);
    // One start has already been taken with vitality, so only a second one would mean that the no
    // was ignored.
    EXPECT_FALSE(world.HappensSoon([this] { return Requests("StartLevel") > 1; }));
    Rexes::GuiLevelOrBattleMatch().Invoke();
    ASSERT_EQ(questions->Shown.size(), 2u);
    // The refused question is still at index 0 of the records; the new one is at index 1.
    Yes(1);
    ASSERT_TRUE(world.WaitFor([this] { return doors == 2; }));
    EXPECT_EQ(Started().back(), "Level.HomeLesson diamond");

    // The challenge button takes the battle road all the same.
    Press(page->ChallengeBtn);
    ASSERT_TRUE(WaitForRequests("RefreshBattle", 1));
    // The vitality start and the diamond start make two. A third would mean that the challenge
    // button had taken the tutorial road.
    EXPECT_EQ(Requests("StartLevel"), 2);
}

// ---- cooking

TEST_F(HomeMediator, CookingSendsTheSlotAndTheReplyFliesTheHotpotIntoItsStove) {
    // Shared with the listener by value, since world.keep can hold it longer than this function
    // runs.
    auto heard = std::make_shared<int>(0);
    world.keep.push_back(Rexes::DoControllerEvent().AddActionListener([heard](const String& key) {
        if (key.str() == Varnik::Functions::GuiTypes::HotpotCooked) ++*heard;
    }));
    // The stove the reply names, handed to the server through its table.
    const auto cookOn = [&](int32_t index) {
        auto result = std::make_shared<P::StartCookingResult>();
        result->CookingSlotIndex = index;
        world.gameServer.Reply<P::StartCooking, P::StartCookingResult>(result);
    };
    cookOn(1);
    // No slot at that index, or the locked slot without a hotpot item: nothing is sent.
    ASSERT_FALSE(page->HotpotSlots.Lock()->GetSlotAt(3)->HotpotItem());
    // Index 3 is the locked slot without an item, 9 lies past the end and -1 before the start. All
    // three must be stopped before a request is built.
    Rexes::GuiCookHotpot().Invoke(3);
    Rexes::GuiCookHotpot().Invoke(9);
    Rexes::GuiCookHotpot().Invoke(-1);
    EXPECT_FALSE(world.HappensSoon([this] { return Requests("StartCooking") > 0; }));

    // The server's push has put the hotpot on the stove when the reply comes.
    auto& stove = Data().CookingSlots.at(1);
    stove->State = CookingSlotStates::HasHotPot;
    stove->Hotpot = String("Hotpot.Gold");
    stove->FinishTime = Now() + TimeSpan::FromSeconds(600);
    // Draws the stove with its hotpot before the reply arrives, so there is an item on the page
    // for the flight to end at.
    Redraw();
    // Hotpot slot 0 is cooked while the reply names stove 1. The two indexes differ on purpose: a
    // flight aimed by the slot instead of the reply would land in stove 0 and fail below.
    Rexes::GuiCookHotpot().Invoke(0);
    ASSERT_TRUE(world.WaitFor([&] { return *heard == 1; }));
    auto stoves = page->StoveSlots.Lock();
    EXPECT_TRUE(stoves->GetSlotAt(1)->FadingIn()) << "the hotpot flies into the stove the reply names";
    EXPECT_FALSE(stoves->GetSlotAt(0)->FadingIn());

    // A stove the page does not show: the event all the same, no flight.
    cookOn(7);
    Rexes::GuiCookHotpot().Invoke(1);
    ASSERT_TRUE(world.WaitFor([&] { return *heard == 2; }));
    world.gameServer.Refuse<P::StartCooking>("OpenCookingError");
    Rexes::GuiCookHotpot().Invoke(0);
    ASSERT_TRUE(world.WaitFor([this] { return !world.mapper.Of<Tessil::ErrorResult>().empty(); }));
    // Waiting for the error first makes sure that the refusal was handled; only then does an
    // unchanged count show that it raised no event.
    EXPECT_EQ(*heard, 2);
}

// ---- tabs

TEST_F(HomeMediator, TheTVTabAsksForReplaysUntilItHasSomeThenOnlyFromTheRefreshTime) {
    auto tv = page->TVBattleStates.Lock();
    auto tvBtn = page->TVBattleStateBtn.Lock();
    auto battleBtn = page->BattleStateBtn.Lock();
    // As the pointer selects a tab: through the toggle, whose group turns
    // the others off (each of them telling the mediator too).
    auto select = [&](const std::shared_ptr<Platform::Toggle>& toggle) {
        toggle->SetIsOn(true);
        world.Step(2);
    };
    // No replays yet: a refusal draws the (empty) cache, no dialog; every selection asks again.
    // Each refusal is waited for: the list is drawn again when it comes.
    world.gameServer.Refuse<P::GetTVReplays>("ServerInternalError");
    // An empty list drawn again looks the same as before, so its items cannot show that the
    // refusal was handled. The change of DisplayedData can, and it is read afresh before each
    // round.
    auto drawn = tv->DisplayedData();
    select(tvBtn);
    ASSERT_TRUE(WaitForRequests("GetTVReplays", 1));
    ASSERT_TRUE(world.WaitFor([&] { return tv->DisplayedData() != drawn; })) << "the refusal drew the cache";
    EXPECT_TRUE(tv->Items().empty());
    EXPECT_TRUE(world.mapper.Of<Tessil::ErrorResult>().empty()) << "TV errors show nothing";
    EXPECT_TRUE(tv->Owner()->ActiveSelf());
    EXPECT_FALSE(page->BattleStates.Lock()->Owner()->ActiveSelf());
    drawn = tv->DisplayedData();
    // The battle tab is selected in between so that choosing the TV tab is a new selection each
    // time. The later rounds do the same.
    select(battleBtn);
    select(tvBtn);
    ASSERT_TRUE(WaitForRequests("GetTVReplays", 2));
    ASSERT_TRUE(world.WaitFor([&] { return tv->DisplayedData() != drawn; }));

    // The server's replays are drawn from the cache its updater filled.
    world.gameServer.Reply<P::GetTVReplays, P::GetTVReplaysResult>([](const P::GetTVReplays&) {
        auto result = std::make_shared<P::GetTVReplaysResult>();
        result->Replays = {Notice("Star", true), Notice("Comet", false)};
        return result;
    });
    select(battleBtn);
    select(tvBtn);
    ASSERT_TRUE(world.WaitFor([&] { return tv->Items().size() == 2; }));
    // Two refused requests and this answered one. The checks below count from here.
    ASSERT_EQ(Requests("GetTVReplays"), 3);

    // Before the refresh time nothing is sent and the cache is drawn.
    world.Cache()->NextTVReplayRefreshTime = Now() + TimeSpan::FromHours(1);
    // Put into the cache behind the server's back. Three items on the page without a new request
    // can only come from drawing the cache.
    world.Cache()->TVReplays.push_back(Notice("Meteor", true));
    select(battleBtn);
    select(tvBtn);
    EXPECT_EQ(tv->Items().size(), 3u);
    EXPECT_FALSE(world.HappensSoon([this] { return Requests("GetNewTVReplays") + Requests("GetTVReplays") > 3; }));

    // From the refresh time on the new replays are asked for; a refusal
    // leaves a list that holds items as it is.
    world.Cache()->NextTVReplayRefreshTime = Now();
    world.gameServer.Refuse<P::GetNewTVReplays>("ServerInternalError");
    // The cache now holds four replays while the page shows three. If the refusal drew the cache,
    // as it does for an empty list, the page would go to four.
    world.Cache()->TVReplays.push_back(Notice("Nova", true));
    select(battleBtn);
    select(tvBtn);
    // The refusal read before the list is looked at.
    ASSERT_TRUE(world.WaitFor([this] { return Requests("GetNewTVReplays") == 1 && !world.GameClient()->IsChannelBusy(1); }));
    world.RunFor(0.2);
    EXPECT_EQ(tv->Items().size(), 3u);
    // With items in the list the request is GetNewTVReplays, so the count of the first kind stays
    // at three.
    EXPECT_EQ(Requests("GetTVReplays"), 3);
    EXPECT_TRUE(world.mapper.Of<Tessil::ErrorResult>().empty());
}

TEST_F(HomeMediator, TheMailTabClearsTheNewMailFlagBeforeAnyReplyAndSendsOnlyWhenSet) {
    // The server takes the request but does not answer, so nothing seen below can be the work of a
    // reply.
    world.gameServer.Silence<P::ReadMail>();
    auto mailBtn = page->MailButton.Lock();
    auto battleBtn = page->BattleStateBtn.Lock();
    // Without the flag nothing is sent.
    mailBtn->OnValueChanged.Invoke(true);
    EXPECT_TRUE(page->MailStates.Lock()->Owner()->ActiveSelf());
    EXPECT_FALSE(world.HappensSoon([this] { return Requests("ReadMail") > 0; }));
    // Turning off while it is the current tab does nothing; the battle tab takes over.
    mailBtn->OnValueChanged.Invoke(false);
    EXPECT_TRUE(page->MailStates.Lock()->Owner()->ActiveSelf());
    battleBtn->OnValueChanged.Invoke(true);
    EXPECT_FALSE(page->MailStates.Lock()->Owner()->ActiveSelf());
    EXPECT_TRUE(page->BattleStates.Lock()->Owner()->ActiveSelf());

    Data().NewMailFlag = true;
    // Changing the data does not by itself show the icon; the page has to look at it again. The
    // assertion below makes sure the icon was there to be cleared.
    page->CheckMail();
    ASSERT_TRUE(Shown(page->NewIcon));
    mailBtn->OnValueChanged.Invoke(true);
    // Read straight after the event, with no step in between. The flag has to be cleared by the
    // handler itself.
    EXPECT_FALSE(Data().NewMailFlag) << "cleared at once, the server says nothing";
    EXPECT_FALSE(Shown(page->NewIcon));
    ASSERT_TRUE(WaitForRequests("ReadMail", 1));
    EXPECT_FALSE(world.HappensSoon([this] { return Requests("ReadMail") > 1; }));
}

// ---- the highlight and the developer button

TEST_F(HomeMediator, AHighlightOutsideThePagesImagesDoesNothing) {
    auto sounds = std::make_shared<int>(0);
    world.keep.push_back(Rexes::PlaySound().AddActionListener([sounds](const String&) { ++*sounds; }));
    auto back = Count(Rexes::GuiBackHomePage());
    // Two systems that have no image on this page, and two numbers outside the enumeration, one on
    // each side, since the value is used as an index.
    for (auto system : {GameSystemEnum::ShopCard, GameSystemEnum::PetStrengthen, static_cast<GameSystemEnum>(99),
                        static_cast<GameSystemEnum>(-1)})
        Rexes::GuiHighlightGameSystem().Invoke(system);
    world.Step(2);
    EXPECT_EQ(*sounds, 0);
    EXPECT_EQ(*back, 0);
    // A cat's image waves three copies beside itself and the page returns home.
    auto image = page->GameSystemHighlight(static_cast<int32_t>(GameSystemEnum::RingCat));
    ASSERT_TRUE(image);
    // The copies are placed beside the image, so they show up as further children of its parent.
    // The number is read before the highlight is fired.
    auto* parent = image->Owner()->Parent();
    const int32_t children = parent->ChildCount();
    Rexes::GuiHighlightGameSystem().Invoke(GameSystemEnum::RingCat);
    world.Step(2);
    EXPECT_EQ(*sounds, 1);
    EXPECT_EQ(*back, 1);
    EXPECT_GT(parent->ChildCount(), children);
}

TEST_F(HomeMediator, TheDeveloperButtonOpensItsWindowOnlyWithTheAuthority) {
    MakeDebugWindow();
    ASSERT_FALSE(HasFatalFailure());
    // A script presses it by name though it is hidden.
    ASSERT_FALSE(Shown(page->FunctionBtn));
    Press(page->FunctionBtn);
    world.Step(2);
    EXPECT_FALSE(DebugWindowPopped());
    // The page is not redrawn after the change, so the authority must be read at the press and not
    // remembered from when the button was drawn.
    Data().Authority = {DevAuthority::ModifyCurrency};
    Press(page->FunctionBtn);
    world.Step(2);
    EXPECT_TRUE(DebugWindowPopped());
}

}  // namespace
