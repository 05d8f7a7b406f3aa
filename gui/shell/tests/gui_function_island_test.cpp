// The script functions of the island map, quests and cards, called as the
// controllers call them, against fake pages offered to the global mapper:
// the island page is a real view, so its changes wait for its start as a
// page's do; the card page records its equip action and slot requests.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/controllers/JsController.h"
#include "framework/controllers/JsControllerManager.h"
#include "framework/core/data/DataCollection.h"
#include "framework/core/data/DataObject.h"
#include "framework/core/data/DataStorage.h"
#include "framework/ludra/DezBehaviour.h"
#include "framework/net/testing/FakeTransport.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/pets/ICardItemView.h"
#include "gui/shell/ControllerSubSystem.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/ICardPage.h"
#include "gui/shell/IIslandPage.h"
#include "gui/shell/ILevelSelectPage.h"
#include "gui/shell/tests/ShellWorld.h"
#include "model/player/GameData.h"
#include "model/player/PlayerCardDeck.h"
#include "model/quest/PlayerQuest.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/SiteInfo.h"
#include "registry/Rexes.h"

namespace IslandTesting {

using Tessil::String;

// The recorded calls are compared as text, so numbers are printed in their shortest form.
// std::to_string gives six decimals: 2.5 becomes "2.500000" and, without its trailing zeros,
// "2.5"; 12 becomes "12.000000", then "12.", and the bare point is dropped last. The point stops
// the erasing, so the zero of 10 stays.
std::string Text(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The island map as a real view: changes handed to AddStartedAction run at
// its start (the engine's first step of its object) or at once after it.
class FakeIslandPage final : public Tessil::LudraDez::ViewBehaviour, public VarnikScripts::GuiComponent::IIslandPage {
    TESSIL_CLASS(FakeIslandPage, Tessil::LudraDez::ViewBehaviour)
public:
    FakeIslandPage() : Tessil::LudraDez::ViewBehaviour(false) {}
    // Copies the base part alone: a copied page starts with an empty call record and no locators.
    FakeIslandPage(const FakeIslandPage& other) : Tessil::LudraDez::ViewBehaviour(other) {}

    // Both bases declare this method, so the override joins them: a call through IIslandPage lands
    // in the view's own queue. The qualified name is needed, as a plain call would recurse into
    // this override.
    void AddStartedAction(std::function<void()> action) override {
        Tessil::LudraDez::ViewBehaviour::AddStartedAction(std::move(action));
    }
    Platform::SceneObject* Placement() override { return Owner(); }
    void UpdateDisplay() override {}
    // The recorded calls go into one list, so a test can check their order across different
    // functions as well as their arguments.
    void SetAllIslandVisible(bool v) override { Calls.push_back(std::string("all ") + (v ? "on" : "off")); }
    void SetMyShipVisible(bool v) override { Calls.push_back(std::string("ship ") + (v ? "on" : "off")); }
    void SetHovercraftPosition(Platform::Vector3 p, float d) override {
        Calls.push_back("hover " + Text(p.x) + "," + Text(p.y) + "," + Text(p.z) + " " + Text(d));
    }
    // Looks up with find rather than operator[], so asking for an unknown name adds no entry. The
    // null returned for it reaches the script as position 0,0,0.
    std::shared_ptr<Platform::SceneObject> FindLocator(const String& name) override {
        auto it = Locators.find(name.str());
        return it == Locators.end() ? nullptr : it->second;
    }
    void ScreenToLocalPosition(float y, float d) override { Calls.push_back("scroll " + Text(y) + " " + Text(d)); }
    void ScreenToShipPosition(float d) override { Calls.push_back("to ship " + Text(d)); }
    // The animations do nothing here. Their tests listen to the Rexes actions that the script
    // functions fire, not to the page.
    void DoSiteUnlockAnimation(const String&) override {}
    void DoSiteHighlightAnimation(const String&) override {}
    void DoLevelUnlockAnimation(const String&) override {}

    std::vector<std::string> Calls;
    std::map<std::string, std::shared_ptr<Platform::SceneObject>> Locators;
};

// A card item widget whose information flag the test sets.
class FakeCardItem final : public Platform::Component, public Varnik::Views::ICardItemView {
    TESSIL_CLASS(FakeCardItem, Platform::Component)
public:
    FakeCardItem() = default;
    // The counter and the flag are left out of the copy, so a copied item starts with Opened 0 and
    // Display false.
    FakeCardItem(const FakeCardItem& other) : Platform::Component(other) {}

    Platform::SceneObject* Placement() override { return Owner(); }
    Varnik::ClientModel::CardUseState UseState() const override { return {}; }
    void SetUseState(Varnik::ClientModel::CardUseState) override {}
    void PerformDisplay(const std::shared_ptr<Varnik::Model::PlayerPetItem>&) override {}
    void UpdateSkillEnergy(int32_t) override {}
    void DisableSkillEnergy() override {}
    // Counts rather than flags, so a test can tell a second opening from the first.
    void OpenCardInfoWindow() override { ++Opened; }
    bool CardInfoDisplay() const override { return Display; }
    void SetGray(bool) override {}
    void SetEnergyGroupVisible(bool) override {}
    void SetCardDeckProfession(Varnik::Model::CardProfession, bool) override {}
    void SetIconScale(float) override {}
    void EnergyFillEffect(float, float, float) override {}
    void SetLevelVisible(bool) override {}
    void SetCardScaleDownUpEffect() override {}
    void SetCardBackMode(bool) override {}
    void OverrideFoodTypeByProfession(Varnik::Model::CardProfession) override {}
    void OverrideFoodType(Varnik::Model::PetFoodType) override {}
    void CancelOverrideFoodType() override {}

    int Opened = 0;
    bool Display = false;
};

}  // namespace IslandTesting

namespace {

using namespace VarnikScripts::GuiComponent;
using IslandTesting::FakeCardItem;
using IslandTesting::FakeIslandPage;
using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;

// A slot that writes opened requests to a log owned by the test. Several slots share one log, and
// the index in the text tells them apart.
class FakeSlot final : public IEquipSlotView {
public:
    explicit FakeSlot(std::vector<std::string>& log, int index, bool withRequest = true)
        : _log(log), _index(index), _withRequest(withRequest) {}
    // Without a request the slot returns an empty function, which callers have to test before
    // calling. The request otherwise captures this slot, so it may be used only while the slot
    // lives. Writing from a const method compiles because _log is a reference, and const does not
    // reach through it.
    OpenSlotRequest RequestOpenEquipSlot() const override {
        if (!_withRequest) return {};
        return [this](bool diamonds) {
            _log.push_back("open " + std::to_string(_index) + (diamonds ? " diamonds" : " free"));
        };
    }

private:
    std::vector<std::string>& _log;
    int _index;
    bool _withRequest;
};

// Equip and Slots are read again at each request, so a test may replace them after the page has
// been offered and the next script call sees the change.
class FakeCardPage final : public ICardPage {
public:
    EquipAction Equip;
    std::vector<std::shared_ptr<IEquipSlotView>> Slots;
    EquipAction EquipCardAction() const override { return Equip; }
    std::vector<std::shared_ptr<IEquipSlotView>> EquipedPetContainers() const override { return Slots; }
};

class FakeLevelItem final : public ILevelSelectItem {
public:
    int Cancelled = 0;
    void CancelHighlightLevel() override { ++Cancelled; }
};

// Highlighted and Items are independent: a level can be highlighted without having an item object,
// a case the cancel test depends on.
class FakeLevelSelect final : public ILevelSelectPage {
public:
    String Highlighted;
    std::map<std::string, std::shared_ptr<FakeLevelItem>> Items;
    String HighlightingLevel() const override { return Highlighted; }
    void SetHighlightingLevel(const String& level) override { Highlighted = level; }
    // Returns null for a level without an item, again without adding an entry to the map.
    std::shared_ptr<ILevelSelectItem> GetLevelObject(const String& level) override {
        auto it = Items.find(level.str());
        return it == Items.end() ? nullptr : it->second;
    }
};

// The fixture of the script function tests. Scripts go in through Run or Eval; what they cause
// comes back through notes (returned values), fired (Rexes actions), debug (log messages) or the
// calls recorded by a fake page.
class IslandFunctions : public ShellTesting::ShellWorld {
public:
    IslandFunctions() {
        // Data storage and controller manager are reached through static functions, so what an
        // earlier test in the same process left there has to go before the client is set up again.
        Tessil::DataStorage::ResetForTests();
        Tessil::Extensions::JsControllerManager::ResetForTests();
        transport = std::make_shared<Tessil::Networking::Testing::FakeTransport>(32, 0);
        VarnikClientGlobal::InitializeClient(transport);
        transport->SetConnected(true);
        host.Add<ControllerSubSystem>();
        Start();
        auto env = Tessil::Extensions::JsControllerManager::Environment();
        // The way back for results: a script hands text to Note and the test reads it from notes.
        env->AddAction(String("Note"), std::function<void(String)>([this](String text) { notes.push_back(text.str()); }));
        // Takes plain log messages alone; warnings and errors are left out, so they cannot disturb
        // the exact comparisons of debug.
        engine->App().LogMessageReceived.Add([this](const std::string& message, const std::string&, Platform::LogType type) {
            if (type == Platform::LogType::Log) debug.push_back(message);
        });
        // The listeners write to one list, so the order in which different actions fire can be
        // checked too. Their handles go into keep, which holds the subscriptions for the length of
        // the test.
        keep.push_back(Rexes::GuiOpenIsland().AddActionListener([this] { fired.push_back("OpenIsland"); }));
        keep.push_back(Rexes::ClosePopupWindows().AddActionListener([this] { fired.push_back("ClosePopupWindows"); }));
        keep.push_back(Rexes::DoLevelUnlockAnimation().AddActionListener(
            [this](String level) { fired.push_back("LevelUnlock " + level.str()); }));
        keep.push_back(Rexes::DoSiteUnlockAnimation().AddActionListener(
            [this](String site) { fired.push_back("SiteUnlock " + site.str()); }));
        keep.push_back(Rexes::DoSiteHighlightAnimation().AddActionListener(
            [this](String site) { fired.push_back("SiteHighlight " + site.str()); }));
        keep.push_back(Rexes::NavigateToQuestLocation().AddActionListener([this](String quest, bool highlight) {
            fired.push_back("Navigate " + quest.str() + (highlight ? " highlight" : " plain"));
        }));
        Player();
    }

    // Wraps the body in a DoAction function with Gui bound to the function table, then runs it
    // once. The body is pasted in as source text, so it must consist of statements. An exception
    // from a script function leaves through here, so a call that throws fails the calling test
    // unless the test catches it.
    void Run(const std::string& body) {
        Tessil::Extensions::JavaScript::JsController script(
            Tessil::Extensions::JsControllerManager::Environment(),
            String("var Gui = GetType('Varnik.Functions.GuiFunction');\nfunction DoAction(ctx) {\n" + body + "\n}\n"));
        script.DoAction(std::make_shared<Tessil::FunctionContext>(String("k")));
    }
    // String(...) turns the result into text, so true arrives as "true" and a call without a
    // result as "undefined". The argument must be one expression. Clearing notes first keeps an
    // older result from being taken for this one; "(nothing)" means that Note was not reached.
    std::string Eval(const std::string& expression) {
        notes.clear();
        Run("Note(String(" + expression + "));");
        return notes.empty() ? "(nothing)" : notes.back();
    }

    // The player: pets Pet_A (level 3) and Pet_B (level 1), deck AttackA
    // holding Pet_A and Pet_C (not owned), `extraSlots` opened extra attack
    // slots, and the quest Quest_1 (new) of the stored definitions.
    void Player(int32_t extraSlots = 0) {
        // Stored first, so Quest_1 is already defined when UpdateQuest takes it in below.
        StoreDefinitions();
        auto data = std::make_shared<Varnik::Model::GameData>();
        auto deck = std::make_shared<Varnik::Model::PlayerCardDeck>();
        // The middle entry is an empty deck slot. It is there so that a check for the key '' has
        // something it could wrongly match.
        deck->Cards = {String("Pet_A"), String(), String("Pet_C")};
        data->CardDecks.push_back(deck);
        const auto& cache = VarnikClientGlobal::DataCache();
        // The record has to be in the cache before the pets and the quest, since those are added
        // through the cache to the current player's data.
        cache->SetData(data);
        // Taking the record in opens the slots the level allows; the test's count stands.
        cache->Data()->EquipPetAttackSlots = extraSlots;
        // Pet_A is raised to level 3, while Pet_B keeps the level a new item gets, which the debug
        // log test expects to be 1. Pet_C gets no item and so stays a deck card that is not owned.
        cache->EnsurePetItem(String("Pet_A"))->Level = 3;
        cache->EnsurePetItem(String("Pet_B"));
        auto quest = std::make_shared<Varnik::QuestModel::PlayerQuest>();
        quest->Quest = String("Quest_1");
        quest->IsNew = true;
        cache->UpdateQuest(quest, true);
    }
    // The infos keep their default contents, since the tests need only their keys. Quest_2 is
    // defined but not given to the player, which separates "exists" from "held". Override is
    // needed because the same keys are stored again when a test calls Player a second time.
    static void StoreDefinitions() {
        auto collection = std::make_shared<Tessil::DataCollection>();
        for (const char* key : {"Quest_1", "Quest_2"}) {
            auto data = std::make_shared<Tessil::DataObject>(String(key));
            data->Add(std::make_shared<Varnik::QuestModel::QuestInfo>());
            collection->AddDataObject(data);
        }
        auto site = std::make_shared<Tessil::DataObject>(String("Site_1"));
        site->Add(std::make_shared<Varnik::QuestModel::SiteInfo>());
        collection->AddDataObject(site);
        Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
    }

    // An island page on a new active object, offered to the mapper; it
    // starts at the next step.
    std::shared_ptr<FakeIslandPage> Island(bool active = true) {
        auto obj = engine->CreateObject("IslandPage");
        // Set before the component is added, so a page on an inactive object has no active moment
        // in which it could start.
        obj->SetActive(active);
        objects.push_back(obj);
        auto page = obj->AddComponent<FakeIslandPage>();
        // The offer is made under the interface type, the one the script functions ask the mapper
        // for. Its handle goes into keep; disposing it withdraws the page.
        keep.push_back(DezMapper::Global()->Provide<IIslandPage>(std::static_pointer_cast<IIslandPage>(page)));
        return page;
    }
    // The item is not offered to the mapper: the script functions reach it by the name of its
    // scene object, so the name given here is the key to use in the script.
    std::shared_ptr<FakeCardItem> CardItem(const std::string& name) {
        auto obj = engine->CreateObject(name);
        objects.push_back(obj);
        return obj->AddComponent<FakeCardItem>();
    }

    std::shared_ptr<Tessil::Networking::Testing::FakeTransport> transport;
    std::vector<std::string> notes;
    std::vector<std::string> fired;
    std::vector<std::string> debug;
    // Handles of listeners and mapper offers together. Declared after notes, fired and debug, so
    // it is destroyed before them, and the listeners' handles are let go while the lists they
    // write to still exist.
    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;
    // Shared ownership of the created objects. A test that checks whether something is freed has
    // to empty this list as well.
    std::vector<std::shared_ptr<Platform::SceneObject>> objects;
};

// ---------------------------------------------------------------- checks of the player's data

struct Check {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* Name;
    // Goes through Eval, so it must be a single expression; several calls are joined with || or
    // the comma operator.
    const char* Expression;
    const char* Result;
};

class IslandChecks : public IslandFunctions, public ::testing::WithParamInterface<Check> {};

TEST_P(IslandChecks, AnswerFromThePlayersData) { EXPECT_EQ(Eval(GetParam().Expression), GetParam().Result); }

// Rows joined with || expect "false", so one wrong true among the calls is enough to fail them.
// The row without pages uses the comma operator: its calls run in order and must not throw, but
// only the last one's value is compared. Pet_None is asked for at level 0, so a missing card must
// not pass as a card of level 0.
INSTANTIATE_TEST_SUITE_P(
    Table, IslandChecks,
    ::testing::Values(
        Check{"PetCardAtItsLevel", "Gui.CheckPetCardLevel(null, 'Pet_A', 3)", "true"},
        Check{"PetCardAtAnotherLevel", "Gui.CheckPetCardLevel(null, 'Pet_A', 1)", "false"},
        Check{"PetCardNotOwned", "Gui.CheckPetCardLevel(null, 'Pet_None', 0)", "false"},
        Check{"PetCardOfNoKey", "Gui.CheckPetCardLevel(null, null, 0)", "false"},
        // The cache holds no stick items, whatever the key or level.
        Check{"StickCardNever", "Gui.CheckStickCardLevel(null, 'Pet_A', 3) || Gui.CheckStickCardLevel(null, 'Stick_1', 0)",
              "false"},
        Check{"EquippedOwnedCard", "Gui.CheckEquipPetCard(null, 'Pet_A')", "true"},
        Check{"OwnedCardNotInTheDeck", "Gui.CheckEquipPetCard(null, 'Pet_B')", "false"},
        Check{"DeckCardNotOwned", "Gui.CheckEquipPetCard(null, 'Pet_C')", "false"},
        Check{"EmptyDeckSlotIsNoCard", "Gui.CheckEquipPetCard(null, '')", "false"},
        Check{"HeldQuest", "Gui.HasQuest(null, 'Quest_1')", "true"},
        Check{"QuestNotHeld", "Gui.HasQuest(null, 'Quest_2') || Gui.HasQuest(null, null)", "false"},
        Check{"HeldQuestIsNew", "Gui.GetQuestIsNew(null, 'Quest_1')", "true"},
        Check{"QuestNotHeldIsNotNew", "Gui.GetQuestIsNew(null, 'Quest_2') || Gui.GetQuestIsNew(null, null)", "false"},
        // Without pages or card items: neutral results.
        Check{"LocatorWithoutAPage", "Gui.GetIslandLocatorPosition(null, 'Dock').join(',')", "0,0,0"},
        Check{"ItemOfNoObject", "Gui.CheckItemIsOpen(null, 'NoSuchCard')", "false"},
        Check{"NoPagesNothingHappens",
              "(Gui.IslandSetAllLevelsVisible(null, false), Gui.SetHovercraftToPosition(null, [1, 2, 3], 1), "
              "Gui.ScrollIslandPageToPosition(null, 5, 1), Gui.ScrollIslandPageToShipPosition(null, 1), "
              "Gui.CancelHighlightLevel(null), Gui.EquipSlotOpenPressed(null, 0), Gui.HighlightLevel(null, 'Level_1'), "
              "Gui.CardPetPressed(null, 'NoSuchCard'), Gui.CardIntroPressed(null, 'Pet_A'), "
              "Gui.DefendCardDeckPressed(null))",
              "undefined"}),
    [](const ::testing::TestParamInfo<Check>& info) { return std::string(info.param.Name); });

TEST_F(IslandFunctions, TheCardLevelChecksWriteTheItemAndTheCardToTheDebugLog) {
    // Removes what the setup may have logged, so the exact comparison sees the messages of this
    // call alone.
    debug.clear();
    EXPECT_EQ(Eval("Gui.CheckStickCardLevel(null, 'Stick_1', 2)"), "false");
    // No stick item is found, so nothing follows "stick: ", yet the card's key is still written.
    EXPECT_EQ(debug, (std::vector<std::string>{"stick: ", "Card: Stick_1"}));
    debug.clear();
    EXPECT_EQ(Eval("Gui.CheckPetCardLevel(null, 'Pet_B', 1)"), "true");
    ASSERT_EQ(debug.size(), 2u);
    // rfind with start 0 can match only at the beginning, so this tests for a prefix. The next
    // check wants some text after it, without fixing how an item is printed.
    EXPECT_EQ(debug[0].rfind("stick: ", 0), 0u);
    EXPECT_GT(debug[0].size(), std::string("stick: ").size());
    EXPECT_EQ(debug[1], "Card: Pet_B");
}

TEST_F(IslandFunctions, TheLastClickedSiteIsCompared) {
    EXPECT_EQ(Eval("Gui.CheckLastClickedSite(null, 'Site_1')"), "false");
    Rexes::LastClickedSite().Value(String("Site_1"));
    // Both answers come from one script run, so they are about the same clicked site: "true" for
    // Site_1 and "false" for Site_2.
    EXPECT_EQ(Eval("Gui.CheckLastClickedSite(null, 'Site_1') + ' ' + Gui.CheckLastClickedSite(null, 'Site_2')"),
              "true false");
}

// ---------------------------------------------------------------- the island page

TEST_F(IslandFunctions, ItemAndScrollChangesWaitForTheIslandPagesStart) {
    auto page = Island();
    Run("Gui.IslandSetMyShipVisible(null, false); Gui.IslandSetAllLevelsVisible(null, true); "
        "Gui.ScrollIslandPageToPosition(null, -120.5, 0.25);");
    // The page has been offered but no step has run, so the three changes are still queued and its
    // record is empty.
    EXPECT_FALSE(page->IsStarted());
    EXPECT_TRUE(page->Calls.empty());
    Step();
    ASSERT_TRUE(page->IsStarted());
    // The queue runs in the order of the script calls, not grouped by function.
    EXPECT_EQ(page->Calls, (std::vector<std::string>{"ship off", "all on", "scroll -120.5 0.25"}));
    // On the started page they act at once.
    Run("Gui.IslandSetMyShipVisible(null, true);");
    EXPECT_EQ(page->Calls.back(), "ship on");
}

TEST_F(IslandFunctions, ChangesWithoutAnIslandPageAreDroppedNotKept) {
    // Called while no page is offered. The page created afterwards must not receive these changes,
    // or it would open with settings meant for an earlier one.
    Run("Gui.IslandSetMyShipVisible(null, false); Gui.ScrollIslandPageToPosition(null, 3, 0);");
    auto page = Island();
    Step();
    ASSERT_TRUE(page->IsStarted());
    EXPECT_TRUE(page->Calls.empty());
}

TEST_F(IslandFunctions, AChangeForAPageDestroyedBeforeItsStartIsDropped) {
    // An inactive page does not start.
    auto page = Island(false);
    Run("Gui.IslandSetMyShipVisible(null, false);");
    Step();
    EXPECT_FALSE(page->IsStarted());
    // Watches the page without owning it. The pending change sits in the page's own queue; if it
    // held a shared pointer to the page, the two would keep each other alive and this pointer
    // would not expire.
    std::weak_ptr<FakeIslandPage> weak = page;
    engine->Destroy(page->Owner());
    // The test must give up its own owners first: the mapper offer here, then the local pointer
    // and the object list. This disposes the Rexes listeners too, so fired records nothing from
    // here on. The step after that lets the engine finish the destruction.
    for (const auto& offer : keep) offer->Dispose();
    keep.clear();
    page.reset();
    objects.clear();
    Step();
    // The pending change did not keep the page alive.
    EXPECT_TRUE(weak.expired());
}

TEST_F(IslandFunctions, HovercraftShipScrollAndLocatorsActAtOnce) {
    auto page = Island();
    auto dock = engine->CreateObject("Dock");
    dock->SetPosition(Platform::Vector3(12, -34, 5));
    page->Locators["Dock"] = dock;
    Run("Gui.SetHovercraftToPosition(null, [1, 2.5, 0], 0.5); Gui.ScrollIslandPageToShipPosition(null, 0);");
    // No step has run, yet both calls are already recorded below: unlike the scroll to a position,
    // these do not go through the start queue.
    EXPECT_FALSE(page->IsStarted());
    EXPECT_EQ(page->Calls, (std::vector<std::string>{"hover 1,2.5,0 0.5", "to ship 0"}));
    EXPECT_EQ(Eval("Gui.GetIslandLocatorPosition(null, 'Dock').join(',')"), "12,-34,5");
    // An unknown or null name gives the origin, so a script cannot tell a missing locator from one
    // that stands at 0,0,0.
    EXPECT_EQ(Eval("Gui.GetIslandLocatorPosition(null, 'NoSuchLocator').join(',')"), "0,0,0");
    EXPECT_EQ(Eval("Gui.GetIslandLocatorPosition(null, null).join(',')"), "0,0,0");
}

TEST_F(IslandFunctions, ADurationThatIsNoNumberMovesAtOnceAndAPositionThatIsNoneMovesNothing) {
    auto page = Island();
    // The page is started first because the scroll to a position would otherwise wait in the queue
    // and be missing from the record.
    Step();
    Run("Gui.ScrollIslandPageToShipPosition(null, NaN); Gui.ScrollIslandPageToPosition(null, 8, Infinity); "
        "Gui.ScrollIslandPageToPosition(null, NaN, 1); Gui.SetHovercraftToPosition(null, [NaN, 0, 0], 1);");
    // Four calls leave two records. The NaN duration becomes 0 in "to ship 0" and the infinite one
    // becomes 0 in "scroll 8 0"; the calls with NaN in the position do not reach the page.
    EXPECT_EQ(page->Calls, (std::vector<std::string>{"to ship 0", "scroll 8 0"}));
}

TEST_F(IslandFunctions, MapAnimationsFireForKeysThatNameSomething) {
    Run("Gui.OpenIsland(null); Gui.DoLevelUnlockAnimation(null, 'Level_3'); Gui.DoSiteUnlockAnimation(null, 'Site_1'); "
        "Gui.DoQuestUnlockAnimation(null, 'Quest_2', true); Gui.DoQuestUnlockAnimation(null, 'Quest_1', false); "
        "Gui.DoSiteHighlightAnimation(null, 'Site_1');");
    // Quest_2 fires although the player does not hold it: a stored definition is enough. Level_3
    // has no definition in this fixture and fires too, so for levels a key that is not empty will
    // do.
    EXPECT_EQ(fired, (std::vector<std::string>{"OpenIsland", "LevelUnlock Level_3", "SiteUnlock Site_1",
                                                "Navigate Quest_2 highlight", "Navigate Quest_1 plain",
                                                "SiteHighlight Site_1"}));
    fired.clear();
    // An empty level, a site and a quest without definitions, and a null key: none of them may
    // reach the listeners.
    Run("Gui.DoLevelUnlockAnimation(null, ''); Gui.DoSiteUnlockAnimation(null, 'Site_None'); "
        "Gui.DoQuestUnlockAnimation(null, 'Quest_None', true); Gui.DoSiteHighlightAnimation(null, null);");
    EXPECT_TRUE(fired.empty());
}

// ---------------------------------------------------------------- the level select page

TEST_F(IslandFunctions, CancelHighlightLevelClearsTheItemAndThePagesLevel) {
    auto select = std::make_shared<FakeLevelSelect>();
    auto item = std::make_shared<FakeLevelItem>();
    select->Items["Level_2"] = item;
    keep.push_back(DezMapper::Global()->Provide<ILevelSelectPage>(select));
    // A highlighted level without an item object: the page keeps it.
    select->Highlighted = String("Level_9");
    Run("Gui.CancelHighlightLevel(null);");
    // Level_9 has no item to cancel, so the page's level is left as it was instead of being
    // cleared halfway.
    EXPECT_EQ(select->Highlighted, String("Level_9"));
    select->Highlighted = String("Level_2");
    Run("Gui.CancelHighlightLevel(null);");
    EXPECT_EQ(item->Cancelled, 1);
    // The level is reset to null, not to an empty string.
    EXPECT_TRUE(select->Highlighted.IsNull());
    // Nothing highlighted: nothing to clear.
    Run("Gui.CancelHighlightLevel(null);");
    EXPECT_EQ(item->Cancelled, 1);
}

// ---------------------------------------------------------------- the card page and card items

TEST_F(IslandFunctions, EquippingClosesThePopUpsAndAlwaysUsesPositionZero) {
    auto page = std::make_shared<FakeCardPage>();
    std::vector<std::string> equipped;
    page->Equip = [&equipped](const String& card, int32_t index) {
        equipped.push_back(card.str() + " at " + std::to_string(index));
    };
    keep.push_back(DezMapper::Global()->Provide<ICardPage>(page));
    // The script passes index 2, but the action below receives 0. The pop-ups are closed through
    // the Rexes action, not through the page.
    Run("Gui.CardEquipPetPressed(null, 'Pet_B', 2);");
    EXPECT_EQ(fired, (std::vector<std::string>{"ClosePopupWindows"}));
    EXPECT_EQ(equipped, (std::vector<std::string>{"Pet_B at 0"}));
    // A card the player does not own: nothing at all.
    fired.clear();
    // Ownership is checked before anything else happens, so for an unknown or null card not even
    // the pop-ups close.
    Run("Gui.CardEquipPetPressed(null, 'Pet_None', 0); Gui.CardEquipPetPressed(null, null, 0);");
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(equipped.size(), 1u);
    // No equip action set yet: the pop-ups still close.
    page->Equip = {};
    Run("Gui.CardEquipPetPressed(null, 'Pet_A', 1);");
    EXPECT_EQ(fired, (std::vector<std::string>{"ClosePopupWindows"}));
    EXPECT_EQ(equipped.size(), 1u);
}

// One row of the slot table. ExtraSlots is the player's count of opened extra attack slots, Call
// holds the script statements, and Requests lists the expected log, empty when no slot may be
// asked.
struct SlotCase {
    const char* Name;
    int32_t ExtraSlots;
    const char* Call;
    std::vector<std::string> Requests;
};

class EquipSlotRequests : public IslandFunctions, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(EquipSlotRequests, GoToTheSlotAtTheIndexWithoutDiamonds) {
    const SlotCase& c = GetParam();
    // The constructor has already made a player with 0 extra slots; this second call replaces that
    // record with one holding the row's count.
    Player(c.ExtraSlots);
    std::vector<std::string> requests;
    auto page = std::make_shared<FakeCardPage>();
    // The list covers the cases by index: 0 and 1 can be opened, 2 holds no slot, and 3 has a slot
    // whose request is empty.
    page->Slots = {std::make_shared<FakeSlot>(requests, 0), std::make_shared<FakeSlot>(requests, 1), nullptr,
                   std::make_shared<FakeSlot>(requests, 3, false)};
    keep.push_back(DezMapper::Global()->Provide<ICardPage>(page));
    Run(c.Call);
    EXPECT_EQ(requests, c.Requests);
}

// The player's count decides first: with 0 or -1 extra slots the request goes out, with 1 neither
// the attack nor the defend call asks for anything. Then the index is checked against the list of
// four, so -1, 4 (the first past the end) and the largest int32 are ignored. "free" in the log
// means that the request was called with diamonds false.
INSTANTIATE_TEST_SUITE_P(
    Table, EquipSlotRequests,
    ::testing::Values(SlotCase{"AttackSlot", 0, "Gui.EquipSlotOpenPressed(null, 1);", {"open 1 free"}},
                      SlotCase{"DefendSlot", 0, "Gui.DefendEquipOpenPressed(null, 0);", {"open 0 free"}},
                      SlotCase{"NegativeSlotCountCountsAsNone", -1, "Gui.EquipSlotOpenPressed(null, 0);", {"open 0 free"}},
                      SlotCase{"ExtraSlotAlreadyOpen", 1,
                               "Gui.EquipSlotOpenPressed(null, 1); Gui.DefendEquipOpenPressed(null, 0);", {}},
                      SlotCase{"IndexOutsideTheList", 0,
                               "Gui.EquipSlotOpenPressed(null, -1); Gui.EquipSlotOpenPressed(null, 4); "
                               "Gui.DefendEquipOpenPressed(null, 2147483647);",
                               {}},
                      SlotCase{"SlotMissingOrWithoutRequest", 0,
                               "Gui.EquipSlotOpenPressed(null, 2); Gui.EquipSlotOpenPressed(null, 3);", {}}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.Name); });

TEST_F(IslandFunctions, TheSecondSlotOpenerIsNotImplemented) {
    // The call has to throw: passing quietly counts as a failure, and the message must name the
    // function so that a script's author can find the call.
    try {
        Run("Gui.EquipSlotOpenPressed1(null, 0);");
        FAIL() << "the call passed";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("EquipSlotOpenPressed1"), std::string::npos) << e.what();
    }
}

TEST_F(IslandFunctions, CardItemsAreFoundByTheirObjectsName) {
    auto item = CardItem("Card_Pet_A");
    EXPECT_EQ(Eval("Gui.CheckItemIsOpen(null, 'Card_Pet_A')"), "false");
    item->Display = true;
    EXPECT_EQ(Eval("Gui.CheckItemIsOpen(null, 'Card_Pet_A')"), "true");
    // The second name belongs to no object and is ignored, so the count stays at 1.
    Run("Gui.CardPetPressed(null, 'Card_Pet_A'); Gui.CardPetPressed(null, 'Card_Pet_Z');");
    EXPECT_EQ(item->Opened, 1);
    // An object of that name without a card item view.
    objects.push_back(engine->CreateObject("Plain"));
    EXPECT_EQ(Eval("Gui.CheckItemIsOpen(null, 'Plain')"), "false");
    Run("Gui.CardPetPressed(null, 'Plain');");
    EXPECT_EQ(item->Opened, 1);
}

// Needs no fixture, since it reads the static binding table and runs no script. The names must
// follow one another without gaps: an entry inserted inside the block or moved fails, while
// entries before or after it do not matter.
TEST(IslandFunctionTable, TheIslandBlockIsBoundInItsOrder) {
    const std::vector<std::string> block = {
        "OpenIsland", "IslandSetAllLevelsVisible", "IslandSetMyShipVisible", "SetHovercraftToPosition",
        "GetIslandLocatorPosition", "HighlightLevel", "CancelHighlightLevel", "CardPetPressed", "CardEquipPetPressed",
        "CardIntroPressed", "EquipSlotOpenPressed", "DefendEquipOpenPressed", "EquipSlotOpenPressed1",
        "DefendCardDeckPressed", "DoLevelUnlockAnimation", "DoSiteUnlockAnimation", "DoQuestUnlockAnimation",
        "DoSiteHighlightAnimation", "CheckStickCardLevel", "CheckPetCardLevel", "CheckEquipPetCard", "CheckItemIsOpen",
        "ScrollIslandPageToPosition", "ScrollIslandPageToShipPosition", "GetQuestIsNew", "HasQuest",
        "CheckLastClickedSite"};
    const auto& statics = Varnik::Functions::GuiFunction::Binding().Statics;
    std::size_t first = 0;
    while (first < statics.size() && statics[first].Name != block.front()) ++first;
    // Guards the indexing below. If "OpenIsland" is not found, first equals the table's size and
    // the test stops here instead of reading past the end.
    ASSERT_LE(first + block.size(), statics.size());
    for (std::size_t i = 0; i < block.size(); ++i) EXPECT_EQ(statics[first + i].Name, block[i]) << i;
}

}  // namespace
