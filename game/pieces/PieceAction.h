#pragma once
// The board's running actions. Everything that changes the board over a
// short visible stretch of time, outside its own matching and falling, is a
// `PieceAction`: a placer brings a piece, a mark or a wrap; a popper or an
// attacker shoots at cells; a timer only waits. The board keeps them in its
// placer and popper lists, starts each once, steps it every frame and drops
// it when it reports itself finished; while either list holds one the
// player cannot act, so an action must always come to an end.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/base/String.h"
#include "game/board/Int2.h"
#include "game/board/MathHelper.h"
#include "game/board/contracts/ViewTypes.h"
#include "game/pieces/PieceActionTypes.h"
#include "game/pieces/PieceTypes.h"

namespace Tessil::Helpers {
class SeededRandom;
}

namespace Varnik::Game {

class IBoardCells;

// The parameters of one action. Shared with its creator: some constructors
// write into it, so it is held by shared pointer.
class PieceActionRequest {
public:
    OriginPositionTypes OriginPosition = OriginPositionTypes::None;
    // Start point in the board view's local space when the origin is FixedPosition.
    Vector3 FixedOriginLocalPosition{};
    PlayerSides Side = PlayerSides::MySide;
    PieceFindOptions FindOption = PieceFindOptions::None;
    PieceFindAdditonalFlags AdditionalFlag = PieceFindAdditonalFlags::None;
    Int2 FixedPosition{};
    AreaModes AreaMode = AreaModes::All;
    PopSiblingMode SiblingMode = PopSiblingMode::ByPiece;
    SkillOpenAreaMode OpenAreaMode = SkillOpenAreaMode::One;
    DishTypes DishType = DishTypes::None;
    PieceWrapType WrapType = PieceWrapType::None;
    MakeIntent Intent = MakeIntent::Any;
    bool DoCollect = true;
    bool SkipDefendArea = false;
    int32_t Count = 1;
    int32_t Power = 1;
    Tessil::String TypeHint;
    float Duration = 1.0f;
    // Wait before the flight; a timer's whole length.
    float Delay = 0.0f;
    Tessil::String Sound;
    float ScoreAdd = 0.0f;
    Tessil::String EffectActorKey;
};

// Cells chosen in advance by the creator, with a dish type per cell for the
// dish placer. An absent `Positions` means "search instead".
class MultiplePieceActionRequest {
public:
    std::optional<std::vector<Int2>> Positions;
    std::vector<Infos::DishTypes> DishTypes;
};

class PieceAction : public std::enable_shared_from_this<PieceAction> {
public:
    static constexpr float DefaultDishPlaceDuration = 1.0f;

    // A none board or request is an argument-null error ("board", "request").
    PieceAction(IBoardParts* board, std::shared_ptr<PieceActionRequest> request);
    virtual ~PieceAction() = default;
    PieceAction(const PieceAction&) = delete;
    PieceAction& operator=(const PieceAction&) = delete;

    // Once; later calls do nothing. A failing start is logged and finishes the action.
    void Start();
    // While started. A failing update is logged and finishes the action.
    void Update();
    // Finishes without looking at whether the action started; flights already
    // under way still land.
    void Kill();

    bool IsStarted() const noexcept { return _started; }
    bool IsFinished = false;
    IBoardParts& Board() const noexcept { return *_board; }
    PieceActionRequest& Request() const noexcept { return *_request; }
    const std::shared_ptr<PieceActionRequest>& RequestPtr() const noexcept { return _request; }
    std::shared_ptr<MultiplePieceActionRequest> MultipleRequest;

    // Where a flight starts, in the board view's local space.
    Vector3 GetOriginLocalPosition() const;

    // ---- the request's finders
    std::vector<TazenPiece*> FindPiecesToReplaceEnergy(Tessil::Helpers::SeededRandom& random, bool tutorialPos);
    std::vector<TazenPiece*> FindPiecesToReplaceEnergy(Tessil::Helpers::SeededRandom& random,
                                                       const PieceCondition& condition, bool tutorialPos);
    std::vector<TazenPiece*> FindPiecesToReplaceEnergy(Tessil::Helpers::SeededRandom& random,
                                                       const PieceCondition& condition1,
                                                       const PieceCondition& condition2, bool tutorialPos);
    std::vector<TazenPiece*> FindPiecesToReplaceEnergyDefend(Tessil::Helpers::SeededRandom& random,
                                                             bool tutorialPos);
    std::optional<Int2> FindPositionByRequest();
    std::vector<Int2> FindPositionsByRequest();
    TazenPiece* FindPieceByRequest();

    // ---- placement primitives: each returns at once, the landing does the work
    TazenPiece* PlacePiece(int32_t posU, int32_t posV, const Tessil::String& key, float duration, float delay,
                           const Tessil::String& soundKey);
    TazenPiece* PlacePieceBottom(PieceFindOptions placeOption, PieceFindAdditonalFlags placeFlag,
                                 const Tessil::String& key, float duration, float delay,
                                 const Tessil::String& soundKey);
    TazenPiece* ReplacePiece(PieceFindOptions placeOption, PieceFindAdditonalFlags placeFlag,
                             const Tessil::String& key, float duration, const Tessil::String& soundStart,
                             const Tessil::String& soundEnd);
    TazenPiece* ReplacePiece(TazenPiece* piece, const Tessil::String& key, float duration,
                             const Tessil::String& soundStart, const Tessil::String& soundEnd);
    void ReplacePiece(TazenPiece* piece, TazenPiece* newPiece, float duration, const Tessil::String& soundStart,
                      const Tessil::String& soundEnd);
    void ReplacePieceNoDelay(TazenPiece* piece, TazenPiece* newPiece, float duration,
                             const Tessil::String& soundStart, const Tessil::String& soundEnd);

protected:
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnKill() {}
    virtual void OnPiecePlaced(TazenPiece*) {}
    virtual void OnPiecePlaceNoResult() {}

    // Runs a landing or delayed callback of this action: a failure is logged
    // and finishes the action, so the board's lists never keep it.
    void Guard(const char* where, const std::function<void()>& work);
    // Pieces this action marked operating; a failure clears them.
    void MarkOperating(TazenPiece* piece);

private:
    void Fail(const char* where) noexcept;
    // The pieces of the draw-free sources, or none when the finder must search.
    std::optional<std::vector<TazenPiece*>> PresetPieces(bool tutorialPos);

    bool _started = false;
    IBoardParts* _board;
    std::shared_ptr<PieceActionRequest> _request;
    std::vector<TazenPiece*> _operating;
};

class PieceActionHelper {
public:
    // Whether the cell is a target for the option and the flags.
    static bool PieceFindFilter(IBoardCells& board, Int2 pos, PieceFindOptions placeOption,
                                PieceFindAdditonalFlags placeFlag);
};

// Waits `request.Delay` seconds of game time, then calls back once. A NaN or
// negative delay finishes on the first step.
class TimerAction : public PieceAction {
public:
    TimerAction(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, Callback callBack);

protected:
    void OnStart() override {}
    void OnUpdate() override;

private:
    Callback _callBack;
    float _currentTime = 0.0f;
};

}  // namespace Varnik::Game
