#pragma once
// What the skills that fly a hit at the board share: the flight itself, and
// the blasts' search for dishes to set off, their dish draws and their aiming.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "config/InfoEnums.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/Int2.h"
#include "game/board/contracts/Effects.h"
#include "game/skills/TazenSkill.h"

namespace Varnik::Game {

class IBoardParts;
class TazenPiece;

// Every hit flies this long, whatever the pet's emitter says.
inline constexpr float SkillHitFlight = 0.75f;

// The landing of one hit: the flying object goes first, then the act. The
// object's own flight carries this landing, so it holds the object weakly
// (or the flight and its object keep each other alive).
Callback SkillHitLanding(IBoardParts& board, const EffectHandle& fx, std::function<void()> act);
// Without a flying object the landing still comes after the flight's time,
// so no cast waits for good.
void LandAfterFlight(TazenSkill& skill, IBoardParts& board, Callback done);
// Flies the skill's hit object to a piece (when given), else to a cell.
void FlySkillHit(TazenSkill& skill, IBoardParts& board, TazenPiece* piece, Int2 cell, std::function<void()> act);

// New dishes of my side are crosses (the attack ability of the match).
bool MakesCrossDishes();
// One direction per new dish; under the cross ability every one is a cross
// and nothing is drawn.
std::vector<Infos::DishTypes> DrawBlastDishTypes(Tessil::Helpers::SeededRandom& random, int32_t count);

// The aim of a skill that makes something at a cell: the picture of what will
// appear, else the plain mark.
void AimWithShape(IBoardParts& board, Int2 cell, const EffectHandle& shape);

// Which dishes a blast's search leaves out: the plain blast skips any
// blocker (bosses, garbage, landscape, ice and jam wraps included), the
// fully penetrating one only obstacles proper.
enum class BlastSkips { AnyObstacle, Obstacle };
// Up to the skill's value of existing dishes to set off, cross dishes first.
std::vector<TazenPiece*> FindBlastDishes(TazenSkill& skill, IBoardParts& board, BlastSkips skips);

// The preview of a blast: the plain mark on each dish it sets off; when
// those are fewer than the skill's value, the picture of each new dish at the
// cells `newDishCells` finds for the rest (the plain mark without one). The
// draws are the cast's, in the cast's order; the dish draws are booked under
// `drawName`.
void ShowBlastAiming(TazenSkill& skill, IBoardParts& board, BlastSkips skips,
                     const std::function<std::vector<Int2>(int32_t count)>& newDishCells, std::string_view drawName);

}  // namespace Varnik::Game
