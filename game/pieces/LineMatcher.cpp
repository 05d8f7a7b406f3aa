#include "game/pieces/LineMatcher.h"

#include <algorithm>

#include "framework/core/base/Exceptions.h"
#include "game/pieces/TazenPiece.h"

namespace Varnik::Game {

void PieceMatch::AddPiece(TazenPiece*) { throw Tessil::NotImplementedException("PieceMatch.AddPiece"); }

bool PieceMatch::Contains(const TazenPiece* piece) const noexcept {
    return std::find(MatchedPieces.begin(), MatchedPieces.end(), piece) != MatchedPieces.end();
}

bool PieceMatch::IsEnergyPiece(TazenBoard&, int32_t, int32_t) {
    throw Tessil::NotImplementedException("PieceMatch.IsEnergyPiece");
}

std::optional<Int2> PieceMatch::GetEnergyPiecePosition(TazenBoard&) const {
    throw Tessil::NotImplementedException("PieceMatch.GetEnergyPiecePosition");
}

void PieceMatchCollection::Calculate(BoardLayer&) {
    throw Tessil::NotImplementedException("PieceMatchCollection.Calculate");
}
PieceMatch* PieceMatchCollection::GetMatchHori(BoardLayer&, TazenPiece*) {
    throw Tessil::NotImplementedException("PieceMatchCollection.GetMatchHori");
}
PieceMatch* PieceMatchCollection::GetMatchVert(BoardLayer&, TazenPiece*) {
    throw Tessil::NotImplementedException("PieceMatchCollection.GetMatchVert");
}

std::vector<PieceMatch*> PieceMatchCollection::GetMatches() const {
    std::vector<PieceMatch*> out;
    out.reserve(_matches.size());
    for (const auto& m : _matches) out.push_back(m.get());
    return out;
}

bool PieceMatchCollection::Contains(const TazenPiece* piece) const noexcept {
    return std::any_of(_matches.begin(), _matches.end(), [piece](const auto& m) { return m->Contains(piece); });
}

PieceMatch* PieceMatchCollection::PopOneStep(TazenBoard&) {
    throw Tessil::NotImplementedException("PieceMatchCollection.PopOneStep");
}
void PieceMatchCollection::PopMatch(TazenBoard&, PieceMatch&) {
    throw Tessil::NotImplementedException("PieceMatchCollection.PopMatch");
}
void PieceMatchCollection::MakeRainbow(PieceMatch&, TazenBoard&) {
    throw Tessil::NotImplementedException("PieceMatchCollection.MakeRainbow");
}
void PieceMatchCollection::MakeCrossDish(PieceMatch&, TazenBoard&) {
    throw Tessil::NotImplementedException("PieceMatchCollection.MakeCrossDish");
}
void PieceMatchCollection::DestroyAndReGen(TazenBoard&, bool) {
    throw Tessil::NotImplementedException("PieceMatchCollection.DestroyAndReGen");
}

bool PieceMoveHint::IsOnBoard(TazenBoard&) const { throw Tessil::NotImplementedException("PieceMoveHint.IsOnBoard"); }

void PieceMoveHintCollection::Calculate(TazenBoard&, bool, bool) {
    throw Tessil::NotImplementedException("PieceMoveHintCollection.Calculate");
}
const PieceMoveHint* PieceMoveHintCollection::GetBestHint(TazenBoard&) {
    throw Tessil::NotImplementedException("PieceMoveHintCollection.GetBestHint");
}
bool PieceMoveHintCollection::ShowHints(TazenBoard&) {
    throw Tessil::NotImplementedException("PieceMoveHintCollection.ShowHints");
}

}  // namespace Varnik::Game
