#include "client/OpSettings.h"

namespace Varnik::Client {

OpSettings::LoginMode OpSettings::GetLoginMode() noexcept { return LoginMode::MachineCode; }

}  // namespace Varnik::Client
