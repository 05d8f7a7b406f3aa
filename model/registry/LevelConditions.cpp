/*
 * Answers, for each kind of level condition, how much is required and how much the player has. The
 * requirement comes from the condition's own fields or is a fixed 1, while the current count is
 * read from the player data cache at each call, so nothing here needs refreshing when the player
 * progresses. The base class compares the two numbers and derives the rate from them. Kinds whose
 * answer is yes or no use 1 and 0, which lets the same comparison serve them.
 */
#include "model/registry/LevelConditions.h"

#include <algorithm>

#include "framework/core/base/Format.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/player/GameData.h"
#include "model/player/IGameDataCache.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {

// The player's record; null before it has arrived. The kinds count nothing
// until then rather than failing.
const GameData* DataOf(IGameDataCache* cache) { return cache ? cache->Data().get() : nullptr; }

// The pointer to member picks the counter, so one function with one set of null checks serves all
// eight counted kinds. A record without Stats counts as 0.
int32_t StatOf(IGameDataCache* cache, int32_t PlayerBriefInfo::*counter) {
    const GameData* data = DataOf(cache);
    if (!data || !data->Stats) return 0;
    return (*data->Stats).*counter;
}

int32_t CountByRare(IGameDataCache* cache, RareValue rare) {
    if (!cache) return 0;
    return CountOf(cache->GetPetsByRare(rare).size());
}

// Takes any number of arguments, unlike the base's description, which passes only valueRequired.
// The order of args is the order in which the description's placeholders refer to them.
std::string FormatDescription(const std::shared_ptr<ClientTextInfo>& text, std::initializer_list<Tessil::FormatArg> args) {
    if (!text || text->Description.IsNullOrEmpty()) return {};
    return Tessil::Fmt::FormatSafeArray(text->Description.view(), args.begin(), args.size());
}

}  // namespace

int32_t LvCondition_Empty::GetNumRequired(IGameDataCache*) { return 1; }
int32_t LvCondition_Empty::GetNumCurrent(IGameDataCache*) { return 1; }

int32_t LvCondition_SystemOpen::GetNumRequired(IGameDataCache*) { return 1; }
int32_t LvCondition_SystemOpen::GetNumCurrent(IGameDataCache* dataCache) {
    return dataCache && dataCache->IsGameSystemOpened(System) ? 1 : 0;
}
// valueRequired is ignored: the system's name is the only argument, so it takes the first
// placeholder, where other kinds have the required value.
std::string LvCondition_SystemOpen::GetTextDescription(const Tessil::String&) {
    std::string system;
    auto member = ClientTextInfo::GetTextInfoByEnumValue(System);
    // Falls back to the enum member's own name when there is no text record or its Text is null; a
    // Text that is empty but not null is used as it stands.
    if (member && !member->Text.IsNull())
        system = member->Text.str();
    else
        system = Tessil::ClassOf<GameSystemEnum>().EnumName(static_cast<int64_t>(System));
    return FormatDescription(GetTextInfo(), {Tessil::FormatArg(system)});
}

int32_t LvCondition_CharacterLevel::GetNumRequired(IGameDataCache*) { return Level; }
int32_t LvCondition_CharacterLevel::GetNumCurrent(IGameDataCache* dataCache) {
    const GameData* data = DataOf(dataCache);
    return data ? data->CharacterLevel : 0;
}

int32_t LvCondition_RankValue::GetNumRequired(IGameDataCache*) { return Rank; }
int32_t LvCondition_RankValue::GetNumCurrent(IGameDataCache* dataCache) {
    const GameData* data = DataOf(dataCache);
    return data ? data->BattleRank : 0;
}

int32_t LvCondition_RankLevel::GetNumRequired(IGameDataCache*) { return Level; }
int32_t LvCondition_RankLevel::GetNumCurrent(IGameDataCache* dataCache) {
    // A null cache throws here, whereas the other kinds that read the cache count 0 for it. The
    // base's TestCondition and GetRate both reach this call, so they throw too.
    if (!dataCache) throw Tessil::NullReferenceException("data is null");
    return dataCache->GetRankLevel();
}

// Defines both counts of a kind whose target is Times and whose progress is one field of
// PlayerBriefInfo. With Times 5 and a counter of 3 the test fails and the rate is 0.6.
#define VARNIK_COUNTED_CONDITION(Kind, Counter)                                           \
    int32_t Kind::GetNumRequired(IGameDataCache*) { return Times; }                        \
    int32_t Kind::GetNumCurrent(IGameDataCache* dataCache) {                               \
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

int32_t LvCondition_PetObtain::GetNumRequired(IGameDataCache*) { return 1; }
// Owning the pet is all that matters; its level plays no part.
int32_t LvCondition_PetObtain::GetNumCurrent(IGameDataCache* dataCache) {
    return dataCache && dataCache->GetPetItem(Pet) ? 1 : 0;
}
std::string LvCondition_PetObtain::GetTextDescription(const Tessil::String& valueRequired) {
    auto text = GetTextInfo();
    // Checked before the name is looked up, so a kind without a description costs no pet lookup.
    if (!text || text->Description.IsNullOrEmpty()) return {};
    const std::string name = PetInfo::GetPetName(Pet);
    return FormatDescription(text, {Tessil::FormatArg(valueRequired), Tessil::FormatArg(name)});
}
std::shared_ptr<PetInfo> LvCondition_PetObtain::GetPetObject() const { return ModelData::Get<PetInfo>(Pet); }

int32_t LvCondition_PetLevelReach::GetNumRequired(IGameDataCache*) { return Level; }
int32_t LvCondition_PetLevelReach::GetNumCurrent(IGameDataCache* dataCache) {
    if (!dataCache) return 0;
    auto pet = dataCache->GetPetItem(Pet);
    // A pet the player does not own counts as level 0, so a condition with Level 0 is met even
    // without the pet.
    return pet ? pet->Level : 0;
}
std::string LvCondition_PetLevelReach::GetTextDescription(const Tessil::String& valueRequired) {
    auto text = GetTextInfo();
    if (!text || text->Description.IsNullOrEmpty()) return {};
    const std::string name = PetInfo::GetPetName(Pet);
    // The level goes in third, from the condition's own field, so the text can show it whatever
    // the caller passes as valueRequired.
    return FormatDescription(text, {Tessil::FormatArg(valueRequired), Tessil::FormatArg(name), Tessil::FormatArg(Level)});
}
std::shared_ptr<PetInfo> LvCondition_PetLevelReach::GetPetObject() const { return ModelData::Get<PetInfo>(Pet); }

int32_t LvCondition_PetsObtain::GetNumRequired(IGameDataCache*) { return Times; }
int32_t LvCondition_PetsObtain::GetNumCurrent(IGameDataCache* dataCache) {
    const GameData* data = DataOf(dataCache);
    // Counts the entries of Pets as they are, null ones included, while the highest-level kind
    // below skips nulls.
    return data ? CountOf(data->Pets.size()) : 0;
}

int32_t LvCondition_PetsRareObtain::GetNumRequired(IGameDataCache*) { return Times; }
int32_t LvCondition_PetsRareObtain::GetNumCurrent(IGameDataCache* dataCache) {
    return CountByRare(dataCache, RareValue::Rare);
}

int32_t LvCondition_PetsEpicObtain::GetNumRequired(IGameDataCache*) { return Times; }
int32_t LvCondition_PetsEpicObtain::GetNumCurrent(IGameDataCache* dataCache) {
    return CountByRare(dataCache, RareValue::Epic);
}

int32_t LvCondition_PetsLegendObtain::GetNumRequired(IGameDataCache*) { return Times; }
int32_t LvCondition_PetsLegendObtain::GetNumCurrent(IGameDataCache* dataCache) {
    return CountByRare(dataCache, RareValue::Legend);
}

int32_t LvCondition_PetsMaxLevel::GetNumRequired(IGameDataCache*) { return Times; }
// Gives the highest level among the pets, not a number of pets, so Times acts here as a level:
// with Times 7, pets at levels 3, 7 and 5 meet the condition through the second alone.
int32_t LvCondition_PetsMaxLevel::GetNumCurrent(IGameDataCache* dataCache) {
    const GameData* data = DataOf(dataCache);
    if (!data) return 0;
    bool any = false;
    int32_t highest = 0;
    for (const auto& pet : data->Pets) {
        if (!pet) continue;
        // The first pet sets the value instead of being compared with the starting 0; that 0
        // remains only when there is no pet to look at.
        highest = any ? std::max(highest, pet->Level) : pet->Level;
        any = true;
    }
    return highest;
}

// The requirement is the length of the list, so the condition is met only when every listed pet is
// equipped. An empty list requires 0 and is met by anyone.
int32_t LvCondition_PetsEquip::GetNumRequired(IGameDataCache*) { return CountOf(Pets.size()); }
int32_t LvCondition_PetsEquip::GetNumCurrent(IGameDataCache* dataCache) {
    if (!dataCache) return 0;
    int32_t count = 0;
    // A key listed twice is counted twice, here and in the requirement: for the list A, B, A with
    // only A equipped the count is 2 of 3.
    for (const auto& key : Pets)
        if (dataCache->IsPetEquiped(key)) ++count;
    return count;
}

}  // namespace Varnik::Model
