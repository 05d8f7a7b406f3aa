#pragma once
// Editable maps with their placed pieces, the editable piece definitions that
// turn a placed level into a piece key, and the game-system switches. Records
// of the model shared with the game server: the client reads, writes, clones
// and compares them, and resolves a placed piece's key.
#include <memory>
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

// PieceKey: null or empty means the definition's PrimaryPieceKey applies.
#define VARNIK_FIELDS_EditablePieceLevelUpInfo(F) \
    F(Tessil::String, PieceKey)                   \
    F(int32_t, HP, 0)
class EditablePieceLevelUpInfo : public Tessil::Object {
    TESSIL_RECORD(EditablePieceLevelUpInfo, Tessil::Object, VARNIK_FIELDS_EditablePieceLevelUpInfo)
};
TESSIL_FIELD_NAMES(EditablePieceLevelUpInfoFields, VARNIK_FIELDS_EditablePieceLevelUpInfo)

// LevelUps: one entry per level index, element 0 for level 0.
#define VARNIK_FIELDS_EditablePieceInfo(F)                                 \
    F(Tessil::String, PrimaryPieceKey)                                     \
    F(std::vector<std::shared_ptr<EditablePieceLevelUpInfo>>, LevelUps)    \
    F(bool, IsTower, false)                                                \
    F(bool, IsFunctionalTower, false)
class EditablePieceInfo : public Tessil::Object {
    TESSIL_RECORD(EditablePieceInfo, Tessil::Object, VARNIK_FIELDS_EditablePieceInfo)

    // The key of the level-up entry at the level index (clamped), or
    // PrimaryPieceKey when there is no entry or its key is empty.
    Tessil::String GetPieceKey(int32_t level) const;
};
TESSIL_FIELD_NAMES(EditablePieceInfoFields, VARNIK_FIELDS_EditablePieceInfo)

// One placed piece at cell (U, V); Level indexes the definition's LevelUps directly.
#define VARNIK_FIELDS_EditablePieceItem(F) \
    F(Tessil::String, PieceKey)            \
    F(uint8_t, U, 0)                       \
    F(uint8_t, V, 0)                       \
    F(int32_t, Level, 0)
class EditablePieceItem : public Tessil::Object {
    TESSIL_RECORD(EditablePieceItem, Tessil::Object, VARNIK_FIELDS_EditablePieceItem)

    std::shared_ptr<EditablePieceInfo> GetPieceKeyObject() const;
    // The placed piece's key at its level; null without a definition.
    Tessil::String GetPieceKey() const;
};
TESSIL_FIELD_NAMES(EditablePieceItemFields, VARNIK_FIELDS_EditablePieceItem)

#define VARNIK_FIELDS_EditableMapInfo(F) \
    F(Tessil::String, MapKey)            \
    F(std::vector<std::shared_ptr<EditablePieceItem>>, Pieces)
class EditableMapInfo : public Tessil::Object {
    TESSIL_RECORD(EditableMapInfo, Tessil::Object, VARNIK_FIELDS_EditableMapInfo)
};
TESSIL_FIELD_NAMES(EditableMapInfoFields, VARNIK_FIELDS_EditableMapInfo)

#define VARNIK_FIELDS_GameSystemConfig(F)                 \
    F(GameSystemEnum, Type, GameSystemEnum::GoldCat)      \
    F(bool, IsEnable, false)
class GameSystemConfig : public Tessil::Object {
    TESSIL_RECORD(GameSystemConfig, Tessil::Object, VARNIK_FIELDS_GameSystemConfig)
};
TESSIL_FIELD_NAMES(GameSystemConfigFields, VARNIK_FIELDS_GameSystemConfig)

}  // namespace Varnik::Model
