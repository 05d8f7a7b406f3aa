#pragma once
// What the screens ask of the loaded definitions: pets, level series, main
// and side levels, story rewards and loading tips. The data module offers
// itself to the global mapper under this interface when it starts; every
// answer comes from the definition store that was read last.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/base/String.h"
#include "framework/core/data/DataCollection.h"
#include "model/definitions/PetInfo.h"
#include "model/player/PlayerItems.h"
#include "model/registry/Levels.h"

namespace Varnik::App {

class IDataService {
public:
    virtual ~IDataService() = default;

    // The pet of that key in "Pet"; none when absent.
    virtual std::shared_ptr<Model::PetInfo> GetPetCard(const Tessil::String& key) = 0;
    // The pets of "Pet" that are enabled and not abandoned, in collection order.
    virtual std::vector<std::shared_ptr<Model::PetInfo>> PetInfos() = 0;
    // The ordered pet list (rarity, then unlock rank level) without the pets
    // whose data id is listed.
    virtual std::vector<std::shared_ptr<Model::PetInfo>> GetPetInfosExceptWith(
        const std::vector<Tessil::String>& exceptKeys) = 0;
    virtual std::shared_ptr<Tessil::DataCollection> MainLevelData() = 0;
    virtual std::shared_ptr<Tessil::DataCollection> StoryRewardData() = 0;
    virtual std::vector<std::shared_ptr<Model::LevelSeries>> Series() = 0;
    // Position of the level in its series' levels; -1 when the level, its
    // series or the entry is missing.
    virtual int32_t GetLevelIndexInSeries(const Tessil::String& levelKey) = 0;
    // Position in "MainLevel", -1 when absent; an absent or empty key is an
    // argument error.
    virtual int32_t GetMainLevelIndex(const Tessil::String& levelKey) = 0;
    virtual std::shared_ptr<Model::LevelSeries> GetLevelSeries(const Tessil::String& levelKey) = 0;
    // The level's series key; none when the level is absent.
    virtual Tessil::String GetLevelSeriesKey(const Tessil::String& levelKey) = 0;
    // Position in "LevelSeries"; -1 for an absent or empty key and for an
    // absent series.
    virtual int32_t GetLevelSeriesIndex(const Tessil::String& seriesKey) = 0;
    // Sorts by CompareSideLevel of the items' levels.
    virtual void SortSideLevel(std::vector<std::shared_ptr<Model::PlayerLevelItem>>& list) = 0;
    virtual int32_t CompareSideLevel(const std::shared_ptr<Model::PlayerLevelItem>& levelItem1,
                                     const std::shared_ptr<Model::PlayerLevelItem>& levelItem2) = 0;
    // By series position, then by position in the series: 1 when the first
    // level lies later, -1 when earlier, 0 when equal or either is missing.
    virtual int32_t CompareSideLevel(const Tessil::String& levelKey1, const Tessil::String& levelKey2) = 0;
    // The text of a random loading tip; empty when there is none.
    virtual Tessil::String GetRandomLoadingTips() = 0;
};

}  // namespace Varnik::App
