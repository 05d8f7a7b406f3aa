/*
 * Expands the condition and completion lists into one table of family entries, from which both the
 * one-time registration and the list of names are built, so the two cannot differ in order.
 */
#include "quests/ModelServerFormatter.h"

namespace Varnik::Model {

namespace {

#define VARNIK_SERVER_CONDITION_ENTRY(N) TESSIL_FAMILY_RECORD(ServerCondition_##N)
#define VARNIK_QUEST_COMPLETION_ENTRY(N) TESSIL_FAMILY_RECORD(QuestCompletion_##N)
// The lists expand with nothing between their entries, so each record macro has to bring its own
// comma.
const Tessil::FamilyEntry RegistrationTable[] = {VARNIK_SERVER_CONDITIONS(VARNIK_SERVER_CONDITION_ENTRY)
                                                     VARNIK_QUEST_COMPLETIONS(VARNIK_QUEST_COMPLETION_ENTRY)};
#undef VARNIK_QUEST_COMPLETION_ENTRY
#undef VARNIK_SERVER_CONDITION_ENTRY

}  // namespace

bool ModelServerFormatter::_init = false;

std::span<const std::string_view> ModelServerFormatter::RegistrationOrder() {
    // Kept in a function-local static, so the span handed out stays valid after the return.
    static const auto names = Tessil::FamilyEntryNames(RegistrationTable);
    return names;
}

void ModelServerFormatter::Initialize() {
    // Start-up registers the families on the main thread before any quest definition is read.
    if (_init) return;
    _init = true;
    Tessil::ObjectType::RegisterFamily(Tessil::BuildFamily(FamilyKey, RegistrationTable));
    Tessil::ObjectType::RegisterClassType(&ModelServer::StaticClass());
}

}  // namespace Varnik::Model
