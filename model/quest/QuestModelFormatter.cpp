/*
 * Turns one macro list of the quest model's types into a static table and registers that table
 * with the type system as a single family. RegistrationOrder and Initialize both read the table,
 * so the reported names and the registered types keep the same order. The other methods are named
 * entry points for the abstract bases: each hands its untyped values to the shared members of one
 * base and returns the answer unchanged. None of them calls Initialize; that is left to the
 * constructor or to a direct call.
 */
#include "model/quest/QuestModelFormatter.h"

#include <atomic>
#include <string>
#include <vector>

#include "framework/core/types/FamilyRegistration.h"

#include "model/quest/PlayerQuest.h"
#include "model/quest/QuestConditions.h"
#include "model/quest/QuestIcons.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/ShipPosition.h"
#include "model/quest/SiteInfo.h"

namespace Varnik::QuestModel {

// The family's registration order.
#define VARNIK_QUEST_MODEL_TYPES(R, E) \
    E(QuestTypes)                      \
    R(SiteInfo)                        \
    R(NpcInfo)                         \
    E(GameModeConditions)              \
    R(QuestInfo)                       \
    R(QuestConditionItem)              \
    R(PlayerQuest)                     \
    R(PlayerQuestProgress)             \
    R(PlayerClaimedQuest)              \
    R(QuestIcon_Pet)                   \
    R(QuestIcon_Food)                  \
    R(QuestIcon_Piece)                 \
    R(QuestIcon_Skill)                 \
    R(QuestIcon_Currency)              \
    R(QuestIcon_Hotpot)                \
    R(QuestIcon_GameSystem)            \
    R(QuestIcon_Profession)            \
    E(ShipPositionTypes)               \
    R(ShipPositionItem)

namespace {

// R entries become records and E entries enums, 19 in all. A type joins the family only through
// the list above, and its place there is its place in the registration order.
const Tessil::FamilyEntry RegistrationTable[] = {VARNIK_QUEST_MODEL_TYPES(TESSIL_FAMILY_RECORD, TESSIL_FAMILY_ENUM)};

}  // namespace

std::span<const std::string_view> QuestModelFormatter::RegistrationOrder() {
    // Built on the first call and kept for the life of the process, because the returned span does
    // not own the names it points to.
    static const auto names = Tessil::FamilyEntryNames(RegistrationTable);
    return names;
}

void QuestModelFormatter::Initialize() {
    // Once per process, whichever thread comes first; a re-entrant call does nothing.
    static std::atomic<int> state{0};
    // The static state is what makes later calls do nothing, so every caller must share this one
    // variable.
    Tessil::ObjectType::InitializeOnce(state, [] {
        Tessil::ObjectType::RegisterFamily(Tessil::BuildFamily(FamilyKey, RegistrationTable));
        // QuestModel has no entry in the table, so BuildFamily does not cover it and it needs this
        // call of its own.
        Tessil::ObjectType::RegisterClassType(&QuestModel::StaticClass());
    });
}

// QuestIcon itself is not in the table, only its eight QuestIcon_ kinds are; the abstract members
// therefore work from the kind of the value, not from a record of the base.
Tessil::Value QuestModelFormatter::CloneQuestIcon(const Tessil::Value& source, const Tessil::Value& target,
                                                  bool autoNew) {
    return Abstract<QuestIcon>::Clone(source, target, autoNew);
}
bool QuestModelFormatter::ObjectEqualsQuestIcon(const Tessil::Value& a, const Tessil::Value& b) {
    return Abstract<QuestIcon>::ObjectEquals(a, b);
}
Tessil::Value QuestModelFormatter::CloneServerQuestCondition(const Tessil::Value& source, const Tessil::Value& target,
                                                             bool autoNew) {
    return Abstract<ServerQuestCondition>::Clone(source, target, autoNew);
}
bool QuestModelFormatter::ObjectEqualsServerQuestCondition(const Tessil::Value& a, const Tessil::Value& b) {
    return Abstract<ServerQuestCondition>::ObjectEquals(a, b);
}
Tessil::Value QuestModelFormatter::CloneClientQuestCondition(const Tessil::Value& source, const Tessil::Value& target,
                                                             bool autoNew) {
    return Abstract<ClientQuestCondition>::Clone(source, target, autoNew);
}
bool QuestModelFormatter::ObjectEqualsClientQuestCondition(const Tessil::Value& a, const Tessil::Value& b) {
    return Abstract<ClientQuestCondition>::ObjectEquals(a, b);
}
Tessil::Value QuestModelFormatter::CloneQuestCompletion(const Tessil::Value& source, const Tessil::Value& target,
                                                        bool autoNew) {
    return Abstract<QuestCompletion>::Clone(source, target, autoNew);
}
bool QuestModelFormatter::ObjectEqualsQuestCompletion(const Tessil::Value& a, const Tessil::Value& b) {
    return Abstract<QuestCompletion>::ObjectEquals(a, b);
}

}  // namespace Varnik::QuestModel
