#pragma once
// What each subsystem of the model offers for registration. Each folder's
// catalogue file offers its types by class (names come from the classes'
// descriptors); the formatter registers them in the family's one order and
// fails at start-up on a name that nothing offers or an offer the order lacks.
#include "framework/core/types/FamilyRegistration.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

using ModelTypeCatalog = Tessil::FamilyCatalog;

// One per subsystem folder.
void AddRegistryModelTypes(ModelTypeCatalog& catalog);
void AddDefinitionModelTypes(ModelTypeCatalog& catalog);
void AddPlayerModelTypes(ModelTypeCatalog& catalog);
void AddBattleModelTypes(ModelTypeCatalog& catalog);

}  // namespace Varnik::Model
