#pragma once
// One piece of the board. It ties one definition to one cell of one layer,
// keeps the play state of that piece and owns the ordered logics through
// which the board's events reach each kind's behaviour. Its picture is a
// piece view bound at construction; every visible change goes through it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "config/PieceInfo.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/PieceTypes.h"
#include "game/pieces/TazenPieceLogic.h"

namespace Varnik::Game {

using Infos::BombTypes;
using Infos::CrystalColor;
using Infos::PieceInfo;
using Infos::PieceSides;
using Infos::SpecialPieceType;

class PieceMatch;

class TazenPiece final : public IPieceViewClient {
public:
    // `id` is the board's arena id. A none view is an argument-null error.
    TazenPiece(int32_t id, std::weak_ptr<IPieceView> view);
    ~TazenPiece() override;
    TazenPiece(const TazenPiece&) = delete;
    TazenPiece& operator=(const TazenPiece&) = delete;

    // ---- the view's side
    int32_t PieceId() const noexcept override { return _id; }
    Infos::PopStyles PopStyle() const noexcept override { return _info->PopStyle; }
    // The view while it is there, else none.
    std::shared_ptr<IPieceView> PieceView() const noexcept { return _view.lock(); }

    // ---- the view's animations, timed by the piece: what waits for one
    // waits on the game's scheduler for the time the view takes (the piece
    // owns those completions; they end with it), never for the view.
    void AttachScheduler(GameScheduler* scheduler) noexcept { _scheduler = scheduler; }
    // Stops the view's moves; the completions of those moves do not come.
    void KillMoves();
    // After `delay`, the view moves to `target` over `duration`; `onComplete`
    // (may be empty) when it would arrive, unless the moves were killed or
    // the piece ended first.
    void MoveTo(Vector3 target, Ease easeX, Ease easeY, float duration, float delay, Callback onComplete);
    // The pops that end the piece: the view's animation, and the piece's end
    // when the animation would end (once, however often asked).
    void DoPopAndEnd(IBoardView& board);
    void GravityPopAndEnd(IBoardView& board);
    void ScaleInPopAndEnd(IBoardView& board, float delay);
    void ScaleBeforeCollect(Callback callback);
    // Not ended yet: its view is still meant to be shown.
    bool IsShown() const noexcept { return !_ended; }

    // ---- fields the board, the stick and the actions read and write
    bool IsPowerPiece = false;
    bool Popped = false;
    bool Collected = false;
    bool IsOperating = false;
    PieceWrapType WrapType = PieceWrapType::None;
    PieceMatch* UMatch = nullptr;
    PieceMatch* VMatch = nullptr;
    std::optional<Int2> SourceDirection;
    Tessil::String PickedDishContentId;
    bool IsSwapping = false;
    int32_t Hp = 0;
    int32_t ExtraScore = 0;
    bool IsSkillAimed = false;
    bool AttackedThisTurn = false;
    int32_t Attack = 0;
    PieceSides PieceSide = PieceSides::None;

    // ---- set-up
    // Binds the definition, initialises the view and attaches the logics;
    // once. An expired view is a null-reference error, a none definition an
    // argument-null error, a second call an invalid-operation error.
    void InitializePieceInfo(std::shared_ptr<PieceInfo> info);

    template <class T>
    T& AddLogic() {
        static_assert(std::is_base_of_v<TazenPieceLogic, T>);
        auto logic = std::make_unique<T>();
        logic->PieceMain = this;
        T& ref = *logic;
        // Most pieces carry a few logics: one block for them, not one per growth.
        if (_logics.empty()) _logics.reserve(4);
        _logics.push_back(std::move(logic));
        OnLogicAdded(ref);
        return ref;
    }
    template <class T>
    T* GetLogic() const noexcept {
        for (const auto& l : _logics)
            if (auto* t = dynamic_cast<T*>(l.get())) return t;
        return nullptr;
    }
    template <class T>
    T& GetOrAddLogic() {
        if (T* t = GetLogic<T>()) return *t;
        return AddLogic<T>();
    }
    // The attached logics in attachment order.
    std::vector<TazenPieceLogic*> Logics() const;

    // ---- events, to every logic in attachment order
    void Send_OnPieceInfo();
    void Send_OnInitialize(IBoardParts& board);
    void Send_OnPieceAction(IBoardParts& board);
    void Send_OnPiecePopped(IBoardParts& board);
    void Send_OnPieceCollect(IBoardParts& board);
    void Send_OnDirectionAction(IBoardParts& board);
    void Send_OnPositionUpdated(IBoardParts& board);
    void Send_OnSlowTick(IBoardParts& board);
    void Send_OnClickInteraction(IBoardParts& board);
    void Send_OnNextStep(IBoardParts& board);
    // Ends a SleepOneStep wrap first.
    void Send_OnNewStep(IBoardParts& board);
    void Send_OnUndoBoard(IBoardParts& board);
    void Send_OnReduceHp(IBoardParts& board);
    void Send_DirectionMove(IBoardParts& board);
    void Send_DirectionIndicate();
    // The logics hear it once per piece, however often the piece is destroyed.
    void Send_OnDestroy();

    // ---- position and life
    void UpdatePosition(IBoardParts& board, LayerId layer, int32_t u, int32_t v);
    void Pickup(IBoardParts& board);
    void Destroy(IBoardParts& board);
    void Destroy();
    LayerId Layer() const noexcept { return _layerId; }
    int32_t U() const noexcept { return _u; }
    int32_t V() const noexcept { return _v; }
    bool IsInBoard() const noexcept { return _layerId != LayerId::None && _u >= 0 && _v >= 0; }
    bool IsJumping() const noexcept { return _jumping; }

    // ---- hit points
    void SetHp(int32_t value);
    void ReduceHp(IBoardParts& board, int32_t value);
    void Upgrade(IBoardParts& board, int32_t value);

    // ---- appearance and state
    void SetWrap(PieceWrapType wrap);
    void MakePowerPiece();
    void MakeRainbowPiece();
    void MakeCompondDish(IBoardParts& board, DishTypes dishType, bool combineEffect);
    void MakeCompondDish_Hori();
    void MakeCompondDish_Vert();
    void MakeCompondDish_Cross();
    void MakeCompondDish_Around();
    // One draw of the board's generator: 1 Horizontal, 2 Vertical.
    void MakeCompondDish_Random(IBoardParts& board);
    void UnmakeCompondDishPiece();
    void StartFloating();
    void StopFloating();
    void SetSmall(bool small);
    void SetStepLife(int32_t value);
    std::string ToString() const;

    // ---- what the rest of the game asks of a piece
    const std::shared_ptr<PieceInfo>& Info() const noexcept { return _info; }
    const Tessil::String& TypeId() const noexcept { return _info->Key; }
    Tessil::String PrimaryTypeId() const;
    DishTypes CompondDishType() const noexcept { return _compondDishTypes; }
    bool IsSmall() const noexcept { return _isSmall; }
    bool IsFloating() const noexcept { return _isFloating; }
    bool IsCompondDish() const noexcept { return _compondDishTypes != DishTypes::None; }
    bool IsFood() const noexcept { return _info->IsFood; }
    bool IsPureFood() const noexcept;
    bool IsAttackableFood() const noexcept;
    bool CanPutInStick() const noexcept;
    bool IsSpawnPoint() const noexcept;
    bool IsRainbow() const noexcept { return _info->SpecialType == SpecialPieceType::RainBow; }
    bool IsGarbage() const noexcept { return _info->SpecialType == SpecialPieceType::Garbage; }
    bool IsDirectionChain() const noexcept { return _info->SpecialType == SpecialPieceType::DirectionChain; }
    bool IsDirectionSlider() const noexcept { return _info->SpecialType == SpecialPieceType::DirectionSlider; }
    bool IsArea() const noexcept;
    bool IsBlastingDish() const noexcept { return _info->DishType != DishTypes::None; }
    bool IsEnergyPiece() const noexcept;
    bool IsLock() const noexcept { return _info->IsLock; }
    bool IsStone() const;
    bool IsBubble() const;
    bool IsStove() const noexcept { return _info->IsStove; }
    BombTypes BombType() const noexcept { return _info->BombType; }
    bool PopInstead() const noexcept { return _info->PopInstead; }
    bool IsBoss() const noexcept { return _info->IsBoss; }
    bool MakeFloating() const noexcept { return _info->MakeFloating; }
    bool ShouldRemoveFromLayerDown() const noexcept { return _info->ShouldRemoveFromLayerDown; }
    bool DisablePopLayerDown() const noexcept { return _info->DisablePopLayerDown; }
    bool CanPop() const noexcept { return _info->CanPop; }
    bool CanPopNeignbor() const noexcept { return _info->CanPopNeignbor; }
    bool CanPopByBlast() const noexcept { return _info->CanPopByBlast; }
    bool CanMatch() const noexcept { return _info->CanMatch; }
    bool CanMatchAll() const noexcept { return _info->CanMatchAll; }
    bool CanJump() const noexcept { return _info->CanJump; }
    bool IsObstacle() const noexcept;
    bool IsAnyObstacle() const noexcept;
    bool IsDefenderPiece() const noexcept { return IsObstacle() || IsBoss() || IsGarbage(); }
    bool IsAttackerPiece() const noexcept;
    bool ShouldRemoveAtBottom() const noexcept;
    bool CanPopLayerDown() const noexcept;
    bool CanAttack() const noexcept;
    bool IsBlockingStickUp() const;
    bool IsBlockingStickPan() const;
    bool IsHolding() const;
    bool BlockPiece() const;
    bool BlockBlast() const;
    bool StickTouchPop() const noexcept;
    bool StickTouchPopExactly() const noexcept;
    int32_t TotalStackCount() const noexcept;
    bool CanUserEdit() const noexcept { return true; }

    bool CanPopByNeignbor(bool powerSibling) const noexcept;
    bool GetStickTouchPop(bool exactPosition) const noexcept;
    bool GetHasClickInteraction(IBoardParts& board) const;
    bool MatchTo(const TazenPiece* other) const noexcept;
    bool MatchTo(const Tessil::String& typeId) const;
    bool MatchCrystal(CrystalColor color) const noexcept;

private:
    template <class... A, class... B>
    void Dispatch(void (TazenPieceLogic::*hook)(A...), B&&... args);
    void OnLogicAdded(TazenPieceLogic&) noexcept {}
    void OnLogicAdded(PieceLogic::PieceLogic_Stake& stake) noexcept { _dynamicPiece = &stake; }
    void ShowReduceHpLater(IBoardParts& board);

    int32_t _id;
    std::weak_ptr<IPieceView> _view;
    bool _init = false;
    std::shared_ptr<PieceInfo> _info;
    LayerId _layerId = LayerId::None;
    int32_t _u = -1;
    int32_t _v = -1;
    DishTypes _compondDishTypes = DishTypes::None;
    bool _jumping = false;
    bool _isSmall = false;
    bool _isFloating = false;
    IDynamicPiece* _dynamicPiece = nullptr;
    int32_t _hpReduce = 0;
    bool _destroyTold = false;
    // The piece's own lifetime: its end is scheduled (by a pop), or has come.
    bool _endScheduled = false;
    bool _ended = false;
    void ScheduleEnd(float seconds, CompletionRule rule);
    void End();
    GameScheduler* _scheduler = nullptr;
    uint64_t _moves = 0;  // a killed move's completion finds a later count
    std::vector<std::unique_ptr<TazenPieceLogic>> _logics;
};

}  // namespace Varnik::Game
