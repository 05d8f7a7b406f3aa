#pragma once
// The argument objects that actions carry through a listener set: one per
// invocation (the argument-less one is shared), read by the listeners of
// exactly their own shape.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/Format.h"
#include "framework/core/types/Object.h"
#include "framework/core/types/Value.h"
#include "framework/reactive/Delegate.h"

namespace Tessil::Dez {

inline constexpr const char* TessilNamespace = "Tessil.Dez";

class ActionArguments : public Object {
    TESSIL_CLASS(ActionArguments, Object)
protected:
    ActionArguments() = default;
};

// Thrown by a before-listener to cancel the dispatch in progress.
class DezCancelException : public std::exception {
public:
    DezCancelException() = default;
    const char* what() const noexcept override { return "The dispatch was cancelled."; }
};

namespace detail {
// The value text of one argument: the core's text of the value ("True",
// member names, numbers in the general format); an absent reference is nothing.
template <class T>
std::string ArgumentText(const T& v) {
    if constexpr (std::is_constructible_v<Value, const T&>) {
        return Value(v).ToString();
    } else if constexpr (requires { v.ToString(); }) {
        return std::string(v.ToString());
    } else if constexpr (requires { static_cast<bool>(v); }) {
        return static_cast<bool>(v) ? std::string("Delegate") : std::string();
    } else {
        return std::string();
    }
}
}  // namespace detail

template <class... Ts>
class ActionArgument;

template <>
class ActionArgument<> final : public ActionArguments {
    TESSIL_CLASS(ActionArgument, ActionArguments)

    ActionArgument() = default;
    static const std::shared_ptr<ActionArgument<>>& Empty() {
        static const std::shared_ptr<ActionArgument<>> empty = std::make_shared<ActionArgument<>>();
        return empty;
    }
    std::string ToString() const override { return "()"; }
};

template <class T1>
class ActionArgument<T1> final : public ActionArguments {
    TESSIL_CLASS(ActionArgument, ActionArguments)

    ActionArgument() = default;
    explicit ActionArgument(T1 arg1) : Arg1(std::move(arg1)) {}
    std::string ToString() const override {
        const std::string a = detail::ArgumentText(Arg1);
        return Fmt::Format("({0})", {FormatArg(a)});
    }

    T1 Arg1{};
};

template <class T1, class T2>
class ActionArgument<T1, T2> final : public ActionArguments {
    TESSIL_CLASS(ActionArgument, ActionArguments)

    ActionArgument() = default;
    ActionArgument(T1 arg1, T2 arg2) : Arg1(std::move(arg1)), Arg2(std::move(arg2)) {}
    std::string ToString() const override {
        const std::string a = detail::ArgumentText(Arg1);
        const std::string b = detail::ArgumentText(Arg2);
        return Fmt::Format("({0}, {1})", {FormatArg(a), FormatArg(b)});
    }

    T1 Arg1{};
    T2 Arg2{};
};

// The callbacks that count as actions when they are kept as tree data.
using ActionCallback = Delegate<void()>;
using ActionArgumentsCallback = Delegate<void(std::shared_ptr<ActionArguments>)>;

}  // namespace Tessil::Dez
