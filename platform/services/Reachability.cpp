/*
 * Reads the system's interface list and reduces it to a yes or no, which is reported as local
 * network or not reachable; a failed query counts as not reachable.
 */
#include "platform/services/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <vector>

namespace Platform::Services {

bool LinuxReachability::AnyUsable(std::span<const InterfaceState> interfaces) {
    for (const InterfaceState& i : interfaces) {
        if (i.Flags & IFF_LOOPBACK) continue;
        // An interface can be enabled yet not running, for example with its cable unplugged, so
        // both flags are required.
        if (!(i.Flags & IFF_UP) || !(i.Flags & IFF_RUNNING)) continue;
        if (i.Family == AF_INET || i.Family == AF_INET6) return true;
    }
    return false;
}

NetworkReachability LinuxReachability::InternetReachability() const {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    // Copied out so that the system's list can be freed before the rule runs; an entry without an
    // address gets family 0, which matches neither IP family.
    std::vector<InterfaceState> states;
    for (ifaddrs* a = list; a; a = a->ifa_next)
        states.push_back(InterfaceState{a->ifa_flags, a->ifa_addr ? a->ifa_addr->sa_family : 0});
    ::freeifaddrs(list);
    return AnyUsable(states) ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace Platform::Services
