// The controller module on the application host, with small scripts stored
// as downloads store them: which controllers live when, the order of the
// dispatch and its one context, the trigger switches and their requests, the
// slow clock and the heartbeat on fixed steps, and scripts that fail.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/controllers/JsControllerManager.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/types/FunctionContext.h"
#include "framework/net/testing/FakeTransport.h"
#include "game/board/GamePlays.h"
#include "gui/shell/ControllerSubSystem.h"
#include "gui/shell/tests/ShellWorld.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/player/GameData.h"
#include "model/player/PlayerItems.h"
#include "protocol/CustomDataMessages.h"
#include "protocol/SessionMessages.h"
#include "registry/Rexes.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Tessil::FunctionContext;
using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;

// Scripts for the global controller are stored under the module's own constant, so the tests
// follow the key the module looks up.
constexpr const char* GlobalKey = ControllerSubSystem::GlobalControllerKey;

// A script that notes each of its calls as "<name> <call>" (DoAction with
// the event key) and hands the context it got to Seen. Its trigger "t" is
// on from Enter; `extra` is added to the text.
std::string Noting(const std::string& name, const std::string& extra = "") {
    // The trigger t is created when the script text is evaluated, before any hook runs, and stays
    // off until Enter. DoAction calls Seen before Note, so for event k the script named G records
    // the context first and then the note "G DoAction k". GetTrigger answers null for any name but
    // t, which the trigger tests use as the case of a switch the script lacks.
    return "var t = GetActivator(GetType('Tessil.Controlling.Trigger')).CreateInstance('t', function (c) {});\n"
           "function Start(ctx) { Note('" + name + " Start'); }\n"
           "function Stop(ctx) { Note('" + name + " Stop'); }\n"
           "function Enter(ctx) { t.IsEnabled = true; Note('" + name + " Enter'); }\n"
           "function Exit(ctx) { Note('" + name + " Exit'); }\n"
           "function DoAction(ctx) { Seen(ctx); Note('" + name + " DoAction ' + ctx.EventKey); }\n"
           "function GetTrigger(n) { return n == 't' ? t : null; }\n" + extra;
}

// Fixture for the module on a host with a fake transport. A test stores scripts and levels, calls
// Start, then drives the module through Rexes as other code would. Results come back on separate
// paths: script calls through notes and seen, log text through lines, requests through the
// transport's frames. Its members are public because the table's lambdas get a ControllerModule&
// and are not members themselves.
class ControllerModule : public ShellTesting::ShellWorld {
public:
    ControllerModule() {
        // Stored content and the script environment are static state that outlives a fixture. Both
        // are cleared before anything is stored or registered, so a script left by an earlier test
        // can't be found under the same key here.
        Tessil::DataStorage::ResetForTests();
        Tessil::Extensions::JsControllerManager::ResetForTests();
        // Every channel without replies: each request is one frame, whatever came before.
        transport = std::make_shared<Tessil::Networking::Testing::FakeTransport>(32, 0);
        VarnikClientGlobal::InitializeClient(transport);
        transport->SetConnected(true);
        // This listener takes messages of every log type and keeps them whole, which is what
        // LinesEqual compares against.
        engine->App().LogMessageReceived.Add(
            [this](const std::string& message, const std::string&, Platform::LogType) { lines.push_back(message); });
        // The environment is fetched after the reset above, and the two functions are added before
        // a script can run: the scripts call Note and Seen by name, and would throw inside their
        // hooks without them.
        auto env = Tessil::Extensions::JsControllerManager::Environment();
        env->AddAction(String("Note"), std::function<void(String)>([this](String text) { notes.push_back(text.str()); }));
        // The raw pointer is kept for identity only. A context may be destroyed once its event is
        // over, so an entry of seen may be compared but must not be dereferenced.
        env->AddAction(String("Seen"), std::function<void(std::shared_ptr<FunctionContext>)>(
                                           [this](std::shared_ptr<FunctionContext> ctx) { seen.push_back(ctx.get()); }));
        // Tutorials start switched on, since the mainline controller depends on that setting; a
        // case that needs them off changes it before its first action.
        Tutorials(true);
        // The module is added here but not started. Tests store their content first and then call
        // Start themselves.
        module = host.Add<ControllerSubSystem>();
    }

    static void Store(const std::string& key, const std::string& text) {
        // The brace depth matters: nlohmann reads a list of string-led pairs as an object, and one
        // more pair of braces around it makes an array with that object as its element. So
        // DataCollection and Data each become an array of one entry, and dropping a brace level
        // would change the shape of the document.
        nlohmann::json doc = {{"DataCollection",
                               {{{"AssetKey", key}, {"Data", {{{"Key", "Script"}, {"RawData", text}}}}}}}};
        Tessil::DataStorage::Load(String(doc.dump()), Tessil::DataConflictMode::Override);
    }
    // A level whose controller runs `controller`, and which, as a main level, names `tutorial`.
    static void StoreLevel(const std::string& key, const std::string& controller, const std::string& tutorial = "") {
        // The components go in one by one, so that a level without a tutorial carries no
        // MainLevelInfo at all instead of one with an empty key. Every level is loaded under the
        // same asset key, Levels; the table's cases rely on Level_1 still being found after
        // Level_2 is stored.
        nlohmann::json components = nlohmann::json::array();
        components.push_back({{"@type", "Model.ktype|LevelBasicInfo"}, {"Controller", controller}});
        if (!tutorial.empty()) components.push_back({{"@type", "Model.ktype|MainLevelInfo"}, {"Tutorial", tutorial}});
        nlohmann::json doc = {
            {"DataCollection", {{{"AssetKey", "Levels"}, {"Data", {{{"Key", key}, {"Component", components}}}}}}}};
        Tessil::DataStorage::Load(String(doc.dump()), Tessil::DataConflictMode::Override);
    }
    static void Tutorials(bool on) {
        // A new config object replaces the default one, so everything except the tutorial switch
        // returns to its initial value.
        auto config = std::make_shared<Varnik::Model::TazenGameConfig>();
        config->EnableTutorial = on;
        Varnik::Model::TazenGameConfig::Default(config);
    }
    // The player's record: its main levels in order, its switched-off triggers.
    static void Player(const std::vector<std::string>& mainLevels, const std::vector<std::string>& disabled = {}) {
        // The record goes into the cache before the level list is rebuilt. Both lists are given
        // anew at each call, so a second call in one test describes the whole player again and
        // does not add to the first.
        auto data = std::make_shared<Varnik::Model::GameData>();
        for (const auto& key : disabled) data->DisabledClientGlobalTriggers.push_back(String(key));
        const auto& cache = VarnikClientGlobal::DataCache();
        cache->SetData(data);
        std::vector<std::shared_ptr<Varnik::Model::PlayerLevelItem>> levels;
        for (const auto& key : mainLevels) {
            auto item = std::make_shared<Varnik::Model::PlayerLevelItem>();
            item->Level = String(key);
            levels.push_back(item);
        }
        cache->RebuildLevelCache(levels);
    }
    void Login() { Rexes::GameServerLoggedIn().Invoke(); }
    // This dereferences the global controller, so it may be called only after a login that found
    // the global script; before that the pointer is null.
    bool GlobalTrigger() { return module->GlobalController()->GetTriggerEnabled(String("t")); }
    // The whole message has to match. That keeps "Set Level JsController Failed : " with an empty
    // key apart from the same line ending in a level's name. Each comparison adds 0 or 1 to the
    // count.
    int LinesEqual(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines) n += l == text;
        return n;
    }
    // The requests sent of type T, with their channels.
    template <class T>
    std::vector<std::pair<std::shared_ptr<T>, int32_t>> Sent() const {
        // Frames are never cleared by these tests, so the result covers the time since the fixture
        // was built. Frames holding another message type fail the cast and are skipped, which lets
        // heartbeats and trigger requests be counted independently.
        std::vector<std::pair<std::shared_ptr<T>, int32_t>> out;
        for (const auto& f : transport->Frames())
            if (auto r = std::dynamic_pointer_cast<T>(f.Object.AsObject())) out.push_back({r, f.Channel});
        return out;
    }

    std::shared_ptr<Tessil::Networking::Testing::FakeTransport> transport;
    std::shared_ptr<ControllerSubSystem> module;
    std::vector<std::string> notes;
    std::vector<const FunctionContext*> seen;
    std::vector<std::string> lines;
};

// ---------------------------------------------------------------- which controllers live

struct ScriptCase {
    // Name becomes part of the test's name, so it must be unique in the table and made of letters
    // and digits. Act runs after Start, and Notes is the complete expected list: one extra script
    // call fails the case as surely as a missing one.
    const char* Name;
    std::function<void(ControllerModule&)> Act;
    std::vector<std::string> Notes;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second Test base
// beside the one the fixture already has.
class ControllerScripts : public ControllerModule, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ControllerScripts, GiveTheirCallsInOrder) {
    Store(GlobalKey, Noting("G"));
    Store("Tutorial/Main1", Noting("M"));
    Store("Tutorial/Level1", Noting("L"));
    StoreLevel("Level_1", "Tutorial/Level1", "Tutorial/Main1");
    StoreLevel("Level_2", "", "");
    // Level_0 is never stored as a level, so the mainline script M can come only from Level_1, the
    // second entry of the player's list.
    Player({"Level_0", "Level_1"});
    Start();
    GetParam().Act(*this);
    EXPECT_EQ(notes, GetParam().Notes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControllerScripts,
    ::testing::Values(
        // The global controller is entered once; the second login keeps it.
        ScriptCase{"SecondLoginKeepsTheFirstController",
                   [](ControllerModule&) {
                       // G notes Enter but no Start, although its script defines both: the global
                       // controller is only entered, while mainline and level controllers get
                       // Start and then Enter.
                       Rexes::GameServerLoggedIn().Invoke();
                       Rexes::GameServerLoggedIn().Invoke();
                       Rexes::DoControllerEvent().Invoke(String("k"));
                   },
                   {"G Enter", "G DoAction k"}},
        ScriptCase{"LevelThenMainlineThenGlobal",
                   [](ControllerModule&) {
                       // The controllers are made in the order G, M, L, but the action reaches
                       // them as L, M, G. The order of dispatch is therefore fixed by the kind of
                       // controller and not by its age.
                       Rexes::GameServerLoggedIn().Invoke();
                       Rexes::UpdateControllerFromMainLine().Invoke();
                       Rexes::LevelController().Value(String("Level_1"));
                       Rexes::DoControllerAction().Invoke(std::make_shared<FunctionContext>(String("k")));
                   },
                   {"G Enter", "M Start", "M Enter", "L Start", "L Enter", "L DoAction k", "M DoAction k",
                    "G DoAction k"}},
        ScriptCase{"OneControllerForAKeyWrittenTwice",
                   [](ControllerModule&) {
                       // Four writes give one life of the controller: the repeated key does not
                       // restart it, the first absent key ends it with Exit and then Stop, and the
                       // second finds nothing to end.
                       Rexes::LevelController().Value(String("Level_1"));
                       Rexes::LevelController().Value(String("Level_1"));
                       Rexes::LevelController().Value(String());
                       Rexes::LevelController().Value(String());
                   },
                   {"L Start", "L Enter", "L Exit", "L Stop"}},
        ScriptCase{"EveryUpdateRestartsTheMainline",
                   [](ControllerModule&) {
                       // Unlike a repeated level key, a repeated mainline update is not skipped.
                       // The old controller gets Exit and Stop before the new one gets Start.
                       Rexes::UpdateControllerFromMainLine().Invoke();
                       Rexes::UpdateControllerFromMainLine().Invoke();
                   },
                   {"M Start", "M Enter", "M Exit", "M Stop", "M Start", "M Enter"}},
        ScriptCase{"TutorialsOffDropTheLevelAndMakeNoMainline",
                   [](ControllerModule& w) {
                       // The level controller still starts with tutorials off, as writing its key
                       // does not look at the switch. The mainline updates then end it once, and M
                       // never appears.
                       w.Tutorials(false);
                       Rexes::LevelController().Value(String("Level_1"));
                       Rexes::UpdateControllerFromMainLine().Invoke();
                       Rexes::UpdateControllerFromMainLine().Invoke();
                   },
                   {"L Start", "L Enter", "L Exit", "L Stop"}},
        ScriptCase{"ForcedRebootKeepsOnlyTheGlobal",
                   [](ControllerModule&) {
                       Rexes::GameServerLoggedIn().Invoke();
                       Rexes::UpdateControllerFromMainLine().Invoke();
                       Rexes::LevelController().Value(String("Level_1"));
                       // The reboot ends the level controller before the mainline one and leaves G
                       // without an Exit. Writing Level_1 again afterwards starts L anew, so the
                       // remembered key was dropped too; otherwise the write would count as a
                       // repeat and do nothing. The final event finds L and G but no M.
                       Rexes::ForceReboot().Invoke();
                       Rexes::LevelController().Value(String("Level_1"));
                       Rexes::DoControllerEvent().Invoke(String("k"));
                   },
                   {"G Enter", "M Start", "M Enter", "L Start", "L Enter", "L Exit", "L Stop", "M Exit", "M Stop",
                    "L Start", "L Enter", "L DoAction k", "G DoAction k"}},
        // A level without a script and a key without a level leave the slot empty.
        ScriptCase{"LevelsWithoutScriptsGiveNoController",
                   [](ControllerModule&) {
                       // Level_2 exists with an empty controller key, so moving to it ends L and
                       // starts nothing. The empty key at the end does the same. No login
                       // happened, so the event has no listener and adds no note.
                       Rexes::LevelController().Value(String("Level_1"));
                       Rexes::LevelController().Value(String("Level_2"));
                       Rexes::LevelController().Value(String("Level_1"));
                       Rexes::LevelController().Value(String(""));
                       Rexes::DoControllerEvent().Invoke(String("k"));
                   },
                   {"L Start", "L Enter", "L Exit", "L Stop", "L Start", "L Enter", "L Exit", "L Stop"}}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.Name); });

TEST_F(ControllerModule, OneContextReachesAllThreeAndTheModuleKeepsItsOwnForTheHooks) {
    Store(GlobalKey, Noting("G"));
    Store("Tutorial/Main1", Noting("M"));
    Store("Tutorial/Level1", Noting("L"));
    StoreLevel("Level_1", "Tutorial/Level1", "Tutorial/Main1");
    Player({"Level_0", "Level_1"});
    Start();
    Login();
    Rexes::UpdateControllerFromMainLine().Invoke();
    Rexes::LevelController().Value(String("Level_1"));
    // The test holds this context to its end. That keeps its address in use, so the later check
    // that the event's context differs from it can't be fooled by a reused address.
    auto ctx = std::make_shared<FunctionContext>(String("GuiTypes.ktype|ButtonPressed"), Tessil::Value(String("DezId.7")));
    Rexes::DoControllerAction().Invoke(ctx);
    // Three equal pointers show that the level, mainline and global scripts got the caller's own
    // object and not copies, so a change made by one script is visible to the next.
    EXPECT_EQ(seen, (std::vector<const FunctionContext*>{ctx.get(), ctx.get(), ctx.get()}));
    // An event is a new context of its own, again one for all three.
    seen.clear();
    Rexes::DoControllerEvent().Invoke(String("e"));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0] == seen[1] && seen[1] == seen[2] && seen[0] != ctx.get());
    // The module's own context still has an absent event key after both dispatches, so neither
    // dispatched context was stored in its place.
    EXPECT_EQ(module->Context()->EventKey, String());
    EXPECT_EQ(Rexes::LevelController().Value(), String("Level_1"));
    EXPECT_EQ(LinesEqual("Set Mainline JsController : Tutorial/Main1"), 1);
    EXPECT_EQ(LinesEqual("Set Level JsController : Tutorial/Level1"), 1);
}

TEST_F(ControllerModule, LevelAndMainlineLookupsLogWhatTheyFound) {
    // The level itself is found, but both of its script keys lead nowhere. This separates a
    // missing script, logged as null, from a missing level, logged as Failed.
    StoreLevel("Level_1", "Tutorial/Absent", "Tutorial/Absent");
    Start();
    // No main level yet.
    Rexes::UpdateControllerFromMainLine().Invoke();
    EXPECT_EQ(LinesEqual("Set Mainline JsController : null"), 1);
    Player({"Level_1"});
    Rexes::UpdateControllerFromMainLine().Invoke();
    EXPECT_EQ(LinesEqual("Set Mainline JsController : null"), 2);
    // Unknown and empty keys are errors; an absent key while none is set logs nothing.
    Rexes::LevelController().Value(String("Level_Unknown"));
    Rexes::LevelController().Value(String(""));
    Rexes::LevelController().Value(String());
    Rexes::LevelController().Value(String("Level_1"));
    EXPECT_EQ(LinesEqual("Set Level JsController Failed : Level_Unknown"), 1);
    // With LinesEqual this counts the empty key alone. The absent key written after it adds no
    // line, so the count stays at 1.
    EXPECT_EQ(LinesEqual("Set Level JsController Failed : "), 1);
    EXPECT_EQ(LinesEqual("Set Level JsController : null"), 1);
    // Level_1 was the last key written, yet the module keeps an absent key, because no controller
    // came of it.
    EXPECT_EQ(module->LevelKey(), String());
    EXPECT_EQ(module->LevelController(), nullptr);
}

TEST_F(ControllerModule, LeavingTheGamesLevelDropsItsController) {
    Store("Tutorial/Level1", Noting("L"));
    StoreLevel("Level_1", "Tutorial/Level1");
    Start();
    Rexes::LevelController().Value(String("Level_1"));
    EXPECT_EQ(module->LevelKey(), String("Level_1"));
    // Leaving the level writes an absent key through the sink.
    Varnik::Game::GamePlays::UnsetLevel();
    EXPECT_EQ(notes, (std::vector<std::string>{"L Start", "L Enter", "L Exit", "L Stop"}));
    EXPECT_EQ(module->LevelKey(), String());
}

// ---------------------------------------------------------------- the global controller

TEST_F(ControllerModule, AMissingGlobalScriptIsLoggedEachLoginAndALaterLoginMakesIt) {
    Start();
    bool after = false;
    // The listener is added after Start and so stands behind the module's own. It hears the login
    // only if the module's handler returns normally when the script is missing.
    auto sub = Rexes::GameServerLoggedIn().AddActionListener([&] { after = true; });
    Login();
    EXPECT_TRUE(after) << "the login action stops at the controller module";
    Login();
    EXPECT_EQ(Logged(ControllerSubSystem::GlobalControllerMissing), 2);
    EXPECT_EQ(module->GlobalController(), nullptr);
    Store(GlobalKey, Noting("G"));
    Login();
    // The failed logins leave nothing behind that blocks a later one: once the script is stored,
    // the next login makes the controller, and the count of missing-script lines stays at 2.
    EXPECT_NE(module->GlobalController(), nullptr);
    EXPECT_EQ(Logged(ControllerSubSystem::GlobalControllerMissing), 2);
    // The action is static and the listener refers to a local variable, so it has to be removed
    // before the test returns.
    sub->Dispose();
}

TEST_F(ControllerModule, TriggersFollowThePlayersListTheScriptsAndThePushes) {
    Store(GlobalKey, Noting("G"));
    Player({}, {"t"});
    Start();
    // Without a global controller a switch does nothing.
    Rexes::SetGlobalTriggerEnabled().Invoke(String("t"), true);
    EXPECT_TRUE(Sent<Varnik::Protocol::SetClientGlobalTrigger>().empty());
    Login();
    // Enter switches t on in the script itself. The list has to be applied after it, or Enter
    // would overwrite the player's choice and this would read true.
    EXPECT_FALSE(GlobalTrigger()) << "the player's switched-off list applies after Enter";
    // Switching on sends one request; the same state again sends nothing.
    Rexes::SetGlobalTriggerEnabled().Invoke(String("t"), true);
    Rexes::SetGlobalTriggerEnabled().Invoke(String("t"), true);
    EXPECT_TRUE(GlobalTrigger());
    // A second login does not apply the list again.
    Login();
    EXPECT_TRUE(GlobalTrigger());
    // A trigger the script lacks reads as off: on is sent, off is not.
    Rexes::SetGlobalTriggerEnabled().Invoke(String("none"), true);
    Rexes::SetGlobalTriggerEnabled().Invoke(String("none"), false);
    const auto sent = Sent<Varnik::Protocol::SetClientGlobalTrigger>();
    // Five switches give two requests: t on and none on. The switch before login had no
    // controller, the second t on changed nothing, and none off matched the off state that an
    // unknown trigger reads as.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first->Key, String("t"));
    EXPECT_TRUE(sent[0].first->Enabled);
    EXPECT_EQ(sent[0].second, 2);
    EXPECT_EQ(sent[1].first->Key, String("none"));
    // The server's push switches it without a request.
    auto push = std::make_shared<Varnik::Protocol::ClientGlobalTriggerNotify>();
    push->Key = String("t");
    push->Enabled = false;
    // The push is raised on the cache's action directly, past the network, as if the message had
    // already been received.
    VarnikClientGlobal::DataCache()->ClientGlobalTriggerUpdated.Invoke(push);
    Step();  // applied on the main thread
    EXPECT_FALSE(GlobalTrigger());
    EXPECT_EQ(Sent<Varnik::Protocol::SetClientGlobalTrigger>().size(), 2u);
}

// ---------------------------------------------------------------- failing scripts

TEST_F(ControllerModule, ScriptsThatFailAreLoggedWithTheirKeyAndTheRestGoesOn) {
    Store(GlobalKey, Noting("G"));
    // The function body is never closed, so this text can't be parsed and no controller comes of
    // it. The next script parses but throws when called. It also has no Start or Enter, and the
    // controller lives without them.
    Store("Tutorial/Broken", "function Start(ctx) {");
    Store("Tutorial/Throws", "function DoAction(ctx) { throw new Error('boom'); }\n"
                             "function Update(ctx) { throw new Error('tick'); }");
    StoreLevel("Level_1", "Tutorial/Throws", "Tutorial/Broken");
    Player({"Level_1"});
    Start();
    Login();
    Rexes::UpdateControllerFromMainLine().Invoke();
    EXPECT_EQ(module->MainlineController(), nullptr);
    Rexes::LevelController().Value(String("Level_1"));
    Rexes::DoControllerEvent().Invoke(String("k"));
    // The level controller is called first and throws. G's note being the last shows that the
    // failure ended that one call and not the dispatch.
    EXPECT_EQ(notes.back(), "G DoAction k") << "the global controller still hears the event";
    Step();
    int broken = 0, action = 0, update = 0;
    for (const auto& l : logs) {
        broken += l.find("Tutorial/Broken") != std::string::npos;
        action += l.find("Script controller Tutorial/Throws failed in DoAction") != std::string::npos;
        update += l.find("Script controller Tutorial/Throws failed in Update") != std::string::npos;
    }
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(action, 1);
    // Update runs with the steps, so the test asks for at least one line and leaves the number
    // open. The event was sent once, so its failure must be logged exactly once.
    EXPECT_GE(update, 1);
}

// ---------------------------------------------------------------- the clocks

TEST_F(ControllerModule, SecondTicksAndHeartbeatsFallOnTheirStepsAtAQuarterSecond) {
    Store(GlobalKey, Noting("G"));
    // A quarter is exact in binary floating point, so sums of steps carry no rounding error and
    // the step numbers expected below are exact.
    engine->SetFixedDeltaTime(0.25f);
    Start();  // a frame shorter than the step: no fixed step yet
    int fixedSteps = 0;
    auto counter = Tessil::LudraDez::LudraDezApplication::UpdateAction().AddActionListener([&] { ++fixedSteps; });
    std::vector<int> seconds;
    int step = 0;
    auto sub = Rexes::SecondAction().AddActionListener([&] { seconds.push_back(step); });
    const auto beats = [this] { return Sent<Varnik::Protocol::HeartBeat>().size(); };
    std::vector<int> beatSteps;
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // The number goes up before the frame runs, so the second listener, which reads step
            // by reference, notes the step it fires in.
            ++step;
            const auto before = beats();
            engine->Step(0.25f);
            if (beats() != before) beatSteps.push_back(step);
        }
    };
    // These 99 steps are 24.75 s, more than two heartbeat periods, so the empty list shows that
    // heartbeats wait for the global controller and are not merely late.
    run(99);
    ASSERT_EQ(fixedSteps, 99) << "one fixed step a frame";
    EXPECT_TRUE(beatSteps.empty()) << "no heartbeat before the global controller";
    ASSERT_GE(seconds.size(), 3u);
    // Four steps gather exactly 1.0 s, which is not enough, and five gather 1.25 s; the tick comes
    // on the step after that, the sixth. From then on ticks are five steps apart.
    EXPECT_EQ(seconds[0], 6);
    EXPECT_EQ(seconds[1], 11);
    EXPECT_EQ(seconds[2], 16);
    Login();
    const int created = step;
    run(130);
    ASSERT_EQ(beatSteps.size(), 3u);
    // The wait counts from the controller's creation and not from Start. Forty steps are exactly
    // 10 s and do not suffice, 41 give 10.25 s, and the next step sends. Later beats follow every
    // 41 steps, at 42, 83 and 124, so 130 steps hold three and a fourth would need 165.
    EXPECT_EQ(beatSteps[0], created + 42);
    EXPECT_EQ(beatSteps[1], created + 42 + 41);
    EXPECT_EQ(beatSteps[2], created + 42 + 82);
    for (const auto& [beat, channel] : Sent<Varnik::Protocol::HeartBeat>()) EXPECT_EQ(channel, 3);
    sub->Dispose();
    counter->Dispose();
}

TEST_F(ControllerModule, SlowActionsRunAtTheNextTickInOrderAndAThrowDoesNotStopIt) {
    Start();
    std::vector<std::string> ran;
    // The first action queues another while the queue is being run. That one must wait for the
    // next tick; running it at once would let an action that queues itself again keep the tick
    // from ending.
    Rexes::QueueSlowAction().Invoke(Tessil::Delegate<void()>([&] {
        ran.push_back("a");
        Rexes::QueueSlowAction().Invoke(Tessil::Delegate<void()>([&] { ran.push_back("late"); }));
    }));
    Rexes::QueueSlowAction().Invoke(Tessil::Delegate<void()>([] { throw Tessil::InvalidOperationException("slow"); }));
    Rexes::QueueSlowAction().Invoke(Tessil::Delegate<void()>([&] { ran.push_back("b"); }));
    // Update is called directly, without engine frames, so the test alone decides how much time
    // the module gathers.
    module->Update(0.6f);
    module->Update(0.6f);
    EXPECT_TRUE(ran.empty());
    module->Update(0.6f);  // 1.2 s gathered: the tick
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    module->Update(0.6f);
    module->Update(0.6f);
    module->Update(0.6f);
    // Late runs at the second tick, and a and b do not run again, so a tick empties the queue of
    // what it ran, the throwing action included.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "late"}));
    int logged = 0;
    for (const auto& l : logs) logged += l.find("slow") != std::string::npos;
    EXPECT_EQ(logged, 1) << "the failing slow action is logged once";
}

TEST_F(ControllerModule, TheWeakSignalFlagIsWrittenOnlyWhenItChanges) {
    Start();
    std::vector<bool> written;
    const auto& weak = Rexes::IsGameSignalWeak();
    // The listener sits on the flag's path in the data tree and notes each value it is told of, so
    // a repeated true or false would show up as an extra entry.
    auto sub = weak.Tree()->AddDataListener<bool>(weak.Path(), [&](bool v) { written.push_back(v); });
    // Three updates of 0.6 s pass the one-second mark wherever the previous call left the clock,
    // so each call holds at least one slow tick.
    auto tick = [this] {
        module->Update(0.6f);
        module->Update(0.6f);
        module->Update(0.6f);
    };
    tick();
    tick();
    EXPECT_TRUE(written.empty());
    // A client not yet started is not weak, whatever it will do later.
    transport->TryReconnect(true);
    transport->SetConnected(false);
    tick();
    EXPECT_TRUE(written.empty());
    // A started connection that dropped while reconnecting reads as weak.
    transport->Connect("127.0.0.1", 4000);
    transport->ReportConnected();
    transport->SetConnected(false);
    tick();
    tick();
    transport->SetConnected(true);
    tick();
    // Two ticks while the connection is down give a single true, and the tick after it returns
    // gives a single false.
    EXPECT_EQ(written, (std::vector<bool>{true, false}));
    sub->Dispose();
}

}  // namespace
