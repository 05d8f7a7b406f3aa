#include "game/pieces/PieceAction.h"

#include <cmath>
#include <exception>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "game/pieces/BoardSurface.h"
#include "game/pieces/PieceFinders.h"
#include "game/pieces/TazenPiece.h"

namespace Varnik::Game {

PieceAction::PieceAction(TazenBoard* board, std::shared_ptr<PieceActionRequest> request)
    : _board(board), _request(std::move(request)) {
    if (!_board) throw Tessil::ArgumentNullException("board");
    if (!_request) throw Tessil::ArgumentNullException("request");
}

void PieceAction::Start() {
    if (_started) return;
    _started = true;
    Guard("Start", [this] { OnStart(); });
}

void PieceAction::Update() {
    if (!_started) return;
    Guard("Update", [this] { OnUpdate(); });
}

void PieceAction::Kill() {
    Guard("Kill", [this] { OnKill(); });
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

void PieceAction::MarkOperating(TazenPiece* piece) {
    if (!piece) return;
    piece->IsOperating = true;
    _operating.push_back(piece);
}

void PieceAction::Fail(const char*) noexcept {
    for (TazenPiece* p : _operating) p->IsOperating = false;
    _operating.clear();
    IsFinished = true;
}

Vector3 PieceAction::GetOriginLocalPosition() const {
    if (_request->OriginPosition == OriginPositionTypes::FixedPosition) return _request->FixedOriginLocalPosition;
    return _board->BoardView().GetOriginPosition(_request->OriginPosition, _request->Side, false);
}

// ---------------------------------------------------------------- request finders

std::vector<TazenPiece*> PieceAction::FindPiecesToReplaceEnergy(Tessil::Helpers::SeededRandom&, bool) {
    throw Tessil::NotImplementedException("PieceAction.FindPiecesToReplaceEnergy");
}
std::vector<TazenPiece*> PieceAction::FindPiecesToReplaceEnergy(Tessil::Helpers::SeededRandom&,
                                                                const PieceCondition&, bool) {
    throw Tessil::NotImplementedException("PieceAction.FindPiecesToReplaceEnergy");
}
std::vector<TazenPiece*> PieceAction::FindPiecesToReplaceEnergy(Tessil::Helpers::SeededRandom&,
                                                                const PieceCondition&, const PieceCondition&,
                                                                bool) {
    throw Tessil::NotImplementedException("PieceAction.FindPiecesToReplaceEnergy");
}
std::vector<TazenPiece*> PieceAction::FindPiecesToReplaceEnergyDefend(Tessil::Helpers::SeededRandom&, bool) {
    throw Tessil::NotImplementedException("PieceAction.FindPiecesToReplaceEnergyDefend");
}
std::optional<Int2> PieceAction::FindPositionByRequest() {
    throw Tessil::NotImplementedException("PieceAction.FindPositionByRequest");
}
std::vector<Int2> PieceAction::FindPositionsByRequest() {
    throw Tessil::NotImplementedException("PieceAction.FindPositionsByRequest");
}
TazenPiece* PieceAction::FindPieceByRequest() { throw Tessil::NotImplementedException("PieceAction.FindPieceByRequest"); }

// ---------------------------------------------------------------- placement primitives

TazenPiece* PieceAction::PlacePiece(int32_t, int32_t, const Tessil::String&, float, float, const Tessil::String&) {
    throw Tessil::NotImplementedException("PieceAction.PlacePiece");
}
TazenPiece* PieceAction::PlacePieceBottom(PieceFindOptions, PieceFindAdditonalFlags, const Tessil::String&, float,
                                          float, const Tessil::String&) {
    throw Tessil::NotImplementedException("PieceAction.PlacePieceBottom");
}
TazenPiece* PieceAction::ReplacePiece(PieceFindOptions, PieceFindAdditonalFlags, const Tessil::String&, float,
                                      const Tessil::String&, const Tessil::String&) {
    throw Tessil::NotImplementedException("PieceAction.ReplacePiece");
}
TazenPiece* PieceAction::ReplacePiece(TazenPiece*, const Tessil::String&, float, const Tessil::String&,
                                      const Tessil::String&) {
    throw Tessil::NotImplementedException("PieceAction.ReplacePiece");
}
void PieceAction::ReplacePiece(TazenPiece*, TazenPiece*, float, const Tessil::String&, const Tessil::String&) {
    throw Tessil::NotImplementedException("PieceAction.ReplacePiece");
}
void PieceAction::ReplacePieceNoDelay(TazenPiece*, TazenPiece*, float, const Tessil::String&, const Tessil::String&) {
    throw Tessil::NotImplementedException("PieceAction.ReplacePieceNoDelay");
}

bool PieceActionHelper::PieceFindFilter(TazenBoard&, Int2, PieceFindOptions, PieceFindAdditonalFlags) {
    throw Tessil::NotImplementedException("PieceActionHelper.PieceFindFilter");
}

// ---------------------------------------------------------------- timer

TimerAction::TimerAction(TazenBoard* board, std::shared_ptr<PieceActionRequest> request, Callback callBack)
    : PieceAction(board, std::move(request)), _callBack(std::move(callBack)) {}

void TimerAction::OnUpdate() { throw Tessil::NotImplementedException("TimerAction.OnUpdate"); }

}  // namespace Varnik::Game
