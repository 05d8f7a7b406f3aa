// The board's pop routines: every removal of a piece with game effects goes
// through PopPiece, whatever asked for it; around it the entry points by cell
// (a plain pop, a blast, a neighbour's pop), the rainbow and dish queues, the
// light-source rule and the goal collection without a pop. Blasts themselves
// come with the blast states.
#include <array>
#include <optional>

#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/RandomHelper.h"
#include "game/board/DrawLedger.h"
#include "game/board/GamePlays.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/PieceAction.h"
#include "game/pieces/Placers.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenHelper.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/TazenPetList.h"
#include "model/definitions/EffectActorInfo.h"

namespace Varnik::Game {

namespace {

const Infos::GameConfigInfo& Rules() {
    static const Infos::GameConfigInfo defaults;
    auto config = Infos::GameConfigInfo::Default();
    return config ? *config : defaults;
}

std::shared_ptr<GamePlayAbility> AbilityOrNone() { return GamePlays::Ability(); }

class LedgerScope {
public:
    LedgerScope(DrawLedger* ledger, std::string_view name) {
        if (ledger) _scope.emplace(*ledger, name);
    }

private:
    std::optional<DrawLedger::Scope> _scope;
};

// Up, right, down, left; V grows downwards.
constexpr std::array<Int2, 4> Sides{Int2{0, -1}, Int2{1, 0}, Int2{0, 1}, Int2{-1, 0}};
// The 3 x 3 block: centre, then up and clockwise.
constexpr std::array<Int2, 9> Block{Int2{0, 0},  Int2{0, -1}, Int2{1, -1}, Int2{1, 0}, Int2{1, 1},
                                    Int2{0, 1},  Int2{-1, 1}, Int2{-1, 0}, Int2{-1, -1}};

bool Spreads(PopSiblingMode mode) noexcept {
    return mode == PopSiblingMode::Sibling || mode == PopSiblingMode::PowerSibling;
}

const char* PopEventKey(PopIntent intent) noexcept {
    switch (intent) {
        case PopIntent::Sibling: return "GuiTypes.ktype|PiecePopSibling";
        case PopIntent::MatchInBoard: return "GuiTypes.ktype|PiecePopMatch";
        case PopIntent::Blast: return "GuiTypes.ktype|PiecePopBlast";
        case PopIntent::StickTouch: return "GuiTypes.ktype|PiecePopStickTouch";
        case PopIntent::Bomb:
        case PopIntent::Skill: return "GuiTypes.ktype|PiecePopSkill";
        default: return "GuiTypes.ktype|PiecePopNormal";
    }
}

}  // namespace

// ---------------------------------------------------------------- one piece

PopState TazenBoard::PopPiece(TazenPiece* piece, PopIntent intent, PopSiblingMode siblingMode, bool collectEnergy,
                              bool queueRainbow, bool makeStack, bool skipDefend) {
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
    if (_services.Environment) _services.Environment->DoControllerAction(PopEventKey(intent), Tessil::String(piece->ToString()));

    if (piece->IsRainbow()) {
        if (intent == PopIntent::Attack) {
            if (_services.Environment) _services.Environment->PlaySound("Game_Attack_Mid");
            piece->Pickup(*this);
            piece->Popped = true;
            piece->Destroy(*this);
            return PopState::GetSuccess(PopResult::Pop, piece);
        }
        if (queueRainbow) {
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

    if (!skipDefend && rules.OptionProtectTargetFromDefendArea && inBoard && GetIsTargetPiece(piece) &&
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

    if (info->FavorateFoodIndex >= 1 && collectEnergy) {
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
    if (piece->ExtraScore >= 1 && (!makeStack || nextStack.IsNullOrEmpty())) HandlePieceExtraPopScore(piece);

    piece->Pickup(*this);
    piece->Popped = true;
    piece->Send_OnPiecePopped(*this);
    if (view && view->IsAlive()) view->SetPosition(globalPosition, true);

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
    } else if (view && view->IsAlive()) {
        view->DoPop(_view, true);
    }

    bool stackSet = false;
    if (makeStack && !nextStack.IsNullOrEmpty()) {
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
            if (PopPiece(down, PopIntent::Sibling, PopSiblingMode::None, collectEnergy, queueRainbow, makeStack,
                         skipDefend)
                    .Success)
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
                if (PopPosition(cu, cv, PopIntent::Bomb, PopSiblingMode::None, true, false, true, true).Success) {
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
            if (PopPosition(cu, cv, PopIntent::Bomb, PopSiblingMode::None, true, false, true, false).Success)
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
                                 bool collectEnergy, bool queueRainbow, bool makeStack, bool skipDefend) {
    if (TazenPiece* up = LayerUp().GetPiece(u, v); up && up->PopInstead())
        return PopPiece(up, intent, Spreads(siblingMode) ? siblingMode : PopSiblingMode::None, collectEnergy,
                        queueRainbow, makeStack, skipDefend);
    if (TazenPiece* main = LayerMain().GetPiece(u, v)) {
        if (main->IsRainbow() && intent != PopIntent::Attack) {
            QueueRainbow(main, Tessil::String(), BlastOptions::None);
            return PopState::GetSuccess(PopResult::QueueRainbow, main);
        }
        return PopPiece(main, intent, siblingMode, collectEnergy, queueRainbow, makeStack, skipDefend);
    }
    if (TazenPiece* down = LayerDown().GetPiece(u, v))
        return PopPiece(down, intent, siblingMode, collectEnergy, queueRainbow, makeStack, skipDefend);
    if (Spreads(siblingMode))
        for (Int2 d : Sides) PopAsSibling(u + d.U, v + d.V, siblingMode, skipDefend);
    return PopState::GetFailed();
}

PopState TazenBoard::PopPositionBlast(int32_t u, int32_t v, PopSiblingMode popNeignbor, bool collectEnergy,
                                      bool queueRainbow, bool makeStack, bool skipDefend) {
    if (TazenPiece* up = LayerUp().GetPiece(u, v); up && up->PopInstead()) {
        if (!up->CanPopByBlast()) return PopState::GetFailed();
        return PopPiece(up, PopIntent::Blast,
                        popNeignbor == PopSiblingMode::Sibling ? PopSiblingMode::Sibling : PopSiblingMode::None,
                        collectEnergy, queueRainbow, makeStack, skipDefend);
    }
    if (TazenPiece* main = LayerMain().GetPiece(u, v)) {
        if (!main->CanPopByBlast()) return PopState::GetFailed();
        if (main->IsRainbow()) {
            QueueRainbow(main, Tessil::String(), BlastOptions::None);
            return PopState::GetSuccess(PopResult::QueueRainbow, main);
        }
        return PopPiece(main, PopIntent::Blast, popNeignbor, collectEnergy, queueRainbow, makeStack, skipDefend);
    }
    TazenPiece* down = LayerDown().GetPiece(u, v);
    if (!down || !down->CanPopByBlast()) return PopState::GetFailed();
    return PopPiece(down, PopIntent::Blast, popNeignbor, collectEnergy, queueRainbow, makeStack, skipDefend);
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
    if (PopPosition(u, v, PopIntent::Sibling, PopSiblingMode::None, true, false, true, skipDefend).Success)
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
        return PopPiece(light, PopIntent::MatchInStick, PopSiblingMode::ByPiece, true, false, true, false);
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
        view->GravityPop(_view, true);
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
    if (view && view->IsAlive()) view->SetPosition(local, false);
    if (LevelGoal && LevelGoal->HandleCollect(piece, Liveness().Guard([this] {
            if (_actionState == BoardActionStates::Idle && _gameResult == GameResults::None)
                GotoState(BoardActionStates::GameResult, Duration_Check_Win);
        }))) {
        ++_statsRound->TargetCollected;
        ++_statsLevel->TargetCollected;
        _view.Indicator().ShowCombo(_statsRound->TargetCollected);
        return true;
    }
    if (view && view->IsAlive()) view->DoPop(_view, true);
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
        PopPiece(piece, PopIntent::Normal, PopSiblingMode::ByPiece, true, false, true, false);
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

// ---------------------------------------------------------------- blasts (with the blast states)

void TazenBoard::HandlePieceBlast(const PieceRef&, bool) { throw Tessil::NotImplementedException("TazenBoard.HandlePieceBlast"); }
bool TazenBoard::DoBlast(const PieceRef&, int32_t, int32_t, int32_t, bool, PopSiblingMode, int32_t, bool) { throw Tessil::NotImplementedException("TazenBoard.DoBlast"); }
bool TazenBoard::CheckBlastTarget(const PieceRef&, int32_t, int32_t, int32_t, bool, int32_t, int32_t&, int32_t&, bool) { throw Tessil::NotImplementedException("TazenBoard.CheckBlastTarget"); }
bool TazenBoard::CheckBlastingBlocked(int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.CheckBlastingBlocked"); }
void TazenBoard::HandleBlastingArea(int32_t, int32_t, PlayerSides, bool, bool) { throw Tessil::NotImplementedException("TazenBoard.HandleBlastingArea"); }

}  // namespace Varnik::Game
