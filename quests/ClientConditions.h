#pragma once
// The client quest conditions: definitions read from the quest data that turn
// one board event into a progress increment. A condition holds configuration
// only and is shared by every listener and view of its quest, so every answer
// depends on its fields, the event and the current board alone.
//
// Per-event conditions look at the value that came with one event (a popped
// piece, a made dish, a created buff, an amount of energy); per-step
// conditions listen to the new-step event and compare one figure of the step
// that has just ended with a threshold.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/types/Record.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/quest/QuestConditions.h"

namespace Varnik::Game {
class TazenPiece;
class TazenBuff;
class TazenBoard;
class PieceRecordItem;
}  // namespace Varnik::Game

namespace Varnik::Model {

// The board's pieces and buffs are no framework objects, so an event carries
// one boxed. A box lives for the delivery of its event (the board's arena owns
// its pieces); a subclass of a box is accepted as the box.
class TazenPieceValue : public Tessil::Object {
    TESSIL_CLASS(TazenPieceValue, Tessil::Object)
    explicit TazenPieceValue(const Game::TazenPiece* piece = nullptr) : Piece(piece) {}
    const Game::TazenPiece* Piece;
};
class TazenBuffValue : public Tessil::Object {
    TESSIL_CLASS(TazenBuffValue, Tessil::Object)
    explicit TazenBuffValue(std::shared_ptr<const Game::TazenBuff> buff = nullptr) : Buff(std::move(buff)) {}
    std::shared_ptr<const Game::TazenBuff> Buff;
};

class ClientConditionHelpers {
public:
    ClientConditionHelpers() = delete;

    // The pop event keys a pop condition of `intent` listens to; none for the
    // intents that raise no pop event of their own.
    static const std::vector<std::string>& GetPopEventKeys(PopIntent intent);
    // The dish (or rainbow) made keys of a make condition of `intent`.
    static const std::vector<std::string>& GetDishMadeEventKeys(MakeIntent intent);
    static const std::vector<std::string>& GetRainbowMadeEventKeys(MakeIntent intent);
    // One key alone (the keys of the other classes).
    static const std::vector<std::string>& Keys(std::string_view key);

    // The event's piece or buff when its value holds one, else none.
    static const Game::TazenPiece* PieceOf(const Tessil::FunctionContext* context);
    static const Game::TazenBuff* BuffOf(const Tessil::FunctionContext* context);
    // The event's value as an integer: an integer as is (saturating), a
    // floating-point number saturating (NaN 0), anything else 0.
    static int32_t IntegerOf(const Tessil::FunctionContext* context) noexcept;
    // The board of the running game, found in the global mapper; none outside a game.
    static Game::TazenBoard* CurrentBoard();
    // The figure of `record` for `intent`: the total for Any and Normal, else
    // the intent's counter; 0 for an intent outside the counters.
    static int32_t PopCountOf(const Game::PieceRecordItem* record, PopIntent intent) noexcept;
    // Whether the pop records keep a counter for `intent`. An intent read from
    // data as a number may lie outside them: such a condition never advances,
    // whatever its threshold.
    static bool IsCountedIntent(PopIntent intent) noexcept;

    // The text record's Text of `condition`'s class, and whether there is a record.
    static bool FindText(const Tessil::Object& condition, std::string& text);
};

// The fields of the 23 classes, declared once.
#define VARNIK_FIELDS_ClientCondition_PopAnyPiece(F) F(PopIntent, Intent)
#define VARNIK_FIELDS_ClientCondition_PopFood(F) F(PetFoodType, Food) F(PopIntent, Intent)
#define VARNIK_FIELDS_ClientCondition_PopTower(F) F(PopIntent, Intent)
#define VARNIK_FIELDS_ClientCondition_PopObstacle(F) F(PopIntent, Intent)
#define VARNIK_FIELDS_ClientCondition_PopBoss(F) F(PopIntent, Intent)
#define VARNIK_FIELDS_ClientCondition_DefeatPet(F)
#define VARNIK_FIELDS_ClientCondition_CreateDish(F) F(PetFoodType, Food) F(bool, CrossDish) F(MakeIntent, Intent)
#define VARNIK_FIELDS_ClientCondition_CreateRainbow(F) F(MakeIntent, Intent)
#define VARNIK_FIELDS_ClientCondition_BlastDish(F) F(bool, CrossDish)
#define VARNIK_FIELDS_ClientCondition_AddFoodEnergy(F)
#define VARNIK_FIELDS_ClientCondition_UseEnergyBall(F)
#define VARNIK_FIELDS_ClientCondition_EquipStick(F)
#define VARNIK_FIELDS_ClientCondition_OneStepBoardMatch(F) F(int32_t, Times)
#define VARNIK_FIELDS_ClientCondition_OneStepPopFood(F) F(PetFoodType, Food) F(int32_t, Count) F(PopIntent, Intent)
#define VARNIK_FIELDS_ClientCondition_OneStepPopPiece(F) \
    F(Tessil::String, PieceKey) F(int32_t, Count) F(PopIntent, Intent)
#define VARNIK_FIELDS_ClientCondition_OneStepPopTower(F) F(int32_t, Count)
#define VARNIK_FIELDS_ClientCondition_OneStepPopObstacle(F) F(int32_t, Count)
#define VARNIK_FIELDS_ClientCondition_OneStepPopBoss(F) F(int32_t, Count)
#define VARNIK_FIELDS_ClientCondition_OneStepCreateDish(F) F(bool, CrossDish) F(int32_t, Count)
#define VARNIK_FIELDS_ClientCondition_OneStepBlastDish(F) F(bool, CrossDish) F(int32_t, Count)
#define VARNIK_FIELDS_ClientCondition_OneStepCreateRainbow(F) F(int32_t, Count)
#define VARNIK_FIELDS_ClientCondition_OneStepDefeatPets(F) F(int32_t, Count)
#define VARNIK_FIELDS_ClientCondition_OneStepAddFoodEnergy(F) F(int32_t, Count)

// The family's classes in registration order (without their prefix).
#define VARNIK_CLIENT_CONDITIONS(X) \
    X(PopAnyPiece)                  \
    X(PopFood)                      \
    X(PopTower)                     \
    X(PopObstacle)                  \
    X(PopBoss)                      \
    X(DefeatPet)                    \
    X(CreateDish)                   \
    X(CreateRainbow)                \
    X(BlastDish)                    \
    X(AddFoodEnergy)                \
    X(UseEnergyBall)                \
    X(EquipStick)                   \
    X(OneStepBoardMatch)            \
    X(OneStepPopFood)               \
    X(OneStepPopPiece)              \
    X(OneStepPopTower)              \
    X(OneStepPopObstacle)           \
    X(OneStepPopBoss)               \
    X(OneStepCreateDish)            \
    X(OneStepBlastDish)             \
    X(OneStepCreateRainbow)         \
    X(OneStepDefeatPets)            \
    X(OneStepAddFoodEnergy)

#define VARNIK_DECLARE_CLIENT_CONDITION(N)                                                                  \
    class ClientCondition_##N final : public QuestModel::ClientQuestCondition {                              \
        TESSIL_RECORD(ClientCondition_##N, QuestModel::ClientQuestCondition, VARNIK_FIELDS_ClientCondition_##N) \
        const std::vector<std::string>& EventKeys() const override;                                          \
        int32_t CheckCondition(Tessil::FunctionContext* context) override;                                  \
        std::string GetText(int32_t valueMax) override;                                                     \
    };                                                                                                      \
    TESSIL_FIELD_NAMES(ClientCondition_##N##Fields, VARNIK_FIELDS_ClientCondition_##N)
VARNIK_CLIENT_CONDITIONS(VARNIK_DECLARE_CLIENT_CONDITION)
#undef VARNIK_DECLARE_CLIENT_CONDITION

}  // namespace Varnik::Model
