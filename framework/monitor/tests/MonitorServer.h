#pragma once
// Test support: a monitor server on 127.0.0.1 (port chosen by the system)
// that answers Login, NetworkLog and FullStateUpdate, keeps what it was sent,
// and keeps every body's bytes as they arrived.
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "framework/monitor/StateMonitorModel.h"
#include "framework/net/NetworkCommand.h"
#include "framework/net/testing/LoopbackServer.h"

namespace StateMonitoring::Testing {

// Keeps the bytes of every body it decodes.
class TapFormatter final : public Tessil::PacketFormatter {
public:
    explicit TapFormatter(std::shared_ptr<Tessil::PacketFormatter> inner) : _inner(std::move(inner)) {}
    using Tessil::PacketFormatter::Decode;
    Tessil::ObjectReadResult Decode(std::span<const uint8_t> data, int32_t offset, int32_t length) override {
        {
            std::lock_guard<std::mutex> guard(_lock);
            auto body = Body(data, offset, length);
            _bytes.insert(_bytes.end(), body.begin(), body.end());
        }
        return _inner->Decode(data, offset, length);
    }
    void Encode(Tessil::BinaryDataWriter& writer, const Tessil::Value& obj) override { _inner->Encode(writer, obj); }
    std::string Bytes() const {
        std::lock_guard<std::mutex> guard(_lock);
        return std::string(_bytes.begin(), _bytes.end());
    }

private:
    std::shared_ptr<Tessil::PacketFormatter> _inner;
    mutable std::mutex _lock;
    std::vector<uint8_t> _bytes;
};

struct Received {
    std::mutex Lock;
    std::vector<std::string> Logins;
    std::vector<std::shared_ptr<NetworkLog>> Logs;
    std::vector<std::shared_ptr<FullStateUpdate>> States;

    std::size_t LoginCount() {
        std::lock_guard<std::mutex> g(Lock);
        return Logins.size();
    }
    std::size_t LogCount() {
        std::lock_guard<std::mutex> g(Lock);
        return Logs.size();
    }
    std::size_t StateCount() {
        std::lock_guard<std::mutex> g(Lock);
        return States.size();
    }
    std::vector<std::shared_ptr<NetworkLogItem>> Items() {
        std::lock_guard<std::mutex> g(Lock);
        std::vector<std::shared_ptr<NetworkLogItem>> out;
        for (const auto& l : Logs) out.insert(out.end(), l->Items.begin(), l->Items.end());
        return out;
    }
};

template <class TRequest, class TResult>
class RecordingCommand final : public Tessil::Networking::NetworkCommandOf<TRequest, TResult> {
public:
    using Keep = std::function<void(const std::shared_ptr<TRequest>&)>;
    explicit RecordingCommand(Keep keep) : _keep(std::move(keep)) {}
    Tessil::String FullName() const override { return Tessil::String("Monitor." + TRequest::StaticClass().Name()); }
    bool IsPublicCommand() const override { return true; }

protected:
    std::shared_ptr<TResult> Execute(Tessil::Networking::NetworkSession*, const Tessil::Networking::INetworkInfo&,
                                     const std::shared_ptr<TRequest>& request) override {
        _keep(request);
        return std::make_shared<TResult>();
    }

private:
    Keep _keep;
};

class MonitorServer {
public:
    explicit MonitorServer(Tessil::PacketFormats format = Tessil::PacketFormats::Bson, bool compressed = false)
        : Server(format, compressed) {
        StateMonitorModelFormatter::Initialize();
        Tap = std::make_shared<TapFormatter>(Tessil::PacketFormatter::CreatePacketFormatter(format, compressed));
        Server.Filter().Formatter(Tap);
        Server.AddCommand(std::make_shared<RecordingCommand<Login, LoginResult>>([this](const auto& r) {
            std::lock_guard<std::mutex> g(Got.Lock);
            Got.Logins.push_back(r->Name.str());
        }));
        Server.AddCommand(std::make_shared<RecordingCommand<NetworkLog, NetworkLogResult>>([this](const auto& r) {
            std::lock_guard<std::mutex> g(Got.Lock);
            Got.Logs.push_back(r);
        }));
        Server.AddCommand(
            std::make_shared<RecordingCommand<FullStateUpdate, FullStateUpdateResult>>([this](const auto& r) {
                std::lock_guard<std::mutex> g(Got.Lock);
                Got.States.push_back(r);
            }));
        Server.Start();
    }

    // A push: not a reply to anything waiting on its channel.
    void Push(const Tessil::Value& message) {
        Server.PushAll(message, Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 1);
    }

    Tessil::Networking::Testing::LoopbackServer Server;
    std::shared_ptr<TapFormatter> Tap;
    Received Got;
};

}  // namespace StateMonitoring::Testing
