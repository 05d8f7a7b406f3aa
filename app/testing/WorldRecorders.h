#pragma once
// Small stand-ins the worlds' tests share: handlers that keep the dialogs
// and windows handed to the mapper instead of opening them, operator SDK
// bridges, the game server's command that takes client error reports, and a
// module that traces its last hooks.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/ICPAndroid.h"
#include "client/VarnikClientGlobal.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/net/NetworkClient.h"
#include "framework/net/NetworkCommand.h"
#include "framework/reactive/DezMapper.h"
#include "gui/viewmodels/DialogVos.h"
#include "protocol/ProtocolCatalog.h"

namespace Varnik::App::Testing {

// Opens nothing: keeps every record of type T handed to it.
template <class T>
class KeptRecords final : public Tessil::Object, public Tessil::Dez::Mapping::IDezHandler<T> {
public:
    void Handle(const std::shared_ptr<T>& value) override { Shown.push_back(value); }
    std::vector<std::shared_ptr<T>> Shown;
};

// Keeps the common dialogs; a test presses their buttons.
class PressableDialogs final : public Tessil::Object,
                               public Tessil::Dez::Mapping::IDezHandler<Varnik::ClientModel::CommonDialogVo> {
public:
    void Handle(const std::shared_ptr<Varnik::ClientModel::CommonDialogVo>& value) override { Shown.push_back(value); }
    void Press(std::size_t i) const {
        const auto& click = Shown.at(i)->OnClick;
        ASSERT_TRUE(click && click->Callback());
        click->Callback()();
    }
    std::vector<std::shared_ptr<Varnik::ClientModel::CommonDialogVo>> Shown;
};

// What the game server received as client error reports, in order; filled
// on its socket threads.
class ReportArrivals {
public:
    void Add(int32_t channel, std::shared_ptr<Varnik::Protocol::DebugClientError> report) {
        std::lock_guard<std::mutex> g(_lock);
        _channels.push_back(channel);
        _reports.push_back(std::move(report));
    }
    std::size_t Count() const {
        std::lock_guard<std::mutex> g(_lock);
        return _reports.size();
    }
    std::shared_ptr<Varnik::Protocol::DebugClientError> At(std::size_t i) const {
        std::lock_guard<std::mutex> g(_lock);
        return _reports.at(i);
    }
    int32_t ChannelAt(std::size_t i) const {
        std::lock_guard<std::mutex> g(_lock);
        return _channels.at(i);
    }
    std::vector<std::string> Errors() const {
        std::lock_guard<std::mutex> g(_lock);
        std::vector<std::string> out;
        for (const auto& r : _reports) out.push_back(r->Error.str());
        return out;
    }

private:
    mutable std::mutex _lock;
    std::vector<int32_t> _channels;
    std::vector<std::shared_ptr<Varnik::Protocol::DebugClientError>> _reports;
};

class ReportCommand final
    : public Tessil::Networking::NetworkCommandOf<Varnik::Protocol::DebugClientError,
                                                  Varnik::Protocol::DebugClientErrorResult> {
public:
    explicit ReportCommand(ReportArrivals& arrivals) : _arrivals(arrivals) {}
    Tessil::String FullName() const override { return Tessil::String("Varnik.Debug.DebugClientError"); }
    bool IsPublicCommand() const override { return true; }

protected:
    std::shared_ptr<Varnik::Protocol::DebugClientErrorResult> Execute(
        Tessil::Networking::NetworkSession*, const Tessil::Networking::INetworkInfo& info,
        const std::shared_ptr<Varnik::Protocol::DebugClientError>& request) override {
        _arrivals.Add(info.Channel(), request);
        return std::make_shared<Varnik::Protocol::DebugClientErrorResult>();
    }

private:
    ReportArrivals& _arrivals;
};

// An operator SDK bridge that counts its exits.
class ExitBridge final : public Varnik::App::ICPAndroid {
public:
    std::shared_ptr<Varnik::App::ICPAndroidListener> Listener() const override { return nullptr; }
    void Listener(const std::shared_ptr<Varnik::App::ICPAndroidListener>&) override {}
    void SetRoleData(const Tessil::String&, const Tessil::String&, const Tessil::String&, const Tessil::String&,
                     const Tessil::String&) override {}
    void DoLogin() override {}
    void DoExit() override { ++Exits; }
    int Exits = 0;
};

// An operator SDK bridge that answers DoLogin with a logged-in account.
class LoginBridge final : public Varnik::App::ICPAndroid {
public:
    std::shared_ptr<Varnik::App::ICPAndroidListener> Listener() const override { return _listener.lock(); }
    void Listener(const std::shared_ptr<Varnik::App::ICPAndroidListener>& listener) override { _listener = listener; }
    void SetRoleData(const Tessil::String& roleId, const Tessil::String& roleName, const Tessil::String& roleLevel,
                     const Tessil::String& zoneId, const Tessil::String& zoneName) override {
        Roles.push_back({roleId.str(), roleName.str(), roleLevel.str(), zoneId.str(), zoneName.str()});
    }
    void DoLogin() override {
        ++Logins;
        if (auto l = _listener.lock())
            l->LoginSuccess(Tessil::String("sdk"), Tessil::String("OPCODE0000000001"), Tessil::String("778899"),
                            Tessil::String("778899"), Tessil::String("sdk-token-secret"),
                            Tessil::String("PRODUCT000000001"));
    }
    void DoExit() override {}

    int Logins = 0;
    std::vector<std::vector<std::string>> Roles;

private:
    std::weak_ptr<Varnik::App::ICPAndroidListener> _listener;
};

// Writes its stop and destroy hooks, and whether the game connection was
// still open then, to a trace.
class HookTrace final : public Tessil::LudraDez::DezModule {
public:
    explicit HookTrace(std::vector<std::string>& trace) : _trace(trace) {}
    void OnStop() override { Write("Stop"); }
    void OnDestroy() override {
        Write("Destroy");
        DezModule::OnDestroy();
    }

private:
    void Write(const std::string& hook) {
        const auto& client = Varnik::Client::VarnikClientGlobal::GameClient();
        _trace.push_back(hook + (client && client->IsConnected() ? " (game connected)" : ""));
    }
    std::vector<std::string>& _trace;
};

}  // namespace Varnik::App::Testing
