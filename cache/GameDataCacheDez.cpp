// The cache's reactive paths: the record's image under "GameData", per-key
// entries under "GameDataMapped", derived values under "GameDataComputed",
// and each change's tree action.
#include <string>

#include "cache/GameDataCache.h"
#include "framework/core/environment/Logs.h"
#include "framework/reactive/DezExtensions.h"
#include "framework/reactive/DezTree.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/VarnikModelExtensions.h"

namespace Varnik::Model {

namespace Proto = Varnik::Protocol;
using Tessil::Dez::DezPath;
using Tessil::Dez::DezExtensions;
using Tessil::Delegate;
using Tessil::Dez::VirtualDom::DezTree;
using Tessil::Dez::VirtualDom::DezTreeExtensions;

// Writes one accessor per path. The path is a function-local static: it is parsed on the first
// call, which avoids depending on the initialisation order of globals, and the returned reference
// stays valid afterwards.
#define VARNIK_CACHE_DEZ_PATH_DEFINITION(Name, Text) \
    const DezPath& GameDataCache::Name() {           \
        static const DezPath path(Text);             \
        return path;                                 \
    }
// The list macro applies the definition to its entries, so a path added to that list gets its
// accessor here with no further code.
VARNIK_CACHE_DEZ_PATHS(VARNIK_CACHE_DEZ_PATH_DEFINITION)
#undef VARNIK_CACHE_DEZ_PATH_DEFINITION

namespace {

// "GameData" + a field of the record, parsed once.
#define VARNIK_FIELD_PATH(Field)                                                    \
    ([]() -> const DezPath& {                                                       \
        static const DezPath path = GameDataCache::Dez_GameData() + GameDataFields::Field; \
        return path;                                                                \
    }())

// Turns an enum value into its member name through the reflection class. These names become path
// segments, so renaming an enum member also changes the path it addresses.
template <class E>
std::string MemberName(E value) {
    return Tessil::ClassOf<E>().EnumName(static_cast<int64_t>(value));
}

// Both numbers become floats before the division: 50 of 200 gives 0.25, where integer division
// would give 0. A zero divisor yields infinity or NaN in IEEE floating point instead of an integer
// division fault, and that value is handed to GetRateValueSafe.
float Rate(int32_t amount, int32_t divisor) {
    return VarnikModelExtensions::GetRateValueSafe(static_cast<float>(amount) / static_cast<float>(divisor));
}

// A key that makes no item of its own would write the parent path itself.
bool UsableKey(const Tessil::String& key) { return !key.IsNullOrEmpty(); }

}  // namespace

// Attaches the cache to a tree; null is refused with an exception, so this cannot be used to
// detach. If no record is loaded yet, only the tree is stored and the paths are not set up here.
void GameDataCache::SetDez(std::shared_ptr<DezTree> dezTree) {
    if (!dezTree) throw Tessil::ArgumentNullException();
    _dezTree = std::move(dezTree);
    // The parameter has been moved from by now, so later code must go through _dezTree. The record
    // is required because some of the computed getters read its fields directly.
    if (_data) InitializeDez();
}

void GameDataCache::DisposeKeyListeners() {
    // The list is moved out before anything is disposed, so a Dispose that leads back into this
    // cache cannot disturb the loop. The clear that follows puts the moved-from vector into a
    // known empty state.
    auto listeners = std::move(_keyListeners);
    _keyListeners.clear();
    for (const auto& listener : listeners)
        if (listener) listener->Dispose();
    // Forgetting the tree makes the next InitializeDez install the listeners again, even on the
    // same tree.
    _keyListenersTree.reset();
}

// Sets up the computed paths, their dependencies and the per-key listeners, then writes the
// record. It needs _dezTree to be set, and it can run more than once on the same tree.
void GameDataCache::InitializeDez() {
    auto& tree = *_dezTree;
    // The getters are stored in the tree, which may outlive the cache. They hold this weak handle
    // instead of a plain this pointer.
    const std::weak_ptr<GameDataCache*> alive = _alive;
    // Each getter reads the cache at the time of reading, and nothing once it is gone.
    auto computed = [&tree, alive](const DezPath& path, auto read) {
        using T = decltype(read(std::declval<const GameDataCache&>()));
        // The value type T is taken from what the read function returns. The delegate captures its
        // state by value because it runs long after this method has returned; the empty second
        // delegate means no setter is supplied.
        tree.SetComputedData<T>(path, Delegate<T()>([alive, read]() -> T {
                                    auto self = alive.lock();
                                    // Once the cache is gone, the getter returns the type's
                                    // default value, such as 0 or false.
                                    return self && *self ? read(**self) : T{};
                                }),
                                Delegate<void(T)>());
    };
    computed(Dez_Computed_NextLevelExperience(), [](const GameDataCache& c) { return c.GetNextLevelExperience(); });
    computed(Dez_Computed_MaxVitality(), [](const GameDataCache& c) { return c.GetMaxVitality(); });
    computed(Dez_Computed_MaxGold(), [](const GameDataCache& c) { return c.GetMaxGold(); });
    // This maximum comes from the config alone, so the cache argument is unused. The config is
    // fetched on every read, and without one the maximum is 0.
    computed(Dez_Computed_MaxRing(), [](const GameDataCache&) {
        auto config = PlayerConfig::Default();
        return config ? config->CurrencyBankingMax : 0;
    });
    computed(Dez_Computed_MaxGoldCat(), [](const GameDataCache& c) { return c.GetMaxGoldCat(); });
    computed(Dez_Computed_MaxRingCat(), [](const GameDataCache& c) { return c.GetMaxRingCat(); });
    computed(Dez_Computed_IsChallengeCatMaxReached(), [](const GameDataCache& c) { return c.IsChallengeCatMaxReached(); });
    computed(Dez_Computed_HasTutorialLevel(), [](const GameDataCache& c) { return c.HasTutorialLevel(); });
    computed(Dez_Computed_ExperienceValueRate(),
             [](const GameDataCache& c) { return Rate(c._data->Experience, c.GetNextLevelExperience()); });
    computed(Dez_Computed_GoldValueRate(), [](const GameDataCache& c) { return Rate(c._data->Gold, c.GetMaxGold()); });
    // Uses the same maximum as the MaxRing path above; keep the two in step, or the rate will not
    // match the maximum shown beside it.
    computed(Dez_Computed_RingValueRate(), [](const GameDataCache& c) {
        auto config = PlayerConfig::Default();
        return Rate(c._data->Ring, config ? config->CurrencyBankingMax : 0);
    });

    // Each mapping names a source path and the computed paths that depend on it. A getter does not
    // reveal what it reads, so a new computed value that depends on a record field needs its own
    // entry here.
    tree.AddMappings(VARNIK_FIELD_PATH(CharacterLevel),
                     {Dez_Computed_NextLevelExperience(), Dez_Computed_MaxVitality(), Dez_Computed_MaxGold(),
                      Dez_Computed_MaxRing(), Dez_Computed_MaxGoldCat(), Dez_Computed_MaxRingCat(),
                      Dez_Computed_IsChallengeCatMaxReached()});
    // The challenge limit depends on the chest's count as well as on the level, so it is listed
    // under both sources.
    tree.AddMappings(VARNIK_FIELD_PATH(ChallengeChest) + ChestStateFields::Times, {Dez_Computed_IsChallengeCatMaxReached()});
    tree.AddMappings(VARNIK_FIELD_PATH(Experience), {Dez_Computed_ExperienceValueRate()});
    // A rate has two inputs, amount and maximum, and is mapped from both. A level change thus
    // leads to the next-level experience and from there to the experience rate, even if the
    // experience itself did not move.
    tree.AddMappings(Dez_Computed_NextLevelExperience(), {Dez_Computed_ExperienceValueRate()});
    tree.AddMappings(VARNIK_FIELD_PATH(Gold), {Dez_Computed_GoldValueRate()});
    tree.AddMappings(Dez_Computed_MaxGold(), {Dez_Computed_GoldValueRate()});
    tree.AddMappings(VARNIK_FIELD_PATH(Ring), {Dez_Computed_RingValueRate()});
    tree.AddMappings(Dez_Computed_MaxRing(), {Dez_Computed_RingValueRate()});

    // The per-key listeners go into a tree once: installing them at every
    // login would write each per-key path once more per login.
    if (_keyListenersTree.lock() != _dezTree) {
        // An expired weak pointer locks to null, which also differs from the current tree, so a
        // destroyed tree counts as a change. Listeners on the former tree are released before new
        // ones are made.
        DisposeKeyListeners();
        // Must come after DisposeKeyListeners, which resets this field. In the other order the
        // tree would be forgotten and every later call would install the listeners again.
        _keyListenersTree = _dezTree;
        // The callbacks hold the tree weakly, so a listener kept by the cache does not prolong the
        // tree's life.
        const std::weak_ptr<DezTree> weakTree = _dezTree;
        // Installs one listener that hands each item of a list to a write function. The tag
        // argument is never read; its type alone tells the template what the list holds.
        auto perKey = [&](const DezPath& listPath, auto tag, auto write) {
            using T = decltype(tag);
            auto list = DezTreeExtensions::AsDezListeners<T>(_dezTree, listPath);
            auto each = DezExtensions::Each<T>(list);
            // The weak tree and the write function are captured by value, since the callback
            // outlives this block. If the tree is gone, the item is dropped.
            each->Subscribe(Delegate<void(T)>([weakTree, write](T item) {
                if (auto t = weakTree.lock()) write(*t, item);
            }));
            // Kept so that DisposeKeyListeners can release it later.
            _keyListeners.push_back(each);
        };
        perKey(VARNIK_FIELD_PATH(Pets), std::shared_ptr<PlayerPetItem>(),
               [](DezTree& t, const std::shared_ptr<PlayerPetItem>& pet) {
                   // Gives each pet an entry named after its key, so a view can watch one pet
                   // without watching the whole list. The change action for pets writes the same
                   // entry.
                   if (pet && UsableKey(pet->Pet)) t.SetData(Dez_Mapped_Pets() + pet->Pet, pet);
               });
        perKey(VARNIK_FIELD_PATH(CustomDatas), std::shared_ptr<KeyValueItem>(),
               [](DezTree& t, const std::shared_ptr<KeyValueItem>& item) {
                   // The value text, as the change hook writes it.
                   if (item && UsableKey(item->Key)) t.SetData(Dez_Mapped_CustomDatas() + item->Key, item->Value);
               });
        // The record lists only the triggers that are switched off, so being in this list means
        // false. A key that is not listed gets no entry from here.
        perKey(VARNIK_FIELD_PATH(DisabledClientGlobalTriggers), Tessil::String(), [](DezTree& t, const Tessil::String& key) {
            // The enabled flag, as the change hook writes it: these are off.
            if (UsableKey(key)) t.SetData(Dez_Mapped_GlobalTriggers() + key, false);
        });
        // Being in the list means the system is open, so the entry is simply true. Enum values
        // have names rather than free text, hence no key check.
        perKey(VARNIK_FIELD_PATH(OpenedGameSystem), GameSystemEnum(), [](DezTree& t, GameSystemEnum system) {
            t.SetData(Dez_Mapped_OpenSystems() + MemberName(system), true);
        });
    }

    // Comes last on purpose: the computed paths, mappings and listeners are in place by then, so
    // this write of the whole record can reach them. Written earlier, the lists could pass by
    // before anything was listening.
    tree.SetDataDeep(Dez_GameData(), _data);
}

// ---- tree actions ----

void GameDataCache::TreeAction(const Proto::CurrencyUpdateNotify& n) {
    // The TreeAction overloads use _dezTree without a check, so one must be attached before any of
    // them is called. UpdateData gets only a path and no value, so the record must already hold
    // the new amount.
    switch (n.CurrencyType) {
        case CurrencyTypes::Experience: _dezTree->UpdateData(VARNIK_FIELD_PATH(Experience)); break;
        case CurrencyTypes::Vitality: _dezTree->UpdateData(VARNIK_FIELD_PATH(Vitality)); break;
        case CurrencyTypes::Gold: _dezTree->UpdateData(VARNIK_FIELD_PATH(Gold)); break;
        case CurrencyTypes::Diamond: _dezTree->UpdateData(VARNIK_FIELD_PATH(Diamond)); break;
        case CurrencyTypes::Star: _dezTree->UpdateData(VARNIK_FIELD_PATH(Star)); break;
        case CurrencyTypes::Ring: _dezTree->UpdateData(VARNIK_FIELD_PATH(Ring)); break;
        // The one currency here whose field has a different name: Rank is kept in BattleRank.
        case CurrencyTypes::Rank: _dezTree->UpdateData(VARNIK_FIELD_PATH(BattleRank)); break;
        // Other currency types have no path to refresh here and are passed over.
        default: break;
    }
}

void GameDataCache::TreeAction(const Proto::PlayerNameUpdateNotify&) { _dezTree->UpdateData(VARNIK_FIELD_PATH(PlayerName)); }

void GameDataCache::TreeAction(const Proto::LevelStateNotify& n) {
    // Refreshes just this level's entry. Both the item and its key are tested, as the key becomes
    // the last part of the path.
    if (n.Item && UsableKey(n.Item->Level)) _dezTree->UpdateData(Dez_Mapped_Levels() + n.Item->Level);
}

void GameDataCache::TreeAction(const Proto::LevelPlayingStateNotify&) {
    // The message does not say which of these fields changed, so all five are refreshed together.
    _dezTree->UpdateData(VARNIK_FIELD_PATH(CurrentLevel));
    _dezTree->UpdateData(VARNIK_FIELD_PATH(IsLevelStarted));
    _dezTree->UpdateData(VARNIK_FIELD_PATH(IsBattleStarted));
    _dezTree->UpdateData(VARNIK_FIELD_PATH(LevelStartTime));
    _dezTree->UpdateData(VARNIK_FIELD_PATH(PlayingEndTime));
}

void GameDataCache::TreeAction(const Proto::LevelAddNotify& n) {
    if (UsableKey(n.Key)) _dezTree->UpdateData(Dez_Mapped_Levels() + n.Key);
}

void GameDataCache::TreeAction(const Proto::StoryRewardUpdateNotify& n) {
    if (UsableKey(n.RewardKey)) _dezTree->UpdateData(Dez_Mapped_StoryRewards() + n.RewardKey);
}

void GameDataCache::TreeAction(const Proto::PetItemNotify& n) {
    // Passes the item itself with SetData, because the entry under the mapped path holds its own
    // value, as the per-key listener writes it.
    if (n.Item && UsableKey(n.Item->Pet)) _dezTree->SetData(Dez_Mapped_Pets() + n.Item->Pet, n.Item);
}

void GameDataCache::TreeAction(const Proto::MagicItemStateNotify&) { _dezTree->UpdateData(VARNIK_FIELD_PATH(MagicItems)); }

// The deck's enum name doubles as the field name in the record: AttackA refreshes the AttackA path
// under GameData. The two sets of names must stay equal for this to reach the field.
void GameDataCache::TreeAction(const Proto::PetEquipNotify& n) { _dezTree->UpdateData(Dez_GameData() + MemberName(n.CardDeck)); }

void GameDataCache::TreeAction(const Proto::ProfessionUnlockNotify&) {
    _dezTree->UpdateData(VARNIK_FIELD_PATH(CharacterAbility));
}

void GameDataCache::TreeAction(const Proto::ProfessionNotify& n) { _dezTree->UpdateData(Dez_GameData() + MemberName(n.CardDeck)); }

void GameDataCache::TreeAction(const Proto::CardDeckNotify& n) {
    // Only the attack decks have a selection to refresh; for any other deck this does nothing.
    switch (n.CardDeck) {
        case CardDeckTypes::AttackA:
        case CardDeckTypes::AttackB:
        case CardDeckTypes::AttackC:
        case CardDeckTypes::AttackD:
        case CardDeckTypes::AttackE: _dezTree->UpdateData(VARNIK_FIELD_PATH(SelectedAttackCardDeck)); break;
        default: break;
    }
}

void GameDataCache::TreeAction(const Proto::ChestStateNotify& n) {
    // Each handled chest type has its own field in the record, and a type without a case refreshes
    // nothing. A new chest type needs a case here for its views to follow changes.
    switch (n.Type) {
        case ChestTypes::Timer: _dezTree->UpdateData(VARNIK_FIELD_PATH(TimerChest)); break;
        case ChestTypes::Challenge: _dezTree->UpdateData(VARNIK_FIELD_PATH(ChallengeChest)); break;
        case ChestTypes::GoldBuying: _dezTree->UpdateData(VARNIK_FIELD_PATH(GoldBuyingChest)); break;
        case ChestTypes::Ring: _dezTree->UpdateData(VARNIK_FIELD_PATH(RingChest)); break;
        default: break;
    }
}

// Server time has a path of its own and is not addressed as a field of the record.
void GameDataCache::TreeAction(const Proto::ServerTimeUpdateNotify&) { _dezTree->UpdateData(Dez_ServerTimePath()); }

void GameDataCache::TreeAction(const Proto::CustomDataNotify& n) {
    // Writes the value text, the same form the listener on CustomDatas uses, so readers of the
    // entry meet one type whichever side wrote last.
    if (UsableKey(n.Key)) _dezTree->SetData(Dez_Mapped_CustomDatas() + n.Key, n.Value);
}

void GameDataCache::TreeAction(const Proto::ClientGlobalTriggerNotify& n) {
    // Writes the enabled flag as it comes, so this can turn an entry back to true, whereas the
    // listener on the disabled list only writes false.
    if (UsableKey(n.Key)) _dezTree->SetData(Dez_Mapped_GlobalTriggers() + n.Key, n.Enabled);
}

void GameDataCache::TreeAction(const Proto::GoldCatStateNotify&) { _dezTree->UpdateData(VARNIK_FIELD_PATH(GoldCat)); }
void GameDataCache::TreeAction(const Proto::RingCatStateNotify&) { _dezTree->UpdateData(VARNIK_FIELD_PATH(RingCat)); }
void GameDataCache::TreeAction(const Proto::ProtectionCatStateNotify&) {
    _dezTree->UpdateData(VARNIK_FIELD_PATH(ProtectionCat));
}

void GameDataCache::TreeAction(const Proto::HotpotSlotStateNotify& n) {
    // The index becomes the last path segment, so a message for slot 2 refreshes that entry and
    // leaves its siblings alone.
    _dezTree->UpdateData(VARNIK_FIELD_PATH(HotpotSlots) + n.Index);
}

void GameDataCache::TreeAction(const Proto::CookingSlotStateNotify& n) {
    _dezTree->UpdateData(VARNIK_FIELD_PATH(CookingSlots) + n.Index);
}

void GameDataCache::TreeAction(const Proto::RefreshBattleNotify&) { _dezTree->UpdateData(VARNIK_FIELD_PATH(CurrentBattleMatch)); }

void GameDataCache::TreeAction(const Proto::RefreshBattlePriceNotify&) {
    // Covers the three fields that UpdateRefreshBattleTimes stores together, so gold, reset time
    // and count are refreshed as one set.
    _dezTree->UpdateData(VARNIK_FIELD_PATH(RefreshBattleGold));
    _dezTree->UpdateData(VARNIK_FIELD_PATH(RefreshBattleResetTime));
    _dezTree->UpdateData(VARNIK_FIELD_PATH(RefreshBattleTimes));
}

void GameDataCache::TreeAction(const Proto::BattleNotify&) { _dezTree->UpdateData(VARNIK_FIELD_PATH(BattleNotifyItems)); }
void GameDataCache::TreeAction(const Proto::CharacterLevelUpNotify&) { _dezTree->UpdateData(VARNIK_FIELD_PATH(CharacterLevel)); }
// A revenge change alters items inside the notice list, so it refreshes the same path as a newly
// added notice.
void GameDataCache::TreeAction(const Proto::RevengeStateNotify&) { _dezTree->UpdateData(VARNIK_FIELD_PATH(BattleNotifyItems)); }
void GameDataCache::TreeAction(const Proto::BattleProtectEndTimeNotify&) {
    _dezTree->UpdateData(VARNIK_FIELD_PATH(BattleProtectEndTime));
}

void GameDataCache::TreeAction(const Proto::ShopCardItemNotify& n) {
    // Refreshes one shop entry by index instead of the whole list.
    _dezTree->UpdateData(VARNIK_FIELD_PATH(ShopCardItems) + n.Index);
}

void GameDataCache::TreeAction(const Proto::EquipPetOpenSlotNotify&) {
    _dezTree->UpdateData(VARNIK_FIELD_PATH(EquipPetAttackSlots));
}

void GameDataCache::TreeAction(const Proto::OpenGameSystemNotify& n) {
    // Builds the path from the enum name exactly as the OpenedGameSystem listener does, so both
    // write the same entry. The message stands for an opening, hence the fixed true.
    _dezTree->SetData(Dez_Mapped_OpenSystems() + MemberName(n.GameSystem), true);
}

}  // namespace Varnik::Model
