#pragma once
// The game scene's world around the board. What the rules tell the world
// goes where the client hears it: controller events and actions to the script
// controllers (Rexes.DoControllerEvent / DoControllerAction) and then to the
// quest listeners, sounds, turn banners, music and the tutorial switches to
// their registry entries; a prolong request to the game server through the
// protocol sender. What the rules ask comes from the player data cache (the
// battle's rest time, the player's authorities), the game connection (weak
// signal) and the registry (tutorial switches).
//
// A scene run by a host that plays the world's part itself (a runner of a
// scenario or a recorded game) hands in that host's answers: then switches,
// authorities, the rest time, the weak signal, dialogs, doors and the
// server's answer to a prolong request are the host's, timed on the match's
// scheduler, so that the match plays exactly as the headless run does.
//
// Every call is recorded in the game's trace as the headless environment
// records it. A receiver that throws is logged and the others still hear the
// event; the rules that raised it never see the failure. While a recorded
// game is watched (a replay, a battle notice) the quest listeners hear
// nothing.
//
// The support module hears the scripts' actions on its own and hands them to
// its quest listeners: that is the client's one route, and the client hands
// this environment no listeners, only the piece box. A host without the
// support module may hand listeners in; one that handed in the support
// module's would count every event twice. Both routes fall silent by the same
// rule (CurrentMatch::CountsForQuests).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "framework/core/types/FunctionContext.h"
#include "game/board/PieceArena.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/BoardWindowCounts.h"
#include "game/board/contracts/GameTime.h"
#include "game/headless/HeadlessEffects.h"
#include "game/headless/ViewTrace.h"
#include "game/views/ViewsNamespace.h"

namespace Varnik::Game {
class TazenBoard;
class TazenPiece;
}

namespace Varnik::Views {

// Who counts the board's events for the player's quests (the client quest
// listeners): handed each event as the scripts get it, a key and, for an
// action, its value.
class IBoardEventListeners {
public:
    virtual ~IBoardEventListeners() = default;
    virtual void DoAction(Tessil::FunctionContext& context) = 0;
};

class SceneBoardEnvironment final : public Game::WindowCountingEnvironment {
public:
    // The status code of a request made without a game server.
    static constexpr const char* UnconnectedStatus = "ConnectionClosed";

    SceneBoardEnvironment(Game::GameScheduler& scheduler, const Game::GameTime& time, Game::ViewTrace& trace,
                          std::optional<Game::EnvironmentAnswers> hostAnswers = std::nullopt);
    ~SceneBoardEnvironment() override;
    SceneBoardEnvironment(const SceneBoardEnvironment&) = delete;
    SceneBoardEnvironment& operator=(const SceneBoardEnvironment&) = delete;

    void DoControllerEvent(const Tessil::String& key) override;
    void DoControllerAction(const Tessil::String& key, const Tessil::String& argument) override;
    void PlaySound(const Tessil::String& name) override;
    bool GetTutorialSwitch(const Tessil::String& name) const override;
    // A host keeps the switches with its answers; the client keeps them in
    // the registry, where the tutorial's own switches stand.
    void SetTutorialSwitch(const Tessil::String& name, bool on) override;
    void ShowTurnDialog(Game::PlayerSides side) override;
    void OpenDialog(const Tessil::String& key, Game::Callback onClosed) override;
    // Handed to the global mapper as a one-button dialog, also when a host
    // plays the world's part; traced, not counted, as headless.
    void ShowOkDialog(const Tessil::String& message) override;
    void OpenDoor(Game::Callback onDone) override;
    void CloseDoor(Game::Callback onDone) override;
    void SendProlongBattleTime() override;
    Tessil::TimeSpan GetRestTime() const override;
    bool HasAuthority(const Tessil::String& authority) const override;
    bool IsWeakSignal() const override;

    // ---- the scene's side
    // The quest listeners (none: nobody counts); they must outlive their use.
    void SetQuestListeners(IBoardEventListeners* listeners) noexcept { _listeners = listeners; }
    // The board whose battle brief a prolong request carries (none: the
    // request is not made) and whose pieces the events name.
    void SetBoard(Game::TazenBoard* board) noexcept { _board = board; }
    // How a piece that an action names (by its text) travels to the scripts
    // and the listeners: boxed as the quest conditions read it. Without one,
    // or for a piece no longer on the board, the text travels.
    using PieceBox = std::function<Tessil::Value(const Game::TazenPiece&)>;
    void SetPieceBox(PieceBox box) { _pieceBox = std::move(box); }
    // Who hears a refused or failed prolong request (the board), with the status code's name.
    void SetProlongFailedHandler(std::function<void(const std::string&)> handler) {
        _prolongFailed = std::move(handler);
    }
    const std::optional<Game::EnvironmentAnswers>& HostAnswers() const noexcept { return _host; }

    // The registry action a rules' controller action of this key stands for
    // (music, loops, the pop-ups, the door home, the tutorial switches, the
    // scene's entry); false for a controller key.
    static bool IsRegistryAction(std::string_view key) noexcept;

private:
    template <class... A>
    void Env(std::string_view call, const std::tuple<A...>& args) const {
        _trace.Record(Game::TraceKind::Env, "env", 0, call, args);
    }
    // Runs one receiver; a failure is logged with the receiver's name.
    void Guarded(std::string_view receiver, const Tessil::String& key, const std::function<void()>& fn) const;
    void ToListeners(Tessil::FunctionContext& context) const;
    // An action's argument as the scripts read it: a named piece boxed, an
    // amount as a number, anything else as its text.
    Tessil::Value ValueOf(const Tessil::String& argument) const;
    void RunRegistryAction(const Tessil::String& key, const Tessil::String& argument) const;
    void Later(float seconds, std::function<void()> fn);
    void ProlongFailed(const std::string& code);

    Game::GameScheduler& _scheduler;
    const Game::GameTime& _time;
    Game::ViewTrace& _trace;
    std::optional<Game::EnvironmentAnswers> _host;
    IBoardEventListeners* _listeners = nullptr;
    Game::TazenBoard* _board = nullptr;
    PieceBox _pieceBox;
    std::function<void(const std::string&)> _prolongFailed;
    // Reply callbacks and timed answers do nothing once the environment is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    Game::LivenessToken _liveness;
};

}  // namespace Varnik::Views
