#pragma once
// A mail as it is written, before it is delivered into a player's mail box,
// and the kinds of mail. The game server stores these; the client only carries
// the formatter members with the rest of the model.
#include "framework/core/base/DateTime.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

// Each kind has a display text under "Model.ktype|MailTypes." and its name.
TESSIL_ENUM(MailTypes, SystemAnnouncement, System, Charge, Message)

#define VARNIK_FIELDS_MailInfo(F)                              \
    F(MailTypes, Type, MailTypes::SystemAnnouncement)          \
    F(Tessil::String, Title)                                   \
    F(Tessil::String, Content)                                 \
    F(Tessil::DateTime, Time)                                  \
    F(int32_t, RewardGolds, 0)                                 \
    F(int32_t, RewardDiamonds, 0)
class MailInfo : public Tessil::Object {
    TESSIL_RECORD(MailInfo, Tessil::Object, VARNIK_FIELDS_MailInfo)
};
TESSIL_FIELD_NAMES(MailInfoFields, VARNIK_FIELDS_MailInfo)

}  // namespace Varnik::Model
