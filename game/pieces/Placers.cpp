#include "game/pieces/Placers.h"

#include <utility>

#include "config/GameConfigInfo.h"
#include "framework/core/base/Exceptions.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenPiece.h"

namespace Varnik::Game {

using Infos::GameConfigInfo;

namespace {
// The controller event keys raised when a placed piece lands.
Tessil::String GuiEvent(const char* name) { return Tessil::String(std::string("GuiTypes.ktype|") + name); }
Tessil::String ConfigKey(Tessil::String GameConfigInfo::*field) {
    auto config = GameConfigInfo::Default();
    return config ? (*config).*field : Tessil::String();
}
}  // namespace

void PiecePlacer::OnStart() { throw Tessil::NotImplementedException("PiecePlacer.OnStart"); }
void BaseEnergyPiecePlacer::OnStart() { throw Tessil::NotImplementedException("BaseEnergyPiecePlacer.OnStart"); }
void BaseEnergyPiecePlacer::OnPiecePlaced(TazenPiece*) {
    throw Tessil::NotImplementedException("BaseEnergyPiecePlacer.OnPiecePlaced");
}

BombPlacer::BombPlacer(TazenBoard* board, std::shared_ptr<PieceActionRequest> request)
    : BaseEnergyPiecePlacer(board, std::move(request)) {
    PieceKey = ConfigKey(&GameConfigInfo::BombPiece);
    PlaceEventKey = GuiEvent("BombPlaced");
    SoundStart = Tessil::String("Game_PieceFly");
    SoundPlaced = Tessil::String("Game_PieceReplace");
}
BombGarbagePlacer::BombGarbagePlacer(TazenBoard* board, std::shared_ptr<PieceActionRequest> request)
    : BaseEnergyPiecePlacer(board, std::move(request)) {
    PieceKey = ConfigKey(&GameConfigInfo::BombGarbagePiece);
    PlaceEventKey = GuiEvent("GarbageBombPlaced");
    SoundStart = Tessil::String("Game_Garbage");
}
RobotBluePlacer::RobotBluePlacer(TazenBoard* board, std::shared_ptr<PieceActionRequest> request)
    : BaseEnergyPiecePlacer(board, std::move(request)) {
    PieceKey = ConfigKey(&GameConfigInfo::RobotPieceBlue);
    SoundStart = Tessil::String("Game_PieceFly");
    SoundPlaced = Tessil::String("Game_PieceReplace");
}
RobotRedPlacer::RobotRedPlacer(TazenBoard* board, std::shared_ptr<PieceActionRequest> request)
    : BaseEnergyPiecePlacer(board, std::move(request)) {
    PieceKey = ConfigKey(&GameConfigInfo::RobotPieceRed);
    SoundStart = Tessil::String("Game_Garbage");
}

void StonePlacer::OnStart() { throw Tessil::NotImplementedException("StonePlacer.OnStart"); }
void StonePlacer::OnPiecePlaced(TazenPiece*) { throw Tessil::NotImplementedException("StonePlacer.OnPiecePlaced"); }
void StoneHotPlacer::OnStart() { throw Tessil::NotImplementedException("StoneHotPlacer.OnStart"); }
void StoneHotPlacer::OnPiecePlaced(TazenPiece*) { throw Tessil::NotImplementedException("StoneHotPlacer.OnPiecePlaced"); }
void GarbagePlacer::OnStart() { throw Tessil::NotImplementedException("GarbagePlacer.OnStart"); }
void GarbagePlacer::OnPiecePlaced(TazenPiece*) { throw Tessil::NotImplementedException("GarbagePlacer.OnPiecePlaced"); }
void IcePlacer::OnStart() { throw Tessil::NotImplementedException("IcePlacer.OnStart"); }
void IcePlacer::OnPiecePlaced(TazenPiece*) { throw Tessil::NotImplementedException("IcePlacer.OnPiecePlaced"); }
void BubblePlacer::OnStart() { throw Tessil::NotImplementedException("BubblePlacer.OnStart"); }
void BubblePlacer::OnPiecePlaced(TazenPiece*) { throw Tessil::NotImplementedException("BubblePlacer.OnPiecePlaced"); }
void BossTianGouPlacer::OnStart() { throw Tessil::NotImplementedException("BossTianGouPlacer.OnStart"); }
void BossTianGouPlacer::OnPiecePlaced(TazenPiece*) { throw Tessil::NotImplementedException("BossTianGouPlacer.OnPiecePlaced"); }
void StovePlacer::OnStart() { throw Tessil::NotImplementedException("StovePlacer.OnStart"); }
void StovePlacer::OnPiecePlaced(TazenPiece*) { throw Tessil::NotImplementedException("StovePlacer.OnPiecePlaced"); }

EggPlacer::EggPlacer(TazenBoard* board, std::shared_ptr<PieceActionRequest> request, bool opened)
    : PieceAction(board, std::move(request)), _opened(opened) {}
void EggPlacer::OnStart() { throw Tessil::NotImplementedException("EggPlacer.OnStart"); }
void EggPlacer::OnPiecePlaced(TazenPiece*) { throw Tessil::NotImplementedException("EggPlacer.OnPiecePlaced"); }

DishPlacer::DishPlacer(TazenBoard* board, std::shared_ptr<PieceActionRequest> request, Tessil::String changeType)
    : PieceAction(board, std::move(request)), _changeType(std::move(changeType)) {}
void DishPlacer::OnStart() { throw Tessil::NotImplementedException("DishPlacer.OnStart"); }

DishReplacer::DishReplacer(TazenBoard* board, std::shared_ptr<PieceActionRequest> request)
    : PieceAction(board, std::move(request)) {
    Request().AdditionalFlag = Request().AdditionalFlag | PieceFindAdditonalFlags::NotEnergy;
}
bool DishReplacer::ReplaceDish(int32_t, int32_t, const Tessil::String&, float, float, const Tessil::String&) {
    throw Tessil::NotImplementedException("DishReplacer.ReplaceDish");
}
void DishReplacer::OnStart() { throw Tessil::NotImplementedException("DishReplacer.OnStart"); }

DishDownGradePlacer::DishDownGradePlacer(TazenBoard* board, std::shared_ptr<PieceActionRequest> request, int32_t u,
                                         int32_t v)
    : PieceAction(board, std::move(request)), _u(u), _v(v) {}
void DishDownGradePlacer::OnStart() { throw Tessil::NotImplementedException("DishDownGradePlacer.OnStart"); }

PieceRemovePlacer::PieceRemovePlacer(TazenBoard* board, std::shared_ptr<PieceActionRequest> request, int32_t u,
                                     int32_t v, bool pop)
    : PieceAction(board, std::move(request)), _u(u), _v(v), _pop(pop) {}
void PieceRemovePlacer::OnStart() { throw Tessil::NotImplementedException("PieceRemovePlacer.OnStart"); }

void DonutPlacer::OnStart() { throw Tessil::NotImplementedException("DonutPlacer.OnStart"); }
void PowerPlacer::OnStart() { throw Tessil::NotImplementedException("PowerPlacer.OnStart"); }
void RainbowPlacer::OnStart() { throw Tessil::NotImplementedException("RainbowPlacer.OnStart"); }

LockPlacer::LockPlacer(TazenBoard* board, std::shared_ptr<PieceActionRequest> request)
    : PieceAction(board, std::move(request)) {
    Request().AdditionalFlag = PieceFindAdditonalFlags::LayerUpEmpty;
}
Tessil::String LockPlacer::GetLockKey() const {
    auto config = GameConfigInfo::Default();
    return config ? config->GetLockKey(Request().Power) : Tessil::String();
}
void LockPlacer::OnStart() { throw Tessil::NotImplementedException("LockPlacer.OnStart"); }

void FreezePlacer::OnStart() { throw Tessil::NotImplementedException("FreezePlacer.OnStart"); }
void FreezePlacer::OnPiecePlaced(TazenPiece*) { throw Tessil::NotImplementedException("FreezePlacer.OnPiecePlaced"); }
void LightSourcePlacer::OnStart() { throw Tessil::NotImplementedException("LightSourcePlacer.OnStart"); }

PlacerExtensions::Placer PlacerExtensions::CreatePiecePlacer(TazenBoard&, std::shared_ptr<PieceActionRequest>) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePiecePlacer");
}
PlacerExtensions::Placer PlacerExtensions::CreateFoodPlacer(TazenBoard&, int32_t, int32_t, Tessil::Helpers::SeededRandom&, OriginPositionTypes, PlayerSides, float) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreateFoodPlacer");
}
void PlacerExtensions::CreateFoodPlacers(TazenBoard&, const Tessil::String&, int32_t, Tessil::Helpers::SeededRandom&, OriginPositionTypes, PlayerSides, float) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreateFoodPlacers");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerDish(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, DishTypes, const Tessil::String&, const Tessil::String&, float) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerDish");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerDish(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, DishTypes, const Tessil::String&, const Tessil::String&, float) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerDish");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerPowerPiece(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, const Tessil::String&) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerPowerPiece");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerRainbow(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, int32_t, const Tessil::String&) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerRainbow");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerRainbow(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, int32_t, const Tessil::String&) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerRainbow");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerDonut(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, int32_t, const Tessil::String&) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerDonut");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerLightSource(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, const Tessil::String&, float) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerLightSource");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerBomb(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, int32_t, const Tessil::String&) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerBomb");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerBombGarbage(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, int32_t, int32_t, const Tessil::String&) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerBombGarbage");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerGarbage(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, PieceFindOptions, int32_t, float) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerGarbage");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerStone(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, PieceFindOptions, int32_t, float) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerStone");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerIce(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, PieceFindOptions, int32_t, float) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerIce");
}
PlacerExtensions::Placer PlacerExtensions::CreateFreezeFood(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, PieceFindOptions, int32_t, float) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreateFreezeFood");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerStove(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, PieceFindOptions, int32_t, float) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerStove");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerStoneHot(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, PieceFindOptions, int32_t, float) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerStoneHot");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerBossTianGou(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, PieceFindOptions, int32_t, float) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerBossTianGou");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerBubble(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, PieceFindOptions, float) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerBubble");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerEgg(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, PieceFindOptions, bool, float) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerEgg");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerLock(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, PieceFindOptions, int32_t, float) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerLock");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerLockOnTarget(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, PieceFindOptions, int32_t, float) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerLockOnTarget");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerPieceRemove(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, int32_t, int32_t, bool) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerPieceRemove");
}
PlacerExtensions::Placer PlacerExtensions::CreatePlacerDishDownGrade(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, SkillOpenAreaMode, int32_t, int32_t) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerDishDownGrade");
}
std::shared_ptr<EmptyPlacer> PlacerExtensions::CreatePlacerEmpty(TazenBoard&, OriginPositionTypes, PlayerSides) {
    throw Tessil::NotImplementedException("PlacerExtensions.CreatePlacerEmpty");
}

std::shared_ptr<TimerAction> PlacerExtensions::CreatePlacerTimer(TazenBoard& board, OriginPositionTypes origin,
                                                                PlayerSides side, float time, Callback callBack) {
    auto request = std::make_shared<PieceActionRequest>();
    request->OriginPosition = origin;
    request->Side = side;
    request->Delay = time;
    auto timer = std::make_shared<TimerAction>(&board, std::move(request), std::move(callBack));
    // Registered only: the board starts it on its next idle step of the placer list.
    board.AddPlacer(timer, false);
    return timer;
}

}  // namespace Varnik::Game
