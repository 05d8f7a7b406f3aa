#pragma once
// A non-owning reference to a callable, for callbacks that never outlive the
// call they are passed to (node enumeration, field visits). No allocation.
#include <type_traits>
#include <utility>

namespace Tessil {

template <class Sig>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef> &&
                                                std::is_invocable_r_v<R, F&, Args...>>>
    FunctionRef(F&& f) noexcept  // NOLINT: implicit by design
        : _obj(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          _call([](void* o, Args... a) -> R { return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(a)...); }) {}

    R operator()(Args... a) const { return _call(_obj, std::forward<Args>(a)...); }

private:
    void* _obj;
    R (*_call)(void*, Args...);
};

}  // namespace Tessil
