#pragma once
// Records declare their fields once, as an X-macro list:
//
//   #define VARNIK_FIELDS_CardLevelUpItem(F)  F(int32_t, CardNum) F(int32_t, Gold, 0) ...
//   class CardLevelUpItem : public Tessil::Object {
//       TESSIL_RECORD(CardLevelUpItem, Tessil::Object, VARNIK_FIELDS_CardLevelUpItem)
//   };
//   TESSIL_FIELD_NAMES(CardLevelUpItemFields, VARNIK_FIELDS_CardLevelUpItem)
//
// From that list come the members with their defaults, the field order on the
// wire and the read, write, clone, equality and exchange functions below.
// Field kinds follow the C++ type: primitives, Tessil::String, Tessil::DateTime,
// enums (by member name), std::shared_ptr<Record> (a nested record of a fixed
// class, no type key), std::shared_ptr<Base> where Base declares no fields (a
// polymorphic value carried with its type key), Tessil::Value (any value with
// its type key) and std::vector of any of these.
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/base/NestingGuard.h"
#include "framework/core/types/ObjectType.h"

namespace Tessil {

template <class Owner, class T>
struct FieldInfo {
    using Type = T;
    std::string_view Name;
    T Owner::*Member;
};

template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<typename T::TessilRecordSelf>> : std::is_same<typename T::TessilRecordSelf, T> {};
template <class T>
inline constexpr bool IsRecordV = IsRecord<T>::value;

template <class Base, class V>
void VisitBaseFields(V& v) {
    if constexpr (IsRecordV<Base>) Base::TessilVisitFields(v);
}

template <class R>
struct RecordCodec;

// A value field cannot take none: like unboxing a null, that is a null-reference error.
inline const Value& RequireValue(const Value& v) {
    if (v.IsNone()) throw NullReferenceException();
    return v;
}

template <class T, class = void>
struct FieldCodec;

// Value kinds read and written by one call of their own kind.
#define TESSIL_SCALAR_CODEC(CppType, Kind)                                                      \
    template <>                                                                                 \
    struct FieldCodec<CppType> {                                                                \
        static CppType Read(IDataReader& r) { return r.Read##Kind(); }                           \
        static void Write(IDataWriter& w, CppType v) { w.Write##Kind(v); }                      \
        static CppType Clone(CppType v, bool) { return v; }                                     \
        static bool Equals(CppType a, CppType b) { return a == b; }                             \
        static Value ToValue(CppType v) { return Value(v); }                                    \
        static CppType FromValue(const Value& v) { return RequireValue(v).As<CppType>(); }      \
        static const RuntimeClass& ElementClass() { return ClassOf<CppType>(); }               \
    };
TESSIL_SCALAR_CODEC(bool, Boolean)
TESSIL_SCALAR_CODEC(uint8_t, Byte)
TESSIL_SCALAR_CODEC(int8_t, SByte)
TESSIL_SCALAR_CODEC(int16_t, Int16)
TESSIL_SCALAR_CODEC(uint16_t, UInt16)
TESSIL_SCALAR_CODEC(int32_t, Int32)
TESSIL_SCALAR_CODEC(uint32_t, UInt32)
TESSIL_SCALAR_CODEC(int64_t, Int64)
TESSIL_SCALAR_CODEC(uint64_t, UInt64)
TESSIL_SCALAR_CODEC(float, Single)
TESSIL_SCALAR_CODEC(double, Double)
#undef TESSIL_SCALAR_CODEC

template <>
struct FieldCodec<DateTime> {
    static DateTime Read(IDataReader& r) { return r.ReadDateTime(); }
    static void Write(IDataWriter& w, const DateTime& v) { w.WriteDateTime(v); }
    static DateTime Clone(const DateTime& v, bool) { return v; }
    static bool Equals(const DateTime& a, const DateTime& b) { return a.Ticks() == b.Ticks(); }
    static Value ToValue(const DateTime& v) { return Value(v); }
    static DateTime FromValue(const Value& v) { return RequireValue(v).As<DateTime>(); }
    static const RuntimeClass& ElementClass() { return ClassOf<DateTime>(); }
};

template <>
struct FieldCodec<String> {
    static String Read(IDataReader& r) { return r.ReadString(); }
    static void Write(IDataWriter& w, const String& v) { w.WriteString(v); }
    static String Clone(const String& v, bool) { return v; }
    static bool Equals(const String& a, const String& b) { return a == b; }
    static Value ToValue(const String& v) { return Value(v); }
    static String FromValue(const Value& v) {
        if (v.IsNone()) return String();
        return String(v.As<std::string>());
    }
    static const RuntimeClass& ElementClass() { return ClassOf<String>(); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static E Read(IDataReader& r) { return static_cast<E>(ObjectType::ParseEnumNumber(ClassOf<E>(), r.ReadString())); }
    static void Write(IDataWriter& w, E v) { w.WriteString(ClassOf<E>().EnumNameText(static_cast<int64_t>(v))); }
    static E Clone(E v, bool) { return v; }
    static bool Equals(E a, E b) { return a == b; }
    static Value ToValue(E v) { return Value(v); }
    static E FromValue(const Value& v) {
        // An enum and its 32-bit integer count as one type, as boxed values do.
        if (RequireValue(v).Is<int32_t>()) return static_cast<E>(v.As<int32_t>());
        const EnumValue& e = v.AsEnum();
        if (e.Type != &ClassOf<E>()) throw InvalidCastException();
        return static_cast<E>(e.Number);
    }
    static const RuntimeClass& ElementClass() { return ClassOf<E>(); }
};

// Any value, carried with its type key.
template <>
struct FieldCodec<Value> {
    static Value Read(IDataReader& r) { return ObjectType::ReadObject(&r); }
    static void Write(IDataWriter& w, const Value& v) { ObjectType::WriteObject(w, v); }
    static Value Clone(const Value& v, bool autoNew) { return ObjectType::CloneObject(v, Value(), autoNew); }
    static bool Equals(const Value& a, const Value& b) { return ObjectType::ObjectEquals(a, b); }
    static Value ToValue(const Value& v) { return v; }
    static Value FromValue(const Value& v) { return v; }
    static const RuntimeClass& ElementClass() { return PrimitiveClass(ValueKind::None); }
};

template <class T>
std::shared_ptr<T> ObjectFromValue(const Value& v) {
    if (v.IsNone()) return nullptr;
    auto p = v.ObjectAs<T>();
    if (!p) throw InvalidCastException();
    return p;
}

template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    using Ptr = std::shared_ptr<T>;
    static Ptr Read(IDataReader& r) {
        if constexpr (IsRecordV<T>) {
            if (r.ReadIsEmpty()) return nullptr;
            return RecordCodec<T>::ReadBody(r);
        } else {
            // Polymorphic: the concrete kind travels with its type key.
            return ObjectFromValue<T>(ObjectType::ReadObject(&r));
        }
    }
    static void Write(IDataWriter& w, const Ptr& v) {
        if constexpr (IsRecordV<T>) {
            if (!v) {
                w.WriteEmpty(true);
                return;
            }
            w.WriteEmpty(false);
            RecordCodec<T>::WriteBody(w, *v);
        } else {
            ObjectType::WriteObject(w, Value(v));
        }
    }
    static Ptr Clone(const Ptr& v, bool autoNew) {
        if constexpr (IsRecordV<T>)
            return RecordCodec<T>::Clone(v.get(), nullptr, autoNew);
        else
            return v ? ObjectFromValue<T>(ObjectType::CloneObject(Value(v), Value(), autoNew)) : nullptr;
    }
    static bool Equals(const Ptr& a, const Ptr& b) {
        if constexpr (IsRecordV<T>)
            return RecordCodec<T>::Equals(a.get(), b.get());
        else
            return ObjectType::ObjectEquals(Value(a), Value(b));
    }
    static Value ToValue(const Ptr& v) { return Value(v); }
    static Ptr FromValue(const Value& v) { return ObjectFromValue<T>(v); }
    static const RuntimeClass& ElementClass() { return ClassOf<T>(); }
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
void ReadField(IDataReader& r, std::string_view name, T& field) {
    if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        r.Nodes(name, [&](IDataReader& el) { field.push_back(FieldCodec<E>::Read(el)); });
    } else {
        field = FieldCodec<T>::Read(r.Node(name));
    }
}

template <class T>
void WriteField(IDataWriter& w, std::string_view name, const T& field) {
    if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        if (field.size() > static_cast<std::size_t>(INT32_MAX)) throw InvalidOperationException("List too long.");
        IDataArrayWriter& a = w.Nodes(name, static_cast<int32_t>(field.size()));
        for (const auto& e : field) FieldCodec<E>::Write(a.Item(), e);
        a.Finish();
    } else {
        FieldCodec<T>::Write(w.Node(name), field);
    }
}

template <class T>
void CloneField(const T& source, T& target, bool autoNew) {
    if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        target.clear();
        target.reserve(source.size());
        for (const auto& e : source) target.push_back(FieldCodec<E>::Clone(e, autoNew));
    } else {
        target = FieldCodec<T>::Clone(source, autoNew);
    }
}

template <class T>
bool EqualsField(const T& a, const T& b) {
    if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!FieldCodec<E>::Equals(a[i], b[i])) return false;
        return true;
    } else {
        return FieldCodec<T>::Equals(a, b);
    }
}

template <class T>
Value FieldToValue(const T& field) {
    if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        auto l = std::make_shared<ListValue>();
        l->Element = &FieldCodec<E>::ElementClass();
        l->Items.reserve(field.size());
        for (const auto& e : field) l->Items.push_back(FieldCodec<E>::ToValue(e));
        return Value(std::move(l));
    } else {
        return FieldCodec<T>::ToValue(field);
    }
}

template <class T>
void FieldFromValue(const Value& v, T& field) {
    if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        // Lists are never absent: an absent value leaves the list empty.
        T items;
        if (!v.IsNone()) {
            const auto& l = v.AsList();
            items.reserve(l->Items.size());
            for (const auto& i : l->Items) items.push_back(FieldCodec<E>::FromValue(i));
        }
        field = std::move(items);
    } else {
        field = FieldCodec<T>::FromValue(v);
    }
}

template <class R>
struct RecordCodec {
    static std::shared_ptr<R> ReadBody(IDataReader& r) {
        auto o = std::make_shared<R>();
        ReadInto(r, *o);
        return o;
    }
    // Every record level counts toward the one nesting bound of all encodings,
    // so a hostile body or a cyclic graph fails instead of exhausting the stack.
    static void ReadInto(IDataReader& r, R& o) {
        NestingGuard nesting;
        R::TessilVisitFields([&](auto f) { ReadField(r, f.Name, o.*(f.Member)); });
    }
    static void WriteBody(IDataWriter& w, const R& o) {
        NestingGuard nesting;
        R::TessilVisitFields([&](auto f) { WriteField(w, f.Name, o.*(f.Member)); });
    }
    static std::shared_ptr<R> Clone(const R* source, std::shared_ptr<R> target, bool autoNew) {
        if (!source) return autoNew ? std::make_shared<R>() : nullptr;
        if (!target) target = std::make_shared<R>();
        // Copying a record onto itself leaves it as it is (and must not clear its lists).
        if (target.get() == source) return target;
        NestingGuard nesting;
        R& t = *target;
        R::TessilVisitFields([&](auto f) { CloneField(source->*(f.Member), t.*(f.Member), autoNew); });
        return target;
    }
    static bool Equals(const R* a, const R* b) {
        if (!a || !b) return a == b;
        NestingGuard nesting;
        bool same = true;
        R::TessilVisitFields([&](auto f) {
            if (same && !EqualsField(a->*(f.Member), b->*(f.Member))) same = false;
        });
        return same;
    }
    static void Exchange(R& o, IExchange& ex) {
        R::TessilVisitFields([&](auto f) {
            auto& field = o.*(f.Member);
            FieldFromValue(ex.Exchange(f.Name, FieldToValue(field)), field);
        });
    }

    // The registry's untyped functions; each checks the class of what it is given.
    static std::shared_ptr<R> Check(const Value& v) {
        auto p = v.ObjectAs<R>();
        if (!p) throw InvalidCastException("Expected " + R::StaticClass().QualifiedName() + ".");
        return p;
    }
    static Value ReadValue(IDataReader& r) { return Value(ReadBody(r)); }
    static void WriteValue(IDataWriter& w, const Value& v) {
        if (v.IsNone()) return;
        WriteBody(w, *Check(v));
    }
    static Value CloneValue(const Value& source, const Value& target, bool autoNew) {
        if (source.IsNone()) return autoNew ? Value(std::make_shared<R>()) : Value();
        auto s = Check(source);
        return Value(Clone(s.get(), target.IsNone() ? nullptr : Check(target), autoNew));
    }
    static bool EqualsValue(const Value& a, const Value& b) {
        if (a.IsNone() || b.IsNone()) return a.IsNone() && b.IsNone();
        return Equals(Check(a).get(), Check(b).get());
    }
    static void ExchangeValue(const Value& v, IExchange& ex) {
        if (v.IsNone()) return;
        Exchange(*Check(v), ex);
    }
};

// The five generated members of a family's formatter on untyped values, named
// as the registry's functions are (Read<CardLevelUpInfo> and so on).
struct GeneratedMembers {
    template <class T>
    static Value Read(IDataReader& reader) {
        return RecordCodec<T>::ReadValue(reader);
    }
    template <class T>
    static void Write(IDataWriter& writer, const Value& obj) {
        RecordCodec<T>::WriteValue(writer, obj);
    }
    template <class T>
    static Value Clone(const Value& source, const Value& target, bool autoNew) {
        return RecordCodec<T>::CloneValue(source, target, autoNew);
    }
    template <class T>
    static bool ObjectEquals(const Value& a, const Value& b) {
        return RecordCodec<T>::EqualsValue(a, b);
    }
    template <class T>
    static void Exchange(const Value& obj, IExchange& exchange) {
        RecordCodec<T>::ExchangeValue(obj, exchange);
    }
};

template <class T>
void TypeFamily::RegisterRecord(const String& typeName) {
    using C = RecordCodec<T>;
    RegisterClassType(&T::StaticClass(), typeName, String(), &C::ReadValue, &C::WriteValue, &C::CloneValue,
                      &C::EqualsValue, &C::ExchangeValue);
}

template <class T>
void ObjectType::RegisterRecord(const String& typeName) {
    using C = RecordCodec<T>;
    RegisterClassType(&T::StaticClass(), typeName, String(), &C::ReadValue, &C::WriteValue, &C::CloneValue,
                      &C::EqualsValue, &C::ExchangeValue);
}

}  // namespace Tessil

#define TESSIL_DECLARE_FIELD(T, N, ...) T N{__VA_ARGS__};
#define TESSIL_VISIT_FIELD(T, N, ...) v(::Tessil::FieldInfo<TessilSelf, T>{std::string_view(#N), &TessilSelf::N});
#define TESSIL_FIELD_NAME(T, N, ...) static constexpr const char* N = #N;

#define TESSIL_RECORD(Type, BaseType, FIELDS)               \
    TESSIL_CLASS(Type, BaseType)                            \
    using TessilRecordSelf = Type;                          \
    FIELDS(TESSIL_DECLARE_FIELD)                            \
    template <class V>                                      \
    static void TessilVisitFields(V&& v) {                  \
        ::Tessil::VisitBaseFields<BaseType>(v);             \
        FIELDS(TESSIL_VISIT_FIELD)                          \
    }

// A field whose wire name is no legal C++ name (a leading underscore before a
// capital is reserved): inside a field list,
//   TESSIL_WIRE_FIELD(F, "_EffAtk", int32_t, EffAtk_, 0)
// declares the member EffAtk_ and gives it the node name, exchange name and
// field-name constant "_EffAtk". It forwards to whichever field macro the
// record macros pass in as F.
#define TESSIL_WIRE_FIELD(F, Wire, T, N, ...) TESSIL_WIRE_##F(Wire, T, N, __VA_ARGS__)
#define TESSIL_WIRE_TESSIL_DECLARE_FIELD(Wire, T, N, ...) TESSIL_DECLARE_FIELD(T, N, __VA_ARGS__)
#define TESSIL_WIRE_TESSIL_VISIT_FIELD(Wire, T, N, ...) \
    v(::Tessil::FieldInfo<TessilSelf, T>{std::string_view(Wire), &TessilSelf::N});
#define TESSIL_WIRE_TESSIL_FIELD_NAME(Wire, T, N, ...) static constexpr const char* N = Wire;

// The companion class of field-name constants (CardPetFields::Pet == "Pet").
#define TESSIL_FIELD_NAMES(Name, FIELDS) \
    struct Name {                        \
        FIELDS(TESSIL_FIELD_NAME)        \
    };

