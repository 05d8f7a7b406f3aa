#include "quests/ModelClientFormatter.h"

namespace Varnik::Model {

namespace {

#define VARNIK_CLIENT_CONDITION_ENTRY(N) TESSIL_FAMILY_RECORD(ClientCondition_##N)
const Tessil::FamilyEntry RegistrationTable[] = {VARNIK_CLIENT_CONDITIONS(VARNIK_CLIENT_CONDITION_ENTRY)};
#undef VARNIK_CLIENT_CONDITION_ENTRY

}  // namespace

bool ModelClientFormatter::_init = false;

std::span<const std::string_view> ModelClientFormatter::RegistrationOrder() {
    static const auto names = Tessil::FamilyEntryNames(RegistrationTable);
    return names;
}

void ModelClientFormatter::Initialize() {
    // Start-up registers the families on the main thread before any quest definition is read.
    if (_init) return;
    _init = true;
    Tessil::ObjectType::RegisterFamily(Tessil::BuildFamily(FamilyKey, RegistrationTable));
    Tessil::ObjectType::RegisterClassType(&ModelClient::StaticClass());
}

}  // namespace Varnik::Model
