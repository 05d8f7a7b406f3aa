#pragma once
// The build's constants that the login server sees: the application version,
// the operator (store channel) code and the way this build logs in.
#include <cstdint>

namespace Varnik::Client {

class OpSettings {
public:
    enum class LoginMode : int32_t { None = 0, Password = 1, CPAndroid = 2, MachineCode = 3 };

    // Sent with every login-server request.
    static constexpr const char* Version = "0.869";
    // Sent with the version check, the device login and the token login.
    static constexpr const char* OpCode = "zu";

    // This build logs in by the device's unique identifier.
    static LoginMode GetLoginMode() noexcept;
};

}  // namespace Varnik::Client
