#pragma once
// The message family a fuzz target registers beside the client's data stage,
// chosen at compile time so that each target links only the library that
// holds it: 0 the game server's catalogue, 1 the login server's records,
// 2 the state monitor's.
#if FUZZ_MESSAGE_FAMILY == 0
#include "protocol/ProtocolFormatter.h"
#elif FUZZ_MESSAGE_FAMILY == 1
#include "client/LoginModelFormatter.h"
#elif FUZZ_MESSAGE_FAMILY == 2
#include "framework/monitor/StateMonitorModel.h"
#else
#error "FUZZ_MESSAGE_FAMILY must be 0, 1 or 2"
#endif

namespace Varnik::Fuzz {

inline void RegisterMessageFamily() {
#if FUZZ_MESSAGE_FAMILY == 0
    Varnik::Protocol::ProtocolFormatter::Initialize();
#elif FUZZ_MESSAGE_FAMILY == 1
    Varnik::LoginModel::LoginModelFormatter::Initialize();
#else
    StateMonitoring::StateMonitorModelFormatter::Initialize();
#endif
}

}  // namespace Varnik::Fuzz
