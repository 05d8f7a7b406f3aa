/*
 * Drives one board action through its life: Start, then Update, with Kill ending it from outside,
 * and every hook runs inside Guard so that an exception finishes the action instead of reaching
 * the caller. The finder methods turn the request into pieces or cells; they answer from fixed or
 * preset cells first and otherwise search with the request's area mode. PieceFindFilter is the
 * cell test behind the request's position and dish searches. The IsOperating flag ties these
 * together: MarkOperating sets it, the filter refuses pieces that carry it, and Fail takes it
 * back.
 */
#include "game/pieces/PieceAction.h"

#include <cmath>
#include <exception>
#include <utility>

#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/PieceFinders.h"
#include "game/pieces/TazenPiece.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

// The request is moved into the member before the checks run, so the null test has to look at
// `_request`; the parameter is already empty by then.
PieceAction::PieceAction(IBoardParts* board, std::shared_ptr<PieceActionRequest> request)
    : _board(board), _request(std::move(request)) {
    if (!_board) throw Tessil::ArgumentNullException("board");
    if (!_request) throw Tessil::ArgumentNullException("request");
}

void PieceAction::Start() {
    if (_started) return;
    // Set before the hook runs, so a start that throws, or that calls Start again from inside
    // OnStart, is not run a second time.
    _started = true;
    Guard("Start", [this] { OnStart(); });
}

// Before Start this does nothing. IsFinished is not consulted here, so the caller has to stop
// updating an action once it reports itself finished.
void PieceAction::Update() {
    if (!_started) return;
    Guard("Update", [this] { OnUpdate(); });
}

void PieceAction::Kill() {
    Guard("Kill", [this] { OnKill(); });
    // Set outside Guard, so the action ends whether OnKill returned normally or threw.
    IsFinished = true;
}

// An action that throws would stay in the board's lists for good and the
// player could never act again: log it, give back the pieces it held and
// finish it.
void PieceAction::Guard(const char* where, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(std::string("PieceAction.") + where + " failed: " + e.what());
        Fail(where);
    } catch (...) {
        Tessil::Logs::LogError(std::string("PieceAction.") + where + " failed");
        Fail(where);
    }
}

// Null is ignored. The raw pointer is kept so that Fail can release the piece later, so the piece
// must stay alive for as long as this action can still fail.
void PieceAction::MarkOperating(TazenPiece* piece) {
    if (!piece) return;
    piece->IsOperating = true;
    _operating.push_back(piece);
}

void PieceAction::Fail(const char*) noexcept {
    for (TazenPiece* p : _operating) p->IsOperating = false;
    // Emptying the list makes a second failure harmless: it cannot clear a flag that another
    // action has set on the same piece in the meantime.
    _operating.clear();
    IsFinished = true;
}

Vector3 PieceAction::GetOriginLocalPosition() const {
    if (_request->OriginPosition == OriginPositionTypes::FixedPosition) return _request->FixedOriginLocalPosition;
    return _board->BoardView().GetOriginPosition(_request->OriginPosition, _request->Side, false);
}

// ---------------------------------------------------------------- request finders

// The sources every piece finder of a request tries in turn: the tutorial's
// dish cell, the fixed cell, the preset cells; none of them draws.
std::optional<std::vector<TazenPiece*>> PieceAction::PresetPieces(bool tutorialPos) {
    // An empty vector and nullopt mean different things: empty is a final answer of "no pieces",
    // while nullopt tells the caller to search. Sources are tried in a fixed order and the first
    // that applies wins, even if its cells turn out to hold nothing.
    IBoardParts& board = *_board;
    BoardLayer* main = board.GetLayer(LayerId::Main);
    auto at = [main](Int2 p) { return main ? main->GetPiece(p.U, p.V) : nullptr; };
    std::vector<TazenPiece*> out;
    auto add = [&](Int2 p) {
        // Cells without a main-layer piece are dropped, so the result can be shorter than the list
        // of positions: three positions with one empty cell give two pieces.
        if (TazenPiece* piece = at(p)) out.push_back(piece);
    };
    if (tutorialPos) {
        // Without a locked dish cell the tutorial flag has no effect and the next sources are
        // tried.
        if (auto cell = board.TutorialLockedDishPosition()) {
            add(*cell);
            return out;
        }
    }
    if (_request->FindOption == PieceFindOptions::FixedPosition) {
        add(_request->FixedPosition);
        return out;
    }
    if (MultipleRequest && MultipleRequest->Positions) {
        for (Int2 p : *MultipleRequest->Positions) add(p);
        return out;
    }
    // Checked after the fixed and preset cells, so Count does not limit those: a Count of 0 with
    // two preset positions still returns the pieces on both.
    if (_request->Count < 1) return out;
    return std::nullopt;
}

std::vector<TazenPiece*> PieceAction::FindPiecesToReplaceEnergy(Tessil::Helpers::SeededRandom& random,
                                                                bool tutorialPos) {
    // When a preset source answers, `random` is left untouched, so later draws from it are not
    // shifted.
    if (auto preset = PresetPieces(tutorialPos)) return std::move(*preset);
    return PieceFinderExtensions::FindPiecesToReplaceEnergy(*_board, random, _request->Count, _request->AreaMode,
                                                            _request->TypeHint);
}

std::vector<TazenPiece*> PieceAction::FindPiecesToReplaceEnergy(Tessil::Helpers::SeededRandom& random,
                                                                const PieceCondition& condition, bool tutorialPos) {
    // Preset pieces are returned without being tested against `condition`; it applies to the
    // search alone.
    if (auto preset = PresetPieces(tutorialPos)) return std::move(*preset);
    return PieceFinderExtensions::FindPiecesToReplaceEnergy(*_board, random, _request->Count, _request->AreaMode,
                                                            condition, _request->TypeHint);
}

std::vector<TazenPiece*> PieceAction::FindPiecesToReplaceEnergy(Tessil::Helpers::SeededRandom& random,
                                                                const PieceCondition& condition1,
                                                                const PieceCondition& condition2, bool tutorialPos) {
    if (auto preset = PresetPieces(tutorialPos)) return std::move(*preset);
    return PieceFinderExtensions::FindPiecesToReplaceEnergy(*_board, random, _request->Count, _request->AreaMode,
                                                            condition1, condition2, _request->TypeHint);
}

std::vector<TazenPiece*> PieceAction::FindPiecesToReplaceEnergyDefend(Tessil::Helpers::SeededRandom& random,
                                                                      bool tutorialPos) {
    if (auto preset = PresetPieces(tutorialPos)) return std::move(*preset);
    return PieceFinderExtensions::FindPiecesToReplaceEnergyDefend(*_board, random, _request->Count,
                                                                  _request->AreaMode, _request->TypeHint);
}

// The fixed cell is returned as it stands, without the filter. Otherwise the board picks a random
// cell that passes the request's option and flags, and the result is empty when it has none to
// give.
std::optional<Int2> PieceAction::FindPositionByRequest() {
    if (_request->FindOption == PieceFindOptions::FixedPosition) return _request->FixedPosition;
    IBoardParts& board = *_board;
    const PieceFindOptions option = _request->FindOption;
    const PieceFindAdditonalFlags flags = _request->AdditionalFlag;
    return board.FindRandomPosition(
        [&board, option, flags](Int2 p) { return PieceActionHelper::PieceFindFilter(board, p, option, flags); },
        _request->AreaMode);
}

std::vector<Int2> PieceAction::FindPositionsByRequest() {
    if (_request->FindOption == PieceFindOptions::FixedPosition) return {_request->FixedPosition};
    // The creator's positions are returned whole and in their order, neither filtered nor cut to
    // Count.
    if (MultipleRequest && MultipleRequest->Positions) return *MultipleRequest->Positions;
    if (_request->Count < 1) return {};
    IBoardParts& board = *_board;
    const PieceFindOptions option = _request->FindOption;
    const PieceFindAdditonalFlags flags = _request->AdditionalFlag;
    return PieceFinderExtensions::FindPositions(
        board, _request->Count, board.Random(),
        [&board, option, flags](Int2 p) { return PieceActionHelper::PieceFindFilter(board, p, option, flags); },
        _request->AreaMode);
}

// Can return null, both for a fixed cell without a main-layer piece and for a search that finds no
// dish.
TazenPiece* PieceAction::FindPieceByRequest() {
    IBoardParts& board = *_board;
    if (_request->FindOption == PieceFindOptions::FixedPosition) {
        BoardLayer* main = board.GetLayer(LayerId::Main);
        return main ? main->GetPiece(_request->FixedPosition.U, _request->FixedPosition.V) : nullptr;
    }
    // Always any dish here, whatever the request's option says.
    const PieceFindAdditonalFlags flags = _request->AdditionalFlag;
    return board.FindMainPieceRandom(
        [&board, flags](TazenPiece& p) {
            return PieceActionHelper::PieceFindFilter(board, Int2(p.U(), p.V()), PieceFindOptions::Dish, flags);
        },
        _request->AreaMode);
}

// The placement primitives live with the placers (Placers.cpp).

bool PieceActionHelper::PieceFindFilter(IBoardCells& board, Int2 pos, PieceFindOptions placeOption,
                                        PieceFindAdditonalFlags placeFlag) {
    const int32_t u = pos.U, v = pos.V;
    BoardLayer* mainLayer = board.GetLayer(LayerId::Main);
    BoardLayer* downLayer = board.GetLayer(LayerId::Down);
    TazenPiece* main = mainLayer ? mainLayer->GetPiece(u, v) : nullptr;
    TazenPiece* down = downLayer ? downLayer->GetPiece(u, v) : nullptr;
    // A piece another action is working on blocks its cell for all options, None included. The
    // down-layer piece is not checked for this.
    if (main && main->IsOperating) return false;

    const bool food = main && main->IsFood();
    // A lambda, so the board is asked about targets just for the options that need it. A target on
    // either the main or the down layer counts.
    auto target = [&] { return (main && board.GetIsTargetPiece(main)) || (down && board.GetIsTargetPiece(down)); };
    bool pass = false;
    switch (placeOption) {
        // Passes without any piece present, so an empty cell is acceptable unless a flag below
        // refuses it.
        case PieceFindOptions::None: pass = true; break;
        case PieceFindOptions::FoodAll: pass = food; break;
        case PieceFindOptions::Defender: pass = false; break;
        // Rows count downward from 0, so `v <= 6` keeps the upper seven rows and leaves out row 7;
        // the next two options keep five and four rows the same way.
        case PieceFindOptions::FoodUp7: pass = food && v <= 6; break;
        case PieceFindOptions::FoodUp5: pass = food && v <= 4; break;
        case PieceFindOptions::FoodUp4: pass = food && v <= 3; break;
        // The lowest open food of a column: row 7 passes at once, and food in row 4 passes when
        // the cell in row 5 is closed. Testing row 7 first avoids asking about row 8.
        case PieceFindOptions::FoodBottom: pass = food && (v == 7 || board.GetIsAreaClosed(u, v + 1)); break;
        // Named after one area but tested against the other: this option asks for cells beside the
        // attack area, the next for cells beside the defend area.
        case PieceFindOptions::FoodOnDefendAreaBoundary: pass = food && board.GetIsBesideAttackArea(u, v); break;
        case PieceFindOptions::FoodOnAttackAreaBoundary: pass = food && board.GetIsBesideDefendArea(u, v); break;
        case PieceFindOptions::Target: pass = target(); break;
        case PieceFindOptions::TargetNotLocked: pass = target() && !board.GetIsLocked(u, v); break;
        case PieceFindOptions::TargetUp7: pass = target() && v <= 6; break;
        case PieceFindOptions::BesideTarget:
            pass = board.GetIsBesideTargetPoppable(u, v) && !board.GetIsTargetMain(u, v);
            break;
        case PieceFindOptions::EnergyPiece: pass = main && main->IsEnergyPiece(); break;
        case PieceFindOptions::Dish: pass = main && main->IsCompondDish(); break;
        case PieceFindOptions::LineDish:
            pass = main && (main->CompondDishType() == DishTypes::Horizontal ||
                            main->CompondDishType() == DishTypes::Vertical);
            break;
        case PieceFindOptions::CrossDish: pass = main && main->CompondDishType() == DishTypes::Cross; break;
        default: pass = false; break;  // FixedPosition and unknown options: callers handle the fixed cell
    }
    if (!pass) return false;

    // Flags can only narrow a passed option. NotEnergy with Small is 2 | 8 = 10, so those two
    // tests run and LayerUpEmpty (1) does not. A missing up layer counts as empty.
    if (HasFlag(placeFlag, PieceFindAdditonalFlags::LayerUpEmpty)) {
        BoardLayer* up = board.GetLayer(LayerId::Up);
        if (up && up->GetPiece(u, v)) return false;
    }
    // This and the two tests below judge the main piece, so a cell without one is not refused by
    // them.
    if (HasFlag(placeFlag, PieceFindAdditonalFlags::NotEnergy) && main && main->IsEnergyPiece()) return false;
    if (HasFlag(placeFlag, PieceFindAdditonalFlags::Floating) && main && !main->IsFloating()) return false;
    if (HasFlag(placeFlag, PieceFindAdditonalFlags::Small) && main && !main->IsSmall()) return false;
    return true;
}

// ---------------------------------------------------------------- timer

TimerAction::TimerAction(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, Callback callBack)
    : PieceAction(board, std::move(request)), _callBack(std::move(callBack)) {}

// Time is added before the comparison, so with a delay of 0.05 and steps of 0.02 the sums are
// 0.02, 0.04 and 0.06, and the third update finishes. A delay of 0 ends on the first update.
void TimerAction::OnUpdate() {
    _currentTime += Board().Time().DeltaTime();
    // `!(a < b)` rather than `a >= b`: a NaN delay would never be reached and
    // would hold the board for good; it ends on the first step, as a negative one does.
    if (!(_currentTime < Request().Delay)) {
        // Set before the callback, so the callback already sees a finished action and a throwing
        // one cannot keep the timer running.
        IsFinished = true;
        if (_callBack) _callBack();
    }
}

}  // namespace Varnik::Game
