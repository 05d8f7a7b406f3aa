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

const std::vector<std::string_view>& Names() {
    static const auto names = [] {
        std::vector<std::string_view> n;
        for (const auto& e : RegistrationTable) n.push_back(e.Name());
        return n;
    }();
    return names;
}

}  // namespace

std::span<const std::string_view> StateMonitorModelFormatter::RegistrationOrder() { return Names(); }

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
