#pragma once
// Typed XML record readers behind one base, so that one table can hold the
// readers of many record types: XmlReadAdapter<TTo> reads a TTo, and
// XmlReadAdapter<TFrom, TTo> does it with a reader of the concrete TFrom.
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/core/base/Exceptions.h"

namespace Varnik::Formatters {

// (element, default, path) -> value.
template <class T>
using XmlReadDelegate = std::function<T(pugi::xml_node, const T&, std::string_view)>;

namespace Detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

// Converts between the adapter's two value types: an absent record stays
// absent, a record of another type is a cast error.
template <class To, class From>
To AdapterCast(const From& value) {
    if constexpr (std::is_same_v<To, From>) {
        return value;
    } else if constexpr (IsSharedPtr<To>::value && IsSharedPtr<From>::value) {
        using ToElement = typename IsSharedPtr<To>::Element;
        using FromElement = typename IsSharedPtr<From>::Element;
        if constexpr (std::is_convertible_v<FromElement*, ToElement*>) {
            return To(value);
        } else {
            if (!value) return nullptr;
            To result = std::dynamic_pointer_cast<ToElement>(value);
            if (!result) throw Tessil::InvalidCastException();
            return result;
        }
    } else {
        static_assert(std::is_convertible_v<From, To>, "no conversion between the adapter's types");
        return static_cast<To>(value);
    }
}

}  // namespace Detail

template <class A, class B = void>
class XmlReadAdapter;

// Reads a TTo whatever the concrete reader behind it.
template <class TTo>
class XmlReadAdapter<TTo, void> {
public:
    virtual ~XmlReadAdapter() = default;
    virtual TTo Read(pugi::xml_node xml, const TTo& defaultValue, std::string_view pathName) const = 0;
};

template <class TFrom, class TTo>
class XmlReadAdapter : public XmlReadAdapter<TTo, void> {
public:
    explicit XmlReadAdapter(XmlReadDelegate<TFrom> reader) : _reader(std::move(reader)) {
        if (!_reader) throw Tessil::ArgumentNullException("reader");
    }

    // InvalidCastException when `defaultValue` is not a TFrom.
    TTo Read(pugi::xml_node xml, const TTo& defaultValue, std::string_view pathName) const override {
        TFrom dft = Detail::AdapterCast<TFrom>(defaultValue);
        return Detail::AdapterCast<TTo>(_reader(xml, dft, pathName));
    }

private:
    XmlReadDelegate<TFrom> _reader;
};

}  // namespace Varnik::Formatters
