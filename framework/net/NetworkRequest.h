#pragma once
// The base of every client: sends requests, raises an event per received
// package. A virtual member template cannot exist, so the typed Send is a
// template front over one virtual SendRequest that is handed the factories of
// the futures of the result type (a FutureKit).
#include <cstdint>
#include <memory>

#include "framework/core/base/Clock.h"
#include "framework/core/base/DateTime.h"
#include "framework/core/environment/Future.h"
#include "framework/core/helpers/EventArgs.h"
#include "framework/core/types/Object.h"
#include "framework/core/types/Results.h"
#include "framework/core/types/Value.h"
#include "framework/net/Futures.h"
#include "framework/net/NetworkPackages.h"

namespace Tessil::Networking {

// A request parked on its channel until the reply comes.
class ISendFuture {
public:
    virtual ~ISendFuture() = default;
    virtual const Value& Request() const = 0;
    // UTC time of sending.
    virtual DateTime SendTime() const = 0;
    // Completes with the body, or fails "InvalidCast" when the body is not of the result type.
    virtual void SetSendResult(const Value& obj) = 0;
    virtual void SetSendError(const std::shared_ptr<ErrorResult>& error) = 0;
};

// A request's future of T. Completion never queues: callbacks run on the
// thread that handles the reply (or cleans up), or at once on registration
// once complete.
template <class T>
class SendFuture final : public Future<T>, public ISendFuture {
public:
    explicit SendFuture(Value request) : SendFuture(std::move(request), Clock::UtcNow()) {}
    SendFuture(Value request, DateTime sendTime) : _request(std::move(request)), _sendTime(sendTime) {}

    const Value& Request() const override { return _request; }
    DateTime SendTime() const override { return _sendTime; }
    void SetSendResult(const Value& obj) override {
        T result{};
        if (FutureValue<T>::TryFrom(obj, result)) {
            this->SetResult(std::move(result), false);
        } else {
            this->SetError(std::make_shared<ErrorResult>(String("InvalidCast"), String(), String()), false);
        }
    }
    void SetSendError(const std::shared_ptr<ErrorResult>& error) override { this->SetError(error, false); }

private:
    const Value _request;
    const DateTime _sendTime;
};

// One parked future seen two ways: as the channel's slot and as what the caller gets.
struct ParkedFuture {
    std::shared_ptr<ISendFuture> Slot;
    std::shared_ptr<IFuture> Future;
};

// The futures of one result type, for the untyped send path.
struct FutureKit {
    ParkedFuture (*MakeSend)(const Value& request, DateTime sendTime);
    std::shared_ptr<IFuture> (*MakeError)(std::shared_ptr<ErrorResult> error);
    std::shared_ptr<IFuture> (*Empty)();

    template <class T>
    static const FutureKit& Of() {
        static const FutureKit kit{
            [](const Value& request, DateTime sendTime) {
                auto future = std::make_shared<SendFuture<T>>(request, sendTime);
                return ParkedFuture{future, future};
            },
            [](std::shared_ptr<ErrorResult> error) -> std::shared_ptr<IFuture> {
                return std::make_shared<ErrorFuture<T>>(std::move(error));
            },
            []() -> std::shared_ptr<IFuture> { return EmptyFuture<T>::Empty(); },
        };
        return kit;
    }
};

class NetworkRequest : public Object {
    TESSIL_CLASS(NetworkRequest, Object)

    using PackageHandler = EventList<Object*, const PackageEventArgs&>;

    // Raised for each received package that reaches the bound senders.
    PackageHandler PackageReceived;

    // Sends an object that expects no reply; whether it reached the transport.
    virtual bool Send(const Value& obj) = 0;

    // Sends a request whose reply is a TResult record; the future delivers
    // the reply as std::shared_ptr<TResult>.
    template <class TResult>
    std::shared_ptr<IFutureOf<std::shared_ptr<TResult>>> Send(const Value& request, NetworkDeliveryMethods method,
                                                               int32_t channel) {
        using T = std::shared_ptr<TResult>;
        return std::static_pointer_cast<IFutureOf<T>>(SendRequest(request, method, channel, FutureKit::Of<T>()));
    }

    // The untyped form: any object is a result.
    std::shared_ptr<IFuture> Send(const Value& obj, NetworkDeliveryMethods method, int32_t channel) {
        return SendRequest(obj, method, channel, FutureKit::Of<std::shared_ptr<Object>>());
    }

    // Raises PackageReceived when anyone listens.
    virtual void OnPackageReceived(const Value& package) {
        if (PackageReceived.IsEmpty()) return;
        PackageReceived.Invoke(this, PackageEventArgs(package));
    }

protected:
    // Every future this returns is one made by `kit`.
    virtual std::shared_ptr<IFuture> SendRequest(const Value& request, NetworkDeliveryMethods method,
                                                 int32_t channel, const FutureKit& kit) = 0;
};

}  // namespace Tessil::Networking
