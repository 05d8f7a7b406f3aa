/*
 * Drives each exchange with the login server through one request cycle and publishes the outcome
 * as events and stored values for the rest of the client. An operation enters Run, which takes a
 * new operation id, connects, and lets a posted step build and send the request; Attach then
 * routes the reply or error back. The id and the waiting flag decide which answer still counts, so
 * results, errors and the time-out all have to end the operation before they act. The operator
 * SDK's callbacks feed the same cycle, and once the game login succeeds the role data goes back to
 * that SDK.
 */
#include "app/AccountNetworkSubSystem.h"

#include <charconv>
#include <exception>
#include <string>
#include <utility>

#include "client/ClientGameDataCache.h"
#include "client/LoginModelFormatter.h"
#include "client/OpSettings.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/Clock.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/core/types/RuntimeClass.h"
#include "game/board/StatusCodeHelper.h"
#include "registry/AppPrefs.h"
#include "registry/NetworkSettings.h"
#include "registry/Rexes.h"
#include "texts/EnumTexts.h"

namespace Varnik::App {

using Client::AppPrefs;
using Client::NetworkSettings;
using Client::OpSettings;
using Client::Rexes;
using Model::AccountStatusCode;
using Tessil::ErrorResult;
using Tessil::LogMessage;
using Tessil::LogMessageType;
using Tessil::String;
namespace Login = Varnik::LoginModel;

namespace {

constexpr const char* Location = "AccountNetworkSubSystem";
constexpr const char* ByeReason = "bye";
constexpr const char* LoginFailedPrefix = "登录失败 : ";
constexpr const char* ConfirmButton = "确定";
constexpr const char* CannotConnect = "连接登录服务器失败";
// A larger setting is not cut down to this bound but ignored: 3600 is accepted, while 3601 gives
// the default of 15 seconds.
constexpr int32_t MaxLoginTimeOutSeconds = 3600;

// Posts to the main thread; the step is dropped once its owner is gone.
// Safe on any thread: it touches nothing but the token.
void PostIfAlive(const std::weak_ptr<int>& alive, std::function<void()> step) {
    // The token is tested when the step runs, not when it is posted, so a step queued before the
    // module's destruction is still dropped if the queue reaches it afterwards.
    Tessil::QueuedAction::Do([alive, step = std::move(step)] {
        if (!alive.expired()) step();
    });
}

// The enum member's name, looked up at run time, for the debug log lines; StatusText gives the
// wording that is passed on with a failure.
std::string StatusName(AccountStatusCode status) {
    return Tessil::ClassOf<AccountStatusCode>().EnumName(static_cast<int64_t>(status));
}

std::string StatusText(AccountStatusCode status) { return Model::Texts::AccountStatusCodeText::GetText(status); }

// Only the status code selects the text; the error's own message is not used. A null error is
// looked up like one with an empty code.
std::string ErrorText(const std::shared_ptr<ErrorResult>& error) {
    return Helpers::StatusCodeHelper::GetText(error ? error->StatusCode.str() : std::string());
}

void UiLog(LogMessageType type, const std::string& text) { Rexes::AddUiLog().Invoke(type, String(text)); }

// Announces a failure and nothing more: the waiting flag and the connection stay as they are, so a
// caller with an operation in flight must have ended it first.
void Fail(AccountStatusCode status, const std::string& message) {
    Rexes::OnLoginAccountFailed().Invoke(status, String(message));
}

}  // namespace

AccountNetworkSubSystem::AccountNetworkSubSystem(std::shared_ptr<Platform::Services::ISettings> settings,
                                                 std::shared_ptr<Platform::Services::IDeviceIdentity> device)
    : _settings(std::move(settings)), _device(std::move(device)) {
    // The parameters have been moved from by now, so the checks must test the members.
    if (!_settings) throw Tessil::ArgumentNullException("settings");
    if (!_device) throw Tessil::ArgumentNullException("device");
    Helpers::StatusCodeHelper::Initialize();
    Login::LoginModelFormatter::Initialize();
    Login::LoginModelSenderInitializer::Initialize();
    _accountClient = std::make_shared<Tessil::Networking::Client::TcpNetworkClient>(Tessil::PacketFormats::Bson, true,
                                                                                   true, true);
    _accountClient->SetName(String("AccountClient"));
    // Run connects anew for every operation, so a connection closed after its one exchange is not
    // meant to come back by itself.
    _accountClient->TryReconnect(false);
    _serverModelSender = std::make_shared<Login::LoginModelSender>();
    // The sender gets a raw pointer while _accountClient keeps the ownership; the destructor takes
    // the pointer back before it closes the client.
    _serverModelSender->SetRequester(_accountClient.get());

    // The module lives as long as the process, and its subscriptions go with
    // it (destroy hook or destructor), so the handlers may hold it plainly.
    Listeners += Rexes::AccountCheckServerVersion().AddActionListener([this] { DoCheckServerVersionV2(); });
    Listeners += Rexes::AccountMD5Login().AddActionListener(
        [this](String name, String md5) { DoMD5Login(name, md5); });
    Listeners += Rexes::AccountPasswordLogin().AddActionListener(
        [this](String name, String password) { DoPasswordLogin(name, password); });
    Listeners += Rexes::AccountAndroidMachineCodeLogin().AddActionListener([this] { DoAndroidMachineCodeLogin(); });
    Listeners += Rexes::AccountAndroidCPLogin().AddActionListener([this] { DoAndroidCPLogin(); });
    Listeners += Rexes::AccountRegister().AddActionListener(
        [this](String name, String password) { DoRegister(name, password); });
    // The time-out has no timer of its own. It is noticed at the first of these ticks at or after
    // the limit, so a failure can come somewhat later than the configured seconds.
    Listeners += Rexes::SecondAction().AddActionListener([this] { CheckTimeOut(); });
    // Published once, at construction. Run asks NetworkSettings for the end point again on each
    // operation, so a changed selection takes effect there without this value.
    Rexes::AccountEndPoint().Value(NetworkSettings::SelectedAccountLoginEndPoint());
    const auto& successful = Rexes::GameLoginSuccessful();
    Listeners += successful.Tree()->AddDataListener<bool>(successful.Path(), [this](bool value) {
        if (value) SendRoleData();
    });
}

// The token goes first, so steps still in the queue find it expired and do not touch the dying
// module. Exceptions are swallowed because one that leaves a destructor ends the process.
AccountNetworkSubSystem::~AccountNetworkSubSystem() {
    _alive.reset();
    try {
        if (Listeners) Listeners->Dispose();
        _serverModelSender->SetRequester(nullptr);
        _accountClient->Close(String(ByeReason));
    } catch (...) {
    }
}

void AccountNetworkSubSystem::Post(std::function<void()> step) { PostIfAlive(_alive, std::move(step)); }

// Looking the bridge up in a posted step leaves time for one that is provided after this call but
// before the queue runs. Without a bridge nothing is registered.
void AccountNetworkSubSystem::OnStart() {
    Post([this] {
        if (auto bridge = Get<ICPAndroid>())
            bridge->Listener(std::static_pointer_cast<AccountNetworkSubSystem>(shared_from_this()));
    });
}

// Leaves _waiting and the operation id alone; ending an operation is the business of Finish, Begin
// or CheckTimeOut.
void AccountNetworkSubSystem::Close() {
    if (_accountClient) _accountClient->Close(String(ByeReason));
}

// ---- the request cycle

void AccountNetworkSubSystem::Begin(Operation) {
    // One exchange at a time: a newer operation ends the one still waiting,
    // whose late answers are then dropped.
    if (_waiting) Close();
    // The id tells answers apart that the flag alone could not. If operation 1 is waiting when
    // operation 2 begins, _waiting is true again, but a late reply to 1 still carries id 1, and
    // Finish refuses it against the current 2.
    ++_operationId;
    _waiting = true;
    // Taken before the connect, so one limit covers connecting and waiting for the reply together.
    _startedAt = Tessil::Clock::UtcNow();
}

// A gate that opens once per operation: of a reply, an error and a time-out for the same id, the
// first one wins. After a reply to operation 3 has passed, an error for 3 finds _waiting false and
// is dropped.
bool AccountNetworkSubSystem::Finish(uint64_t id) {
    if (!_waiting || id != _operationId) return false;
    _waiting = false;
    return true;
}

// Begin comes first, so that every failure below, even a missing end point, belongs to a waiting
// operation and can pass Finish. The send step runs only after the connect, long after the caller
// has returned, so it must own whatever it uses.
void AccountNetworkSubSystem::Run(Operation operation, const String& user, std::function<void()> send) {
    Begin(operation);
    const uint64_t id = _operationId;
    // Until the download has finished, the stored resource address is reset here, before
    // FillAppFields copies it into the request. Registration leaves the stored address untouched.
    if (operation != Operation::Register && !AppPrefs::DownloadFinished()) AppPrefs::ResoureUrl(String(""));
    // Stored before the outcome is known, and no failure path takes it back. The version check has
    // no user and must not overwrite the stored one.
    if (operation != Operation::CheckVersion) AppPrefs::UserId(user);

    const bool versionCheck = operation == Operation::CheckVersion;
    // Serves both the immediate and the later connect failure. It captures by value because it
    // outlives this call.
    auto failed = [this, id, versionCheck](const std::shared_ptr<ErrorResult>& error) {
        if (!Finish(id)) return;
        if (versionCheck)
            ConnectFailedOfCheckVersion(error);
        else
            ErrorStep(error);
    };

    std::shared_ptr<Tessil::IFuture> connect;
    try {
        const auto endPoint = NetworkSettings::SelectedAccountLoginEndPoint();
        // Thrown only to reach the catch below, so that a missing selection is reported like any
        // other connect failure.
        if (!endPoint) throw Tessil::InvalidOperationException("No login server end point is selected.");
        connect = _accountClient->Connect(endPoint->IP.str(), endPoint->Port);
    } catch (const std::exception& e) {
        // An address that is no address is a connect failure, reported the
        // same way and on the same (main-thread) road.
        auto error = std::make_shared<ErrorResult>(String("ClientError"), String(e.what()), String(Location));
        Post([failed, error] { failed(error); });
        // No future exists on this path, so the callbacks below must not be attached.
        return;
    }
    // Socket threads: nothing but the hand-over to the main thread.
    const std::weak_ptr<int> alive = _alive;
    // The id is compared rather than passed to Finish, because the operation has to go on waiting
    // for its reply. If a newer operation has begun meanwhile, this connect answer sends nothing.
    connect->OnResult([alive, this, id, send](const std::any&) {
        PostIfAlive(alive, [this, id, send] {
            if (_waiting && id == _operationId) send();
        });
    });
    connect->OnError([alive, failed](const std::shared_ptr<ErrorResult>& error) {
        PostIfAlive(alive, [failed, error] { failed(error); });
    });
}

// Binds one reply type to its handler for one operation. Finish runs before the handler, so the
// handler and the listeners it calls see no waiting operation and may start the next one. Errors
// of a sent request go to ErrorStep for every operation, the version check included; only its
// connect failure takes the quieter ConnectFailedOfCheckVersion.
template <class Result>
void AccountNetworkSubSystem::Attach(const std::shared_ptr<Tessil::IFutureOf<std::shared_ptr<Result>>>& future,
                                     uint64_t id,
                                     void (AccountNetworkSubSystem::*handler)(const std::shared_ptr<Result>&)) {
    const std::weak_ptr<int> alive = _alive;
    // Replies arrive on the main thread (the client queues what it
    // receives); errors may come from a socket thread and hop over.
    future->OnResult([alive, this, id, handler](const std::shared_ptr<Result>& result) {
        if (!alive.expired() && Finish(id)) (this->*handler)(result);
    });
    future->OnError([alive, this, id](const std::shared_ptr<ErrorResult>& error) {
        PostIfAlive(alive, [this, id, error] {
            if (Finish(id)) ErrorStep(error);
        });
    });
}

// ---- the operations

// The fields every login-server request carries: the build, the resource
// address and whether the server may skip its resource check.
template <class Request>
void AccountNetworkSubSystem::FillAppFields(Request& request) const {
    request.AppVersion = String(OpSettings::Version);
    // Read when the request is built, after the connect, so the request carries the address of
    // that moment and not the one from the start of the operation.
    request.ResourceUrl = AppPrefs::ResoureUrl();
    request.SkipResCheck = NetworkSettings::SkipResCheck;
}

// The device fields of the login and registration requests.
template <class Request>
void AccountNetworkSubSystem::FillDeviceFields(Request& request) const {
    request.Platform = PlatformNumber();
    request.MachineId = DeviceModel();
    request.OsVersion = OsVersion();
}

void AccountNetworkSubSystem::DoCheckServerVersionV2() {
    Run(Operation::CheckVersion, String(), [this] {
        // Run has just confirmed that the current id is the one it started with, so reading the
        // member inside the send step yields the right operation. The login steps below rely on
        // the same.
        const uint64_t id = _operationId;
        UiLog(LogMessageType::Info, "检查版本信息...");
        auto request = std::make_shared<Login::CheckVersionV2>();
        FillAppFields(*request);
        request->Operator = String(OpSettings::OpCode);
        Attach(_serverModelSender->SendCheckVersionV2(request, Tessil::Networking::NetworkDeliveryMethods::Default,
                                                      RequestChannel),
               id, &AccountNetworkSubSystem::HandleCheckVersion);
    });
}

std::shared_ptr<Login::AndroidMachineCodeLoginV2> AccountNetworkSubSystem::MachineCodeRequest(const String& user) const {
    auto request = std::make_shared<Login::AndroidMachineCodeLoginV2>();
    request->UserId = user;
    FillAppFields(*request);
    request->Operator = String(OpSettings::OpCode);
    FillDeviceFields(*request);
    return request;
}

void AccountNetworkSubSystem::DoAndroidMachineCodeLogin() {
    // Read once and captured, so that the user id stored by Run and the one in the request are the
    // same value.
    const String user(_device->DeviceUniqueIdentifier());
    Run(Operation::MachineCode, user, [this, user] {
        Attach(_serverModelSender->SendAndroidMachineCodeLoginV2(
                   MachineCodeRequest(user), Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel),
               _operationId, &AccountNetworkSubSystem::HandleLoginResult);
    });
}

void AccountNetworkSubSystem::DoMD5Login(const String& name, const String& md5) {
    // Name and hash are captured by value, since the caller's references may be gone when the
    // connect is answered.
    Run(Operation::MD5, name, [this, name, md5] {
        UiLog(LogMessageType::Debug, "connect socket success");
        auto request = std::make_shared<Login::MD5LoginV2>();
        request->UserId = name;
        request->MD5 = md5;
        FillAppFields(*request);
        request->Operator = String(OpSettings::OpCode);
        FillDeviceFields(*request);
        Attach(_serverModelSender->SendMD5LoginV2(request, Tessil::Networking::NetworkDeliveryMethods::Default,
                                                  RequestChannel),
               _operationId, &AccountNetworkSubSystem::HandleLoginResult);
    });
}

void AccountNetworkSubSystem::DoPasswordLogin(const String& name, const String& password) {
    Run(Operation::Password, name, [this, name, password] {
        auto request = std::make_shared<Login::PasswordLoginV2>();
        request->UserId = name;
        request->Password = password;
        FillAppFields(*request);
        FillDeviceFields(*request);
        Attach(_serverModelSender->SendPasswordLoginV2(request, Tessil::Networking::NetworkDeliveryMethods::Default,
                                                       RequestChannel),
               _operationId, &AccountNetworkSubSystem::HandleLoginResult);
    });
}

void AccountNetworkSubSystem::DoRegister(const String& name, const String& password) {
    // The reply goes to the same handler as a login, so a successful registration also stores the
    // MD5 and the game server configuration and announces a finished login.
    Run(Operation::Register, name, [this, name, password] {
        auto request = std::make_shared<Login::RegisterV2>();
        request->UserId = name;
        request->Password = password;
        FillAppFields(*request);
        FillDeviceFields(*request);
        Attach(_serverModelSender->SendRegisterV2(request, Tessil::Networking::NetworkDeliveryMethods::Default,
                                                  RequestChannel),
               _operationId, &AccountNetworkSubSystem::HandleLoginResult);
    });
}

// Has three sources for the operator account: the test account from the settings when the device
// is not a handheld, the user info kept from an earlier SDK login, or a fresh SDK login. The first
// two go straight to the server; the last returns at once and continues in LoginSuccess. The early
// failures here happen before Run, so an operation already waiting is not disturbed.
void AccountNetworkSubSystem::DoAndroidCPLogin() {
    if (!IsAndroid()) {
        // The built-in test account logs anyone in as a fixed operator user:
        // a developer tool, never part of a release install.
        if (!_settings->DeveloperMode()) {
            Tessil::Logs::LogWarning(LogMessage("The test operator account is used only with the developer setting."));
            Fail(AccountStatusCode::OperatorError, StatusText(AccountStatusCode::OperatorError));
            return;
        }
        const auto account = _settings->TestOperator();
        if (!account) {
            Tessil::Logs::LogWarning(LogMessage("The settings give no complete test operator account."));
            Fail(AccountStatusCode::OperatorError, StatusText(AccountStatusCode::OperatorError));
            return;
        }
        auto vo = std::make_shared<ClientModel::AndroidCPLoginVo>();
        vo->Operator = String(account->Operator);
        vo->OpUserId = String(account->OpUserId);
        vo->OpUserName = String(account->OpUserName);
        vo->OpToken = String(account->OpToken);
        vo->OpProductCode = String(account->OpProductCode);
        DoAndroidCPLoginServer(vo);
        return;
    }
    // LoginSuccess fills this value, and the SDK's failure, logout and exit callbacks clear it, so
    // the SDK login is asked for again only after one of those or on the first attempt.
    if (auto stored = Rexes::CPUserInfo().Value()) {
        DoAndroidCPLoginServer(stored);
        return;
    }
    // SendRoleData does nothing unless this is set. The class does not set it back to false.
    _cpLoginMode = true;
    if (auto bridge = Get<ICPAndroid>()) {
        // Registered again before DoLogin, so that the SDK's answer has this module as its
        // listener.
        bridge->Listener(std::static_pointer_cast<AccountNetworkSubSystem>(shared_from_this()));
        bridge->DoLogin();
    }
}

void AccountNetworkSubSystem::DoAndroidCPLoginServer(const std::shared_ptr<ClientModel::AndroidCPLoginVo>& vo) {
    // Checked before Run, so a null argument neither replaces the waiting operation nor changes
    // the stored user id.
    if (!vo) throw Tessil::ArgumentNullException("vo");
    const String machineCode(_device->DeviceUniqueIdentifier());
    Run(Operation::CPLogin, vo->OpUserId, [this, vo, machineCode] {
        auto request = std::make_shared<Login::AndroidCPLoginV2_1>();
        request->OpUserId = vo->OpUserId;
        request->OpUserName = vo->OpUserName;
        request->OpToken = vo->OpToken;
        request->OpProductCode = vo->OpProductCode;
        FillAppFields(*request);
        // The operator comes from the account and not from OpSettings::OpCode as in the other
        // requests that name one, because the test account can name a different operator.
        request->Operator = vo->Operator;
        FillDeviceFields(*request);
        request->MachineCode = machineCode;
        Attach(_serverModelSender->SendAndroidCPLoginV2_1(request, Tessil::Networking::NetworkDeliveryMethods::Default,
                                                          RequestChannel),
               _operationId, &AccountNetworkSubSystem::HandleLoginResult);
    });
}

// ---- the handlers

void AccountNetworkSubSystem::HandleCheckVersion(const std::shared_ptr<Login::CheckVersionResultV2>& result) {
    if (!result) return;
    UiLog(LogMessageType::Debug, "CheckVersion Result :" + StatusName(result->Result));
    Rexes::GameResVersion().Value(result->GameResVersion);
    // Closing has to come before the switch: a listener invoked below may begin the next operation
    // at once, and a later close would cut that operation's connection.
    Close();
    switch (result->Result) {
        case AccountStatusCode::Successful:
            Rexes::OnCheckVersionOK().Invoke();
            break;
        case AccountStatusCode::RequestNewAppVersion:
            // The address is stored before the action is invoked, so that a listener of the action
            // can already read it. The same order holds for the resource address and in
            // HandleLoginResult.
            Rexes::TargetAppUrl().Value(result->AppUrl);
            Rexes::DoDownloadApp().Invoke();
            break;
        case AccountStatusCode::RequestNewResVersion:
            Rexes::TargetResUrl().Value(result->ResourceUrl);
            Rexes::DoDownloadVersionInfo().Invoke();
            break;
        default:
            Fail(result->Result, StatusText(result->Result));
            break;
    }
}

// Handles the reply to every login and to the registration. The resource version and the server
// notice are published whatever the status; the MD5 and the server configuration are kept only on
// success.
void AccountNetworkSubSystem::HandleLoginResult(const std::shared_ptr<Login::UserLoginResultV2>& result) {
    if (!result) return;
    UiLog(LogMessageType::Debug, "Result :" + StatusName(result->Result));
    Rexes::GameResVersion().Value(result->GameResVersion);
    Rexes::AccountServerNotice().Value(result->Notice);
    // The answer has already arrived, so a failing close is logged and must not stop the result
    // from being handled.
    try {
        Close();
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(LogMessage(e));
    }
    switch (result->Result) {
        case AccountStatusCode::Successful:
            // The MD5 and the whole reply are stored before the finished event, whose listeners
            // can then rely on both.
            AppPrefs::MD5(result->MD5);
            Rexes::TargetGameServerConfig().Value(result);
            Rexes::OnLoginAccountFinished().Invoke(result->PlayerId);
            break;
        case AccountStatusCode::RequestNewAppVersion:
            Rexes::TargetAppUrl().Value(result->AppUrl);
            Rexes::DoDownloadApp().Invoke();
            break;
        case AccountStatusCode::RequestNewResVersion:
            Rexes::TargetResUrl().Value(result->ResourceUrl);
            Rexes::DoDownloadVersionInfo().Invoke();
            break;
        default: {
            Close();
            AppPrefs::MD5(String(""));
            // A notice from the server takes precedence over the local text. A reply with
            // OperatorError and an empty notice is reported with StatusText(OperatorError); with a
            // notice, that notice is shown in its place.
            const std::string message = result->Notice.str().empty() ? StatusText(result->Result) : result->Notice.str();
            UiLog(LogMessageType::Error, message);
            Fail(result->Result, message);
            break;
        }
    }
}

// Posts even when called on the main thread, so the failure is reported after the caller has
// returned. The step does not test the id or the waiting flag, so the caller must have ended the
// operation, as CheckTimeOut does.
void AccountNetworkSubSystem::HandleError(const std::shared_ptr<ErrorResult>& error) {
    Post([this, error] { ErrorStep(error); });
}

void AccountNetworkSubSystem::ErrorStep(const std::shared_ptr<ErrorResult>& error) {
    Close();
    // The stored MD5 is discarded after any failure that comes through here, a network error as
    // much as a refused login.
    AppPrefs::MD5(String(""));
    const std::string text = ErrorText(error);
    UiLog(LogMessageType::Error, text);
    auto dialog = std::make_shared<ClientModel::CommonDialogVo>();
    dialog->ContentText = String(LoginFailedPrefix + text);
    dialog->ButtonText = String(ConfirmButton);
    Handle<ClientModel::CommonDialogVo>(dialog);
    Rexes::OnNetworkError().InvokeQueued();
    // The error's status code is a string and not an AccountStatusCode, so listeners get None and
    // have to go by the text.
    Fail(AccountStatusCode::None, text);
}

// The player gets one fixed sentence while the actual reason goes to the log. Unlike ErrorStep,
// this opens no dialog and leaves the stored MD5 alone.
void AccountNetworkSubSystem::ConnectFailedOfCheckVersion(const std::shared_ptr<ErrorResult>& error) {
    UiLog(LogMessageType::Error, CannotConnect);
    Tessil::Logs::LogError(LogMessage(ErrorText(error)));
    Close();
    Rexes::OnNetworkError().InvokeQueued();
    Fail(AccountStatusCode::None, CannotConnect);
}

// ---- the time-out

Tessil::TimeSpan AccountNetworkSubSystem::LoginTimeOut() const {
    int32_t seconds = DefaultLoginTimeOutSeconds;
    // Read from the settings on every call, so a changed value applies to an operation that is
    // already waiting.
    if (const auto text = _settings->Find(LoginTimeOutSetting)) {
        int32_t value = 0;
        const char* end = text->data() + text->size();
        // The whole text must be one number in range. "30" gives 30, while "30s" stops before the
        // end, " 30" and "+30" do not parse, "0" and "-5" are not positive, and a number too big
        // for 32 bits sets an error code; all of these keep the default of 15.
        const auto parsed = std::from_chars(text->data(), end, value);
        if (parsed.ec == std::errc() && parsed.ptr == end && value > 0 && value <= MaxLoginTimeOutSeconds)
            seconds = value;
    }
    return Tessil::TimeSpan::FromSeconds(seconds);
}

void AccountNetworkSubSystem::CheckTimeOut() {
    if (!_waiting) return;
    const Tessil::TimeSpan limit = LoginTimeOut();
    // The limit itself counts as expired: with 15 seconds, 14.9 returns here and exactly 15 fails
    // the operation.
    if (Tessil::Clock::UtcNow() - _startedAt < limit) return;
    // Cleared before the failure is posted, so that later ticks do not report it again and a reply
    // arriving in between is refused by Finish.
    _waiting = false;
    const std::string seconds = std::to_string(limit.Ticks() / Tessil::TimeSpan::TicksPerSecond);
    // ErrorStep picks the displayed text by the code "TimeOut"; the English message with the
    // seconds travels along in the error only.
    HandleError(std::make_shared<ErrorResult>(String("TimeOut"),
                                              String("The login server did not answer in " + seconds + " s."),
                                              String(Location)));
}

// ---- the operator SDK

void AccountNetworkSubSystem::LogInfo(const String& message) { UiLog(LogMessageType::Info, message.str()); }

void AccountNetworkSubSystem::LogDebug(const String& message) { UiLog(LogMessageType::Debug, message.str()); }

void AccountNetworkSubSystem::LoginSuccess(const String&, const String& opId, const String& opUserId,
                                           const String& opUserName, const String& token,
                                           const String& productCode) {
    UiLog(LogMessageType::Info, "游戏登录:" + opUserName.str());
    auto vo = std::make_shared<ClientModel::AndroidCPLoginVo>();
    vo->Operator = opId;
    vo->OpUserId = opUserId;
    vo->OpUserName = opUserName;
    vo->OpToken = token;
    vo->OpProductCode = productCode;
    // Kept so that a later DoAndroidCPLogin can reuse the account without opening the SDK's login
    // again.
    Rexes::CPUserInfo().Value(vo);
    DoAndroidCPLoginServer(vo);
}

void AccountNetworkSubSystem::LoginDataProblem() {
    // Forgetting the account makes the next DoAndroidCPLogin ask the SDK instead of sending the
    // rejected data once more.
    Rexes::CPUserInfo().Value(nullptr);
    UiLog(LogMessageType::Error, "游戏登录成功但数据有问题");
    Fail(AccountStatusCode::UserIdInvalid, StatusText(AccountStatusCode::UserIdInvalid));
}

void AccountNetworkSubSystem::LoginFailed() {
    Rexes::CPUserInfo().Value(nullptr);
    UiLog(LogMessageType::Error, "游戏登录失败");
    Fail(AccountStatusCode::UserIdInvalid, StatusText(AccountStatusCode::UserIdInvalid));
}

// Only forgets the account: no failure is announced, and neither the connection nor a waiting
// operation is touched.
void AccountNetworkSubSystem::LogoutNotify() {
    Rexes::CPUserInfo().Value(nullptr);
    UiLog(LogMessageType::Info, "游戏登出");
}

void AccountNetworkSubSystem::ExitNotify() { Rexes::CPUserInfo().Value(nullptr); }

// Runs each time the game login value is reported as true, but passes role data on only after a
// login was requested through the SDK. Without a bridge, a cache or loaded player data it quietly
// does nothing. The level is sent as decimal text, so level 12 becomes "12".
void AccountNetworkSubSystem::SendRoleData() {
    if (!_cpLoginMode) return;
    auto bridge = Get<ICPAndroid>();
    const auto& cache = Client::VarnikClientGlobal::DataCache();
    if (!bridge || !cache || !cache->Data()) return;
    const auto& data = cache->Data();
    bridge->SetRoleData(cache->PlayerPubId(), data->PlayerName, String(std::to_string(data->CharacterLevel)),
                        String("1"), String("Default"));
}

// ---- device values

int32_t AccountNetworkSubSystem::PlatformNumber() const { return _settings->PlatformNumber(); }

// Tests for a handheld device and not for an operating system, so every handheld takes the SDK
// route in DoAndroidCPLogin and every other kind the test account.
bool AccountNetworkSubSystem::IsAndroid() const { return _device->Kind() == Platform::Services::DeviceKind::Handheld; }

String AccountNetworkSubSystem::DeviceModel() const { return String(_device->DeviceModel()); }

String AccountNetworkSubSystem::OsVersion() const { return String(_device->OperatingSystem()); }

}  // namespace Varnik::App
