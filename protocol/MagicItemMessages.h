/*
 * Carries the use of a magic item as a request and reply, and its state as a push. The reply
 * repeats the item type but no count; the push brings a whole MagicItemState.
 */
#pragma once
// Using a magic item on the board and the count push.
#include <memory>

#include "model/definitions/DefinitionEnums.h"
#include "model/player/PlayerItems.h"
#include "protocol/ProtocolBase.h"

namespace Varnik::Protocol {

// The enum starts at ClearStick, a real item, so an unset type cannot be told from a chosen one.
#define VARNIK_FIELDS_UseMagicItem(F)                                          \
    F(Model::MagicItemTypes, MagicItemType, Model::MagicItemTypes::ClearStick) \
    F(bool, ConsumeDiamond, false)
class UseMagicItem : public Tessil::Object {
    TESSIL_RECORD_DECLARED(UseMagicItem, Tessil::Object, VARNIK_FIELDS_UseMagicItem)
};

#define VARNIK_FIELDS_UseMagicItemResult(F) F(Model::MagicItemTypes, MagicItemType, Model::MagicItemTypes::ClearStick)
class UseMagicItemResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(UseMagicItemResult, Tessil::Object, VARNIK_FIELDS_UseMagicItemResult)
};

#define VARNIK_FIELDS_MagicItemStateNotify(F) F(std::shared_ptr<Model::MagicItemState>, MagicItem)
class MagicItemStateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(MagicItemStateNotify, Tessil::Object, VARNIK_FIELDS_MagicItemStateNotify)
};

}  // namespace Varnik::Protocol
