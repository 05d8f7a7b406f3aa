#pragma once
// One card of a side's buff row: a pet buff, a weapon (a pet buff whose pet
// acts as a stick) or a shield (an hp pool without a pet). Its hp is at once
// its strength and its remaining life; at 0 it leaves the row.
#include <cstdint>
#include <memory>

#include "game/board/contracts/ViewTypes.h"
#include "game/board/contracts/Views.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/player/PlayerPetItem.h"

namespace Varnik::Game {

class IBuffRowHost;

class TazenBuff {
public:
    // The buff's view; an expired view leaves the buff working without a look.
    explicit TazenBuff(std::weak_ptr<IBuffView> buffView);

    std::weak_ptr<IBuffView> BuffView;
    int32_t Index = 0;
    OriginPositionTypes PositionType = OriginPositionTypes::Buff1;
    PlayerSides Side = PlayerSides::MySide;
    std::shared_ptr<Model::PlayerPetItem> PetItem;
    std::shared_ptr<Model::PetInfo> Info;
    std::shared_ptr<Model::StickInfo> WeaponInfo;
    int32_t HpMax = 0;
    int32_t Hp = 0;
    int32_t Attack = 0;
    bool IsWeapon = false;
    bool IsShield = false;
    bool HasAbility = false;
    PieceWrapType WrapType = PieceWrapType::None;
    bool AttackedThisTurn = false;

    Tessil::String PetKey() const { return PetItem ? PetItem->Pet : Tessil::String(); }
    bool CanAttack() const noexcept {
        return !AttackedThisTurn && Attack >= 1 && WrapType == PieceWrapType::None && !IsWeapon;
    }

    // A card without a definition gives a buff of 0 attack and 0 hp.
    void SetupBuff(PlayerSides side, std::shared_ptr<Model::PlayerPetItem> petItem);
    void SetupAsShield(PlayerSides side, int32_t hp);
    void UpdateIndex(int32_t index);
    static OriginPositionTypes GetPositionType(int32_t index);
    void MaximizeHp();
    bool ReduceHp(int32_t amount, bool shake);
    // Saturating; capped at HpMax when asked, and always at MaxShield.
    void Heal(int32_t amount, bool maxLimit, IBuffRowHost* host = nullptr);
    void SetHp(int32_t hp);
    void HandleNewTurn(IBuffRowHost* host);
    void ClearSumRecord();
    void SetWrap(PieceWrapType wrapType);
    // The way out of the row: a weapon gives its stick back.
    void OnBuffEnd(IBuffRowHost* host);
    // False for a buff without a pet definition.
    bool HasPetAbility(Model::AttackAbilities ability) const;
    bool HasPetAbility(Model::DefendAbilities ability) const;

private:
    void ShowHp(bool shake);
};

}  // namespace Varnik::Game
