// The quest sites of the island map and their dialogs in the logged-in world
// over the loopback game server: the NPC's marks by the site's quests, the
// press that moves the ship and opens the dialog, the dialog's rows and
// banking chest, the claim with its post-claim flow, and the chest preview.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/types/Results.h"
#include "framework/net/NetworkClient.h"
#include "gui/levels/Gui_Item_StoryRewardBehavior.h"
#include "gui/levels/SiteChestPreviewDialog.h"
#include "gui/levels/tests/QuestWorld.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/RewardInfo.h"
#include "model/quest/QuestConditions.h"
#include "protocol/ChestMessages.h"
#include "protocol/QuestMessages.h"

namespace SitesTest {

// Builds small quest sites from definitions made in each test and checks what the player sees and
// what the server receives. The first fixture adds canned replies, a list of fired events and a
// helper that assembles a site view; the second adds helpers for the dialog and derives from the
// first. A test makes its definitions, logs a player in, builds the views, and then presses or
// opens them. Windows are requested through records handed to the mapper, so the tests read those
// records and run their callbacks themselves to move a flow on.
inline constexpr const char* TessilNamespace = "SitesTest";

// Writes its index to a shared list when run.
class RecordingCompletion final : public Varnik::QuestModel::QuestCompletion {
    TESSIL_CLASS(RecordingCompletion, Varnik::QuestModel::QuestCompletion)
public:
    // An instance made this way has no list, and DoCompletion writes through the pointer
    // unchecked, so only one made with a list may be run.
    RecordingCompletion() = default;
    RecordingCompletion(std::vector<std::string>* log, std::string name) : _log(log), _name(std::move(name)) {}
    void DoCompletion(Varnik::Model::IGameDataCache* cache, int32_t index) override {
        // A run gives, for example, "first 0". A missing cache adds a suffix, so an exact
        // comparison also proves that the cache was passed.
        _log->push_back(_name + " " + std::to_string(index) + (cache ? "" : " without cache"));
    }

private:
    // Not owned: the list has to outlive each run of the completion.
    std::vector<std::string>* _log = nullptr;
    std::string _name;
};

}  // namespace SitesTest

namespace {

using namespace QuestTest;
using SitesTest::RecordingCompletion;
using Varnik::Client::Rexes;
namespace CM = Varnik::ClientModel;
namespace P = Varnik::Protocol;

// An expired handle counts as not shown, so a false result doesn't prove that the part exists.
// Only the object's own switch is read, not those of its parents.
bool Shown(const Platform::Handle<SceneObject>& part) { return part.Lock() && part.Lock()->ActiveSelf(); }
// The same question for a handle to a component, answered by the object that owns it.
template <class T>
bool Shown(const Platform::Handle<T>& part) {
    return part.Lock() && part.Lock()->Owner() && part.Lock()->Owner()->ActiveSelf();
}
int Sprite(const Platform::Handle<SceneObject>& part) {
    // Neither the part nor its image is checked, so this is for parts that are known to carry an
    // IndexedImage.
    return part.Lock()->GetComponent<Tessil::LudraDez::IndexedImage>()->currentSprite;
}
// Stands in for the window that would run the callback once the player is done with it. The
// assertion leaves only this helper, and the calling test continues.
void RunAction(const CM::Action& action) {
    ASSERT_TRUE(action && action->Callback());
    action->Callback()();
}

class Sites : public QuestWorld {
protected:
    void SetUp() override {
        world.gameServer.Reply<P::UpdateShipPosition, Tessil::EmptyResult>(std::make_shared<Tessil::EmptyResult>());
        world.gameServer.Reply<P::UpdateQuestIsNew, Tessil::EmptyResult>(std::make_shared<Tessil::EmptyResult>());
        // All three listeners write to the same list, which makes the order between ship updates,
        // controller keys and icon updates testable.
        keep.push_back(Rexes::ShipPositionUpdated().AddActionListener([this] { fired.push_back("ShipPositionUpdated"); }));
        keep.push_back(Rexes::DoControllerEvent().AddActionListener([this](String key) { fired.push_back(key.str()); }));
        keep.push_back(Rexes::GuiOnNpcIconUpdated().AddActionListener(
            [this](String key) { fired.push_back("NpcIconUpdated " + key.str()); }));
    }
    // Builds a site under a new root from bare parts in place of a template. The site's key and
    // all of its parts are assigned before Wake, so the component finds them complete when it
    // starts.
    std::shared_ptr<Gui_SiteBehavior> SiteView(const std::string& siteId) {
        auto root = Root("Island");
        auto object = Child(*root, "Site");
        auto site = object->AddComponent<Gui_SiteBehavior>();
        site->SiteId = String(siteId);
        site->Npc = NpcIcon(*object, "Npc");
        site->Background = Child(*object, "Background")->AddComponent<Platform::Image>();
        site->LockedFog = Child(*object, "Fog")->AddComponent<Platform::Image>();
        site->UnlockedObjects = Child(*object, "Objects");
        Wake(root);
        return site;
    }
    static bool NpcShown(const Gui_SiteBehavior& site) { return site.Npc.Lock()->Owner()->ActiveSelf(); }

    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;
    std::vector<std::string> fired;
};

// ---- the site view

TEST_F(Sites, NpcMarksFollowTheSitesQuests) {
    defs.Site("Site.A", "Npc.A");
    // Ties each definition to the site; the owner site is what makes a quest count for the site's
    // NPC.
    auto quest = [&](const std::string& key, QM::QuestTypes type) { defs.Quest(key, type)->OwnerSite = String("Site.A"); };
    quest("Q.Main", QM::QuestTypes::MainQuest);
    quest("Q.Side", QM::QuestTypes::SideQuest);
    quest("Q.Reward", QM::QuestTypes::RewardQuest);
    auto player = Player();
    player->OpenedSites.push_back(String("Site.A"));
    LogIn(player);
    auto site = SiteView("Site.A");
    auto& npc = *site->Npc.Lock();
    auto* cache = world.Cache().get();
    // One row of the table: the quests held and the marks expected. The number matters only where
    // tip is true, and the mark only where questMark is true.
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<QM::PlayerQuest>> quests;
        bool tip, important, questMark, light;
        int number, mark;
    };
    // Taken from a fresh SiteInfo, so the expected sprite index follows the default favourite food
    // instead of repeating a number.
    const int sushi = static_cast<int>(QM::SiteInfo().FavFood);
    // In the first row two of the three quests are completed, so the tip shows 2 and not 3, and
    // the light is on. In the third row nothing is completed, so the tip falls back to the one
    // quest held, drawn with the plain background. The second row holds two unfinished quests and
    // expects no tip at all, only the quest mark.
    const Case cases[] = {
        {"completed counted as important beside side quests",
         {Held("Q.Side", 1, 0), Held("Q.Main", 1, 1), Held("Q.Reward", 1, 1)}, true, true, true, true, 2, 0},
        {"the side mark wins over the main mark", {Held("Q.Side", 1, 0), Held("Q.Main", 1, 0)}, false, false, true, false, 0,
         sushi},
        {"the number of quests, plain", {Held("Q.Reward", 1, 0)}, true, false, false, false, 1, 0},
        {"no quests, no marks", {}, false, false, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three keys are removed before each row, or quests of the row before would still
        // count. Some of them aren't held at that moment, so removing an absent quest has to be
        // harmless.
        for (const auto& key : {"Q.Main", "Q.Side", "Q.Reward"}) cache->RemoveQuest(String(key), true);
        for (const auto& q : c.quests) cache->UpdateQuest(q, true);
        site->UpdateDisplay();
        // The NPC and the picture depend on the site being opened, not on its quests: they stay
        // visible even in the row without any.
        EXPECT_TRUE(NpcShown(*site));
        EXPECT_TRUE(Shown(site->Background));
        EXPECT_FALSE(Shown(site->LockedFog));
        EXPECT_EQ(Shown(npc.NumTipsGroup), c.tip);
        if (c.tip) {
            EXPECT_EQ(npc.NumTipsText.Lock()->text(), String(std::to_string(c.number)));
            EXPECT_EQ(Sprite(npc.NumTipsBG), c.important ? Gui_NpcIconBehavior::ImportantTip : Gui_NpcIconBehavior::PlainTip);
        }
        EXPECT_EQ(Shown(npc.QuestIcon), c.questMark);
        if (c.questMark) {
            EXPECT_EQ(Sprite(npc.QuestIcon), c.mark);
        }
        EXPECT_EQ(npc.QuestLight.Lock()->LightEnabled(), c.light);
    }
    EXPECT_EQ(npc.NpcId, String("Npc.A"));
    EXPECT_EQ(fired.back(), "NpcIconUpdated Npc.A");

    // A new quest shows the new mark; the quest events redraw.
    cache->UpdateQuest(Held("Q.Side", 1, 0, true), true);
    // No direct UpdateDisplay call follows, so the mark can only come from a redraw set off by the
    // cache update or by this event.
    Rexes::QuestIsNewUpdated().Invoke(String("Q.Side"));
    EXPECT_TRUE(Shown(npc.NewIcon));
}

TEST_F(Sites, LockedSitesShowFogOrPictureWithoutNpcAndUnlockSkipsRedraws) {
    defs.Site("Site.Fog", "Npc.F")->FogEnabled = true;
    defs.Site("Site.Plain", "Npc.P");
    defs.Site("Site.NoNpc", "");
    // This player has opened none of the sites, so all three start locked and differ only in their
    // fog setting and NPC.
    LogIn(Player());
    auto fog = SiteView("Site.Fog");
    EXPECT_FALSE(Shown(fog->Background));
    EXPECT_TRUE(Shown(fog->LockedFog));
    EXPECT_FALSE(NpcShown(*fog));
    EXPECT_FALSE(Shown(fog->UnlockedObjects));
    auto plain = SiteView("Site.Plain");
    EXPECT_TRUE(Shown(plain->Background));
    EXPECT_FALSE(Shown(plain->LockedFog));
    EXPECT_FALSE(NpcShown(*plain));
    auto noNpc = SiteView("Site.NoNpc");
    // A site without an NPC key is reported in the log, exactly once, and building its view still
    // goes through.
    EXPECT_EQ(world.LinesContaining(Platform::LogType::Error, "Site npc is empty : Site.NoNpc"), 1);

    // Opened meanwhile: the animation draws the opened site first, then
    // skips redraws until the fog has gone.
    world.Cache()->Data()->OpenedSites.push_back(String("Site.Fog"));
    fog->DoSiteUnlockAnimation();
    EXPECT_TRUE(fog->Animating());
    EXPECT_TRUE(NpcShown(*fog));
    EXPECT_TRUE(Shown(fog->LockedFog));
    // With the site taken out again, a real redraw would hide the NPC. That the NPC stays visible
    // proves that UpdateDisplay was skipped during the animation.
    world.Cache()->Data()->OpenedSites.clear();
    fog->UpdateDisplay();
    EXPECT_TRUE(NpcShown(*fog));
    // The time is taken from the view's own delay and fade, plus a tenth of a second so that the
    // last frame of the fade has surely passed.
    world.RunFor(Gui_SiteBehavior::UnlockDelay + Gui_SiteBehavior::UnlockFade + 0.1);
    EXPECT_FALSE(fog->Animating());
    EXPECT_FALSE(Shown(fog->LockedFog));
    EXPECT_NEAR(fog->Background.Lock()->GraphicColor.a, 1.0f, 1e-4);
}

TEST_F(Sites, PressMovesTheShipOnceAndPlaysTheNewestSiteIntroFirst) {
    defs.Site("Site.B", "Npc.B");
    defs.Site("Site.Home", "Npc.H");
    for (const auto& key : {"Q.Old", "Q.Newest", "Q.Done"}) {
        auto info = defs.Quest(key);
        info->OwnerSite = String("Site.B");
        info->SiteIntroDialog = String(std::string("Intro.") + key);
        defs.Dialog(std::string("Intro.") + key);
    }
    // All three quests are new and have an intro. The completed one started last, at 300, but is
    // passed over; of the other two, 200 beats 100, so the intro of Q.Newest is expected.
    auto player = Player({Held("Q.Old", 1, 0, true, 100), Held("Q.Newest", 1, 0, true, 200),
                          Held("Q.Done", 1, 1, true, 300)});
    player->OpenedSites = {String("Site.B"), String("Site.Home")};
    player->ShipPosition = std::make_shared<QM::ShipPositionItem>();
    player->ShipPosition->Type = QM::ShipPositionTypes::Site;
    // The ship starts at another site, so the first press has to move it.
    player->ShipPosition->Key = String("Site.Home");
    LogIn(player);
    auto site = SiteView("Site.B");
    // Building the view may already have fired icon updates; they are dropped so that the list
    // below holds only what the press caused.
    fired.clear();

    site->HandleButtonClick();
    EXPECT_EQ(Rexes::LastClickedSite().Value(), String("Site.B"));
    EXPECT_EQ(fired, (std::vector<std::string>{"GuiTypes.ktype|SiteClicked", "ShipPositionUpdated"}));
    auto intro = world.mapper.Last<CM::DialogSequenceVo>();
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->Dialog, Tessil::DataStorage::GetObject<Varnik::Functions::DialogSequenceInfo>(String("Intro.Q.Newest")));
    // While an intro is pending no dialog is requested. The request comes from the intro's
    // callback, run next.
    EXPECT_TRUE(world.mapper.Of<CM::SiteDialogVo>().empty());
    RunAction(intro->CallBack);
    ASSERT_EQ(world.mapper.Of<CM::SiteDialogVo>().size(), 1u);
    EXPECT_EQ(world.mapper.Last<CM::SiteDialogVo>()->Site,
              Tessil::DataStorage::GetObject<QM::SiteInfo>(String("Site.B")));
    // The cache has the new position before the test waits for the server, so the move is not held
    // back until the request is answered.
    EXPECT_EQ(world.Cache()->Data()->ShipPosition->Key, String("Site.B"));
    ASSERT_TRUE(world.RunUntil([&] { return world.gameServer.Count("UpdateShipPosition on channel 2") == 1; }));

    // Where the ship stands: no request and no ship update, but the dialog.
    fired.clear();
    world.mapper.Clear();
    // Both marks have to go: with only the first cleared, the intro of Q.Old would be next in
    // line. Q.Done may stay new, since it is completed.
    world.Cache()->GetQuest(String("Q.Newest"))->IsNew = false;
    world.Cache()->GetQuest(String("Q.Old"))->IsNew = false;
    site->HandleButtonClick();
    EXPECT_EQ(fired, std::vector<std::string>{"GuiTypes.ktype|SiteClicked"});
    EXPECT_EQ(world.mapper.Of<CM::SiteDialogVo>().size(), 1u);
    EXPECT_TRUE(world.mapper.Of<CM::DialogSequenceVo>().empty());
    // A request that must not come can't be waited for, so the test allows some time and expects
    // the count not to rise above one.
    EXPECT_FALSE(world.HappensSoon([&] { return world.gameServer.Count("UpdateShipPosition on channel 2") > 1; }));

    auto missing = SiteView("Site.Missing");
    world.mapper.Clear();
    missing->HandleButtonClick();
    EXPECT_EQ(world.LinesContaining(Platform::LogType::Error, "Site not found : Site.Missing"), 1);
    // An unknown site ends with the log line: neither an intro nor a dialog is requested.
    EXPECT_TRUE(world.mapper.All().empty());
}

// ---- the site dialog

class SiteDialogs : public Sites {
protected:
    // Opens the dialog by way of the mapper, as a press on the site does, and not by calling the
    // component.
    void Open(const std::string& site) {
        auto vo = std::make_shared<CM::SiteDialogVo>();
        vo->Site = Tessil::DataStorage::GetObject<QM::SiteInfo>(String(site));
        Tessil::Dez::Mapping::DezMapper::Global()->Handle(vo);
    }
    // Changes the shared default configuration itself, so it needs one to exist, and what it sets
    // stays for later reads in the test.
    void SetBankingMax(int32_t max) {
        auto config = Varnik::Model::PlayerConfig::Default();
        ASSERT_TRUE(config);
        config->CurrencyBankingMax = max;
    }
};

TEST_F(SiteDialogs, RowsNewestFirstCutToTheRowsAndFaultyRecordsOpenNothing) {
    defs.Site("Site.C", "Npc.C");
    std::vector<std::shared_ptr<QM::PlayerQuest>> quests;
    // The starts are 0, 100 and 200 seconds. With two rows in the window, Q.C2 and Q.C1 are shown
    // and the oldest, Q.C0, is left out.
    for (int i = 0; i < 3; ++i) {
        const std::string key = "Q.C" + std::to_string(i);
        defs.Quest(key)->OwnerSite = String("Site.C");
        quests.push_back(Held(key, 1, 0, false, 100 * i));
    }
    LogIn(Player(quests));
    auto dialog = SiteWindow(2);
    Open("Site.C");
    EXPECT_EQ(dialog->SiteDataId(), String("Site.C"));
    EXPECT_TRUE(dialog->GetComponent<Varnik::Views::PopUpWindowComponent>()->IsPoppedUp());
    EXPECT_TRUE(Shown(dialog->QuestTitleText));
    EXPECT_EQ(dialog->QuestItems[0].Lock()->DisplayedData()->Quest, String("Q.C2"));
    EXPECT_EQ(dialog->QuestItems[1].Lock()->DisplayedData()->Quest, String("Q.C1"));
    // No banking currency: no chest.
    EXPECT_FALSE(Shown(dialog->BankingGroup));

    // The parameter's name is checked along with the type, which tells a null record apart from
    // the record without a site tried next.
    try {
        dialog->Open(nullptr);
        FAIL() << "a null record was taken";
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "value");
    }
    EXPECT_THROW(dialog->Open(std::make_shared<CM::SiteDialogVo>()), Tessil::NullReferenceException);
    // A record no collection holds has neither key nor id.
    auto loose = std::make_shared<CM::SiteDialogVo>();
    loose->Site = std::make_shared<QM::SiteInfo>();
    try {
        dialog->Open(loose);
        FAIL() << "a site without key was opened";
    } catch (const Tessil::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Site key is empty.");
    }
    // The dialog still shows the site opened first, so each faulty record was turned down before
    // it could replace anything.
    EXPECT_EQ(dialog->SiteDataId(), String("Site.C"));
    // Through the mapper the fault is logged, not thrown.
    Tessil::Dez::Mapping::DezMapper::Global()->Handle(loose);
    EXPECT_EQ(world.LinesContaining(Platform::LogType::Error, "Site key is empty."), 1);
}

TEST_F(SiteDialogs, ChestShowsFullAtTheMaximumAndOpensFromTheAmount) {
    auto site = defs.Site("Site.Bank", "Npc.Bank");
    site->BankingCurrency = Varnik::Model::CurrencyTypes::Gold;
    site->BankingAmount = 50;
    site->FavFood = Varnik::Model::PetFoodType::Sushi;
    auto player = Player();
    // 80 gold lies between the site's amount of 50 and the maximum of 100, set below: enough to
    // open the chest, but not enough to show it as full.
    player->Gold = 80;
    LogIn(player);
    SetBankingMax(100);
    auto dialog = SiteWindow();
    world.gameServer.Reply<P::OpenSiteChest, P::OpenSiteChestResult>([](const P::OpenSiteChest&) {
        auto result = std::make_shared<P::OpenSiteChestResult>();
        result->Rewards = std::make_shared<Varnik::Model::RewardInfo>();
        result->Rewards->Gold = 30;
        return result;
    });
    Open("Site.Bank");
    EXPECT_TRUE(Shown(dialog->BankingGroup));
    EXPECT_EQ(dialog->BankingChestTitleText.Lock()->Content.find("宝箱") != std::string::npos, true);
    EXPECT_EQ(dialog->BankingChestProgress.Lock()->PercentTxt.Lock()->Content, "80/100");
    // The button stays hidden because 80 is below 100, although the handler called below already
    // accepts the request.
    EXPECT_FALSE(Shown(dialog->BankingChestButton));
    EXPECT_FALSE(Shown(dialog->BankingChestOkIcon));
    EXPECT_EQ(Sprite(dialog->BankingFavFoodIcon), static_cast<int>(Varnik::Model::PetFoodType::Sushi));

    // Below the maximum but at the amount: the question, then the chest.
    ASSERT_TRUE(dialog->HandleOpenBankingChest());
    auto ask = world.mapper.Last<CM::YesNoDialogVo>();
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->Align, Varnik::Functions::Valigns::Top);
    // Up to here only the question has been asked; the request to the server is sent by the answer
    // yes.
    RunAction(ask->OnYes);
    ASSERT_TRUE(world.RunUntil([&] { return world.mapper.Last<CM::ChestGetVo>() != nullptr; }));
    EXPECT_EQ(world.gameServer.Count("OpenSiteChest on channel 1"), 1);
    EXPECT_EQ(world.mapper.Last<CM::ChestGetVo>()->Quality, Varnik::Model::ChestQuality::Quality4);

    // A maximum of 0 counts as full.
    SetBankingMax(0);
    dialog->UpdateBankingChest();
    EXPECT_TRUE(Shown(dialog->BankingChestButton));
    EXPECT_TRUE(Shown(dialog->BankingChestOkIcon));
    EXPECT_EQ(dialog->BankingChestButton.Lock()->Owner()->GetComponent<Tessil::LudraDez::IndexedImage>()->currentSprite,
              SiteDialog::ChestFull);
    // Below the amount nothing happens, whatever the maximum.
    world.Cache()->Data()->Gold = 49;
    world.mapper.Clear();
    EXPECT_FALSE(dialog->HandleOpenBankingChest());
    EXPECT_TRUE(world.mapper.All().empty());
}

TEST_F(SiteDialogs, ClaimRunsThePostClaimFlowOnceAndDropsLateReplies) {
    defs.Site("Site.D", "Npc.D");
    std::vector<std::string> completions;
    // This quest uses each stage of the flow: reward, outro, closing the window and two
    // completions. The other has only a completion, so the two together cover the longest and the
    // shortest path.
    auto rich = defs.Quest("Q.Rich");
    rich->OwnerSite = String("Site.D");
    rich->Reward = std::make_shared<Varnik::Model::RewardInfo>();
    rich->OutroDialog = String("Outro.Rich");
    rich->FinishClosePanel = true;
    rich->Completions.push_back(std::make_shared<RecordingCompletion>(&completions, "first"));
    rich->Completions.push_back(std::make_shared<RecordingCompletion>(&completions, "second"));
    defs.Dialog("Outro.Rich");
    auto plain = defs.Quest("Q.Plain");
    plain->OwnerSite = String("Site.D");
    plain->Completions.push_back(std::make_shared<RecordingCompletion>(&completions, "plain"));
    LogIn(Player({Held("Q.Rich", 1, 1, false, 200), Held("Q.Plain", 1, 1, false, 100)}));
    world.gameServer.Reply<P::ClaimQuestReward, P::ClaimQuestRewardResult>([](const P::ClaimQuestReward& r) {
        auto result = std::make_shared<P::ClaimQuestRewardResult>();
        // The reward object is present in both answers; for Q.Plain it is just left without gold,
        // which is the empty reward checked further down.
        result->Rewards = std::make_shared<Varnik::Model::RewardInfo>();
        if (r.Quest == String("Q.Rich")) result->Rewards->Gold = 10;
        return result;
    });
    auto dialog = SiteWindow();
    auto window = dialog->GetComponent<Varnik::Views::PopUpWindowComponent>();
    Open("Site.D");
    auto row = dialog->QuestItems[0].Lock();
    ASSERT_EQ(row->DisplayedData()->Quest, String("Q.Rich"));

    // Raises the row's own request event directly, so the claim starts without going through the
    // detail window.
    row->ClaimRewardRequired.Invoke(row.get());
    ASSERT_TRUE(world.RunUntil([&] { return world.mapper.Last<CM::ChestGetVo>() != nullptr; }));
    EXPECT_EQ(world.gameServer.Count("ClaimQuestReward on channel 1"), 1);
    auto chest = world.mapper.Last<CM::ChestGetVo>();
    EXPECT_EQ(chest->Quality, Varnik::Model::ChestQuality::Quality4);
    EXPECT_EQ(chest->Reward->Gold, 10);
    EXPECT_TRUE(window->IsPoppedUp());
    EXPECT_TRUE(completions.empty());
    RunAction(chest->CallBack);
    // The window closes at once; the completions wait for the outro.
    auto outro = world.mapper.Last<CM::DialogSequenceVo>();
    ASSERT_TRUE(outro);
    world.RunFor(1);
    EXPECT_FALSE(window->IsPoppedUp());
    EXPECT_TRUE(completions.empty());
    RunAction(outro->CallBack);
    // The number is the completion's position in the quest's list, so this proves both the order
    // and that each ran once.
    EXPECT_EQ(completions, (std::vector<std::string>{"first 0", "second 1"}));

    // An empty reward skips the chest window: the completions run at once.
    Open("Site.D");
    world.mapper.Clear();
    auto plainRow = dialog->QuestItems[1].Lock();
    ASSERT_EQ(plainRow->DisplayedData()->Quest, String("Q.Plain"));
    plainRow->ClaimRewardRequired.Invoke(plainRow.get());
    // Two entries came from Q.Rich, so the third marks the end of this claim. Its index is 0
    // because counting starts anew for each quest.
    ASSERT_TRUE(world.RunUntil([&] { return completions.size() == 3; }));
    EXPECT_EQ(completions.back(), "plain 0");
    EXPECT_TRUE(world.mapper.Of<CM::ChestGetVo>().empty());

    // A reply after the dialog is gone is dropped. The dialog goes at the end
    // of the frame, so the reply is held until then: read within that frame
    // it would still find the dialog.
    world.mapper.Clear();
    world.gameServer.Server().HoldReplies(true);
    row->ClaimRewardRequired.Invoke(row.get());
    world.engine->Destroy(dialog->Owner());
    world.Step();
    // This is the third claim of the test, after one for each quest. Waiting until the server has
    // taken it makes sure that a reply exists to be held back.
    ASSERT_TRUE(world.RunUntil([&] { return world.gameServer.TakenCount<P::ClaimQuestReward>() == 3; }));
    world.gameServer.Server().HoldReplies(false);
    world.gameServer.Server().ReleaseReplies();
    // Once channel 1 is free the reply has been dealt with, so a chest window would have been
    // requested by now. Checking earlier could pass merely because the reply was still on its way.
    ASSERT_TRUE(world.RunUntil([&] { return !world.GameClient()->IsChannelBusy(1); }));
    EXPECT_TRUE(world.mapper.Of<CM::ChestGetVo>().empty());
}

TEST_F(SiteDialogs, PreviewLeavesTheSlotOfAnUnknownPetEmpty) {
    auto site = defs.Site("Site.E", "Npc.E");
    site->BankingCurrency = Varnik::Model::CurrencyTypes::Gold;
    site->FavFood = Varnik::Model::PetFoodType::Sushi;
    // The unknown pet stands in the middle on purpose of the check: a dialog that closed the gap
    // would show the third pet in the second slot.
    site->PreviewPets = {String("Pet.Tabby"), String("Pet.Nobody"), String("Pet.Corgi")};
    LogIn(Player());
    auto root = Root("PreviewCanvas");
    root->AddComponent<Varnik::Views::WindowManagerComponent>();
    auto object = Child(*root, "Preview");
    object->AddComponent<Varnik::Views::PopUpWindowComponent>();
    auto preview = object->AddComponent<SiteChestPreviewDialog>();
    preview->Icon = Indexed(*object, "Icon", 12);
    preview->CloseButton = ButtonPart(*object, "Close");
    for (int i = 0; i < 4; ++i) {
        auto card = world.engine->Templates().Instantiate("ItemPrefabs/PetCard", object.get());
        ASSERT_TRUE(card);
        preview->Cards.emplace_back(card->GetComponent<Gui_CardItemBehavior>());
    }
    Wake(root);
    auto dialog = SiteWindow();
    Open("Site.E");
    dialog->HandlePreview();
    auto vo = world.mapper.Last<CM::SiteChestPreviewDialogVo>();
    ASSERT_TRUE(vo);
    world.Step();
    // The list keeps all three keys, the unknown one included; only its card stays hidden.
    EXPECT_EQ(preview->Pets(), site->PreviewPets);
    EXPECT_EQ(Sprite(preview->Icon), static_cast<int>(Varnik::Model::PetFoodType::Sushi));
    // The second slot is empty because its pet is unknown, the fourth because there are only three
    // pets for four cards.
    const bool shown[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shown(preview->Cards[i]), shown[i]);
    }
    auto first = preview->Cards[0].Lock()->DisplayedData();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Pet, String("Pet.Tabby"));
    // The preview shows the pet as new and at level 1, in the Show state.
    EXPECT_TRUE(first->IsNew);
    EXPECT_EQ(first->Level, 1);
    EXPECT_EQ(preview->Cards[0].Lock()->UseState(), Varnik::ClientModel::CardUseState::Show);
}

}  // namespace
