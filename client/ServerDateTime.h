#pragma once
// The client's estimate of the game server's clock: the server time of the
// last synchronisation plus the device's UTC time elapsed since, never
// clamped. Both readings are always set together.
#include <cstdint>

#include "framework/core/base/DateTime.h"
#include "client/ClientNamespace.h"
#include "framework/core/types/Object.h"

namespace Varnik::Client {

class ServerDateTime : public Tessil::Object {
    TESSIL_CLASS(ServerDateTime, Tessil::Object)

    // The server's time now; the device's reading is taken after it.
    explicit ServerDateTime(Tessil::DateTime serverNow);
    ServerDateTime(Tessil::DateTime serverBegin, Tessil::DateTime localBegin) noexcept
        : _serverBegin(serverBegin), _localBegin(localBegin) {}

    Tessil::DateTime ServerBegin() const noexcept { return _serverBegin; }
    Tessil::DateTime LocalBegin() const noexcept { return _localBegin; }
    // Reads the device's clock on every call; allocates nothing.
    Tessil::DateTime ServerNow() const;
    // Re-synchronises at once: an earlier server time moves ServerNow back.
    void UpdateServerNow(Tessil::DateTime serverNow);

    Tessil::DateTime GetServerTime(Tessil::DateTime localTime) const { return _serverBegin + (localTime - _localBegin); }
    Tessil::DateTime GetLocalTime(Tessil::DateTime serverTime) const { return _localBegin + (serverTime - _serverBegin); }
    Tessil::DateTime GetServerFuture(int32_t restSeconds) const { return ServerNow() + Seconds(restSeconds); }
    // The time left until a server moment; negative once it has passed. The
    // end moment is computed before ServerNow is read.
    Tessil::TimeSpan GetRestTimeSpan(Tessil::DateTime serverStartTime, int32_t seconds) const {
        const Tessil::DateTime end = serverStartTime + Seconds(seconds);
        return end - ServerNow();
    }
    Tessil::TimeSpan GetRestTimeSpan(Tessil::DateTime serverStartTime, Tessil::TimeSpan span) const {
        const Tessil::DateTime end = serverStartTime + span;
        return end - ServerNow();
    }
    Tessil::TimeSpan GetRestTimeSpan(Tessil::DateTime serverFinishTime) const { return serverFinishTime - ServerNow(); }

private:
    static Tessil::TimeSpan Seconds(int32_t seconds) noexcept {
        return Tessil::TimeSpan(static_cast<int64_t>(seconds) * Tessil::TimeSpan::TicksPerSecond);
    }

    Tessil::DateTime _serverBegin;
    Tessil::DateTime _localBegin;
};

}  // namespace Varnik::Client
