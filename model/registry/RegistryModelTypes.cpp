// The types of cards, levels and level results.
#include "model/registry/Cards.h"
#include "model/registry/LevelResults.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelEnums.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

// The sequence of these lines does not set the registration order, which the formatter takes from
// the family's own list. What matters is that a type is offered once, since the catalogue throws
// on a repeated name, and that Enum or Record fits what the type is.
void AddRegistryModelTypes(ModelTypeCatalog& c) {
    c.Enum<AccountStatusCode>();
    c.Enum<VarnikStatusCode>();
    c.Enum<KickedReasons>();
    c.Enum<SkillStatusCode>();
    c.Record<CardStick>();
    c.Record<CardPet>();
    c.Record<CardMagicItem>();
    c.Record<CardLevel>();
    c.Record<CardInstance>();
    c.Record<CardLevelUpInfo>();
    c.Record<CardLevelUpItem>();
    c.Enum<CardDeckTypes>();
    c.Record<LevelBasicInfo>();
    c.Record<LevelChallengeInfo>();
    c.Record<LevelPetSetupInfo>();
    c.Record<LevelConditionInfo>();
    c.Enum<LevelTypes>();
    c.Enum<LevelDifficulty>();
    c.Record<LevelSeries>();
    c.Record<MainLevelInfo>();
    c.Record<SideLevelInfo>();
    c.Record<ChallengeChapterInfo>();
    c.Record<FinishLevelInfo>();
    c.Record<LevelStats>();
}

}  // namespace Varnik::Model
