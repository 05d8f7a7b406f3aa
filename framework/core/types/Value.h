#pragma once
// A run-time value of any registered kind: absent, a primitive, text, a
// date-time, an enum value (its class plus integer), a list, or an object.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/base/String.h"
#include "framework/core/types/Object.h"
#include "framework/core/types/RuntimeClass.h"

namespace Tessil {

class Value;

struct EnumValue {
    const RuntimeClass* Type = nullptr;
    int64_t Number = 0;
    friend bool operator==(const EnumValue& a, const EnumValue& b) noexcept {
        return a.Type == b.Type && a.Number == b.Number;
    }
};

// A list of values of one element class. Shared, so that a list keeps its
// identity while it is passed around as a value.
struct ListValue {
    const RuntimeClass* Element = nullptr;
    std::vector<Value> Items;
};

class Value {
public:
    using Storage = std::variant<std::monostate, bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                                 uint64_t, float, double, std::string, DateTime, EnumValue,
                                 std::shared_ptr<ListValue>, std::shared_ptr<Object>>;

    Value() noexcept = default;
    Value(std::nullptr_t) noexcept {}
    Value(bool v) : _v(v) {}
    Value(uint8_t v) : _v(v) {}
    Value(int8_t v) : _v(v) {}
    Value(int16_t v) : _v(v) {}
    Value(uint16_t v) : _v(v) {}
    Value(int32_t v) : _v(v) {}
    Value(uint32_t v) : _v(v) {}
    Value(int64_t v) : _v(v) {}
    Value(uint64_t v) : _v(v) {}
    Value(float v) : _v(v) {}
    Value(double v) : _v(v) {}
    Value(std::string v) : _v(std::move(v)) {}
    Value(const char* v) { if (v) _v = std::string(v); }
    // Any other raw pointer would silently become a Boolean: hold objects by shared_ptr.
    template <class T, class = std::enable_if_t<!std::is_same_v<std::remove_cv_t<T>, char>>>
    Value(T*) = delete;
    Value(const String& v) { if (!v.IsNull()) _v = v.str(); }
    Value(DateTime v) : _v(v) {}
    Value(EnumValue v) : _v(v) {}
    Value(std::shared_ptr<ListValue> v) { if (v) _v = std::move(v); }
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Value(std::shared_ptr<T> v) {
        if (v) _v = std::shared_ptr<Object>(std::move(v));
    }
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>, class = void>
    Value(E e) : _v(EnumValue{&ClassOf<E>(), static_cast<int64_t>(e)}) {}

    ValueKind Kind() const noexcept;
    bool IsNone() const noexcept { return _v.index() == 0; }
    explicit operator bool() const noexcept { return !IsNone(); }

    // The exact run-time class; null for an absent value. A list answers its element class
    // through AsList()->Element, and its own class is the generic list descriptor.
    const RuntimeClass* GetClass() const noexcept;

    template <class T>
    bool Is() const noexcept { return std::holds_alternative<T>(_v); }
    // The held alternative; throws InvalidCastException for another kind.
    template <class T>
    const T& As() const {
        if (auto* p = std::get_if<T>(&_v)) return *p;
        throw InvalidCastException();
    }
    const std::shared_ptr<Object>& AsObject() const;
    const std::shared_ptr<ListValue>& AsList() const;
    const EnumValue& AsEnum() const { return As<EnumValue>(); }
    // The object as T when it is one (exact or derived), else null.
    template <class T>
    std::shared_ptr<T> ObjectAs() const {
        if (auto* p = std::get_if<std::shared_ptr<Object>>(&_v)) return std::dynamic_pointer_cast<T>(*p);
        return nullptr;
    }
    String AsString() const {
        if (IsNone()) return String();
        return String(As<std::string>());
    }

    const Storage& storage() const noexcept { return _v; }

    // Identity for objects and lists, value equality for everything else.
    friend bool operator==(const Value& a, const Value& b) noexcept { return a._v == b._v; }

    // Invariant text: "True"/"False", shortest numbers, member names, object text.
    std::string ToString() const;

    static const RuntimeClass& ListClass();

private:
    Storage _v;
};

// Makes a list value from a vector of convertible items.
template <class T>
std::shared_ptr<ListValue> MakeList(const RuntimeClass& element, const std::vector<T>& items) {
    auto l = std::make_shared<ListValue>();
    l->Element = &element;
    l->Items.reserve(items.size());
    for (const auto& i : items) l->Items.emplace_back(i);
    return l;
}

}  // namespace Tessil
