#pragma once
// A UTC clock corrected to a remote (server) time. The last synchronisation
// alone counts; drift between updates is not corrected.
#include "framework/core/base/DateTime.h"

namespace Tessil::Helpers {

class RemoteUtcDateTime {
public:
    RemoteUtcDateTime();

    DateTime RemoteBegin() const noexcept { return _remoteBegin; }
    DateTime LocalBegin() const noexcept { return _localBegin; }
    DateTime RemoteNow() const;

    void UpdateRemoteNow(DateTime remoteNow);
    // Adds half of the round trip, rounded to whole milliseconds (halves away from zero).
    void UpdateRemoteNow(DateTime remoteNow, double timeSpanPingPongSec);
    void UpdateRemoteNow(DateTime remoteNow, TimeSpan timeSpanPingPong);

    DateTime GetRemoteTime(DateTime localTime) const;
    DateTime GetLocalTime(DateTime remoteTime) const;
    DateTime GetRemoteFuture(TimeSpan timeSpan) const;
    // (remoteStartTime + timeSpan) - RemoteNow; negative once that moment has passed.
    TimeSpan GetRestTimeSpan(DateTime remoteStartTime, TimeSpan timeSpan) const;
    TimeSpan GetRestTimeSpan(DateTime remoteFinishTime) const;

private:
    DateTime _remoteBegin;
    DateTime _localBegin;
};

}  // namespace Tessil::Helpers
