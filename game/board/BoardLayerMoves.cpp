// The layer-wide moves of refill, gravity, wind, shuffle, direction chains
// and rotations come with the board's settle states; each names itself
// until it is built.
#include "framework/core/base/Exceptions.h"
#include "game/board/BoardLayer.h"

namespace Varnik::Game {

#define VARNIK_LAYER_LATER(name) throw Tessil::NotImplementedException("BoardLayer." #name)

bool BoardLayer::NeedFillRow() { VARNIK_LAYER_LATER(NeedFillRow); }
bool BoardLayer::FillRow() { VARNIK_LAYER_LATER(FillRow); }
bool BoardLayer::FillRow_MoveDown() { VARNIK_LAYER_LATER(FillRow_MoveDown); }
bool BoardLayer::FillRow_FillAll() { VARNIK_LAYER_LATER(FillRow_FillAll); }
bool BoardLayer::FillRow_SlideDown(bool) { VARNIK_LAYER_LATER(FillRow_SlideDown); }
bool BoardLayer::FillRow_Wind() { VARNIK_LAYER_LATER(FillRow_Wind); }
void BoardLayer::RemoveButtomPieces() { VARNIK_LAYER_LATER(RemoveButtomPieces); }
void BoardLayer::RemoveBottomPiece(TazenPiece*) { VARNIK_LAYER_LATER(RemoveBottomPiece); }
void BoardLayer::FillOneRow() { VARNIK_LAYER_LATER(FillOneRow); }
void BoardLayer::MoveDown() { VARNIK_LAYER_LATER(MoveDown); }
bool BoardLayer::CanSlideDown(int32_t, int32_t, bool) { VARNIK_LAYER_LATER(CanSlideDown); }
bool BoardLayer::IsRowEmpty(int32_t) const { VARNIK_LAYER_LATER(IsRowEmpty); }
int32_t BoardLayer::GetBottomEmptyRowCount() const { VARNIK_LAYER_LATER(GetBottomEmptyRowCount); }
int32_t BoardLayer::GetBottomEmptyCount(int32_t) const { VARNIK_LAYER_LATER(GetBottomEmptyCount); }
int32_t BoardLayer::GetRowIndexOfEmpty(int32_t, bool) const { VARNIK_LAYER_LATER(GetRowIndexOfEmpty); }
bool BoardLayer::BoardContainsEmpty(bool) const { VARNIK_LAYER_LATER(BoardContainsEmpty); }
void BoardLayer::DoPiecesAction(const std::function<void(TazenPiece&)>&) { VARNIK_LAYER_LATER(DoPiecesAction); }
void BoardLayer::ClearEmptyPositionFromMainLayer() { VARNIK_LAYER_LATER(ClearEmptyPositionFromMainLayer); }
void BoardLayer::CreateMapCache() { VARNIK_LAYER_LATER(CreateMapCache); }
void BoardLayer::ClearMapCache() { VARNIK_LAYER_LATER(ClearMapCache); }
void BoardLayer::UnsafeMovePiece(TazenPiece*, int32_t, int32_t, Ease, float) { VARNIK_LAYER_LATER(UnsafeMovePiece); }
void BoardLayer::DoDirectionMove(bool, const std::function<void(TazenPiece*)>&) { VARNIK_LAYER_LATER(DoDirectionMove); }
void BoardLayer::DoRotation(RotationModes) { VARNIK_LAYER_LATER(DoRotation); }
void BoardLayer::Shuffle(Ease, float, float, bool) { VARNIK_LAYER_LATER(Shuffle); }
void BoardLayer::ScaleToZero(float) { VARNIK_LAYER_LATER(ScaleToZero); }
void BoardLayer::FakePieceMove(TazenPiece*, float, float) { VARNIK_LAYER_LATER(FakePieceMove); }

}  // namespace Varnik::Game
