/*
 * Supplies what the kinds of level condition share: the test, the progress rate and the texts, all
 * built on the two virtual counts. A kind that overrides neither count is met, since 0 >= 0.
 */
#include "model/registry/LevelCondition.h"

#include <algorithm>

#include "framework/core/base/Format.h"
#include "model/definitions/ClientTextInfo.h"

namespace Varnik::Model {

bool LevelCondition::TestCondition(IGameDataCache* dataCache) {
    const int32_t current = GetNumCurrent(dataCache);
    return current >= GetNumRequired(dataCache);
}

int32_t LevelCondition::GetNumRequired(IGameDataCache*) { return 0; }

int32_t LevelCondition::GetNumCurrent(IGameDataCache*) { return 0; }

std::string LevelCondition::GetTextDescription(const Tessil::String& valueRequired) {
    auto text = GetTextInfo();
    if (!text || text->Description.IsNullOrEmpty()) return {};
    return Tessil::Fmt::FormatSafe(text->Description.view(), valueRequired);
}

std::string LevelCondition::GetTextBrief() {
    auto text = GetTextInfo();
    if (!text) return {};
    return text->Brief.str();
}

float LevelCondition::GetRate(IGameDataCache* dataCache) {
    // Raising the requirement to 1 avoids a division by zero; with 0 required and 0 held the rate
    // is 0, although TestCondition holds.
    const int32_t required = std::max(GetNumRequired(dataCache), 1);
    // With 10 required, 13 held gives 1.0, 4 gives 0.4 and -2 gives 0.
    const int32_t current = std::max(std::min(GetNumCurrent(dataCache), required), 0);
    return static_cast<float>(current) / static_cast<float>(required);
}

std::shared_ptr<ClientTextInfo> LevelCondition::GetTextInfo() const {
    // GetClass answers for the actual kind, so each kind finds its own text without overriding
    // this.
    return ClientTextInfo::GetTextInfoByType(&GetClass());
}

}  // namespace Varnik::Model
