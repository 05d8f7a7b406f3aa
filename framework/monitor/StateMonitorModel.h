#pragma once
// The state monitor's own message family,
// "StandardAssets/StateMonitor/StateMonitorModel.ktype": the node tree it
// renders objects into, the log items, and the requests, replies and pushes it
// exchanges with a developer monitor server. Every record is declared once
// with TESSIL_RECORD; the family registers from the one table below.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/types/FamilyRegistration.h"
#include "framework/core/types/Record.h"

namespace StateMonitoring {

inline constexpr const char* TessilNamespace = "StateMonitoring";

TESSIL_ENUM(MonitorLogMessageType, Debug = 0, Info = 1, Warning = 2, Error = 3)
TESSIL_ENUM(MonitorNetworkDirection, None = 0, Upload = 1, Download = 2)

// ---- item records

// One node of a display tree. Reading, writing, cloning and comparing follow
// the children to the registry's one nesting bound and fail beyond it.
#define STATE_MONITOR_FIELDS_StateNode(F) \
    F(Tessil::String, Name)               \
    F(Tessil::String, Text)               \
    F(Tessil::String, Preview)            \
    F(Tessil::String, Info)               \
    F(Tessil::String, Status)             \
    F(Tessil::String, Icon)               \
    F(std::vector<std::shared_ptr<StateNode>>, ChildNodes)

class StateNode : public Tessil::Object {
    TESSIL_RECORD(StateNode, Tessil::Object, STATE_MONITOR_FIELDS_StateNode)

    // How many node levels the monitor builds at most, the root counted as
    // one. Below the nesting bound with room for the message, its items and
    // every codec's document levels, so that whatever the monitor renders can
    // be sent and read back.
    static constexpr int MaxDepth = 24;
    // The caption of the node that stands for what lies deeper.
    static constexpr const char* DeeperText = "...";

    // Renders any value as a node tree: absent as "null", text quoted and cut,
    // registered records through their JSON form with secrets masked, lists
    // element by element, anything else by its text.
    static std::shared_ptr<StateNode> FromObject(const Tessil::Value& value);
    // The same for a node of the JSON object model.
    static std::shared_ptr<StateNode> FromObject(const Tessil::JsonValue& value);
};

#define STATE_MONITOR_FIELDS_AssetStringData(F) \
    F(Tessil::String, AssetName)                \
    F(Tessil::String, Data)

class AssetStringData : public Tessil::Object {
    TESSIL_RECORD(AssetStringData, Tessil::Object, STATE_MONITOR_FIELDS_AssetStringData)
};

#define STATE_MONITOR_FIELDS_LogItem(F)      \
    F(MonitorLogMessageType, Priority, MonitorLogMessageType::Debug) \
    F(std::shared_ptr<StateNode>, Value)

class LogItem : public Tessil::Object {
    TESSIL_RECORD(LogItem, Tessil::Object, STATE_MONITOR_FIELDS_LogItem)
};

#define STATE_MONITOR_FIELDS_NetworkLogItem(F)                           \
    F(MonitorLogMessageType, Priority, MonitorLogMessageType::Debug)     \
    F(MonitorNetworkDirection, Direction, MonitorNetworkDirection::None) \
    F(Tessil::String, SessionId)                                         \
    F(Tessil::String, ChannelId)                                         \
    F(std::shared_ptr<StateNode>, Value)

class NetworkLogItem : public Tessil::Object {
    TESSIL_RECORD(NetworkLogItem, Tessil::Object, STATE_MONITOR_FIELDS_NetworkLogItem)
};

// ---- messages

#define STATE_MONITOR_FIELDS_Login(F) F(Tessil::String, Name)
#define STATE_MONITOR_FIELDS_FullStateUpdate(F) F(std::vector<std::shared_ptr<StateNode>>, Nodes)
#define STATE_MONITOR_FIELDS_Log(F) F(std::vector<std::shared_ptr<LogItem>>, Items)
#define STATE_MONITOR_FIELDS_NetworkLog(F) F(std::vector<std::shared_ptr<NetworkLogItem>>, Items)
#define STATE_MONITOR_FIELDS_AddCommandHints(F) F(std::vector<Tessil::String>, Hints)
#define STATE_MONITOR_FIELDS_GetAsset(F) \
    F(Tessil::String, AssetName)         \
    F(Tessil::String, Material)
#define STATE_MONITOR_FIELDS_GetAssetResult(F) F(Tessil::String, Data)
#define STATE_MONITOR_FIELDS_GetAssetsCustom(F)     \
    F(std::vector<Tessil::String>, AssetNames)      \
    F(Tessil::String, Material)
#define STATE_MONITOR_FIELDS_GetAssetsResult(F) F(std::vector<std::shared_ptr<AssetStringData>>, Data)
#define STATE_MONITOR_FIELDS_RequestConsoleCommandNotify(F) F(Tessil::String, Command)
#define STATE_MONITOR_FIELDS_AssetUpdateNotify(F) F(std::vector<Tessil::String>, AssetKeys)
#define STATE_MONITOR_NO_FIELDS(F)

// The messages in registration order: class, role (Send: a request the
// sender sends; Request: a request with no send operation; Incoming: a reply
// or push, which gets a receiver and an updater), its reply and its fields.
// clang-format off
#define STATE_MONITOR_MESSAGES(X)                                                              \
    X(Login,                       Send,     LoginResult,           STATE_MONITOR_FIELDS_Login) \
    X(LoginResult,                 Incoming, void,                  STATE_MONITOR_NO_FIELDS)    \
    X(FullStateUpdate,             Send,     FullStateUpdateResult, STATE_MONITOR_FIELDS_FullStateUpdate) \
    X(FullStateUpdateResult,       Incoming, void,                  STATE_MONITOR_NO_FIELDS)    \
    X(Log,                         Send,     LogResult,             STATE_MONITOR_FIELDS_Log)   \
    X(LogResult,                   Incoming, void,                  STATE_MONITOR_NO_FIELDS)    \
    X(NetworkLog,                  Send,     NetworkLogResult,      STATE_MONITOR_FIELDS_NetworkLog) \
    X(NetworkLogResult,            Incoming, void,                  STATE_MONITOR_NO_FIELDS)    \
    X(AddCommandHints,             Request,  AddCommandHintsResult, STATE_MONITOR_FIELDS_AddCommandHints) \
    X(AddCommandHintsResult,       Incoming, void,                  STATE_MONITOR_NO_FIELDS)    \
    X(GetAsset,                    Request,  GetAssetResult,        STATE_MONITOR_FIELDS_GetAsset) \
    X(GetAssetResult,              Incoming, void,                  STATE_MONITOR_FIELDS_GetAssetResult) \
    X(GetAssetsCustom,             Request,  void,                  STATE_MONITOR_FIELDS_GetAssetsCustom) \
    X(GetAssets,                   Request,  GetAssetsResult,       STATE_MONITOR_NO_FIELDS)    \
    X(GetAssetsResult,             Incoming, void,                  STATE_MONITOR_FIELDS_GetAssetsResult) \
    X(RequestFullStateNotify,      Incoming, void,                  STATE_MONITOR_NO_FIELDS)    \
    X(RequestConsoleCommandNotify, Incoming, void,                  STATE_MONITOR_FIELDS_RequestConsoleCommandNotify) \
    X(AssetUpdateNotify,           Incoming, void,                  STATE_MONITOR_FIELDS_AssetUpdateNotify)
// clang-format on

// Role filters for expanding parts of the table.
#define STATE_MONITOR_IF_SEND(Role, ...) STATE_MONITOR_IF_SEND_##Role(__VA_ARGS__)
#define STATE_MONITOR_IF_SEND_Send(...) __VA_ARGS__
#define STATE_MONITOR_IF_SEND_Request(...)
#define STATE_MONITOR_IF_SEND_Incoming(...)
#define STATE_MONITOR_IF_INCOMING(Role, ...) STATE_MONITOR_IF_INCOMING_##Role(__VA_ARGS__)
#define STATE_MONITOR_IF_INCOMING_Send(...)
#define STATE_MONITOR_IF_INCOMING_Request(...)
#define STATE_MONITOR_IF_INCOMING_Incoming(...) __VA_ARGS__

#define STATE_MONITOR_DECLARE_MESSAGE(C, Role, Reply, FIELDS) \
    class C : public Tessil::Object {                         \
        TESSIL_RECORD(C, Tessil::Object, FIELDS)              \
    };
STATE_MONITOR_MESSAGES(STATE_MONITOR_DECLARE_MESSAGE)
#undef STATE_MONITOR_DECLARE_MESSAGE

// The family's marker class, registered under its full name after the family.
class StateMonitorModel final : public Tessil::Object {
    TESSIL_CLASS(StateMonitorModel, Tessil::Object)

private:
    StateMonitorModel() = default;
};

class StateMonitorModelFormatter : public Tessil::GeneratedMembers {
public:
    static constexpr const char* FamilyKey = "StandardAssets/StateMonitor/StateMonitorModel.ktype";

    // Constructing one registers the family (once per process); the instance is not kept.
    StateMonitorModelFormatter() { Initialize(); }
    // Registers the family the first time it runs; does nothing afterwards.
    static void Initialize();

    // The names of the family's types in registration order.
    static std::span<const std::string_view> RegistrationOrder();
    // The family key, "|" and the class's own name.
    static Tessil::String TypeKeyOf(const Tessil::RuntimeClass& type);

    // Read<T>, Write<T>, Clone<T>, ObjectEquals<T> and Exchange<T> come from GeneratedMembers.
};

}  // namespace StateMonitoring
