/*
 * Condenses reward pools into least and greatest amounts per kind of reward. The factories start
 * from a zeroed record and run one of the Setup methods, which widen its ranges item by item
 * through MinRule and MaxRule. Chests stop there. Hotpots fold each of their pools into a separate
 * record and sum these with Add, and their gold is scaled last, on the total. Chest pools and the
 * gold rate need the default configuration, and its absence raises an exception.
 */
#include "gui/viewmodels/RewardAssessmentVo.h"

#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/Numeric.h"
#include "model/definitions/DefinitionMath.h"
#include "model/definitions/TazenGameConfig.h"

namespace Varnik::ClientModel {

using Model::RareValue;

namespace {

// 0 is "not yet set", so it gives way to any candidate.
void MinRule(int32_t& min, int32_t candidate) {
    // Order matters once a 0 turns up: candidates 5, 3 leave 3, while 5, 0, 7 leave 7, because 0
    // undercuts 5 and then gives way to 7.
    if (min == 0 || candidate < min) min = candidate;
}
void MaxRule(int32_t& max, int32_t candidate) {
    // Maxima start at 0, so a pool with only negative candidates would still report 0.
    if (candidate > max) max = candidate;
}
void Range(int32_t& min, int32_t& max, int32_t minCandidate, int32_t maxCandidate) {
    MinRule(min, minCandidate);
    MaxRule(max, maxCandidate);
}

// The configuration every chest pool and the hotpot gold rate come from.
const Model::TazenGameConfig& RequireConfig() {
    auto config = Model::TazenGameConfig::Default();
    // Hotpots reach this check through ScaleGold even when no hotpot definition was found, so an
    // absent configuration fails there too instead of giving an empty record.
    if (!config) throw Tessil::InvalidOperationException("TazenGameConfig.Default is absent.");
    return *config;
}

// Gold times the rate in single precision, truncated toward zero; the rate
// is data, so the product saturates and NaN gives 0.
int32_t ScaleGold(int32_t gold, float rate) {
    // A gold amount of 3 at rate 1.5 gives 4.5 and then 4. Above 16777216 a float cannot hold
    // every integer, so large amounts may be rounded before they are multiplied.
    const float product = static_cast<float>(gold) * rate;
    return Tessil::SaturatingTruncate<int32_t>(product);
}

void ScaleGold(RewardAssessmentVo& vo) {
    const float rate = RequireConfig().HotpotGoldRate;
    vo.GoldMin = ScaleGold(vo.GoldMin, rate);
    vo.GoldMax = ScaleGold(vo.GoldMax, rate);
}

}  // namespace

std::shared_ptr<RewardAssessmentVo> RewardAssessmentVo::Create(const std::shared_ptr<Model::RewardPoolEx>& info) {
    auto vo = std::make_shared<RewardAssessmentVo>();
    vo->SetupRewardPoolExInfo(info);
    return vo;
}

std::shared_ptr<RewardAssessmentVo> RewardAssessmentVo::Create(const std::shared_ptr<Model::RewardPool>& info) {
    auto vo = std::make_shared<RewardAssessmentVo>();
    vo->SetupRewardPoolInfo(info);
    return vo;
}

std::shared_ptr<RewardAssessmentVo> RewardAssessmentVo::CreateHotpot(const std::shared_ptr<HotpotDetailVo>& value) {
    if (!value) throw Tessil::NullReferenceException();
    return CreateHotpot(value->Quality, value->RankLV, value->Type);
}

std::shared_ptr<RewardAssessmentVo> RewardAssessmentVo::CreateHotpot(int32_t rare, int32_t rankLV,
                                                                     Model::HotpotTypes type) {
    // All has to branch off before the scaling below, since CreateHotpotAll scales the gold itself
    // and a second pass would apply the rate twice.
    if (type == Model::HotpotTypes::All) return CreateHotpotAll(rare, rankLV);
    auto vo = std::make_shared<RewardAssessmentVo>();
    vo->SetupHotpotDetail(rare, rankLV, type);
    ScaleGold(*vo);
    return vo;
}

std::shared_ptr<RewardAssessmentVo> RewardAssessmentVo::CreateHotpotAll(int32_t rare, int32_t rankLv) {
    auto vo = std::make_shared<RewardAssessmentVo>();
    for (Model::HotpotTypes type : {Model::HotpotTypes::Ring, Model::HotpotTypes::Vitality,
                                    Model::HotpotTypes::Experience, Model::HotpotTypes::Diamond})
        vo->SetupHotpotDetail(rare, rankLv, type);
    // Scaling the sum rather than each part truncates only once: two parts of 3 gold at rate 0.5
    // give 3, where scaling them separately would give 1 + 1 = 2.
    ScaleGold(*vo);
    return vo;
}

std::shared_ptr<RewardAssessmentVo> RewardAssessmentVo::CreateChest(const std::shared_ptr<ChestDetailVo>& value) {
    if (!value) throw Tessil::NullReferenceException();
    return CreateChest(value->ChestType, value->RankLevel, value->CharacterLevel);
}

std::shared_ptr<RewardAssessmentVo> RewardAssessmentVo::CreateChest(Model::ChestTypes chestType, int32_t rankLevel,
                                                                    int32_t charLevel) {
    auto vo = std::make_shared<RewardAssessmentVo>();
    vo->SetupChestDetail(chestType, rankLevel, charLevel);
    return vo;
}

// Items are treated as alternatives, so ranges widen and do not add up: gold of 10 to 20 and of 5
// to 12 gives 5 to 20. Calling this again on the same record widens it further.
void RewardAssessmentVo::SetupRewardPoolExInfo(const std::shared_ptr<Model::RewardPoolEx>& info) {
    if (!info) return;
    for (const auto& item : info->PoolItems) {
        if (!item) continue;
        Range(HotpotMin, HotpotMax, item->HotpotMin, item->HotpotMax);
        // An item has one card count, which serves as both ends: items with 2 and 5 cards give a
        // range of 2 to 5.
        Range(CardMin, CardMax, item->PetCardCount, item->PetCardCount);
        Range(GoldMin, GoldMax, item->GoldMin, item->GoldMax);
        Range(RingMin, RingMax, item->RingMin, item->RingMax);
        Range(VitalityMin, VitalityMax, item->VitalityMin, item->VitalityMax);
        Range(ExperienceMin, ExperienceMax, item->ExperienceMin, item->ExperienceMax);
        Range(DiamondMin, DiamondMax, item->DiamondMin, item->DiamondMax);
        // The three rarity ranges are fed from a single per-item figure as well, so the maximum
        // here is the greatest of the items' minimum counts, not an upper limit on what may drop.
        Range(RCardMin, RCardMax, item->PetCardMinR, item->PetCardMinR);
        Range(SRCardMin, SRCardMax, item->PetCardMinSR, item->PetCardMinSR);
        Range(SSRCardMin, SSRCardMax, item->PetCardMinSSR, item->PetCardMinSSR);
    }
}

void RewardAssessmentVo::SetupRewardPoolInfo(const std::shared_ptr<Model::RewardPool>& info) {
    if (!info) return;
    // Borrowed pointers, gathered over all items for the rarity pass at the end; the pool behind
    // info owns the entries and must stay alive until then.
    std::vector<const Model::RewardPoolCard*> cards;
    for (const auto& item : info->PoolItems) {
        if (!item) continue;
        Range(HotpotMin, HotpotMax, item->HotpotMin, item->HotpotMax);
        for (const auto& card : item->Cards) {
            if (!card) continue;
            MinRule(CardMin, card->Min);
            MaxRule(CardMax, card->Max);
            cards.push_back(card.get());
        }
        Range(GoldMin, GoldMax, item->GoldMin, item->GoldMax);
        Range(RingMin, RingMax, item->RingMin, item->RingMax);
        Range(VitalityMin, VitalityMax, item->VitalityMin, item->VitalityMax);
        // Set inside the loop, so a pool without a single present item leaves an earlier
        // experience range as it was.
        ExperienceMin = 0;
        ExperienceMax = 0;
        Range(DiamondMin, DiamondMax, item->DiamondMin, item->DiamondMax);
    }
    // Each rarity's pair is its own entries' least minimum and greatest
    // maximum, set outright; a rarity without entries keeps its pair.
    const auto byRarity = [&cards](RareValue rare, int32_t& min, int32_t& max) {
        bool any = false;
        int32_t least = 0, greatest = 0;
        for (const auto* card : cards) {
            if (card->Rare != rare) continue;
            // The flag, not a 0, marks the first entry here, so a genuine minimum of 0 survives:
            // entries with minimum 0 and 2 give 0 for their rarity, while CardMin, gathered by
            // MinRule, ends at 2.
            if (!any || card->Min < least) least = card->Min;
            if (!any || card->Max > greatest) greatest = card->Max;
            any = true;
        }
        if (!any) return;
        min = least;
        max = greatest;
    };
    // Normal has no pair of its own; such entries count only towards CardMin and CardMax.
    byRarity(RareValue::Rare, RCardMin, RCardMax);
    byRarity(RareValue::Epic, SRCardMin, SRCardMax);
    byRarity(RareValue::Legend, SSRCardMin, SSRCardMax);
}

void RewardAssessmentVo::SetupHotpotDetail(int32_t rare, int32_t rankLV, Model::HotpotTypes type) {
    const auto info = Model::HotpotInfo::GetHotpotInfo(type, GetHotpotRare(rare));
    if (!info) return;
    // The pool lists hold one key per rank level from 1; a level of 0 or less
    // (the least one included, which rankLV - 1 would wrap to the top) is the first.
    const int32_t index = rankLV > 0 ? rankLV - 1 : 0;
    // Each pool is folded into a record of its own, then the four are summed.
    const auto a = Create(info->GetRewardPoolA(index));
    const auto b = Create(info->GetRewardPoolB(index));
    const auto c = Create(info->GetRewardPoolC(index));
    const auto d = Create(info->GetRewardPoolD(index));
    // The pools add up instead of competing: gold of 10 to 20 in one and 5 to 30 in another gives
    // 15 to 50, where folding both into one record would give 5 to 30. Adding to this record also
    // lets CreateHotpotAll call the method once per type.
    Add(a);
    Add(b);
    Add(c);
    Add(d);
}

void RewardAssessmentVo::SetupChestDetail(Model::ChestTypes chestType, int32_t /*rankLevel*/, int32_t charLevel) {
    // Only the Ring chest depends on charLevel and uses the RewardPoolEx layout. An unlisted type
    // leaves the record untouched and does not ask for the configuration, so it cannot fail for
    // want of one.
    switch (chestType) {
        case Model::ChestTypes::Timer: SetupRewardPoolInfo(RequireConfig().GetTimerChestRewardObject()); break;
        case Model::ChestTypes::Challenge: SetupRewardPoolInfo(RequireConfig().GetChallengeChestRewardObject()); break;
        case Model::ChestTypes::GoldBuying: SetupRewardPoolInfo(RequireConfig().GetGoldChestRewardObject()); break;
        case Model::ChestTypes::Ring: SetupRewardPoolExInfo(RequireConfig().GetRingChestRewardPool(charLevel)); break;
        case Model::ChestTypes::Level: SetupRewardPoolInfo(RequireConfig().GetLevelChestRewardObject()); break;
        default: break;
    }
}

RareValue RewardAssessmentVo::GetHotpotRare(int32_t index) noexcept {
    switch (index) {
        case 1: return RareValue::Rare;
        case 2: return RareValue::Epic;
        case 3: return RareValue::Legend;
        default: return RareValue::Normal;
    }
}

void RewardAssessmentVo::Add(const std::shared_ptr<RewardAssessmentVo>& other) {
    if (!other) return;
// Expanded once per entry of the record's field list, so a field added there is summed without a
// change here, provided WrapAdd accepts its type. The trailing dots swallow the default value.
#define VARNIK_ADD_FIELD(T, N, ...) N = Model::WrapAdd(N, other->N);
    VARNIK_FIELDS_RewardAssessmentVo(VARNIK_ADD_FIELD)
#undef VARNIK_ADD_FIELD
}

}  // namespace Varnik::ClientModel
