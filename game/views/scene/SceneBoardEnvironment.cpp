/*
 * Carries each call the rules make on the world to its receiver, and answers their questions from
 * a host's stored answers or, with no host, from the client's registry, cache and connection.
 * Calls that tell the world something are traced before anything else, so the trace holds them
 * even when the receiver throws. Receivers run inside Guarded; delayed answers go through Later,
 * which ties them to this object's lifetime. Whether _host is set is settled at construction and
 * picks the branch in the doors, the switches, the prolong request and the queries.
 */
#include "game/views/scene/SceneBoardEnvironment.h"

#include <array>
#include <charconv>
#include <exception>
#include <utility>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/Results.h"
#include "framework/net/NetworkClient.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenPiece.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/player/DevAuthority.h"
#include "protocol/BattleMessages.h"
#include "registry/Rexes.h"

namespace Varnik::Views {

using Client::Rexes;

namespace {

// The registry entries the rules reach as controller actions of their names.
constexpr std::array<std::string_view, 10> kRegistryActions = {
    "PlaySoundLoop",     "StopSoundLoop",        "StopAllBgm",
    "PlayBGM_Game_Id",   "ClosePopupWindows",    "CloseDoorToMainScene",
    "TutorialPieceMoveDisabled", "TutorialPopButtonDisabled", "TutorialStickPierceDisabled",
    "SceneEntered"};

// Takes the whole text or nothing: "12" gives 12, while "12a" leaves end short of the text's end
// and gives nullopt. A minus sign is accepted, a plus sign or a leading blank is not, and a number
// too large for int32_t comes back as an error code, so it gives nullopt too.
std::optional<int32_t> IntegerOf(const std::string& text) {
    int32_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

template <class E>
std::optional<E> MemberNamed(std::string_view name) {
    // The null pointer carries just the type E, which picks the matching TessilEnumClass. An
    // unknown name gives nullopt, so each caller chooses its own fallback.
    const Tessil::RuntimeClass& type = TessilEnumClass(static_cast<E*>(nullptr));
    const Tessil::EnumMember* member = type.FindMember(name);
    if (!member) return std::nullopt;
    return static_cast<E>(member->Value);
}

}  // namespace

// The scheduler, time and trace are kept as references and must outlive this object.
SceneBoardEnvironment::SceneBoardEnvironment(Game::GameScheduler& scheduler, const Game::GameTime& time,
                                             Game::ViewTrace& trace, std::optional<Game::EnvironmentAnswers> hostAnswers)
    : _scheduler(scheduler), _time(time), _trace(trace), _host(std::move(hostAnswers)) {}

SceneBoardEnvironment::~SceneBoardEnvironment() = default;

bool SceneBoardEnvironment::IsRegistryAction(std::string_view key) noexcept {
    // A key added to kRegistryActions needs a branch in RunRegistryAction as well: once this
    // returns true the action reaches neither scripts nor listeners, so without a branch its trace
    // entry would be all that is left of it.
    for (std::string_view k : kRegistryActions)
        if (k == key) return true;
    return false;
}

void SceneBoardEnvironment::Guarded(std::string_view receiver, const Tessil::String& key,
                                    const std::function<void()>& fn) const {
    // The second handler catches thrown objects that do not derive from std::exception. fn has
    // finished by the time this returns, which is why callers may capture their locals by
    // reference.
    try {
        fn();
    } catch (const std::exception& e) {
        Tessil::Logs::LogError("棋盘事件 " + key.str() + " 的接收者 " + std::string(receiver) + " 出错: " + e.what());
    } catch (...) {
        Tessil::Logs::LogError("棋盘事件 " + key.str() + " 的接收者 " + std::string(receiver) + " 出错");
    }
}

// The order of the tests decides the type: "7" and "007" both travel as the number 7, while digits
// too large for int32_t stay text.
Tessil::Value SceneBoardEnvironment::ValueOf(const Tessil::String& argument) const {
    if (argument.IsNull()) return Tessil::Value();
    const std::string& text = argument.str();
    if (const auto number = IntegerOf(text)) return Tessil::Value(*number);
    if (_pieceBox && _board && text.rfind("Piece[", 0) == 0) {
        // The newest piece of that text: the one the rules have just named.
        const auto& pieces = _board->Pieces();
        // Ids are tried from Count() down to 1, so of two pieces with the same text the higher id
        // wins. Ids with no piece, or a piece without its info, are passed over.
        for (int32_t id = pieces.Count(); id >= 1; --id) {
            const Game::TazenPiece* piece = pieces.Find(id);
            if (piece && piece->Info() && piece->ToString() == text) return _pieceBox(*piece);
        }
    }
    return Tessil::Value(argument);
}

void SceneBoardEnvironment::ToListeners(Tessil::FunctionContext& context) const {
    // Games watched again count for no quest.
    if (!_listeners || !Game::CurrentMatch::CountsForQuests()) return;
    Guarded("quest listeners", context.EventKey, [&] { _listeners->DoAction(context); });
}

void SceneBoardEnvironment::DoControllerEvent(const Tessil::String& key) {
    Env("DoControllerEvent", std::forward_as_tuple(key));
    Guarded("scripts", key, [&] { Rexes::DoControllerEvent().Invoke(key); });
    // Listeners get a context with the key and no value, which is how an event differs from an
    // action for them.
    Tessil::FunctionContext context(key);
    ToListeners(context);
}

void SceneBoardEnvironment::DoControllerAction(const Tessil::String& key, const Tessil::String& argument) {
    Env("DoControllerAction", std::forward_as_tuple(key, argument));
    if (IsRegistryAction(key.str())) {
        Guarded("registry", key, [&] { RunRegistryAction(key, argument); });
        return;
    }
    // Starts as the plain text, so that if ValueOf or the piece's box throws, the action still
    // goes out with its text.
    Tessil::Value value(argument);
    Guarded("the piece's box", key, [&] { value = ValueOf(argument); });
    // Scripts and listeners are handed the same context object, scripts first, so a change a
    // script makes to it is what the listeners see.
    const auto context = std::make_shared<Tessil::FunctionContext>(key, std::move(value));
    Guarded("scripts", key, [&] { Rexes::DoControllerAction().Invoke(context); });
    ToListeners(*context);
}

void SceneBoardEnvironment::RunRegistryAction(const Tessil::String& key, const Tessil::String& argument) const {
    const std::string& k = key.str();
    // The text must be exactly "True" to switch on; "true" or "1" means off.
    const bool on = argument.str() == "True";
    if (k == "PlaySoundLoop") {
        Rexes::PlaySoundLoop().Invoke(argument);
    } else if (k == "StopSoundLoop") {
        Rexes::StopSoundLoop().Invoke(argument);
    } else if (k == "StopAllBgm") {
        Rexes::StopAllBgm().Invoke();
    } else if (k == "PlayBGM_Game_Id") {
        // Text that is no whole number plays id 0.
        Rexes::PlayBGM_Game_Id().Invoke(IntegerOf(argument.str()).value_or(0));
    } else if (k == "ClosePopupWindows") {
        Rexes::ClosePopupWindows().Invoke();
    } else if (k == "CloseDoorToMainScene") {
        Rexes::CloseDoorToMainScene().Invoke(
            MemberNamed<Functions::PageId>(argument.str()).value_or(Functions::PageId::Home));
    } else if (k == "TutorialPieceMoveDisabled") {
        Rexes::TutorialPieceMoveDisabled().Value(on);
    } else if (k == "TutorialPopButtonDisabled") {
        Rexes::TutorialPopButtonDisabled().Value(on);
    } else if (k == "TutorialStickPierceDisabled") {
        Rexes::TutorialStickPierceDisabled().Value(on);
    } else if (k == "SceneEntered") {
        Rexes::SceneEntered().Invoke();
    }
}

void SceneBoardEnvironment::PlaySound(const Tessil::String& name) {
    Env("PlaySound", std::forward_as_tuple(name));
    Guarded("sounds", name, [&] { Rexes::PlaySound().Invoke(name); });
}

bool SceneBoardEnvironment::GetTutorialSwitch(const Tessil::String& name) const {
    if (_host) {
        // A switch the host does not hold reads as off, and looking it up adds no entry.
        auto it = _host->TutorialSwitches.find(name.str());
        return it != _host->TutorialSwitches.end() && it->second;
    }
    const std::string& n = name.str();
    if (n == "TutorialStickPierceDisabled") return Rexes::TutorialStickPierceDisabled().Value();
    if (n == "TutorialStickPopDisabled") return Rexes::TutorialStickPopDisabled().Value();
    if (n == "TutorialStickTouchDisabled") return Rexes::TutorialStickTouchDisabled().Value();
    if (n == "TutorialPieceMoveDisabled") return Rexes::TutorialPieceMoveDisabled().Value();
    if (n == "TutorialPopButtonDisabled") return Rexes::TutorialPopButtonDisabled().Value();
    return false;
}

void SceneBoardEnvironment::SetTutorialSwitch(const Tessil::String& name, bool on) {
    Env("SetTutorialSwitch", std::forward_as_tuple(name, on));
    const std::string& n = name.str();
    if (_host) {
        // The host's map takes a switch of any name, while the registry branch below knows five
        // names and passes over others.
        _host->TutorialSwitches[n] = on;
        return;
    }
    if (n == "TutorialStickPierceDisabled") Rexes::TutorialStickPierceDisabled().Value(on);
    else if (n == "TutorialStickPopDisabled") Rexes::TutorialStickPopDisabled().Value(on);
    else if (n == "TutorialStickTouchDisabled") Rexes::TutorialStickTouchDisabled().Value(on);
    else if (n == "TutorialPieceMoveDisabled") Rexes::TutorialPieceMoveDisabled().Value(on);
    else if (n == "TutorialPopButtonDisabled") Rexes::TutorialPopButtonDisabled().Value(on);
}

void SceneBoardEnvironment::ShowTurnDialog(Game::PlayerSides side) {
    Env("ShowTurnDialog", std::forward_as_tuple(side));
    Guarded("turn dialog", Tessil::String("ShowTurnDialog"), [&] { Rexes::ShowTurnDialog().Invoke(side); });
}

void SceneBoardEnvironment::Later(float seconds, std::function<void()> fn) {
    // Callers hand in lambdas that capture this, so the guard is what keeps one that comes due
    // after the environment is gone from touching it.
    _scheduler.After(seconds, this, _liveness.Guard(std::move(fn)), Game::CompletionRule::Tween);
}

void SceneBoardEnvironment::OpenDialog(const Tessil::String& key, Game::Callback onClosed) {
    // Even a delay of 0 goes through the scheduler; onClosed is not called from inside OpenDialog
    // itself.
    Env("OpenDialog", std::forward_as_tuple(key));
    // The game flow's dialogs are the host's: without one, none opens and it counts as closed.
    if (onClosed) Later(_host ? _host->DialogCloseAfter : 0.0f, std::move(onClosed));
}

void SceneBoardEnvironment::ShowOkDialog(const Tessil::String& message) {
    _trace.Note(Game::TraceKind::Env, "env", 0, Game::OkDialogTraceText(message));
    auto dialog = std::make_shared<ClientModel::OkDialogVo>();
    dialog->Message = message;
    Guarded("message dialog", Tessil::String("ShowOkDialog"), [&] {
        // Without a global mapper no dialog is shown, and the trace note is the one effect of the
        // call.
        if (const auto& mapper = Tessil::Dez::Mapping::DezMapper::Global()) mapper->Handle(dialog);
    });
}

void SceneBoardEnvironment::OpenDoor(Game::Callback onDone) {
    Env("OpenDoor", std::tuple<>());
    if (_host) {
        // The host's door is nothing but a delay: the registry is not invoked, and without a
        // callback nothing is scheduled.
        if (onDone) Later(_host->DoorDuration, std::move(onDone));
        return;
    }
    Guarded("door", Tessil::String("OpenDoor"), [&] {
        // The callback outlives this call, so it is wrapped in the liveness guard; with none, the
        // registry gets an empty delegate.
        Rexes::OpenDoor().Invoke(onDone ? Tessil::Delegate<void()>(_liveness.Guard(std::move(onDone)))
                                        : Tessil::Delegate<void()>());
    });
}

void SceneBoardEnvironment::CloseDoor(Game::Callback onDone) {
    Env("CloseDoor", std::tuple<>());
    if (_host) {
        // The same DoorDuration serves opening and closing.
        if (onDone) Later(_host->DoorDuration, std::move(onDone));
        return;
    }
    Guarded("door", Tessil::String("CloseDoor"), [&] {
        Rexes::CloseDoor().Invoke(onDone ? Tessil::Delegate<void()>(_liveness.Guard(std::move(onDone)))
                                         : Tessil::Delegate<void()>());
    });
}

void SceneBoardEnvironment::ProlongFailed(const std::string& code) {
    Env("ProlongBattleTimeFailed", std::forward_as_tuple(code));
    if (_prolongFailed) _prolongFailed(code);
}

void SceneBoardEnvironment::SendProlongBattleTime() {
    Env("SendProlongBattleTime", std::tuple<>());
    if (_host) {
        // An empty refusal means the host reports no failure, so nothing is scheduled. Otherwise
        // the code is read from _host when the delay has passed, not when the request is made.
        if (_host->ProlongRefusal.empty()) return;
        Later(_host->ProlongReplyAfter, [this] { ProlongFailed(_host->ProlongRefusal); });
        return;
    }
    const auto& sender = Client::VarnikClientGlobal::Sender();
    if (!sender || !_board) {
        // No server to ask: the request fails as one sent on a closed connection would.
        Later(0.0f, [this] { ProlongFailed(UnconnectedStatus); });
        return;
    }
    auto request = std::make_shared<Protocol::ProlongBattleTime>();
    request->Brief = _board->GetBattleBrief();
    try {
        auto future = sender->SendProlongBattleTime(request, Tessil::Networking::NetworkDeliveryMethods::Default, 1);
        // The error callback may come after this object is gone. It holds a weak pointer to _alive
        // and tests it before using this.
        const std::weak_ptr<int> alive = _alive;
        if (future)
            future->OnError([this, alive](const std::shared_ptr<Tessil::ErrorResult>& error) {
                if (alive.expired()) return;
                // An error without a status code is reported as a closed connection, so the
                // handler gets a code either way.
                ProlongFailed(error && !error->StatusCode.IsNull() ? error->StatusCode.str()
                                                                   : std::string(UnconnectedStatus));
            });
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(std::string("延长战斗时间请求未能发出: ") + e.what());
        // A request that throws while being sent fails the same way as one with no sender, through
        // the scheduler.
        Later(0.0f, [this] { ProlongFailed(UnconnectedStatus); });
    }
}

Tessil::TimeSpan SceneBoardEnvironment::GetRestTime() const {
    if (_host) {
        // Counts down on the match's clock and stops at zero: with 180 seconds given, time 50
        // leaves 130 and time 200 leaves 0, not -20.
        const double rest = _host->RestTimeSeconds - static_cast<double>(_time.Time());
        return Tessil::TimeSpan::FromSeconds(rest > 0 ? rest : 0.0);
    }
    const auto& cache = Client::VarnikClientGlobal::DataCache();
    return cache ? cache->PlayingRestTime() : Tessil::TimeSpan();
}

bool SceneBoardEnvironment::HasAuthority(const Tessil::String& authority) const {
    if (_host) return _host->Authorities.count(authority.str()) != 0;
    const auto& cache = Client::VarnikClientGlobal::DataCache();
    // A name that is no DevAuthority member counts as an authority the player lacks, as does a
    // missing cache.
    const auto member = MemberNamed<Model::DevAuthority>(authority.str());
    return cache && member && cache->HasAuthority(*member);
}

bool SceneBoardEnvironment::IsWeakSignal() const {
    if (_host) return _host->WeakSignal;
    const auto& client = Client::VarnikClientGlobal::GameClient();
    // No game connection reads as a signal that is not weak.
    return client && client->IsSignalWeak();
}

}  // namespace Varnik::Views
