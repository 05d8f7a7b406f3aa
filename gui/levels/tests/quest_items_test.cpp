// The quest marker, the site's quest row, the detail window with its progress
// rows and reward cards, the pulsing light and the quest notice, in the
// logged-in world over the loopback game server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/types/Results.h"
#include "gui/levels/QuestNoticeTips.h"
#include "gui/levels/tests/QuestWorld.h"
#include "model/definitions/RewardInfo.h"
#include "platform/engine/Tweens.h"
#include "protocol/QuestMessages.h"
#include "texts/QuestEnumTexts.h"

namespace {

using namespace QuestTest;
using Varnik::Client::Rexes;
namespace CM = Varnik::ClientModel;
namespace P = Varnik::Protocol;

// As a plain function it is preferred over the template below for SceneObject handles, which have
// their own active flag and need no Owner().
bool Shown(const Platform::Handle<SceneObject>& part) { return part.Lock() && part.Lock()->ActiveSelf(); }
template <class T>
bool Shown(const Platform::Handle<T>& part) {
    // For a component the owner's flag decides. A missing component or owner counts as not shown.
    return part.Lock() && part.Lock()->Owner() && part.Lock()->Owner()->ActiveSelf();
}
// Expects a living part with an IndexedImage and does not check for either.
int Sprite(const Platform::Handle<SceneObject>& part) {
    return part.Lock()->GetComponent<Tessil::LudraDez::IndexedImage>()->currentSprite;
}
// Callback() gives the delegate and the second pair of brackets runs it. A missing action fails
// the test here, but ends only this helper.
void RunAction(const CM::Action& action) {
    ASSERT_TRUE(action && action->Callback());
    action->Callback()();
}

// Amounts left at 0 give no reward card: Reward(0) is an empty reward, while Reward(100, 5, 3)
// holds three kinds.
std::shared_ptr<Varnik::Model::RewardInfo> Reward(int gold, int diamond = 0, int ring = 0) {
    auto reward = std::make_shared<Varnik::Model::RewardInfo>();
    reward->Gold = gold;
    reward->Diamond = diamond;
    reward->Ring = ring;
    return reward;
}

// Records what the widgets send out: fired takes quest events with their key in order of arrival,
// and sounds takes the sound keys. The tests compare whole lists, so an unexpected extra event
// fails them too.
class QuestItems : public QuestWorld {
protected:
    void SetUp() override {
        // Gives an answer to the report that a new quest has been seen, which clicking a new quest
        // sends to the server.
        world.gameServer.Reply<P::UpdateQuestIsNew, Tessil::EmptyResult>(std::make_shared<Tessil::EmptyResult>());
        keep.push_back(Rexes::RequestStartQuestSideLevel().AddActionListener(
            [this](String key) { fired.push_back("StartSideLevel " + key.str()); }));
        keep.push_back(Rexes::QuestIsNewUpdated().AddActionListener(
            [this](String key) { fired.push_back("IsNewUpdated " + key.str()); }));
        // Kept apart from fired, so that a sound does not disturb the exact comparisons of quest
        // events.
        keep.push_back(Rexes::PlaySound().AddActionListener([this](String key) { sounds.push_back(key.str()); }));
    }
    // Counts the reports that reached the server. They arrive some time after the click, so the
    // tests wait for the count with RunUntil.
    int SeenMarks() { return world.gameServer.Count("UpdateQuestIsNew on channel 2"); }

    // Keeps the listeners registered for the length of the test.
    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;
    std::vector<std::string> fired;
    std::vector<std::string> sounds;
};

// ---- progress rows

TEST_F(QuestItems, ProgressRowShowsTitleBarTextAndDoneMark) {
    LogIn(Player());
    auto root = Root("Rows");
    auto row = ProgressRow(*root, "Row");
    Wake(root);
    // Taken from the same text table that the row uses, so the test does not depend on the
    // wording.
    const std::string levelText = Varnik::QuestModel::Texts::GameModeConditionsText::GetText(QM::GameModeConditions::Level);
    // The first fields set up the condition item and its progress; title, text, bar and ok are
    // what the row must then show.
    struct Case {
        const char* name;
        bool prefix, percent, completed;
        int32_t value, max;
        std::string title, text;
        float bar;
        bool ok;
    };
    // Text and bar are worked out separately. For 999 of 1000 the text is floored from 99.9 to 99%
    // while the bar keeps 0.999. A completed item at 3 of 10 still reads 3/10 but fills the bar to
    // 1.0, and -3 is shown as 0.
    const Case cases[] = {
        {"negative shows 0", false, false, false, -3, 10, "", "0/10", 0.0f, false},
        {"completed is full whatever its number", false, false, true, 3, 10, "", "3/10", 1.0f, true},
        {"percent floors", false, true, false, 999, 1000, "", "99%", 0.999f, false},
        {"only the game-mode text", true, false, false, 5, 10, levelText, "5/10", 0.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = std::make_shared<QM::QuestConditionItem>();
        // The mode is the same in all cases, so DisplayGameModePrefix alone decides whether the
        // title holds its text.
        item->GameMode = QM::GameModeConditions::Level;
        item->DisplayGameModePrefix = c.prefix;
        item->PercentMode = c.percent;
        item->ValueMax = c.max;
        // Must come before UpdateProgress: the maximum and the percent mode come from the item,
        // the current value from the progress.
        row->PerformDisplay(item);
        auto progress = std::make_shared<QM::PlayerQuestProgress>();
        progress->Progress = c.value;
        progress->Completed = c.completed;
        row->UpdateProgress(progress);
        EXPECT_EQ(row->TitleText.Lock()->Content, c.title);
        EXPECT_EQ(row->Progress.Lock()->PercentTxt.Lock()->Content, c.text);
        EXPECT_NEAR(row->Progress.Lock()->Slider.Lock()->FillAmount(), c.bar, 1e-6);
        EXPECT_EQ(Shown(row->OkIcon), c.ok);
    }
    // Caught by hand because the test also checks the parameter name. FAIL is reached only if
    // nothing was thrown.
    try {
        row->UpdateProgress(nullptr);
        FAIL() << "a null progress was taken";
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "questProgress");
    }
}

// ---- site quest rows

TEST_F(QuestItems, CompletedFastClaimRowClaimsAtOnceAfterTheIntroOfANewQuest) {
    defs.Quest("Q.Fast")->FastClaim = true;
    auto fastNewInfo = defs.Quest("Q.FastNew");
    fastNewInfo->FastClaim = true;
    fastNewInfo->IntroDialog = String("Dialog.Intro");
    defs.Dialog("Dialog.Intro");
    // After the key come the number of condition items, how many of them are completed and whether
    // the quest is new, so both quests here are complete.
    auto fast = Held("Q.Fast", 1, 1);
    auto fastNew = Held("Q.FastNew", 1, 1, true);
    LogIn(Player({fast, fastNew}));
    auto root = Root("Rows");
    auto row = QuestRow(*root, "Row");
    int claims = 0;
    // The event passes the row itself, which lets a listener that serves several rows tell which
    // one was clicked.
    row->ClaimRewardRequired.Add([&](Gui_QuestItemBehavior* sender) {
        EXPECT_EQ(sender, row.get());
        ++claims;
    });
    Wake(root);

    row->PerformDisplay(fast);
    EXPECT_EQ(Sprite(row->Background), Gui_QuestItemBehavior::CompletedSprite);
    // A fast-claim quest shows the completed background without the done mark, unlike the ordinary
    // completed quest in the next test, which has both.
    EXPECT_FALSE(Shown(row->OkIcon));
    row->HandleClick();
    EXPECT_EQ(claims, 1);
    // The click claimed directly, so no detail window was asked for.
    EXPECT_TRUE(world.mapper.Of<CM::QuestDetailDialogVo>().empty());

    row->PerformDisplay(fastNew);
    EXPECT_TRUE(Shown(row->NewIcon));
    // The first click on a new quest clears IsNew, announces it and opens the intro. The claim has
    // to wait for the end of the intro, so claims stays at 1 until the intro's callback runs.
    row->HandleClick();
    EXPECT_FALSE(fastNew->IsNew);
    EXPECT_FALSE(Shown(row->NewIcon));
    EXPECT_EQ(fired, std::vector<std::string>{"IsNewUpdated Q.FastNew"});
    auto intro = world.mapper.Last<CM::DialogSequenceVo>();
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->Dialog, Tessil::DataStorage::GetObject<Varnik::Functions::DialogSequenceInfo>(String("Dialog.Intro")));
    EXPECT_EQ(claims, 1);
    RunAction(intro->CallBack);
    EXPECT_EQ(claims, 2);
    // The quest-seen report travels to the server on its own, so it may arrive after the claim.
    EXPECT_TRUE(world.RunUntil([&] { return SeenMarks() == 1; }));
}

// One row is drawn with three quests in turn, so each drawing must also remove the marks of the
// one before.
TEST_F(QuestItems, RowMarksFollowTheQuestAndItsDetailsAnswerThroughTheRowEvents) {
    auto site = defs.Site("Site.Row", "Npc.Row");
    site->FavFood = Varnik::Model::PetFoodType::Sushi;
    auto side = defs.Quest("Q.Side", QM::QuestTypes::SideQuest);
    // Leads the row to the site, whose favourite food gives the side quest its icon.
    side->OwnerSite = String("Site.Row");
    // Makes the row show the overall percentage, which the main quest below is drawn without.
    side->ShowTotalPercentage = true;
    defs.Quest("Q.Main", QM::QuestTypes::MainQuest, 2);
    auto sideQuest = Held("Q.Side", 1, 0);
    auto mainQuest = Held("Q.Main", 2, 2);
    LogIn(Player({sideQuest, mainQuest}));
    auto root = Root("Rows");
    auto row = QuestRow(*root, "Row");
    std::vector<std::string> events;
    row->NavigateRequired.Add([&](Gui_QuestItemBehavior*) { events.push_back("navigate"); });
    row->ClaimRewardRequired.Add([&](Gui_QuestItemBehavior*) { events.push_back("claim"); });
    Wake(root);

    row->PerformDisplay(mainQuest);
    // Main quests use the first sprite; side quests use the food's enum value.
    EXPECT_EQ(Sprite(row->QuestTypeIcon), 0);
    EXPECT_TRUE(row->QuestLight.Lock()->LightEnabled());
    EXPECT_EQ(Sprite(row->Background), Gui_QuestItemBehavior::CompletedSprite);
    EXPECT_TRUE(Shown(row->OkIcon));
    EXPECT_FALSE(Shown(row->Progress));

    // A redraw never depends on the look before it.
    row->PerformDisplay(sideQuest);
    EXPECT_TRUE(Shown(row->QuestTypeIcon));
    EXPECT_EQ(Sprite(row->QuestTypeIcon), static_cast<int>(Varnik::Model::PetFoodType::Sushi));
    EXPECT_FALSE(row->QuestLight.Lock()->LightEnabled());
    EXPECT_EQ(Sprite(row->Background), Gui_QuestItemBehavior::InProgressSprite);
    EXPECT_FALSE(Shown(row->OkIcon));
    EXPECT_TRUE(Shown(row->Progress));
    EXPECT_EQ(row->Progress.Lock()->PercentTxt.Lock()->Content, "20%");

    row->HandleClick();
    auto detail = world.mapper.Last<CM::QuestDetailDialogVo>();
    ASSERT_TRUE(detail);
    // The window receives the same quest object that the row holds, so a change to it is seen by
    // both.
    EXPECT_EQ(detail->Quest, sideQuest);
    // The row gives the window callbacks that raise its own events. Running them in this order
    // must give navigate and then claim, with nothing in between.
    RunAction(detail->NavigateCallBack);
    RunAction(detail->ClaimCallBack);
    EXPECT_EQ(events, (std::vector<std::string>{"navigate", "claim"}));

    // A quest without definition leaves the row without marks; presses do nothing.
    world.mapper.Clear();
    // The message list was cleared just before, so an empty list at the end speaks for this
    // quest's click alone.
    row->PerformDisplay(Held("Q.Unknown", 1, 1));
    EXPECT_FALSE(Shown(row->Background));
    EXPECT_FALSE(Shown(row->QuestTypeIcon));
    row->HandleClick();
    EXPECT_TRUE(world.mapper.All().empty());
}

// ---- the detail window

TEST_F(QuestItems, DetailWindowCutsRewardsToItsSlotsAndForgetsTheHeading) {
    auto rich = defs.Quest("Q.Rich", QM::QuestTypes::MainQuest, 2);
    // Gold, diamond and ring make three kinds, while the window built below has two reward slots,
    // so one must be left out.
    rich->Reward = Reward(100, 5, 3);
    defs.Quest("Q.Poor")->Reward = Reward(0);
    auto richQuest = Held("Q.Rich", 2, 1);
    auto poorQuest = Held("Q.Poor", 1, 0);
    LogIn(Player({richQuest, poorQuest}));
    // Built with three progress rows and two reward slots: more rows than any quest here needs,
    // and fewer slots than the rich reward needs.
    auto dialog = Detail(3, 2);
    // Sends the message through the global mapper, so this also tests that the window is
    // registered to receive it. Later tests call Open directly.
    auto open = [&](const std::shared_ptr<QM::PlayerQuest>& quest) {
        auto vo = std::make_shared<CM::QuestDetailDialogVo>();
        vo->Quest = quest;
        world.mapper.Clear();
        Tessil::Dez::Mapping::DezMapper::Global()->Handle(vo);
    };

    open(richQuest);
    EXPECT_EQ(dialog->Quest(), richQuest);
    EXPECT_TRUE(Shown(dialog->RewardTitleText));
    EXPECT_EQ(dialog->RewardCardCount(), 2u);
    EXPECT_TRUE(Shown(dialog->RewardIcons[0]));
    EXPECT_TRUE(Shown(dialog->RewardIcons[1]));
    // One row per condition item, the third row unused.
    EXPECT_TRUE(Shown(dialog->ProgressItems[0]));
    EXPECT_TRUE(Shown(dialog->ProgressItems[1]));
    EXPECT_FALSE(Shown(dialog->ProgressItems[2]));
    // Held made two items with one completed, and the completed one is in the first row.
    EXPECT_TRUE(dialog->ProgressItems[0].Lock()->OkIcon.Lock()->ActiveSelf());

    // The same window is used again, so the heading, the cards and the second row left by the rich
    // quest have to disappear.
    open(poorQuest);
    EXPECT_FALSE(Shown(dialog->RewardTitleText));
    EXPECT_EQ(dialog->RewardCardCount(), 0u);
    EXPECT_FALSE(Shown(dialog->RewardIcons[0]));
    EXPECT_FALSE(Shown(dialog->ProgressItems[1]));

    // A quest without definition: an empty window without buttons.
    open(Held("Q.Unknown", 1, 1));
    EXPECT_FALSE(Shown(dialog->MainButton));
    EXPECT_FALSE(Shown(dialog->ProgressItems[0]));
    EXPECT_FALSE(Shown(dialog->DebugClaimButton));
}

TEST_F(QuestItems, MainButtonCaptionAndRoad) {
    // Defines the level behind SideLevelKey, to which several quests below are bound.
    defs.SideLevel();
    defs.Quest("Q.Done");
    auto enter = defs.Quest("Q.Enter");
    enter->BindingSideLevel = String(SideLevelKey);
    auto go = defs.Quest("Q.Goto");
    go->BindingSideLevel = String(SideLevelKey);
    // The location is what separates Q.Goto from Q.Enter: both bind the side level, but with a
    // location the button leads there instead of starting the level.
    go->BindingLocation = String("Locator_1");
    auto locked = defs.Quest("Q.Locked");
    locked->BindingSideLevel = String(SideLevelKey);
    locked->BindingLocation = String("Locator_2");
    auto level = std::make_shared<Varnik::Model::LvCondition_CharacterLevel>();
    // Far above the level of the test player, so the condition fails and the quest counts as
    // locked.
    level->Level = 99;
    locked->PreConditions.push_back(level);
    defs.Quest("Q.Challenge")->GuideToChallenge = true;
    defs.Quest("Q.Nothing");
    LogIn(Player());
    auto dialog = Detail();
    auto window = dialog->GetComponent<Varnik::Views::PopUpWindowComponent>();

    // done is the number of completed items out of one, so 1 means a finished quest and 0 an open
    // one.
    struct Case {
        const char* quest;
        int done;
        bool shown;
        std::string caption;
    };
    // Completion brings the claim caption. Among the open quests, a side level alone gives the
    // enter caption; a location or GuideToChallenge gives the go-to caption. With none of these
    // there is no button.
    const Case cases[] = {{"Q.Done", 1, true, "领取"},   {"Q.Enter", 0, true, "进入"},     {"Q.Goto", 0, true, "前往"},
                          {"Q.Challenge", 0, true, "前往"}, {"Q.Nothing", 0, false, ""}};
    // Grows over the whole test, so each comparison below also shows that the steps since the last
    // one added nothing else.
    std::vector<std::string> calls;
    auto open = [&](const std::string& key, int done) {
        auto vo = std::make_shared<CM::QuestDetailDialogVo>();
        vo->Quest = Held(key, 1, done);
        vo->NavigateCallBack = Varnik::ClientModel::Action(Tessil::Box(Tessil::Delegate<void()>([&] { calls.push_back("navigate"); })));
        vo->ClaimCallBack = Varnik::ClientModel::Action(Tessil::Box(Tessil::Delegate<void()>([&] { calls.push_back("claim"); })));
        dialog->Open(vo);
        world.Step();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quest);
        open(c.quest, c.done);
        EXPECT_EQ(Shown(dialog->MainButton), c.shown);
        // With the button hidden its caption is of no interest and is not compared.
        if (c.shown) {
            EXPECT_EQ(dialog->MainButtonText.Lock()->Content, c.caption);
        }
    }

    // Enter starts the side level and leaves the window open.
    open("Q.Enter", 0);
    dialog->HandleButtonClick();
    // Starting a side level goes out as a Rexes event with the quest's key, not through the
    // navigate callback.
    EXPECT_EQ(fired, std::vector<std::string>{"StartSideLevel Q.Enter"});
    EXPECT_TRUE(window->IsPoppedUp());
    // Goto on a locked quest shows the condition's dialog and stays open.
    open("Q.Locked", 0);
    dialog->HandleButtonClick();
    EXPECT_EQ(okMessages.size(), 1u);
    EXPECT_TRUE(window->IsPoppedUp());
    // The quest stays with the window, so the player can press again once the condition is met.
    EXPECT_TRUE(dialog->Quest());
    EXPECT_TRUE(calls.empty());
    // Goto on an open one closes, keeps the quest and navigates.
    open("Q.Goto", 0);
    dialog->HandleButtonClick();
    // The first callback in the list: neither Enter nor the locked quest reached it.
    EXPECT_EQ(calls, std::vector<std::string>{"navigate"});
    EXPECT_TRUE(dialog->Quest());
    // Claim forgets the quest, closes and claims; a second press does nothing.
    open("Q.Done", 1);
    dialog->HandleButtonClick();
    // The first press has already let go of the quest, so this one finds nothing to claim and the
    // list below holds a single claim. It guards against a double click claiming twice.
    dialog->HandleButtonClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"navigate", "claim"}));
    EXPECT_FALSE(dialog->Quest());
    // Closing takes some time, so the window is checked after a second and not right after the
    // press.
    world.RunFor(1);
    EXPECT_FALSE(window->IsPoppedUp());
}

TEST_F(QuestItems, DebugClaimShowsOnlyForPlayersWhoMayChangeCurrencies) {
    defs.Quest("Q.Open");
    auto player = Player();
    // This right alone brings up the debug button for the player.
    player->Authority.push_back(Varnik::Model::DevAuthority::ModifyCurrency);
    LogIn(player);
    auto dialog = Detail();
    int claims = 0;
    auto vo = std::make_shared<CM::QuestDetailDialogVo>();
    vo->Quest = Held("Q.Open", 1, 0);
    // Counts the claims. The same message is opened twice, so the two openings differ only in the
    // player's rights.
    vo->ClaimCallBack = Tessil::Box(Tessil::Delegate<void()>([&] { ++claims; }));
    dialog->Open(vo);
    EXPECT_TRUE(Shown(dialog->DebugClaimButton));
    // Whatever the quest's state.
    dialog->HandleDebugClaim();
    // The quest has no completed item, yet the debug claim goes through.
    EXPECT_EQ(claims, 1);

    // The right is removed from the cached player, and the window looks at it on opening, so it
    // has to be opened again for the button to go.
    world.Cache()->Data()->Authority.clear();
    dialog->Open(vo);
    EXPECT_FALSE(Shown(dialog->DebugClaimButton));
}

// ---- island markers

TEST_F(QuestItems, MarkerStartsTheSideLevelWhenLitAndOpensDetailsOtherwise) {
    defs.SideLevel();
    auto side = defs.Quest("Q.Island");
    side->BindingSideLevel = String(SideLevelKey);
    side->IntroDialog = String("Dialog.Island");
    defs.Dialog("Dialog.Island");
    auto locked = defs.Quest("Q.IslandLocked");
    locked->BindingSideLevel = String(SideLevelKey);
    auto level = std::make_shared<Varnik::Model::LvCondition_CharacterLevel>();
    // A level the test player does not have, which keeps this quest locked.
    level->Level = 99;
    locked->PreConditions.push_back(level);
    // Complete and new: new, so that the first click brings the intro, and complete, so that the
    // test covers claiming from the details.
    auto quest = Held("Q.Island", 1, 1, true);
    LogIn(Player({quest}));
    auto root = Root("Map");
    auto object = Child(*root, "Marker");
    auto marker = object->AddComponent<Gui_QuestIslandItemBehavior>();
    auto buttonObject = Indexed(*object, "Button", 5);
    marker->LevelButton = buttonObject->AddComponent<Platform::Button>();
    marker->Light = Child(*object, "Light")->AddComponent<Platform::Image>();
    marker->Lock = Child(*object, "Lock");
    marker->Finger = Child(*object, "Finger");
    Wake(root);
    // The sprite is set by waking alone, before any quest has been displayed.
    EXPECT_EQ(Sprite(buttonObject), Gui_QuestIslandItemBehavior::ButtonSprite);

    // A quest without definition: disabled and without lock.
    marker->PerformDisplay(Held("Q.Unknown", 1, 0));
    // The button is disabled, and the direct call to HandleButtonClick below shows that the
    // handler itself also ignores a missing definition.
    EXPECT_FALSE(marker->LevelButton.Lock()->Interactable);
    EXPECT_FALSE(Shown(marker->Lock));
    marker->HandleButtonClick();
    EXPECT_TRUE(world.mapper.All().empty());

    marker->PerformDisplay(Held("Q.IslandLocked", 1, 0));
    // A locked quest keeps its button usable; the lock is a separate mark on top.
    EXPECT_TRUE(marker->LevelButton.Lock()->Interactable);
    EXPECT_TRUE(Shown(marker->Lock));
    // A locked marker refuses the light. Nothing is remembered for the next quest either: the
    // click after the next PerformDisplay still acts as unlit.
    marker->SetHighlight(true);
    EXPECT_FALSE(Shown(marker->Light));

    marker->PerformDisplay(quest);
    EXPECT_FALSE(Shown(marker->Lock));
    // Unlit and new: marked seen, the intro, then the details.
    marker->HandleButtonClick();
    EXPECT_FALSE(quest->IsNew);
    EXPECT_EQ(fired, std::vector<std::string>{"IsNewUpdated Q.Island"});
    auto intro = world.mapper.Last<CM::DialogSequenceVo>();
    ASSERT_TRUE(intro);
    // The details wait for the intro to end and open from its callback.
    EXPECT_TRUE(world.mapper.Of<CM::QuestDetailDialogVo>().empty());
    RunAction(intro->CallBack);
    auto detail = world.mapper.Last<CM::QuestDetailDialogVo>();
    ASSERT_TRUE(detail);
    // A marker's details only close on Claim: the site's dialog claims.
    RunAction(detail->ClaimCallBack);
    RunAction(detail->NavigateCallBack);
    // The claim callback ran first and added nothing; navigating added the side level. Had
    // claiming raised an event, it would stand between these two.
    EXPECT_EQ(fired, (std::vector<std::string>{"IsNewUpdated Q.Island", "StartSideLevel Q.Island"}));
    EXPECT_TRUE(world.RunUntil([&] { return SeenMarks() == 1; }));

    // Lit: the side level at once.
    marker->SetHighlight(true);
    // Without the lock the highlight is accepted, and it changes what the next click does.
    EXPECT_TRUE(Shown(marker->Light));
    world.mapper.Clear();
    marker->HandleButtonClick();
    EXPECT_EQ(fired.back(), "StartSideLevel Q.Island");
    // Starting from a lit marker opens neither an intro nor a detail window.
    EXPECT_TRUE(world.mapper.All().empty());

    // The unlock animation grows the marker back and shows the finger.
    marker->DoUnlockAnimation();
    EXPECT_EQ(sounds.back(), "UI_LevelUnlock");
    // The finger waits for the end of the animation, so it must still be hidden right after the
    // start.
    EXPECT_FALSE(Shown(marker->Finger));
    // Runs a little past the duration, so the last step of the animation is surely done before
    // size and finger are checked.
    world.RunFor(Gui_QuestIslandItemBehavior::UnlockDuration + 0.1);
    EXPECT_TRUE(Shown(marker->Finger));
    EXPECT_NEAR(object->LocalScale().x, 1.0f, 1e-4);
    // A single event for all markers hides the finger, so no marker has to be known by the sender.
    Rexes::CloseAllQuestIslandFinger().Invoke();
    EXPECT_FALSE(Shown(marker->Finger));
}

// ---- light and notice

TEST_F(QuestItems, LightPulsesOncePerSpanWhileOn) {
    LogIn(Player());
    auto root = Root("Lights");
    auto light = LightPart(*root, "Light");
    Wake(root);
    auto* object = light->Owner();
    light->SetLightEnable(true);
    EXPECT_TRUE(object->ActiveSelf());
    world.Step();
    // One pulse is made of two tweens running together.
    EXPECT_EQ(world.engine->Tweens().ActiveCount(), 2);
    world.RunFor(light->ScaleDuration);
    // EndScale is added to the normal size of 1; it is not the final scale itself.
    EXPECT_NEAR(object->LocalScale().x, 1.0f + light->EndScale, 1e-3);
    // Together with the run before, this stops about 0.05 short of the span, so the second pulse
    // has not started. The 0.1 that follows carries the time over the edge.
    world.RunFor(light->EffectTimeSpan - light->ScaleDuration - 0.05);
    EXPECT_LT(light->Elapsed(), light->EffectTimeSpan);
    world.RunFor(0.1);
    // The next pulse restarts from the stored scale.
    EXPECT_LT(object->LocalScale().x, 1.5f);
    light->SetLightEnable(false);
    EXPECT_FALSE(object->ActiveSelf());
    // Switching off also ends the tweens, so nothing goes on scaling a hidden object.
    EXPECT_EQ(world.engine->Tweens().ActiveCount(), 0);
    EXPECT_FALSE(light->LightEnabled());
}

TEST_F(QuestItems, NoticeIgnoresTheFirstSecondThenRestartsOnEachEvent) {
    defs.Quest("Q.Notice");
    defs.Quest("Q.Quiet");
    LogIn(Player());
    auto root = Root("NoticeCanvas");
    auto object = Child(*root, "Notice");
    // The x of 10 is where the notice comes to rest. It is set before waking, and all the slide
    // checks below are measured from it.
    object->SetLocalPosition(Platform::Vector3(10, 20, 0));
    auto notice = object->AddComponent<QuestNoticeTips>();
    notice->IconSpace = Child(*object, "IconSpace");
    notice->CompleteText = TextPart(*object, "Text");
    notice->Highlight = Child(*object, "Highlight")->AddComponent<Platform::Image>();
    Wake(root);
    // Waking hides the notice until the first event it accepts.
    EXPECT_FALSE(object->ActiveSelf());

    // Sent within the first second, so it is ignored entirely: the notice stays hidden and its
    // text is not set.
    Rexes::QuestAdded().Invoke(String("Q.Notice"));
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(notice->CompleteText.Lock()->Content, "");
    // Just past the first second, after which NoticeEnabled turns true and events count.
    world.RunFor(1.05);
    ASSERT_TRUE(notice->NoticeEnabled());

    // Added, then at once completed: the slide restarts with the completed text.
    Rexes::QuestAdded().Invoke(String("Q.Notice"));
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(notice->CompleteText.Lock()->Content, "新任务");
    // The slide starts SlideDistance to the left of the resting place and moves right to 10.
    EXPECT_NEAR(object->LocalPosition().x, 10 - QuestNoticeTips::SlideDistance, 1e-3);
    // Lets the slide get partly on its way, so that finding the notice back at its starting place
    // afterwards proves a restart.
    world.RunFor(0.2);
    Rexes::QuestCompleted().Invoke(String("Q.Notice"));
    EXPECT_EQ(notice->CompleteText.Lock()->Content, "任务完成");
    // One sound for one completion; the added events before it made none.
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_QuestComplete"});
    EXPECT_NEAR(object->LocalPosition().x, 10 - QuestNoticeTips::SlideDistance, 1e-3);
    // The full slide from the restart, with a small margin for the last step.
    world.RunFor(QuestNoticeTips::SlideDuration + 0.05);
    EXPECT_NEAR(object->LocalPosition().x, 10, 1e-3);
    // Progress of a quest that does not ask for notices changes only the text.
    Rexes::QuestProgress().Invoke(String("Q.Quiet"));
    EXPECT_EQ(notice->CompleteText.Lock()->Content, "任务进展");
    // Still at rest: a restarted slide would have put it back to 10 - SlideDistance.
    EXPECT_NEAR(object->LocalPosition().x, 10, 1e-3);
    // Covers the time on show and the slide out, after which the notice hides itself. The quiet
    // progress event did not prolong its stay.
    world.RunFor(QuestNoticeTips::ShowDuration + QuestNoticeTips::SlideDuration + 0.1);
    EXPECT_FALSE(object->ActiveSelf());
    // An unknown quest hides the notice.
    Rexes::QuestAdded().Invoke(String("Q.Unknown"));
    EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
