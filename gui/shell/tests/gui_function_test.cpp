// The script GUI function table as scripts call it: by its full type name
// from a controller of the controller module's environment, with null
// contexts, neutral results without targets, and the binding's argument
// errors.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/controllers/JsController.h"
#include "framework/controllers/JsControllerManager.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/types/ObjectType.h"
#include "framework/net/testing/FakeTransport.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/ControllerSubSystem.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/GuiFunctionFormatter.h"
#include "gui/shell/GuiFunctionTargets.h"
#include "gui/shell/ICardInfoWindow.h"
#include "gui/shell/IGameBeginWindow.h"
#include "gui/shell/IMainUIRoot.h"
#include "gui/shell/tests/ShellWorld.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/player/GameData.h"
#include "model/player/PlayerItems.h"
#include "protocol/CustomDataMessages.h"
#include "registry/Rexes.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Tessil::FunctionContext;
using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Functions::GuiFunction;
using Varnik::Functions::PageId;
using Varnik::Model::LevelPlayState;

// Stands in for the main UI with a page the test can choose; CheckPageId compares its number with
// this one.
class FakeRoot final : public IMainUIRoot {
public:
    PageId Page = PageId::Home;
    void PerformDisplay(const std::shared_ptr<Varnik::Model::GameData>&) override {}
    PageId CurrentPage() const override { return Page; }
};

// One object plays four windows and writes to one list, so a test sees the order of calls across
// the windows as well as their arguments.
class FakeWindows final : public IGameBeginWindow, public ICardInfoWindow, public IBlackScreenFade, public IPageSwiper {
public:
    std::vector<std::string> Calls;
    void HandleBeginLevel() override { Calls.push_back("begin"); }
    void ClosePopUp() override { Calls.push_back("close"); }
    // std::to_string writes a float with six decimals, so 0.5 is recorded as "in 0.500000".
    void FadeIn(float d) override { Calls.push_back("in " + std::to_string(d)); }
    void FadeOut(float d) override { Calls.push_back("out " + std::to_string(d)); }
    void TweenPageVert(float s) override { Calls.push_back("vert " + std::to_string(s)); }
};

// Counts how often the name window is asked to open and ignores what it is given.
class NameWindow final : public Tessil::Dez::Mapping::IDezHandler<Varnik::ClientModel::UserNameInputVo> {
public:
    int Opened = 0;
    void Handle(const std::shared_ptr<Varnik::ClientModel::UserNameInputVo>&) override { ++Opened; }
};

// Gives each test a client on a fake transport and a script environment to call the table from.
// Run and Eval send script text in. Results come back through notes, signals the functions raise
// are written to fired, and messages to the server stay in transport.
class GuiFunctions : public ShellTesting::ShellWorld {
public:
    GuiFunctions() {
        // These two hold static state that would otherwise carry over from one test to the next,
        // so they are reset before anything is built on them.
        Tessil::DataStorage::ResetForTests();
        Tessil::Extensions::JsControllerManager::ResetForTests();
        transport = std::make_shared<Tessil::Networking::Testing::FakeTransport>(32, 0);
        VarnikClientGlobal::InitializeClient(transport);
        transport->SetConnected(true);
        // The default configuration is in place before the controller module is added and started.
        auto config = std::make_shared<Varnik::Model::TazenGameConfig>();
        config->EnableTutorial = true;
        Varnik::Model::TazenGameConfig::Default(config);
        host.Add<ControllerSubSystem>();
        Start();
        // Fetched after Start. Note is the way back for a script's values: what it is given lands
        // in notes, where Eval reads it.
        auto env = Tessil::Extensions::JsControllerManager::Environment();
        env->AddAction(String("Note"), std::function<void(String)>([this](String text) { notes.push_back(text.str()); }));
        // The listeners turn each signal into a line of text, so a test can compare names,
        // arguments and order at once. Their handles go to keep and last as long as the fixture.
        keep.push_back(Rexes::GuiMoveToPage().AddActionListener([this](int32_t i) { fired.push_back("MoveToPage " + std::to_string(i)); }));
        keep.push_back(Rexes::GuiOpenIsland().AddActionListener([this] { fired.push_back("OpenIsland"); }));
        keep.push_back(Rexes::LoadMainUI().AddActionListener([this] { fired.push_back("LoadMainUI"); }));
        keep.push_back(Rexes::CloseDoorToGameScene().AddActionListener([this] { fired.push_back("CloseDoorToGameScene"); }));
        keep.push_back(Rexes::SetGlobalTriggerEnabled().AddActionListener(
            [this](String k, bool on) { fired.push_back("SetGlobalTriggerEnabled " + k.str() + (on ? " on" : " off")); }));
    }

    // Runs `body` as a script's DoAction (Gui is the table), with a context.
    void Run(const std::string& body) {
        // Each call builds a new controller around the body and looks the table up again by its
        // full name.
        Tessil::Extensions::JavaScript::JsController script(
            Tessil::Extensions::JsControllerManager::Environment(),
            String("var Gui = GetType('Varnik.Functions.GuiFunction');\nfunction DoAction(ctx) {\n" + body + "\n}\n"));
        // The key is arbitrary; a script reaches this context as ctx. What the script throws
        // passes on to the caller, which the test of wrong arguments depends on.
        script.DoAction(std::make_shared<FunctionContext>(String("k")));
    }
    // Clears the notes first, so an older result cannot be mistaken for this one. The script's
    // String() turns any value into text, so a function without a result gives "undefined", while
    // "(nothing)" means that Note was not reached.
    std::string Eval(const std::string& expression) {
        notes.clear();
        Run("Note(String(" + expression + "));");
        return notes.empty() ? "(nothing)" : notes.back();
    }
    // The player: main levels (key, state) in list order, a name, battles, custom data.
    void Player(const std::vector<std::pair<std::string, LevelPlayState>>& levels, const std::string& name = "",
                int32_t battles = 0) {
        auto data = std::make_shared<Varnik::Model::GameData>();
        // An empty name leaves a default-made String, which CheckSetUsername treats as having no
        // name yet.
        data->PlayerName = name.empty() ? String() : String(name);
        data->Stats = std::make_shared<Varnik::Model::PlayerBriefInfo>();
        data->Stats->BattleTimes = battles;
        // Every player made here has the entry seen = old and the trigger named off switched off;
        // the calls on custom data and triggers below count on both.
        auto custom = std::make_shared<Varnik::Model::KeyValueItem>();
        custom->Key = String("seen");
        custom->Value = String("old");
        data->CustomDatas.push_back(custom);
        data->DisabledClientGlobalTriggers.push_back(String("off"));
        const auto& cache = VarnikClientGlobal::DataCache();
        // The player's data goes in first and the levels after it. A second call to Player
        // replaces the data, so a test can change the player midway.
        cache->SetData(data);
        std::vector<std::shared_ptr<Varnik::Model::PlayerLevelItem>> items;
        for (const auto& [key, state] : levels) {
            // The items keep the order of the argument, which matters because CheckMainLevel looks
            // at the last level of the list.
            auto item = std::make_shared<Varnik::Model::PlayerLevelItem>();
            item->Level = String(key);
            item->State = state;
            items.push_back(item);
        }
        cache->RebuildLevelCache(items);
    }

    std::shared_ptr<Tessil::Networking::Testing::FakeTransport> transport;
    std::vector<std::string> notes;
    std::vector<std::string> fired;
    // Holds the handles of listeners and provided targets until the fixture goes.
    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;
};

// ---------------------------------------------------------------- one table of calls

struct Call {
    // Also becomes the last part of the test's name, so gtest needs it unique and free of spaces
    // and punctuation.
    const char* Name;
    // Set-up before the call (none: a player with no levels).
    std::function<void(GuiFunctions&)> Given;
    const char* Expression;
    // The text that Eval gives back, so a truth value is written "true" and no value "undefined".
    const char* Result;
    // The whole list of signals in order; an empty list means that none may be raised.
    std::vector<std::string> Fired;
};

class GuiFunctionCalls : public GuiFunctions, public ::testing::WithParamInterface<Call> {};

TEST_P(GuiFunctionCalls, GiveTheirResultAndFire) {
    const Call& c = GetParam();
    // A player without levels is the starting point, and Given may replace it. It runs before the
    // call, so it can also set flags.
    Player({});
    if (c.Given) c.Given(*this);
    EXPECT_EQ(Eval(c.Expression), c.Result);
    // Compared as a whole, so a signal nobody expected fails the case just as a missing one does.
    EXPECT_EQ(fired, c.Fired);
}

// Level_2 is the last in the list and not yet cleared, which is what CheckMainLevel asks for;
// Level_1 fails by its place.
void Levels(GuiFunctions& w) {
    w.Player({{"Level_1", LevelPlayState::Cleared}, {"Level_2", LevelPlayState::Played}});
}

// The numbers given to TweenToPage are not those raised: 0 gives 1, 2 gives 0, 3 gives 2, and an
// unknown 7 falls back to 1 like home. 4294967296 is 2 to the 32nd and would wrap to 0 in a 32-bit
// integer, matching the player's 0 battles, so "false" shows that it is not cut down. TrimPrefix
// gives "7" and then leaves "x" alone, hence "7x". The last row joins its calls with commas, so
// its result is that of the final call.
INSTANTIATE_TEST_SUITE_P(
    Table, GuiFunctionCalls,
    ::testing::Values(
        Call{"TweenToHome", {}, "Gui.TweenToPage(null, 0)", "undefined", {"MoveToPage 1"}},
        Call{"TweenToLevelOpensTheIsland", {}, "Gui.TweenToPage(null, 1)", "undefined", {"OpenIsland"}},
        Call{"TweenToCard", {}, "Gui.TweenToPage(null, 2)", "undefined", {"MoveToPage 0"}},
        Call{"TweenToShop", {}, "Gui.TweenToPage(null, 3)", "undefined", {"MoveToPage 2"}},
        Call{"TweenToAnyOtherNumber", {}, "Gui.TweenToPage(null, 7)", "undefined", {"MoveToPage 1"}},
        Call{"CheckMainLevelNewestUncleared", &Levels, "Gui.CheckMainLevel(null, 'Level_2')", "true", {}},
        Call{"CheckMainLevelCleared",
             [](GuiFunctions& w) { w.Player({{"Level_1", LevelPlayState::Played}, {"Level_2", LevelPlayState::Cleared}}); },
             "Gui.CheckMainLevel(null, 'Level_2')", "false", {}},
        Call{"CheckMainLevelNotTheLast", &Levels, "Gui.CheckMainLevel(null, 'Level_1')", "false", {}},
        Call{"CheckMainLevelEmptyList", {}, "Gui.CheckMainLevel(null, 'Level_1')", "false", {}},
        Call{"TrimPrefix", {}, "Gui.TrimPrefix('DezId.7', 'DezId.') + Gui.TrimPrefix('x', 'DezId.')", "7x", {}},
        Call{"LoadMainUI", {}, "Gui.LoadMainUI(ctx)", "undefined", {"LoadMainUI"}},
        Call{"LoadMainUIWithoutAContext", {}, "Gui.LoadMainUI()", "undefined", {"LoadMainUI"}},
        Call{"StartCustomLevelOfAnUnknownKey", {}, "Gui.StartCustomLevel(null, 'Level_None')", "undefined", {}},
        Call{"TriggerNeverSwitchedIsOn", {}, "Gui.GetClientGlobalTriggerEnabled(null, 'never')", "true", {}},
        Call{"TriggerSwitchedOffIsOff", {}, "Gui.GetClientGlobalTriggerEnabled(null, 'off')", "false", {}},
        Call{"SetTriggerGoesToTheModule", {}, "Gui.SetClientGlobalTriggerEnabled(null, 'a', false)", "undefined",
             {"SetGlobalTriggerEnabled a off"}},
        Call{"BattleTimesZeroForANewPlayer", {}, "Gui.CheckBattleTimes(null, 0)", "true", {}},
        Call{"BattleTimesAboveTheLargestInt", {}, "Gui.CheckBattleTimes(null, 4294967296)", "false", {}},
        Call{"LastEnterLevelNullAtFirst", {}, "Gui.LastEnterLevelIs(null, null)", "true", {}},
        Call{"CustomDataOfTheCache", {}, "Gui.GetCustomData(null, 'seen') + Gui.HasCustomData(null, 'none')", "oldfalse",
             {}},
        Call{"ClientTextOfAMissingKey", {}, "Gui.GetClientText(null, 'NoSuchText')", "miss-text:NoSuchText", {}},
        // No main UI root: only the level page's own test.
        Call{"CheckPageWithoutTheRoot", {}, "Gui.CheckPageId(null, 0)", "false", {}},
        Call{"CheckLevelPageShowing", [](GuiFunctions&) { Rexes::SubPageShowing().Value(true); },
             "Gui.CheckPageId(null, 1)", "true", {}},
        // Targets that are not there: nothing happens.
        Call{"NoTargets",
             {},
             "(Gui.StartGame(null), Gui.ClosePetInfoWindow(null), Gui.BlackScreenFadeIn(null, 1), "
             "Gui.TweenPageVert(null, 2), Gui.PressBattle(null))",
             "undefined",
             {}}),
    [](const ::testing::TestParamInfo<Call>& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------- data and targets

TEST_F(GuiFunctions, CustomDataStaysOldUntilTheServersPush) {
    Player({});
    Run("Gui.SetCustomData(null, 'seen', 'new');");
    // The call sends the change but leaves the cache alone, and GetCustomData reads the cache.
    EXPECT_EQ(Eval("Gui.GetCustomData(null, 'seen')"), "old");
    const auto frames = transport->Frames();
    // Exactly one message was sent; reading the value back sent nothing more.
    ASSERT_EQ(frames.size(), 1u);
    auto sent = std::dynamic_pointer_cast<Varnik::Protocol::SetCustomData>(frames[0].Object.AsObject());
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->Key, String("seen"));
    EXPECT_EQ(sent->Value, String("new"));
    EXPECT_EQ(frames[0].Channel, 2);
    // Takes the place of the server's push by updating the cache directly, after which the same
    // query gives the new value.
    VarnikClientGlobal::DataCache()->UpdateCustomData(String("seen"), String("new"));
    EXPECT_EQ(Eval("Gui.GetCustomData(null, 'seen')"), "new");
}

TEST_F(GuiFunctions, FoundTargetsAreDriven) {
    Player({}, "");
    auto windows = std::make_shared<FakeWindows>();
    auto root = std::make_shared<FakeRoot>();
    // Shop is the page numbered 3 for scripts, so the check below is true for 3 and false for 0.
    root->Page = PageId::Shop;
    auto names = std::make_shared<NameWindow>();
    // The same object is registered once for each interface, because targets are looked up by the
    // interface asked for.
    keep.push_back(DezMapper::Global()->Provide<IGameBeginWindow>(windows));
    keep.push_back(DezMapper::Global()->Provide<ICardInfoWindow>(windows));
    keep.push_back(DezMapper::Global()->Provide<IBlackScreenFade>(windows));
    keep.push_back(DezMapper::Global()->Provide<IPageSwiper>(windows));
    keep.push_back(DezMapper::Global()->Provide<IMainUIRoot>(root));
    keep.push_back(DezMapper::Global()->ProvideHandler<Varnik::ClientModel::UserNameInputVo>(names));
    // 0.5 and 0.25 have exact binary forms, so their recorded text is predictable.
    Run("Gui.StartGame(null); Gui.ClosePetInfoWindow(null); Gui.BlackScreenFadeIn(null, 0.5); "
        "Gui.BlackScreenFadeOut(null, 0.25); Gui.TweenPageVert(null, 3);");
    EXPECT_EQ(windows->Calls, (std::vector<std::string>{"begin", "close", "in 0.500000", "out 0.250000", "vert 3.000000"}));
    EXPECT_EQ(Eval("Gui.CheckPageId(null, 3) + ' ' + Gui.CheckPageId(null, 0)"), "true false");
    // Without a name each call opens the name window.
    EXPECT_EQ(Eval("Gui.CheckSetUsername(null) + ' ' + Gui.CheckSetUsername(null)"), "false false");
    // Two calls, two openings: a name window asked for earlier does not hold back the next
    // request.
    EXPECT_EQ(names->Opened, 2);
    // Replaces the player with one who has a name. The answer turns true and the count of openings
    // stays at 2.
    Player({}, "小明");
    EXPECT_EQ(Eval("Gui.CheckSetUsername(null)"), "true");
    EXPECT_EQ(names->Opened, 2);
}

TEST_F(GuiFunctions, WrongArgumentsAreTheBindingsErrorNamingTheArgument) {
    try {
        // Arguments are counted from 1 and the null context is the first, so the missing level key
        // is argument 2. FAIL returns from the test and throws nothing, so the catch below cannot
        // swallow it.
        Run("Gui.CheckMainLevel(null);");
        FAIL() << "a missing argument passed";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("CheckMainLevel: argument 2"), std::string::npos) << e.what();
    }
    try {
        // Here the argument is present but of the wrong kind: a page has to be a number, and its
        // name as text is refused.
        Run("Gui.TweenToPage(null, 'Home');");
        FAIL() << "a text passed as a page";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("TweenToPage: argument 2"), std::string::npos) << e.what();
    }
}

TEST_F(GuiFunctions, TheTableIsReachedByItsFullNameWithItsFunctionsInOrder) {
    // The order of the table is part of what is checked, so a function put into the middle of a
    // block shifts the entries after it and fails here.
    const auto& statics = GuiFunction::Binding().Statics;
    // The table's blocks in order: scenes, pages and player data (35), the
    // tutorial messages, fingers and buttons (34), the board (36); later
    // blocks follow.
    ASSERT_GE(statics.size(), 35u + 34u + 36u);
    EXPECT_EQ(statics.front().Name, "TrimPrefix");
    EXPECT_EQ(statics[1].Name, "LoadMainUI");
    // First and last entry of each block: 0 to 34, then 35 to 68 (35 + 34 - 1), then 69 to 104 (69
    // + 36 - 1).
    EXPECT_EQ(statics[34].Name, "AddLogError");
    EXPECT_EQ(statics[35].Name, "ShowTutorialMessage");
    EXPECT_EQ(statics[68].Name, "RestoreButtonStateByClass1");
    EXPECT_EQ(statics[69].Name, "RemoveAllAttackArea");
    EXPECT_EQ(statics[104].Name, "HighlightMoveAera");
    EXPECT_EQ(GuiFunction::Binding().Name, "Varnik.Functions.GuiFunction");
    EXPECT_EQ(Eval("GetType('Varnik.Functions.GuiFunction') !== null"), "true");
}

// Making the formatter registers the type family as a side effect. The second one meets a family
// already there and must get through construction, and both the family and the table's type can be
// found afterwards.
TEST(GuiFunctionFormatter, MadeTwiceRegistersTheFamilyOnce) {
    Varnik::Functions::GuiFunctionFormatter first;
    Varnik::Functions::GuiFunctionFormatter second;
    (void)first;
    (void)second;
    EXPECT_NE(Tessil::ObjectType::GetFamily(String(Varnik::Functions::GuiFunctionFormatter::FamilyKey)), nullptr);
    EXPECT_NE(Tessil::ObjectType::GetTypeInfo(String(GuiFunction::FullName)), nullptr);
}

}  // namespace
