/*
 * Implements the view interfaces with empty bodies and constant answers. NullBoardView owns the
 * other board views as members and hands out weak pointers to shared piece, pet and buff objects,
 * so locking one succeeds while its board view lives, even though pieces and buffs report IsAlive
 * as false. Calls leave nothing behind, which is what lets one object stand for many.
 */
#pragma once
// Views that show nothing: every operation does nothing, every query answers
// a neutral value (zero, false, none) and no callback is ever called. A game
// shown by them must play exactly as one shown by the recording views, since
// the rules neither read a view nor wait for one.
#include <memory>
#include <tuple>

#include "game/board/contracts/GoalView.h"
#include "game/board/contracts/Views.h"

namespace Varnik::Game {

// The operation's arguments are named in its table; none of them is used.
#define VARNIK_NULL_OP(name, params, args) \
    void name params override { (void)std::forward_as_tuple args; }

// One instance serves all pieces of a board, so no method may store anything about a particular
// piece.
class NullPieceView final : public IPieceView {
public:
    // The table supplies the operations that need no special handling, and the recording view
    // expands the same table. An operation added there gets a body in both; the macro makes void
    // methods only, so queries are written by hand.
    VARNIK_PIECE_VIEW_OPS(VARNIK_NULL_OP)
    void InitializePiece(IPieceViewClient*) override {}
    // Nothing was bound, so there is nothing to release.
    void ForgetPiece(const IPieceViewClient*) noexcept override {}
    // Does not follow SetPosition or MoveTo: the answer is the same before and after a move.
    Vector3 GetPosition(bool) const override { return {}; }
    void SetPosition(Vector3, bool) override {}
    Vector3 ShapeOffset() const noexcept override { return {}; }
    // False from the start, not only after Destroy, unlike the recording view, which begins alive.
    bool IsAlive() const noexcept override { return false; }
    void KillMoves() override {}
    void MoveTo(Vector3, Ease, Ease, float, float) override {}
    void DoPop(IBoardView&, bool) override {}
    void GravityPop(IBoardView&, bool) override {}
    void ScaleInPop(IBoardView&, bool, float) override {}
    void ScaleBeforeCollect() override {}
    void DoRandomFan() override {}
    void Destroy() override {}
};

class NullStickView final : public IStickView {
public:
    VARNIK_STICK_VIEW_OPS(VARNIK_NULL_OP)
    void DisableStick(bool) override {}
    // The info is neither read nor kept, so its owner count is unchanged by the call.
    void SetupStick(const std::shared_ptr<Model::StickInfo>&, bool) override {}
};

class NullStickDefendView final : public IStickDefendView {
public:
    VARNIK_STICK_DEFEND_VIEW_OPS(VARNIK_NULL_OP)
};

class NullIndicatorView final : public IIndicatorView {
public:
    VARNIK_INDICATOR_VIEW_OPS(VARNIK_NULL_OP)
    void ShowBigNotifyText(const Tessil::String&) override {}
    // Both overloads need an override here, since each is a separate virtual method.
    void ShowBigNotifyText(const Tessil::String&, Color) override {}
};

class NullPetView final : public IPetView {
public:
    VARNIK_PET_VIEW_OPS(VARNIK_NULL_OP)
    TazenPet* PetMain() const noexcept override { return nullptr; }
    void SetIsPressing(bool) override {}
    // The handler is dropped when the call returns, along with whatever it captured.
    void SetPetClicked(std::function<void(IPetView&)>) override {}
    void MoveOut(float) override {}
    void MoveFocus(IBoardView&, Vector3, float, float, float) override {}
};

// Holds no row, so its board and pet list are null; a caller must test them before use.
class NullPetListView final : public IPetListView {
public:
    VARNIK_PET_LIST_VIEW_OPS(VARNIK_NULL_OP)
    TazenBoard* BoardMain() const noexcept override { return nullptr; }
    TazenPetList* PetListMain() const noexcept override { return nullptr; }
    void FadeInFromOtherList(IPetListView*) override {}
    // Repeated calls give the same object, so pet views cannot be told apart by address.
    std::weak_ptr<IPetView> CreatePet(bool) override { return _pet; }
    Vector3 GetCastPositon() const override { return {}; }

private:
    // One card serves every pet: it keeps nothing.
    std::shared_ptr<NullPetView> _pet = std::make_shared<NullPetView>();
};

class NullBuffView final : public IBuffView {
public:
    VARNIK_BUFF_VIEW_OPS(VARNIK_NULL_OP)
    TazenBuff* BuffMain() const noexcept override { return nullptr; }
    bool IsAlive() const noexcept override { return false; }
    void DamageDestroy(IBoardView&, float) override {}
    void ScaleZeroDestroy(float, float) override {}
};

// No operation table here: each method is written out, so a new pure virtual in IBuffListView has
// to be added by hand or the class becomes abstract.
class NullBuffListView final : public IBuffListView {
public:
    TazenBuffList* BuffListMain() const noexcept override { return nullptr; }
    std::weak_ptr<IBuffView> CreateBuff(const std::shared_ptr<Model::PlayerPetItem>&) override { return _buff; }
    // Shields and card buffs get the same object, and neither is counted.
    std::weak_ptr<IBuffView> CreateShield(int32_t) override { return _buff; }
    void StartBuffEnterEffect(TazenBuff*, OriginPositionTypes) override {}
    void StartBuffReplaceEffect(TazenBuff*) override {}
    void UpdateBuffPositions(bool, float, float) override {}

private:
    // Must be an owning pointer: the callers' weak pointers would expire at once without it.
    std::shared_ptr<NullBuffView> _buff = std::make_shared<NullBuffView>();
};

// The view objects a match is handed (pieces, pets, buffs) are one shared
// object per kind, which keeps nothing; they live as long as the board view.
class NullBoardView final : public IBoardView {
public:
    VARNIK_BOARD_VIEW_OPS(VARNIK_NULL_OP)

    TazenBoard* BoardMain() const noexcept override { return nullptr; }
    TazenStick* StickMain() const noexcept override { return nullptr; }
    // This and the accessors below return references to members, valid only as long as this board
    // view.
    IStickView& Stick() noexcept override { return _stick; }
    IStickDefendView& StickDefend() noexcept override { return _stickDefend; }
    IPetListView& MyPetListMain() noexcept override { return _myPets; }
    IPetListView& DefenderPetListMain() noexcept override { return _defenderPets; }
    IBuffListView& MyBuffListMain() noexcept override { return _myBuffs; }
    IBuffListView& DefenderBuffListMain() noexcept override { return _defenderBuffs; }
    IIndicatorView& Indicator() noexcept override { return _indicator; }
    const EffectTypes& GetEffectTypes() const noexcept override { return _effectTypes; }

    // Does not allocate, however many pieces a match creates; the recording view makes a new
    // object for each call.
    std::weak_ptr<IPieceView> CreatePiece() override { return _piece; }
    Vector3 GetOriginPosition(OriginPositionTypes, PlayerSides, bool) const override { return {}; }
    // Any slot is accepted, in range or not, with the same answer.
    Vector3 GetBuffPosition(PlayerSides, int32_t, bool) const override { return {}; }
    void CreateCloseAreaIndicate(int32_t, int32_t, float) override {}

private:
    NullStickView _stick;
    NullStickDefendView _stickDefend;
    NullIndicatorView _indicator;
    // Each side has its own list, and so its own shared pet.
    NullPetListView _myPets, _defenderPets;
    NullBuffListView _myBuffs, _defenderBuffs;
    EffectTypes _effectTypes;
    std::shared_ptr<NullPieceView> _piece = std::make_shared<NullPieceView>();
};

// Stands apart from NullBoardView, which neither owns nor returns it. Having no counter icon is
// answered with nullopt rather than a zero position, so callers can tell the two apart.
class NullGoalView final : public ILevelGoalView {
public:
    VARNIK_GOAL_VIEW_OPS(VARNIK_NULL_OP)
    std::optional<Vector3> CounterIconPosition(int32_t) const override { return std::nullopt; }
    // The piece view is not touched: it is neither moved nor destroyed by the flight.
    void FlyToGoal(IPieceView&, Vector3, float, float, float) override {}
};

}  // namespace Varnik::Game
