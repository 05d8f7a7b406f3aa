/*
 * Declares five notices, with no request or reply types among them. The fields of a message live
 * in its VARNIK_FIELDS list, which TESSIL_RECORD_DECLARED receives, so a field is added to that
 * list and not to the class body.
 */
#pragma once
// Character level and rank, opened game systems and the player's defence.
#include <memory>

#include "model/battle/PlayerDefenseInfo.h"
#include "model/definitions/DefinitionEnums.h"
#include "protocol/ProtocolBase.h"

namespace Varnik::Protocol {

#define VARNIK_FIELDS_CharacterLevelUpNotify(F) F(int32_t, CharacterLevel, 0)
class CharacterLevelUpNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(CharacterLevelUpNotify, Tessil::Object, VARNIK_FIELDS_CharacterLevelUpNotify)
};

#define VARNIK_FIELDS_CharacterRankUpNotify(F) F(int32_t, CharacterRank, 0)
class CharacterRankUpNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(CharacterRankUpNotify, Tessil::Object, VARNIK_FIELDS_CharacterRankUpNotify)
};

// The default is a named system, so a notice left unset reads as one for GoldCat.
#define VARNIK_FIELDS_OpenGameSystemNotify(F) F(Model::GameSystemEnum, GameSystem, Model::GameSystemEnum::GoldCat)
class OpenGameSystemNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(OpenGameSystemNotify, Tessil::Object, VARNIK_FIELDS_OpenGameSystemNotify)
};

// DefenseInfo starts null, so test it before reading.
#define VARNIK_FIELDS_DefenseUpdateNotify(F) F(std::shared_ptr<Model::PlayerDefenseInfo>, DefenseInfo)
class DefenseUpdateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(DefenseUpdateNotify, Tessil::Object, VARNIK_FIELDS_DefenseUpdateNotify)
};

// Average is a whole number: a mean of 3.5 must be rounded before it goes in.
#define VARNIK_FIELDS_AverageDefendTowerCountNotify(F) \
    F(int32_t, Average, 0)                             \
    F(int32_t, Min, 0)                                 \
    F(int32_t, Max, 0)
class AverageDefendTowerCountNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(AverageDefendTowerCountNotify, Tessil::Object, VARNIK_FIELDS_AverageDefendTowerCountNotify)
};

}  // namespace Varnik::Protocol
