#pragma once
// Whether the device has a network to reach the servers through.
#include <cstdint>
#include <span>

namespace Platform::Services {

enum class NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class IReachability {
public:
    virtual ~IReachability() = default;
    virtual NetworkReachability InternetReachability() const = 0;
    bool IsReachable() const { return InternetReachability() != NetworkReachability::NotReachable; }
};

// One network interface as getifaddrs(3) reports it.
struct InterfaceState {
    unsigned Flags = 0;    // IFF_* flags
    int Family = 0;        // address family of the entry's address, 0 for none
};

// Reachable over the local network when some interface other than loopback
// is up and running and has an IPv4 or IPv6 address.
class LinuxReachability final : public IReachability {
public:
    NetworkReachability InternetReachability() const override;
    // The rule above over a list of interfaces.
    static bool AnyUsable(std::span<const InterfaceState> interfaces);
};

// Answers what the test set.
class FixedReachability final : public IReachability {
public:
    explicit FixedReachability(NetworkReachability state = NetworkReachability::ReachableViaLocalAreaNetwork)
        : _state(state) {}
    NetworkReachability InternetReachability() const override { return _state; }
    void Set(NetworkReachability state) { _state = state; }

private:
    NetworkReachability _state;
};

}  // namespace Platform::Services
