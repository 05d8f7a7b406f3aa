#pragma once
// Senders and updaters, the plug-in points of generated protocol code, and
// (below them) the server-side commands with their families.
#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/String.h"
#include "framework/core/codecs/IInfoNode.h"
#include "framework/core/types/Exchange.h"
#include "framework/core/types/Object.h"
#include "framework/core/types/RuntimeClass.h"
#include "framework/core/types/Value.h"
#include "framework/net/NetworkPackages.h"
#include "framework/net/NetworkRequest.h"

namespace Tessil::Networking {

class NetworkClient;

// The base of generated senders: bound to one request object, it hands each
// received package to the receiver registered for the package's exact
// run-time class (no base classes, no interfaces).
class NetworkSender : public Object {
    TESSIL_CLASS(NetworkSender, Object)

    using Receiver = std::function<void(const Value&)>;

    NetworkSender() = default;
    NetworkSender(const NetworkSender&) = delete;
    NetworkSender& operator=(const NetworkSender&) = delete;
    ~NetworkSender() override;

    NetworkRequest* Request() const noexcept { return _request; }
    // Rebinds to `request` (none unbinds); the same request again changes nothing.
    // The sender must be unbound, or destroyed, before its request goes.
    void SetRequester(NetworkRequest* request);

protected:
    // ArgumentException for a class registered twice; set-up only.
    void RegisterReceiver(const RuntimeClass* type, Receiver receiver);
    template <class T>
    void RegisterReceiver(std::function<void(const std::shared_ptr<T>&)> receiver) {
        RegisterReceiver(&T::StaticClass(), [receiver = std::move(receiver)](const Value& package) {
            receiver(std::static_pointer_cast<T>(package.AsObject()));
        });
    }

private:
    void Request_PackageReceived(const PackageEventArgs& e) const;

    NetworkRequest* _request = nullptr;
    std::shared_ptr<IDisposable> _subscription;
    // Filled by the constructor of a derived sender, then only read.
    std::unordered_map<const RuntimeClass*, Receiver> _receivers;
};

// Handles the packages of one type key (its name) before anyone else sees them.
class NetworkUpdater : public Object, public IExchangableObject {
    TESSIL_ASSET_KIND(NetworkUpdater, "DStruct")
    TESSIL_CLASS(NetworkUpdater, Object)

    NetworkUpdater() = default;
    explicit NetworkUpdater(String name) : _name(std::move(name)) {}

    String GetName() const override { return _name; }
    void SetName(const String& name) override { _name = name; }
    // Packages handled so far.
    int32_t Counter() const noexcept { return _counter.load(std::memory_order_relaxed); }

    // `request` is the request sent, for a reply; none for a push.
    virtual void ExecuteUpdater(NetworkClient& client, const Value& request, const INetworkInfo& resultInfo) = 0;
    // An updater has no properties of its own to show.
    void ExchangeProperty(IExchange&) override {}

protected:
    void CountPackage() noexcept { _counter.fetch_add(1, std::memory_order_relaxed); }

private:
    String _name;
    std::atomic<int32_t> _counter{0};
};

// An updater of the bodies of one record class T.
template <class T>
class NetworkUpdaterOf : public NetworkUpdater {
public:
    using NetworkUpdater::NetworkUpdater;

    // A body that is none stays none; one of another class raises InvalidCastException.
    void ExecuteUpdater(NetworkClient& client, const Value& request, const INetworkInfo& resultInfo) override {
        CountPackage();
        std::shared_ptr<T> result;
        if (const Value& body = resultInfo.Body(); !body.IsNone()) {
            result = body.template ObjectAs<T>();
            if (!result) {
                const RuntimeClass* cls = body.GetClass();
                throw InvalidCastException("Unable to cast object of type '" + (cls ? cls->Name() : std::string()) +
                                           "' to type '" + T::StaticClass().Name() + "'.");
            }
        }
        Execute(client, request, result, resultInfo);
    }

    virtual void Execute(NetworkClient& client, const Value& request, const std::shared_ptr<T>& result,
                         const INetworkInfo& info) = 0;
};

// A named, versioned set of updaters keyed by name, in registration order. A
// client takes the updaters over with RegisterUpdaterFamily.
class NetworkUpdaterFamily : public Object, public IExchangableObject {
    TESSIL_ASSET_KIND(NetworkUpdaterFamily, "DTypeLibrary")
    TESSIL_CLASS(NetworkUpdaterFamily, Object)

    NetworkUpdaterFamily() = default;
    NetworkUpdaterFamily(String name, String version) : _name(std::move(name)), _version(std::move(version)) {}

    String GetName() const override { return _name; }
    const String& Version() const noexcept { return _version; }
    std::string ToString() const override;

    // ArgumentNullException("updater") for none, ArgumentNullException("key")
    // for a nameless one, ArgumentException for a name already present.
    void RegisterUpdater(std::shared_ptr<NetworkUpdater> updater);
    const std::vector<std::shared_ptr<NetworkUpdater>>& Updaters() const noexcept { return _updaters; }
    // The updater registered under the info's key runs; nothing happens without one.
    void ExecuteUpdater(NetworkClient& client, const Value& request, const INetworkInfo& resultInfo);
    // Offers each updater under its name, in registration order; what comes back is ignored.
    void ExchangeProperty(IExchange& exchange) override;

private:
    String _name;
    String _version;
    std::vector<std::shared_ptr<NetworkUpdater>> _updaters;
    std::unordered_map<std::string, std::size_t> _byName;
};

class NetworkSession;

// What an asynchronous command's body hands back: the future of its result,
// boxed so that it can travel as the reply value.
class FutureReply : public Object {
    TESSIL_CLASS(FutureReply, Object)
    FutureReply() = default;
    explicit FutureReply(std::shared_ptr<IFuture> future) : Future(std::move(future)) {}
    std::shared_ptr<IFuture> Future;
};

// The server-side handler of one request type. ExecuteCommand wraps the body
// with the request-type check, authentication and claim checks, the hooks,
// and turns every failure into the reply (an ErrorResult); it keeps no state
// between calls but two atomic counters, so one command may serve several
// sessions at once.
class NetworkCommand : public Object, public NodeQuery::IInfoNode {
    TESSIL_ASSET_KIND(NetworkCommand, "DStruct")
    TESSIL_CLASS(NetworkCommand, Object)

    // Whether internal errors carry the exception's message; process-wide, off at start.
    static std::atomic<bool>& ReturnExceptionMessage();

    int32_t Counter() const noexcept { return _counter.load(); }
    int32_t ErrorCounter() const noexcept { return _errorCounter.load(); }

    virtual String FullName() const = 0;
    // The Description of the TypeInfoDescriptor stored under FullName; empty without one.
    virtual String Description() const;
    virtual bool IsPublicCommand() const { return false; }
    virtual bool IsNetworkGroupCommand() const { return false; }
    virtual String Claim() const { return String(); }
    virtual String Method() const { return String(); }
    virtual int32_t OperationLogLevel() const { return -1; }
    virtual String OperationLogCategory() const { return String(); }
    virtual bool IsAsync() const = 0;
    virtual const RuntimeClass* RequestType() const = 0;
    // None for a one-way command.
    virtual const RuntimeClass* ResultType() const = 0;

    // The reply: the body's result, an ErrorResult, or none. ArgumentNullException
    // for an absent session.
    Value ExecuteCommand(NetworkSession* session, const INetworkInfo& requestInfo);
    template <class TTarget>
    Value ExecuteCommandTarget(NetworkSession* session, const INetworkInfo& requestInfo, TTarget target) {
        return Run(session, requestInfo, [&] { return ExecuteTarget(session, requestInfo, std::any(std::move(target))); });
    }
    // An ErrorResult, or none when the request may run.
    std::shared_ptr<ErrorResult> CheckAuthentication(NetworkSession* session, const INetworkInfo& requestInfo);

    virtual void OnPreExecute(NetworkSession*, const INetworkInfo&) {}
    virtual void OnPostExecute(NetworkSession*, const INetworkInfo&, const Value&) {}
    virtual void OnError(NetworkSession*, const INetworkInfo&, const std::shared_ptr<ErrorResult>&) {}
    virtual bool AddOperationLog(NetworkSession* session, const Value& requestObj, bool success, int32_t level,
                                 const String& category);

    void WriteInfo(NodeQuery::INodeWriter& writer) override;

protected:
    // The base bodies raise the general not-implemented error.
    virtual Value Execute(NetworkSession* session, const INetworkInfo& requestInfo);
    virtual Value ExecuteTarget(NetworkSession* session, const INetworkInfo& requestInfo, const std::any& target);
    // Where the command's class lives, for the not-implemented warning.
    virtual std::string ModuleName() const;

private:
    template <class F>
    Value Run(NetworkSession* session, const INetworkInfo& requestInfo, F&& body);
    Value RunChecked(NetworkSession* session, const INetworkInfo& requestInfo, const std::function<Value()>& body);
    std::shared_ptr<ErrorResult> HandleErrorResult(NetworkSession* session, const INetworkInfo& requestInfo,
                                                   std::shared_ptr<ErrorResult> error,
                                                   const std::exception_ptr& exception);

    std::atomic<int32_t> _counter{0};
    std::atomic<int32_t> _errorCounter{0};
};

template <class F>
Value NetworkCommand::Run(NetworkSession* session, const INetworkInfo& requestInfo, F&& body) {
    return RunChecked(session, requestInfo, std::function<Value()>(std::forward<F>(body)));
}

namespace Detail {
template <class TRequest>
std::shared_ptr<TRequest> RequestOf(const INetworkInfo& info) {
    return info.Body().template ObjectAs<TRequest>();
}
}  // namespace Detail

// A command of TRequest; with a TResult it answers one, without (void) it is one-way.
template <class TRequest, class TResult = void>
class NetworkCommandOf : public NetworkCommand {
public:
    bool IsAsync() const override { return false; }
    const RuntimeClass* RequestType() const override { return &TRequest::StaticClass(); }
    const RuntimeClass* ResultType() const override { return &TResult::StaticClass(); }

protected:
    using NetworkCommand::Execute;
    using NetworkCommand::ExecuteTarget;
    virtual std::shared_ptr<TResult> Execute(NetworkSession*, const INetworkInfo&, const std::shared_ptr<TRequest>&) {
        throw NotImplementedException();
    }
    virtual std::shared_ptr<TResult> ExecuteTarget(NetworkSession* session, const INetworkInfo& info, const std::any&,
                                                   const std::shared_ptr<TRequest>& request) {
        return Execute(session, info, request);
    }
    Value Execute(NetworkSession* session, const INetworkInfo& info) override {
        return Value(Execute(session, info, Detail::RequestOf<TRequest>(info)));
    }
    Value ExecuteTarget(NetworkSession* session, const INetworkInfo& info, const std::any& target) override {
        return Value(ExecuteTarget(session, info, target, Detail::RequestOf<TRequest>(info)));
    }
};

template <class TRequest>
class NetworkCommandOf<TRequest, void> : public NetworkCommand {
public:
    bool IsAsync() const override { return false; }
    const RuntimeClass* RequestType() const override { return &TRequest::StaticClass(); }
    const RuntimeClass* ResultType() const override { return nullptr; }

protected:
    using NetworkCommand::Execute;
    using NetworkCommand::ExecuteTarget;
    virtual void Execute(NetworkSession*, const INetworkInfo&, const std::shared_ptr<TRequest>&) {
        throw NotImplementedException();
    }
    virtual void ExecuteTarget(NetworkSession* session, const INetworkInfo& info, const std::any&,
                               const std::shared_ptr<TRequest>& request) {
        Execute(session, info, request);
    }
    Value Execute(NetworkSession* session, const INetworkInfo& info) override {
        Execute(session, info, Detail::RequestOf<TRequest>(info));
        return Value();
    }
    Value ExecuteTarget(NetworkSession* session, const INetworkInfo& info, const std::any& target) override {
        ExecuteTarget(session, info, target, Detail::RequestOf<TRequest>(info));
        return Value();
    }
};

// A command whose body answers later: the reply is a FutureReply.
template <class TRequest, class TResult>
class FutureNetworkCommand : public NetworkCommand {
public:
    using ResultFutureType = IFutureOf<std::shared_ptr<TResult>>;
    bool IsAsync() const override { return true; }
    const RuntimeClass* RequestType() const override { return &TRequest::StaticClass(); }
    const RuntimeClass* ResultType() const override { return &TResult::StaticClass(); }

protected:
    using NetworkCommand::Execute;
    using NetworkCommand::ExecuteTarget;
    virtual std::shared_ptr<ResultFutureType> Execute(NetworkSession*, const INetworkInfo&,
                                                      const std::shared_ptr<TRequest>&) {
        throw NotImplementedException();
    }
    virtual std::shared_ptr<ResultFutureType> ExecuteTarget(NetworkSession* session, const INetworkInfo& info,
                                                            const std::any&, const std::shared_ptr<TRequest>& request) {
        return Execute(session, info, request);
    }
    Value Execute(NetworkSession* session, const INetworkInfo& info) override {
        return Box(Execute(session, info, Detail::RequestOf<TRequest>(info)));
    }
    Value ExecuteTarget(NetworkSession* session, const INetworkInfo& info, const std::any& target) override {
        return Box(ExecuteTarget(session, info, target, Detail::RequestOf<TRequest>(info)));
    }

private:
    static Value Box(std::shared_ptr<ResultFutureType> future) {
        if (!future) return Value();
        return Value(std::make_shared<FutureReply>(std::move(future)));
    }
};

// A named, versioned set of commands, in registration order.
class NetworkCommandFamily : public Object, public NodeQuery::IInfoNode {
    TESSIL_ASSET_KIND(NetworkCommandFamily, "DTypeLibrary")
    TESSIL_CLASS(NetworkCommandFamily, Object)

    NetworkCommandFamily() = default;
    explicit NetworkCommandFamily(String name) : _name(std::move(name)) {}

    String GetName() const override { return _name; }
    std::string ToString() const override;
    // ArgumentNullException for none; the same command twice is kept once.
    void RegisterCommand(std::shared_ptr<NetworkCommand> command);
    // ArgumentNullException("version") for an absent or empty version.
    void RegisterVersion(const String& version);
    const std::vector<std::shared_ptr<NetworkCommand>>& Commands() const noexcept { return _commands; }
    // "0" alone when none is registered.
    std::vector<String> Versions() const;
    void WriteInfo(NodeQuery::INodeWriter& writer) override;

private:
    String _name;
    std::vector<std::shared_ptr<NetworkCommand>> _commands;
    std::vector<String> _versions;
};

}  // namespace Tessil::Networking
