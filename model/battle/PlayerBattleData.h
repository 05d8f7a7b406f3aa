#pragma once
// The game server's battle record of one player: the pets and defence set-ups
// that opponents meet, rank, online and match state, the running challenge,
// protection, the gold, rings and hotpots at stake with what has been lost,
// and the battle notices. The client only carries it.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/HotpotBattleItem.h"
#include "model/battle/PlayerDefenseInfo.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelBase.h"

namespace Tessil::Helpers {
class PlatformRandom;
}

namespace Varnik::Model {

// HotpotLost is compared with the character level's hotpot-loss limit.
#define VARNIK_FIELDS_PlayerBattleData(F)                                 \
    F(int64_t, Id, 0)                                                     \
    F(Tessil::String, PlayerName)                                         \
    F(int32_t, CharacterLevel, 0)                                         \
    F(std::vector<std::shared_ptr<PlayerPetItem>>, Pets)                  \
    F(CardProfession, Profession, CardProfession::Neutral)                \
    F(std::shared_ptr<PlayerDefenseInfo>, DefenseLevelSetup)              \
    F(std::vector<std::shared_ptr<PlayerDefenseInfo>>, DefenseInfos)      \
    F(int32_t, BattleRank, 0)                                             \
    F(bool, IsOnline, false)                                              \
    F(int64_t, ChallengingPlayerId, 0)                                    \
    F(Tessil::String, ChallengingName)                                    \
    F(std::shared_ptr<BattleBriefInfo>, ChallengingBrief)                 \
    F(Tessil::DateTime, ChallengingEndTime)                               \
    F(Tessil::DateTime, ProtectingEndTime)                                \
    F(int32_t, Gold, 0)                                                   \
    F(int32_t, GoldLost, 0)                                               \
    F(int32_t, GoldLostMax, 0)                                            \
    F(int32_t, Ring, 0)                                                   \
    F(int32_t, RingLost, 0)                                               \
    F(int32_t, RingLostMax, 0)                                            \
    F(std::vector<std::shared_ptr<HotpotBattleItem>>, Hotpots)            \
    F(int32_t, HotpotLost, 0)                                             \
    F(std::vector<std::shared_ptr<BattleNotifyItem>>, NotifyItems)        \
    F(int32_t, DefendTimes, 0)                                            \
    F(bool, CanBeMatch, false)
class PlayerBattleData : public Tessil::Object {
    TESSIL_RECORD(PlayerBattleData, Tessil::Object, VARNIK_FIELDS_PlayerBattleData)

    // A pet key with the number of times it stands in the counted lists.
    using PetCount = std::pair<Tessil::String, int32_t>;

    // The counts of one side's pets over the notices. Nothing is counted until
    // a walk begins; each begin() counts afresh over the notices as they then
    // are and yields the keys in the order they were first met.
    class PetCounts {
    public:
        class iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using difference_type = std::ptrdiff_t;
            using value_type = PetCount;

            iterator() = default;
            const PetCount& operator*() const { return (*_items)[_index]; }
            const PetCount* operator->() const { return &(*_items)[_index]; }
            iterator& operator++() {
                ++_index;
                return *this;
            }
            void operator++(int) { ++_index; }
            friend bool operator==(const iterator& i, std::default_sentinel_t) noexcept {
                return !i._items || i._index >= i._items->size();
            }

        private:
            friend class PetCounts;
            explicit iterator(std::shared_ptr<const std::vector<PetCount>> items) : _items(std::move(items)) {}
            std::shared_ptr<const std::vector<PetCount>> _items;
            std::size_t _index = 0;
        };

        PetCounts(const PlayerBattleData& data, BattleSides side) : _data(&data), _side(side) {}
        iterator begin() const { return iterator(std::make_shared<const std::vector<PetCount>>(Count())); }
        std::default_sentinel_t end() const noexcept { return {}; }
        // The counts as of now. Fails with an argument-null error for a null
        // key in a counted list.
        std::vector<PetCount> Count() const;

    private:
        const PlayerBattleData* _data;
        BattleSides _side;
    };

    // The gold lost over all notices (their negative GoldMod), saturating.
    int32_t CountTotalGoldLost() const;
    // The notices that carry a hotpot, whatever their type.
    int32_t CountTotalHotpotLost() const;
    // HotpotLost has reached the MaxGrabbedHotpotCount of the character level's
    // configuration; false when the level has no configuration entry.
    bool IsHotpotLostMaxReached() const;
    // Lists here are never absent (an absent list reads and exchanges as
    // empty), so there is nothing to restore.
    void EnsureDataValid() noexcept {}

    // A random set-up among the PlayerDefenseLevelCountElected ones with the
    // most towers (one draw); null without a match configuration, with an
    // elected count of 0 or less, or with fewer set-ups than it.
    std::shared_ptr<PlayerDefenseInfo> GetRandomDefenseInfo(Tessil::Helpers::PlatformRandom& rnd) const;
    // A random set-up of the upper half by tower count; no draw when one is left.
    std::shared_ptr<PlayerDefenseInfo> GetRandomDefenseInfoHigher(Tessil::Helpers::PlatformRandom& rnd) const;
    // The set-up of that level with the most towers (the earliest on ties).
    std::shared_ptr<PlayerDefenseInfo> GetDefenseInfo(const Tessil::String& levelKey) const;

    // How often each pet stood on stage or was defeated on that side.
    PetCounts GetOnStagePetsInNotifyItems(BattleSides side) const { return PetCounts(*this, side); }
    // Lowers the Strengthen of each pet by its defence appearances (to Level
    // minus the count, at least 0). The list holds the very pet records of Pets.
    std::vector<std::shared_ptr<PlayerPetItem>> FixStrengthenPets() const;
};
TESSIL_FIELD_NAMES(PlayerBattleDataFields, VARNIK_FIELDS_PlayerBattleData)

}  // namespace Varnik::Model
