/*
 * Converts stack levels to piece keys and gives the listed types their way back to the group.
 * CreatePieceCache looks the types up by key, so the piece table has to be filled before it runs.
 * PieceInfo's stack navigation relies on those links and returns here through GetPieceKey.
 */
#include "config/PieceGroup.h"

#include <string>

#include "config/InfoManagers.h"
#include "framework/core/base/Exceptions.h"

namespace Varnik::Infos {

int32_t PieceGroup::Pieces_Count() const noexcept { return static_cast<int32_t>(Pieces.size()); }

std::shared_ptr<PieceInfo> PieceGroup::GetPieces_Object(int32_t index) const {
    if (index < 0 || index >= Pieces_Count()) throw Tessil::IndexOutOfRangeException(std::to_string(index));
    return PieceInfoManager::Global().GetInfo(Pieces[static_cast<std::size_t>(index)], false);
}

Tessil::String PieceGroup::PrimaryKey() const { return Pieces.empty() ? Tessil::String() : Pieces.front(); }

Tessil::String PieceGroup::GetPieceKey(int32_t stack) const {
    // Level `stack` is entry stack - 1; compared in 64 bits so no level wraps.
    const int64_t index = int64_t{stack} - 1;
    // With three entries, level 3 reads index 2, while levels 0 and 4 give none, so callers may
    // step past either end.
    if (index < 0 || index >= static_cast<int64_t>(Pieces.size())) return Tessil::String();
    return Pieces[static_cast<std::size_t>(index)];
}

Tessil::String PieceGroup::GetPieceKeyMinMax(int32_t stack) const {
    if (Pieces.empty()) return Tessil::String();
    if (stack < 1) return Pieces.front();
    // The cast is valid because levels below 1 have already returned; a negative one would become
    // huge.
    if (static_cast<std::size_t>(stack) > Pieces.size()) return Pieces.back();
    return Pieces[static_cast<std::size_t>(stack) - 1];
}

void PieceGroup::CreatePieceCache() {
    // Null unless a shared_ptr owns this group; types would then get a level but no group.
    std::shared_ptr<PieceGroup> self = weak_from_this().lock();
    for (std::size_t i = 0; i < Pieces.size(); ++i) {
        auto info = PieceInfoManager::Global().GetInfo(Pieces[i], false);
        if (!info) continue;
        info->_group = self;
        info->_stackNum = static_cast<int32_t>(i + 1);
    }
}

}  // namespace Varnik::Infos
