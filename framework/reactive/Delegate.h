#pragma once
// A callback with an identity. Listener tables and events remove a callback by
// its key, so the key must say "the same function on the same object":
//  - bound to an object and a member function, the key is the pair; a strong
//    binding keeps the object alive, a weak one does nothing once it is gone
//    (scene components whose object may be destroyed under a subscription);
//  - made from any other callable, the key is fresh and equal only to copies
//    of that delegate.
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/core/types/Object.h"

namespace Tessil {

// The signature-free identity of a delegate. A null Target is the absent callback.
struct DelegateKey {
    const void* Target = nullptr;  // the bound object, or the callable's own storage
    const void* Method = nullptr;  // one address per bound class and member type; null for a callable
    std::array<unsigned char, 16> Bits{};  // the member pointer itself

    explicit operator bool() const noexcept { return Target != nullptr; }
    friend bool operator==(const DelegateKey& a, const DelegateKey& b) noexcept {
        return a.Target == b.Target && a.Method == b.Method && a.Bits == b.Bits;
    }
};

struct DelegateKeyHash {
    std::size_t operator()(const DelegateKey& k) const noexcept {
        std::size_t h = std::hash<const void*>()(k.Target);
        std::size_t w[2];
        std::memcpy(w, k.Bits.data(), sizeof(w));
        h ^= w[0] + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h ^= w[1] + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    }
};

namespace detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

template <class C, class M>
struct MethodTag {
    static constexpr char Id = 0;
};
}  // namespace detail

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    using Signature = R(A...);

    Delegate() noexcept = default;
    Delegate(std::nullptr_t) noexcept {}

    // Any callable other than a delegate: a fresh key.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, A...>>>
    Delegate(F&& f) {  // NOLINT: converts like std::function
        using Fn = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn> || detail::IsStdFunction<Fn>::value) {
            if (!f) return;
        }
        auto impl = std::make_shared<CallableImpl<Fn>>(std::forward<F>(f));
        impl->Key.Target = impl.get();
        _impl = std::move(impl);
    }

    // Bound to an object and one of its member functions; keeps the object alive.
    template <class C, class M>
    static Delegate Bind(std::shared_ptr<C> target, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        if (!target || !method) return Delegate();
        auto impl = std::make_shared<StrongImpl<C, M>>(std::move(target), method);
        impl->Key = MakeKey(impl->Target.get(), method);
        return Delegate(std::move(impl));
    }

    // Bound weakly: the key is the same as the strong binding's; a call does
    // nothing (and gives R's default) once the object is gone.
    template <class C, class M>
    static Delegate BindWeak(const std::shared_ptr<C>& target, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        if (!target || !method) return Delegate();
        auto impl = std::make_shared<WeakImpl<C, M>>(target, method);
        impl->Key = MakeKey(target.get(), method);
        return Delegate(std::move(impl));
    }

    explicit operator bool() const noexcept { return _impl != nullptr; }

    // Calling the absent delegate is a null-reference error.
    R operator()(A... args) const {
        if (!_impl) throw NullReferenceException();
        return _impl->Call(std::forward<A>(args)...);
    }

    const DelegateKey& Key() const noexcept {
        static const DelegateKey none;
        return _impl ? _impl->Key : none;
    }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept { return a.Key() == b.Key(); }
    friend bool operator==(const Delegate& a, std::nullptr_t) noexcept { return !a._impl; }

private:
    struct Impl {
        virtual ~Impl() = default;
        virtual R Call(A... args) const = 0;
        DelegateKey Key;
    };
    template <class Fn>
    struct CallableImpl final : Impl {
        template <class G>
        explicit CallableImpl(G&& g) : F(std::forward<G>(g)) {}
        R Call(A... args) const override { return std::invoke(F, std::forward<A>(args)...); }
        mutable Fn F;
    };
    template <class C, class M>
    struct StrongImpl final : Impl {
        StrongImpl(std::shared_ptr<C> t, M m) : Target(std::move(t)), Method(m) {}
        R Call(A... args) const override { return std::invoke(Method, Target.get(), std::forward<A>(args)...); }
        std::shared_ptr<C> Target;
        M Method;
    };
    template <class C, class M>
    struct WeakImpl final : Impl {
        WeakImpl(const std::shared_ptr<C>& t, M m) : Target(t), Method(m) {}
        R Call(A... args) const override {
            if (auto t = Target.lock()) return std::invoke(Method, t.get(), std::forward<A>(args)...);
            if constexpr (!std::is_void_v<R>) return R{};
        }
        std::weak_ptr<C> Target;
        M Method;
    };

    template <class C, class M>
    static DelegateKey MakeKey(const C* target, M method) noexcept {
        static_assert(sizeof(M) <= sizeof(DelegateKey::Bits));
        DelegateKey k;
        k.Target = static_cast<const void*>(target);
        k.Method = &detail::MethodTag<std::remove_cv_t<C>, M>::Id;
        std::memcpy(k.Bits.data(), &method, sizeof(M));
        return k;
    }

    explicit Delegate(std::shared_ptr<const Impl> impl) noexcept : _impl(std::move(impl)) {}

    std::shared_ptr<const Impl> _impl;
};

// A delegate kept as a value (tree data such as a dialog's confirm callback).
template <class Sig>
class BoxedDelegate final : public Object {
public:
    explicit BoxedDelegate(Delegate<Sig> callback) : _callback(std::move(callback)) {}

    static const RuntimeClass& StaticClass() {
        static const RuntimeClass cls = RuntimeClass::MakeClass<BoxedDelegate>("Delegate", "Tessil", &Object::StaticClass());
        return cls;
    }
    const RuntimeClass& GetClass() const override { return StaticClass(); }

    const Delegate<Sig>& Callback() const noexcept { return _callback; }

private:
    Delegate<Sig> _callback;
};

template <class Sig>
std::shared_ptr<BoxedDelegate<Sig>> Box(Delegate<Sig> callback) {
    return std::make_shared<BoxedDelegate<Sig>>(std::move(callback));
}

}  // namespace Tessil
