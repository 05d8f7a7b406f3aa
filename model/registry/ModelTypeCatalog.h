#pragma once
// What each subsystem of the model offers for registration. Each folder's
// catalogue file offers its types by class (names come from the classes'
// descriptors); the formatter registers them in the family's one order and
// fails at start-up on a name that nothing offers or an offer the order lacks.
#include "framework/core/types/FamilyRegistration.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

using ModelTypeCatalog = Tessil::FamilyCatalog;

// The catalogue files, a few per subsystem folder: each one generates the
// codecs of the records it offers, so they are spread over several files
// (a file offering every record would be one slow translation unit).
void AddRegistryModelTypes(ModelTypeCatalog& catalog);
void AddLevelConditionModelTypes(ModelTypeCatalog& catalog);
void AddDefinitionModelTypes(ModelTypeCatalog& catalog);
void AddRewardModelTypes(ModelTypeCatalog& catalog);
void AddShopModelTypes(ModelTypeCatalog& catalog);
void AddGameConfigModelTypes(ModelTypeCatalog& catalog);
void AddPlayerModelTypes(ModelTypeCatalog& catalog);
void AddPlayerDataModelTypes(ModelTypeCatalog& catalog);
void AddPlayerInfoModelTypes(ModelTypeCatalog& catalog);
void AddPlayerStateModelTypes(ModelTypeCatalog& catalog);
void AddBattleModelTypes(ModelTypeCatalog& catalog);
void AddReplayModelTypes(ModelTypeCatalog& catalog);
void AddMatchModelTypes(ModelTypeCatalog& catalog);

}  // namespace Varnik::Model
