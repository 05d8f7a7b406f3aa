#pragma once
// Declares a class's or an operation's thread-safety policy. It is a
// declaration only: nothing reads or checks it, at build or at run time. Each
// class that declares one also says in a sentence of its own how it is
// guarded, and that sentence is what the code keeps to.
//
//   class DataLayer : public Object {
//       TESSIL_MULTITHREAD_SECURITY(LockedSecure);
//       ...
//
// LockedSecure: guards its state with a lock of its own. ConcurrentSecure:
// built on concurrent containers. PerThreadSecure: one instance per thread.
// ReadonlySecure: safe for concurrent reads once filled. LimitedInOneThread:
// to be used from one particular thread. Insecure: one thread at a time.
#include <cstdint>

namespace Tessil {

enum class MultiThreadSecurityMethods : int32_t {
    LockedSecure = 0,
    ConcurrentSecure = 1,
    PerThreadSecure = 2,
    ReadonlySecure = 3,
    LimitedInOneThread = 4,
    Insecure = 5,
};

class MultiThreadSecurityAttribute {
public:
    constexpr explicit MultiThreadSecurityAttribute(MultiThreadSecurityMethods method) noexcept
        : _securityMethod(method) {}
    constexpr MultiThreadSecurityMethods SecurityMethod() const noexcept { return _securityMethod; }
    constexpr void SecurityMethod(MultiThreadSecurityMethods method) noexcept { _securityMethod = method; }

private:
    MultiThreadSecurityMethods _securityMethod;
};

}  // namespace Tessil

// A class-level declaration: a static constexpr member named MultiThreadSecurity.
#define TESSIL_MULTITHREAD_SECURITY(method)                                     \
    static constexpr ::Tessil::MultiThreadSecurityAttribute MultiThreadSecurity \
    {                                                                           \
        ::Tessil::MultiThreadSecurityMethods::method                            \
    }
