#pragma once
// The login-server module: the version check, the account logins (device,
// token, password, channel operator) and the registration, each one short
// exchange on a connection of its own (connect, one request on channel 1, one
// reply, close with "bye"). It stores what the login server returns for the
// game login and answers the operator SDK's bridge.
//
// Threads: connect answers and request errors arrive on socket threads and
// are posted to the main-thread queue before anything else; replies arrive on
// the main thread. Everything else runs on the main thread, so the module's
// own state needs no lock.
//
// Every operation has a time-out (the setting "login_timeout_seconds",
// default 15 s), checked on each "Controller.Actions.SecondAction": a silent
// login server fails the operation through HandleError with TimeOut instead of
// leaving the boot waiting. Answers of an operation that has already ended
// (timed out, or replaced by a newer one) are dropped.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/AppNamespace.h"
#include "app/ICPAndroid.h"
#include "client/LoginModel.h"
#include "client/LoginModelSender.h"
#include "framework/core/base/DateTime.h"
#include "framework/core/types/Results.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/net/TcpNetworkClient.h"
#include "gui/viewmodels/DialogVos.h"
#include "platform/services/DeviceIdentity.h"
#include "platform/services/Settings.h"

namespace Varnik::App {

class AccountNetworkSubSystem final : public Tessil::LudraDez::DezModule,
                                      public ICPAndroidListener {
    TESSIL_CLASS(AccountNetworkSubSystem, Tessil::LudraDez::DezModule)

    static constexpr const char* LoginTimeOutSetting = "login_timeout_seconds";
    static constexpr int32_t DefaultLoginTimeOutSeconds = 15;
    static constexpr int32_t RequestChannel = 1;

    // Reads the settings (developer setting, test operator account, platform
    // number, time-out) and the device identity when the operations need
    // them. ArgumentNullException for a missing one.
    AccountNetworkSubSystem(std::shared_ptr<Platform::Services::ISettings> settings,
                            std::shared_ptr<Platform::Services::IDeviceIdentity> device);
    ~AccountNetworkSubSystem() override;

    void OnStart() override;
    // Closes the login connection with "bye".
    void Close();

    void DoCheckServerVersionV2();
    void DoAndroidMachineCodeLogin();
    void DoMD5Login(const Tessil::String& name, const Tessil::String& md5);
    void DoPasswordLogin(const Tessil::String& name, const Tessil::String& password);
    void DoRegister(const Tessil::String& name, const Tessil::String& password);
    void DoAndroidCPLogin();
    void DoAndroidCPLoginServer(const std::shared_ptr<ClientModel::AndroidCPLoginVo>& vo);

    // The handlers of the current operation (main thread).
    void HandleCheckVersion(const std::shared_ptr<LoginModel::CheckVersionResultV2>& result);
    void HandleLoginResult(const std::shared_ptr<LoginModel::UserLoginResultV2>& result);
    // Any thread: posts its step.
    void HandleError(const std::shared_ptr<Tessil::ErrorResult>& error);

    // Fails the waiting operation with TimeOut once its time-out has passed.
    void CheckTimeOut();
    Tessil::TimeSpan LoginTimeOut() const;
    bool IsWaiting() const noexcept { return _waiting; }

    // ICPAndroidListener.
    void LogInfo(const Tessil::String& message) override;
    void LogDebug(const Tessil::String& message) override;
    void LoginSuccess(const Tessil::String& id, const Tessil::String& opId, const Tessil::String& opUserId,
                      const Tessil::String& opUserName, const Tessil::String& token,
                      const Tessil::String& productCode) override;
    void LoginDataProblem() override;
    void LoginFailed() override;
    void LogoutNotify() override;
    void ExitNotify() override;

    const std::shared_ptr<Tessil::Networking::Client::TcpNetworkClient>& AccountClient() const noexcept {
        return _accountClient;
    }
    bool CPLoginMode() const noexcept { return _cpLoginMode; }

private:
    enum class Operation { CheckVersion, MachineCode, MD5, Password, Register, CPLogin };

    // The shared request cycle: the user stored, the connect, then the
    // posted step that builds and sends the request.
    void Run(Operation operation, const Tessil::String& user, std::function<void()> send);
    void Begin(Operation operation);
    // Whether `id` is the operation still waiting; ends it when so.
    bool Finish(uint64_t id);
    void ConnectFailedOfCheckVersion(const std::shared_ptr<Tessil::ErrorResult>& error);
    void ErrorStep(const std::shared_ptr<Tessil::ErrorResult>& error);
    void SendRoleData();
    // Posts to the main thread; dropped once the module is gone.
    void Post(std::function<void()> step);
    template <class Result>
    void Attach(const std::shared_ptr<Tessil::IFutureOf<std::shared_ptr<Result>>>& future, uint64_t id,
                void (AccountNetworkSubSystem::*handler)(const std::shared_ptr<Result>&));

    std::shared_ptr<LoginModel::AndroidMachineCodeLoginV2> MachineCodeRequest(const Tessil::String& user) const;
    template <class Request>
    void FillAppFields(Request& request) const;
    template <class Request>
    void FillDeviceFields(Request& request) const;
    int32_t PlatformNumber() const;
    bool IsAndroid() const;
    Tessil::String DeviceModel() const;
    Tessil::String OsVersion() const;

    std::shared_ptr<Platform::Services::ISettings> _settings;
    std::shared_ptr<Platform::Services::IDeviceIdentity> _device;
    std::shared_ptr<Tessil::Networking::Client::TcpNetworkClient> _accountClient;
    std::shared_ptr<LoginModel::LoginModelSender> _serverModelSender;
    bool _cpLoginMode = false;
    // The operation in flight (main thread only).
    uint64_t _operationId = 0;
    bool _waiting = false;
    Tessil::DateTime _startedAt;
    // Posted steps and socket callbacks hold it weakly.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Varnik::App
