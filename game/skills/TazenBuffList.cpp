/*
 * Keeps one side's buff row in order: a shield at the front, then pet buffs, then weapons. New
 * cards pass through RemoveOverflowBuffs, setup and Insert, which places them, renumbers the row
 * and has the host recalculate abilities. Removal goes mostly through EndAndRemoveAt, which lets a
 * weapon give back its stick but leaves the indices stale until UpdateBuffPositions runs. That
 * renewal also drops cards whose Hp is below 1, so any call to it can shorten the row. The list
 * view is required, while the host may be null.
 */
#include "game/skills/TazenBuffList.h"

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "game/skills/BuffConfig.h"
#include "gui/types/GuiTypes.h"

namespace Varnik::Game {

namespace {

// Touches the look alone; the caller takes the card out of the row itself.
void RemoveView(const TazenBuff& buff, float delay) {
    if (auto view = buff.BuffView.lock()) view->ScaleZeroDestroy(delay, 0.5f);
}

}  // namespace

TazenBuffList::TazenBuffList(IBuffListView* buffListView, IBuffRowHost* host) : _view(buffListView), _host(host) {
    // The view is used without further null checks, so it is refused here; uses of the host test
    // it instead.
    if (!buffListView) throw Tessil::ArgumentNullException("buffListComp");
}

TazenBuffList::BuffPtr TazenBuffList::GetBuffAt(int32_t index) const {
    if (index < 0 || index >= BuffCount()) return nullptr;
    return _buffs[static_cast<std::size_t>(index)];
}

bool TazenBuffList::IsBuffFull() const { return BuffCount() >= BuffConfig().BuffCountMax; }

TazenBuffList::BuffPtr TazenBuffList::FindShield() const {
    for (const auto& b : _buffs)
        if (b->IsShield) return b;
    return nullptr;
}

TazenBuffList::BuffPtr TazenBuffList::FindWeapon() const {
    for (const auto& b : _buffs)
        if (b->IsWeapon) return b;
    return nullptr;
}

// Two passes give priority to a card whose own AttackBuff is the ability. A card that has it some
// other way, such as through its stick, is returned only if the first pass finds none, even when
// it stands further left.
TazenBuffList::BuffPtr TazenBuffList::FindBuff(Model::AttackAbilities ability) const {
    for (const auto& b : _buffs)
        if (b->Info && b->Info->AttackBuff == ability) return b;
    for (const auto& b : _buffs)
        if (b->Info && b->HasPetAbility(ability)) return b;
    return nullptr;
}

TazenBuffList::BuffPtr TazenBuffList::FindBuff(Model::DefendAbilities ability) const {
    for (const auto& b : _buffs)
        if (b->Info && b->Info->DefendBuff == ability) return b;
    for (const auto& b : _buffs)
        if (b->Info && b->HasPetAbility(ability)) return b;
    return nullptr;
}

TazenBuffList::BuffPtr TazenBuffList::FindBuff(const Tessil::String& petKey) const {
    for (const auto& b : _buffs)
        if (b->PetKey() == petKey) return b;
    return nullptr;
}

bool TazenBuffList::ContainsAttackableBuff() const {
    for (const auto& b : _buffs)
        if (b->CanAttack()) return true;
    return false;
}

std::vector<TazenBuffList::BuffPtr> TazenBuffList::GetAttackableBuffs() const {
    std::vector<BuffPtr> result;
    for (const auto& b : _buffs)
        if (b->CanAttack()) result.push_back(b);
    return result;
}

// A shield counts as a target too; a row of weapons alone, or an empty one, gives false.
bool TazenBuffList::ContainsDamagableBuff() const {
    for (const auto& b : _buffs)
        if (!b->IsWeapon) return true;
    return false;
}

std::vector<std::shared_ptr<Model::PlayerPetItem>> TazenBuffList::GetEffectivePetItems() const {
    const bool sleepCounts = BuffConfig().AbilityBuffSleep;
    std::vector<std::shared_ptr<Model::PlayerPetItem>> items;
    for (const auto& b : _buffs) {
        // Shields drop out here because they carry no pet item. Weapons stay in as long as they
        // have hp.
        if (!b->PetItem || b->Hp <= 0) continue;
        // With AbilityBuffSleep set, any wrap silences a card, not just the sleeping one.
        if (sleepCounts && b->WrapType != PieceWrapType::None) continue;
        items.push_back(b->PetItem);
    }
    return items;
}

// The loop runs to the end so that every match can be highlighted, which also means the last match
// decides the result. A weapon matching through its stick reports Stick instead of its place in
// the row.
OriginPositionTypes TazenBuffList::FindPosition(Model::AttackAbilities ability, bool highlight) const {
    auto result = OriginPositionTypes::None;
    IBoardView* board = _host ? _host->BoardView() : nullptr;
    for (const auto& b : _buffs) {
        if (!b->Info) continue;
        bool match = false;
        if (b->Info->AttackBuff == ability) {
            result = b->PositionType;
            match = true;
        } else if (b->IsWeapon && b->WeaponInfo->HasAttackAbility(ability)) {
            result = OriginPositionTypes::Stick;
            match = true;
        }
        if (match && highlight && board)
            if (auto view = b->BuffView.lock()) view->HighlightEffect(*board);
    }
    return result;
}

OriginPositionTypes TazenBuffList::FindPosition(Model::DefendAbilities ability, bool highlight) const {
    auto result = OriginPositionTypes::None;
    IBoardView* board = _host ? _host->BoardView() : nullptr;
    for (const auto& b : _buffs) {
        if (!b->Info) continue;
        const bool match = b->Info->DefendBuff == ability || (b->IsWeapon && b->WeaponInfo->HasDefendAbility(ability));
        if (!match) continue;
        // The first match fixes the position; later ones are visited just for their highlight.
        if (result == OriginPositionTypes::None) result = b->PositionType;
        if (highlight && board)
            if (auto view = b->BuffView.lock()) view->HighlightEffect(*board);
    }
    return result;
}

// The slot lies right after the last card the new one must follow. With BuffAbilityOrder, plain
// buffs stand before ability buffs: in the row shield, plain, ability, weapon, a new plain buff
// gets slot 2 and a new ability buff slot 3. Without that setting both get slot 3. Weapons are
// skipped, so they stay at the end.
int32_t TazenBuffList::FindIndexToAddBuff(const TazenBuff& buff) const {
    if (buff.IsWeapon) return BuffCount();
    if (buff.IsShield) return 0;
    const bool byAbility = BuffConfig().BuffAbilityOrder && !buff.HasAbility;
    int32_t slot = 0;
    for (int32_t i = 0; i < BuffCount(); ++i) {
        const auto& b = *_buffs[static_cast<std::size_t>(i)];
        if (b.IsWeapon || (byAbility && b.HasAbility)) continue;
        slot = i + 1;
    }
    return slot;
}

// A removed card keeps its old Index, which may now belong to another card or lie past the end.
// Comparing the pointer at that place tells the two apart.
bool TazenBuffList::InRow(const TazenBuff* buff) const {
    return buff && buff->Index >= 0 && buff->Index < BuffCount() &&
           _buffs[static_cast<std::size_t>(buff->Index)].get() == buff;
}

// Callers must renew the positions afterwards, since the cards behind this one keep their old
// Index until then.
void TazenBuffList::EndAndRemoveAt(std::size_t index, bool damaged) {
    // This copy keeps the card alive after the erase, when its view is still needed.
    BuffPtr buff = _buffs[index];
    buff->OnBuffEnd(_host);
    _buffs.erase(_buffs.begin() + static_cast<std::ptrdiff_t>(index));
    IBoardView* board = _host ? _host->BoardView() : nullptr;
    if (damaged && board) {
        if (auto view = buff->BuffView.lock()) view->DamageDestroy(*board, 1.0f);
    } else {
        RemoveView(*buff, 0.0f);
    }
}

TazenBuffList::BuffPtr TazenBuffList::CreateBuff(const std::shared_ptr<Model::PlayerPetItem>& item,
                                                 OriginPositionTypes fromPos) {
    if (!item) throw Tessil::ArgumentNullException("item");
    auto info = item->GetPetObject();
    // Weapons are unique whatever the setting, so playing the same one again refreshes the card in
    // the row.
    const bool unique = BuffConfig().BuffIsUniqueInBoard || (info && info->GetPetAsStickObject());
    auto buff = GetOrCreateBuff(item, fromPos, unique);
    // Matters for a reused card, which comes back with whatever hp it had left; a new one is
    // already full.
    if (buff) buff->MaximizeHp();
    return buff;
}

// The card must be set up by now, because the slot depends on its flags. Renumbering comes before
// the enter effect so that the card has its final Index. A card with 0 hp is dropped by that
// renumbering, and the by-value pointer keeps it valid for the effect.
void TazenBuffList::Insert(BuffPtr buff, OriginPositionTypes fromPos) {
    const int32_t slot = FindIndexToAddBuff(*buff);
    _buffs.insert(_buffs.begin() + slot, buff);
    UpdateBuffPositions(true, 0.0f);
    _view->StartBuffEnterEffect(buff.get(), fromPos);
    if (_host) _host->CalculateAbility();
}

TazenBuffList::BuffPtr TazenBuffList::GetOrCreateBuff(const std::shared_ptr<Model::PlayerPetItem>& item,
                                                      OriginPositionTypes fromPos, bool unique) {
    if (!item) throw Tessil::ArgumentNullException("item");
    if (unique) {
        // Reuse changes neither hp nor order and sends no creation action to the host; refreshing
        // the hp is left to the caller.
        if (auto same = FindBuff(item->Pet)) {
            _view->StartBuffReplaceEffect(same.get());
            return same;
        }
    }
    // Makes room before the new card exists, so the newcomer itself cannot be the one pushed out.
    RemoveOverflowBuffs();
    auto buff = std::make_shared<TazenBuff>(_view->CreateBuff(item));
    buff->SetupBuff(Side, item);
    Insert(buff, fromPos);
    if (_host)
        _host->DoControllerAction(Tessil::String(Side == PlayerSides::MySide ? Functions::GuiTypes::AttackerBuffCreated
                                                                              : Functions::GuiTypes::DefenderBuffCreated),
                                  buff.get());
    return buff;
}

int32_t TazenBuffList::CreateMultipleBuff(const std::shared_ptr<Model::PlayerPetItem>& item,
                                          OriginPositionTypes fromPos, int32_t multiple) {
    if (!item) throw Tessil::ArgumentNullException("item");
    if (multiple <= 0) return 0;
    int32_t count = 0;
    if (BuffConfig().BuffIsUniqueInBoard) {
        bool first = true;
        // Walks a copy of the row, so the view calls inside cannot upset the iteration. The first
        // card of this pet is passed over and not counted; further ones are refreshed and count as
        // made. With two in the row and multiple 3, one is refreshed and two are created.
        for (const auto& b : std::vector<BuffPtr>(_buffs)) {
            if (b->PetKey() != item->Pet) continue;
            if (first) {
                first = false;
                continue;
            }
            b->MaximizeHp();
            _view->StartBuffReplaceEffect(b.get());
            ++count;
        }
    }
    bool failed = false;
    for (int32_t made = count; made < multiple; ++made) {
        // Checked before creating, because GetOrCreateBuff would otherwise push out older cards to
        // make room. Cards made so far remain, and the notice reports the lack of space.
        if (IsBuffFull()) {
            failed = true;
            break;
        }
        // Passing false forces a new card; true would return the one already in the row each time.
        auto buff = GetOrCreateBuff(item, fromPos, false);
        buff->MaximizeHp();
        ++count;
    }
    if (_host)
        _host->ShowBigNotifyText(failed ? _host->TextNotEnoughSpaceForMultiple() : _host->TextCreateMultipleBuff(),
                                 failed);
    return count;
}

TazenBuffList::BuffPtr TazenBuffList::GetOrCreateShield(OriginPositionTypes fromPos, int32_t hp, bool addMode) {
    const auto& config = BuffConfig();
    // A row holds one shield at most: a further gain goes into the existing one, which stays in
    // place.
    if (auto shield = FindShield()) {
        const int32_t current = shield->Hp;
        int32_t value = config.BuffShieldAccumulate || addMode ? config.GetShieldAfterGain(current, hp, true)
                                                               : config.GetShieldAfterGain(current, hp, false);
        // A gain that leaves the hp as it was, for instance at a cap, plays no effect.
        if (value != current) {
            shield->SetHp(value);
            _view->StartBuffReplaceEffect(shield.get());
        }
        return shield;
    }
    RemoveOverflowBuffs();
    auto shield = std::make_shared<TazenBuff>(_view->CreateShield(hp));
    shield->SetupAsShield(Side, hp);
    Insert(shield, fromPos);
    return shield;
}

// Skips OnBuffEnd, so the host's sticks stay as they are.
void TazenBuffList::Clear() {
    for (const auto& b : _buffs) RemoveView(*b, 0.0f);
    _buffs.clear();
}

// A null except removes all weapons. Otherwise a weapon whose Info is that same object stays.
bool TazenBuffList::RemoveWeaponBuff(const std::shared_ptr<Model::PetInfo>& except) {
    bool any = false;
    // The index advances only when nothing was removed, since an erase moves the next card into
    // place i.
    for (std::size_t i = 0; i < _buffs.size();) {
        const auto& b = *_buffs[i];
        if (b.IsWeapon && (!except || b.Info != except)) {
            EndAndRemoveAt(i, false);
            any = true;
        } else {
            ++i;
        }
    }
    if (any) UpdateBuffPositions(true, 0.0f);
    return any;
}

bool TazenBuffList::RemoveBuff(int32_t index) {
    if (!GetBuffAt(index)) return false;
    EndAndRemoveAt(static_cast<std::size_t>(index), false);
    UpdateBuffPositions(true, 0.0f);
    return true;
}

// Frees one place for a newcomer by pushing out the leftmost card behind the shield. With a limit
// of 5 and the row shield, A, B, C, D, only A goes and four cards remain. Indices are left stale
// here; the Insert that follows renews them.
void TazenBuffList::RemoveOverflowBuffs() {
    const std::size_t slot = HasShield() ? 1 : 0;
    const int32_t max = BuffConfig().BuffCountMax;
    while (BuffCount() >= max) {
        // A limit the row cannot reach by pushing out (a lone shield, or no buff).
        if (slot >= _buffs.size()) {
            Tessil::Logs::LogWarning("TazenBuffList: BuffCountMax " + std::to_string(max) +
                                     " leaves no buff to push out");
            return;
        }
        EndAndRemoveAt(slot, false);
    }
}

bool TazenBuffList::HandleNewTurn() {
    const bool loseHp = BuffConfig().BuffReduceHpEachStep;
    bool anyLost = false;
    for (std::size_t i = 0; i < _buffs.size();) {
        BuffPtr b = _buffs[i];
        // Shields do not wear off with the turns; hits are what use them up.
        if (b->IsShield) {
            b->HandleNewTurn(_host);
            ++i;
            continue;
        }
        // Tested before the card's own HandleNewTurn takes the sleep off, so a sleeping card loses
        // nothing on the turn it wakes. One with 1 hp survives this turn and leaves on the next.
        if (loseHp && b->WrapType == PieceWrapType::None && b->ReduceHp(1, true)) anyLost = true;
        if (b->Hp < 1) {
            EndAndRemoveAt(i, true);
            continue;
        }
        b->HandleNewTurn(_host);
        ++i;
    }
    // Renumbering waits until the loop is done, which works because the loop goes by i and not by
    // Index.
    UpdateBuffPositions(true, 1.0f);
    return anyLost;
}

void TazenBuffList::ClearSumRecord() {
    for (const auto& b : _buffs) b->ClearSumRecord();
}

bool TazenBuffList::HandleBuffDamage(int32_t index, int32_t amount) {
    auto buff = GetBuffAt(index);
    return buff ? HandleBuffDamage(std::weak_ptr<TazenBuff>(buff), amount) : false;
}

// A handle stays correct when the row shifts between choosing a target and hitting it. An expired,
// dead or removed card gives false and nothing changes.
bool TazenBuffList::HandleBuffDamage(const std::weak_ptr<TazenBuff>& handle, int32_t amount) {
    auto buff = handle.lock();
    if (!buff || buff->Hp <= 0 || !InRow(buff.get())) return false;
    const bool hit = buff->ReduceHp(amount, true);
    IBoardView* board = _host ? _host->BoardView() : nullptr;
    if (hit && board)
        if (auto view = buff->BuffView.lock()) view->ShowBuffDamage(*board, amount);
    // Has to come before the renewal below, which would also drop the dead card but without
    // OnBuffEnd or the damage effect.
    if (buff->Hp < 1) EndAndRemoveAt(static_cast<std::size_t>(buff->Index), true);
    UpdateBuffPositions(true, 1.0f);
    return hit;
}

bool TazenBuffList::HandleBuffHeal(int32_t index, int32_t amount, bool maxLimit) {
    auto buff = GetBuffAt(index);
    return buff ? HandleBuffHeal(std::weak_ptr<TazenBuff>(buff), amount, maxLimit) : false;
}

// Needs no renumbering, because healing neither removes nor moves a card.
bool TazenBuffList::HandleBuffHeal(const std::weak_ptr<TazenBuff>& handle, int32_t amount, bool maxLimit) {
    auto buff = handle.lock();
    if (!buff || !InRow(buff.get())) return false;
    buff->Heal(amount, maxLimit, _host);
    return true;
}

// Dead cards go first, then the rest are numbered without gaps, so that Index matches the place in
// the row again, as InRow requires. Cards dropped here get no OnBuffEnd; paths that end a weapon
// call EndAndRemoveAt beforehand.
void TazenBuffList::UpdateBuffPositions(bool tween, float delay) {
    for (std::size_t i = 0; i < _buffs.size();) {
        if (_buffs[i]->Hp < 1) {
            RemoveView(*_buffs[i], delay);
            _buffs.erase(_buffs.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (std::size_t i = 0; i < _buffs.size(); ++i) _buffs[i]->UpdateIndex(static_cast<int32_t>(i));
    _view->UpdateBuffPositions(tween, delay, 0.8f);
}

}  // namespace Varnik::Game
