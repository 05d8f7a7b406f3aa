#pragma once
// The record of the static game rules. The Config section may hold several;
// the one keyed "default" is the one in use (`Default`).
//
// To be completed: only the key and the ability level-up tables are declared
// so far. The rule settings of the board, the stick, the pieces, battles,
// energy and scoring join this field list in their places between `Key` and
// `AbilityLevelUp` (and after it), which keeps the order of reading and writing.
#include <memory>
#include <vector>

#include "config/AbilityLevelUpInfo.h"
#include "config/InfoEnums.h"
#include "config/XmlRecord.h"

namespace Varnik::Infos {

#define VARNIK_INFO_FIELDS_GameConfigInfo(F) \
    F(Tessil::String, Key, "")               \
    F(std::vector<std::shared_ptr<AbilityLevelUpInfo>>, AbilityLevelUp, )

class GameConfigInfo : public Tessil::Object {
    VARNIK_XML_RECORD(GameConfigInfo, Tessil::Object, VARNIK_INFO_FIELDS_GameConfigInfo)

    // The record keyed "default" of the rules table. Cached once found; while
    // the table lacks the key every call asks again and gives none.
    static std::shared_ptr<GameConfigInfo> Default();
    // Tests only: forgets the cached record.
    static void ResetDefaultForTests();

    // The first present table of `type`, in list order; none without one.
    std::shared_ptr<AbilityLevelUpInfo> FindAbilityLevelUp(AbilityTypes type) const;
};

}  // namespace Varnik::Infos
