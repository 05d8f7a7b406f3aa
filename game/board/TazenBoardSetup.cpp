// The board from its construction until the state machine takes over: the
// game mode's settings, the generator and its first draws, the layers, the
// pieces of the level, towers, upgrades and stoves, and reset and restart.
#include <algorithm>
#include <cmath>

#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "config/LevelWinCondition.h"
#include "config/PieceGroup.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/core/helpers/RandomHelper.h"
#include "game/board/BoardRowHosts.h"
#include "game/board/DrawLedger.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/SmartPieceShuffler.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/DefenderStick.h"
#include "game/pieces/AiPlan.h"
#include "game/pieces/DirectionGroup.h"
#include "game/pieces/LineMatcher.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenPetList.h"
#include "model/registry/Levels.h"
#include "texts/ClientText.h"
#include "gui/types/GuiTypes.h"

namespace Varnik::Game {

using Infos::GameConfigInfo;

namespace {

// A float product cut toward zero into int, saturating; NaN gives 0.
int32_t TruncToInt(float x) noexcept {
    // NaN fails both comparisons below, and casting it to int is undefined, so it has to be caught
    // first.
    if (std::isnan(x)) return 0;
    // As a float this limit rounds up to 2147483648, which is the first value that no longer fits,
    // so the test must include equality.
    if (x >= 2147483647.0f) return INT32_MAX;
    if (x <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(x);
}

std::shared_ptr<Infos::PieceInfo> PieceInfoOf(const Tessil::String& key) {
    // An empty key is answered here without asking the manager. Callers treat null as "no such
    // piece" and skip the item.
    if (key.IsNullOrEmpty()) return nullptr;
    return Infos::PieceInfoManager::Global().GetInfo(key, false);
}

}  // namespace

// ---------------------------------------------------------------- construction

TazenBoard::TazenBoard(IBoardView& boardView, BoardServices services)
    : Ledger(services.Ledger),
      _view(boardView),
      _services(services),
      _myAttackablePieceList(*this, PlayerSides::MySide),
      _defenderAttackablePieceList(*this, PlayerSides::DefenderSide),
      _stickDefend(std::make_unique<DefenderStick>(*this)),
      _moveHints(std::make_unique<PieceMoveHintCollection>()),
      _directionGroup(std::make_unique<DirectionGroup>()),
      _reshuffler(std::make_unique<SmartPieceShuffler>()),
      _statsRound(std::make_shared<LevelStats>()),
      _statsLevel(std::make_shared<LevelStats>()) {}

TazenBoard::~TazenBoard() {
    // Work scheduled under this board is killed before anything is torn down, because it could
    // still refer to the layers and pieces.
    if (_services.Scheduler) _services.Scheduler->Kill(this, false);
    // The ledger has to let go of the generator while it still exists; _rnd itself is destroyed
    // after this body has run.
    if (Ledger && _rnd) Ledger->Detach(*_rnd);
    // The layers go before the arena, which destroys the pieces.
    _layerArea.reset();
    _layerDirection.reset();
    _layerUp.reset();
    _layerDown.reset();
    _layerMain.reset();
}

void TazenBoard::SetAiRunner(std::unique_ptr<AiRunner> runner) { _ai = std::move(runner); }

// For callers that cannot go on without the service. Code that can do without it tests
// _services.Environment directly, as InitializePiece and BoardReset do.
IBoardEnvironment& TazenBoard::Environment() const {
    if (!_services.Environment) throw Tessil::NullReferenceException("Environment");
    return *_services.Environment;
}

IEffectActors& TazenBoard::Effects() const {
    if (!_services.Effects) throw Tessil::NullReferenceException("Effects");
    return *_services.Effects;
}

GameScheduler& TazenBoard::Scheduler() const {
    if (!_services.Scheduler) throw Tessil::NullReferenceException("Scheduler");
    return *_services.Scheduler;
}

const GameTime& TazenBoard::Time() const {
    if (!_services.Time) throw Tessil::NullReferenceException("Time");
    return *_services.Time;
}

Tessil::Helpers::PlatformRandom& TazenBoard::PlatformRandom() {
    // A generator handed in with the services wins. Otherwise the board creates its own on the
    // first call and keeps it, so later calls continue the same sequence.
    if (_services.PlatformRandom) return *_services.PlatformRandom;
    if (!_ownPlatformRandom) _ownPlatformRandom = std::make_unique<Tessil::Helpers::PlatformRandom>();
    return *_ownPlatformRandom;
}

Tessil::Helpers::SeededRandom& TazenBoard::Random() {
    // MakeStove and RemoveStove shuffle with this generator, so calling them before
    // InitializeBoard has created it ends here whenever they reach their shuffle.
    if (!_rnd) throw Tessil::InvalidOperationException("The board has no generator before InitializeBoard.");
    return *_rnd;
}

Tessil::String TazenBoard::PlayingLevelKey() const {
    return _playingLevel ? _playingLevel->Key : Tessil::String();
}

// Throws for a layer that does not exist yet, while GetLayer returns null for it. Use GetLayer
// where a missing layer is an ordinary case, as InitializeLayer does on the first set-up.
BoardLayer& TazenBoard::Layer(const std::unique_ptr<BoardLayer>& layer) {
    if (!layer) throw Tessil::InvalidOperationException("The board has no layers before InitializeBoard.");
    return *layer;
}

BoardLayer* TazenBoard::GetLayer(LayerId id) const noexcept {
    switch (id) {
        case LayerId::Main: return _layerMain.get();
        case LayerId::Down: return _layerDown.get();
        case LayerId::Up: return _layerUp.get();
        case LayerId::Direction: return _layerDirection.get();
        case LayerId::Area: return _layerArea.get();
        default: return nullptr;
    }
}

// Returns null for a key without a record and does not create one. The pointer leads into the map,
// which ClearRecords empties, so it must not be kept across a reset.
PieceRecordItem* TazenBoard::GetRoundPiecePopRecord(const Tessil::String& key) {
    auto it = _roundPiecePopRecords.find(key);
    return it == _roundPiecePopRecords.end() ? nullptr : &it->second;
}

PieceRecordItem* TazenBoard::GetLevelPiecePopRecord(const Tessil::String& key) {
    auto it = _levelPiecePopRecords.find(key);
    return it == _levelPiecePopRecords.end() ? nullptr : &it->second;
}

TazenStick* TazenBoard::StickMain() const noexcept { return _rows.Stick; }
// Index 0 is the player's row and index 1 the defender's. A row can be null, so callers test the
// pointer before use.
TazenPetList* TazenBoard::MyPetList() const noexcept { return _rows.Pets[0]; }
TazenPetList* TazenBoard::DefenderPetList() const noexcept { return _rows.Pets[1]; }
TazenBuffList* TazenBoard::MyBuffList() const noexcept { return _rows.Buffs[0]; }
TazenBuffList* TazenBoard::DefenderBuffList() const noexcept { return _rows.Buffs[1]; }
TazenPetList* TazenBoard::GetPetList(PlayerSides side) const noexcept {
    return side == PlayerSides::MySide ? MyPetList() : DefenderPetList();
}
TazenBuffList* TazenBoard::GetBuffList(PlayerSides side) const noexcept {
    return side == PlayerSides::MySide ? MyBuffList() : DefenderBuffList();
}
// GetPetList sends each side other than MySide to the defender, while this one sends each side
// other than DefenderSide to the player. The two agree for MySide and DefenderSide.
TazenPetList* TazenBoard::GetSkillList(PlayerSides side) const noexcept {
    return side == PlayerSides::DefenderSide ? DefenderPetList() : MyPetList();
}

bool TazenBoard::AutoStickEnabled() const {
    auto config = GameConfigInfo::Default();
    // Both the board's own switch and the configuration must allow it; without a configuration the
    // answer is no.
    return _autoStickEnabled && config && config->AutoStickEnabled;
}

// ---------------------------------------------------------------- InitializeBoard

namespace {

// A level whose win condition finds no goal view cannot be played.
void RequireGoalView(const Infos::LevelInfo& level, const BoardServices& services) {
    const auto* condition = level.WinCondition.get();
    // A condition that matches both types counts as a pop-piece one and needs that view.
    // InitializeLevel tests in the same order, so the goal accepted here is the one it picks. A
    // level without a condition matches neither and is refused.
    const bool popPiece = dynamic_cast<const Infos::LevelWinCondition_PopPiece*>(condition) != nullptr;
    const bool battle = dynamic_cast<const Infos::LevelWinCondition_Battle*>(condition) != nullptr;
    if (!(popPiece && services.Goals.PopPiece) && !(!popPiece && battle && services.Goals.Battle))
        throw Tessil::InvalidOperationException("The level has no goal: " + level.Key.str());
}

// Both seeds are drawn whether or not the view holds the rows, so the
// later draws never depend on the scene.
void SeedPetRows(TazenBoard& board, Tessil::Helpers::SeededRandom& rnd) {
    // The player's seed comes first and the defender's second. A seed repeats a game just as long
    // as this order stays, because swapping the draws would hand each row the other's value.
    const int32_t mySeed = rnd.NextInt();
    if (TazenPetList* my = board.MyPetList()) {
        my->SetSeed(mySeed);
        // The row now has two seeds to work with: the one drawn for it and the board's own, passed
        // here.
        my->ReloadAllPets(board.Seed());
        my->SetInitialEnergy();
    }
    const int32_t defenderSeed = rnd.NextInt();
    if (TazenPetList* defender = board.DefenderPetList()) {
        defender->SetSeed(defenderSeed);
        defender->ReloadAllPets(board.Seed());
        defender->SetInitialEnergy();
    }
}

// The step limit, the step where the fast energy mode starts and the
// starting step shield.
void SetUpSteps(TazenBoard& board, GameModes::TazenGameMode& mode) {
    board.SetStepTotal(mode.GetStepLimit());
    board.SetStepRest(board.StepTotal());
    // Integer division: 20 steps give 6.
    board.SetFastEnergyModeStartStep(board.StepTotal() / 3);
    auto config = GameConfigInfo::Default();
    if (mode.StepShieldEnabled()) {
        // Without a configuration the shield is three tenths of the limit. For 25 steps that is
        // 7.5, cut to 7.
        const float multiplier = config ? config->InitialStepShieldMultiplier : 0.3f;
        board.SetStepShield(TruncToInt(multiplier * static_cast<float>(board.StepTotal())));
    }
}

void ShowPlayerTitles(IBoardView& view, GameModes::TazenGameMode& mode) {
    auto title = [&](PlayerSides side) {
        const std::string name = mode.GetDisplayName(side);
        const int32_t charLevel = mode.GetCharacterLevel(side);
        return Tessil::String(Data::ClientText::GetPlayerTitleFormat(name, charLevel));
    };
    if (mode.ShowDisplayName(PlayerSides::MySide)) view.ShowMyInfoText(title(PlayerSides::MySide));
    else view.HideMyInfoText();
    if (mode.ShowDisplayName(PlayerSides::DefenderSide)) view.ShowOpponentInfoText(title(PlayerSides::DefenderSide));
    else view.HideOpponentInfoText();
}

}  // namespace

// Prepares the board in a fixed order: level, layers, generator, recorder or replayer, pet rows,
// steps and abilities, then the opening state. No piece of the level is placed here;
// InitializePiece does that later. The draws from the new generator are, in order, the last random
// value, the two pet row seeds and the background, and a new draw between them would shift those
// after it.
void TazenBoard::InitializeBoard() {
    auto mode = CurrentMatch::Mode();
    if (!mode) throw Tessil::InvalidOperationException("No game mode is set.");
    // Every later step reads the level and its goal: refuse a game without
    // them before anything changes.
    auto level = mode->PlayingLevel();
    if (!level) throw Tessil::InvalidOperationException("The game mode plays no level: " + mode->PlayingLevelKey().str());
    RequireGoalView(*level, _services);

    // The level comes before the layers because MakeLayer copies the fill option that
    // InitializeLevel stores.
    InitializeLevel();
    InitializeLayer();

    if (auto match = mode->BattleMatch()) _view.InitializeBattleMatchPreview(match);
    _view.HideGoalBar();
    _view.HideMyBar();
    if (TazenPetList* my = MyPetList()) my->UpdateSkillEnergy();
    if (TazenPetList* defender = DefenderPetList()) defender->UpdateSkillEnergy();

    _seed = mode->Seed();
    // Restart comes through here with a generator already in place. It is detached before the
    // assignment below destroys it, so the ledger is not left with an object that is gone.
    if (Ledger && _rnd) Ledger->Detach(*_rnd);
    _rnd = std::make_unique<Tessil::Helpers::SeededRandom>(_seed);
    if (Ledger) Ledger->Attach(*_rnd, "board");

    if (auto replay = mode->Replay()) {
        // After this branch exactly one of recorder and replayer exists. Clearing the other
        // matters when the board is set up again in the other role.
        _recorder.reset();
        // Every report is logged and shown to the player; the replayer is
        // the board's, so it never outlives it.
        _replayer = std::make_unique<GameReplayer>(replay, [this](const std::string& message) {
            Tessil::Logs::LogError(message);
            if (_services.Environment) _services.Environment->ShowOkDialog(Tessil::String(message));
        });
    } else {
        _replayer.reset();
        auto info = std::make_shared<Model::ReplayInfo>();
        info->Level = level->Key;
        info->Version = level->GetChallengeLevelVersion();
        info->ExInfoEnabled = RecorderExInfoEnabled;
        // The seed goes into the record beside the level key and its version, because the draws
        // can be repeated from it.
        info->Seed = _seed;
        _recorder = std::make_unique<GameRecorder>(info);
    }

    {
        LedgerScope scope(Ledger, "TazenBoard.InitializeBoard");
        // The first draw of the new generator, taken ahead of the pet row seeds.
        _lastRandomValue = _rnd->NextInt();
        SeedPetRows(*this, *_rnd);
    }

    SetUpSteps(*this, *mode);

    // Needs the pet rows loaded by SeedPetRows above, since it collects the cards of the pets that
    // are in them.
    CalculateAbility();
    // CalculateAbility returns before its own refresh when there is no ability object, so the
    // display is updated here as well.
    UpdateBasicUI();
    _canUserMoveInternal = true;
    StickInitialV = BoardSizeV - 1;
    if (TazenStick* stick = StickMain()) stick->SetupStick(nullptr, nullptr, false, {});

    StickIndicators::HideAll(this, _view.Indicator());
    int32_t background = 0;
    {
        LedgerScope scope(Ledger, "TazenBoard.InitializeBoard.Background");
        // Drawn even when the mode's scene replaces the result below. Skipping it would leave the
        // generator one draw behind and change the later shuffles for modes with a fixed scene.
        background = _rnd->Range(0, 3);
    }
    // Scene ids count from 1 and backgrounds from 0, so scene 1 shows background 0. An id of 0 or
    // less keeps the drawn one.
    if (mode->SceneId() > 0) background = mode->SceneId() - 1;
    _view.Indicator().UpdateBackground(background, level->SceneColorStyle);
    _view.CreateRowLogicEffects();

    ShowPlayerTitles(_view, *mode);

    // The hand-over to the state machine: the board starts in OpenDoor with a very short timer.
    _actionState = BoardActionStates::OpenDoor;
    _actionStateTimer = 0.01f;

    _stickHints = std::make_unique<StickHintCollection>(this);
    // Comes after the hint collection is built, because switching the hints off also runs
    // CheckShowStickHint.
    if (level->DisableAutoStick) SetStickHintEnabled(false);

    if (_services.Environment &&
        (_services.Environment->HasAuthority("PreEntry") || _services.Environment->HasAuthority("ModifyCurrency")))
        _view.ShowDebugLevelText(level->Key);

    _view.Indicator().UpdateProfession(PlayerSides::MySide, mode->GetCardDeckProfession(PlayerSides::MySide));
    _view.Indicator().UpdateProfession(PlayerSides::DefenderSide, mode->GetCardDeckProfession(PlayerSides::DefenderSide));
}

void TazenBoard::InitializeLevel() {
    auto mode = CurrentMatch::Mode();
    auto level = mode ? mode->PlayingLevel() : nullptr;
    // Leaves quietly and changes nothing. InitializeBoard has already refused a game without a
    // mode or level before calling.
    if (!level) return;
    _playingLevel = level;
    _fillOption = level->FillOption;
    const auto* condition = level->WinCondition.get();
    ILevelGoal* goal = nullptr;
    if (dynamic_cast<const Infos::LevelWinCondition_PopPiece*>(condition)) goal = _services.Goals.PopPiece;
    else if (dynamic_cast<const Infos::LevelWinCondition_Battle*>(condition)) goal = _services.Goals.Battle;
    if (goal) {
        // The goal view receives the board and level before it becomes _levelGoal. The layers do
        // not exist yet, so its counters are started later, by InitializePiece.
        goal->InitializeLevel(this, level);
        _levelGoal = goal;
    }
    if (!level->AutoFillOnTop) _view.Indicator().SetAutoFillClosed(true);
}

// The layer gets copies of the cell sizes, offsets and fill option as they stand now. A later
// change to _fillOption does not reach a layer already built, so InitializeLevel has to run first.
std::unique_ptr<BoardLayer> TazenBoard::MakeLayer(LayerId id, float z) {
    auto layer = std::make_unique<BoardLayer>(*this, id, BoardSizeU, BoardSizeV, BoardSizeVAll);
    const BoardUnits& units = Units();
    layer->CellWidth = units.CellWidth;
    layer->CellHeight = units.CellHeight;
    layer->OffsetX = units.OffsetX;
    layer->OffsetY = units.OffsetY;
    layer->PieceZ = z;
    layer->MoveDownDuration = MoveDownDuration;
    layer->FillOption = _fillOption;
    return layer;
}

void TazenBoard::InitializeLayer() {
    // A second set-up (Restart) keeps no piece of the first.
    for (LayerId id : {LayerId::Main, LayerId::Down, LayerId::Up, LayerId::Direction, LayerId::Area})
        if (BoardLayer* l = GetLayer(id)) l->Clear();
    // One set of units serves the five layers, so their cells line up and they differ in depth
    // alone.
    const BoardUnits& units = Units();
    _layerMain = MakeLayer(LayerId::Main, units.LayerMainZ);
    _layerDown = MakeLayer(LayerId::Down, units.LayerDownZ);
    _layerUp = MakeLayer(LayerId::Up, units.LayerUpZ);
    _layerDirection = MakeLayer(LayerId::Direction, units.LayerDirectionZ);
    _layerArea = MakeLayer(LayerId::Area, units.LayerAreaZ);
}

// ---------------------------------------------------------------- pieces of the level

float TazenBoard::InitializePiece(bool fillFood, bool animate) {
    // Places the level's pieces and returns how long the entry animation takes, or 0 without
    // animation. The order matters: map pieces, stored towers, tower upgrades, piece upgrades,
    // random food, then the counts. It needs the layers made by InitializeBoard.
    auto mode = CurrentMatch::Mode();
    const auto& level = _playingLevel;
    if (!level) throw Tessil::InvalidOperationException("The board plays no level.");
    const bool hasTowers = mode && !mode->DefenseTowers().empty();

    LayerArea().FillMapCode(level->LayerArea, false, false, {});
    LayerDirection().FillMapCode(level->LayerDirection, false, false, {});
    LayerDown().FillMapCode(level->LayerDown, false, false, {});
    LayerMain().FillMapCode(level->LayerMain, false, false, {});
    LayerUp().FillMapCode(level->LayerUP, false, false, {});

    if (hasTowers) SetupDefenseTower();
    // Runs after the stored towers are placed, so they are counted and can be upgraded too. With
    // no towers requested it returns the goal's current count.
    _initialTowerCount = UpgradeTower(mode ? mode->DefenseTowerCount() : 0);

    auto config = GameConfigInfo::Default();
    // These area pieces are removed once the towers stand, before the border is redrawn.
    if (config && !config->DefendAreaPiece.IsNullOrEmpty()) LayerArea().ClearByTypeId(config->DefendAreaPiece);
    UpgradePieces();
    _view.UpdateMyBorder();

    // Random food comes after towers and upgrades, so it fills what they left and is not picked as
    // an upgrade target itself.
    if (fillFood) LayerMain().FillRandom(level->LayerMain, false);

    float duration = 0.0f;
    if (animate) {
        // A level with a down or direction layer enters in two waves: the lower layers at once,
        // the main layer after 1.2 and the upper after 1.5. Otherwise the main layer starts at
        // once and the upper follows at 0.3.
        const bool twoLayers = !level->LayerDown.IsNullOrEmpty() || !level->LayerDirection.IsNullOrEmpty();
        duration = twoLayers ? Duration_Initialize_TwoLayer : Duration_Initialize;
        LayerArea().DelayEnterEffect(0.0f, {});
        LayerDirection().DelayEnterEffect(0.0f, {});
        LayerDown().DelayEnterEffect(0.0f, {});
        LayerMain().DelayEnterEffect(twoLayers ? 1.2f : 0.0f, {});
        LayerUp().DelayEnterEffect(twoLayers ? 1.5f : 0.3f, {});
    }

    // Directions, goal counters and the limited piece are counted last, when upgrades and random
    // fill can no longer change what is on the layers.
    _directionGroup->Collect(LayerDirection());
    if (_levelGoal) _levelGoal->InitializeCounter();
    CountLimitedPiece();
    if (_services.Environment) _services.Environment->DoControllerEvent(Functions::GuiTypes::LevelPieceInitialized);
    return duration;
}

void TazenBoard::SetupDefenseTower() {
    auto mode = CurrentMatch::Mode();
    if (!mode) return;
    const auto towers = mode->DefenseTowers();
    if (towers.empty()) return;
    // Pieces a user may edit are cleared from the main and down layers before the stored towers go
    // in, so the stored layout replaces the level's own. Fixed pieces stay. The scan covers the
    // BoardSizeV rows, not the further rows counted by BoardSizeVAll.
    for (int32_t u = 0; u < BoardSizeU; ++u)
        for (int32_t v = 0; v < BoardSizeV; ++v) {
            if (TazenPiece* p = LayerMain().GetPiece(u, v); p && p->CanUserEdit()) p->Destroy(*this);
            if (TazenPiece* p = LayerDown().GetPiece(u, v); p && p->CanUserEdit()) p->Destroy(*this);
        }
    for (const auto& item : towers) {
        if (!item) continue;
        auto info = PieceInfoOf(item->TowerKey);
        if (!info) continue;
        // The tower's own piece info decides the layer; the stored item supplies just the cell and
        // the key.
        BoardLayer* layer = GetLayer(info->Layer);
        // Tower items come from other players' stored defences: a cell off
        // the layer skips the item like an unknown key does.
        if (!layer || !layer->IsInBoardUV(item->U, item->V)) continue;
        layer->CreatePiece(item->U, item->V, item->TowerKey, false);
    }
}

// Raises towers one stack step at a time until the count reaches the request or the chapter's
// limit, or no candidate is left, and returns the count reached. The count starts from the goal's
// remaining targets, so a level that already has enough is left alone.
int32_t TazenBoard::UpgradeTower(int32_t requestCount) {
    int32_t n = 0;
    if (_levelGoal) {
        // Brings the goal up to date with the pieces just placed, before its remaining count is
        // read.
        _levelGoal->CalculateLevelClear();
        n = _levelGoal->RestTargetCount();
    }
    if (n >= requestCount) return n;
    auto mode = CurrentMatch::Mode();
    auto challenge = mode ? mode->GetLevelChallengeInfo() : nullptr;
    auto chapter = challenge ? challenge->GetChapterObject() : nullptr;
    // The limits below come from the chapter, so without one there is no upgrade.
    if (!chapter) return n;

    // A separate generator started from the board's seed. The number of draws here depends on the
    // candidates, and this keeps that number from moving the board's own sequence, while the same
    // seed still picks the same towers.
    Tessil::Helpers::SeededRandom rnd(_seed);
    if (Ledger) Ledger->Attach(rnd, "tower");
    struct Detach {
        DrawLedger* L;
        Tessil::Helpers::SeededRandom& R;
        // The function returns from several places, and this destructor detaches the generator on
        // each of them. The guard is declared after rnd and so is destroyed before it.
        ~Detach() {
            if (L) L->Detach(R);
        }
    } detach{Ledger, rnd};
    LedgerScope scope(Ledger, "TazenBoard.UpgradeTower");

    std::vector<TazenPiece*> candidates;
    auto collect = [&](BoardLayer& layer) {
        for (TazenPiece* p : layer.FindPieces([](TazenPiece& piece) {
                 // A tower qualifies if its info names a previous stack piece, since that piece is
                 // what an upgrade turns it into.
                 return piece.Info()->IsBattleTower && !piece.Info()->PrevStackPiece().IsNullOrEmpty();
             }))
            candidates.push_back(p);
    };
    collect(LayerMain());
    collect(LayerDown());

    // With a count of 2, a chapter limit of 5 and a request of 8, the goal is 5 and at most three
    // upgrades follow. A limit at or below the current count gives none.
    const int32_t goal = std::min(chapter->TowerLimit, requestCount);
    for (int32_t k = n; k < goal; ++k) {
        // Draws until one candidate can be upgraded. Each failed draw removes its candidate, so
        // the loop ends either with an upgrade or with an empty list.
        while (true) {
            if (candidates.empty()) return n;
            const int32_t count = static_cast<int32_t>(candidates.size());
            // The clamp keeps the index inside the list whatever the range call returns at its
            // upper end.
            const int32_t index = std::clamp(rnd.Range(0, count), 0, count - 1);
            TazenPiece* candidate = candidates[static_cast<std::size_t>(index)];
            auto prev = candidate->Info()->PrevStackPiece_Object();
            // The stack size tested is that of the piece to be created, not of the candidate, so
            // no upgrade goes past TowerStackMax.
            if (prev && chapter->TowerStackMax >= prev->StackNum()) {
                // Layer and cell are read first, because the candidate must not be touched after
                // Destroy.
                BoardLayer* layer = GetLayer(candidate->Layer());
                const int32_t u = candidate->U(), v = candidate->V();
                candidate->Destroy(*this);
                TazenPiece* upgraded = layer ? layer->CreatePiece(u, v, prev->Key, false) : nullptr;
                // The new tower takes the old one's place in the list and can be drawn again, so
                // one tower may climb several steps in a single call.
                candidates[static_cast<std::size_t>(index)] = upgraded;
                if (!upgraded) candidates.erase(candidates.begin() + index);
                ++n;
                break;
            }
            candidates.erase(candidates.begin() + index);
        }
    }
    return n;
}

void TazenBoard::UpgradePieces() {
    if (!_playingLevel) return;
    for (const auto& upgrade : _playingLevel->PieceUpgrades)
        if (upgrade) UpgradePiece(upgrade->Piece, upgrade->Count);
}

void TazenBoard::UpgradePiece(const Tessil::String& key, int32_t maxCount) {
    // The pieces are gathered before any is changed, because the loop below destroys and creates
    // pieces on the same layers.
    std::vector<TazenPiece*> pieces;
    auto sameKey = [&key](TazenPiece& p) { return p.TypeId() == key; };
    for (BoardLayer* layer : {&LayerMain(), &LayerUp(), &LayerDown()})
        for (TazenPiece* p : layer->FindPieces(sameKey)) pieces.push_back(p);
    for (TazenPiece* piece : pieces) {
        if (piece->TotalStackCount() >= maxCount) continue;
        const int32_t hp = piece->Hp;
        // What is still missing after the piece's Hp and its type's stack size. For a maxCount of
        // 5, an Hp of 1 and a stack size of 1, three are left to find.
        int32_t remaining = maxCount - hp - piece->Info()->StackNum();
        std::shared_ptr<Infos::PieceInfo> type = piece->Info();
        // A stack chain from configuration may loop: stop at the first
        // repeated type.
        std::vector<const Infos::PieceInfo*> seen{type.get()};
        // Each step along the chain moves to the next larger type and pays for one missing unit.
        // With three missing and two more types in the chain, the loop stops with one left over,
        // which goes into Hp below.
        while (remaining >= 1) {
            auto prev = type->PrevStackPiece_Object();
            if (!prev || std::find(seen.begin(), seen.end(), prev.get()) != seen.end()) break;
            seen.push_back(prev.get());
            type = std::move(prev);
            --remaining;
        }
        BoardLayer* layer = GetLayer(piece->Layer());
        // The cell is read here because the piece may be destroyed a few lines further down.
        const int32_t u = piece->U(), v = piece->V();
        if (!layer) continue;
        if (type != piece->Info()) {
            // The old piece leaves its cell before it is destroyed, so the cell is free when the
            // new type is set.
            piece->Pickup(*this);
            piece->Destroy(*this);
        }
        TazenPiece* created = CreatePiece(type->Key);
        if (!created) continue;
        layer->SetPiece(u, v, created, false);
        // Units the chain could not cover become Hp on top of the old value, with an old Hp of 0
        // counted as 1. One left over and an Hp of 1 give 2; two left over and an Hp of 0 give 3.
        if (remaining > 0) created->SetHp(remaining + (hp == 0 ? 1 : hp));
    }
}

void TazenBoard::CountLimitedPiece() {
    // Set to zero before the early returns, so a level without a limited piece does not keep the
    // count of the level before it.
    _limitedPieceCount = 0;
    if (!_playingLevel || _playingLevel->LimitedPiece.IsNullOrEmpty()) return;
    auto info = PieceInfoOf(_playingLevel->LimitedPiece);
    if (!info) return;
    BoardLayer* layer = GetLayer(info->Layer);
    if (!layer) return;
    const Tessil::String& key = _playingLevel->LimitedPiece;
    // The match is on the exact type. A piece that UpgradePieces has turned into another type is
    // no longer counted.
    for (TazenPiece* p : layer->FindPieces([&key](TazenPiece& piece) { return piece.TypeId() == key; })) {
        (void)p;
        ++_limitedPieceCount;
    }
}

void TazenBoard::MakeStove(int32_t stoveCount) {
    if (stoveCount < 1) return;
    auto config = GameConfigInfo::Default();
    if (!config) return;
    std::vector<Int2> cells;
    for (Int2 c : LayerMain().FindPositions([this](Int2 p) {
             // A cell qualifies when nothing lies on its down layer and its main layer is empty or
             // holds food. Food stays where it is, and the stove goes underneath.
             if (LayerDown().GetPiece(p.U, p.V)) return false;
             TazenPiece* main = LayerMain().GetPiece(p.U, p.V);
             return !main || main->IsFood();
         }))
        cells.push_back(c);
    {
        LedgerScope scope(Ledger, "TazenBoard.MakeStove");
        // Shuffling the cells and taking the first ones picks distinct cells, so no two stoves
        // land on the same one. The draws come from the board's generator and so depend on the
        // seed.
        Tessil::Helpers::RandomHelper::Shuffle(cells, Random());
    }
    // Asking for more stoves than there are cells is allowed: five wanted on three free cells
    // gives three.
    const std::size_t count = std::min(static_cast<std::size_t>(stoveCount), cells.size());
    for (std::size_t i = 0; i < count; ++i) {
        TazenPiece* stove = LayerDown().CreatePiece(cells[i].U, cells[i].V, config->StovePiece, false);
        if (!stove) continue;
        if (auto view = stove->PieceView()) view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0.0f);
        // Runs later, once for each stove, and captures the board, so it goes through
        // _alive.Guard. After several stoves, _lastPlacedPiece names the one whose action ran
        // last.
        Tessil::QueuedAction::Do(_alive.Guard([this, stove] {
            _lastPlacedPiece = stove;
            if (_services.Environment) _services.Environment->DoControllerEvent(Functions::GuiTypes::StovePlaced);
        }));
    }
}

void TazenBoard::RemoveStove(int32_t stoveCount) {
    if (stoveCount < 1) return;
    std::vector<TazenPiece*> stoves;
    for (TazenPiece* p : LayerDown().FindPieces([](TazenPiece& piece) { return piece.IsStove(); })) stoves.push_back(p);
    {
        LedgerScope scope(Ledger, "TazenBoard.RemoveStove");
        // The same choice as in MakeStove: shuffle with the board's generator, then take from the
        // front.
        Tessil::Helpers::RandomHelper::Shuffle(stoves, Random());
    }
    const std::size_t count = std::min(static_cast<std::size_t>(stoveCount), stoves.size());
    for (std::size_t i = 0; i < count; ++i) {
        TazenPiece* stove = stoves[i];
        // Taken off the layer before the falling effect starts, so the cell is free while the
        // stove is still seen dropping.
        stove->Pickup(*this);
        stove->Popped = true;
        if (stove->PieceView()) stove->GravityPopAndEnd(_view);
    }
}

TazenPiece* TazenBoard::CreatePieceOnMainLayerSafe(int32_t u, int32_t v, const Tessil::String& key,
                                                   int32_t stackCount) {
    auto info = PieceInfoOf(key);
    if (!info) return nullptr;
    Tessil::String typeKey = key;
    // A piece that belongs to a group is replaced by the group's piece for this stack count.
    // Without a group the count has no effect and the key is used as given.
    if (const auto& group = info->Group()) typeKey = group->GetPieceKey(stackCount);
    // An occupied cell or a blocking piece below means refusal, not replacement. The test comes
    // before CreatePiece, so no piece is made that has nowhere to go.
    if (LayerDown().GetBlockPiece(u, v) || LayerMain().GetPiece(u, v)) return nullptr;
    TazenPiece* piece = CreatePiece(typeKey);
    if (!piece) return nullptr;
    LayerMain().SetPiece(u, v, piece, false);
    return piece;
}

void TazenBoard::IncreaseEnergy(PlayerSides side, int32_t value) {
    TazenPetList* list = side != PlayerSides::MySide ? DefenderPetList() : MyPetList();
    if (list) list->FillEnergyAll(value);
}

// Gathers the cards of both pet rows and the effective cards of both buff rows, has the ability
// object recompute from them, then passes the favourite-food modes back to the rows. Rated reads
// the score rate and multiplier from that same object, so scoring follows the last call.
void TazenBoard::CalculateAbility() {
    const auto& ability = CurrentMatch::Ability();
    if (!ability) return;
    GamePlayAbility::PetCards myPets, defenderPets;
    auto items = [](TazenPetList* list, GamePlayAbility::PetCards& out) {
        if (!list) return;
        for (const auto& pet : list->AllPets())
            if (pet) out.push_back(pet->PetItem);
    };
    items(MyPetList(), myPets);
    items(DefenderPetList(), defenderPets);
    // Optional, because a missing buff row and a row without effective cards are different: the
    // first is passed as null, the second as an empty list.
    std::optional<GamePlayAbility::PetCards> myBuffs, defenderBuffs;
    if (TazenBuffList* b = MyBuffList()) myBuffs = b->GetEffectivePetItems();
    if (TazenBuffList* b = DefenderBuffList()) defenderBuffs = b->GetEffectivePetItems();
    ability->CalulateAbility(myPets, defenderPets, myBuffs ? &*myBuffs : nullptr,
                             defenderBuffs ? &*defenderBuffs : nullptr);
    // The row is told about the mode when it differs from what it already has, so an unchanged
    // recalculation does not set it again.
    if (TazenPetList* my = MyPetList(); my && my->AnyFavFoodMode != ability->Attack_AnyFavFoodForEnergy)
        my->SetAnyFavFoodMode(ability->Attack_AnyFavFoodForEnergy);
    if (TazenPetList* d = DefenderPetList(); d && d->AnyFavFoodMode != ability->Defend_AnyFavFoodForEnergy)
        d->SetAnyFavFoodMode(ability->Defend_AnyFavFoodForEnergy);
    UpdateBasicUI();
}

void TazenBoard::SetStickHintEnabled(bool enabled) {
    // Setting the same value again returns early and so skips the hint check.
    if (_autoStickEnabled == enabled) return;
    _autoStickEnabled = enabled;
    CheckShowStickHint(true);
}

// ---------------------------------------------------------------- reset and restart

void TazenBoard::ClearRecords() {
    // Both stats objects are cleared in place and not replaced, so anyone else sharing them sees
    // the zeroed values.
    _statsRound->Clear();
    _statsLevel->Clear();
    _roundPiecePopRecords.clear();
    _levelPiecePopRecords.clear();
    _roundFoodPopRecord.Clear();
    _levelFoodPopRecord.Clear();
}

// Empties the board and puts the play state back to its starting values. The seed, the generator,
// the playing level and the layer objects stay, and InitializeBoard replaces them. Moves are
// blocked until it runs again.
void TazenBoard::BoardReset() {
    for (LayerId id : {LayerId::Main, LayerId::Down, LayerId::Up, LayerId::Direction, LayerId::Area})
        if (BoardLayer* l = GetLayer(id)) l->Clear();
    _canUserMoveInternal = false;
    _gameResult = GameResults::None;
    _matches.reset();
    _actionState = BoardActionStates::None;
    _actionStateTimer = 0.0f;
    _actionPhase = BoardActionPhase::Initialize;
    _pieceActionDone = false;
    _stickHints = _playingLevel ? std::make_unique<StickHintCollection>(this) : nullptr;
    // Written directly, not through SetStickHintEnabled, so no hint check runs on a board that has
    // just been emptied.
    _autoStickEnabled = true;
    _moveHints->Clear();
    _piecePoppers.clear();
    _piecePlacers.clear();
    _blastingRainbowPieces.clear();
    _blastingDishPieces.clear();
    _view.DestroyRowLogicEffects();
    _isAreaPieceMoving = false;
    _currentAreaMove = SpecialPieceType::None;
    _areaSwapInfo.reset();
    _areaDragInfo.reset();
    _areaLineInfo.reset();
    _directionGroup->Clear();
    _pieceCache.clear();
    _int2Cache.clear();
    // Both go, whichever was active; the next InitializeBoard creates the one its mode calls for.
    _recorder.reset();
    _replayer.reset();
    _tutorialPositions.clear();
    _tutorialDisableLevelClear = _tutorialDisableEnergyBall = _tutorialDisableTurnDialog = false;
    _tutorialDisableMakeDish = _tutorialDisableMakeMoveArea = _tutorialDisableCloseArea = false;
    _tutorialLockedDishPosition.reset();
    _scoreToOpenAttackAreaRow = 0;
    _permanentDishLength = 0;
    _view.ClearStickTouchAiming();
    _view.ClearSkillAiming();
    _view.ClearMyBorderDisplay();
    _isDebugging = false;
    _stepRest = _stepUsed = _stepBonus = _fastEnergyModeStartStep = 0;
    _score = _scoreFromDefender = 0.0f;
    _totalCombo = _maxTotalCombo = 0;
    ClearRecords();
    // The layers were emptied at the start, so a kept pointer would name a piece that is no longer
    // on the board.
    _lastPlacedPiece = nullptr;
    _lastRandomValue = 0;
    if (_services.Environment) {
        _services.Environment->DoControllerAction("TutorialPieceMoveDisabled", "False");
        _services.Environment->DoControllerAction("TutorialPopButtonDisabled", "False");
        _services.Environment->DoControllerAction("TutorialStickPierceDisabled", "False");
    }
    _view.HideLevelGoal();
    _view.Indicator().HideCombo();
}

// Reset comes first, because InitializeBoard relies on emptied records and scores and does not
// clear them itself. The mode is asked again for its level and seed, so an unchanged seed repeats
// the same opening draws.
void TazenBoard::Restart() {
    BoardReset();
    // The reset's switches go off where the rules read them too: a host or a
    // headless run keeps its own (the scene's follow the registry's reset).
    if (IBoardEnvironment* env = _services.Environment)
        for (const char* name : {"TutorialPieceMoveDisabled", "TutorialPopButtonDisabled", "TutorialStickPierceDisabled"})
            if (env->GetTutorialSwitch(Tessil::String(name))) env->SetTutorialSwitch(Tessil::String(name), false);
    // Throws if the mode is gone or plays no level. The reset has already happened by then, so the
    // board stays empty.
    InitializeBoard();
    // Sent last, so whoever listens for it finds a board that is set up again.
    if (_services.Environment) _services.Environment->DoControllerAction("SceneEntered", {});
}

// The conversion to the base type happens here, where TazenBoard is fully known. A null board
// gives a null result.
IBoardParts* PartsOf(TazenBoard* board) noexcept { return board; }
const IBoardParts* PartsOf(const TazenBoard* board) noexcept { return board; }

}  // namespace Varnik::Game
