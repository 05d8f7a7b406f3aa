#pragma once
// The records of the login-server family "LoginModel.ktype": the version
// check, the eight login and registration requests with their one reply, and
// the login server's own configuration and game-server state. The node names
// are the field names as the login server spells them ("GameSeverIP",
// "BalenceCheckTimeSpan", "ReBalenceCheckCount").
//
// Password, MD5 and OpToken are secrets: they go to the login server as it
// expects them and are masked (CredentialMask) in every log, monitor item and
// error report.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "framework/core/base/String.h"
#include "framework/core/types/Record.h"
#include "model/registry/ModelEnums.h"

namespace Varnik::LoginModel {

inline constexpr const char* TessilNamespace = "Varnik.LoginModel";

using Varnik::Model::AccountStatusCode;

// The family in registration order.
#define VARNIK_LOGIN_MODEL_TYPES(X) \
    X(CheckVersionV2)               \
    X(CheckVersionResultV2)         \
    X(RegistAndLoginV2)             \
    X(PasswordLoginV2)              \
    X(PlatformLoginV2)              \
    X(AndroidMachineCodeLoginV2)    \
    X(AndroidCPLoginV2)             \
    X(AndroidCPLoginV2_1)           \
    X(MD5LoginV2)                   \
    X(RegisterV2)                   \
    X(UserLoginResultV2)            \
    X(LoginServerConfig)            \
    X(GameServerState)              \
    X(OperatorConfig)

// The requests with their replies, in the family's order: X(Request, Reply).
#define VARNIK_LOGIN_REQUESTS(X)                         \
    X(CheckVersionV2, CheckVersionResultV2)              \
    X(RegistAndLoginV2, UserLoginResultV2)               \
    X(PasswordLoginV2, UserLoginResultV2)                \
    X(PlatformLoginV2, UserLoginResultV2)                \
    X(AndroidMachineCodeLoginV2, UserLoginResultV2)      \
    X(AndroidCPLoginV2, UserLoginResultV2)               \
    X(AndroidCPLoginV2_1, UserLoginResultV2)             \
    X(MD5LoginV2, UserLoginResultV2)                     \
    X(RegisterV2, UserLoginResultV2)

// The replies, each with its sender event and updater.
#define VARNIK_LOGIN_REPLIES(X) \
    X(CheckVersionResultV2)     \
    X(UserLoginResultV2)

// What every login request ends with, declared once: the client's version
// and resource place, then the device; the platform logins name the operator
// between the two.
#define VARNIK_LOGIN_APP_FIELDS(F) \
    F(Tessil::String, AppVersion)  \
    F(Tessil::String, ResourceUrl)
#define VARNIK_LOGIN_DEVICE_FIELDS(F) \
    F(int32_t, Platform, 0)           \
    F(Tessil::String, MachineId)      \
    F(Tessil::String, OsVersion)
#define VARNIK_LOGIN_CLIENT_FIELDS(F) \
    VARNIK_LOGIN_APP_FIELDS(F)        \
    F(Tessil::String, Operator)       \
    VARNIK_LOGIN_DEVICE_FIELDS(F)     \
    F(bool, SkipResCheck, false)

#define VARNIK_FIELDS_CheckVersionV2(F) \
    F(Tessil::String, AppVersion)       \
    F(Tessil::String, ResourceUrl)      \
    F(Tessil::String, Operator)         \
    F(bool, SkipResCheck, false)
class CheckVersionV2 : public Tessil::Object {
    TESSIL_RECORD(CheckVersionV2, Tessil::Object, VARNIK_FIELDS_CheckVersionV2)
};

#define VARNIK_FIELDS_CheckVersionResultV2(F)              \
    F(AccountStatusCode, Result, AccountStatusCode::None) \
    F(Tessil::String, AppUrl)                              \
    F(Tessil::String, ResourceUrl)                         \
    F(Tessil::String, GameResVersion)
class CheckVersionResultV2 : public Tessil::Object {
    TESSIL_RECORD(CheckVersionResultV2, Tessil::Object, VARNIK_FIELDS_CheckVersionResultV2)
};

#define VARNIK_FIELDS_RegistAndLoginV2(F) \
    F(Tessil::String, UserId)             \
    F(Tessil::String, Password)           \
    F(Tessil::String, MD5)                \
    VARNIK_LOGIN_APP_FIELDS(F)            \
    VARNIK_LOGIN_DEVICE_FIELDS(F)         \
    F(bool, SkipResCheck, false)
class RegistAndLoginV2 : public Tessil::Object {
    TESSIL_RECORD(RegistAndLoginV2, Tessil::Object, VARNIK_FIELDS_RegistAndLoginV2)
};

#define VARNIK_FIELDS_PasswordLoginV2(F) \
    F(Tessil::String, UserId)            \
    F(Tessil::String, Password)          \
    VARNIK_LOGIN_APP_FIELDS(F)           \
    VARNIK_LOGIN_DEVICE_FIELDS(F)        \
    F(bool, SkipResCheck, false)
class PasswordLoginV2 : public Tessil::Object {
    TESSIL_RECORD(PasswordLoginV2, Tessil::Object, VARNIK_FIELDS_PasswordLoginV2)
};

#define VARNIK_FIELDS_PlatformLoginV2(F) \
    F(Tessil::String, UserId)            \
    F(Tessil::String, Password)          \
    F(Tessil::String, MD5)               \
    VARNIK_LOGIN_CLIENT_FIELDS(F)
class PlatformLoginV2 : public Tessil::Object {
    TESSIL_RECORD(PlatformLoginV2, Tessil::Object, VARNIK_FIELDS_PlatformLoginV2)
};

#define VARNIK_FIELDS_AndroidMachineCodeLoginV2(F) \
    F(Tessil::String, UserId)                      \
    VARNIK_LOGIN_CLIENT_FIELDS(F)
class AndroidMachineCodeLoginV2 : public Tessil::Object {
    TESSIL_RECORD(AndroidMachineCodeLoginV2, Tessil::Object, VARNIK_FIELDS_AndroidMachineCodeLoginV2)
};

#define VARNIK_FIELDS_AndroidCPLoginV2(F) \
    F(Tessil::String, OpUserId)           \
    F(Tessil::String, OpUserName)         \
    F(Tessil::String, OpToken)            \
    F(Tessil::String, OpProductCode)      \
    VARNIK_LOGIN_CLIENT_FIELDS(F)
class AndroidCPLoginV2 : public Tessil::Object {
    TESSIL_RECORD(AndroidCPLoginV2, Tessil::Object, VARNIK_FIELDS_AndroidCPLoginV2)
};

#define VARNIK_FIELDS_AndroidCPLoginV2_1(F) \
    F(Tessil::String, OpUserId)             \
    F(Tessil::String, OpUserName)           \
    F(Tessil::String, OpToken)              \
    F(Tessil::String, OpProductCode)        \
    VARNIK_LOGIN_APP_FIELDS(F)              \
    F(Tessil::String, Operator)             \
    VARNIK_LOGIN_DEVICE_FIELDS(F)           \
    F(Tessil::String, MachineCode)          \
    F(bool, SkipResCheck, false)
class AndroidCPLoginV2_1 : public Tessil::Object {
    TESSIL_RECORD(AndroidCPLoginV2_1, Tessil::Object, VARNIK_FIELDS_AndroidCPLoginV2_1)
};

#define VARNIK_FIELDS_MD5LoginV2(F) \
    F(Tessil::String, UserId)       \
    F(Tessil::String, MD5)          \
    VARNIK_LOGIN_CLIENT_FIELDS(F)
class MD5LoginV2 : public Tessil::Object {
    TESSIL_RECORD(MD5LoginV2, Tessil::Object, VARNIK_FIELDS_MD5LoginV2)
};

#define VARNIK_FIELDS_RegisterV2(F) \
    F(Tessil::String, UserId)       \
    F(Tessil::String, Password)     \
    VARNIK_LOGIN_APP_FIELDS(F)      \
    VARNIK_LOGIN_DEVICE_FIELDS(F)   \
    F(bool, SkipResCheck, false)
class RegisterV2 : public Tessil::Object {
    TESSIL_RECORD(RegisterV2, Tessil::Object, VARNIK_FIELDS_RegisterV2)
};

// PlayerId, Time and MD5 go on unchanged to the game login; GameSeverIP and
// GameServerPort say where the game server is.
#define VARNIK_FIELDS_UserLoginResultV2(F)                 \
    F(AccountStatusCode, Result, AccountStatusCode::None) \
    F(int64_t, PlayerId, 0)                                \
    F(Tessil::DateTime, Time)                              \
    F(Tessil::String, GameSeverIP)                         \
    F(int32_t, GameServerPort, 0)                          \
    F(Tessil::String, MD5)                                 \
    F(Tessil::String, AppUrl)                              \
    F(Tessil::String, ResourceUrl)                         \
    F(Tessil::String, GameResVersion)                      \
    F(Tessil::String, Notice)
class UserLoginResultV2 : public Tessil::Object {
    TESSIL_RECORD(UserLoginResultV2, Tessil::Object, VARNIK_FIELDS_UserLoginResultV2)
};

// One distribution channel. Enabled is stored and sent but not consulted by
// the look-up.
#define VARNIK_FIELDS_OperatorConfig(F)    \
    F(Tessil::String, OperatorId)          \
    F(Tessil::String, OperatorName)        \
    F(bool, Enabled, false)                \
    F(Tessil::String, OverrideClientVersion) \
    F(Tessil::String, OverrideAppUrl)
class OperatorConfig : public Tessil::Object {
    TESSIL_RECORD(OperatorConfig, Tessil::Object, VARNIK_FIELDS_OperatorConfig)
};

#define VARNIK_FIELDS_LoginServerConfig(F)                      \
    F(Tessil::String, DefaultGameServerId)                      \
    F(Tessil::String, DefaultGameServerIP)                      \
    F(int32_t, DefaultGameServerPort, 0)                        \
    F(Tessil::String, DefaultOperator)                          \
    F(Tessil::String, BaseUrl)                                  \
    F(Tessil::String, AppUrlPattern)                            \
    F(Tessil::String, ResourceUrlPattern)                       \
    F(Tessil::String, ClientVersion)                            \
    F(Tessil::String, ResourceVersionSuffix)                    \
    F(std::vector<std::shared_ptr<OperatorConfig>>, OperatorConfigs) \
    F(int32_t, BalenceCheckTimeSpan, 0)                         \
    F(int32_t, TimeOutIgnore, 0)                                \
    F(int32_t, ReBalenceCheckCount, 0)                          \
    F(Tessil::String, Notice)                                   \
    F(bool, Blocking, false)
// The login server's configuration and the addresses built from its patterns.
// Placeholders ("{BaseUrl}", "{ClientVersion}", "{ResourceVersionSuffix}",
// "{Operator}") are replaced literally and case-sensitively, every occurrence
// left to right, one placeholder after another over the previous result; a
// null replacement removes the placeholder.
class LoginServerConfig : public Tessil::Object {
    TESSIL_RECORD(LoginServerConfig, Tessil::Object, VARNIK_FIELDS_LoginServerConfig)

    // The process-wide configuration; null until someone assigns one. Any thread.
    static std::shared_ptr<LoginServerConfig> Default();
    static void Default(std::shared_ptr<LoginServerConfig> config);

    // The first entry whose non-empty OperatorId equals opId exactly; null
    // for a null or empty opId or when none matches.
    std::shared_ptr<OperatorConfig> GetOperatorConfig(const Tessil::String& opId) const;
    std::shared_ptr<OperatorConfig> GetDefaultOperatorConfig() const { return GetOperatorConfig(DefaultOperator); }
    // The application-download address of the operator (DefaultOperator for
    // none); empty text when neither names one, and for a null pattern.
    Tessil::String GetAppUrl(const Tessil::String& opId) const;
    Tessil::String GetDefaultAppUrl() const { return GetAppUrl(DefaultOperator); }
    // The resource address; "{Operator}" stays as it is. Empty for a null pattern.
    Tessil::String GetResourceUrl() const;
    // ClientVersion "." ResourceVersionSuffix, a null part as empty.
    Tessil::String GetResourceVersion() const;
};

#define VARNIK_FIELDS_GameServerState(F) \
    F(Tessil::String, ServerId)          \
    F(Tessil::DateTime, Time)            \
    F(int32_t, PlayerCount, 0)           \
    F(Tessil::String, ServerIP)          \
    F(int32_t, ServerPort, 0)
class GameServerState : public Tessil::Object {
    TESSIL_RECORD(GameServerState, Tessil::Object, VARNIK_FIELDS_GameServerState)
};

// The namespace's static class, registered by its qualified name after the family.
class LoginModel final : public Tessil::Object {
    TESSIL_CLASS(LoginModel, Tessil::Object)

private:
    LoginModel() = default;
};

}  // namespace Varnik::LoginModel
