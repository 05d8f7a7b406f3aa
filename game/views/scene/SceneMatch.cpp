/*
 * Runs one match session under a board view and gives the app plain copies of its state. The state
 * sits in a shared Owner, which the view uses to open and close the match and which an update hook
 * steps each frame. A step advances the session, calls the Stepped listener and then reports a
 * result once the board has one. Closing stores a last outcome before the session goes, so Outcome
 * can still answer afterwards. The query methods go through Read, which answers with a neutral
 * value while no match is open and otherwise enters the match's scope before touching the board.
 */
#include "game/views/scene/SceneMatch.h"

#include "framework/core/base/Exceptions.h"
#include "game/board/GamePlays.h"
#include "game/board/LevelGoals.h"
#include "game/board/ScriptCommands.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenPetList.h"
#include "game/views/pets/GamePetComponent.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/SessionDriver.h"
#include "platform/engine/Engine.h"

namespace Varnik::Views {

void PlayOn(const App::MatchPlay& play) {
    using Game::GamePlays;
    // One overload per kind of play; std::visit does not compile if the variant holds a kind that
    // no overload accepts.
    struct Chooser {
        void operator()(const App::PlayMainLine& p) const { GamePlays::SetLevelMainLine(p.Level, p.Number); }
        void operator()(const App::PlayBattle& p) const { GamePlays::SetLevelMatch(p.Match); }
        void operator()(const App::PlayReplay& p) const { GamePlays::SetLevelReplay(p.Replay); }
        void operator()(const App::PlayBattleNotify& p) const { GamePlays::SetLevelBattleNotify(p.Notice); }
        void operator()(const App::PlayDefenseSetup& p) const {
            // A null level selects the overload without arguments, and the tower count is then not
            // used.
            if (p.Level.IsNull()) GamePlays::SetLevelDefenseSetup();
            else GamePlays::SetLevelDefenseSetup(p.Level, p.TowerCount);
        }
    };
    std::visit(Chooser{}, play);
}

App::MatchOutcome ReadOutcome(const Game::GameSession& session, const Tessil::String& levelKey) {
    App::MatchOutcome o;
    o.Mode = session.Context().Mode;
    o.LevelKey = levelKey;
    // A closed session yields only the mode and level key, with the rest at defaults. This is why
    // the outcome has to be read before Session->Close.
    if (!session.IsOpen()) return o;
    // The scope must stand before the first board call and stay until the last one, so it is
    // declared ahead of the board reference.
    Game::MatchScope scope(session.Context());
    Game::TazenBoard& board = session.Board();
    o.Result = board.GameResult();
    o.InBattleAssessment = board.ActionState() == Game::BoardActionStates::BattleAssessment;
    App::MatchTally& t = o.Tally;
    t.StepUsed = board.StepUsed();
    t.StepRest = board.StepRest();
    t.MaxCombo = board.MaxTotalCombo();
    t.Score = board.Score();
    t.ScoreFromDefender = board.ScoreFromDefender();
    t.RestTargets = board.RestTargetCount();
    t.IsDebugging = board.IsDebugging();
    t.InitialTowerCount = board.InitialTowerCount();
    t.Record = board.GetRecordInfo();
    // The stats are copied into an object of their own, so the outcome does not change or expire
    // with the board.
    t.Stats = std::make_shared<Model::LevelStats>(board.StatsLevel());
    if (const auto* mine = board.MyPetList()) {
        t.MyOnStagePets = mine->GetInBoardPetKeys();
        t.MyDefeatedPets = mine->GetDefeatedPetKeys();
    }
    if (const auto* theirs = board.DefenderPetList()) {
        t.DefenderOnStagePets = theirs->GetInBoardPetKeys();
        t.DefenderDefeatedPets = theirs->GetDefeatedPetKeys();
    }
    // Without a level goal the goal fields keep their defaults, so a caller cannot tell that case
    // from a goal whose answers equal them.
    if (Game::ILevelGoal* goal = board.LevelGoal()) {
        t.TowersCleared = goal->RestTowerCount() == 0;
        o.LevelCleared = goal->IsLevelCleared();
        o.ScoreShort = !goal->CheckScoreWin();
        o.TowerMode = goal->TowerMode();
        o.PopPieceGoal = dynamic_cast<const Game::LevelGoalPopPieceComponent*>(goal) != nullptr;
    }
    return o;
}

// Held by shared pointer apart from SceneMatch, so that the view and the hook can refer to it
// without knowing SceneMatch.
struct SceneMatch::Owner final : IMatchOwner {
    std::shared_ptr<Game::GameSession> Session = std::make_shared<Game::GameSession>();
    std::weak_ptr<BoardComponent> View;
    bool Open = false, FinishHeard = false;
    std::function<void()> Opened, Stepped;
    Tessil::String LevelKey;
    // The outcome kept as the match closed.
    std::shared_ptr<const App::MatchOutcome> Last;
    Tessil::EventList<const App::MatchOutcome&> Finished;

    void KeepLast() { Last = std::make_shared<const App::MatchOutcome>(ReadOutcome(*Session, LevelKey)); }

    void OpenMatchOf(BoardComponent& view) override {
        if (Open) throw Tessil::InvalidOperationException("The match is open already.");
        // The order matters: the views are attached first because they supply the services Open
        // needs, and Open is set before the view is told, so code called from MatchOpened already
        // finds the match open. The Opened listener comes last, when the match has begun.
        const Game::SessionServices services = view.AttachViews();
        Session->Open(view, services);
        Open = true;
        view.MatchOpened();
        Session->Begin();
        view.MatchBegun();
        if (Opened) Opened();
    }

    void CloseMatchOf(BoardComponent& view) override {
        if (!Open) return;
        // The outcome is read while the session is still open. Clearing the flag next makes a
        // second close, even one from inside DetachViews, return at the guard.
        KeepLast();
        Open = false;
        view.DetachViews();
        Session->Close();
    }

    void Step(const Platform::Engine& engine) {
        if (!Open) return;
        StepSession(*Session, engine);
        if (Stepped) Stepped();
        // Open is checked again because the Stepped listener may have closed the match.
        if (Open && !FinishHeard && Session->IsOpen() && Session->Board().GameResult() != Game::GameResults::None) {
            // Set before the listeners run, so a step made from inside one cannot report the same
            // finish again. They get a local copy, which stays valid if one of them closes the
            // match.
            FinishHeard = true;
            const App::MatchOutcome outcome = ReadOutcome(*Session, LevelKey);
            Finished.Invoke(outcome);
        }
    }
};

SceneMatch::SceneMatch() : _owner(std::make_shared<Owner>()) {}

// Closing here ends a match still open even when the view or others hold the Owner longer than
// this object.
SceneMatch::~SceneMatch() { Close(); }

Game::GameSession& SceneMatch::Session() const noexcept { return *_owner->Session; }

// The raw pointer does not keep the view alive; it is null before Show and after the view is gone.
BoardComponent* SceneMatch::View() const { return _owner->View.lock().get(); }

bool SceneMatch::IsOpen() const noexcept { return _owner->Open; }

void SceneMatch::Show(BoardComponent& view) {
    if (!view.Owner()) throw Tessil::InvalidOperationException("The board view stands on no object.");
    auto self = view.Self<BoardComponent>();
    if (!self) throw Tessil::InvalidOperationException("The board view is gone.");
    // Only a living view blocks a new one: once the shown view is gone, its weak pointer is empty
    // and another may be shown.
    if (_owner->View.lock()) throw Tessil::InvalidOperationException("The match is shown already.");
    _owner->View = self;
    view.ShowMatch(_owner, _owner->Session);
    // The owner's step, ahead of every view's frame; it goes with the view's object.
    auto hook = view.Owner()->AddComponent<UpdateHook>();
    hook->SetUpdateOrder(MatchStepOrder);
    // The weak pointer lets the match go while the view's object still stands; the hook then does
    // nothing. Locking it keeps the Owner alive for the whole step, even if a listener drops the
    // SceneMatch.
    hook->OnUpdate = [owner = std::weak_ptr<Owner>(_owner), engine = &view.GetEngine()] {
        if (auto o = owner.lock()) o->Step(*engine);
    };
}

void SceneMatch::Close() {
    if (!_owner->Open) return;
    // With a living view the close takes the same path as one the view asks for, so the views are
    // detached before the session closes. Without one, the same steps run except for the
    // detaching.
    if (auto view = _owner->View.lock()) {
        _owner->CloseMatchOf(*view);
        return;
    }
    _owner->KeepLast();
    _owner->Open = false;
    _owner->Session->Close();
}

void SceneMatch::SetLevelKey(Tessil::String key) { _owner->LevelKey = std::move(key); }

// False means the match is closed or the script call has a fault, and the command is dropped. True
// says only that the session was handed the command, not what came of it.
bool SceneMatch::Post(Game::MatchCommand command) {
    if (!_owner->Open) return false;
    if (command.Script && !Game::ScriptCallFault(*command.Script).empty()) return false;
    _owner->Session->Post(std::move(command));
    return true;
}

// While open, each call builds a fresh snapshot; after closing, the stored one is shared. Null
// means no match has been closed yet.
std::shared_ptr<const App::MatchOutcome> SceneMatch::Outcome() const {
    if (_owner->Open) return std::make_shared<const App::MatchOutcome>(ReadOutcome(*_owner->Session, _owner->LevelKey));
    return _owner->Last;
}

std::shared_ptr<Model::BattleBriefInfo> SceneMatch::BattleBrief() {
    if (!_owner->Open) return nullptr;
    Game::MatchScope scope(_owner->Session->Context());
    return _owner->Session->Board().GetBattleBrief();
}

Tessil::EventList<const App::MatchOutcome&>& SceneMatch::Finished() { return _owner->Finished; }

void SceneMatch::SetOpened(std::function<void()> opened) { _owner->Opened = std::move(opened); }
void SceneMatch::SetStepped(std::function<void()> stepped) { _owner->Stepped = std::move(stepped); }

}  // namespace Varnik::Views

namespace Varnik::Views {

App::IMatchSceneParts* SceneMatch::SceneParts() { return _owner->View.lock().get(); }

// R comes from the neutral value, and the lambda's result is converted to it. The scope lasts
// until the lambda has returned, so callers copy what they need inside it and keep no board
// pointers.
template <class R, class F>
R SceneMatch::Read(R neutral, F&& read) {
    if (!_owner->Open) return neutral;
    Game::MatchScope scope(_owner->Session->Context());
    return read(_owner->Session->Board());
}

namespace {
Game::BoardLayer* NamedLayer(Game::TazenBoard& board, int32_t layerId) {
    // The range is checked before the cast, with both Main and Area included; an id outside gives
    // null, which the callers turn into an empty list or 0.
    if (layerId < static_cast<int32_t>(Infos::LayerId::Main) || layerId > static_cast<int32_t>(Infos::LayerId::Area))
        return nullptr;
    return board.GetLayer(static_cast<Infos::LayerId>(layerId));
}
}  // namespace

int32_t SceneMatch::GoalRestTargetCount() {
    return Read(0, [](Game::TazenBoard& board) {
        const Game::ILevelGoal* goal = board.LevelGoal();
        return goal ? goal->RestTargetCount() : 0;
    });
}

// A default MatchCell stands both for no open match and for no piece placed yet.
App::MatchCell SceneMatch::LastPlacedCell() {
    return Read(App::MatchCell{}, [](Game::TazenBoard& board) {
        const Game::TazenPiece* piece = board.LastPlacedPiece();
        return piece ? App::MatchCell{piece->U(), piece->V()} : App::MatchCell{};
    });
}

Tessil::String SceneMatch::LastPlacedTypeId() {
    return Read(Tessil::String(), [](Game::TazenBoard& board) {
        const Game::TazenPiece* piece = board.LastPlacedPiece();
        return piece ? piece->TypeId() : Tessil::String();
    });
}

std::vector<App::MatchCell> SceneMatch::CellsOfType(const Tessil::String& typeId, int32_t layerId) {
    return Read(std::vector<App::MatchCell>(), [&](Game::TazenBoard& board) {
        std::vector<App::MatchCell> cells;
        Game::BoardLayer* layer = NamedLayer(board, layerId);
        if (!layer || typeId.IsNull()) return cells;
        // Only the coordinates are copied out, so the list stays usable when the pieces move or
        // go.
        for (Game::TazenPiece* p :
             layer->FindPiecesToArray([&](Game::TazenPiece& piece) { return piece.TypeId() == typeId; }))
            cells.push_back(App::MatchCell{p->U(), p->V()});
        return cells;
    });
}

int32_t SceneMatch::CountOfKey(const Tessil::String& pieceKey, int32_t layerId) {
    return Read(0, [&](Game::TazenBoard& board) {
        Game::BoardLayer* layer = NamedLayer(board, layerId);
        if (!layer || pieceKey.IsNull()) return 0;
        // Matches on the info's key, where CellsOfType compares type ids. Pieces without an info
        // are not counted.
        return static_cast<int32_t>(
            layer->FindPiecesToArray([&](Game::TazenPiece& p) { return p.Info() && p.Info()->Key == pieceKey; }).size());
    });
}

template <class R, class F>
R SceneMatch::ReadPets(int32_t side, R neutral, F&& read) {
    return Read(neutral, [&](Game::TazenBoard& board) {
        // Side 0 is the player's own; any other number means the defender. A side without a pet
        // list gives the neutral value.
        Game::TazenPetList* row =
            board.GetPetList(side == 0 ? Game::PlayerSides::MySide : Game::PlayerSides::DefenderSide);
        return row ? read(*row) : neutral;
    });
}

bool SceneMatch::IsStickFull() {
    return Read(false, [](Game::TazenBoard& board) {
        const Game::TazenStick* stick = board.StickMain();
        return stick && stick->IsFull();
    });
}

int32_t SceneMatch::FirstReadySkillIndex(int32_t side) {
    // -1 covers a closed match, a side without pets and no skill being ready, as index 0 is a real
    // pet.
    return ReadPets(side, -1, [](Game::TazenPetList& row) {
        auto pet = row.GetFirstReadySkill();
        return pet ? pet->Index : -1;
    });
}

int32_t SceneMatch::LastUsedSkillIndex(int32_t side) {
    return ReadPets(side, -1, [](Game::TazenPetList& row) { return row.LastUsedSkillIndex; });
}

void SceneMatch::ShowPetTips(int32_t side, const Tessil::String& pet, const Tessil::String& message, float seconds) {
    // ReadPets needs a result type, so the 0 is only a filler. The tip shows only if the pet is in
    // the row and its view is alive and a GamePetComponent; otherwise nothing happens.
    ReadPets(side, 0, [&](Game::TazenPetList& row) {
        if (auto found = row.GetTazenPet(pet))
            if (auto view = std::dynamic_pointer_cast<GamePetComponent>(found->PetView.lock()))
                view->ShowTips(message, seconds);
        return 0;
    });
}

void SceneMatch::SetSkillFingerTips(int32_t side, int32_t index, bool shown) {
    ReadPets(side, 0, [&](Game::TazenPetList& row) {
        // Closing takes no index: it applies to the row, whichever index is passed.
        if (shown) row.ShowFingerTips(index);
        else row.CloseFingerTips();
        return 0;
    });
}

}  // namespace Varnik::Views
