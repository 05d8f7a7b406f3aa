/*
 * Pairs a server time with the device time read beside it and derives the current server time.
 */
#include "client/ServerDateTime.h"

#include "framework/core/base/Clock.h"

namespace Varnik::Client {

ServerDateTime::ServerDateTime(Tessil::DateTime serverNow) : _serverBegin(serverNow), _localBegin(Tessil::Clock::UtcNow()) {}

// Synchronised to 12:00 at device time 11:58, it gives 12:05 at 12:03.
Tessil::DateTime ServerDateTime::ServerNow() const { return _serverBegin + (Tessil::Clock::UtcNow() - _localBegin); }

void ServerDateTime::UpdateServerNow(Tessil::DateTime serverNow) {
    _serverBegin = serverNow;
    _localBegin = Tessil::Clock::UtcNow();
}

}  // namespace Varnik::Client
