#include "model/registry/LevelConditions.h"

#include <algorithm>

#include "framework/core/base/Format.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/player/GameDataCache.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {

// The player's record; null before it has arrived. The kinds count nothing
// until then rather than failing.
const GameData* DataOf(GameDataCache* cache) { return cache ? cache->Data().get() : nullptr; }

int32_t StatOf(GameDataCache* cache, int32_t PlayerBriefInfo::*counter) {
    const GameData* data = DataOf(cache);
    if (!data || !data->Stats) return 0;
    return (*data->Stats).*counter;
}

int32_t CountByRare(GameDataCache* cache, RareValue rare) {
    if (!cache) return 0;
    return CountOf(cache->GetPetsByRare(rare).size());
}

std::string FormatDescription(const std::shared_ptr<ClientTextInfo>& text, std::initializer_list<Tessil::FormatArg> args) {
    if (!text || text->Description.IsNullOrEmpty()) return {};
    return Tessil::Fmt::FormatSafeArray(text->Description.view(), args.begin(), args.size());
}

}  // namespace

int32_t LvCondition_Empty::GetNumRequired(GameDataCache*) { return 1; }
int32_t LvCondition_Empty::GetNumCurrent(GameDataCache*) { return 1; }

int32_t LvCondition_SystemOpen::GetNumRequired(GameDataCache*) { return 1; }
int32_t LvCondition_SystemOpen::GetNumCurrent(GameDataCache* dataCache) {
    return dataCache && dataCache->IsGameSystemOpened(System) ? 1 : 0;
}
std::string LvCondition_SystemOpen::GetTextDescription(const Tessil::String&) {
    std::string system;
    auto member = ClientTextInfo::GetTextInfoByEnumValue(System);
    if (member && !member->Text.IsNull())
        system = member->Text.str();
    else
        system = Tessil::ClassOf<GameSystemEnum>().EnumName(static_cast<int64_t>(System));
    return FormatDescription(GetTextInfo(), {Tessil::FormatArg(system)});
}

int32_t LvCondition_CharacterLevel::GetNumRequired(GameDataCache*) { return Level; }
int32_t LvCondition_CharacterLevel::GetNumCurrent(GameDataCache* dataCache) {
    const GameData* data = DataOf(dataCache);
    return data ? data->CharacterLevel : 0;
}

int32_t LvCondition_RankValue::GetNumRequired(GameDataCache*) { return Rank; }
int32_t LvCondition_RankValue::GetNumCurrent(GameDataCache* dataCache) {
    const GameData* data = DataOf(dataCache);
    return data ? data->BattleRank : 0;
}

int32_t LvCondition_RankLevel::GetNumRequired(GameDataCache*) { return Level; }
int32_t LvCondition_RankLevel::GetNumCurrent(GameDataCache* dataCache) {
    if (!dataCache) throw Tessil::NullReferenceException("data is null");
    return dataCache->GetRankLevel();
}

#define VARNIK_COUNTED_CONDITION(Kind, Counter)                                           \
    int32_t Kind::GetNumRequired(GameDataCache*) { return Times; }                        \
    int32_t Kind::GetNumCurrent(GameDataCache* dataCache) {                               \
        return StatOf(dataCache, &PlayerBriefInfo::Counter);                              \
    }
VARNIK_COUNTED_CONDITION(LvCondition_TimesHotpotObtain, HotpotObtainTimes)
VARNIK_COUNTED_CONDITION(LvCondition_TimesHotpotGrab, HotpotGrabTimes)
VARNIK_COUNTED_CONDITION(LvCondition_TimesHotpotCook, HotpotCookTimes)
VARNIK_COUNTED_CONDITION(LvCondition_TimesBigHotpotObtain, BigHotpotObtainTimes)
VARNIK_COUNTED_CONDITION(LvCondition_TimesBigHotpotGrab, BigHotpotGrabTimes)
VARNIK_COUNTED_CONDITION(LvCondition_TimesBattle, BattleTimes)
VARNIK_COUNTED_CONDITION(LvCondition_TimesBattleWin, WinTimes)
VARNIK_COUNTED_CONDITION(LvCondition_TimesBattleWinStar3, WinStar3Times)
#undef VARNIK_COUNTED_CONDITION

int32_t LvCondition_PetObtain::GetNumRequired(GameDataCache*) { return 1; }
int32_t LvCondition_PetObtain::GetNumCurrent(GameDataCache* dataCache) {
    return dataCache && dataCache->GetPetItem(Pet) ? 1 : 0;
}
std::string LvCondition_PetObtain::GetTextDescription(const Tessil::String& valueRequired) {
    auto text = GetTextInfo();
    if (!text || text->Description.IsNullOrEmpty()) return {};
    const std::string name = PetInfo::GetPetName(Pet);
    return FormatDescription(text, {Tessil::FormatArg(valueRequired), Tessil::FormatArg(name)});
}
std::shared_ptr<PetInfo> LvCondition_PetObtain::GetPetObject() const { return ModelData::Get<PetInfo>(Pet); }

int32_t LvCondition_PetLevelReach::GetNumRequired(GameDataCache*) { return Level; }
int32_t LvCondition_PetLevelReach::GetNumCurrent(GameDataCache* dataCache) {
    if (!dataCache) return 0;
    auto pet = dataCache->GetPetItem(Pet);
    return pet ? pet->Level : 0;
}
std::string LvCondition_PetLevelReach::GetTextDescription(const Tessil::String& valueRequired) {
    auto text = GetTextInfo();
    if (!text || text->Description.IsNullOrEmpty()) return {};
    const std::string name = PetInfo::GetPetName(Pet);
    return FormatDescription(text, {Tessil::FormatArg(valueRequired), Tessil::FormatArg(name), Tessil::FormatArg(Level)});
}
std::shared_ptr<PetInfo> LvCondition_PetLevelReach::GetPetObject() const { return ModelData::Get<PetInfo>(Pet); }

int32_t LvCondition_PetsObtain::GetNumRequired(GameDataCache*) { return Times; }
int32_t LvCondition_PetsObtain::GetNumCurrent(GameDataCache* dataCache) {
    const GameData* data = DataOf(dataCache);
    return data ? CountOf(data->Pets.size()) : 0;
}

int32_t LvCondition_PetsRareObtain::GetNumRequired(GameDataCache*) { return Times; }
int32_t LvCondition_PetsRareObtain::GetNumCurrent(GameDataCache* dataCache) {
    return CountByRare(dataCache, RareValue::Rare);
}

int32_t LvCondition_PetsEpicObtain::GetNumRequired(GameDataCache*) { return Times; }
int32_t LvCondition_PetsEpicObtain::GetNumCurrent(GameDataCache* dataCache) {
    return CountByRare(dataCache, RareValue::Epic);
}

int32_t LvCondition_PetsLegendObtain::GetNumRequired(GameDataCache*) { return Times; }
int32_t LvCondition_PetsLegendObtain::GetNumCurrent(GameDataCache* dataCache) {
    return CountByRare(dataCache, RareValue::Legend);
}

int32_t LvCondition_PetsMaxLevel::GetNumRequired(GameDataCache*) { return Times; }
int32_t LvCondition_PetsMaxLevel::GetNumCurrent(GameDataCache* dataCache) {
    const GameData* data = DataOf(dataCache);
    if (!data) return 0;
    bool any = false;
    int32_t highest = 0;
    for (const auto& pet : data->Pets) {
        if (!pet) continue;
        highest = any ? std::max(highest, pet->Level) : pet->Level;
        any = true;
    }
    return highest;
}

int32_t LvCondition_PetsEquip::GetNumRequired(GameDataCache*) { return CountOf(Pets.size()); }
int32_t LvCondition_PetsEquip::GetNumCurrent(GameDataCache* dataCache) {
    if (!dataCache) return 0;
    int32_t count = 0;
    for (const auto& key : Pets)
        if (dataCache->IsPetEquiped(key)) ++count;
    return count;
}

}  // namespace Varnik::Model
