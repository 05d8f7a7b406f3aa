// A sample main-line level played headless by the game session (seeded, with
// the sample scenario's taps) while the player holds two sample quests: the
// board's controller events go, synchronously, from the session's environment
// to the support module's quest listeners, and the progress reaches the
// loopback game server on channel 5. What the server records must equal the
// items that the run's event trace gives when each condition is asked
// directly; the run's own replay must send nothing. The same holds for a level
// played in the game scene the way the client program plays it, where the
// events reach the listeners through the scripts' route.
#include <gtest/gtest.h>

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/DataStage.h"
#include "app/SceneMode.h"
#include "app/testing/LoggedInWorld.h"
#include "app/testing/SupportServer.h"
#include "app/testing/SupportWorld.h"
#include "gui/viewmodels/HomeVos.h"
#include "registry/AppPrefs.h"
#include "registry/Rexes.h"
#include "client/ClientGameDataCache.h"
#include "game/board/tests/GameModeTestSupport.h"
#include "framework/core/data/DataStorage.h"
#include "game/board/GameModeServices.h"
#include "game/board/GamePlays.h"
#include "game/board/GameReplay.h"
#include "game/board/TazenBoard.h"
#include "game/headless/HeadlessEffects.h"
#include "game/headless/HeadlessGoalView.h"
#include "game/headless/HeadlessViews.h"
#include "game/headless/ScenarioBoard.h"
#include "game/headless/ScenarioModes.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenStick.h"
#include "game/views/scene/GameSceneRunner.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPetList.h"
#include "quests/ClientConditions.h"

using namespace Varnik::App::Testing;
using Tessil::String;
using Varnik::Client::Rexes;
using namespace Varnik::Game;
using Varnik::QuestModel::PlayerQuest;

namespace {

using Strings = std::vector<std::string>;

// The quests' conditions asked one by one, with the filters the quest rules
// give: none in a replay, Level items in levels, Challenge items in battles;
// the held quests never complete here (the server sends nothing). Appends the
// items an event must give, as "quest[index]+increment".
void ExpectItems(const std::vector<std::shared_ptr<PlayerQuest>>& held, Tessil::FunctionContext& context,
                 Strings& out) {
    const auto mode = GamePlays::GameMode();
    if (mode && dynamic_cast<const Varnik::GameModes::GameModeReplay*>(mode.get())) return;
    for (const auto& quest : held) {
        const auto info = quest->GetQuestObject();
        for (std::size_t i = 0; i < info->Items.size(); ++i) {
            const auto& item = info->Items[i];
            const bool level = mode && dynamic_cast<const Varnik::GameModes::GameModeLevel*>(mode.get());
            const bool battle = mode && dynamic_cast<const Varnik::GameModes::GameModeChallenge*>(mode.get());
            if (item->GameMode == Varnik::QuestModel::GameModeConditions::Level && !level) continue;
            if (item->GameMode == Varnik::QuestModel::GameModeConditions::Challenge && !battle) continue;
            for (const auto& condition : item->ClientConditions) {
                const auto& keys = condition->EventKeys();
                if (std::find(keys.begin(), keys.end(), context.EventKey.str()) == keys.end()) continue;
                if (const int32_t n = condition->CheckCondition(&context))
                    out.push_back(quest->Quest.str() + "[" + std::to_string(i) + "]+" + std::to_string(n));
            }
        }
    }
}

// A board environment that hands every controller event and action on to
// the quest listeners at once, with the popped piece
// boxed as the conditions expect it. The headless environment answers the
// rest. Before handing an event on, it asks every held condition directly,
// which gives the items the run must produce.
class ForwardingEnvironment final : public IBoardEnvironment {
public:
    ForwardingEnvironment(HeadlessContext& context, Varnik::Storage::ClientQuestListenerCollection& listeners,
                          std::vector<std::shared_ptr<PlayerQuest>> held)
        : _inner(context, EnvironmentAnswers()), _listeners(listeners), _held(std::move(held)) {}

    void SetBoard(const TazenBoard* board) { _board = board; }

    void DoControllerEvent(const Tessil::String& key) override {
        _inner.DoControllerEvent(key);
        Tessil::FunctionContext context(key);
        Forward(context);
    }
    void DoControllerAction(const Tessil::String& key, const Tessil::String& argument) override {
        _inner.DoControllerAction(key, argument);
        Tessil::FunctionContext context(key, ValueOf(argument));
        Forward(context);
    }
    void PlaySound(const Tessil::String& name) override { _inner.PlaySound(name); }
    bool GetTutorialSwitch(const Tessil::String& name) const override { return _inner.GetTutorialSwitch(name); }
    void ShowTurnDialog(PlayerSides side) override { _inner.ShowTurnDialog(side); }
    void OpenDialog(const Tessil::String& key, Callback onClosed) override { _inner.OpenDialog(key, std::move(onClosed)); }
    void OpenDoor(Callback onDone) override { _inner.OpenDoor(std::move(onDone)); }
    void CloseDoor(Callback onDone) override { _inner.CloseDoor(std::move(onDone)); }
    void SendProlongBattleTime() override { _inner.SendProlongBattleTime(); }
    Tessil::TimeSpan GetRestTime() const override { return _inner.GetRestTime(); }
    bool HasAuthority(const Tessil::String& authority) const override { return _inner.HasAuthority(authority); }
    bool IsWeakSignal() const override { return _inner.IsWeakSignal(); }
    void AttachGates(BoardGates* gates) override { _inner.AttachGates(gates); }

    // Every event handed on, and the items the conditions gave for them.
    int Events = 0;
    int PieceEvents = 0;
    Strings Expected;

private:
    // The contract carries a popped piece as its text ("Piece[u,v][type]"):
    // the piece is the newest of the board's pieces with that text. A number
    // (energy) travels as its value.
    Tessil::Value ValueOf(const Tessil::String& argument) {
        const std::string& text = argument.str();
        int32_t number = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return Tessil::Value(number);
        if (_board && text.rfind("Piece[", 0) == 0) {
            const auto& pieces = _board->Pieces();
            for (int32_t id = pieces.Count(); id >= 1; --id) {
                const TazenPiece* p = pieces.Find(id);
                if (p && p->Info() && p->ToString() == text) {
                    ++PieceEvents;
                    return Tessil::Value(std::make_shared<Varnik::Model::TazenPieceValue>(p));
                }
            }
        }
        return Tessil::Value(text);
    }

    void Forward(Tessil::FunctionContext& context) {
        ++Events;
        Expect(context);
        _listeners.DoAction(context);
    }

    void Expect(Tessil::FunctionContext& context) { ExpectItems(_held, context, Expected); }

    HeadlessEnvironment _inner;
    Varnik::Storage::ClientQuestListenerCollection& _listeners;
    std::vector<std::shared_ptr<PlayerQuest>> _held;
    const TazenBoard* _board = nullptr;
};

// One match of the current game mode over the headless views, with the
// forwarding environment; the running board is offered to the global mapper
// as the board's scene component does, for the step conditions.
class ForwardedGame {
public:
    ForwardedGame(ViewTrace& trace, Tessil::Helpers::PlatformRandom& random,
                  Varnik::Storage::ClientQuestListenerCollection& listeners, std::vector<std::shared_ptr<PlayerQuest>> held)
        : _context{_session.Scheduler(), _session.Time(), trace},
          _views(_context),
          _effects(_context, _views),
          _environment(_context, listeners, std::move(held)),
          _goalView(_context) {
        SessionServices s;
        s.Environment = &_environment;
        s.Effects = &_effects;
        s.GoalView = &_goalView;
        s.PlatformRandom = &random;
        _session.Open(_views, s);
        _environment.SetBoard(&_session.Board());
        _views.SetBoardMain(_session.BoardShared());
        _views.HeadlessStick().SetStickMain(_session.StickShared());
        for (const PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
            _views.HeadlessPets(side).SetRow(_session.PetRowShared(side));
            _views.HeadlessBuffs(side).SetRow(_session.BuffRowShared(side));
        }
        _session.SetViewPhase([this] { _views.Update(); });
        _session.SetFailureHandler([this](const std::string& what) {
            if (Failure.empty()) Failure = what;
        });
        _offer = Tessil::Dez::Mapping::DezMapper::Global()->Provide<TazenBoard>(_session.BoardShared());
    }
    ~ForwardedGame() {
        _offer->Dispose();
        for (const PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
            _views.HeadlessPets(side).SetRow(nullptr);
            _views.HeadlessBuffs(side).SetRow(nullptr);
        }
        _views.HeadlessStick().SetStickMain(nullptr);
        _views.SetBoardMain(nullptr);
        _session.Close();
    }

    bool IsIdle() const {
        MatchScope scope(_session.Context());
        return Board().IsInIdleState();
    }
    void Apply(const ScenarioInput& in) {
        MatchScope scope(_session.Context());
        if (in.Kind == "tap")
            _session.Input().Tap(in.Values.at("u"), in.Values.at("v"));
        else if (in.Kind == "tapStick")
            _session.Input().TapStick();
    }

    GameSession& Session() noexcept { return _session; }
    TazenBoard& Board() const noexcept { return _session.Board(); }
    ForwardingEnvironment& Environment() noexcept { return _environment; }
    std::string Failure;

private:
    GameSession _session;
    HeadlessContext _context;
    HeadlessBoardView _views;
    HeadlessEffectActors _effects;
    ForwardingEnvironment _environment;
    HeadlessGoalView _goalView;
    std::shared_ptr<Tessil::IDisposable> _offer;
};

// The support module's world, its one-button dialogs and player windows kept.
class SupportModule : public ::testing::Test, protected Varnik::App::Testing::SupportWorld {};

class SupportEndToEnd : public SupportModule {
protected:
    SupportEndToEnd() {
        Tessil::DataStorage::ResetForTests();
        GamePlays::ResetForTests();
    }
    ~SupportEndToEnd() override {
        Varnik::GameModes::GameModeServices::ResetForTests();
        GamePlays::ResetForTests();
        Tessil::DataStorage::ResetForTests();
    }
    static std::filesystem::path Sample() { return std::filesystem::path(VARNIK_SOURCE_DIR) / "content" / "sample"; }
    static std::shared_ptr<PlayerQuest> Held(const char* key) {
        auto quest = std::make_shared<PlayerQuest>();
        quest->Quest = Tessil::String(key);
        quest->EnsureProgressValid();
        return quest;
    }
    static constexpr float Dt = 0.02f;
    static constexpr int64_t MaxFrames = 60000;
};

}  // namespace

TEST_F(SupportEndToEnd, ASampleLevelsProgressReachesTheServerAndItsReplaySendsNone) {
    auto summary = Varnik::App::DataStage::Load(Sample());
    ASSERT_TRUE(summary.MissingAssets.empty());
    LoggedIn();

    // The player holds the sample quests of pops (a food pop among them) and of steps.
    auto pops = Held("Quest_Sample_Pops");
    auto steps = Held("Quest_Sample_Steps");
    ASSERT_TRUE(pops->GetQuestObject() && steps->GetQuestObject());
    auto record = Cache()->Data();
    record->Quests = {pops, steps};
    Cache()->SetData(record);
    ASSERT_GT(support->QuestListeners().ValueCount(), 0);
    const std::vector<std::shared_ptr<PlayerQuest>> held{pops, steps};

    ScenarioReader reader;
    RegisterScenarioGames(reader);
    RegisterLevelTestOptions(reader);
    const Scenario scenario = reader.ReadFile((Sample() / "scenarios" / "board_win_Level_1_2.json").string());

    ViewTrace trace;
    Tessil::Helpers::PlatformRandom random(1);
    std::shared_ptr<Varnik::Model::ReplayInfo> replay;
    Strings expected;
    {
        // The main-line level itself, so that the items bound to levels count too.
        Varnik::GameModes::GameModeServices::Install(std::make_shared<VarnikGameTest::FakeQueries>(),
                                                     std::make_shared<VarnikGameTest::FakeTexts>());
        Varnik::GameModes::GameModeServices::SetUnseededRandom(
            std::shared_ptr<Tessil::Helpers::PlatformRandom>(&random, [](Tessil::Helpers::PlatformRandom*) {}));
        GamePlays::SetLevelMainLine(Tessil::String("Level_1_2"), 2);
        ForwardedGame game(trace, random, support->QuestListeners(), held);
        std::size_t next = 0;
        game.Session().SetInputPhase([&] {
            while (next < scenario.Inputs.size() && game.IsIdle()) game.Apply(scenario.Inputs[next++]);
        });
        game.Session().Begin();
        while (game.Session().FrameCount() < MaxFrames && game.Failure.empty()) {
            if (next >= scenario.Inputs.size() && game.IsIdle()) break;
            clock->Advance(Tessil::TimeSpan::FromSeconds(Dt));
            game.Session().Step(Dt);
            // The host's fixed step now and then: the batches leave during play.
            if (game.Session().FrameCount() % 25 == 0) Step();
        }
        ASSERT_TRUE(game.Failure.empty()) << game.Failure;
        ASSERT_EQ(next, scenario.Inputs.size());
        EXPECT_GT(game.Environment().PieceEvents, 0);
        expected = game.Environment().Expected;
        replay = game.Board().GetRecordInfo();
    }
    // The run counted both kinds of condition.
    auto counted = [&](const char* quest) {
        return std::count_if(expected.begin(), expected.end(),
                             [&](const std::string& s) { return s.rfind(quest, 0) == 0; });
    };
    EXPECT_GT(counted("Quest_Sample_Pops[0]"), 0);
    EXPECT_GT(counted("Quest_Sample_Pops[1]"), 0) << "sushi popped by board matches, in a level";
    EXPECT_GT(counted("Quest_Sample_Steps"), 0);

    ASSERT_TRUE(WaitFor([&] { return arrivals.Items().size() >= expected.size(); }));
    EXPECT_FALSE(HappensSoon([&] { return arrivals.Items().size() > expected.size(); }));
    EXPECT_EQ(arrivals.Items(), expected);
    for (const auto& batch : arrivals.Batches()) EXPECT_EQ(batch.Channel, 5);

    // The run's own replay: the same events, no progress.
    ASSERT_TRUE(replay);
    const std::size_t before = arrivals.Items().size();
    {
        auto item = std::make_shared<Varnik::Model::PlayerReplayItem>();
        item->Record = replay;
        auto mode = UseScenarioReplay(item, random);
        std::string broken;
        GameReplayer replayer(mode->Replay(), [&](const std::string& m) { broken = m; });
        ForwardedGame game(trace, random, support->QuestListeners(), held);
        game.Session().SetInputPhase([&] {
            if (!replayer.IsBroken() && game.IsIdle()) replayer.DoNextStep(game.Board().Playback());
        });
        game.Session().Begin();
        while (game.Session().FrameCount() < MaxFrames && game.Failure.empty() && !replayer.IsBroken()) {
            if (!replayer.NextStep() && game.IsIdle()) break;
            clock->Advance(Tessil::TimeSpan::FromSeconds(Dt));
            game.Session().Step(Dt);
            if (game.Session().FrameCount() % 25 == 0) Step();
        }
        ASSERT_TRUE(game.Failure.empty()) << game.Failure;
        ASSERT_FALSE(replayer.IsBroken()) << broken;
        EXPECT_GT(game.Environment().PieceEvents, 0) << "the replay raised its events";
        EXPECT_TRUE(game.Environment().Expected.empty());
    }
    EXPECT_FALSE(HappensSoon([&] { return arrivals.Items().size() > before; }));
    EXPECT_TRUE(support->QuestBatch().Pending().empty());
}

// The application's own path: the client program's scene options (the piece
// box, no listeners of the scene's own) and the game scene with every view
// real, on the host's engine. The board's events reach the quest listeners
// only through the scripts' route, where the support module hears them: each
// event's items arrive once, a failing script receiver is logged and the
// quests still count, and the run's replay in the scene counts nothing.
TEST_F(SupportEndToEnd, ALevelPlayedInTheGameSceneCountsEachEventOnceAndItsReplayNothing) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("varnik_scene_quests_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string replayed = (dir / "won_replay.json").string();
    const auto play = [&](const Strings& flags) {
        Strings args{Sample().string(), "--headless"};
        args.insert(args.end(), flags.begin(), flags.end());
        std::ostringstream out, err;
        Varnik::App::SceneSetup setup;
        EXPECT_EQ(Varnik::App::PrepareScene(args, false, setup, out, err), -1) << err.str();
        EXPECT_EQ(setup.Options.QuestListeners, nullptr);
        EXPECT_TRUE(setup.Options.PieceBox);
        Varnik::Views::GameSceneRunner::Result r;
        {
            Varnik::Views::GameSceneRunner runner(*engine);
            runner.Start(setup.Options);
            runner.PlayToEnd();
            r = runner.GetResult();
            // The player leaves the game: the scene goes before its runner.
            engine->Scenes().LoadScene("Empty");
            Step();
        }
        // The runner's wall clock is gone: the host's moves on.
        Tessil::Clock::SetForTests(clock);
        return r;
    };

    LoggedIn();
    engine->Scenes().Register("Empty", [](Platform::Engine&) {});
    auto pops = Held("Quest_Sample_Pops");
    auto steps = Held("Quest_Sample_Steps");
    const std::vector<std::shared_ptr<PlayerQuest>> held{pops, steps};

    // What the scripts hear, and what each event must give the held quests.
    int events = 0, boxed = 0;
    Strings expected;
    auto oracle = [&](Tessil::FunctionContext& context) {
        ++events;
        if (context.Value_.ObjectAs<Varnik::Model::TazenPieceValue>()) ++boxed;
        ExpectItems(held, context, expected);
    };
    int failing = 0;
    bool scriptsFail = false;
    struct Offers {
        std::vector<std::shared_ptr<Tessil::IDisposable>> List;
        ~Offers() {
            for (auto& o : List) o->Dispose();
        }
    } offers;
    offers.List.push_back(Rexes::DoControllerAction().AddActionListener(
        [&](std::shared_ptr<Tessil::FunctionContext> context) { oracle(*context); }));
    offers.List.push_back(Rexes::DoControllerEvent().AddActionListener([&](String key) {
        Tessil::FunctionContext context(std::move(key));
        oracle(context);
    }));
    // A script controller that fails on every action it hears (it starts with
    // the level, after the modules).
    offers.List.push_back(Rexes::DoControllerAction().AddActionListener([&](std::shared_ptr<Tessil::FunctionContext>) {
        if (!scriptsFail) return;
        ++failing;
        throw std::runtime_error("the level script failed");
    }));

    const Strings level{"--level", "Level_1_2", "--seed", "1", "--inputs",
                        (Sample() / "scenarios" / "board_win_Level_1_2.json").string()};
    // The content is loaded by the scene mode: the quests are held after it.
    {
        std::ostringstream out, err;
        Varnik::App::SceneSetup setup;
        Strings args{Sample().string(), "--headless"};
        args.insert(args.end(), level.begin(), level.end());
        ASSERT_EQ(Varnik::App::PrepareScene(args, false, setup, out, err), -1) << err.str();
    }
    ASSERT_TRUE(pops->GetQuestObject() && steps->GetQuestObject());
    auto record = Cache()->Data();
    record->Quests = {pops, steps};
    Cache()->SetData(record);
    ASSERT_GT(support->QuestListeners().ValueCount(), 0);

    scriptsFail = true;
    const auto r = play(level);
    scriptsFail = false;
    ASSERT_EQ(r.Code, RunExitOk) << r.Failure;
    ASSERT_EQ(r.Outcome, GameOutcome::Win);
    EXPECT_GT(boxed, 0) << "the popped pieces reach the listeners boxed";
    EXPECT_GT(failing, 0);
    EXPECT_EQ(LinesContaining(Platform::LogType::Error, "the level script failed"), failing);
    auto counted = [&](const char* quest) {
        return std::count_if(expected.begin(), expected.end(),
                             [&](const std::string& s) { return s.rfind(quest, 0) == 0; });
    };
    EXPECT_GT(counted("Quest_Sample_Pops[0]"), 0) << "the pop conditions count";

    ASSERT_TRUE(WaitFor([&] { return arrivals.Items().size() >= expected.size(); }));
    EXPECT_FALSE(HappensSoon([&] { return arrivals.Items().size() > expected.size(); }));
    EXPECT_EQ(arrivals.Items(), expected);

    // The game's record watched as a replay in the scene: the same events, no progress.
    ASSERT_FALSE(r.Record.empty());
    std::ofstream(replayed) << "{\"mode\": \"board\", \"replay\": {\"Record\": " << r.Record << "}}";
    const std::size_t before = arrivals.Items().size();
    const int eventsBefore = events;
    expected.clear();
    const auto watched = play({"--seed", "1", "--replay", replayed});
    ASSERT_EQ(watched.Code, RunExitOk) << watched.Failure;
    EXPECT_GT(events - eventsBefore, 0) << "the replay raised the game's events";
    EXPECT_TRUE(expected.empty());
    EXPECT_FALSE(HappensSoon([&] { return arrivals.Items().size() > before; }));
    EXPECT_TRUE(support->QuestBatch().Pending().empty());
    fs::remove_all(dir);
}
