#include "model/quest/QuestModelFormatter.h"

#include <array>
#include <string>

#include "model/quest/PlayerQuest.h"
#include "model/quest/QuestConditions.h"
#include "model/quest/QuestIcons.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/ShipPosition.h"
#include "model/quest/SiteInfo.h"

namespace Varnik::QuestModel {

namespace {

struct Entry {
    std::string_view Name;
    bool IsEnum;
    void (*Register)(Tessil::TypeFamily& family, const Tessil::String& typeName);
};

template <class T>
void RegisterClass(Tessil::TypeFamily& family, const Tessil::String& typeName) {
    family.RegisterRecord<T>(typeName);
}

template <class E>
void RegisterEnum(Tessil::TypeFamily& family, const Tessil::String& typeName) {
    family.RegisterEnum<E>(typeName);
}

// The family's registration order.
const Entry RegistrationTable[] = {
    {"QuestTypes", true, &RegisterEnum<QuestTypes>},
    {"SiteInfo", false, &RegisterClass<SiteInfo>},
    {"NpcInfo", false, &RegisterClass<NpcInfo>},
    {"GameModeConditions", true, &RegisterEnum<GameModeConditions>},
    {"QuestInfo", false, &RegisterClass<QuestInfo>},
    {"QuestConditionItem", false, &RegisterClass<QuestConditionItem>},
    {"PlayerQuest", false, &RegisterClass<PlayerQuest>},
    {"PlayerQuestProgress", false, &RegisterClass<PlayerQuestProgress>},
    {"PlayerClaimedQuest", false, &RegisterClass<PlayerClaimedQuest>},
    {"QuestIcon_Pet", false, &RegisterClass<QuestIcon_Pet>},
    {"QuestIcon_Food", false, &RegisterClass<QuestIcon_Food>},
    {"QuestIcon_Piece", false, &RegisterClass<QuestIcon_Piece>},
    {"QuestIcon_Skill", false, &RegisterClass<QuestIcon_Skill>},
    {"QuestIcon_Currency", false, &RegisterClass<QuestIcon_Currency>},
    {"QuestIcon_Hotpot", false, &RegisterClass<QuestIcon_Hotpot>},
    {"QuestIcon_GameSystem", false, &RegisterClass<QuestIcon_GameSystem>},
    {"QuestIcon_Profession", false, &RegisterClass<QuestIcon_Profession>},
    {"ShipPositionTypes", true, &RegisterEnum<ShipPositionTypes>},
    {"ShipPositionItem", false, &RegisterClass<ShipPositionItem>},
};
constexpr std::size_t EntryCount = std::size(RegistrationTable);
static_assert(EntryCount == 19);

const std::string_view* Names() {
    static const auto names = [] {
        std::array<std::string_view, EntryCount> n{};
        for (std::size_t i = 0; i < EntryCount; ++i) n[i] = RegistrationTable[i].Name;
        return n;
    }();
    return names.data();
}

}  // namespace

std::span<const std::string_view> QuestModelFormatter::RegistrationOrder() { return {Names(), EntryCount}; }

void QuestModelFormatter::Initialize() {
    // Once per process, whichever thread comes first; a re-entrant call does nothing.
    static std::atomic<int> state{0};
    Tessil::ObjectType::InitializeOnce(state, [] {
        auto family = std::make_shared<Tessil::TypeFamily>(Tessil::String(FamilyKey));
        for (const Entry& entry : RegistrationTable) {
            const std::string key = std::string(entry.IsEnum ? "%" : "") + FamilyKey + "|" + std::string(entry.Name);
            entry.Register(*family, Tessil::String(key));
        }
        Tessil::ObjectType::RegisterFamily(family);
        Tessil::ObjectType::RegisterClassType(&QuestModel::StaticClass());
    });
}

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
