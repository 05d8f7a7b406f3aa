#pragma once
// The pop counters of one piece key: the total and one counter per pop intent.
#include <array>
#include <cstdint>

#include "framework/core/base/String.h"
#include "game/pieces/PieceTypes.h"

namespace Varnik::Game {

class PieceRecordItem {
public:
    static constexpr std::size_t IntentCount = 11;

    PieceRecordItem() = default;
    explicit PieceRecordItem(Tessil::String key) : PieceKey(std::move(key)) {}

    Tessil::String PieceKey;
    int32_t TotalPopCount = 0;
    std::array<int32_t, IntentCount> PopCounts{};

    // Counts one pop of `intent`; an intent outside the table counts in the total only.
    void Add(PopIntent intent) noexcept {
        ++TotalPopCount;
        const auto i = static_cast<std::size_t>(static_cast<int32_t>(intent));
        if (i < IntentCount) ++PopCounts[i];
    }
    void Clear() noexcept {
        TotalPopCount = 0;
        PopCounts.fill(0);
    }
};

}  // namespace Varnik::Game
