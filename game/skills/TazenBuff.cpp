/*
 * Keeps the hp, wrap and stick link of one row card and passes hp and wrap changes to a view that
 * may already be gone. SetupBuff or SetupAsShield has to run before the card joins a row, because
 * placement reads the flags and hp they set. Nothing here takes a card out of its row: the owning
 * list does that once Hp is below 1. The host is optional in the methods that take one; it
 * supplies sound, ability recalculation and access to the sticks.
 */
#include "game/skills/TazenBuff.h"

#include <algorithm>
#include <limits>

#include "framework/core/base/Exceptions.h"
#include "game/pieces/DefenderStick.h"
#include "game/skills/BuffConfig.h"
#include "game/skills/TazenBuffList.h"

namespace Varnik::Game {

namespace {

// Adds in 64 bits, where two 32-bit values cannot overflow, then clamps: 2147483647 + 1 stays
// 2147483647.
int32_t SatAdd(int32_t a, int32_t b) {
    const int64_t s = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(s, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

TazenBuff::TazenBuff(std::weak_ptr<IBuffView> buffView) : BuffView(std::move(buffView)) {}

void TazenBuff::ShowHp(bool shake) {
    if (auto view = BuffView.lock()) view->UpdateHp(shake);
}

void TazenBuff::SetupBuff(PlayerSides side, std::shared_ptr<Model::PlayerPetItem> petItem) {
    if (!petItem) throw Tessil::ArgumentNullException("petItem");
    Side = side;
    PetItem = std::move(petItem);
    Info = PetItem->GetPetObject();
    // IsWeapon is derived from this pointer, so code that has tested IsWeapon may dereference
    // WeaponInfo, as the list's FindPosition does.
    WeaponInfo = Info ? Info->GetPetAsStickObject() : nullptr;
    IsWeapon = WeaponInfo != nullptr;
    // A card naming no definition has no strength: the next renewal drops it.
    Attack = Info ? PetItem->GetAttack(0) : 0;
    // Both start equal, so MaximizeHp later restores this duration; a negative duration counts as
    // 0.
    HpMax = Hp = Info ? std::max(0, PetItem->GetBuffDuration(0)) : 0;
    // Weapons skip this block, so setup neither marks them as ability buffs nor puts them to
    // sleep.
    if (!IsWeapon && Info) {
        const auto& config = BuffConfig();
        bool sleep = false;
        if (side == PlayerSides::DefenderSide) {
            HasAbility = Info->DefendSkill == Model::DefendSkillTypes::CreateBuff &&
                         Info->DefendBuff != Model::DefendAbilities::None;
            sleep = config.DefenderBuffSleep;
        } else {
            HasAbility = Info->AttackSkill == Model::AttackSkillTypes::CreateBuff &&
                         Info->AttackBuff != Model::AttackAbilities::None;
            sleep = config.AttackerBuffSleep;
        }
        if (sleep) SetWrap(PieceWrapType::SleepOneStep);
    }
    ShowHp(true);
}

void TazenBuff::SetupAsShield(PlayerSides side, int32_t hp) {
    Side = side;
    HpMax = Hp = hp;
    IsShield = true;
    ShowHp(true);
}

void TazenBuff::UpdateIndex(int32_t index) {
    Index = index;
    PositionType = GetPositionType(index);
}

// Index 0 gives Buff1 and index 3 the value three after it, so the enum has to keep these
// positions consecutive. An index outside 0 to 11 falls back to Buff1.
OriginPositionTypes TazenBuff::GetPositionType(int32_t index) {
    if (index < 0 || index > 11) return OriginPositionTypes::Buff1;
    return static_cast<OriginPositionTypes>(static_cast<int32_t>(OriginPositionTypes::Buff1) + index);
}

void TazenBuff::MaximizeHp() {
    if (Hp < HpMax) Hp = HpMax;
    ShowHp(true);
}

// The result says whether the card was alive, not whether hp moved: Hp 3 with amount 5 ends at 0
// and returns true, while Hp 0 returns false.
bool TazenBuff::ReduceHp(int32_t amount, bool shake) {
    if (Hp < 1) return false;
    // Data can make a hit negative; a hit never heals.
    if (amount > 0) Hp = std::max(0, SatAdd(Hp, -amount));
    ShowHp(shake);
    return true;
}

// With Hp 4, HpMax 5 and amount 3, maxLimit gives 5; without it the result is 7, if MaxShield
// allows that. A negative amount can lower Hp, but not below 0.
void TazenBuff::Heal(int32_t amount, bool maxLimit, IBuffRowHost* host) {
    Hp = SatAdd(Hp, amount);
    if (maxLimit && Hp > HpMax) Hp = HpMax;
    const int32_t maxShield = BuffConfig().MaxShield;
    if (Hp > maxShield) Hp = maxShield;
    if (Hp < 0) Hp = 0;
    ShowHp(true);
    if (auto view = BuffView.lock()) view->ScaleUpDownEffect(1.6f, 0.3f);
    if (host) host->PlaySound(Tessil::String("Game_PieceReplace"));
}

void TazenBuff::SetHp(int32_t hp) {
    Hp = hp;
    ShowHp(true);
}

void TazenBuff::HandleNewTurn(IBuffRowHost* host) {
    AttackedThisTurn = false;
    // Other wraps survive the turn. The wrap is removed first so that the host recalculates
    // abilities with this card awake.
    if (WrapType == PieceWrapType::SleepOneStep) {
        SetWrap(PieceWrapType::None);
        if (host) host->CalculateAbility();
    }
    ClearSumRecord();
}

void TazenBuff::ClearSumRecord() {
    if (auto view = BuffView.lock()) view->ClearSumRecord();
}

void TazenBuff::SetWrap(PieceWrapType wrapType) {
    if (wrapType == WrapType) return;
    const auto old = WrapType;
    WrapType = wrapType;
    if (auto view = BuffView.lock()) view->SetWrap(wrapType, old);
}

void TazenBuff::OnBuffEnd(IBuffRowHost* host) {
    if (!PetItem || !Info || !WeaponInfo || !host) return;
    if (Side == PlayerSides::MySide && Info->AttackSkill == Model::AttackSkillTypes::CreateWeapon) {
        // Pointer comparison makes sure the stick in use is still this card's; a stick set up
        // since by another weapon is left alone.
        if (host->MainStickInfo() == WeaponInfo) host->ResetMainStick();
    } else if (Side == PlayerSides::DefenderSide && Info->DefendSkill == Model::DefendSkillTypes::CreateWeapon) {
        auto* stick = host->StickDefend();
        if (stick && stick->Info() == WeaponInfo) stick->SetupStick(nullptr);
    }
}

bool TazenBuff::HasPetAbility(Model::AttackAbilities ability) const {
    if (!Info) return false;
    return Info->HasPetAbility(ability, false) || (WeaponInfo && WeaponInfo->HasAttackAbility(ability, false));
}

bool TazenBuff::HasPetAbility(Model::DefendAbilities ability) const {
    if (!Info) return false;
    return Info->HasPetAbility(ability, false) || (WeaponInfo && WeaponInfo->HasDefendAbility(ability, false));
}

}  // namespace Varnik::Game
