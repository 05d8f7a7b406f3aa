/*
 * Keeps a deck's row of slots at a wanted length and replaces the row as a whole when a leading
 * slot is empty.
 */
#include "model/player/PlayerCardDeck.h"

#include <algorithm>

namespace Varnik::Model {

void PlayerCardDeck::EnsurePetSize(int32_t slotCount) {
    Cards.resize(static_cast<std::size_t>(std::max(slotCount, 0)));
}

void PlayerCardDeck::CheckFillCard(int32_t count, const std::vector<Tessil::String>& others) {
    if (count <= 0) return;
    // The check stops at the row's own end: with 2 slots and a count of 5 it looks at 2, so a
    // short or empty row is not a gap by itself.
    const auto leading = std::min(Cards.size(), static_cast<std::size_t>(count));
    const bool gap = std::any_of(Cards.begin(), Cards.begin() + static_cast<std::ptrdiff_t>(leading),
                                 [](const Tessil::String& card) { return card.IsNull(); });
    if (!gap) return;
    // A copy first: others may be this very row.
    std::vector<Tessil::String> row(others);
    Cards.clear();
    Cards.insert(Cards.end(), row.begin(), row.end());
}

}  // namespace Varnik::Model
