/*
 * Runs the sending, delivery and connection life of a client whose socket work is left to virtual
 * transport operations. A request is handed to the transport and, on a result channel, parked in
 * that channel's slot. The package that comes back takes the slot, runs the updater for its key
 * and then completes the parked future. Both directions take the same re-entrant lock, so a reply
 * handled on another thread cannot overtake the parking of its request. Connection reports change
 * state under the lock and queue their callbacks, which are raised in a separate step. Connect
 * must come before Close or a reconnect has any effect, since both return at once on a client that
 * is not started.
 */
#include "framework/net/NetworkClient.h"

#include <new>
#include <utility>

#include "framework/core/base/Clock.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/environment/Logs.h"
#include "framework/net/NetworkErrors.h"

namespace Tessil::Networking {

namespace {

// Failures found on this side are built as the same ErrorResult type that a received body can
// hold, so a request's caller gets both kinds through one path. The status code's name comes
// first, and the message stays empty unless one is passed.
std::shared_ptr<ErrorResult> MakeError(StatusCodes code, String message = String()) {
    return std::make_shared<ErrorResult>(String(Tessil::ToString(code)), std::move(message),
                                         String(Environment::Location()));
}

// The short class name of a logged object; the log line carries only this.
std::string ShortTypeName(const Value& obj) {
    // A value without a runtime class is logged as "null", so building a log line does not depend
    // on the class being there.
    const RuntimeClass* cls = obj.GetClass();
    return cls ? cls->Name() : std::string("null");
}

// Used both when a request is sent and when a package arrives, so that the two sides agree on what
// counts as a result channel. A package marked Default on channel 0 therefore completes a request
// that was sent as ReliableOrdered on channel 0.
NetworkDeliveryMethods Effective(NetworkDeliveryMethods method) noexcept {
    return method == NetworkDeliveryMethods::Default ? NetworkDeliveryMethods::ReliableOrdered : method;
}

}  // namespace

// Channels below resultChannelSize carry replies when the method is ReliableOrdered; the rest only
// send or receive pushes. With sizes 4 and 2, channels 0 and 1 park a request, while 2 and 3 are
// valid to send on but never park one.
NetworkClient::NetworkClient(int32_t channelSize, int32_t resultChannelSize)
    : _channelSize(channelSize), _resultChannelSize(resultChannelSize) {
    if (channelSize < 1) throw ArgumentException("channelSize value invalid", "channelSize");
    // Both ends of the range are allowed: 0 means no request is ever parked, and a count equal to
    // channelSize makes each channel a result channel.
    if (resultChannelSize < 0 || resultChannelSize > channelSize)
        throw ArgumentException("sendOnlyIndexStart value invalid", "channelSize");
    // The three per-channel stores have one entry for each result channel and are indexed by
    // channel number, so their sizes must stay equal.
    _sendFutures.resize(static_cast<std::size_t>(resultChannelSize));
    _sendTimes.resize(static_cast<std::size_t>(resultChannelSize));
    // make_unique value-initializes the array, so each flag starts as false, matching the empty
    // slots.
    _busy = std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(resultChannelSize));
    // Until Connect stores a real address, EndPoint() gives this placeholder and not a null
    // pointer. LastEndPoint() has no such placeholder.
    _endPoint.store(std::make_shared<const IPEndPoint>(IPAddress::Any(), 0));
}

NetworkClient::~NetworkClient() = default;

// The name has a mutex of its own, so log lines can be built without the client lock. The
// connection reports do this: they log before they take _lock.
String NetworkClient::GetName() const {
    LockGuard<Mutex> guard(_nameLock);
    return _clientName;
}

void NetworkClient::SetName(const String& name) {
    LockGuard<Mutex> guard(_nameLock);
    _clientName = name;
}

std::string NetworkClient::NamePrefix() const { return GetName().str(); }

void NetworkClient::Formatter(std::shared_ptr<PacketFormatter> formatter) {
    // Stored before the hook runs, so a transport that calls Formatter() inside
    // OnPacketFormatterUpdated already sees the new one.
    _formatter.store(std::move(formatter));
    OnPacketFormatterUpdated();
}

// ------------------------------------------------------------ logging

void NetworkClient::AddLog(LogMessageType type, const LogMessage& message) {
    Logs::AddLog(type, message);
    Logs::AddNetworkLog(type, NetworkDirection::None, GetName(), String(), message);
}

void NetworkClient::AddNetworkLog(LogMessageType type, NetworkDirection direction, NetworkDeliveryMethods method,
                                  int32_t channel, const LogMessage& message) {
    // Every package is logged with one of these: the header's 8 methods and
    // 32 channels are made once and passed by reference.
    static const std::vector<String> table = [] {
        std::vector<String> t;
        t.reserve(8 * 32);
        for (int32_t m = 0; m < 8; ++m)
            for (int32_t c = 0; c < 32; ++c)
                t.emplace_back(Networking::ToString(static_cast<NetworkDeliveryMethods>(m)) + ":" + std::to_string(c));
        return t;
    }();
    const auto m = static_cast<int32_t>(method);
    if (m >= 0 && m < 8 && channel >= 0 && channel < 32) {
        // The index follows the order in which the table was filled, 32 channels for each method:
        // method value 2 on channel 5 is entry 2 * 32 + 5 = 69.
        AddNetworkLog(type, direction, table[static_cast<std::size_t>(m * 32 + channel)], message);
        return;
    }
    // Values outside the table, such as channel 32 or a negative channel, get the same text
    // format, built for this one entry.
    AddNetworkLog(type, direction, ChannelId(method, channel), message);
}

String NetworkClient::ChannelId(NetworkDeliveryMethods method, int32_t channel) {
    return String(Networking::ToString(method) + ":" + std::to_string(channel));
}

void NetworkClient::AddNetworkLog(LogMessageType type, NetworkDirection direction, const String& channelId,
                                  const LogMessage& message) {
    Logs::AddNetworkLog(type, direction, GetName(), channelId, message);
}

// Called from catch blocks of noexcept functions, so nothing may escape from here, including a
// failure while the message itself is being built. With error logging switched off the failure
// leaves no trace.
void NetworkClient::LogStageFailure(const std::string& what, const std::exception_ptr& failure) noexcept {
    try {
        if (!LogErrorEvent()) return;
        LogMessage message(NamePrefix() + " " + what + " failed : " + ExceptionMessage(failure));
        message.Error = failure;
        AddLog(LogMessageType::Error, message);
    } catch (...) {
        // A failing log must not undo the delivery it reports on.
    }
}

// Each handler or callback gets its own call, so an exception in one ends that stage only and the
// code after it still runs. The lambdas capture by reference, which is sound because the action
// runs before this returns.
template <class F>
void NetworkClient::Guarded(const char* stage, F&& action) noexcept {
    try {
        action();
    } catch (...) {
        LogStageFailure(stage, std::current_exception());
    }
}

// ------------------------------------------------------------ sending

std::shared_ptr<IFuture> NetworkClient::SendRequest(const Value& request, NetworkDeliveryMethods method,
                                                    int32_t channel, const FutureKit& kit) {
    // Wrong arguments throw, and they do so before the lock is taken or any state changes. A
    // closed connection or an occupied channel is reported through the returned future instead.
    if (request.IsNone()) throw ArgumentNullException("request");
    if (channel < 0 || channel >= _channelSize)
        throw ArgumentException("Channel number out of range : " + std::to_string(channel), "channel");

    LockGuard<RecursiveMutex> guard(_lock);
    method = Effective(method);

    if (!IsConnected()) {
        if (LogEvent())
            AddNetworkLog(LogMessageType::Warning, NetworkDirection::None, method, channel,
                          LogMessage(NamePrefix() + " send " + ShortTypeName(request) + " Channel=" +
                                     std::to_string(channel) + ", but connection is closed."));
        return kit.MakeError(MakeError(StatusCodes::ConnectionClosed));
    }

    // Only this combination waits for a reply. With 2 result channels, ReliableOrdered on channel
    // 1 is parked, while ReliableOrdered on channel 2, or another method on channel 1, returns an
    // empty future as soon as the package is out. The test must stay the counterpart of the push
    // test in NotifyPacket.
    const bool replied = method == NetworkDeliveryMethods::ReliableOrdered && channel < _resultChannelSize;
    const auto slot = static_cast<std::size_t>(channel);
    // One request at a time may hold a slot, because a reply is matched by channel number alone; a
    // second one would make it unclear whose reply has arrived.
    if (replied && _sendFutures[slot]) {
        if (LogErrorEvent())
            AddNetworkLog(LogMessageType::Error, NetworkDirection::None, method, channel,
                          LogMessage(NamePrefix() + " send " + ShortTypeName(request) + " Channel=" +
                                     std::to_string(channel) + ", but channel is not idle."));
        if (Clock::UtcNow() - _sendFutures[slot]->SendTime() > ChannelTimeOutSpan()) {
            if (LogEvent())
                AddNetworkLog(LogMessageType::Info, NetworkDirection::None, method, channel,
                              LogMessage(NamePrefix() + " channel " + std::to_string(channel) +
                                         " time out, reconnecting..."));
            // Reconnecting fails the old parked request and frees the slot, but the new request is
            // still refused below. Its caller has to send it again.
            Reconnect();
        }
        return kit.MakeError(MakeError(StatusCodes::ChannelNotIdle));
    }

    // If the transport throws, the exception leaves from here with nothing parked, so the channel
    // stays idle and can be used again.
    SendLogged(request, method, channel);
    if (!replied) return kit.Empty();

    const DateTime now = Clock::UtcNow();
    ParkedFuture parked = kit.MakeSend(request, now);
    // Parking after the send is sound for replies handled on another thread: NotifyPacket waits
    // for the lock held here, so it finds the slot filled.
    _sendFutures[slot] = parked.Slot;
    // The same instant is given to the future and kept here. HealthCheck and the latency report
    // use this copy, while the timeout test above asks the future.
    _sendTimes[slot] = now;
    _busy[slot].store(true);
    // Raised only once the request is parked, so a handler that calls IsChannelBusy sees the
    // channel as taken. A handler that throws does not cost the caller its future.
    if (!ChannelSending.IsEmpty())
        Guarded("ChannelSending handler",
                [&] { ChannelSending.Invoke(this, ChannelPackageEventArgs(request, channel)); });
    // Taken from the local value and not from the slot, since a ChannelSending handler on this
    // thread may have emptied the slot, for example by closing the client.
    return parked.Future;
}

// The package goes out first and its entry is made after, failed or not: the
// entry (the record masked for the device) then costs a round trip nothing.
// Both happen under the lock, which a delivery holds from before its own
// entry, so the entry still comes before its reply's.
void NetworkClient::SendLogged(const Value& obj, NetworkDeliveryMethods method, int32_t channel) {
    const bool log = LogEvent();
    const auto entry = [&] {
        if (log)
            AddNetworkLog(LogMessageType::Info, NetworkDirection::Upload, method, channel,
                          LogMessage(ShortTypeName(obj), obj));
    };
    // Clears what the previous package left in the shared buffer, including one whose send failed
    // halfway.
    _buffer.Reset();
    try {
        ClientSendMessage(obj, method, channel);
    } catch (...) {
        // The failed package is logged too, and the transport's exception then goes on to the
        // caller unchanged.
        entry();
        throw;
    }
    entry();
}

bool NetworkClient::Send(const Value& obj) {
    if (obj.IsNone()) throw ArgumentNullException("obj");
    LockGuard<RecursiveMutex> guard(_lock);
    if (!IsConnected()) {
        if (LogEvent())
            AddLog(LogMessageType::Warning, LogMessage(NamePrefix() + " send " + ShortTypeName(obj) +
                                                       " Channel=0, but connection is closed."));
        return false;
    }
    // The slot of channel 0 is neither checked nor filled here. When no request is parked there, a
    // package coming back on it is delivered with an empty request and completes no future.
    SendLogged(obj, NetworkDeliveryMethods::ReliableOrdered, 0);
    return true;
}

// Reads without the lock, which works because the array is allocated once and never resized. The
// answer may be out of date by the time the caller acts on it, so SendRequest decides again under
// the lock. Channels that cannot park a request are never busy.
bool NetworkClient::IsChannelBusy(int32_t channel) const noexcept {
    if (channel < 0 || channel >= _resultChannelSize) return false;
    return _busy[static_cast<std::size_t>(channel)].load();
}

// A client that was never started has no connection to lose: before the
// first connect it is not reconnecting, whatever it will do once it is.
bool NetworkClient::IsSignalWeak() const {
    // Either cause is enough: a started client that may reconnect but has no connection, or a
    // request that the last HealthCheck found waiting longer than TimeSpanWeak.
    return (IsStarted() && TryReconnect() && !IsConnected()) || _isWeak.load();
}

// ------------------------------------------------------------ receiving

void NetworkClient::NotifyPacket(String key, Value obj, NetworkDeliveryMethods method, int32_t channel) {
    NotifyPacket(NetworkInfo(std::move(key), std::move(obj), method, channel));
}

bool NetworkClient::NotifyPacket(std::span<const uint8_t> data, int32_t offset, int32_t length,
                                 NetworkDeliveryMethods method, int32_t channel) {
    // The local pointer keeps the formatter alive through the decoding, even if another thread
    // sets a new one meanwhile.
    const std::shared_ptr<PacketFormatter> formatter = Formatter();
    if (!formatter) return false;
    String key;
    Value body;
    if (!DecodeBody(*formatter, data, offset, length, key, body)) return false;
    // Decoding is finished before the lock is taken by the overload below. The true returned
    // afterwards means the package was decoded and passed on, not that its updater or handlers
    // succeeded.
    NotifyPacket(NetworkInfo(std::move(key), std::move(body), method, channel));
    return true;
}

void NetworkClient::NotifyPacket(const INetworkInfo& info) {
    const NetworkDeliveryMethods method = Effective(info.Method());
    const int32_t channel = info.Channel();
    const Value& body = info.Body();
    // Logged under the lock: a request's entry, made under it once the
    // request is out, comes before its reply's.
    LockGuard<RecursiveMutex> guard(_lock);
    if (!body.IsNone()) {
        if (LogEvent())
            AddNetworkLog(LogMessageType::Info, NetworkDirection::Download, method, channel,
                          LogMessage(ShortTypeName(body), body));
    } else if (LogErrorEvent()) {
        // An empty package is logged as an error but not dropped. On a result channel it still
        // frees the slot and completes the parked request, so the channel does not stay blocked
        // until the timeout.
        AddNetworkLog(LogMessageType::Error, NetworkDirection::Download, method, channel,
                      LogMessage(NamePrefix() + " receive empty package."));
    }

    // Mirrors the test in SendRequest. With 2 result channels, a ReliableOrdered package on
    // channel 1 is a reply and one on channel 2 is a push, as is a package with another method on
    // any channel.
    if (method != NetworkDeliveryMethods::ReliableOrdered || channel >= _resultChannelSize) {
        // A push. A pushed error reaches its updater only.
        RunUpdater(info, Value(), nullptr);
        // The updater has already run at this point; the return only keeps the error away from the
        // package events.
        if (body.ObjectAs<ErrorResult>()) return;
        Guarded("PackageReceived handler", [&] { OnPackageReceived(body); });
        if (!NotifyPackageReceived.IsEmpty())
            Guarded("NotifyPackageReceived handler",
                    [&] { NotifyPackageReceived.Invoke(this, PackageEventArgs(body)); });
        return;
    }
    // A negative channel would become a huge slot index in DeliverReply, so such a package ends
    // here with only its log entry.
    if (channel < 0) return;
    DeliverReply(info, body, channel);
}

void NetworkClient::DeliverReply(const INetworkInfo& info, const Value& body, int32_t channel) {
    const auto slot = static_cast<std::size_t>(channel);
    // The slot is emptied before any handler or callback runs. The lock is re-entrant, so a
    // callback may at once send its next request on this same channel and must find it idle.
    const std::shared_ptr<ISendFuture> parked = std::move(_sendFutures[slot]);
    _sendFutures[slot].reset();
    _busy[slot].store(false);
    // Copied now, because a request sent from a handler below would overwrite the slot's time and
    // falsify the latency.
    const DateTime sentAt = _sendTimes[slot];

    if (!ChannelReceived.IsEmpty())
        Guarded("ChannelReceived handler",
                [&] { ChannelReceived.Invoke(this, ChannelPackageEventArgs(body, channel)); });

    // An error reply skips the updater and the package event: only the parked request learns of
    // it. If none is parked, it ends after ChannelReceived.
    if (auto error = body.ObjectAs<ErrorResult>()) {
        if (!parked) return;
        Guarded("latency report", [&] { OnLatencyUpdated(Clock::UtcNow() - sentAt); });
        Guarded("request callback", [&] { parked->SetSendError(error); });
        return;
    }

    std::exception_ptr updaterFailure;
    // The updater runs before the caller's callback, so the callback already sees what the updater
    // changed. It is given the original request, or an empty value when nothing was parked.
    RunUpdater(info, parked ? parked->Request() : Value(), &updaterFailure);
    if (parked) {
        Guarded("latency report", [&] { OnLatencyUpdated(Clock::UtcNow() - sentAt); });
        if (updaterFailure) {
            // The caller must not go on as if the cache had taken the reply.
            Guarded("request callback", [&] {
                // The reply itself was fine, but the caller gets ClientError with the updater's
                // exception text in place of the body.
                parked->SetSendError(MakeError(StatusCodes::ClientError, String(ExceptionMessage(updaterFailure))));
            });
        } else {
            Guarded("request callback", [&] { parked->SetSendResult(body); });
        }
    }
    // Runs for a reply even when its updater failed or no request was parked. The
    // NotifyPackageReceived event, by contrast, is raised for pushes only.
    Guarded("PackageReceived handler", [&] { OnPackageReceived(body); });
}

void NetworkClient::RunUpdater(const INetworkInfo& info, const Value& request, std::exception_ptr* failure) {
    // With updaters disabled the failure stays unset, so a reply is still handed to its caller as
    // a success. The same holds for a key that has no updater.
    if (DisableUpdater()) return;
    auto it = _updaters.find(info.Key().str());
    if (it == _updaters.end() || info.Key().IsNull()) return;
    try {
        it->second->ExecuteUpdater(*this, request, info);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        LogStageFailure("updater " + info.Key().str(), error);
        // Pushes pass a null pointer, since they have no caller to tell; for them the log entry is
        // the only sign of a failure.
        if (failure) *failure = error;
    }
}

// ------------------------------------------------------------ updaters and services

void NetworkClient::RegisterUpdaterFamily(const std::shared_ptr<NetworkUpdaterFamily>& family) {
    if (!family) throw ArgumentNullException("family");
    // Set-up happens before traffic; the lock only keeps a late family safe.
    LockGuard<RecursiveMutex> guard(_lock);
    for (const auto& updater : family->Updaters()) {
        // Null and unnamed entries of a family are passed over, whereas AddUpdater throws for
        // both.
        if (!updater) continue;
        const String name = updater->GetName();
        if (name.IsNullOrEmpty()) continue;
        // Tested explicitly because emplace does nothing when the key exists, which would silently
        // leave the earlier updater in place.
        if (_updaters.count(name.str()))
            throw ArgumentException("Updater name is already registered : " + name.str());
        _updaters.emplace(name.str(), updater);
    }
}

void NetworkClient::AddUpdater(const std::shared_ptr<NetworkUpdater>& updater) {
    if (!updater) throw ArgumentNullException("updater");
    const String name = updater->GetName();
    if (name.IsNullOrEmpty()) throw ArgumentException("Name is not set.", "updater");
    LockGuard<RecursiveMutex> guard(_lock);
    _updaters[name.str()] = updater;
}

std::shared_ptr<NetworkUpdater> NetworkClient::GetUpdater(const String& name) const {
    LockGuard<RecursiveMutex> guard(_lock);
    auto it = _updaters.find(name.str());
    return it == _updaters.end() ? nullptr : it->second;
}

// ------------------------------------------------------------ connection life

std::shared_ptr<IFuture> NetworkClient::Connect(std::string_view ip, int32_t port) {
    const IPAddress address = IPAddress::Parse(ip);
    return Connect(std::make_shared<const IPEndPoint>(address, port));
}

std::shared_ptr<IFuture> NetworkClient::Connect(EndPointPtr endPoint) {
    if (!endPoint) throw ArgumentNullException("endPoint");
    LockGuard<RecursiveMutex> guard(_lock);
    // The exchange lets ClientStart run on the first Connect and again on the first one after a
    // Close, but not on calls in between.
    if (!_isStarted.exchange(true)) ClientStart();
    // Stored ahead of the connect call because Reconnect takes its target from here.
    _endPoint.store(endPoint);
    _lastEndPoint.store(endPoint);
    if (IsConnected()) {
        if (GetClientRemoteEndPoint() == endPoint) return std::make_shared<ResultFuture<Value>>(Value());
        ClientDisconnect(String("Client connect to another end point"));
    }
    if (LogEvent()) AddLog(LogMessageType::Info, LogMessage(NamePrefix() + " connecting to " + endPoint->ToString() + "..."));
    // A further Connect while an attempt is pending returns the same future, so both callers are
    // told of the one outcome.
    if (!_connectFuture) _connectFuture = std::make_shared<ConnectFuture>();
    // Kept in a local because a report made during ClientConnect moves the member out, and the
    // caller must still receive the future.
    std::shared_ptr<ConnectFuture> future = _connectFuture;
    _disconnectTriggerReconnect.store(true);
    ClientConnect(endPoint, false);
    return future;
}

void NetworkClient::Close(const String& reason) {
    LockGuard<RecursiveMutex> guard(_lock);
    if (!IsStarted()) return;
    // Runs the parked requests' callbacks with ConnectionClosed while the lock is held and the
    // client still counts as started.
    CleanUp();
    _isStarted.store(false);
    // Cleared before the disconnect, so that the report it causes is not taken for a lost
    // connection and answered with a reconnect.
    _disconnectTriggerReconnect.store(false);
    _reconnecting.store(false);
    _retryTimes.store(0);
    ClientDisconnect(reason);
}

void NetworkClient::Dispose() {
    LockGuard<RecursiveMutex> guard(_lock);
    // Close takes the lock again on the same thread, which the re-entrant lock allows. A second
    // Dispose finds the client not started and does nothing.
    Close(String("Client shutdown"));
}

void NetworkClient::HealthCheck() {
    LockGuard<RecursiveMutex> guard(_lock);
    const DateTime now = Clock::UtcNow();
    bool weak = false;
    for (int32_t channel = 0; channel < _resultChannelSize; ++channel) {
        const auto slot = static_cast<std::size_t>(channel);
        if (!_sendFutures[slot]) continue;
        const TimeSpan age = now - _sendTimes[slot];
        // With the default spans of 3 and 7 seconds, a request waiting 4 seconds only marks the
        // signal weak, while one waiting 8 seconds also causes a reconnect. Both limits are
        // strict: exactly 7 seconds is not yet a timeout.
        if (age > TimeSpanWeak()) weak = true;
        if (age > ChannelTimeOutSpan()) {
            if (LogEvent())
                AddLog(LogMessageType::Warning, LogMessage(NamePrefix() + " channel " + std::to_string(channel) +
                                                           " time out, reconnecting..."));
            Reconnect();
            // Reconnect has failed the requests in all slots, so the remaining channels need no
            // look. The signal stays marked as found here until the next check.
            break;
        }
    }
    _isWeak.store(weak);
}

void NetworkClient::Reconnect() {
    LockGuard<RecursiveMutex> guard(_lock);
    if (!IsStarted()) return;
    const EndPointPtr endPoint = EndPoint();
    if (LogEvent())
        AddLog(LogMessageType::Info, LogMessage(NamePrefix() + " reconnecting to " + endPoint->ToString() + "...(" +
                                                std::to_string(RetryTimes()) + ")"));
    CleanUp();
    // Switched off only around the disconnect. A disconnect report raised within that call would
    // otherwise start another Reconnect inside this one.
    _disconnectTriggerReconnect.store(false);
    ClientDisconnect(String("Reconnect"));
    _disconnectTriggerReconnect.store(true);
    _reconnecting.store(true);
    // Counts attempts since the last successful connection or Close; the log line above shows the
    // number before this attempt is added.
    _retryTimes.fetch_add(1);
    ClientConnect(endPoint, true);
}

// Close and Reconnect call this while holding the lock, so the request callbacks run under it
// there. NotifyClientDisconnected uses the two halves separately to have the callbacks raised
// later.
void NetworkClient::CleanUp() { FailParked(DetachParked()); }

std::vector<std::shared_ptr<ISendFuture>> NetworkClient::DetachParked() {
    LockGuard<RecursiveMutex> guard(_lock);
    std::vector<std::shared_ptr<ISendFuture>> parked;
    // The swap takes all futures out in one step, and the resize restores the same number of empty
    // slots, on which indexing by channel depends. The callbacks run later on the detached list,
    // so a new request parked meanwhile is not failed with the old ones.
    parked.swap(_sendFutures);
    _sendFutures.resize(parked.size());
    for (std::size_t i = 0; i < _sendTimes.size(); ++i) {
        _sendTimes[i] = DateTime();
        _busy[i].store(false);
    }
    _connectFuture.reset();
    return parked;
}

void NetworkClient::FailParked(const std::vector<std::shared_ptr<ISendFuture>>& parked) noexcept {
    for (const auto& request : parked) {
        // The detached list keeps one entry per result channel, and idle channels are null in it.
        if (!request) continue;
        Guarded("request callback", [&] { request->SetSendError(MakeError(StatusCodes::ConnectionClosed)); });
    }
}

// The transport's reports arrive on the socket thread. The client's state
// changes under the lock; the handlers and callbacks are raised after it is
// let go, so that a handler waiting for the main thread (which may be inside
// Send, waiting for the lock) cannot deadlock the two. A transport that
// reports with the lock held (to drop reports of an old socket) brackets the
// report and raises what it left once it lets go.

void NetworkClient::BeginLockedReport() noexcept { ++_lockedReports; }
// A counter and not a flag, so brackets may be nested. Closing the last one raises nothing by
// itself; the transport has to call RaiseDeferred after it releases the lock.
void NetworkClient::EndLockedReport() noexcept { --_lockedReports; }

void NetworkClient::Defer(std::function<void()> raise) {
    {
        LockGuard<RecursiveMutex> guard(_lock);
        _deferred.push_back(std::move(raise));
        // Adding to the queue and testing for an open bracket happen under one lock, so the raise
        // is either run from here or left for the transport's RaiseDeferred.
        if (_lockedReports > 0) return;
    }
    RaiseDeferred();
}

void NetworkClient::RaiseDeferred() noexcept {
    for (;;) {
        // Each round takes the whole queue and runs it outside this function's own lock, in the
        // order it was queued. The loop then looks again, because another report may have been
        // queued meanwhile.
        std::vector<std::function<void()>> raises;
        {
            LockGuard<RecursiveMutex> guard(_lock);
            if (_lockedReports > 0 || _deferred.empty()) return;
            raises.swap(_deferred);
        }
        // Guarded one by one, so a failing raise does not discard the others in the batch.
        for (auto& raise : raises) Guarded("connection event", raise);
    }
}

void NetworkClient::NotifyClientConnected() {
    if (LogEvent()) AddLog(LogMessageType::Info, LogMessage(NamePrefix() + " connected."));
    std::shared_ptr<ConnectFuture> future;
    bool reconnected = false;
    {
        LockGuard<RecursiveMutex> guard(_lock);
        // Moving the future out under the lock ensures that only one report can complete it, even
        // if an error report arrives at the same moment.
        future = std::move(_connectFuture);
        _connectFuture.reset();
        _retryTimes.store(0);
        // The flag stays set until Close clears it, so a further connection without a Close in
        // between is raised as Reconnected.
        reconnected = _reconnecting.exchange(true);
    }
    Defer([this, future, reconnected] {
        if (future) Guarded("connect callback", [&] { future->SetResult(Value(), false); });
        if (reconnected) {
            Guarded("Reconnected handler", [&] { Reconnected.Invoke(this, EventArgsBase::Empty()); });
        } else {
            Guarded("Connected handler", [&] { Connected.Invoke(this, EventArgsBase::Empty()); });
        }
    });
}

void NetworkClient::NotifyClientDisconnected() {
    if (LogEvent()) AddLog(LogMessageType::Info, LogMessage(NamePrefix() + " connection closed."));
    // The initializer in the capture runs at once, before anything is queued. The channels are
    // therefore idle immediately, while the callbacks of their requests may have to wait for
    // RaiseDeferred.
    Defer([this, parked = DetachParked()] {
        FailParked(parked);
        Guarded("Closed handler", [&] { Closed.Invoke(this, EventArgsBase::Empty()); });
        // The flag is read when the raise runs, after the Closed handlers, so a handler that calls
        // Close also stops the automatic reconnect.
        if (_disconnectTriggerReconnect.load() && TryReconnect()) Reconnect();
    });
}

void NetworkClient::NotifyClientError(std::exception_ptr exception) {
    if (LogErrorEvent()) {
        // Two entries are written: a short one with the client name and the exception's type, then
        // one carrying the exception itself.
        AddLog(LogMessageType::Error, LogMessage(NamePrefix() + " encounter " + ExceptionTypeName(exception)));
        AddLog(LogMessageType::Error, LogMessage(exception));
    }
    // A pending connect attempt learns of the failure either way: a future
    // dropped here would leave its caller waiting for good.
    std::shared_ptr<ConnectFuture> future;
    {
        LockGuard<RecursiveMutex> guard(_lock);
        future = std::move(_connectFuture);
        _connectFuture.reset();
    }
    Defer([this, future] {
        if (future) Guarded("connect callback", [&] { future->SetError(MakeError(StatusCodes::ClientError), false); });
        if (_disconnectTriggerReconnect.load() && TryReconnect()) Close(String("Client error"));
    });
}

}  // namespace Tessil::Networking
