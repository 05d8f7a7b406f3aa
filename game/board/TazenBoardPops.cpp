// The board's pop routines: every removal of a piece with game effects goes
// through PopPiece, whatever asked for it; around it the entry points by cell
// (a plain pop, a blast, a neighbour's pop), the rainbow and dish queues, the
// light-source rule and the goal collection without a pop; and what one queued
// dish or rainbow does, in its indicate pass and in its blast pass.
#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/RandomHelper.h"
#include "game/board/DrawLedger.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/PieceAction.h"
#include "game/pieces/Placers.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenHelper.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/TazenPetList.h"
#include "model/definitions/EffectActorInfo.h"
#include "gui/types/GuiTypes.h"

namespace Varnik::Game {

namespace {

const Infos::GameConfigInfo& Rules() {
    static const Infos::GameConfigInfo defaults;
    auto config = Infos::GameConfigInfo::Default();
    return config ? *config : defaults;
}

std::shared_ptr<GamePlayAbility> AbilityOrNone() { return CurrentMatch::Ability(); }

// Up, right, down, left; V grows downwards.
constexpr std::array<Int2, 4> Sides{Int2{0, -1}, Int2{1, 0}, Int2{0, 1}, Int2{-1, 0}};
// The 3 x 3 block: centre, then up and clockwise.
constexpr std::array<Int2, 9> Block{Int2{0, 0},  Int2{0, -1}, Int2{1, -1}, Int2{1, 0}, Int2{1, 1},
                                    Int2{0, 1},  Int2{-1, 1}, Int2{-1, 0}, Int2{-1, -1}};

bool Spreads(PopSiblingMode mode) noexcept {
    return mode == PopSiblingMode::Sibling || mode == PopSiblingMode::PowerSibling;
}

std::string_view PopEventKey(PopIntent intent) noexcept {
    switch (intent) {
        case PopIntent::Sibling: return Functions::GuiTypes::PiecePopSibling;
        case PopIntent::MatchInBoard: return Functions::GuiTypes::PiecePopMatch;
        case PopIntent::Blast: return Functions::GuiTypes::PiecePopBlast;
        case PopIntent::StickTouch: return Functions::GuiTypes::PiecePopStickTouch;
        case PopIntent::Bomb:
        case PopIntent::Skill: return Functions::GuiTypes::PiecePopSkill;
        default: return Functions::GuiTypes::PiecePopNormal;
    }
}

}  // namespace

// ---------------------------------------------------------------- one piece

PopState TazenBoard::PopPiece(TazenPiece* piece, PopIntent intent, PopSiblingMode siblingMode, bool collectEnergy,
                              bool queueRainbow, bool makeStack, bool skipDefend) {
    return PopPiece(piece, intent, siblingMode,
                    {.CollectEnergy = collectEnergy, .QueueRainbow = queueRainbow, .MakeStack = makeStack,
                     .SkipDefend = skipDefend});
}

PopState TazenBoard::PopPosition(int32_t u, int32_t v, PopIntent intent, PopSiblingMode siblingMode,
                                 bool collectEnergy, bool queueRainbow, bool makeStack, bool skipDefend) {
    return PopPosition(u, v, intent, siblingMode,
                       {.CollectEnergy = collectEnergy, .QueueRainbow = queueRainbow, .MakeStack = makeStack,
                        .SkipDefend = skipDefend});
}

PopState TazenBoard::PopPositionBlast(int32_t u, int32_t v, PopSiblingMode popNeignbor, bool collectEnergy,
                                      bool queueRainbow, bool makeStack, bool skipDefend) {
    return PopPositionBlast(u, v, popNeignbor,
                            {.CollectEnergy = collectEnergy, .QueueRainbow = queueRainbow, .MakeStack = makeStack,
                             .SkipDefend = skipDefend});
}

PopState TazenBoard::PopPiece(TazenPiece* piece, PopIntent intent, PopSiblingMode siblingMode, PopRequest request) {
    if (!piece || piece->Popped || !piece->CanPop()) return PopState::GetFailed();

    const DishTypes dishType = piece->CompondDishType();
    const bool inBoard = piece->IsInBoard();
    const int32_t u = piece->U();
    const int32_t v = piece->V();
    const LayerId layer = piece->Layer();
    const auto info = piece->Info();
    const auto& rules = Rules();
    auto ability = AbilityOrNone();

    const Tessil::String primary = piece->PrimaryTypeId();
    auto count = [&](std::map<Tessil::String, PieceRecordItem>& records) {
        auto it = records.find(primary);
        if (it == records.end()) it = records.emplace(primary, PieceRecordItem(primary)).first;
        it->second.Add(intent);
    };
    count(RoundPiecePopRecords);
    count(LevelPiecePopRecords);
    if (piece->IsFood()) {
        RoundFoodPopRecord.Add(intent);
        LevelFoodPopRecord.Add(intent);
    }

    // Neighbours popped from here skip the defence exactly when this cell is attack area.
    const bool inAttackArea = inBoard && HasLayers() && GetIsInAttackArea(u, v);

    auto effects = Model::ClientEffectConfig::Default();
    if (intent == PopIntent::MatchInBoard && ability && ability->Attack_AdditionalPopPower >= 1) {
        PopperExtension::CreatePopperPosition(*this, FindOriginPosition(AttackAbilities::AdditionalPopPower),
                                              PlayerSides::MySide, Int2{u, v}, ability->Attack_AdditionalPopPower,
                                              PopSiblingMode::Sibling, true, false,
                                              effects ? effects->AdditionalPopPower : Tessil::String());
    } else if (intent == PopIntent::Blast && ability && ability->Attack_AdditionalDishPower >= 1) {
        PopperExtension::CreatePopperPosition(*this, FindOriginPosition(AttackAbilities::AdditionalDishPower),
                                              PlayerSides::MySide, Int2{u, v}, ability->Attack_AdditionalDishPower,
                                              PopSiblingMode::None, true, false,
                                              effects ? effects->AdditionalDishPower : Tessil::String());
    }
    if (_services.Environment)
        _services.Environment->DoControllerAction(Tessil::String(PopEventKey(intent)), Tessil::String(piece->ToString()));

    if (piece->IsRainbow()) {
        if (intent == PopIntent::Attack) {
            if (_services.Environment) _services.Environment->PlaySound("Game_Attack_Mid");
            piece->Pickup(*this);
            piece->Popped = true;
            piece->Destroy(*this);
            return PopState::GetSuccess(PopResult::Pop, piece);
        }
        if (request.QueueRainbow) {
            QueueRainbow(piece, Tessil::String(), BlastOptions::None);
            return PopState::GetSuccess(PopResult::QueueRainbow, piece);
        }
    }

    if (piece->IsBlastingDish()) {
        if (Spreads(siblingMode) && inBoard && !GetIsLockedDeadly(u, v))
            for (Int2 d : Sides) PopAsSibling(u + d.U, v + d.V, siblingMode, inAttackArea);
        return PopState::GetFailed();
    }

    if (piece->WrapType == PieceWrapType::Light) MakeLightSourcePop(piece);

    for (LevelStats* stats : {_statsLevel.get(), _statsRound.get()}) {
        if (info->IsBattleTower) ++stats->TowerPopTimes;
        if (piece->IsAnyObstacle()) ++stats->ObstaclePopTimes;
        if (piece->IsBoss()) ++stats->BossPopTimes;
    }

    auto view = piece->PieceView();
    const Vector3 globalPosition = view ? view->GetPosition(true) : Vector3{};

    if (!request.SkipDefend && rules.OptionProtectTargetFromDefendArea && inBoard && GetIsTargetPiece(piece) &&
        GetIsInDefendArea(u, v))
        return PopState::GetFailed(PopResult::DefendArea);

    if (RecorderExInfoEnabled) RecordExInfo("PopPiece", u, v, piece->Hp, piece->TypeId());

    if (piece->Hp > 0) {
        piece->ReduceHp(*this, 1);
        if (piece->Hp > 0) return PopState::GetFailed(PopResult::ReduceHp);
    }

    if (TazenHelper::PopInstead(piece->WrapType) && intent != PopIntent::Replace) {
        piece->SetWrap(PieceWrapType::None);
        return PopState::GetFailed(PopResult::Unwrap);
    }

    if (info->FavorateFoodIndex >= 1 && request.CollectEnergy) {
        if (TazenPetList* mine = MyPetList()) {
            mine->AniFillEnergyByFood(*piece, 1, true, nullptr, TazenPetList::Duration_FillEnergy);
            if (!inBoard && ability && ability->Attack_StickDoubleEnergy)
                mine->AniFillEnergyByFood(*piece, 1, true, nullptr, TazenPetList::Duration_FillEnergy);
        }
        if (_gameResult == GameResults::None && (inBoard || !rules.StickIncreaseMyEnergyOnly))
            if (TazenPetList* theirs = DefenderPetList())
                theirs->AniFillEnergyByFood(*piece, 1, true, nullptr, TazenPetList::Duration_FillEnergy);
    }

    const Tessil::String nextStack = info->NextStackPiece();
    if (piece->ExtraScore >= 1 && (!request.MakeStack || nextStack.IsNullOrEmpty())) HandlePieceExtraPopScore(piece);

    piece->Pickup(*this);
    piece->Popped = true;
    piece->Send_OnPiecePopped(*this);
    if (view && piece->IsShown()) view->SetPosition(globalPosition, true);

    if (info->PopCreateAttackArea) CreateAttackArea(u, v, false, false);

    bool collected = false;
    if (LevelGoal) {
        collected = LevelGoal->HandleCollect(piece, Liveness().Guard([this] {
            // A late call (a flight landing after the game ended) must not start the end again.
            if (_actionState == BoardActionStates::Idle && _gameResult == GameResults::None)
                GotoState(BoardActionStates::GameResult, Duration_Check_Win);
        }));
    }
    if (collected) {
        ++_statsRound->TargetCollected;
        ++_statsLevel->TargetCollected;
        _view.Indicator().ShowCombo(_statsRound->TargetCollected);
    } else if (view && piece->IsShown()) {
        piece->DoPopAndEnd(_view);
    }

    bool stackSet = false;
    if (request.MakeStack && !nextStack.IsNullOrEmpty()) {
        if (BoardLayer* target = GetLayer(layer); target && inBoard) {
            if (TazenPiece* lower = CreatePiece(nextStack)) {
                target->SetPiece(u, v, lower, false);
                lower->ExtraScore += piece->ExtraScore;
                if (dishType != DishTypes::None) lower->MakeCompondDish(*this, dishType, false);
                stackSet = true;
            }
        }
    } else if (dishType != DishTypes::None && inBoard) {
        const bool bottomStone = layer == LayerId::Main && piece->IsStone() && v == LayerMain().SizeV() - 1;
        if (!bottomStone && piece->TypeId() != rules.EggClosedPiece) {
            if (intent == PopIntent::Attack) {
                if (_services.Environment) _services.Environment->PlaySound("Game_Attack_Mid");
            } else {
                QueueDish(piece->TypeId(), u, v, dishType, BlastOptions::None, 1);
            }
        }
    }

    if (!stackSet && ((info->IsBattleTower && rules.PopTowerIncreaseMyEnergy) ||
                      (info->IsLandscape && rules.PopLandscapeIncreaseMyEnergy)))
        if (TazenPetList* mine = MyPetList())
            mine->AniFillEnergyAll(globalPosition, 1, TazenPetList::Duration_FillEnergy);

    if (layer == LayerId::Main && inBoard && !LayerMain().GetPiece(u, v) && piece->CanPopLayerDown()) {
        TazenPiece* down = LayerDown().GetPiece(u, v);
        if (down && down->ShouldRemoveFromLayerDown()) {
            if (PopPiece(down, PopIntent::Sibling, PopSiblingMode::None, request).Success)
                HandleSimplePopScore(1, u, v);
        }
    }

    const bool neighbours = siblingMode == PopSiblingMode::ByPiece ? piece->CanPopNeignbor() : Spreads(siblingMode);
    if (neighbours && dishType == DishTypes::None && inBoard && !GetIsLockedDeadly(u, v) && !piece->IsSmall())
        for (Int2 d : Sides) PopAsSibling(u + d.U, v + d.V, siblingMode, inAttackArea);

    if (piece->BombType() == BombTypes::Bomb) {
        for (Int2 d : Block) {
            const int32_t cu = u + d.U, cv = v + d.V;
            int32_t hits = 0;
            for (int32_t k = 0; k < piece->Attack; ++k) {
                if (PopPosition(cu, cv, PopIntent::Bomb, PopSiblingMode::None, {.SkipDefend = true}).Success) {
                    HandleSimplePopScore(1, cu, cv);
                    ++hits;
                }
            }
            if (rules.CreateAttackAreaBomb) CreateAttackArea(cu, cv, false, false);
            if (hits >= 2) _view.CreateReduceHpPop(cu, cv, hits);
        }
        PopperExtension::CreatePopperTimer(*this, OriginPositionTypes::Stick, PlayerSides::MySide, 0.2f, {});
        if (_services.Environment) _services.Environment->PlaySound("Game_Bomb");
        _view.StartEffectActorUV(u, v, "EffectActor.Bomb");
    } else if (piece->BombType() == BombTypes::GarbageBomb) {
        for (Int2 d : Block) {
            const int32_t cu = u + d.U, cv = v + d.V;
            if (PopPosition(cu, cv, PopIntent::Bomb, PopSiblingMode::None).Success)
                HandleSimplePopScore(1, cu, cv);
            RemoveAttackArea(cu, cv);
        }
        const Tessil::String garbage = rules.GetGarbageKey(piece->Attack);
        auto fill = [&](int32_t cu, int32_t cv) {
            if (TazenPiece* made = LayerMain().CreatePiece(cu, cv, garbage, false))
                if (auto madeView = made->PieceView()) madeView->ScaleUpDownEffect(1.5f, 0.3f, 2, 0.0f);
        };
        BoardLayer& main = LayerMain();
        for (Int2 d : Block) {
            const int32_t cu = u + d.U, cv = v + d.V;
            if (!main.IsInBoardUV(cu, cv) || main.GetPiece(cu, cv)) continue;
            TazenPiece* below = LayerDown().GetPiece(cu, cv);
            if (below && below->BlockPiece()) continue;
            fill(cu, cv);
        }
        if (main.IsInBoardUV(u, v) && !main.GetPiece(u, v)) fill(u, v);
        PopperExtension::CreatePopperTimer(*this, OriginPositionTypes::Stick, PlayerSides::DefenderSide, 0.2f, {});
        if (_services.Environment) _services.Environment->PlaySound("Game_Bomb");
        _view.StartEffectActorUV(u, v, "EffectActor.BombGarbage");
    }

    return PopState::GetSuccess(PopResult::Pop, piece);
}

// ---------------------------------------------------------------- by cell

PopState TazenBoard::PopPosition(int32_t u, int32_t v, PopIntent intent, PopSiblingMode siblingMode,
                                 PopRequest request) {
    if (TazenPiece* up = LayerUp().GetPiece(u, v); up && up->PopInstead())
        return PopPiece(up, intent, Spreads(siblingMode) ? siblingMode : PopSiblingMode::None, request);
    if (TazenPiece* main = LayerMain().GetPiece(u, v)) {
        if (main->IsRainbow() && intent != PopIntent::Attack) {
            QueueRainbow(main, Tessil::String(), BlastOptions::None);
            return PopState::GetSuccess(PopResult::QueueRainbow, main);
        }
        return PopPiece(main, intent, siblingMode, request);
    }
    if (TazenPiece* down = LayerDown().GetPiece(u, v))
        return PopPiece(down, intent, siblingMode, request);
    if (Spreads(siblingMode))
        for (Int2 d : Sides) PopAsSibling(u + d.U, v + d.V, siblingMode, request.SkipDefend);
    return PopState::GetFailed();
}

PopState TazenBoard::PopPositionBlast(int32_t u, int32_t v, PopSiblingMode popNeignbor, PopRequest request) {
    if (TazenPiece* up = LayerUp().GetPiece(u, v); up && up->PopInstead()) {
        if (!up->CanPopByBlast()) return PopState::GetFailed();
        return PopPiece(up, PopIntent::Blast,
                        popNeignbor == PopSiblingMode::Sibling ? PopSiblingMode::Sibling : PopSiblingMode::None,
                        request);
    }
    if (TazenPiece* main = LayerMain().GetPiece(u, v)) {
        if (!main->CanPopByBlast()) return PopState::GetFailed();
        if (main->IsRainbow()) {
            QueueRainbow(main, Tessil::String(), BlastOptions::None);
            return PopState::GetSuccess(PopResult::QueueRainbow, main);
        }
        return PopPiece(main, PopIntent::Blast, popNeignbor, request);
    }
    TazenPiece* down = LayerDown().GetPiece(u, v);
    if (!down || !down->CanPopByBlast()) return PopState::GetFailed();
    return PopPiece(down, PopIntent::Blast, popNeignbor, request);
}

bool TazenBoard::PopAsSibling(int32_t u, int32_t v, PopSiblingMode siblingMode, bool skipDefend) {
    const bool targetOrLandscape = GetIsTarget(u, v) || GetIsLandscape(u, v);
    TazenPiece* piece = nullptr;
    for (BoardLayer* layer : {&LayerUp(), &LayerMain(), &LayerDown()}) {
        TazenPiece* p = layer->GetPiece(u, v);
        if (p && p->CanPop()) {
            piece = p;
            break;
        }
    }
    if (!piece) return false;
    if (!piece->CanPopByNeignbor(siblingMode == PopSiblingMode::PowerSibling)) {
        auto ability = AbilityOrNone();
        const bool nearDish = piece->Layer() == LayerId::Main && piece->IsCompondDish() && ability &&
                              ability->Attack_PopNearDish;
        if (!nearDish) return false;
        FindOriginPosition(AttackAbilities::PopNearDish);
    }
    if (PopPosition(u, v, PopIntent::Sibling, PopSiblingMode::None, {.SkipDefend = skipDefend}).Success)
        HandleSimplePopScore(1, u, v);
    if (targetOrLandscape && skipDefend && Rules().CreateAttackAreaPopTarget) CreateAttackArea(u, v, false, false);
    return true;
}

// ---------------------------------------------------------------- light sources

PopState TazenBoard::MakeLightSourcePop(TazenPiece* piece) {
    if (!piece) return PopState::GetFailed();
    const auto& rules = Rules();
    if (!GetIsTargetPieceType(rules.LightSourcePiece, piece->IsSmall())) return PopState::GetFailed();
    auto absorbing = FindMainPieces([](TazenPiece& p) { return p.Info()->AbsorbLightSource; }, AreaModes::All);
    auto view = piece->PieceView();
    const Vector3 local = view ? view->GetPosition(false) : Vector3{};
    if (absorbing.empty()) {
        TazenPiece* light = CreatePiece(rules.LightSourcePiece);
        if (!light) return PopState::GetFailed();
        if (auto lightView = light->PieceView()) lightView->SetPosition(local, false);
        return PopPiece(light, PopIntent::MatchInStick, PopSiblingMode::ByPiece);
    }
    {
        LedgerScope scope(Ledger, "TazenBoard.MakeLightSourcePop");
        Tessil::Helpers::RandomHelper::Shuffle(absorbing, Random());
    }
    TazenPiece* chosen = absorbing.front();
    auto request = std::make_shared<PieceActionRequest>();
    request->OriginPosition = OriginPositionTypes::FixedPosition;
    request->FixedOriginLocalPosition = local;
    request->FindOption = PieceFindOptions::FixedPosition;
    request->FixedPosition = Int2{chosen->U(), chosen->V()};
    request->Side = PlayerSides::MySide;
    request->Count = 1;
    AddPlacer(std::make_shared<LightSourcePlacer>(this, request), true);
    return PopState::GetFailed();
}

void TazenBoard::MakeLightSourceDisappear(TazenPiece* piece) {
    if (!piece) return;
    TazenPiece* light = CreatePiece(Rules().LightSourcePiece);
    if (!light) return;
    auto from = piece->PieceView();
    if (auto view = light->PieceView()) {
        if (from) view->SetPosition(from->GetPosition(true), true);
        light->GravityPopAndEnd(_view);
    }
    if (_services.Environment) _services.Environment->PlaySound("Game_Garbage");
}

// ---------------------------------------------------------------- collection and queues

bool TazenBoard::CollectPiece(TazenPiece* piece) {
    if (!piece || piece->Popped || piece->IsBlastingDish()) return false;
    auto view = piece->PieceView();
    const Vector3 local = view ? view->GetPosition(false) : Vector3{};
    piece->Pickup(*this);
    piece->Popped = true;
    piece->Send_OnPiecePopped(*this);
    if (view && piece->IsShown()) view->SetPosition(local, false);
    if (LevelGoal && LevelGoal->HandleCollect(piece, Liveness().Guard([this] {
            if (_actionState == BoardActionStates::Idle && _gameResult == GameResults::None)
                GotoState(BoardActionStates::GameResult, Duration_Check_Win);
        }))) {
        ++_statsRound->TargetCollected;
        ++_statsLevel->TargetCollected;
        _view.Indicator().ShowCombo(_statsRound->TargetCollected);
        return true;
    }
    if (view && piece->IsShown()) piece->DoPopAndEnd(_view);
    return false;
}

void TazenBoard::QueueRainbow(TazenPiece* piece, const Tessil::String& sourceTypeId, BlastOptions option) {
    if (!piece || !piece->IsRainbow()) throw Tessil::InvalidOperationException();
    if (piece->Popped) return;
    piece->IsOperating = true;
    if (auto view = piece->PieceView()) {
        view->StartShakeEffect(0.05f, 5.0f, 0.03f);
        view->ReadyBlastEffect();
    }
    Tessil::String source = sourceTypeId;
    auto sourceInfo = source.IsNullOrEmpty() ? nullptr : Infos::PieceInfoManager::Global().GetInfo(source, false);
    if (!sourceInfo || sourceInfo->CanMatchAll) {
        LedgerScope scope(Ledger, "TazenBoard.QueueRainbow");
        source = _playingLevel ? _playingLevel->GetRandomPieceTypeId(SpawnLibraryType::Default, Random())
                               : Tessil::String();
    }
    PieceRef ref(piece, piece->CompondDishType(), piece->Layer(), piece->U(), piece->V(), 0, source);
    ref.BlastOption = option;
    _blastingRainbowPieces.push_back(ref);
}

TazenPiece* TazenBoard::QueueDish(const Tessil::String& fromTypeId, int32_t u, int32_t v, DishTypes dishType,
                                  BlastOptions option, int32_t power) {
    const auto& rules = Rules();
    Tessil::String key;
    switch (dishType) {
        case DishTypes::Horizontal: key = rules.DishHori; break;
        case DishTypes::Vertical: key = rules.DishVert; break;
        case DishTypes::Cross: key = rules.DishAutoLine; break;
        case DishTypes::Around: key = rules.DishAround; break;
        default: return nullptr;
    }
    TazenPiece* dish = CreatePiece(key);
    if (!dish) return nullptr;
    LayerMain().SetPiece(u, v, dish, false);
    dish->PickedDishContentId = fromTypeId;
    PieceRef ref(dish, dish->CompondDishType(), dish->Layer(), u, v, power, fromTypeId);
    ref.BlastOption = option;
    _blastingDishPieces.push_back(ref);
    return dish;
}

bool TazenBoard::QueueEnergyPiece(int32_t u, int32_t v, const Tessil::String& typeHint) {
    TazenPiece* piece = LayerMain().GetPiece(u, v);
    if (!piece) return false;
    if (piece->IsCompondDish() || piece->BombType() != BombTypes::None) {
        PopPiece(piece, PopIntent::Normal, PopSiblingMode::ByPiece);
        return true;
    }
    if (piece->IsRainbow()) {
        QueueRainbow(piece, typeHint, BlastOptions::None);
        return true;
    }
    return false;
}

bool TazenBoard::CheckDishReplacer(OriginPositionTypes, PlayerSides, AreaModes areaMode,
                                   const PieceCondition& condition) {
    for (TazenPiece* p : FindMainPieces(
             [&condition](TazenPiece& p) { return p.IsCompondDish() && !p.IsOperating && (!condition || condition(p)); },
             areaMode))
        if (p) return true;
    return false;
}

// ---------------------------------------------------------------- blasts

namespace {

// The unit steps of a dish line's walks, in walking order.
constexpr std::array<Int2, 2> WalkHori{Int2{-1, 0}, Int2{1, 0}};
constexpr std::array<Int2, 2> WalkVert{Int2{0, -1}, Int2{0, 1}};
constexpr std::array<Int2, 4> WalkCross{Int2{-1, 0}, Int2{1, 0}, Int2{0, -1}, Int2{0, 1}};
// Up, then clockwise.
constexpr std::array<Int2, 8> AroundCells{Int2{0, -1}, Int2{1, -1}, Int2{1, 0},  Int2{1, 1},
                                          Int2{0, 1},  Int2{-1, 1}, Int2{-1, 0}, Int2{-1, -1}};

// The food a rainbow clears is drawn again at most this often before it gives up.
constexpr int32_t RainbowSearches = 6;

bool IsStrongContent(const Tessil::String& typeId) {
    if (typeId.IsNullOrEmpty()) return false;
    auto info = Infos::PieceInfoManager::Global().GetInfo(typeId, false);
    return info && (info->IsObstacle || info->IsBoss);
}

}  // namespace

bool TazenBoard::CheckBlastingBlocked(int32_t u, int32_t v) {
    if (!LayerMain().IsInBoardUV(u, v)) return true;
    if (GetBlockBlastMode(u, v) == DishBlockMode::Full) return true;
    auto ability = AbilityOrNone();
    if (ability && ability->Defend_CannotPop2StackIce) {
        // A stacked ice that would only lose a layer holds the blast.
        if (TazenPiece* main = LayerMain().GetPiece(u, v)) {
            const auto& info = main->Info();
            if (info->BlockBlastMode == DishBlockMode::After && info->NextStackPiece() != info->PrimaryStackPiece())
                return true;
        }
    }
    return false;
}

void TazenBoard::HandleBlastingArea(int32_t u, int32_t v, PlayerSides dishSide, bool, bool) {
    if (dishSide == PlayerSides::DefenderSide) {
        RemoveAttackArea(u, v);
    } else if (Rules().CreateAttackAreaDish) {
        CreateAttackArea(u, v, false, false);
    }
}

bool TazenBoard::DoBlast(const PieceRef& blastingPieceRef, int32_t u, int32_t v, int32_t power, bool doPop,
                         PopSiblingMode popNeignbor, int32_t bgIndex, bool sourceInAttackArea) {
    if (!doPop) {
        _view.MakeBlastingBG(u, v, bgIndex, true);
        return false;
    }
    const Tessil::String content =
        blastingPieceRef.Piece ? blastingPieceRef.Piece->PickedDishContentId : Tessil::String();
    const bool oneAndBubble = blastingPieceRef.BlastOption == BlastOptions::Skill_OneAndBubble;
    const int32_t strikes = oneAndBubble || IsStrongContent(content) ? 1 : std::max(power, 1);
    bool popped = false;
    for (int32_t i = 0; i < strikes; ++i) {
        if (!PopPositionBlast(u, v, popNeignbor, {.SkipDefend = sourceInAttackArea}).Success) break;
        popped = true;
    }
    for (TazenPiece* p : {LayerMain().GetPiece(u, v), LayerDown().GetPiece(u, v)})
        if (p)
            if (auto view = p->PieceView()) view->StopShakeEffect();

    const auto& rules = Rules();
    auto ability = AbilityOrNone();
    Tessil::String leftBehind;
    if (oneAndBubble) {
        leftBehind = rules.BubblePiece;
    } else if (!content.IsNullOrEmpty() && (content == rules.PrimaryGarbageKey() || content == rules.PrimaryStoneKey() ||
                                            content == rules.StoneHotPiece || content == rules.BubblePiece)) {
        leftBehind = content;
    } else if (bgIndex != 3 && ability && ability->Defend_DishBlastingToStone) {
        leftBehind = rules.PrimaryStoneKey();
    } else if (bgIndex != 3 && ability && ability->Defend_DishBlastingToBubble) {
        leftBehind = rules.BubblePiece;
    }
    if (!leftBehind.IsNullOrEmpty())
        CreatePieceOnMainLayerSafe(u, v, leftBehind, ability ? ability->Defend_DishPower : 1);

    _view.MakeDishPopEffectUV(u, v, bgIndex);
    return popped;
}

bool TazenBoard::CheckBlastTarget(const PieceRef& blastingPieceRef, int32_t u, int32_t v, int32_t power, bool doPop,
                                  int32_t bgIndex, int32_t& e, int32_t& popNum, bool sourceInAttackArea) {
    if (!LayerMain().IsInBoardUV(u, v)) return false;
    const BlastOptions option = blastingPieceRef.BlastOption;
    if (option == BlastOptions::Skill_Penetration || option == BlastOptions::Skill_FullPenetration) {
        if (DoBlast(blastingPieceRef, u, v, power, doPop, PopSiblingMode::None, bgIndex, sourceInAttackArea)) ++popNum;
        return true;
    }
    const DishBlockMode mode = GetBlockBlastMode(u, v);
    if (mode == DishBlockMode::Full) return false;
    auto ability = AbilityOrNone();
    if (ability && ability->Defend_CannotPop2StackIce)
        if (TazenPiece* main = LayerMain().GetPiece(u, v)) {
            const auto& info = main->Info();
            if (info->BlockBlastMode == DishBlockMode::After && info->NextStackPiece() != info->PrimaryStackPiece())
                return false;
        }
    if (DoBlast(blastingPieceRef, u, v, power, doPop, PopSiblingMode::None, bgIndex, sourceInAttackArea)) ++popNum;
    if (mode == DishBlockMode::After) {
        ++e;
        return e <= (ability ? ability->Attack_DishBlastThough : 0);
    }
    return true;
}

void TazenBoard::HandlePieceBlast(const PieceRef& blastingPieceRef, bool doPop) {
    TazenPiece* piece = blastingPieceRef.Piece;
    if (!piece) return;
    PieceRef ref = blastingPieceRef;
    const int32_t u = ref.U;
    const int32_t v = ref.V;
    auto ability = AbilityOrNone();
    auto* env = _services.Environment;

    const PlayerSides dishSide = IsStrongContent(ref.OverrideTypeId) ? PlayerSides::DefenderSide : PlayerSides::MySide;
    bool sourceInAttackArea = HasLayers() && LayerArea().IsInBoardUV(u, v) && GetIsInAttackArea(u, v);
    int32_t length = dishSide == PlayerSides::DefenderSide
                         ? (ability ? ability->Defend_DishLength : 1)
                         : (ability ? ability->Attack_DishLength : 1) + _permanentDishLength;
    if (ref.BlastOption == BlastOptions::Skill_FullPenetration) length = 8;
    else if (ref.BlastOption == BlastOptions::Skill_OneAndBubble) length = 1;

    const bool wasInBoard = piece->IsInBoard();
    if (doPop) {
        piece->Pickup(*this);
        if (piece->PieceView()) piece->DoPopAndEnd(_view);
        HandleBlastingArea(u, v, dishSide, false, false);
    }

    auto countStat = [this](int32_t LevelStats::*field) {
        if (_gameResult != GameResults::None) return;
        ++(_statsRound.get()->*field);
        ++(_statsLevel.get()->*field);
    };

    if (piece->IsBlastingDish()) {
        const DishTypes dishType = piece->Info()->DishType;
        const int32_t power = ref.Power;
        int32_t popNum = 0;
        auto walkLines = [&](std::span<const Int2> steps, int32_t bgIndex) {
            if (CheckBlastingBlocked(u, v)) return false;
            const int32_t start = GetBlockBlastMode(u, v) == DishBlockMode::After ? 1 : 0;
            if (DoBlast(ref, u, v, power, doPop, PopSiblingMode::None, bgIndex, sourceInAttackArea)) ++popNum;
            if (length < 1) return true;
            for (Int2 step : steps) {
                int32_t e = start;
                for (int32_t k = 1; k <= length; ++k) {
                    const int32_t cu = u + step.U * k;
                    const int32_t cv = v + step.V * k;
                    if (!CheckBlastTarget(ref, cu, cv, power, doPop, bgIndex, e, popNum, sourceInAttackArea)) break;
                    if (doPop) HandleBlastingArea(cu, cv, dishSide, false, false);
                }
            }
            return true;
        };
        switch (dishType) {
            case DishTypes::Horizontal:
                if (!walkLines(WalkHori, 0)) return;
                break;
            case DishTypes::Vertical:
                if (!walkLines(WalkVert, 0)) return;
                break;
            case DishTypes::Cross:
                if (!walkLines(WalkCross, 1)) return;
                break;
            case DishTypes::Around:
                for (Int2 d : AroundCells) {
                    if (DoBlast(ref, u + d.U, v + d.V, power, doPop, PopSiblingMode::None, 0, sourceInAttackArea))
                        ++popNum;
                    if (doPop) HandleBlastingArea(u + d.U, v + d.V, dishSide, false, false);
                }
                break;
            default: return;
        }
        if (doPop) {
            if (ref.BlastOption == BlastOptions::None) IncreaseCombo();
            _view.Indicator().ShowOneStepCombo();
            HandleDishBlastScore(dishType, popNum, u, v);
            if (env) env->PlaySound("Game_DishPop");
            const bool line = dishType == DishTypes::Horizontal || dishType == DishTypes::Vertical;
            countStat(line ? &LevelStats::LineDishBlast : &LevelStats::CrossDishBlast);
            if (env) env->DoControllerAction(Functions::GuiTypes::DishBlast, Tessil::String(piece->ToString()));
        } else if (env) {
            env->PlaySound("Game_DishIndicate");
        }
        return;
    }

    if (!piece->IsRainbow()) return;

    // The drawn food is kept in the queued entry, so the blast clears what the indication showed.
    auto keepDraw = [this, piece](const Tessil::String& typeId) {
        for (PieceRef& queued : _blastingRainbowPieces)
            if (queued.Piece == piece) queued.OverrideTypeId = typeId;
    };
    auto draw = [this]() {
        LedgerScope scope(Ledger, "TazenBoard.HandlePieceBlast");
        return _playingLevel ? _playingLevel->GetRandomPieceTypeId(SpawnLibraryType::Default, Random())
                             : Tessil::String();
    };
    if (ref.OverrideTypeId.IsNullOrEmpty()) {
        ref.OverrideTypeId = draw();
        keepDraw(ref.OverrideTypeId);
    }
    if (ref.OverrideTypeId.IsNullOrEmpty()) return;
    if (!wasInBoard) sourceInAttackArea = true;

    std::vector<TazenPiece*> found;
    for (int32_t search = 0; search < RainbowSearches; ++search) {
        const Tessil::String food = ref.OverrideTypeId;
        found = FindMainPieces([&food](TazenPiece& p) { return p.TypeId() == food; }, AreaModes::All);
        if (!found.empty()) break;
        ref.OverrideTypeId = draw();
        keepDraw(ref.OverrideTypeId);
    }
    int32_t popNum = 0;
    for (TazenPiece* target : found) {
        if (!target) continue;
        const int32_t tu = target->U();
        const int32_t tv = target->V();
        if (auto view = target->PieceView()) {
            if (doPop) view->SetRenderOrder(0);
            else view->SetRenderOrderFlying();
        }
        if (DoBlast(ref, tu, tv, ref.Power, doPop, PopSiblingMode::ByPiece, 3, sourceInAttackArea)) ++popNum;
        if (doPop && Rules().CreateAttackAreaRainbow) CreateAttackArea(tu, tv, false, false);
    }
    auto view = piece->PieceView();
    if (doPop) {
        if (view) view->SetRenderOrder(0);
        if (ref.BlastOption == BlastOptions::None) IncreaseCombo();
        _view.Indicator().ShowOneStepCombo();
        _view.Indicator().HideBlackScreen(0.8f);
        HandleRainbowBlastScore(popNum, u, v);
        if (env) env->PlaySound("Game_RainbowBlast");
        countStat(&LevelStats::RainbowBlast);
        if (TazenStick* stick = StickMain()) stick->PopPieceByTypeId(ref.OverrideTypeId);
        if (env) env->DoControllerAction(Functions::GuiTypes::RainbowBlast, Tessil::String(piece->ToString()));
    } else {
        if (view) {
            view->SetRenderOrderFlying();
            view->ScaleTo(1.5f);
            view->RainbowHaloEffect();
        }
        _view.Indicator().ShowBlackScreen(0.6f, 0.8f);
        if (env) env->PlaySound("Game_RainbowIndicate");
    }
}

}  // namespace Varnik::Game
