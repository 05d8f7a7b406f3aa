/*
 * Turns a placed piece into a piece key: the item finds its definition through ModelData, and the
 * definition picks the key for the item's level.
 */
#include "model/definitions/EditableMap.h"

#include "model/definitions/DefinitionMath.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

Tessil::String EditablePieceInfo::GetPieceKey(int32_t level) const {
    // The level is the index itself, with no shift by one. With three entries, level 2 and level 7
    // both give the last and level -1 the first; an empty list gives the null entry tested below.
    const auto entry = ClampedAt(LevelUps, level, std::shared_ptr<EditablePieceLevelUpInfo>());
    if (entry && !entry->PieceKey.IsNullOrEmpty()) return entry->PieceKey;
    return PrimaryPieceKey;
}

std::shared_ptr<EditablePieceInfo> EditablePieceItem::GetPieceKeyObject() const {
    return ModelData::Get<EditablePieceInfo>(PieceKey);
}

Tessil::String EditablePieceItem::GetPieceKey() const {
    const auto info = GetPieceKeyObject();
    return info ? info->GetPieceKey(Level) : Tessil::String();
}

}  // namespace Varnik::Model
