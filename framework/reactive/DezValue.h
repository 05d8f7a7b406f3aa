#pragma once
// The one rule by which the store turns an untyped value into a T: typed
// reads, typed data listeners and computed setters all use it.
//
//  - a number, boolean or date-time is a T only when it holds exactly T's kind
//    (an int32_t reader refuses an int64_t);
//  - an enum when it holds a value of T's enum class;
//  - std::shared_ptr<U> when it holds an object of U or a subclass;
//  - Tessil::String when it holds text; std::shared_ptr<ListValue> when it
//    holds a list; Delegate<Sig> when it holds a boxed delegate of Sig;
//  - Tessil::Value takes anything.
// An absent value reaches the reference kinds (String, pointers, lists,
// delegates, Value) as absent; the value kinds ignore it.
#include <memory>
#include <type_traits>

#include "framework/core/types/Value.h"
#include "framework/reactive/Delegate.h"

namespace Tessil::Dez {

namespace detail {
template <class T>
struct IsSharedObject : std::false_type {};
template <class U>
struct IsSharedObject<std::shared_ptr<U>> : std::is_base_of<Object, U> {};
template <class T>
struct IsDelegate : std::false_type {};
template <class S>
struct IsDelegate<Delegate<S>> : std::true_type {};

template <class T>
inline constexpr bool IsPlainKind =
    std::is_same_v<T, bool> || std::is_same_v<T, uint8_t> || std::is_same_v<T, int8_t> ||
    std::is_same_v<T, int16_t> || std::is_same_v<T, uint16_t> || std::is_same_v<T, int32_t> ||
    std::is_same_v<T, uint32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, DateTime>;

inline Object* ObjectOf(const Value& v) noexcept {
    auto* p = std::get_if<std::shared_ptr<Object>>(&v.storage());
    return p ? p->get() : nullptr;
}
}  // namespace detail

template <class T>
struct DezValueTraits {
    static_assert(detail::IsPlainKind<T> || std::is_enum_v<T> || detail::IsSharedObject<T>::value ||
                      detail::IsDelegate<T>::value || std::is_same_v<T, String> ||
                      std::is_same_v<T, std::shared_ptr<ListValue>> || std::is_same_v<T, Value>,
                  "the reactive store carries no values of this type");

    // Whether an absent value reaches a T (as T's default).
    static constexpr bool AcceptsAbsent = !detail::IsPlainKind<T> && !std::is_enum_v<T>;

    // Whether a present value is a T.
    static bool Is(const Value& v) noexcept {
        if constexpr (std::is_same_v<T, Value>) {
            return true;
        } else if constexpr (detail::IsPlainKind<T>) {
            return v.Is<T>();
        } else if constexpr (std::is_enum_v<T>) {
            auto* e = std::get_if<EnumValue>(&v.storage());
            return e && e->Type == &ClassOf<T>();
        } else if constexpr (std::is_same_v<T, String>) {
            return v.Is<std::string>();
        } else if constexpr (std::is_same_v<T, std::shared_ptr<ListValue>>) {
            return v.Is<std::shared_ptr<ListValue>>();
        } else if constexpr (detail::IsDelegate<T>::value) {
            return dynamic_cast<const BoxedDelegate<typename T::Signature>*>(detail::ObjectOf(v)) != nullptr;
        } else {
            return dynamic_cast<const typename T::element_type*>(detail::ObjectOf(v)) != nullptr;
        }
    }

    // The T a value is; T's default for an absent value or one that is not a T.
    static T From(const Value& v) {
        if constexpr (std::is_same_v<T, Value>) {
            return v;
        } else if constexpr (detail::IsPlainKind<T>) {
            auto* p = std::get_if<T>(&v.storage());
            return p ? *p : T{};
        } else if constexpr (std::is_enum_v<T>) {
            return Is(v) ? static_cast<T>(v.AsEnum().Number) : T{};
        } else if constexpr (std::is_same_v<T, String>) {
            auto* p = std::get_if<std::string>(&v.storage());
            return p ? String(*p) : String();
        } else if constexpr (std::is_same_v<T, std::shared_ptr<ListValue>>) {
            auto* p = std::get_if<std::shared_ptr<ListValue>>(&v.storage());
            return p ? *p : nullptr;
        } else if constexpr (detail::IsDelegate<T>::value) {
            auto b = v.ObjectAs<BoxedDelegate<typename T::Signature>>();
            return b ? b->Callback() : T();
        } else {
            return v.ObjectAs<typename T::element_type>();
        }
    }

    // Whether a listener of T hears the value: a T, or absent for the reference kinds.
    static bool Accepts(const Value& v) noexcept {
        if (v.IsNone()) return AcceptsAbsent;
        return Is(v);
    }

    static Value ToValue(const T& t) {
        if constexpr (detail::IsDelegate<T>::value) {
            if (!t) return Value();
            return Value(Box(t));
        } else {
            return Value(t);
        }
    }
};

}  // namespace Tessil::Dez
