/*
 * Computes prices, remaining purchases and the cool-down of one card-shop offer. The price methods
 * resolve the pet from Card, then take the shop's price row for the pet's rarity. The cool-down
 * methods share the two UTC stamps: starting or clearing writes both, and the state and diamond
 * cost are read from the end stamp against the current time.
 */
#include "model/definitions/ShopCardItem.h"

#include "framework/core/base/Clock.h"
#include "model/definitions/DefinitionMath.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/ShopConfig.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {

// A missing shop configuration is an error, unlike a missing pet or price row, for which callers
// have a fallback result.
const ShopConfig& RequireShopConfig() {
    auto config = ShopConfig::Default();
    if (!config) throw Tessil::NullReferenceException("ShopConfig.Default is null");
    return *config;
}

// Serves both kinds of price row, and the first row wins if a rarity appears twice.
template <class Row>
std::shared_ptr<Row> FirstRow(const std::vector<std::shared_ptr<Row>>& rows, RareValue rare) {
    for (const auto& row : rows)
        if (row && row->Rare == rare) return row;
    return nullptr;
}

}  // namespace

std::shared_ptr<PetInfo> ShopCardItem::GetCardObject() const { return ModelData::Get<PetInfo>(Card); }

int32_t ShopCardItem::GetLevelGold(int32_t count) const {
    const auto pet = GetCardObject();
    if (!pet) return -1;
    const auto row = FirstRow(RequireShopConfig().ShopCardPrices, pet->Rare);
    if (!row) return -1;
    // Compared without wrapping: a huge count never passes for an affordable one.
    if (static_cast<int64_t>(Times) + count > row->Count) return -1;
    // Comes after the limit test, so a count of 0 still gives -1 once Times has passed the row's
    // Count.
    if (count <= 0) return 0;
    // (Times + 1) + ... + (Times + count), kept to 32 bits as the sum of the steps would be.
    const int64_t c = count;
    // With Times 2 and count 3 this is 3 * 2 + 3 * 4 / 2 = 12, the same as 3 + 4 + 5; at a row
    // price of 100 the result is 1200 gold.
    const int64_t steps = c * Times + c * (c + 1) / 2;
    return WrapMul(row->Prices, static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(steps))));
}

int32_t ShopCardItem::GetLevelUpRemainTimes() const {
    const auto pet = GetCardObject();
    if (!pet) return 0;
    const auto row = FirstRow(RequireShopConfig().ShopCardPrices, pet->Rare);
    return row ? WrapSub(row->Count, Times) : 0;
}

int32_t ShopCardItem::GetStrengthenGold(int32_t lv) const {
    const auto pet = GetCardObject();
    if (!pet) return -1;
    const auto row = FirstRow(RequireShopConfig().ShopStrengthenPrices, pet->Rare);
    // A row with an empty price list gives 0, whereas a missing row gives -1.
    return row ? AtLevel(row->Prices, lv, 0) : -1;
}

void ShopCardItem::UpdateCoolDownTimeStamp() {
    const auto pet = GetCardObject();
    if (!pet) return;
    const auto row = FirstRow(RequireShopConfig().ShopStrengthenPrices, pet->Rare);
    if (!row) return;
    // The clock is read once, so the two stamps lie exactly CoolDown seconds apart.
    const Tessil::DateTime now = Tessil::Clock::UtcNow();
    CDStartTimeStamp = now;
    CDEndTimeStamp = now.Add(Tessil::TimeSpan(static_cast<int64_t>(row->CoolDown) * Tessil::TimeSpan::TicksPerSecond));
}

void ShopCardItem::ClearCoolDownTimeStamp() {
    const Tessil::DateTime now = Tessil::Clock::UtcNow();
    // Both stamps become the present moment rather than zero; IsInCD needs an end strictly later
    // than now, so it reports false at once.
    CDStartTimeStamp = now;
    CDEndTimeStamp = now;
}

bool ShopCardItem::IsInCD() const {
    if (CDEndTimeStamp.Ticks() == 0) return false;
    return CDEndTimeStamp.Ticks() > Tessil::Clock::UtcNow().Ticks();
}

int32_t ShopCardItem::ClearCDDiamond() const {
    // Part seconds are dropped, so 90.9 seconds left are charged as 90. After the end the span is
    // negative and is passed on as it is.
    const Tessil::TimeSpan rest = CDEndTimeStamp - Tessil::Clock::UtcNow();
    return RequireShopConfig().ConvertDiamondFromCDTime(TruncateToInt32(rest.TotalSeconds()));
}

std::shared_ptr<PetInfo> ShopCardStrengthen::GetPetInfoObject() const {
    // The PetInfo field hides the class of that name in this scope, so the type needs its full
    // namespace.
    return ModelData::Get<Varnik::Model::PetInfo>(PetInfo);
}

}  // namespace Varnik::Model
