#pragma once
// The defender's stick in a battle, as the rules keep it: the stick kind
// fitted to it and its strike powers. A defender pet skill that creates a
// weapon fits that pet's stick; at the defender's turn the board asks whether
// it can strike and lets it strike my buff cards that can take damage or,
// without one, my remaining steps. The strike lands on the game's scheduler
// when the view's wind-up and hit end; the view only animates it.
#include <cstdint>
#include <memory>

#include "model/definitions/StickInfo.h"
#include "model/player/PlayerPetItem.h"

namespace Varnik::Game {

class IBoardBattle;

class DefenderStick {
public:
    // The wind-up (0.3 s) and the hit (0.3 s): the damage lands then.
    static constexpr float StrikeHitDelay = 0.6f;

    explicit DefenderStick(IBoardBattle& board) noexcept : _board(board) {}
    DefenderStick(const DefenderStick&) = delete;
    DefenderStick& operator=(const DefenderStick&) = delete;

    // The stick kind shown: the fitted one, else the configured default.
    std::shared_ptr<Model::StickInfo> Info() const;
    // Fits the pet's own stick (its attack power, and the same again for the
    // second buff when the pet has the defend ability StickTouchSibling); with
    // no pet the kind stays as it is but the stick loses its power.
    void SetupStick(const std::shared_ptr<Model::PlayerPetItem>& petItem);
    // A stick other than the default is fitted.
    bool HasEquipedStick() const;
    bool CanAttack() const;
    int32_t AttackPower() const noexcept { return _attackPower; }
    int32_t AttackPowerSibling() const noexcept { return _attackPowerSibling; }
    // Strikes with the power plus the totals' Defend_AdditionalStickAttackPower:
    // my buffs when one can take damage (the sibling power first on the second
    // buff), else my steps. Nothing without a fitted stick.
    void DoAttack();

private:
    std::shared_ptr<Model::StickInfo> DefaultInfo() const;

    IBoardBattle& _board;
    std::shared_ptr<Model::StickInfo> _info;
    std::shared_ptr<Model::PlayerPetItem> _petItem;
    int32_t _attackPower = 0;
    int32_t _attackPowerSibling = 0;
};

}  // namespace Varnik::Game
