#include "game/views/scene/BoardComponent.h"

#include <algorithm>
#include <cmath>

#include "framework/core/base/Exceptions.h"
#include "game/board/GameModeServices.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenStick.h"
#include "game/views/HaloEffects.h"
#include "game/views/indicator/IndicatorComponent.h"
#include "game/views/pets/GameBuffListComponent.h"
#include "game/views/pets/GamePetListComponent.h"
#include "game/views/scene/BoardDirectionMove.h"
#include "game/views/scene/BoardUIComponent.h"
#include "game/views/scene/DefenseSetupComponent.h"
#include "game/views/scene/GameDebugComponent.h"
#include "game/views/scene/GameSceneBuilder.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/scene/SceneMatch.h"
#include "game/views/scene/SceneSupport.h"
#include "game/views/scene/StickComponent.h"
#include "game/views/stick/StickDefendComponent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"

namespace Varnik::Views {

using Client::Rexes;
using Game::OriginPositionTypes;
using Game::PlayerSides;

namespace {

// The engine's time scale follows the property from the first game scene on,
// with one subscription per process (per tree: tests make fresh ones); the
// engine that hears it is whichever is current.
void FollowTimeScale() {
    // The tree is held weakly, so this never keeps a finished tree alive. Once that tree is gone,
    // lock() gives null, which differs from a live tree, and the next call subscribes anew.
    static std::weak_ptr<Tessil::Dez::VirtualDom::DezTree> followed;
    // Allocated and never deleted, so no static destructor releases the subscription at process
    // exit. Assigning a new handle below replaces the one of the earlier tree.
    static auto* handle = new std::shared_ptr<Tessil::Dez::IDezHandle>();
    auto& scale = Rexes::TimeScale();
    const auto& tree = scale.Tree();
    if (!tree || followed.lock() == tree) return;
    followed = tree;
    *handle = tree->AddDataListener<float>(scale.Path(), Tessil::Delegate<void(float)>([](float value) {
        // The engine is looked up on each change rather than captured, because the subscription
        // can outlive the engine that was current when it was made.
        if (Platform::Engine* engine = Platform::Engine::Current()) engine->SetTimeScale(value);
    }));
}

}  // namespace

// StandIns, Effects and StandInGoal are all built from Context, so the class must declare Context
// ahead of them: members are initialized in declaration order, not in the order written here. The
// board fills two roles for the effects and is therefore passed twice.
BoardComponent::ShownParts::ShownParts(Game::GameSession& session, Game::ViewTrace& trace, BoardComponent& board)
    : Context{session.Scheduler(), session.Time(), trace},
      StandIns(Context),
      Effects(Context, board, board),
      StandInGoal(Context) {}

BoardComponent::BoardComponent() { _record.Attach(&_trace, "board", 0); }

// Takes one session at a time: a second call throws until LetGoSession has run. Both checks come
// before the first assignment, so a refused call changes nothing. The owner is not checked here;
// Start throws if it has gone by then.
void BoardComponent::ShowMatch(std::weak_ptr<IMatchOwner> owner, std::weak_ptr<Game::GameSession> session) {
    if (_session) throw Tessil::InvalidOperationException("The board view already shows a session.");
    auto shown = session.lock();
    if (!shown) throw Tessil::InvalidOperationException("The board view was handed no session.");
    _owner = std::move(owner);
    _sessionHandle = std::move(session);
    // A borrowed pointer: the local shared_ptr ends with this method and only a weak handle is
    // kept. The gone handler set below is what clears the pointer when the session ends, so it
    // must be set whenever this is.
    _session = shown.get();
    _shown = std::make_unique<ShownParts>(*shown, _trace, *this);
    shown->SetGoneHandler([this] { SessionGone(); });
}

Game::GameSession& BoardComponent::Session() const {
    if (!_session) throw Tessil::InvalidOperationException("The board view shows no session.");
    return *_session;
}

BoardComponent::ShownParts& BoardComponent::Shown() const {
    if (!_shown) throw Tessil::InvalidOperationException("The board view shows no session.");
    return *_shown;
}

const Game::EffectTypes& BoardComponent::GetEffectTypes() const noexcept {
    // The scene's templates are registered under these before any session
    // is shown: the stand-ins' names, which never change.
    static const Game::EffectTypes scene = [] {
        const auto& names = GameSceneBuilder::EffectTypeTemplates;
        return Game::EffectTypes{std::string(names[0]), std::string(names[1]), std::string(names[2]),
                                 std::string(names[3])};
    }();
    return _shown ? _shown->StandIns.GetEffectTypes() : scene;
}

BoardComponent::~BoardComponent() { SessionGone(); }

// Null both without a session and while the session is not open, so callers test the result
// instead of asking about the match first.
Game::TazenBoard* BoardComponent::BoardMain() const noexcept {
    return _session && _session->IsOpen() ? &_session->Board() : nullptr;
}

Game::TazenStick* BoardComponent::StickMain() const noexcept {
    return _session && _session->IsOpen() ? &_session->Stick() : nullptr;
}

// Needs a shown session when the scene has no stick view: Shown() would throw, and an exception
// leaving a noexcept function ends the process. The same holds for the other view getters below.
// The reference returned does not keep the view alive.
Game::IStickView& BoardComponent::Stick() noexcept {
    // A scene without a stick view plays on the recording one.
    auto stick = StickView.lock();
    if (!stick) return Shown().StandIns.HeadlessStick();
    return *stick;
}

Game::IIndicatorView& BoardComponent::Indicator() noexcept {
    if (auto hud = IndicatorView.lock()) return hud->RulesView();
    return Shown().StandIns.Indicator();
}

Game::IStickDefendView& BoardComponent::StickDefend() noexcept {
    if (auto stick = StickDefendView.lock()) return *stick;
    return Shown().StandIns.HeadlessStickDefend();
}

Game::IPetListView& BoardComponent::MyPetListMain() noexcept {
    if (auto row = MyPetList.lock()) return *row;
    return Shown().StandIns.HeadlessPets(PlayerSides::MySide);
}

Game::IPetListView& BoardComponent::DefenderPetListMain() noexcept {
    if (auto row = DefenderPetList.lock()) return *row;
    return Shown().StandIns.HeadlessPets(PlayerSides::DefenderSide);
}

Game::IBuffListView& BoardComponent::MyBuffListMain() noexcept {
    if (auto row = MyBuffList.lock()) return *row;
    return Shown().StandIns.HeadlessBuffs(PlayerSides::MySide);
}

Game::IBuffListView& BoardComponent::DefenderBuffListMain() noexcept {
    if (auto row = DefenderBuffList.lock()) return *row;
    return Shown().StandIns.HeadlessBuffs(PlayerSides::DefenderSide);
}

// Looks at the weak handles afresh at each call, so a view destroyed meanwhile is listed from then
// on. An empty result means that all seven views are the scene's own.
std::vector<std::string_view> BoardComponent::StandInViews() const {
    std::vector<std::string_view> standIns;
    if (!StickView.lock()) standIns.push_back("stick");
    if (!StickDefendView.lock()) standIns.push_back("stickDefend");
    if (!IndicatorView.lock()) standIns.push_back("hud");
    if (!MyPetList.lock()) standIns.push_back("pets.My");
    if (!DefenderPetList.lock()) standIns.push_back("pets.Defender");
    if (!MyBuffList.lock()) standIns.push_back("buffs.My");
    if (!DefenderBuffList.lock()) standIns.push_back("buffs.Defender");
    return standIns;
}

std::vector<std::string_view> BoardComponent::StandInServices() const {
    if (LevelGoalView.lock()) return {};
    return {"goal"};
}

// The scene's rows show the match's row models (none once it is closed).
void BoardComponent::HandRowsTo(bool open) {
    // With open true the session is dereferenced, so it must be open by then. With false only
    // nulls are handed out, which lets AttachViews call this before the models exist and
    // DetachViews call it while closing.
    for (const PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
        const bool mine = side == PlayerSides::MySide;
        if (auto row = (mine ? MyPetList : DefenderPetList).lock()) {
            row->Attach(&_trace);
            row->SetRow(open ? _session->PetRowShared(side) : nullptr);
        }
        if (auto row = (mine ? MyBuffList : DefenderBuffList).lock()) {
            row->Attach(&_trace);
            row->SetRow(open ? _session->BuffRowShared(side) : nullptr);
        }
    }
    if (auto stick = StickDefendView.lock()) stick->Attach(&_trace);
}

void BoardComponent::LookSiblingPop(int32_t u, int32_t v) {
    auto effect = SiblingPopEffect.lock();
    if (!effect || !effect->Owner()) return;
    const Platform::Vector3 at = GetPiecePosition(u, v);
    // Moves from the cell's corner to half a unit right and down, and 10 nearer to negative z.
    // With cells of size 1, cell (2, 3) gives x 2.5 and y -3.5.
    effect->Owner()->SetLocalPosition(Platform::Vector3(at.x + 0.5f, at.y - 0.5f, at.z - 10.0f));
    effect->SiblingPopEffect();
}

// Has to run before the board initializes, as a seed already drawn is not changed by it. A pin of
// 0 means that none is set, and modes other than the main-line level, or no mode at all, are left
// as they are.
void BoardComponent::PinSeedOfLevel() {
    const int32_t pin = LevelTestComponent::PinnedSeed();
    if (pin == 0) return;
    // A main-line level draws its board's seed when the board initializes:
    // from here on, the draws start at the pin.
    const auto mode = Game::GamePlays::GameMode();
    if (!dynamic_cast<const GameModes::GameModeLevel*>(mode.get())) return;
    // Going through uint32_t first stops a negative pin from being sign-extended to 64 bits: -1
    // becomes 4294967295.
    GameModes::GameModeServices::SetUnseededRandom(
        std::make_shared<Tessil::Helpers::PlatformRandom>(static_cast<uint64_t>(static_cast<uint32_t>(pin))));
}

// Both conditions are needed: the developer flag of the set-up and a current mode that reports
// debugging. Without a mode the answer is false.
bool BoardComponent::DebugKeysAllowed() const {
    if (!_setup.Developer) return false;
    auto mode = Game::GamePlays::GameMode();
    return mode && mode->IsDebuging();
}

// ---------------------------------------------------------------- scene life

void BoardComponent::Start() {
    DezBehaviour::Start();
    Platform::Engine& engine = GetEngine();
    FollowTimeScale();
    // Set by hand as well, because FollowTimeScale returns early when the tree is already
    // followed, and this scene's engine would then keep its own scale until the property next
    // changed.
    engine.SetTimeScale(Rexes::TimeScale().Value());
    // The flag is raised inside the branch, so a later scene of the same process skips it and
    // keeps the level chosen elsewhere.
    if (!Rexes::ApplicationStarted().Value()) {
        // Entered without the boot: this process plays the scene's test game.
        Rexes::ApplicationStarted().Value(true);
        Rexes::InitializeLocalData().Invoke();
        if (auto test = Get<LevelTestComponent>()) {
            const auto settings = test->Settings();
            Game::GamePlays::SetLevel(std::make_shared<GameModes::GameModeDebug>(&settings));
        }
    }
    // These switches live in the registry and not in this object, so they are reset here, before
    // the match opens, lest an earlier scene's value carry over.
    Rexes::TutorialPieceMoveDisabled().Value(false);
    Rexes::TutorialPopButtonDisabled().Value(false);
    Rexes::TutorialStickPierceDisabled().Value(false);

    // The HUD gets its trace and is initialized before the owner opens the match.
    if (auto hud = IndicatorView.lock()) {
        hud->Attach(&_trace);
        hud->Initialize();
    }
    // The owner is locked into a local so that it stays alive throughout the OpenMatchOf call.
    auto owner = _owner.lock();
    if (!_session || !owner)
        throw Tessil::InvalidOperationException("The board view was started without a session to show.");
    owner->OpenMatchOf(*this);
}

// The pointers in the returned services reach into this object: the environment, the effects, the
// goal view and possibly the own random source. They stay good only until LetGoSession resets
// those members, so the rules must have stopped using them by then.
Game::SessionServices BoardComponent::AttachViews() {
    Game::GameSession& session = Session();
    _environment.emplace(session.Scheduler(), session.Time(), _trace, _setup.Environment);
    _environment->SetWindows(_setup.Windows);
    _environment->SetQuestListeners(_setup.QuestListeners);
    _environment->SetPieceBox(_setup.PieceBox);
    AttachWindows();
    Game::SessionServices services;
    services.Environment = &*_environment;
    services.Effects = &Shown().Effects;
    // Held for the match: the rules talk to it until the match closes.
    _goal = LevelGoalView.lock();
    if (_goal) {
        _goal->Attach(&_trace);
        services.GoalView = _goal.get();
    } else {
        services.GoalView = &Shown().StandInGoal;
    }
    services.PlatformRandom = _setup.PlatformRandom ? _setup.PlatformRandom : &_ownRandom;
    // The rules place cells where this view draws them.
    services.Units = Units;
    PlaceSpaces();
    if (auto stick = StickView.lock()) stick->Attach(&_trace);
    // Attaches the trace to the rows and empties them; their models follow in MatchOpened.
    HandRowsTo(false);
    PinSeedOfLevel();
    return services;
}

// Expects an open session and an environment from AttachViews, and uses both without a check. The
// flag is raised first, since RefreshMarks and PostScript do nothing without it.
void BoardComponent::MatchOpened() {
    _matchOpen = true;
    _environment->SetBoard(&_session->Board());
    if (auto stick = StickView.lock()) stick->HandLookTo(_session->Stick());
    Shown().StandIns.SetBoardMain(_session->BoardShared());
    for (const PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
        Shown().StandIns.HeadlessPets(side).SetRow(_session->PetRowShared(side));
        Shown().StandIns.HeadlessBuffs(side).SetRow(_session->BuffRowShared(side));
    }
    HandRowsTo(true);
    // Both phases capture this view by raw pointer, so DetachViews must take them back before the
    // view dies.
    _session->SetInputPhase([this] { RunInputs(); });
    _session->SetViewPhase([this] {
        Shown().StandIns.Update();
        RefreshMarks();
        if (_setup.AfterViews) _setup.AfterViews(*_session);
    });
    // The server's answer to a prolong request comes back to the board.
    _environment->SetProlongFailedHandler(_session->Board().Liveness().Guard(
        [board = &_session->Board()](const std::string& code) { board->HandleProlongBattleTimeFailed(code); }));
}

void BoardComponent::MatchBegun() {
    // Direction levels light their chains now and then.
    if (const auto& mode = _session->Context().Mode; Owner() && mode)
        if (auto level = mode->PlayingLevel(); level && level->DoDirection) Owner()->AddComponent<BoardDirectionMove>();
    // A tutorial's hold: the board waits on a timer of that many seconds,
    // started at the input phase of the next step as the game records it.
    Listeners += Rexes::TutorialHoldOn().AddActionListener(Tessil::Delegate<void(float)>([this](float seconds) {
        // The result is dropped on purpose of the call's form: a hold that PostScript refuses,
        // such as one arriving after the match closed, simply has no effect.
        PostScript(Game::ScriptCall{"TutorialHoldOn", {seconds}});
    }));
    Rexes::SceneEntered().Invoke();
    // Setting the property also reaches the current engine through the listener of
    // FollowTimeScale, so a scale left by an earlier match ends here.
    Rexes::TimeScale().Value(1.0f);
    if (auto hud = IndicatorView.lock()) hud->SetReplaySpeedButtonEnabled(Game::GamePlays::IsReplaying());
}

// Runs once for each input phase, in a fixed order: the frame's start hook, the stick's pointer,
// debug keys, other inputs and last the defense set-up. An input moved in this list reaches the
// rules in a different order within the step.
void BoardComponent::RunInputs() {
    if (_setup.FrameStart) _setup.FrameStart(*_session);
    if (auto stick = StickView.lock()) stick->ReadPointer(*_session);
    // The cheap question comes first, so that the search through the scene is made only when a
    // debug component exists.
    if (GameDebugComponent::AnyExists())
        if (auto debug = GetEngine().FindObjectOfType<GameDebugComponent>()) debug->RunKeys();
    if (_setup.OtherInputs) _setup.OtherInputs(*_session);
    if (Owner())
        if (auto defense = Owner()->GetComponent<DefenseSetupComponent>()) defense->RunPointer();
}

void BoardComponent::SetMagicItemGroupVisible(bool visible) {
    if (auto ui = UI.lock()) ui->SetMagicItemGroupVisible(visible);
}

void BoardComponent::SetSettingButtonVisible(bool visible) {
    if (auto ui = UI.lock()) ui->SetSettingButtonVisible(visible);
}

void BoardComponent::ShowBigNotifyText(const Tessil::String& text) {
    // The flag also guards Indicator() itself, which without a HUD needs a shown session.
    if (_matchOpen) Indicator().ShowBigNotifyText(text);
}

void BoardComponent::ShowUndo() {
    if (_matchOpen) Indicator().ShowUndo();
}

void BoardComponent::HighlightMoveArea(float x, float y, float width, float height, bool enable) {
    auto ui = UI.lock();
    auto highlight = ui ? ui->HighlightMoveAera.lock() : nullptr;
    if (!highlight) return;
    // Stopping is dealt with before the match is checked, so a highlight still playing can be
    // switched off after the match has closed. Starting one needs an open match.
    if (!enable) {
        highlight->Stop();
        return;
    }
    if (!_matchOpen) return;
    if (Platform::SceneObject* obj = highlight->Owner()) {
        if (auto rect = obj->GetComponent<Platform::RectTransform>()) rect->SetSize(Platform::Vector2(width, height));
        obj->SetLocalPosition(Platform::Vector3(x, y, 0));
    }
    highlight->Play();
}

std::shared_ptr<Platform::SceneObject> BoardComponent::HighlightTemplate() {
    return EffectTypes ? EffectTypes->HighlightType : nullptr;
}

bool BoardComponent::BeginDefenseEdit() {
    auto setup = Owner() ? Owner()->GetComponent<DefenseSetupComponent>() : nullptr;
    if (!setup) return false;
    setup->InitializeDefenseSetup();
    return true;
}

// No value means that there is no set-up component, which differs from an edit with an empty tower
// list. Null pieces are skipped, and TowerCount is the set-up's own figure rather than the length
// of that list.
std::optional<App::MatchDefenseEdit> BoardComponent::DefenseEdit() {
    auto setup = Owner() ? Owner()->GetComponent<DefenseSetupComponent>() : nullptr;
    if (!setup) return std::nullopt;
    App::MatchDefenseEdit edit;
    for (const auto* piece : setup->GetEditablePieces())
        if (piece) edit.Towers.push_back({piece->TypeId(), piece->U(), piece->V()});
    edit.Dirty = setup->IsDirty();
    edit.TowerCount = setup->TowerCount();
    return edit;
}

// True means that the command was posted, not that it has run. The call is tested for faults
// before it is moved from, and a closed match or a faulty call gives false with nothing posted.
bool BoardComponent::PostScript(Game::ScriptCall call) {
    if (!_matchOpen || !Game::ScriptCallFault(call).empty()) return false;
    _session->Post(Game::MakeScriptCommand(std::move(call)));
    return true;
}

void BoardComponent::CloseMatch() {
    if (!_matchOpen) return;
    // With a living owner the whole closing is left to it, and _matchOpen is not touched on this
    // path. DetachViews is called directly only when the owner has expired.
    if (auto owner = _owner.lock()) {
        owner->CloseMatchOf(*this);
        return;
    }
    // The owner went without closing: its session goes with it (SessionGone).
    DetachViews();
}

void BoardComponent::DetachViews() {
    if (!_matchOpen) return;
    // Lowered before anything is undone, so a second call returns at once, and a script or notice
    // arriving during the teardown is refused.
    _matchOpen = false;
    // The marks and the row winds go with their game, and the set-up lets go of its pieces.
    _marks.ClearAllWithRows();
    // Skipped while _destroying is set, because the component belongs to scene objects that may no
    // longer exist.
    if (!_destroying && Owner())
        if (auto defense = Owner()->GetComponent<DefenseSetupComponent>()) defense->MatchClosed();
    _aimedPieces.clear();
    if (_environment) {
        // The handler holds a raw board pointer under the board's liveness guard; it goes together
        // with the board it speaks to.
        _environment->SetProlongFailedHandler({});
        _environment->SetBoard(nullptr);
    }
    for (const PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
        Shown().StandIns.HeadlessPets(side).SetRow(nullptr);
        Shown().StandIns.HeadlessBuffs(side).SetRow(nullptr);
    }
    // Must come while the rows can still be reached through this view: they share the session's
    // models and would otherwise go on showing them.
    HandRowsTo(false);
    Shown().StandIns.SetBoardMain(nullptr);
    // The session outlives this view: it keeps nothing that reaches it.
    _session->SetInputPhase({});
    _session->SetViewPhase({});
}

void BoardComponent::LetGoSession() {
    if (!_session) return;
    CloseMatch();
    // Takes back the handler that captures this view, so the session cannot call it once it has
    // let go.
    _session->SetGoneHandler({});
    _environment.reset();
    _shown.reset();
    _goal.reset();
    _session = nullptr;
    _sessionHandle.reset();
    _owner.reset();
}

// Serves both the session's gone handler and the destructor. The marks are swapped for an empty
// set and _destroying is raised before LetGoSession, since the DetachViews beneath it would
// otherwise clear real marks and reach for scene components.
void BoardComponent::SessionGone() {
    // The engine may be gone already: the marks are let go, not destroyed.
    _marks = BoardMarks();
    _destroying = true;
    LetGoSession();
}

// Closes the match while the scene objects can still be used, but keeps the session; the
// destructor lets go of that. The time scale is reset both in the property and on this engine, so
// neither carries a fast or slow match onward.
void BoardComponent::OnDestroy() {
    Rexes::TimeScale().Value(1.0f);
    GetEngine().SetTimeScale(1.0f);
    CloseMatch();
    DezBehaviour::OnDestroy();
}

// ---------------------------------------------------------------- looks of this view

void BoardComponent::LookPiecePosition(Game::TazenPiece* piece, Game::Vector3 position, bool global) {
    // Under the board object, then at the position asked.
    auto view = piece ? piece->PieceView() : nullptr;
    auto* component = dynamic_cast<PieceComponent*>(view.get());
    if (!component || !component->Owner() || !Owner()) return;
    component->Owner()->SetParent(Owner(), false);
    component->Place(position, global);
}

// ---------------------------------------------------------------- pieces

std::weak_ptr<Game::IPieceView> BoardComponent::CreatePiece() {
    if (!EffectTypes || !EffectTypes->PieceObjectType)
        throw Tessil::InvalidOperationException("The scene has no piece template.");
    auto obj = GetEngine().Instantiate(*EffectTypes->PieceObjectType, nullptr, false);
    auto view = obj->GetComponent<PieceComponent>();
    if (!view) throw Tessil::InvalidOperationException("The piece template has no piece view.");
    // Incremented before use, so each piece made by this view gets a new number, and the trace can
    // tell pieces apart by it.
    const int64_t id = ++_nextPieceId;
    view->Attach(this, &_trace, id);
    _record("CreatePiece", std::forward_as_tuple(id));
    // The pointer shares the component's ownership count while pointing at its IPieceView base.
    // Since a weak handle is returned, the caller does not keep the piece alive and must lock it
    // before each use.
    return std::shared_ptr<Game::IPieceView>(view, view.get());
}

void BoardComponent::CreateCloseAreaIndicate(int32_t u, int32_t v, float delay) {
    _record("CreateCloseAreaIndicate", std::forward_as_tuple(u, v, delay));
    // Only a mark: the rules close the area on their own scheduler.
    PopInBackground(u, v, 0, delay);
}

// ---------------------------------------------------------------- positions

Game::Vector3 BoardComponent::LocalToWorld(Game::Vector3 local, bool global) const {
    // The point is also returned unchanged when a world position is asked for but the view has no
    // owner, as there is no transform to apply.
    if (!global || !Owner()) return local;
    return FromEngine(Owner()->TransformPoint(ToEngine(local)));
}

void BoardComponent::PlaceSpaces() {
    // The layers draw cell (u, v) at (u x CellWidth, -v x CellHeight) in
    // these spaces: each stands at the units' corner of cell (0, 0), at its own depth.
    for (const auto* space : {&PieceSpace, &BorderSpace, &EffectSpace, &PopScoreSpace})
        if (auto obj = space->lock()) {
            const Platform::Vector3 at = obj->LocalPosition();
            obj->SetLocalPosition(Platform::Vector3(Units.OffsetX, Units.OffsetY, at.z));
        }
}

// Falls back in steps: a missing anchor gives the stick's place, and a missing stick gives a
// default vector. The local form is relative to the anchor's own parent and is not converted to
// the board's space.
Game::Vector3 BoardComponent::AnchorPosition(const std::weak_ptr<Platform::SceneObject>& anchor, bool global) const {
    auto obj = anchor.lock();
    if (!obj) return StickAnchor(global);
    return FromEngine(global ? obj->Position() : obj->LocalPosition());
}

Game::Vector3 BoardComponent::StickAnchor(bool global) const {
    auto stick = StickView.lock();
    const Platform::SceneObject* obj = stick ? stick->Owner() : nullptr;
    if (!obj) return {};
    return FromEngine(global ? obj->Position() : obj->LocalPosition());
}

Game::Vector3 BoardComponent::GetOriginPosition(OriginPositionTypes type, PlayerSides side, bool global) const {
    const bool mine = side == PlayerSides::MySide;
    const auto n = static_cast<int32_t>(type);
    switch (type) {
        case OriginPositionTypes::BoardCenter: return AnchorPosition(BoardCenterPosition, global);
        case OriginPositionTypes::Tower: return AnchorPosition(TowerPosition, global);
        case OriginPositionTypes::Step: return AnchorPosition(StepPosition, global);
        case OriginPositionTypes::Base: return AnchorPosition(mine ? StepPosition : TowerPosition, global);
        case OriginPositionTypes::ScoreReduce: return AnchorPosition(ScoreReducePosition, global);
        case OriginPositionTypes::EnergyBall:
            return AnchorPosition(mine ? MyEnergyBallPosition : DefenderEnergyBallPosition, global);
        case OriginPositionTypes::Skill1:
        case OriginPositionTypes::Skill2:
        // The type's number less 9 is the index into the side's list, so number 10 reads entry 1.
        // An index outside the list ends at the stick's place.
        case OriginPositionTypes::Skill3: return GetSkillIndicatorPosition(side, n - 9, global);
        case OriginPositionTypes::SkillFocus:
            return AnchorPosition(mine ? MySkillCastPosition : DefenderSkillCastPosition, global);
        default: break;
    }
    // Numbers 13 to 24 map to buff slots 0 to 11; 15, for one, is slot 2. These types have no case
    // of their own above, so renumbering the enum would shift the slots without a compile error.
    if (n >= 13 && n <= 24) return GetBuffPosition(side, n - 13, global);
    return StickAnchor(global);
}

Game::Vector3 BoardComponent::GetSkillIndicatorPosition(PlayerSides side, int32_t index, bool global) const {
    const auto& list = side == PlayerSides::DefenderSide ? DefenderSkillPositions : MySkillPositions;
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return StickAnchor(global);
    return AnchorPosition(list[static_cast<size_t>(index)], global);
}

Game::Vector3 BoardComponent::GetBuffPosition(PlayerSides side, int32_t slot, bool global) const {
    const bool defender = side == PlayerSides::DefenderSide;
    // Where the row's card of that slot stands; an empty slot (or no row) is the side's base.
    auto row = (defender ? DefenderBuffList : MyBuffList).lock();
    const std::optional<Platform::Vector3> at = row ? row->GetBuffGlobalPosition(slot) : std::nullopt;
    if (!at) return AnchorPosition(defender ? TowerPosition : StepPosition, global);
    // The row answers in world space, so a local answer needs the inverse transform. Without an
    // owner the world point is returned as it is.
    if (global || !Owner()) return FromEngine(*at);
    return FromEngine(Owner()->InverseTransformPoint(*at));
}

std::optional<Game::Vector3> BoardComponent::GetMousePosition() const {
    if (!Owner()) return std::nullopt;
    const Platform::Engine& engine = GetEngine();
    auto camera = Platform::Camera::Main(engine);
    const Platform::Vector2 screen = const_cast<Platform::Engine&>(engine).GetInput().PointerPosition();
    // Checked before the projection, so that a pointer position that is no finite number never
    // reaches the camera. The result is checked again below, as the inverse transform can itself
    // yield such a value.
    if (!camera || !std::isfinite(screen.x) || !std::isfinite(screen.y)) return std::nullopt;
    const Platform::Vector3 world = camera->ScreenToWorldPoint(Platform::Vector3(screen.x, screen.y, 0));
    // The world point's depth is replaced by 0, so the camera's own z plays no part in the pick.
    const Platform::Vector3 local = Owner()->InverseTransformPoint(Platform::Vector3(world.x, world.y, 0));
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return std::nullopt;
    return Game::Vector3{local.x, local.y, 0.0f};
}

namespace {
// Floored and kept within +-1e9, so that negating it stays a number; a
// point that is no number gives 0.
int32_t FlooredCell(float value) noexcept {
    // The clamp comes before the cast because converting a float outside the range of int32_t is
    // undefined behaviour. Flooring rounds towards negative infinity: -0.2 gives -1, where a plain
    // cast would give 0 and merge two cells.
    const float f = std::floor(value);
    return std::isfinite(f) ? static_cast<int32_t>(std::clamp(f, -1e9f, 1e9f)) : 0;
}
}  // namespace

// Rows grow downwards while y grows upwards, so the row is negated after flooring. With cells of
// size 1 and zero offsets, the point (2.7, -1.3) floors to 2 and -2 and gives cell (2, 2). The
// result is not limited to the board, so callers check the range.
Game::Int2 BoardComponent::PickCell(float x, float y) const noexcept {
    return Game::Int2(FlooredCell((x - OffsetX) / Units.CellWidth), -FlooredCell((y - OffsetY) / Units.CellHeight));
}

// Each row stands 0.3 lower in z than the one above it: row 4 is at LayerUpZ - 1.2. The overload
// for the effect helpers uses LayerMainZ instead.
Game::Vector3 BoardComponent::GetPiecePosition(int32_t u, int32_t v, bool global) const {
    const Game::Vector3 local{static_cast<float>(u) * Units.CellWidth, -static_cast<float>(v) * Units.CellHeight,
                              Units.LayerUpZ - 0.3f * static_cast<float>(v)};
    return LocalToWorld(local, global);
}

Game::Vector3 BoardComponent::GetPiecePositionCenter(int32_t u, int32_t v, bool global) const {
    // Asked for in local space whatever the caller wants, because the half-cell shift is in board
    // units. Adding it after the transform would miss the board's scale and rotation.
    Game::Vector3 local = GetPiecePosition(u, v, false);
    local.x += Units.CellWidth * 0.5f;
    local.y += Units.CellHeight * 0.5f;
    return LocalToWorld(local, global);
}

Game::Int2 BoardComponent::GetMouseUVPosition() const {
    const auto p = GetMousePosition();
    // The pair (-1, -1) stands for no usable pointer. PickCell can also give negative cells for a
    // point off the board, so a range check covers both cases.
    if (!p) return Game::Int2(-1, -1);
    return PickCell(p->x, p->y);
}

// Goes from the cell's centre through the board's transform to the screen, with depth 0 in board
// space. No value means that the view has no owner or the scene no main camera.
std::optional<Platform::Vector3> BoardComponent::CellScreenPoint(int32_t u, int32_t v) const {
    if (!Owner()) return std::nullopt;
    auto camera = Platform::Camera::Main(GetEngine());
    if (!camera) return std::nullopt;
    const Game::Vector3 centre = Units.PiecePositionCenter(u, v);
    return camera->WorldToScreenPoint(Owner()->TransformPoint(Platform::Vector3(centre.x, centre.y, 0.0f)));
}

// ---------------------------------------------------------------- the effect helpers' view

Platform::Vector3 BoardComponent::GetPiecePosition(int32_t u, int32_t v) {
    return Platform::Vector3(static_cast<float>(u) * Units.CellWidth, -static_cast<float>(v) * Units.CellHeight,
                             Units.LayerMainZ - 0.3f * static_cast<float>(v));
}

Platform::Vector3 BoardComponent::GetShapeOffset(Platform::SceneObject& pieceView) {
    return pieceView.GetComponent<PieceComponent>() ? PieceComponent::ShapeOffsetValue : Platform::Vector3();
}

Platform::Vector3 BoardComponent::GetOriginPosition(Helpers::OriginPositionTypes type, Model::PlayerSides side) {
    // The two enums are matched by number, not by name, so they must keep the same numbering. The
    // effect helpers get the local form in every case.
    return ToEngine(GetOriginPosition(static_cast<OriginPositionTypes>(static_cast<int32_t>(type)), side, false));
}

}  // namespace Varnik::Views
