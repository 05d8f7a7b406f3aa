#pragma once
// The buff row of one side: where a new buff goes, merging of repeated buffs
// and shields, overflow, damage and heals routed to single buffs, the turn's
// hp loss, and the board's questions about the row.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/skills/TazenBuff.h"

namespace Varnik::Game {

// What the row asks of the board around it (the board implements it).
class DefenderStick;

class IBuffRowHost {
public:
    virtual ~IBuffRowHost() = default;
    virtual void CalculateAbility() = 0;
    virtual void DoControllerAction(const Tessil::String& key, TazenBuff* buff) = 0;
    virtual void ShowBigNotifyText(const Tessil::String& text, bool red) = 0;
    virtual void PlaySound(const Tessil::String& name) = 0;
    // The board view, for the buffs' board effects; may be none.
    virtual IBoardView* BoardView() = 0;
    // The stick fitted to the main stick, and its return to the default stick.
    virtual std::shared_ptr<Model::StickInfo> MainStickInfo() const = 0;
    virtual void ResetMainStick() = 0;
    // The defender's stick; may be none.
    virtual DefenderStick* StickDefend() = 0;
    virtual Tessil::String TextCreateMultipleBuff() const = 0;
    virtual Tessil::String TextNotEnoughSpaceForMultiple() const = 0;
};

class TazenBuffList {
public:
    using BuffPtr = std::shared_ptr<TazenBuff>;

    TazenBuffList(IBuffListView* buffListView, IBuffRowHost* host);

    PlayerSides Side = PlayerSides::MySide;

    bool CanCreateBuff() const { return true; }
    const std::vector<BuffPtr>& Buffs() const noexcept { return _buffs; }
    int32_t BuffCount() const noexcept { return static_cast<int32_t>(_buffs.size()); }
    BuffPtr GetBuffAt(int32_t index) const;
    bool IsBuffFull() const;
    bool HasShield() const { return !_buffs.empty() && _buffs.front()->IsShield; }
    BuffPtr GetShield() const { return FindShield(); }
    BuffPtr FindShield() const;
    BuffPtr FindWeapon() const;
    BuffPtr FindBuff(Model::AttackAbilities ability) const;
    BuffPtr FindBuff(Model::DefendAbilities ability) const;
    BuffPtr FindBuff(const Tessil::String& petKey) const;
    bool ContainsAttackableBuff() const;
    std::vector<BuffPtr> GetAttackableBuffs() const;
    bool ContainsDamagableBuff() const;
    std::vector<std::shared_ptr<Model::PlayerPetItem>> GetEffectivePetItems() const;
    OriginPositionTypes FindPosition(Model::AttackAbilities ability, bool highlight) const;
    OriginPositionTypes FindPosition(Model::DefendAbilities ability, bool highlight) const;
    int32_t FindIndexToAddBuff(const TazenBuff& buff) const;

    BuffPtr CreateBuff(const std::shared_ptr<Model::PlayerPetItem>& item, OriginPositionTypes fromPos);
    BuffPtr GetOrCreateBuff(const std::shared_ptr<Model::PlayerPetItem>& item, OriginPositionTypes fromPos, bool unique);
    int32_t CreateMultipleBuff(const std::shared_ptr<Model::PlayerPetItem>& item, OriginPositionTypes fromPos,
                               int32_t multiple);
    BuffPtr CreateShield(OriginPositionTypes fromPos, int32_t hp, bool addMode) {
        return GetOrCreateShield(fromPos, hp, addMode);
    }
    BuffPtr GetOrCreateShield(OriginPositionTypes fromPos, int32_t hp, bool addMode);
    void Clear();
    bool RemoveWeaponBuff(const std::shared_ptr<Model::PetInfo>& except);
    bool RemoveBuff(int32_t index);
    void RemoveOverflowBuffs();
    bool HandleNewTurn();
    void ClearSumRecord();
    bool HandleBuffDamage(int32_t index, int32_t amount);
    // A buff that has left the row (or whose handle expired) is not hit.
    bool HandleBuffDamage(const std::weak_ptr<TazenBuff>& buff, int32_t amount);
    bool HandleBuffHeal(int32_t index, int32_t amount, bool maxLimit);
    bool HandleBuffHeal(const std::weak_ptr<TazenBuff>& buff, int32_t amount, bool maxLimit);
    void UpdateBuffPositions(bool tween, float delay);

private:
    bool InRow(const TazenBuff* buff) const;
    void EndAndRemoveAt(std::size_t index, bool damaged);
    void Insert(BuffPtr buff, OriginPositionTypes fromPos);

    IBuffListView* _view;
    IBuffRowHost* _host;
    std::vector<BuffPtr> _buffs;
};

}  // namespace Varnik::Game
