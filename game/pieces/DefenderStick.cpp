/*
 * Fits a stick from a pet item and lets it strike in two stages. SetupStick settles the kind and
 * both powers; DoAttack fixes the amounts at once, starts the view's animation and leaves the
 * damage to a scheduled callback. Whether buffs or steps are hit is chosen when the strike starts,
 * not when it lands.
 */
#include "game/pieces/DefenderStick.h"

#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardBattle.h"
#include "game/board/BoardLayer.h"
#include "game/board/MatchContext.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/TazenPiece.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/TazenBuffList.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

std::shared_ptr<Model::StickInfo> DefenderStick::DefaultInfo() const {
    auto config = Model::TazenGameConfig::Default();
    return config ? config->GetDefaultStickObject() : nullptr;
}

std::shared_ptr<Model::StickInfo> DefenderStick::Info() const { return _info ? _info : DefaultInfo(); }

// Compares pointers, so a pet whose stick is the default object itself counts as unfitted.
bool DefenderStick::HasEquipedStick() const { return _info && _info != DefaultInfo(); }

bool DefenderStick::CanAttack() const { return HasEquipedStick() && _attackPower != 0; }

void DefenderStick::SetupStick(const std::shared_ptr<Model::PlayerPetItem>& petItem) {
    _petItem = petItem;
    if (petItem) {
        auto pet = petItem->GetPetObject();
        _info = pet ? pet->GetPetAsStickObject() : nullptr;
    }
    // The kind is null here when the pet has no stick of its own or nothing was fitted before;
    // falling back to the default leaves both powers at 0.
    if (!_info) _info = DefaultInfo();
    if (_petItem && HasEquipedStick()) {
        _attackPower = _petItem->GetAttack(0);
        _attackPowerSibling = _petItem->HasPetAbility(Model::DefendAbilities::StickTouchSibling) ? _attackPower : 0;
    } else {
        _attackPower = 0;
        _attackPowerSibling = 0;
    }
    _board.BoardView().StickDefend().SetupStick(petItem, _info);
}

void DefenderStick::DoAttack() {
    if (!HasEquipedStick()) return;
    const auto& ability = CurrentMatch::Ability();
    const int32_t addPower = ability ? ability->Defend_AdditionalStickAttackPower : 0;
    const int32_t power = _attackPower;
    const int32_t sibling = _attackPowerSibling;
    TazenBuffList* buffs = _board.MyBuffList();
    const bool onBuffs = buffs && buffs->ContainsDamagableBuff();
    // The addition goes to the main blow only: power 5, sibling 5 and addition 2 give 7 on buff 0
    // and 5 on buff 1.
    const int32_t amount = power + addPower;
    _board.BoardView().StickDefend().DoAttack(onBuffs, amount, addPower);
    IBoardBattle* board = &_board;
    auto hit = [board, onBuffs, amount, sibling] {
        if (!onBuffs) {
            board->HandleStepAttackDamage(amount);
            return;
        }
        TazenBuffList* mine = board->MyBuffList();
        if (!mine) return;
        // Buff 1 is struck before buff 0, so nothing the main blow does to the list can shift the
        // second buff's index.
        if (sibling > 0 && mine->BuffCount() > 1 && mine->HandleBuffDamage(1, sibling)) board->CalculateAbility();
        if (mine->HandleBuffDamage(0, amount)) board->CalculateAbility();
    };
    // The callback holds a raw board pointer, so it depends on this guard if the board goes before
    // the delay ends.
    _board.Scheduler().After(StrikeHitDelay, &_board, _board.Liveness().Guard(std::move(hit)));
}

}  // namespace Varnik::Game
