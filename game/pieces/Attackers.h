#pragma once
// Battle strikes: the projectile toolkit with which buffs and attacking
// pieces hit cells, buffs and the step counter, and the three actions built
// on it (a buff's or a cast's attack, an attacking piece's strike, a heal of
// one's own buffs).
#include <cstdint>
#include <memory>

#include "game/pieces/PieceAction.h"

namespace Varnik::Model {
class PetInfo;
}

namespace Varnik::Game {

class TazenBuffList;

class AttackHelper {
public:
    // The least damage of a buff-to-buff strike.
    static constexpr int32_t BaseCounterDamage = 1;
    // The most pops one cell attack makes, whatever the data's attack says.
    static constexpr int32_t MaxCellPops = 64;

    static void HandleBuffAttackPiece(IBoardParts& board, TazenBuff* buff, Int2 pos, float duration,
                                      Callback callBack);
    static void HandleAttackPieceFromOriginPosition(IBoardParts& board, OriginPositionTypes originPosition,
                                                    PlayerSides side, int32_t damage,
                                                    const Tessil::String& effectKey, Int2 pos, float duration,
                                                    Callback callBack);
    static void HandleAttackPieceFromVectorPosition(IBoardParts& board, Vector3 position, int32_t damage,
                                                    const Tessil::String& effectKey, Int2 pos, float duration,
                                                    Callback callBack);
    static void HandleAttackPieceByPiece(IBoardParts& board, Int2 attackPos, Int2 pos, float duration,
                                         Callback callBack);
    static void HandleAttackBuffByPiece(IBoardParts& board, TazenBuff* buff, Int2 pos, float duration,
                                        Callback callBack);
    static void HandleAttackBuffFromVectorPosition(IBoardParts& board, TazenBuff* buff, Vector3 fromPosition,
                                                   int32_t attack, float duration, Callback callBack);
    static void HandleBuffCounterAttack(IBoardParts& board, TazenBuff* buff, TazenBuff* counterBuff, float duration,
                                        Callback callBack);
    static void HandleAttackStepFromOriginPosition(IBoardParts& board, OriginPositionTypes originPosition,
                                                   PlayerSides side, int32_t attack,
                                                   const Tessil::String& effectKey, float duration,
                                                   Callback callBack);
    static void HandleAttackStepByPiece(IBoardParts& board, Int2 attackPos, float duration, Callback callBack);
    static void HandleAttackStepFromVectorPosition(IBoardParts& board, Vector3 fromPosition, int32_t attack,
                                                   const Tessil::String& effectKey, float duration,
                                                   Callback callBack);
    // The pet's own shot, or the common one when it has none.
    static Tessil::String GetEffectKey(const TazenBuff* buff);
};

// A buff of one side, or a pet's cast without a buff, strikes the other side.
class BuffAttacker : public PieceAction {
public:
    static constexpr int32_t BaseCounterDamage = 1;
    // Rows hold at most 12 slots; a larger group attack from data walks them all.
    static constexpr int32_t MaxGroupAttack = 11;

    // A none buff is an argument-null error ("buff").
    BuffAttacker(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, TazenBuff* buff);
    // A none pet item is an argument-null error ("petItem").
    BuffAttacker(IBoardParts* board, std::shared_ptr<PieceActionRequest> request,
                 std::shared_ptr<Model::PlayerPetItem> petItem, int32_t damage, int32_t groupAttack);
    Tessil::String GetEffectKey() const;

protected:
    void OnStart() override;

private:
    void DoAttack();
    void AttackOneBuff(TazenBuffList& row, int32_t index);
    void AttackBase_MySide();
    void AttackBase_DefenderSide();
    bool AttackMyEnergyPiece();
    void AttackStep();
    void StrikeCell(Int2 cell);
    // The counting of shots: up at the start, down after the landing's work.
    void Counted();
    void Landed();
    Callback LandedCallback();

    TazenBuff* _buff = nullptr;
    std::shared_ptr<Model::PlayerPetItem> _petItem;
    std::shared_ptr<Model::PetInfo> _info;
    int32_t _attack = 0;
    int32_t _groupAttack = 0;
    int32_t _num = 0;
};

// An attacking piece strikes the nearest boss of the other side, or else its buffs, steps or pieces.
class PieceAttacker : public PieceAction {
public:
    // A none piece is an argument-null error ("piece").
    PieceAttacker(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, TazenPiece* piece);

protected:
    void OnStart() override;

private:
    void DoAttack();
    TazenPiece* FindOpponentBoss();
    void AttackOnePiece(int32_t u, int32_t v);
    void AttackOneBuff(TazenBuffList& row, int32_t index);
    bool AttackMyEnergyPiece();
    void AttackStep();
    Int2 Cell() const;
    void Landed();
    Callback LandedCallback();

    TazenPiece* _piece;
    int32_t _attack = 0;
    int32_t _groupAttack = 0;
    int32_t _num = 0;
};

// Heals the pet buffs of its own side.
class BuffHealer : public PieceAction {
public:
    BuffHealer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, bool maxLimit);
    Tessil::String GetEffectKey() const;

protected:
    void OnStart() override;

private:
    void DoHeal();

    bool _maxLimit;
    int32_t _num = 0;
};

}  // namespace Varnik::Game
