#include <atomic>
#include <string>
#include <vector>

#include "framework/monitor/StateMonitorModel.h"

namespace StateMonitoring {

namespace {

// The family's registration order: the item records and the enums, then the
// messages as the message table lists them.
#define STATE_MONITOR_MESSAGE_ENTRY(C, Role, Reply, FIELDS) TESSIL_FAMILY_RECORD(C)
const Tessil::FamilyEntry RegistrationTable[] = {
    TESSIL_FAMILY_RECORD(StateNode) TESSIL_FAMILY_RECORD(AssetStringData) TESSIL_FAMILY_RECORD(LogItem)
        TESSIL_FAMILY_RECORD(NetworkLogItem) TESSIL_FAMILY_ENUM(MonitorLogMessageType)
            TESSIL_FAMILY_ENUM(MonitorNetworkDirection) STATE_MONITOR_MESSAGES(STATE_MONITOR_MESSAGE_ENTRY)};
#undef STATE_MONITOR_MESSAGE_ENTRY

}  // namespace

std::span<const std::string_view> StateMonitorModelFormatter::RegistrationOrder() {
    static const auto names = Tessil::FamilyEntryNames(RegistrationTable);
    return names;
}

Tessil::String StateMonitorModelFormatter::TypeKeyOf(const Tessil::RuntimeClass& type) {
    return Tessil::String(std::string(FamilyKey) + "|" + type.Name());
}

void StateMonitorModelFormatter::Initialize() {
    // Reached from the start-up and from every monitor's construction;
    // whichever comes first registers.
    static std::atomic<int> state{0};
    Tessil::ObjectType::InitializeOnce(state, [] {
        Tessil::ObjectType::RegisterFamily(Tessil::BuildFamily(FamilyKey, RegistrationTable));
        Tessil::ObjectType::RegisterClassType(&StateMonitorModel::StaticClass());
    });
}

}  // namespace StateMonitoring
