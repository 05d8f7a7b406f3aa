#include "framework/net/NetworkCommand.h"

#include "framework/net/NetworkClient.h"

#include "framework/core/codecs/InfoNodeExtensions.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/helpers/NetworkTypes.h"
#include "framework/net/NetworkErrors.h"
#include "framework/net/NetworkServer.h"

namespace Tessil::Networking {

// ------------------------------------------------------------ NetworkSender

NetworkSender::~NetworkSender() {
    if (_subscription) _subscription->Dispose();
}

void NetworkSender::SetRequester(NetworkRequest* request) {
    if (request == _request) return;
    if (_subscription) {
        _subscription->Dispose();
        _subscription.reset();
    }
    _request = request;
    if (_request) {
        _subscription = _request->PackageReceived.Subscribe(
            [this](Object*, const PackageEventArgs& e) { Request_PackageReceived(e); });
    }
}

void NetworkSender::RegisterReceiver(const RuntimeClass* type, Receiver receiver) {
    if (!type) throw ArgumentNullException("key");
    if (!receiver) throw ArgumentNullException("value");
    if (!_receivers.emplace(type, std::move(receiver)).second)
        throw ArgumentException("An item with the same key has already been added. Key: " + type->Name());
}

void NetworkSender::Request_PackageReceived(const PackageEventArgs& e) const {
    // The exact class only: a receiver of a base class does not see derived packages.
    const RuntimeClass* type = e.Package().GetClass();
    if (!type) return;
    auto it = _receivers.find(type);
    if (it != _receivers.end()) it->second(e.Package());
}

// ------------------------------------------------------------ NetworkUpdaterFamily

std::string NetworkUpdaterFamily::ToString() const {
    if (!_name.IsNull()) return _name.str();
    return Object::ToString();
}

void NetworkUpdaterFamily::RegisterUpdater(std::shared_ptr<NetworkUpdater> updater) {
    if (!updater) throw ArgumentNullException("updater");
    const String name = updater->GetName();
    if (name.IsNull()) throw ArgumentNullException("key");
    if (_byName.count(name.str()))
        throw ArgumentException("An item with the same key has already been added. Key: " + name.str());
    _byName.emplace(name.str(), _updaters.size());
    _updaters.push_back(std::move(updater));
}

void NetworkUpdaterFamily::ExecuteUpdater(NetworkClient& client, const Value& request, const INetworkInfo& resultInfo) {
    auto it = _byName.find(resultInfo.Key().str());
    if (it == _byName.end() || resultInfo.Key().IsNull()) return;
    _updaters[it->second]->ExecuteUpdater(client, request, resultInfo);
}

void NetworkUpdaterFamily::ExchangeProperty(IExchange& exchange) {
    for (const auto& updater : _updaters) exchange.Exchange(updater->GetName().view(), Value(updater));
}

// ------------------------------------------------------------ NetworkCommand

namespace {

std::shared_ptr<ErrorResult> LayerError(const char* code, String message) {
    return std::make_shared<ErrorResult>(String(code), std::move(message), String(Environment::Location()));
}

}  // namespace

std::atomic<bool>& NetworkCommand::ReturnExceptionMessage() {
    static std::atomic<bool> value{false};
    return value;
}

String NetworkCommand::Description() const {
    const Value found = DataStorage::GetObject(FullName(), &TypeInfoDescriptor::StaticClass());
    if (auto descriptor = found.ObjectAs<TypeInfoDescriptor>(); descriptor && !descriptor->Description.IsNull())
        return descriptor->Description;
    return String("");
}

std::string NetworkCommand::ModuleName() const {
    const std::string& qualified = GetClass().QualifiedName();
    const std::size_t dot = qualified.rfind('.');
    return dot == std::string::npos ? std::string() : qualified.substr(0, dot);
}

Value NetworkCommand::Execute(NetworkSession*, const INetworkInfo&) { throw NotImplementedException(); }

Value NetworkCommand::ExecuteTarget(NetworkSession* session, const INetworkInfo& requestInfo, const std::any&) {
    return Execute(session, requestInfo);
}

Value NetworkCommand::ExecuteCommand(NetworkSession* session, const INetworkInfo& requestInfo) {
    return Run(session, requestInfo, [&] { return Execute(session, requestInfo); });
}

Value NetworkCommand::RunChecked(NetworkSession* session, const INetworkInfo& requestInfo,
                                 const std::function<Value()>& body) {
    _counter.fetch_add(1);
    const Value& request = requestInfo.Body();
    // The exact class: a derived request is not this command's.
    if (request.IsNone() || request.GetClass() != RequestType()) return Value(LayerError("UnknownRequest", String()));
    try {
        if (auto refused = CheckAuthentication(session, requestInfo))
            return Value(HandleErrorResult(session, requestInfo, std::move(refused), nullptr));
        OnPreExecute(session, requestInfo);
        Value result = body();
        if (result.IsNone()) {
            if (ResultType())
                return Value(HandleErrorResult(session, requestInfo,
                                               LayerError("ServerNoResponse", String("Result is empty.")), nullptr));
            return Value();
        }
        OnPostExecute(session, requestInfo, result);
        if (OperationLogLevel() >= 0)
            AddOperationLog(session, request, true, OperationLogLevel(), OperationLogCategory());
        return result;
    } catch (const ExecuteException& e) {
        return Value(HandleErrorResult(session, requestInfo,
                                       LayerError(e.StatusCode().c_str(), String(e.Message())),
                                       std::current_exception()));
    } catch (const CommandNotImplementedException&) {
        try {
            Logs::LogWarning("Network command is not implemented : " + GetClass().QualifiedName() + " (" +
                             ModuleName() + ")");
        } catch (...) {
        }
        return Value(HandleErrorResult(session, requestInfo,
                                       LayerError("ServerNotImplemented", String("Network command is not implemented.")),
                                       std::current_exception()));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        try {
            Logs::LogError(LogMessage(failure));
        } catch (...) {
        }
        const String message(ReturnExceptionMessage().load() ? ExceptionMessage(failure)
                                                              : std::string("ServerInternalError"));
        return Value(HandleErrorResult(session, requestInfo, LayerError("ServerInternalError", message), failure));
    }
}

std::shared_ptr<ErrorResult> NetworkCommand::HandleErrorResult(NetworkSession* session, const INetworkInfo& requestInfo,
                                                               std::shared_ptr<ErrorResult> error,
                                                               const std::exception_ptr& exception) {
    _errorCounter.fetch_add(1);
    // The error is the reply whatever a hook or a log does.
    try {
        OnError(session, requestInfo, error);
    } catch (...) {
        try {
            Logs::LogError(LogMessage(std::current_exception()));
        } catch (...) {
        }
    }
    try {
        Logs::AddNetworkLog(LogMessageType::Warning, NetworkDirection::None, session ? session->SessionId() : String(),
                            String(GetClass().Name()), exception ? LogMessage(exception) : LogMessage(error->Message));
        if (OperationLogLevel() >= 0)
            AddOperationLog(session, requestInfo.Body(), false, OperationLogLevel(), OperationLogCategory());
    } catch (...) {
    }
    return error;
}

std::shared_ptr<ErrorResult> NetworkCommand::CheckAuthentication(NetworkSession* session, const INetworkInfo&) {
    if (!session) throw ArgumentNullException("session");
    const std::shared_ptr<NetworkUser> user = session->User();
    if (std::dynamic_pointer_cast<NetworkGroupUser>(user)) return nullptr;
    if (IsNetworkGroupCommand()) {
        const EndPointPtr remote = session->RemoteEndPoint();
        return LayerError("NetworkGroupUserOnly",
                          String((remote ? remote->Address().ToString() : std::string()) + " is not in network group."));
    }
    if (!user && !IsPublicCommand()) return LayerError("NotLoggedIn", String("NotLoggedIn"));
    const String claim = Claim();
    if (claim.IsNull()) return nullptr;
    if (user) {
        for (const String& held : user->Claims())
            if (held == claim) return nullptr;
    }
    return LayerError("NoPermission", String("NoPermission"));
}

bool NetworkCommand::AddOperationLog(NetworkSession* session, const Value& requestObj, bool success, int32_t level,
                                     const String& category) {
    if (requestObj.IsNone() || !session) return false;
    const std::shared_ptr<NetworkUser> user = session->User();
    if (std::dynamic_pointer_cast<NetworkGroupUser>(user)) return false;
    const EndPointPtr remote = session->RemoteEndPoint();
    const RuntimeClass* cls = requestObj.GetClass();
    Environment::CurrentDevice()->AddOperationLog(level, category, user ? user->UserId() : String(),
                                                  remote ? String(remote->ToString()) : String(),
                                                  LogMessage(cls ? cls->Name() : std::string(), requestObj), success);
    return true;
}

void NetworkCommand::WriteInfo(NodeQuery::INodeWriter& writer) {
    const char* icon = IsPublicCommand() ? "*CoreIcon|Login" : (Claim().IsNullOrEmpty() ? "*CoreIcon|Command" : "*CoreIcon|Role");
    NodeQuery::InfoNodeExtensions::WriteInfo(&writer, String("NetworkCommand"), GetName(), String(GetClass().Name()),
                                             String("Counter:" + std::to_string(Counter())), NodeQuery::TextStatus::Normal,
                                             String(icon));
}

std::string NetworkCommandFamily::ToString() const {
    if (!_name.IsNull()) return _name.str();
    return Object::ToString();
}

void NetworkCommandFamily::RegisterCommand(std::shared_ptr<NetworkCommand> command) {
    if (!command) throw ArgumentNullException("command");
    for (const auto& existing : _commands)
        if (existing == command) return;
    _commands.push_back(std::move(command));
}

void NetworkCommandFamily::RegisterVersion(const String& version) {
    if (version.IsNullOrEmpty()) throw ArgumentNullException("version");
    for (const String& existing : _versions)
        if (existing == version) return;
    _versions.push_back(version);
}

std::vector<String> NetworkCommandFamily::Versions() const {
    if (_versions.empty()) return {String("0")};
    return _versions;
}

void NetworkCommandFamily::WriteInfo(NodeQuery::INodeWriter& writer) {
    auto children = [this](NodeQuery::INodeWriter& inner) {
        for (const auto& command : _commands) command->WriteInfo(inner);
    };
    NodeQuery::InfoNodeExtensions::WriteInfo(&writer, String("NetworkCommandFamily"), _name, String(), String(),
                                             NodeQuery::TextStatus::Normal, String("*CoreIcon|Family"),
                                             NodeQuery::NodeWriteAction(children));
}

}  // namespace Tessil::Networking
