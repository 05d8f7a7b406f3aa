// The sample site end to end in the screen test kit: its NPC pressed on the
// island, the site intro, the dialog over the loopback game server, the
// claim of the completed main quest with its reward, outro and completions,
// and the NPC dock's copy that scrolls the map back to the NPC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "client/ClientGameDataCache.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/types/Results.h"
#include "gui/levels/Gui_NpcIconBehavior.h"
#include "gui/levels/Gui_SiteBehavior.h"
#include "gui/levels/NpcIconDockView.h"
#include "gui/levels/QuestDetailDialog.h"
#include "gui/levels/SiteDialog.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/viewmodels/LevelVos.h"
#include "gui/viewmodels/TutorialVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/GameData.h"
#include "model/quest/PlayerQuest.h"
#include "model/quest/QuestInfo.h"
#include "platform/engine/Templates.h"
#include "protocol/QuestMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Tessil::String;
using Varnik::Client::Rexes;
namespace CM = Varnik::ClientModel;
namespace P = Varnik::Protocol;
namespace QM = Varnik::QuestModel;

// Drives one fixture through two scenarios on the sample data. SetUp starts the world, logs in a
// player with one completed and one fresh quest, prepares the server's answers and subscribes
// listeners that write into shared lists; it then instantiates the site and its windows. The first
// test follows the chain from press to intro, dialog, claim, chest, outro and completions, running
// each recorded callback by hand, so each step happens only when the test asks for it. The second
// moves the NPC around the dock's top mark and reads the recorded map moves.
constexpr const char* Site = "Site_Sample";
constexpr const char* Claimed = "Quest_Sample_Battle";
constexpr const char* Fresh = "Quest_Sample_Pops";

// The sample quest under `key`, every item completed or none, started `seconds` in.
std::shared_ptr<QM::PlayerQuest> SampleQuest(const char* key, bool completed, bool isNew, int64_t seconds) {
    auto quest = std::make_shared<QM::PlayerQuest>();
    quest->Quest = String(key);
    quest->IsNew = isNew;
    // DateTime counts ticks of 100 nanoseconds, so one second is 10,000,000 ticks: 100 seconds
    // become 1,000,000,000 ticks after the start of 2024.
    quest->StartTime = Tessil::DateTime(Tessil::DateTime(2024, 1, 1).Ticks() + seconds * 10'000'000);
    // The definition is used without a check, so the sample data must be loaded before this runs.
    // SetUp therefore starts the world first and builds the player afterwards.
    auto info = Tessil::DataStorage::GetObject<QM::QuestInfo>(String(key));
    // One progress entry is added per item in the definition's order, so entry i belongs to item
    // i.
    for (const auto& item : info->Items) {
        auto progress = std::make_shared<QM::PlayerQuestProgress>();
        progress->Completed = completed;
        progress->Progress = completed ? item->ValueMax : 0;
        quest->Progress.push_back(progress);
    }
    return quest;
}

class QuestSiteEndToEnd : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the shared events are reset while the
    // world and the subscriptions still exist.
    ~QuestSiteEndToEnd() override { Rexes::ResetForTests(); }

    void SetUp() override {
        world.withSupport = true;
        world.withData = true;
        world.Start();
        auto player = std::make_shared<Varnik::Model::GameData>();
        player->Gold = 40;
        // The start times decide the rows in the dialog: the fresh quest at 200 seconds comes
        // before the completed one at 100, which the first test therefore expects at index 1.
        player->Quests = {SampleQuest(Claimed, true, false, 100), SampleQuest(Fresh, false, true, 200)};
        player->OpenedSites = {String(Site)};
        world.LogIn(player);
        // A fatal assertion inside LogIn leaves only LogIn itself, so SetUp has to look for the
        // failure and stop here.
        ASSERT_FALSE(HasFatalFailure());
        chests = world.KeepRecords<CM::ChestGetVo>();
        dialogues = world.KeepRecords<CM::DialogSequenceVo>();
        world.gameServer.Reply<P::UpdateShipPosition, Tessil::EmptyResult>(std::make_shared<Tessil::EmptyResult>());
        // Each claim gets a new result with 50 gold, whichever quest it names; the chest window is
        // later checked against that number.
        world.gameServer.Reply<P::ClaimQuestReward, P::ClaimQuestRewardResult>(
            std::function<std::shared_ptr<P::ClaimQuestRewardResult>(const P::ClaimQuestReward&)>(
                [](const P::ClaimQuestReward&) {
                    auto result = std::make_shared<P::ClaimQuestRewardResult>();
                    result->Rewards = std::make_shared<Varnik::Model::RewardInfo>();
                    result->Rewards->Gold = 50;
                    return result;
                }));
        // The controller keys and both unlock effects go into the one events list, so a comparison
        // of the whole list proves their order and that nothing ran twice.
        keep.push_back(Rexes::DoControllerEvent().AddActionListener([this](String key) { events.push_back(key.str()); }));
        keep.push_back(Rexes::CharacterAbilityUnlockEffect().AddActionListener(
            [this](Varnik::Model::CharacterAbilities, float) { events.push_back("ability"); }));
        keep.push_back(Rexes::ProfessionUnlockEffect().AddActionListener(
            [this](Varnik::Model::CardProfession, float) { events.push_back("profession"); }));
        // Target and duration are appended together, so the same index in both lists describes one
        // map move.
        keep.push_back(Rexes::MoveIslandScreenGlobal().AddActionListener([this](Platform::Vector3 to, float duration) {
            moves.push_back(to);
            durations.push_back(duration);
        }));

        auto& templates = world.engine->Templates();
        windows = templates.Instantiate("Levels/QuestWindows");
        island = world.engine->CreateObject("Island");
        siteObject = templates.Instantiate("Levels/QuestSite", island.get());
        ASSERT_TRUE(windows && siteObject);
        world.Step();
        site = siteObject->GetComponent<Gui_SiteBehavior>();
        siteDialog = windows->Find("SiteDialog")->GetComponent<SiteDialog>();
        detail = windows->Find("QuestDetailDialog")->GetComponent<QuestDetailDialog>();
        // The tests use these three components without further checks, so a changed template must
        // fail here.
        ASSERT_TRUE(site && siteDialog && detail);
    }

    void PressButton(const Platform::Handle<Platform::Button>& button) {
        ASSERT_TRUE(button.Lock());
        button.Lock()->Click();
    }
    void Finish(const std::shared_ptr<CM::DialogSequenceVo>& dialogue) {
        // Each link is checked before the call, since a record may carry no callback. Callback()
        // returns the delegate and the second pair of brackets runs it.
        ASSERT_TRUE(dialogue && dialogue->CallBack && dialogue->CallBack->Callback());
        dialogue->CallBack->Callback()();
    }

    // Declared first and so destroyed last: the scene objects, records and subscriptions below are
    // released while the world still stands.
    Varnik::App::Testing::LoggedInWorld world;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<CM::ChestGetVo>> chests;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<CM::DialogSequenceVo>> dialogues;
    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;
    std::vector<std::string> events;
    std::vector<Platform::Vector3> moves;
    std::vector<float> durations;
    std::shared_ptr<Platform::SceneObject> windows, island, siteObject;
    std::shared_ptr<Gui_SiteBehavior> site;
    std::shared_ptr<SiteDialog> siteDialog;
    std::shared_ptr<QuestDetailDialog> detail;
};

TEST_F(QuestSiteEndToEnd, NpcIntroDialogClaimRewardOutroAndCompletions) {
    auto npc = site->Npc.Lock();
    ASSERT_TRUE(npc);
    EXPECT_EQ(npc->NpcId, String("Npc_Sample"));
    EXPECT_TRUE(npc->NumTipsGroup.Lock()->ActiveSelf());
    // The new mark comes from the fresh quest, the only one held with IsNew set.
    EXPECT_TRUE(npc->NewIcon.Lock()->ActiveSelf());

    // The NPC pressed: the new quest's site intro, then the dialog; the ship once.
    npc->NpcIcon.Lock()->GetComponent<Platform::Button>()->Click();
    EXPECT_EQ(Rexes::LastClickedSite().Value(), String(Site));
    EXPECT_EQ(events, std::vector<std::string>{"GuiTypes.ktype|SiteClicked"});
    ASSERT_EQ(dialogues->Shown.size(), 1u);
    EXPECT_EQ(dialogues->Shown[0]->Dialog,
              Tessil::DataStorage::GetObject<Varnik::Functions::DialogSequenceInfo>(String("Dialog_SiteIntro_Sample")));
    auto window = siteDialog->GetComponent<Varnik::Views::PopUpWindowComponent>();
    // Pressing the NPC alone must not open the window; it opens in the intro's callback, which
    // Finish runs next.
    EXPECT_FALSE(window->IsPoppedUp());
    Finish(dialogues->Shown[0]);
    EXPECT_TRUE(window->IsPoppedUp());
    EXPECT_EQ(siteDialog->SiteDataId(), String(Site));
    // The request travels over the loopback connection, so the test has to run the world until it
    // arrives. The channel list then shows that there was no second request on any channel.
    ASSERT_TRUE(world.RunUntil([&] { return world.gameServer.Count("UpdateShipPosition on channel 2") == 1; }));
    EXPECT_EQ(world.gameServer.ChannelsOf("UpdateShipPosition"), std::vector<int32_t>{2});

    // Newest first: the new quest, then the completed one with its OK mark.
    auto completedRow = siteDialog->QuestItems[1].Lock();
    ASSERT_EQ(completedRow->DisplayedData()->Quest, String(Claimed));
    EXPECT_TRUE(completedRow->OkIcon.Lock()->ActiveSelf());
    completedRow->Background.Lock()->GetComponent<Platform::Button>()->Click();
    ASSERT_EQ(detail->Quest()->Quest, String(Claimed));
    EXPECT_EQ(detail->MainButtonText.Lock()->Content, Varnik::Data::ClientText::ButtonText_Claim());
    PressButton(detail->MainButton);
    // The server takes the quest out before it replies.
    auto removal = std::make_shared<P::QuestStatusNotify>();
    removal->Quest = std::make_shared<QM::PlayerQuest>();
    removal->Quest->Quest = String(Claimed);
    removal->IsRemoved = true;
    world.gameServer.PushAll(Tessil::Value(removal));
    // From here the cache no longer holds the quest, yet the chest, the outro and both completions
    // must still follow. The claim flow therefore cannot depend on finding the quest there after
    // the reply.
    ASSERT_TRUE(world.RunUntil([&] { return !world.Cache()->GetQuest(String(Claimed)); }));

    // One claim on channel 1; after the removal and the reply, one chest window.
    ASSERT_TRUE(world.RunUntil([&] { return chests->Shown.size() == 1; }));
    EXPECT_EQ(world.gameServer.ChannelsOf("ClaimQuestReward"), std::vector<int32_t>{1});
    EXPECT_EQ(chests->Shown[0]->Quality, Varnik::Model::ChestQuality::Quality4);
    EXPECT_EQ(chests->Shown[0]->Reward->Gold, 50);
    EXPECT_TRUE(window->IsPoppedUp());

    // The chest window's callback: the dialog closes at once, the outro
    // plays, then the two completions in order, each once.
    chests->Shown[0]->CallBack->Callback()();
    ASSERT_EQ(dialogues->Shown.size(), 2u);
    EXPECT_EQ(dialogues->Shown[1]->Dialog,
              Tessil::DataStorage::GetObject<Varnik::Functions::DialogSequenceInfo>(String("Dialog_Outro_Sample")));
    // Half a second gives the window time to close. The events list still holds only the click,
    // which shows that the completions wait for the end of the outro and not for the window.
    world.RunFor(0.5);
    EXPECT_FALSE(window->IsPoppedUp());
    EXPECT_EQ(events.size(), 1u);
    Finish(dialogues->Shown[1]);
    EXPECT_EQ(events, (std::vector<std::string>{"GuiTypes.ktype|SiteClicked", "ability", "profession"}));
    // Further steps give a repeated claim or a second chest window the chance to appear before the
    // counts are checked.
    world.Step(5);
    EXPECT_EQ(world.gameServer.Count("ClaimQuestReward on channel 1"), 1);
    EXPECT_EQ(chests->Shown.size(), 1u);
    // The removed quest's row is gone after the redraw.
    EXPECT_EQ(siteDialog->QuestItems[0].Lock()->DisplayedData()->Quest, String(Fresh));
    // One quest is left for the rows, so the first shows it and the second is switched off.
    EXPECT_FALSE(siteDialog->QuestItems[1].Lock()->Owner()->ActiveSelf());
}

TEST_F(QuestSiteEndToEnd, DockCopyShowsPastTheTopMarkAndScrollsToTheNpc) {
    auto dockObject = world.engine->Templates().Instantiate("Levels/NpcIconDock");
    ASSERT_TRUE(dockObject);
    auto dock = dockObject->Find("NpcIconDock")->GetComponent<NpcIconDockView>();
    dock->NpcIcons.emplace_back(site->Npc.Lock());
    // The dock has its copies after this step: one up icon and one down icon for the single NPC.
    world.Step();
    ASSERT_EQ(dock->UpIcons().size(), 1u);
    ASSERT_TRUE(dock->UpIcons()[0]);
    auto copy = dock->UpIcons()[0];
    // The site's redraw refreshes the copies.
    site->UpdateDisplay();
    EXPECT_EQ(copy->NpcId, String("Npc_Sample"));
    EXPECT_TRUE(copy->NewIcon.Lock()->ActiveSelf());

    auto* npcObject = site->Npc.Lock()->Owner();
    const float top = dock->LocatorUp.Lock()->Position().y;
    // The NPC now stands 50 above the top mark, so the up copy appears and the down copy stays
    // hidden.
    npcObject->SetPosition(Platform::Vector3(3, top + 50, 0));
    world.Step();
    EXPECT_TRUE(copy->Owner()->ActiveSelf());
    EXPECT_FALSE(dock->DownIcons()[0]->Owner()->ActiveSelf());
    copy->NpcIcon.Lock()->GetComponent<Platform::Button>()->Click();
    ASSERT_EQ(moves.size(), 1u);
    // The press asks the map to move to the NPC's own height, not to the mark's, and to take one
    // second.
    EXPECT_NEAR(moves[0].y, top + 50, 1e-3);
    EXPECT_EQ(durations[0], 1.0f);

    // Exactly on the mark counts as visible: the copy goes away at equality, so it shows only for
    // an NPC strictly above.
    npcObject->SetPosition(Platform::Vector3(3, top, 0));
    world.Step();
    EXPECT_FALSE(copy->Owner()->ActiveSelf());
}

}  // namespace
