// The stick's moves on the board: the touch that strikes what a cell holds
// and the pierce that takes a cell's piece onto the stick, with its undo. The
// area members come with the areas; until then each names itself.
#include "config/GameConfigInfo.h"
#include "framework/core/base/Exceptions.h"
#include "game/board/GamePlays.h"
#include "game/board/TazenBoard.h"
#include "game/board/UserActions.h"
#include "game/pieces/TazenHelper.h"
#include "game/pieces/TazenPieceLogic.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"
#include "game/pieces/Poppers.h"
#include "model/definitions/EffectActorInfo.h"
#include "texts/ClientText.h"

namespace Varnik::Game {

bool TazenBoard::CreateAttackArea(int32_t, int32_t, bool, bool) { throw Tessil::NotImplementedException("TazenBoard.CreateAttackArea"); }
bool TazenBoard::CreateAttackArea(int32_t, int32_t, SkillOpenAreaMode, bool, bool) { throw Tessil::NotImplementedException("TazenBoard.CreateAttackArea"); }
bool TazenBoard::CeeateAttackAreaSibling4(int32_t, int32_t, bool, bool) { throw Tessil::NotImplementedException("TazenBoard.CeeateAttackAreaSibling4"); }
bool TazenBoard::CeeateAttackAreaSibling8(int32_t, int32_t, bool, bool) { throw Tessil::NotImplementedException("TazenBoard.CeeateAttackAreaSibling8"); }
void TazenBoard::CreateAttackAreaRow(int32_t) { throw Tessil::NotImplementedException("TazenBoard.CreateAttackAreaRow"); }
bool TazenBoard::RemoveAttackArea(int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.RemoveAttackArea"); }
bool TazenBoard::RemoveAttackArea(int32_t, int32_t, SkillOpenAreaMode) { throw Tessil::NotImplementedException("TazenBoard.RemoveAttackArea"); }
bool TazenBoard::RemoveAttackAreaSibling4(int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.RemoveAttackAreaSibling4"); }
bool TazenBoard::RemoveAttackAreaSibling8(int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.RemoveAttackAreaSibling8"); }
void TazenBoard::RemoveAllAttackArea() { throw Tessil::NotImplementedException("TazenBoard.RemoveAllAttackArea"); }
AreaModes TazenBoard::GetAreaMode(PlayerSides, bool) const noexcept { throw Tessil::NotImplementedException("TazenBoard.GetAreaMode"); }
bool TazenBoard::DoPieceMove(int32_t, int32_t, int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.DoPieceMove"); }
void TazenBoard::FinishPieceMove() { throw Tessil::NotImplementedException("TazenBoard.FinishPieceMove"); }
void TazenBoard::SetAreaVisible(bool, bool) { throw Tessil::NotImplementedException("TazenBoard.SetAreaVisible"); }
void TazenBoard::SetAreaScaleRepeatedly(bool) { throw Tessil::NotImplementedException("TazenBoard.SetAreaScaleRepeatedly"); }

namespace {

bool StickTouchAllowed() {
    auto mode = GamePlays::GameMode();
    return mode && mode->StickTouch();
}

// Up, right, down, left; then the diagonals in between, clockwise from up.
constexpr Int2 Around8[8]{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
constexpr Int2 Around4[4]{{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

}  // namespace

// ---------------------------------------------------------------- the touch

StickTouchState TazenBoard::StickTouch(int32_t u, int32_t v, bool exactPosition) {
    if (_services.Environment && _services.Environment->GetTutorialSwitch("TutorialStickTouchDisabled"))
        return StickTouchState::None;
    TazenStick* stick = StickMain();
    if (!stick) return StickTouchState::None;

    int32_t hits = 0;
    bool obstacle = false;
    // The power is read before every strike: a strike may change it.
    for (int32_t strike = 0; strike < stick->StickAttackPower; ++strike) {
        const PopState state = InternalStickTouchUV(u, v, hits, exactPosition);
        if (!state.PieceHit()) continue;
        ++hits;
        if ((state.Piece && (state.Piece->IsAnyObstacle() || state.Piece->IsLock())) ||
            state.Result == PopResult::Unwrap)
            obstacle = true;
    }
    if (hits == 0) return StickTouchState::None;
    if (!StickTouchAllowed()) return StickTouchState::TouchOnly;

    auto ability = GamePlays::Ability();
    const auto config = Infos::GameConfigInfo::Default();
    if (ability && ability->Attack_AdditionalStickTouchPower >= 1) {
        auto effects = Model::ClientEffectConfig::Default();
        PopperExtension::CreatePopperPosition(
            *this, FindOriginPosition(AttackAbilities::AdditionalStickTouchPower), PlayerSides::MySide, Int2{u, v},
            ability->Attack_AdditionalStickTouchPower, PopSiblingMode::None, true, false,
            effects ? effects->AdditionalStickTouchPower : Tessil::String());
    }

    if (stick->StickAttackPower >= 2) _view.CreateReduceHpPop(u, v, hits);
    _view.MakeBlastingBG(u, v, hits == 1 ? 0 : 1, false);

    if (ability && ability->Attack_StickTouchGarbage3x3) {
        FindOriginPosition(AttackAbilities::StickTouchGarbage3x3);
        for (Int2 d : Around8) {
            const int32_t cu = u + d.U, cv = v + d.V;
            TazenPiece* up = LayerUp().GetPiece(cu, cv);
            TazenPiece* main = LayerMain().GetPiece(cu, cv);
            if ((up && up->BlockPiece()) || (main && main->IsAnyObstacle()))
                PopPosition(cu, cv, PopIntent::StickTouch, PopSiblingMode::ByPiece, true, false, true, false);
        }
    }
    if (ability && ability->Attack_StickTouchSibling >= 1) {
        FindOriginPosition(AttackAbilities::StickTouchSibling);
        for (int32_t k = 0; k < ability->Attack_StickTouchSibling; ++k) {
            for (Int2 d : Around4) {
                PopPosition(u + d.U, v + d.V, PopIntent::StickTouch, PopSiblingMode::None, true, false, true, false);
                _view.MakeBlastingBG(u + d.U, v + d.V, 1, false);
            }
        }
    }
    if (config && config->CreateAttackAreaStick) CreateAttackArea(u, v, false, false);

    HandleSimplePopScore(hits, u, v);
    _view.Indicator().ShakeMainBody(0.3f);
    _view.MakeHitEffectUV(u, v, hits);
    if (RecorderExInfoEnabled) RecordExInfo("StickTouch", u, v, hits, Tessil::String());

    std::optional<AttackAbilities> byHp;
    if (ability && ability->Attack_StickTouchByHp) byHp = AttackAbilities::StickTouchByHp;
    else if (obstacle && ability && ability->Attack_StickTouchObstacleByHp)
        byHp = AttackAbilities::StickTouchObstacleByHp;
    if (byHp) {
        if (TazenBuffList* buffs = MyBuffList()) {
            if (auto buff = buffs->FindBuff(*byHp)) {
                buffs->FindPosition(*byHp, true);
                buffs->HandleBuffDamage(std::weak_ptr<TazenBuff>(buff), 1);
                if (buff->Hp <= 0) CalculateAbility();
            }
        }
        _view.CheckShowTouchHint(true);
        return StickTouchState::TouchOnly;
    }
    if (ability && ability->Attack_StickAttackTwice && !MyStickAttackTwiceFlag) {
        _view.CheckShowStickHint(true);
        _view.CheckShowTouchHint(true);
        _view.Indicator().ShowNotifyText(Tessil::String(Data::ClientText::Game_Notice_StickAttackTwice()), false);
        MyStickAttackTwiceFlag = true;
        _view.CheckShowTouchHint(true);
        return StickTouchState::TouchOnly;
    }
    FinishStep();
    return StickTouchState::TouchFinishStep;
}

PopState TazenBoard::InternalStickTouchUV(int32_t u, int32_t v, int32_t count, bool exactPosition) {
    auto ability = GamePlays::Ability();
    if (ability && ability->Attack_SkipObstacle && !exactPosition) return PopState::GetFailed();
    const bool allowed = StickTouchAllowed();
    auto pop = [this](TazenPiece* p) {
        return PopPiece(p, PopIntent::StickTouch, PopSiblingMode::ByPiece, true, false, true, true);
    };
    // A refused strike still counts as a hit: the player sees the wrong move.
    auto refuse = [](TazenPiece* p) {
        if (auto view = p->PieceView()) view->WrongEffect(0.2f, 0.5f);
        return PopState::GetSuccess(PopResult::None, nullptr);
    };

    if (TazenPiece* up = LayerUp().GetPiece(u, v); up && up->GetStickTouchPop(exactPosition))
        return allowed ? pop(up) : refuse(up);

    if (TazenPiece* main = LayerMain().GetPiece(u, v)) {
        if (TazenHelper::PopInstead(main->WrapType)) {
            if (!allowed) return refuse(main);
            main->SetWrap(PieceWrapType::None);
            if (auto view = main->PieceView()) view->SmallShake(0.3f);
            return PopState::GetSuccess(PopResult::Unwrap, main);
        }
        if (count > 0 || main->StickTouchPop()) {
            if (!allowed) return refuse(main);
            const auto config = Infos::GameConfigInfo::Default();
            if (config && ability && ability->Attack_StickTouchGarbageLink &&
                main->PrimaryTypeId() == config->PrimaryGarbageKey()) {
                FindOriginPosition(AttackAbilities::StickTouchGarbageLink);
                PopState result = PopState::GetFailed();
                for (TazenPiece* p : LayerMain().FindConnectedPieces(u, v)) {
                    const PopState s = pop(p);
                    if (p == main) result = s;
                }
                return result;
            }
            return pop(main);
        }
    }

    TazenPiece* down = LayerDown().GetPiece(u, v);
    if (!down) return PopState::GetFailed();
    if ((count == 0 && !exactPosition) || !down->StickTouchPopExactly()) return PopState::GetFailed();
    return allowed ? pop(down) : refuse(down);
}

// ---------------------------------------------------------------- the pierce

ActionState StickPierceAction::Do(TazenBoard& board) {
    switch (board.StickTouch(_u, _v, _exactPosition)) {
        case StickTouchState::TouchFinishStep: return ActionState::TouchFinishStep;
        case StickTouchState::TouchOnly: return ActionState::TouchOnly;
        default: break;
    }
    TazenStick* stick = board.StickMain();
    BoardLayer& main = board.LayerMain();
    TazenPiece* piece = main.GetPiece(_u, _v);
    if (!stick || !piece || board.GetIsLocked(_u, _v) || !piece->CanPutInStick()) return ActionState::None;
    if (piece->IsJumping() || (!_includeFloating && piece->IsFloating())) return ActionState::None;

    main.PickPiece(_u, _v);
    auto* food = piece->GetLogic<PieceLogic::PieceLogic_Food>();
    const DishTypes dishType = piece->CompondDishType();
    const int32_t overHot = food ? food->OverHot() : 0;

    _pieceRef = std::make_shared<PieceRef>(piece, dishType, LayerId::Main, _u, _v, overHot, piece->TypeId());
    stick->InternalInsert(_pieceRef, true);
    if (food) food->SetOverHot(board, 0);

    IStickView& stickView = stick->StickView();
    auto view = piece->PieceView();
    if (view) {
        stickView.SetupStickPiece(piece);
        view->HideFocus();
        view->ScaleUpDownEffect(stickView.PierceScale(), stickView.PierceScaleDuration(), 2, 0.0f);
        view->KillMoves();
    }
    piece->StopFloating();

    if (dishType != DishTypes::None) {
        auto ability = GamePlays::Ability();
        // Against this defence the dish is lost, not released.
        if (!(ability && ability->Defend_CanNotPierceDish))
            board.QueueDish(piece->TypeId(), _u, _v, dishType, BlastOptions::None, 1);
        piece->UnmakeCompondDishPiece();
    }

    if (board.HasTutorialFocusingPieces()) {
        if (view) view->SetRenderOrderFlying();
    } else if (!board.IsReplaying()) {
        board.BoardView().Indicator().ShowUndo();
    }

    stickView.UpdatePiecesPosition(false);
    if (board.Services().Environment) board.Services().Environment->PlaySound("Game_Pierce");
    const bool matched = stick->CheckMatch();

    const Tessil::String effect = stickView.PierceEffect();
    if (!effect.IsNullOrEmpty() && board.Services().Effects) {
        const Vector3 at{static_cast<float>(_u) * main.CellWidth, -static_cast<float>(_v) * main.CellHeight, 0.0f};
        if (auto obj = board.Services().Effects->CreateImageEffectAtLocalPosition(effect, at, 0))
            obj->DestroyAfter(stickView.PierceEffectDuration());
    }

    board.UpdateBasicUI();
    if (stick->IsFull() && stick->HasStick()) {
        board.BoardView().Indicator().ShowStickFull(matched);
        stickView.ShakeEffect();
    }
    return ActionState::Pierce;
}

void StickPierceAction::Undo(TazenBoard& board) {
    if (!_pieceRef) return;
    TazenStick* stick = board.StickMain();
    if (stick) stick->InternalRemove(_pieceRef);
    BoardLayer& main = board.LayerMain();
    const int32_t u = _pieceRef->U, v = _pieceRef->V;
    // The dish the pierce released goes with the undo.
    if (TazenPiece* left = main.GetPiece(u, v)) board.DestroyPiece(left);

    TazenPiece* piece = _pieceRef->Piece;
    if (!piece) return;
    switch (_pieceRef->CompondDishType) {
        case DishTypes::Horizontal:
        case DishTypes::Vertical:
        case DishTypes::Cross:
        case DishTypes::Around: piece->MakeCompondDish(board, _pieceRef->CompondDishType, false); break;
        default: break;
    }
    if (auto* food = piece->GetLogic<PieceLogic::PieceLogic_Food>()) food->SetOverHot(board, _pieceRef->Power);
    if (stick)
        if (piece->PieceView()) stick->StickView().UnsetStickPiece(piece);
    main.SetPiece(u, v, piece, true, Ease::OutQuad, main.MoveDownDuration,
                  static_cast<float>(Step) * UndoDelayPerStep, false, {});
    piece->Send_OnUndoBoard(board);
}

}  // namespace Varnik::Game
