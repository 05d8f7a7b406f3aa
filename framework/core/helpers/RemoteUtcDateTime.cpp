/*
 * Keeps one instant on two clocks, remote and local, and converts times by carrying the distance
 * from one anchor over to the other. An update replaces both anchors together, since conversions
 * need them to describe the same moment.
 */
#include "framework/core/helpers/RemoteUtcDateTime.h"

namespace Tessil::Helpers {

// One clock reading serves both anchors, so the offset starts at exactly zero.
RemoteUtcDateTime::RemoteUtcDateTime() : _remoteBegin(DateTime::UtcNow()), _localBegin(_remoteBegin) {}

DateTime RemoteUtcDateTime::RemoteNow() const { return _remoteBegin + (DateTime::UtcNow() - _localBegin); }

void RemoteUtcDateTime::UpdateRemoteNow(DateTime remoteNow) {
    _remoteBegin = remoteNow;
    _localBegin = DateTime::UtcNow();
}

void RemoteUtcDateTime::UpdateRemoteNow(DateTime remoteNow, double timeSpanPingPongSec) {
    _localBegin = DateTime::UtcNow();
    // The remote time is taken to be half a round trip old: a 0.2 s ping adds 100 ms.
    _remoteBegin = remoteNow + TimeSpan::FromSeconds(timeSpanPingPongSec * 0.5);
}

void RemoteUtcDateTime::UpdateRemoteNow(DateTime remoteNow, TimeSpan timeSpanPingPong) {
    UpdateRemoteNow(remoteNow, timeSpanPingPong.TotalSeconds());
}

// With anchors 12:00:00 remote and 11:59:50 local, local 12:00:05 becomes 12:00:15.
DateTime RemoteUtcDateTime::GetRemoteTime(DateTime localTime) const { return _remoteBegin + (localTime - _localBegin); }

DateTime RemoteUtcDateTime::GetLocalTime(DateTime remoteTime) const { return _localBegin + (remoteTime - _remoteBegin); }

DateTime RemoteUtcDateTime::GetRemoteFuture(TimeSpan timeSpan) const { return RemoteNow() + timeSpan; }

TimeSpan RemoteUtcDateTime::GetRestTimeSpan(DateTime remoteStartTime, TimeSpan timeSpan) const {
    return (remoteStartTime + timeSpan) - RemoteNow();
}

TimeSpan RemoteUtcDateTime::GetRestTimeSpan(DateTime remoteFinishTime) const { return remoteFinishTime - RemoteNow(); }

}  // namespace Tessil::Helpers
