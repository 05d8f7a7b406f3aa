// The island level map made from the sample's layout in the screen test
// kit's logged-in world: which islands show, light and can be pressed for a
// player's main levels, the islands' ids, the ship, the quest markers, the
// scrolling, the actions the page listens to, a quest's side level against
// the kit's game server, and what the script functions reach through the
// island page.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "client/ClientGameDataCache.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/testing/CollectingDevice.h"
#include "framework/ludra/DezComponent.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "gui/levels/Gui_LevelIslandPageBehavior.h"
#include "gui/levels/Gui_VitalityBehavior.h"
#include "gui/levels/ShipComponent.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/IIslandPage.h"
#include "gui/viewmodels/DialogVos.h"
#include "helpers/QuestHelper.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/player/GameData.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/quest/PlayerQuest.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/ShipPosition.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Widgets.h"
#include "protocol/LevelMessages.h"
#include "registry/IDataService.h"
#include "registry/IEconomyService.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Platform::SceneObject;
using Platform::Vector3;
using Tessil::String;
using Varnik::App::ConsumeState;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using namespace Varnik::Model;
namespace P = Varnik::Protocol;
namespace Vo = Varnik::ClientModel;
namespace QM = Varnik::QuestModel;
using Page = Gui_LevelIslandPageBehavior;
using Island = Gui_LevelIslandItemBehavior;

// A level the configuration knows, bound to the quests as their side level.
constexpr const char* SideLevel = "Level_Areas";

// The economy's answers, given by the test: it keeps each question.
class ScriptedEconomy final : public Tessil::Object, public Varnik::App::IEconomyService {
public:
    // Of the cost questions, the vitality one alone is recorded. The others drop their callback,
    // so a page that asked one of them would get no answer from this fake.
    void TestGoldOrDiamond(int32_t, ResultCallback, bool) override {}
    // Stores the cost and the callback without answering, so a test decides when the player
    // replies and with what. A second question before the reply replaces Pending, while Asked
    // keeps both costs.
    void TestVitalityOrDiamond(int32_t vitality, ResultCallback resultCallback) override {
        Asked.push_back(vitality);
        Pending = std::move(resultCallback);
    }
    void TestRingOrDiamond(int32_t, ResultCallback, bool) override {}
    void TestGoldRingOrDiamond(int32_t, int32_t, ResultCallback, bool) override {}
    void TestDiamond(int32_t, const String&, const String&, ResultCallback) override {}
    bool CanUseGold(int32_t) override { return true; }
    bool CanUseDiamond(int32_t) override { return true; }
    bool CanUseRing(int32_t) override { return true; }
    // Plays the player's reply to the last open question. A fatal assertion returns from this
    // helper alone, so with nothing pending the callback is skipped but the calling test runs on.
    void Answer(ConsumeState state) {
        // The callback is taken out before it runs, so a question asked from inside it can set a
        // new Pending that is not wiped afterwards.
        auto call = std::move(Pending);
        Pending = nullptr;
        ASSERT_TRUE(call) << "the page asked nothing";
        call(state);
    }
    // Costs in the order they were asked. Answering does not remove them, so a test that wants to
    // prove that no further question came clears the list first.
    std::vector<int32_t> Asked;
    ResultCallback Pending;
};

// A main-level record as the player data holds it; the defaults describe a level that is open but
// not yet played and has no stars.
std::shared_ptr<PlayerLevelItem> Level(const char* key, LevelPlayState state = LevelPlayState::New, int32_t star = 0) {
    auto item = std::make_shared<PlayerLevelItem>();
    item->Level = String(key);
    item->State = state;
    item->Star = star;
    return item;
}

// A quest as the player's record holds it. Its key must match a row from StoreQuests, which
// carries the location and the side level.
std::shared_ptr<QM::PlayerQuest> Held(const char* key) {
    auto quest = std::make_shared<QM::PlayerQuest>();
    quest->Quest = String(key);
    // One open item: not completed.
    auto progress = std::make_shared<QM::PlayerQuestProgress>();
    // Counted against the ValueMax of 10 that StoreQuests gives the quest's one condition item: 1
    // of 10 leaves it open.
    progress->Progress = 1;
    quest->Progress.push_back(progress);
    return quest;
}

// Builds a logged-in world with one island map on a canvas of its own, drawn for a player whose
// one main level is Level_1_1. Tests then change the cached player data and either call the page
// or invoke an action, and read the result from the scene objects.
class IslandPage : public ::testing::Test {
protected:
    // The level, the quest context and the actions are static and outlive the test. This body runs
    // before the members are destroyed, so the world is still alive while they are reset.
    ~IslandPage() override {
        Varnik::Game::GamePlays::UnsetLevel();
        Varnik::Helpers::QuestHelper::ResetForTests();
        Rexes::ResetForTests();
    }

    void SetUp() override {
        world.withData = true;
        world.Start();
        // The quest rows go in before the login, so the quests in the player's record have
        // configuration from the start.
        StoreQuests();
        auto player = std::make_shared<GameData>();
        player->Vitality = 30;
        player->Diamond = 100;
        player->CharacterLevel = 1;
        player->Stats = std::make_shared<PlayerBriefInfo>();
        // One slot, left without a hotpot. The test of the warning dialog fills this one slot,
        // which is enough to make all slots full.
        player->HotpotSlots = {std::make_shared<HotpotSlotItem>()};
        player->OpenedSites = {String("Site_Sample")};
        // The order matters: A and B share QuestLocation1, and the marker there ends up showing
        // the quest handed over last, which is B.
        player->Quests = {Held("Quest_Island_A"), Held("Quest_Island_B"), Held("Quest_Island_Plain")};
        world.LogIn(player);
        // A fatal assertion inside a helper ends just that helper, so SetUp has to check for it
        // here before building on a failed login.
        ASSERT_FALSE(HasFatalFailure());
        Varnik::Helpers::QuestConditionContext context;
        // A raw pointer into the world's cache. The destructor resets QuestHelper before the world
        // goes, so that the pointer does not outlive what it points to.
        context.DataCache = world.Cache().get();
        context.ShowOkDialog = [](const std::string&) {};
        Varnik::Helpers::QuestHelper::SetContext(context);
        // The default answer to a level start is an empty success. The refusal test replaces it
        // for its own request.
        world.gameServer.Reply<P::StartLevel, P::StartLevelResult>(std::make_shared<P::StartLevelResult>());
        world.engine->Scenes().LoadScene("MainUI");
        world.Step(3);
        // The main UI's own map goes: the one made below is the page offered.
        // It is inactive, which only a look-up from its root finds.
        for (const auto& root : world.engine->RootObjects())
            if (root->GetName().str() == "MainUI")
                if (auto own = root->Find("Canvas/Pages/Strip/HomePage/LevelIslandPage"))
                    world.engine->DestroyImmediate(own.get());
        world.LoadContent();
        ASSERT_TRUE(world.data);
        world.data->BuildDataCache();
        // Stored a second time now that the content is loaded and the data cache is built, so the
        // test's rows are the ones in force when the map is drawn.
        StoreQuests();
        // The kit's server keeps a record of its own: the player's main levels are set here.
        world.Cache()->RebuildLevelCache(std::vector{Level("Level_1_1")});
        // The economy is provided before the map is created, so the page's vitality questions
        // reach the scripted one. What Provide returns is held in keep along with the tests'
        // listeners.
        world.keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->Provide<Varnik::App::IEconomyService>(economy));
        canvas = world.engine->CreateObject("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        map = world.engine->Templates().Instantiate("Levels/IslandMap", canvas.get());
        ASSERT_TRUE(map);
        page = map->GetComponent<Page>();
        ASSERT_TRUE(page);
        // The page is given its data before the first frames run. The three steps then let the
        // page and its shown island start, which the last assertion checks for the page.
        page->PerformDisplay(world.Cache()->Data());
        world.Step(3);
        ASSERT_TRUE(page->IsStarted());
    }

    // Quests bound to the map's locators, and a side level to start.
    void StoreQuests() {
        auto collection = std::make_shared<Tessil::DataCollection>();
        // Adds one row per key, holding a single record. Quests and the side level share the
        // collection and are told apart by the type of their record.
        auto add = [&](const char* key, const std::shared_ptr<Tessil::Object>& record) {
            auto row = std::make_shared<Tessil::DataObject>(String(key));
            row->Add(record);
            collection->AddDataObject(row);
        };
        auto quest = [&](const char* key, const char* location, bool locationMode) {
            auto info = std::make_shared<QM::QuestInfo>();
            info->BindingLocation = String(location);
            info->LocationMode = locationMode;
            info->BindingSideLevel = String(SideLevel);
            info->Items.push_back(std::make_shared<QM::QuestConditionItem>());
            info->Items.back()->ValueMax = 10;
            add(key, info);
        };
        // Two quests on one locator test that markers are kept by location and not by quest. The
        // third has location mode off, so a plain redraw gives it no marker, and the fourth names
        // a locator the map does not have.
        quest("Quest_Island_A", "QuestLocation1", true);
        quest("Quest_Island_B", "QuestLocation1", true);
        quest("Quest_Island_Plain", "QuestLocation2", false);
        quest("Quest_Island_Nowhere", "NoSuchLocator", true);
        add(SideLevel, std::make_shared<SideLevelInfo>());
        // Override lets this run twice in SetUp: the second call replaces the rows of the first
        // instead of clashing with them.
        Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
    }

    // Looks below the map by path and finds inactive objects too, which the tests need in order to
    // ask whether the locators, the ship or an island are hidden.
    std::shared_ptr<SceneObject> Child(const std::string& path) const { return map->Find(path); }
    // Islands count from 1 and are named by their position in the layout, so island 4 stays
    // IslandItem4 even when island 3 is hidden.
    std::shared_ptr<SceneObject> IslandObject(int n) const {
        return Child("MainLevel/LevelItemSpace/IslandItem" + std::to_string(n));
    }
    std::shared_ptr<Island> IslandAt(int n) const {
        auto obj = IslandObject(n);
        return obj ? obj->GetComponent<Island>() : nullptr;
    }
    // Reads the island's own active flag, not that of its parents, and counts a missing island as
    // not shown.
    bool Shown(int n) const { return IslandObject(n) && IslandObject(n)->ActiveSelf(); }
    // Needs an existing island with a LevelButton child, so callers check Shown first. Pressable
    // says nothing about the lock: a locked island can still be pressed.
    bool Pressable(int n) const {
        auto button = IslandObject(n)->Find("LevelButton")->GetComponent<Platform::Button>();
        return button && button->Interactable;
    }
    // Redraws the map for these main-level records of the player.
    void ShowLevels(const std::vector<std::shared_ptr<PlayerLevelItem>>& levels) {
        // The records are replaced before the redraw because the page reads them from the cache.
        // The two steps let islands shown for the first time run their start.
        world.Cache()->RebuildLevelCache(levels);
        page->UpdateDisplay();
        world.Step(2);
    }
    // Writes the state of the whole map as one string, so that one comparison also catches an
    // island that should be hidden. Island 1 shown but dark and island 2 lit and pressable give
    // "1; 2 lit pressable; ", with the words in the order lit, locked, pressable.
    std::string ShownIslands() const {
        std::string out;
        for (int n = 1; n <= 6; ++n) {
            if (!Shown(n)) continue;
            out += std::to_string(n);
            if (IslandAt(n)->IsLit()) out += " lit";
            if (IslandAt(n)->IsLocked()) out += " locked";
            if (Pressable(n)) out += " pressable";
            out += "; ";
        }
        return out;
    }
    Vector3 ShipAt() const { return Child("MainLevel/Ship")->Position(); }
    // Changes the player's record and nothing else. The ship moves when the page's
    // UpdateShipPosition is called or the ShipPositionUpdated action is invoked.
    void SetShip(QM::ShipPositionTypes type, const char* key) {
        auto position = std::make_shared<QM::ShipPositionItem>();
        position->Type = type;
        position->Key = String(key);
        world.Cache()->Data()->ShipPosition = position;
    }
    // The log entries written while `during` runs.
    static std::shared_ptr<Tessil::Testing::CollectingDevice> CollectLogs(const std::function<void()>& during) {
        using Tessil::Environment;
        // The world's device is put back afterwards; actions queued meanwhile
        // wait, and run here then.
        auto log = std::make_shared<Tessil::Testing::CollectingDevice>(
            Tessil::Testing::CollectingDevice::Queueing::WhenPumped);
        // Puts the earlier device back when the scope ends, also when the code under test throws.
        // The environment is reset before the device is set again, the same order as on the way
        // in.
        struct Restore {
            std::shared_ptr<Tessil::Device> saved = Tessil::Environment::GetDevice();
            ~Restore() {
                Tessil::Environment::ResetForTests();
                Tessil::Environment::InitializeDevice(saved);
            }
        };
        {
            // Must come before the reset on the next line: its member reads the current device at
            // construction, and after the reset the world's device could no longer be saved.
            Restore restore;
            Environment::ResetForTests();
            Environment::InitializeDevice(log);
            during();
        }
        // On the main thread, as the world's device would have run them.
        log->Pump();
        return log;
    }
    // The map scrolls by moving MainLevel, so a scroll up to height 300 reads as -300 here.
    float MapY() const { return Child("MainLevel")->LocalPosition().y; }

    // Declared first and so destroyed last: the page, the map and the canvas below are released
    // while the engine they belong to still exists.
    LoggedInWorld world;
    // The same object is given to the mapper in SetUp, so what the page asks is seen here and what
    // the test answers reaches the page.
    std::shared_ptr<ScriptedEconomy> economy = std::make_shared<ScriptedEconomy>();
    std::shared_ptr<SceneObject> canvas;
    std::shared_ptr<SceneObject> map;
    std::shared_ptr<Page> page;
    // The starts the server took, as "<level>" or "<level> diamond".
    std::vector<std::string> Started() const {
        // Built anew from the server's record on each call, so it can be polled inside a wait
        // condition and also used to prove that nothing was sent.
        std::vector<std::string> started;
        for (const auto& r : world.gameServer.Taken<P::StartLevel>())
            started.push_back(r.LevelKey.str() + (r.ConsumeDiamond ? " diamond" : ""));
        return started;
    }
};

// ---- the islands

TEST_F(IslandPage, ANewPlayerSeesIslandOneLitAndPressableAndNothingElse) {
    EXPECT_EQ(page->Slot(), MainUIPageSlot::Level);
    // The mapper has to offer this very page. SetUp destroyed the main UI's own map beforehand, so
    // that it could not be the one found here.
    auto offered = Tessil::Dez::Mapping::DezMapper::Global()->Get<IIslandPage>();
    EXPECT_EQ(offered.get(), static_cast<IIslandPage*>(page.get()));
    EXPECT_EQ(offered->Placement(), map.get());

    EXPECT_EQ(ShownIslands(), "1 lit pressable; ");
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(IslandObject(n)) << "children are named by position: " << n;
    auto id = IslandObject(1)->Find("LevelButton")->GetComponent<Tessil::LudraDez::DezComponent>();
    ASSERT_TRUE(id);
    // Level_1_1 has nine characters and is kept whole in the id; the test of the button ids below
    // covers longer keys.
    EXPECT_EQ(id->Id, String("Dialog_Level_MainLevel_Level_1_1"));
    EXPECT_EQ(page->IslandOf(String("Level_1_1")), IslandAt(1));
    // The locators and the hovercraft are hidden from the start.
    EXPECT_FALSE(Child("MainLevel/Locators")->ActiveSelf());
    EXPECT_FALSE(Child("MainLevel/Hovercraft")->ActiveSelf());
}

TEST_F(IslandPage, OnlyTheNewestUnclearedLevelOfTheCurrentSeriesIsLitAndPressable) {
    using S = LevelPlayState;
    struct Case {
        const char* Name;
        std::vector<std::shared_ptr<PlayerLevelItem>> Levels;
        const char* Expected;
    };
    // The expected texts are in the form of ShownIslands. The last record of each list is the
    // newest level, and it alone may be lit or locked.
    const std::vector<Case> cases = {
        {"no main level", {}, ""},
        {"the newest cleared", {Level("Level_1_1", S::Cleared, 3)}, "1; "},
        {"played, not cleared", {Level("Level_1_1", S::Played)}, "1 lit pressable; "},
        // Level_1_2's condition is met and brings a reward: no lock.
        {"the second", {Level("Level_1_1", S::Cleared, 3), Level("Level_1_2")}, "1; 2 lit pressable; "},
        // Level_1_3 needs a won battle: locked, not lit, still pressable
        // (its press opens the condition dialog).
        {"the newest locked",
         {Level("Level_1_1", S::Cleared, 3), Level("Level_1_2", S::Cleared, 1), Level("Level_1_3")},
         "1; 2; 3 locked pressable; "},
    };
    // The cases share one map, so each also checks that the state of the one before is cleared.
    // The first has no records and must hide island 1, which SetUp had shown.
    for (const Case& c : cases) {
        ShowLevels(c.Levels);
        EXPECT_EQ(ShownIslands(), c.Expected) << c.Name;
        // More children than main levels: the extra ones stay hidden.
        EXPECT_FALSE(Shown(5)) << c.Name;
        EXPECT_FALSE(Shown(6)) << c.Name;
    }
    // The reward tip shows on the newest level only.
    ShowLevels({Level("Level_1_1", S::Cleared, 3), Level("Level_1_2")});
    EXPECT_TRUE(IslandAt(2)->Tips());
    // The star box's sprite number equals the stars won, here three.
    EXPECT_EQ(IslandAt(1)->StarBox.Lock()->currentSprite, 3);
    // Level_1_2 is now cleared and Level_1_3 is the newest, so island 2 must lose the tip it had a
    // moment ago.
    ShowLevels({Level("Level_1_1", S::Cleared, 3), Level("Level_1_2", S::Cleared, 2), Level("Level_1_3")});
    EXPECT_FALSE(IslandAt(2)->Tips());
}

TEST_F(IslandPage, AnIslandThatStartsLaterKeepsTheMapsChoices) {
    // Island 2 has never been shown: it wakes with the layout and redraws
    // itself at its start, after which the map's choices still stand.
    ASSERT_FALSE(IslandAt(2)->IsStarted());
    // Both levels are cleared, so the map wants neither island lit. If island 2's own redraw at
    // its start won, it would read as lit or pressable at the end.
    world.Cache()->RebuildLevelCache(
        std::vector{Level("Level_1_1", LevelPlayState::Cleared, 3), Level("Level_1_2", LevelPlayState::Cleared, 1)});
    page->UpdateDisplay();
    world.Step(2);
    ASSERT_TRUE(IslandAt(2)->IsStarted());
    EXPECT_EQ(ShownIslands(), "1; 2; ");
}

TEST_F(IslandPage, LevelsOfAnotherSeriesThanTheNewestOneStayHidden) {
    // Level_1_3 moved to a later series for this test.
    auto series = std::make_shared<Tessil::DataCollection>();
    // The series needs a row of its own, since the level below refers to it by key. It is added
    // after the configured ones, which makes it the later series.
    auto row = std::make_shared<Tessil::DataObject>(String("Series_IslandTest"));
    row->Add(std::make_shared<LevelSeries>());
    series->AddDataObject(row);
    Tessil::DataStorage::AddCollection(series, Tessil::DataConflictMode::Override);
    auto basic = ModelData::Get<LevelBasicInfo>(String("Level_1_3"));
    ASSERT_TRUE(basic);
    // The record is the shared configuration and not a copy, so the series is put back after each
    // redraw. The expectations read what was already drawn and do not depend on the restored
    // value.
    const String saved = basic->Series;
    basic->Series = String("Series_IslandTest");
    ShowLevels({Level("Level_1_1", LevelPlayState::Cleared, 3), Level("Level_1_2", LevelPlayState::Cleared, 3),
                Level("Level_1_3", LevelPlayState::Cleared, 1), Level("Level_1_4")});
    basic->Series = saved;
    // The newest level is of Series_1 again: the island of the other series goes.
    EXPECT_EQ(ShownIslands(), "1; 2; 4 lit pressable; ");
    // Hiding an island also clears its data, so it no longer stands for the level it showed
    // before.
    EXPECT_FALSE(IslandAt(3)->DisplayedData());

    // Now the level of the other series is the newest, so that series becomes the current one and
    // the cleared islands 1 and 2 disappear.
    basic->Series = String("Series_IslandTest");
    ShowLevels({Level("Level_1_1", LevelPlayState::Cleared, 3), Level("Level_1_2", LevelPlayState::Cleared, 3),
                Level("Level_1_3")});
    basic->Series = saved;
    // Its condition (a won battle) is not met.
    EXPECT_EQ(ShownIslands(), "3 locked pressable; ");
}

TEST_F(IslandPage, AMainLevelWithoutConfigurationIsLoggedAndHiddenAndTheRestIsLaidOut) {
    // A main-level collection with a level the configuration does not know
    // between two it knows.
    auto levels = std::make_shared<Tessil::DataCollection>(String("MainLevel"));
    // The unknown key stands in the middle to show that the layout goes on after it. Level_Areas
    // is a key the configuration does know.
    for (const char* key : {"Level_1_1", "Level_NoInfo", "Level_Areas"}) {
        auto basic = std::make_shared<LevelBasicInfo>();
        basic->Series = String("Series_1");
        auto row = std::make_shared<Tessil::DataObject>(String(key));
        row->Add(basic);
        levels->AddDataObject(row);
    }
    Tessil::DataStorage::AddCollection(levels, Tessil::DataConflictMode::Override);
    // The list of main levels is read from the data cache, so the cache is rebuilt after the
    // collection was replaced. The next assertion makes sure the unknown key really is at index 1.
    world.data->BuildDataCache();
    ASSERT_EQ(world.data->MainLevelData()->GetDataIdAt(1), String("Level_NoInfo"));
    using S = LevelPlayState;
    world.Cache()->RebuildLevelCache(
        std::vector{Level("Level_1_1", S::Cleared, 3), Level("Level_NoInfo", S::Cleared, 3), Level("Level_Areas")});
    // Two redraws, so that an error logged on each one would be counted twice.
    auto log = CollectLogs([&] {
        page->UpdateLevelInfo();
        page->UpdateLevelInfo();
    });
    world.Step(2);
    // The unknown level keeps its place in the order: island 2 stays empty and Level_Areas is on
    // island 3, not moved up to 2.
    EXPECT_EQ(ShownIslands(), "1; 3 lit pressable; ");
    EXPECT_FALSE(page->IslandOf(String("Level_NoInfo")));
    int reports = 0;
    // The comparison adds 1 for each entry that names the key and 0 otherwise, so unrelated errors
    // do not affect the count.
    for (const auto& e : log->Errors()) reports += e.find("Level_NoInfo") != std::string::npos;
    EXPECT_EQ(reports, 1) << "once per key";
}

// The cut takes the first ten characters, the length of "MainLevel_", and applies from eleven
// characters on. "MainLevel_1_12" becomes "1_12" and "0123456789X" becomes "X", while the ten
// characters of "0123456789" stay. No fixture is needed, as the id depends on the key alone.
TEST(IslandButtonIds, AKeyLongerThanTenCharactersLosesThemAShorterOneKeepsItsWholeText) {
    struct Case {
        const char* Key;
        const char* Id;
    };
    for (const Case& c : {Case{"Level_1_1", "Dialog_Level_MainLevel_Level_1_1"},
                          Case{"0123456789", "Dialog_Level_MainLevel_0123456789"},
                          Case{"0123456789X", "Dialog_Level_MainLevel_X"},
                          Case{"MainLevel_1_12", "Dialog_Level_MainLevel_1_12"}})
        EXPECT_EQ(Page::IslandButtonId(c.Key), c.Id) << c.Key;
}

TEST_F(IslandPage, AShortKeyWarnsOncePerKey) {
    // A fresh page: the one of the fixture has warned already.
    auto other = world.engine->Templates().Instantiate("Levels/IslandMap", canvas.get());
    auto second = other->GetComponent<Page>();
    // The steps run inside the collection as well, so a warning given while the new page starts is
    // counted with those of the two further redraws.
    auto log = CollectLogs([&] {
        world.Step(2);
        second->UpdateLevelInfo();
        second->UpdateLevelInfo();
    });
    int warnings = 0;
    for (const auto& w : log->Warnings()) warnings += w.find("Level_1_1") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// ---- the ship

TEST_F(IslandPage, TheShipLiesWhereThePlayerRecordNamesAndStaysForAPlaceTheMapLacks) {
    const Vector3 home = Child("MainLevel/HomeShipPosition")->Position();
    const Vector3 island = IslandObject(1)->Find("ShipPosition")->Position();
    const Vector3 site = Child("MainLevel/Site/ShipPosition")->Position();
    struct Case {
        QM::ShipPositionTypes Type;
        const char* Key;
        Vector3 Expected;
    };
    using T = QM::ShipPositionTypes;
    // Each case starts where the one before it left the ship.
    for (const Case& c : {Case{T::MainLineLevel, "Level_1_1", island}, Case{T::Homeland, "", home},
                          Case{T::Site, "Site_Sample", site}, Case{T::Site, "Site_Nowhere", site},
                          Case{T::MainLineLevel, "Level_1_3", site}, Case{static_cast<T>(7), "Level_1_1", site}}) {
        // The last three cases name an unknown site, a level with no island shown and a bare type
        // number 7. They expect the site because the third case left the ship there. No frame runs
        // before the check, so the ship has to move at once when false is passed.
        SetShip(c.Type, c.Key);
        page->UpdateShipPosition(false);
        EXPECT_LT((ShipAt() - c.Expected).Magnitude(), 0.01f) << static_cast<int>(c.Type) << " " << c.Key;
    }
    // The action sails it there in half a second.
    SetShip(T::MainLineLevel, "Level_1_1");
    Rexes::ShipPositionUpdated().Invoke();
    // Halfway through the sail the ship must still be clearly away from the island. The next 0.3 s
    // bring the total to 0.55 s, just past the half second it takes.
    world.RunFor(0.25);
    EXPECT_GT((ShipAt() - island).Magnitude(), 1.0f);
    world.RunFor(0.3);
    EXPECT_LT((ShipAt() - island).Magnitude(), 0.01f);
}

TEST_F(IslandPage, TheShipBobsTwoUnitsWithAPeriodOfAboutFourSecondsAndItsSailShowsTheRank) {
    auto ship = Child("MainLevel/Ship/LevelShip")->GetComponent<ShipComponent>();
    ASSERT_TRUE(ship);
    EXPECT_EQ(page->LevelShip.Lock(), ship);
    // Ranks count from 1 and the sail's sprites from 0, hence the minus one.
    EXPECT_EQ(ship->SailIndex(), world.Cache()->GetRankLevel() - 1);
    float low = 1e9f, high = -1e9f;
    // The loop has to span a whole bob of about 4.19 s, or the lowest and highest heights would
    // not reach -2 and 2.
    for (int i = 0; i < 300; ++i) {
        world.Step();
        const float y = ship->Owner()->LocalPosition().y;
        const float t = world.engine->Time();
        // The height depends on the engine's time and not on summed frame steps. It is lowest at
        // time 0 and highest about 2.09 s later, when 1.5 times the time reaches pi.
        EXPECT_NEAR(y, -2.0f * std::cos(1.5f * t), 1e-3f);
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_NEAR(low, -2.0f, 0.05f);
    EXPECT_NEAR(high, 2.0f, 0.05f);
    EXPECT_NEAR(2 * 3.14159265f / ShipComponent::BobSpeed, 4.19f, 0.01f);

    ship->FixShipPos = true;
    // Exact equality is right here: a fixed ship is not written to at all, and in half a second a
    // bobbing one would have moved.
    const float held = ship->Owner()->LocalPosition().y;
    world.RunFor(0.5);
    EXPECT_EQ(ship->Owner()->LocalPosition().y, held);

    ship->SetShipSailTransfrom(4);
    EXPECT_EQ(ship->SailIndex(), 4);
    ship->SetShipSailTransfrom(-1);
    EXPECT_EQ(ship->SailIndex(), 0) << "no sprite at random";
    // Each second the sail follows the rank when asked to.
    ship->SetShipSailTransfrom(4);
    // Without FixNowShipSail the tick must leave sail 4 alone; with it set below, the same tick
    // returns the sail to the rank.
    Rexes::SecondAction().Invoke();
    EXPECT_EQ(ship->SailIndex(), 4);
    ship->FixNowShipSail = true;
    Rexes::SecondAction().Invoke();
    EXPECT_EQ(ship->SailIndex(), world.Cache()->GetRankLevel() - 1);
}

// ---- quest markers

TEST_F(IslandPage, QuestMarkersStandAtTheirLocatorsAndAreKeptByLocation) {
    // The redraw made one marker for the two quests of QuestLocation1 and
    // none for the quest without location mode.
    EXPECT_EQ(page->MarkerCount(), 1u);
    auto shared = page->MarkerAt(String("QuestLocation1"));
    ASSERT_TRUE(shared);
    // The second quest of the location reuses the first one's marker and replaces its data. SetUp
    // lists B after A, so B is shown.
    EXPECT_EQ(shared->DisplayedData()->Quest, String("Quest_Island_B")) << "the quest handed last";
    const Vector3 locator = page->FindLocator(String("QuestLocation1"))->Position();
    EXPECT_LT((shared->Owner()->Position() - locator).Magnitude(), 0.01f);
    // The marker takes its position from the locator but hangs under MainLevel. The Locators
    // object is hidden, and a marker beneath it would not be seen.
    EXPECT_EQ(shared->Owner()->Parent(), Child("MainLevel").get());
    EXPECT_FALSE(page->MarkerAt(String("QuestLocation2")));

    // The action makes the plain quest's marker, lit.
    Rexes::NavigateToQuestLocation().Invoke(String("Quest_Island_Plain"), true);
    world.Step(2);
    auto plain = page->MarkerAt(String("QuestLocation2"));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->Light.Lock()->Owner()->ActiveSelf());
    EXPECT_EQ(page->MarkerCount(), 2u);

    // Redraws keep the markers; what the map cannot place makes none.
    page->UpdateDisplay();
    world.Step();
    // The same marker objects must come back, not new ones at the same place.
    EXPECT_EQ(page->MarkerAt(String("QuestLocation1")), shared);
    EXPECT_EQ(page->MarkerAt(String("QuestLocation2")), plain);
    for (const char* key : {"", "Quest_NotHeld", "Quest_Island_Nowhere"})
        page->NavigateToQuestLocation(String(key), false, false);
    EXPECT_EQ(page->MarkerCount(), 2u);
    EXPECT_FALSE(page->FindLocator(String("NoSuchLocator")));
    EXPECT_FALSE(page->FindLocator(String()));

    // Hidden and shown with the islands.
    page->SetAllIslandVisible(false);
    EXPECT_FALSE(shared->Owner()->ActiveSelf());
    EXPECT_FALSE(Shown(1));
    // Showing again restores the map's own choice instead of activating all six islands.
    page->SetAllIslandVisible(true);
    EXPECT_TRUE(shared->Owner()->ActiveSelf());
    EXPECT_EQ(ShownIslands(), "1 lit pressable; ") << "the hidden islands stay hidden";
}

// ---- scrolling

TEST_F(IslandPage, ScrollingSetsTheMapsLocalHeight) {
    page->ScreenToLocalPosition(300, 0);
    EXPECT_EQ(MapY(), -300);
    page->ScreenToLocalPosition(-50, 0);
    EXPECT_EQ(MapY(), 0) << "below the bottom: the bottom";
    // Starts from 0 with a duration of one second, so half a second later the map must be strictly
    // between the two ends, and after 1.1 s exactly at the target.
    page->ScreenToLocalPosition(400, 1.0f);
    world.RunFor(0.5);
    EXPECT_GT(MapY(), -400);
    EXPECT_LT(MapY(), 0);
    world.RunFor(0.6);
    EXPECT_FLOAT_EQ(MapY(), -400);
    // A new scroll stops the running one.
    page->ScreenToLocalPosition(100, 1.0f);
    // A duration of 0 places the map at -50 at once. Had the earlier scroll kept running, the map
    // would stand at -100 after the 1.1 s below.
    page->ScreenToLocalPosition(50, 0);
    world.RunFor(1.1);
    EXPECT_FLOAT_EQ(MapY(), -50);

    SetShip(QM::ShipPositionTypes::Site, "Site_Sample");
    page->UpdateShipPosition(false);
    page->ScreenToShipPosition(0);
    // The ship is a child of MainLevel, so its local height is the scroll height with the sign
    // turned.
    EXPECT_FLOAT_EQ(MapY(), -Child("MainLevel/Ship")->LocalPosition().y);
    // A world position, in the local space of the ship's parent.
    const Vector3 locator = Child("MainLevel/Locators/QuestLocation3")->Position();
    Rexes::MoveIslandScreenGlobal().Invoke(locator, 0.0f);
    EXPECT_NEAR(MapY(), -Child("MainLevel/Locators/QuestLocation3")->LocalPosition().y, 0.01f);
}

// ---- actions and buttons

TEST_F(IslandPage, TheActionsAndTheBackButtonReachThePage) {
    int back = 0;
    // The listener's handle is put in keep, so the count stays connected while the button is
    // pressed.
    world.keep.push_back(Rexes::GuiBackHomePage().AddActionListener([&] { ++back; }));
    Child("ButtonBack")->GetComponent<Platform::Button>()->Click();
    EXPECT_EQ(back, 1);
    // The main UI's home page heard it and put the map away; it opens again here.
    EXPECT_FALSE(map->ActiveSelf());
    // The remaining steps need an active map, since starts and animations are driven by its
    // frames.
    map->SetActive(true);
    world.Step();

    // A quest added to the record: the redraw places its marker.
    world.Cache()->RemoveQuest(String("Quest_Island_Plain"), false);
    world.Cache()->UpdateQuest(Held("Quest_Island_Plain"), false);
    ASSERT_TRUE(world.Cache()->GetQuest(String("Quest_Island_Plain")));
    auto info = ModelData::Get<QM::QuestInfo>(String("Quest_Island_Plain"));
    // The quest's shared configuration is switched to location mode just for this one redraw and
    // put back straight after. The marker made meanwhile stays.
    info->LocationMode = true;
    Rexes::QuestAdded().Invoke(String("Quest_Island_Plain"));
    info->LocationMode = false;
    EXPECT_TRUE(page->MarkerAt(String("QuestLocation2")));
    // Removed: the map is redrawn, the marker stays.
    ShowLevels({Level("Level_1_1", LevelPlayState::Cleared, 3)});
    // The cache is changed without a redraw, so island 2 can appear only if the QuestRemoved
    // action itself makes the page draw again.
    world.Cache()->RebuildLevelCache(std::vector{Level("Level_1_1"), Level("Level_1_2")});
    Rexes::QuestRemoved().Invoke(String("Quest_Island_Plain"));
    world.Step();
    EXPECT_EQ(ShownIslands(), "1; 2 lit pressable; ");
    EXPECT_TRUE(page->MarkerAt(String("QuestLocation2")));

    // A level's unlock: laid out again, and its island grows from nothing.
    page->DoLevelUnlockAnimation(String("Level_1_2"));
    // Read before a frame has run: the island must be at nothing from the moment of the call, or
    // it would flash at full size first.
    EXPECT_LT(IslandObject(2)->LocalScale().x, 0.01f);
    world.RunFor(1.6);
    EXPECT_NEAR(IslandObject(2)->LocalScale().x, 1.0f, 0.01f);
    page->DoLevelUnlockAnimation(String("Level_1_4"));  // no island: nothing

    page->SetMyShipVisible(false);
    EXPECT_FALSE(Child("MainLevel/Ship")->ActiveSelf());
    page->SetMyShipVisible(true);
    // A duration of 0 puts the hovercraft in place at once and also makes it visible, as it was
    // hidden from the start.
    page->SetHovercraftPosition(Vector3(100, 200, 0), 0);
    EXPECT_TRUE(Child("MainLevel/Hovercraft")->ActiveSelf());
    EXPECT_LT((Child("MainLevel/Hovercraft")->Position() - Vector3(100, 200, 0)).Magnitude(), 0.01f);
    page->SetHovercraftPosition(Vector3(300, 200, 0), 1.0f);
    world.RunFor(0.5);
    // The bounds lie half a unit inside both ends, so neither a hovercraft that has not left nor
    // one that has already arrived passes.
    EXPECT_GT(Child("MainLevel/Hovercraft")->Position().x, 100.5f);
    EXPECT_LT(Child("MainLevel/Hovercraft")->Position().x, 299.5f);
    world.RunFor(0.6);
    EXPECT_NEAR(Child("MainLevel/Hovercraft")->Position().x, 300, 0.01f);
}

TEST_F(IslandPage, TheScriptFunctionsReachThePageThroughTheMapper) {
    using Varnik::Functions::GuiFunction;
    GuiFunction::Ctx ctx;
    GuiFunction::IslandSetAllLevelsVisible(ctx, false);
    EXPECT_FALSE(Shown(1));
    GuiFunction::IslandSetAllLevelsVisible(ctx, true);
    EXPECT_TRUE(Shown(1));
    GuiFunction::IslandSetMyShipVisible(ctx, false);
    EXPECT_FALSE(Child("MainLevel/Ship")->ActiveSelf());
    const Vector3 locator = Child("MainLevel/Locators/QuestLocation2")->Position();
    const Vector3 found = GuiFunction::GetIslandLocatorPosition(ctx, String("QuestLocation2"));
    EXPECT_LT((found - locator).Magnitude(), 0.01f);
    // An unknown locator gives the zero vector to the script, not an error.
    EXPECT_EQ(GuiFunction::GetIslandLocatorPosition(ctx, String("NoSuchLocator")), Vector3::Zero());
    GuiFunction::SetHovercraftToPosition(ctx, Vector3(10, 20, 0), 0);
    EXPECT_LT((Child("MainLevel/Hovercraft")->Position() - Vector3(10, 20, 0)).Magnitude(), 0.01f);
    GuiFunction::ScrollIslandPageToPosition(ctx, 250, 0);
    EXPECT_EQ(MapY(), -250);
    GuiFunction::ScrollIslandPageToShipPosition(ctx, 0);
    // Scrolling does not go below the bottom, so for a ship with a negative local height the
    // expected map height is 0.
    EXPECT_FLOAT_EQ(MapY(), -std::max(0.0f, Child("MainLevel/Ship")->LocalPosition().y));

    // Gone with the page.
    world.engine->Destroy(map);
    world.Step();
    EXPECT_FALSE(Tessil::Dez::Mapping::DezMapper::Global()->Get<IIslandPage>());
}

// ---- a quest's side level

TEST_F(IslandPage, ASideLevelTestsTheBattlesVitalityAndStartsWithTheDiamondFlag) {
    Rexes::RequestStartQuestSideLevel().Invoke(String("Quest_Island_A"));
    // The cost asked for is that of a battle, taken from the cache, and one request leads to
    // exactly one question.
    ASSERT_EQ(economy->Asked, std::vector<int32_t>{world.Cache()->GetBattleVitiality()});
    economy->Answer(ConsumeState::Cancel);
    // Its result is not used: the wait gives a wrongly sent start time to reach the server before
    // the list is checked.
    world.HappensSoon([&] { return !Started().empty(); });
    EXPECT_TRUE(Started().empty()) << "declined: nothing sent";

    int doors = 0;
    // Both values begin as something the listener must change: the sub page flag has to become
    // false, and the level number 0 instead of -1.
    bool subPage = true;
    int number = -1;
    world.keep.push_back(Rexes::CloseDoorToGameScene().AddActionListener([&] {
        ++doors;
        subPage = Rexes::SubPageShowing().Value();
        if (auto mode = Varnik::Game::GamePlays::GameMode()) number = mode->LevelNumber();
    }));
    Rexes::SubPageShowing().Value(true);
    // Compared by pointer later, so even a new record with the same content would count as a
    // change of the ship's place.
    const auto ship = world.Cache()->Data()->ShipPosition;
    page->HandleStartSideLevel(String("Quest_Island_A"));
    economy->Answer(ConsumeState::UseDiamond);
    ASSERT_TRUE(world.RunUntil([&] { return doors == 1; }));
    EXPECT_EQ(Started(), std::vector<std::string>{std::string(SideLevel) + " diamond"});
    EXPECT_EQ(world.gameServer.Count("StartLevel on channel 1"), 1);
    EXPECT_FALSE(subPage);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(world.Cache()->Data()->ShipPosition, ship) << "a side level leaves the ship";

    // Nothing for what cannot be started.
    economy->Asked.clear();
    // An empty key and a quest the player does not hold must stop before the vitality question, so
    // the economy hears nothing.
    for (const char* key : {"", "Quest_NotHeld"}) page->HandleStartSideLevel(String(key));
    EXPECT_TRUE(economy->Asked.empty());
}

TEST_F(IslandPage, WithFullHotpotSlotsTheWarningOpensAfterAPauseAlsoAtTimeScaleZero) {
    world.Cache()->Data()->HotpotSlots.front()->State = HotpotSlotStates::HasHotpot;
    ASSERT_TRUE(world.Cache()->IsHotpotSlotFull());
    // The pause before the warning must run on real time; at scale 0 a wait in game time would not
    // end.
    world.engine->SetTimeScale(0);
    page->HandleStartSideLevel(String("Quest_Island_A"));
    economy->Answer(ConsumeState::Enough);
    // Dialogs seen earlier stay in the record, so the new one is counted relative to this number.
    // After 0.2 s there is none, and after 0.4 s, past the 0.3 s pause, exactly one.
    const size_t before = world.mapper.Of<Vo::YesNoDialogVo>().size();
    world.RunFor(0.2);
    EXPECT_EQ(world.mapper.Of<Vo::YesNoDialogVo>().size(), before) << "not before 0.3 s";
    world.RunFor(0.2);
    ASSERT_EQ(world.mapper.Of<Vo::YesNoDialogVo>().size(), before + 1);
    world.engine->SetTimeScale(1);
    auto ask = world.mapper.Last<Vo::YesNoDialogVo>();
    EXPECT_EQ(ask->Message, String(Varnik::Data::ClientText::StartBattleNoHotpot()));
    // The dialog may come without an action for No, so it is checked before the call. Declining
    // must send nothing to the server.
    if (ask->OnNo && ask->OnNo->Callback()) ask->OnNo->Callback()();
    world.HappensSoon([&] { return !Started().empty(); });
    EXPECT_TRUE(Started().empty());
    ask->OnYes->Callback()();
    ASSERT_TRUE(world.RunUntil([&] { return Started().size() == 1; }));
    // The economy answered Enough, so the entry has no " diamond" after the level key.
    EXPECT_EQ(Started().front(), SideLevel);
}

TEST_F(IslandPage, ARefusedSideLevelShowsTheErrorAndLeavesTheMapUsable) {
    world.gameServer.Refuse<P::StartLevel>("NotEnoughVitality");
    page->HandleStartSideLevel(String("Quest_Island_A"));
    economy->Answer(ConsumeState::Enough);
    // The server's refusal reaches the player as an ErrorResult published through the mapper. The
    // map must look the same as before the attempt.
    ASSERT_TRUE(world.RunUntil([&] { return world.mapper.Last<Tessil::ErrorResult>() != nullptr; }));
    EXPECT_EQ(world.mapper.Last<Tessil::ErrorResult>()->StatusCode, String("NotEnoughVitality"));
    EXPECT_EQ(ShownIslands(), "1 lit pressable; ");
}

// ---- the vitality widget

TEST_F(IslandPage, TheVitalityWidgetShowsTheCurrentAndTheMaximumVitality) {
    // The widget is put together by hand from a bar with a fill image and a text. The references
    // are set before the first step, so they are in place when the components start.
    auto object = world.engine->CreateObject("Vitality", canvas.get());
    auto barObject = world.engine->CreateObject("Bar", object.get());
    auto bar = barObject->AddComponent<Tessil::LudraDez::ProgressBarComponent>();
    bar->Slider = world.engine->CreateObject("Fill", barObject.get())->AddComponent<Platform::Image>();
    auto text = world.engine->CreateObject("Value", barObject.get())->AddComponent<Platform::Text>();
    bar->PercentTxt = text;
    auto widget = object->AddComponent<Gui_VitalityBehavior>();
    widget->Progress = bar;
    world.Step(2);
    // The test does not set this flag itself; the widget does so on the bar it was given.
    EXPECT_TRUE(bar->DisableLightOnFull);
    const std::string max = std::to_string(world.Cache()->GetMaxVitality());
    Rexes::UpdateVitality().Invoke();
    EXPECT_EQ(text->Content, "30/" + max);
    // Changing the record alone does not redraw the text; the action on the next line does.
    world.Cache()->Data()->Vitality = 12;
    Rexes::UpdateVitalityRecoverProgress().Invoke(0.25f);
    EXPECT_EQ(text->Content, "12/" + max);
    // The bar shows how far the next point has recovered, the 0.25 handed to the action, and not
    // the share of 12 in the maximum.
    EXPECT_NEAR(bar->Slider.Lock()->FillAmount(), 0.25f, 1e-4f);
}

}  // namespace
