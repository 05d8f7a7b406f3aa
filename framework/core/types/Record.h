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
// wire, a field table per class (FieldTable.h) and the read, write, clone,
// equality, exchange and by-name property functions below, which all loop
// over that table.
//
// Field kinds follow the C++ type: primitives, Tessil::String,
// Tessil::DateTime, enums (by member name), std::shared_ptr<R> of a record R
// (a nested record of exactly class R, no type key), Tessil::Value (any value
// with its type key) and std::vector of any of these. A field that may hold a
// subclass says so in its declaration:
//   F(Tessil::Polymorphic<std::shared_ptr<Card>>, Card)
//   F(Tessil::Polymorphic<std::vector<std::shared_ptr<Card>>>, Cards)
// The member is still the plain std::shared_ptr / std::vector; its values
// travel with their type key and clone as their own class. A fixed field that
// is handed a derived record refuses to write or clone it (an error naming the
// field) rather than slice it. A kind no codec supports fails at its field
// with one static assertion naming it.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/base/BinaryDataReader.h"
#include "framework/core/types/FieldTable.h"
#include "framework/core/base/NestingGuard.h"
#include "framework/core/types/ObjectType.h"

namespace Tessil {

// The declaration marker of a field that may hold a subclass of its class.
template <class T>
struct Polymorphic {};

// A wire name given as a template argument (see TESSIL_WIRE_FIELD).
template <std::size_t N>
struct FixedName {
    char Text[N]{};
    constexpr FixedName(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) Text[i] = text[i];
    }
};
template <FixedName Wire>
struct WireNamed {
    // Written WireNamed<"_EffAtk">::Of<int32_t>: no comma, so it passes through a field macro as one argument.
    template <class T>
    struct Of {
        using TessilWireDeclared = T;
        static constexpr const char* TessilWireText = Wire.Text;
    };
};

// What a declared field type says: the member's type, whether it is
// polymorphic, and its wire name (the member's own name unless given).
template <class T>
struct FieldDeclaration {
    using Member = T;
    static constexpr bool IsPolymorphic = false;
    static constexpr const char* WireName(const char* memberName) { return memberName; }
};
template <class T>
struct FieldDeclaration<Polymorphic<T>> : FieldDeclaration<T> {
    static constexpr bool IsPolymorphic = true;
};
template <class T>
    requires requires { typename T::TessilWireDeclared; }
struct FieldDeclaration<T> : FieldDeclaration<typename T::TessilWireDeclared> {
    static constexpr const char* WireName(const char*) { return T::TessilWireText; }
};
template <class T>
using FieldMemberOf = typename FieldDeclaration<T>::Member;

template <class Owner, class T, bool Poly = false>
struct FieldInfo {
    using Type = T;
    static constexpr bool IsPolymorphic = Poly;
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
        template <class Reader>                                                                  \
        static CppType Read(Reader& r) { return r.Read##Kind(); }                                \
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
    template <class Reader>
    static DateTime Read(Reader& r) { return r.ReadDateTime(); }
    static void Write(IDataWriter& w, const DateTime& v) { w.WriteDateTime(v); }
    static DateTime Clone(const DateTime& v, bool) { return v; }
    static bool Equals(const DateTime& a, const DateTime& b) { return a.Ticks() == b.Ticks(); }
    static Value ToValue(const DateTime& v) { return Value(v); }
    static DateTime FromValue(const Value& v) { return RequireValue(v).As<DateTime>(); }
    static const RuntimeClass& ElementClass() { return ClassOf<DateTime>(); }
};

template <>
struct FieldCodec<String> {
    template <class Reader>
    static String Read(Reader& r) { return r.ReadString(); }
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
    template <class Reader>
    static E Read(Reader& r) { return static_cast<E>(ObjectType::ParseEnumNumber(ClassOf<E>(), r.ReadString())); }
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

// A nested record of exactly its declared class, no type key.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<IsRecordV<T>>> {
    using Ptr = std::shared_ptr<T>;
    template <class Reader>
    static Ptr Read(Reader& r) {
        if (r.ReadIsEmpty()) return nullptr;
        return RecordCodec<T>::ReadBody(r);
    }
    static void Write(IDataWriter& w, const Ptr& v) {
        if (!v) {
            w.WriteEmpty(true);
            return;
        }
        w.WriteEmpty(false);
        RecordCodec<T>::WriteBody(w, *v);
    }
    static Ptr Clone(const Ptr& v, bool autoNew) { return RecordCodec<T>::Clone(v.get(), nullptr, autoNew); }
    static bool Equals(const Ptr& a, const Ptr& b) { return RecordCodec<T>::Equals(a.get(), b.get()); }
    static Value ToValue(const Ptr& v) { return Value(v); }
    static Ptr FromValue(const Value& v) { return ObjectFromValue<T>(v); }
    static const RuntimeClass& ElementClass() { return ClassOf<T>(); }
    // Writing or cloning a derived record here would slice it.
    static void CheckClass(const FieldEntry& field, const Ptr& v) {
        if (v && &v->GetClass() != &T::StaticClass()) ThrowFixedFieldMismatch(field, T::StaticClass(), v->GetClass());
    }
};

// A field declared Polymorphic: the concrete class travels with its type key.
template <class T>
struct PolymorphicCodec {
    using Ptr = std::shared_ptr<T>;
    static Ptr Read(IDataReader& r) { return ObjectFromValue<T>(ObjectType::ReadObject(&r)); }
    static void Write(IDataWriter& w, const Ptr& v) { ObjectType::WriteObject(w, Value(v)); }
    static Ptr Clone(const Ptr& v, bool autoNew) {
        return v ? ObjectFromValue<T>(ObjectType::CloneObject(Value(v), Value(), autoNew)) : nullptr;
    }
    static bool Equals(const Ptr& a, const Ptr& b) { return ObjectType::ObjectEquals(Value(a), Value(b)); }
    static Value ToValue(const Ptr& v) { return Value(v); }
    static Ptr FromValue(const Value& v) { return ObjectFromValue<T>(v); }
    static const RuntimeClass& ElementClass() { return ClassOf<T>(); }
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// The codec of one element (or of a whole scalar field).
template <class E, bool Poly>
struct ElementCodecOf {
    using Type = FieldCodec<E>;
};
template <class T>
struct ElementCodecOf<std::shared_ptr<T>, true> {
    using Type = PolymorphicCodec<T>;
};
template <class E, bool Poly>
using ElementCodec = typename ElementCodecOf<E, Poly>::Type;

template <class E, bool Poly>
consteval bool IsElementKind() {
    if constexpr (Poly) {
        if constexpr (requires { typename E::element_type; })
            return std::is_same_v<E, std::shared_ptr<typename E::element_type>> &&
                   std::is_base_of_v<Object, typename E::element_type>;
        else
            return std::is_same_v<E, Value>;
    } else {
        return requires { sizeof(FieldCodec<E>); };
    }
}

// Whether a declared field type (with its marker) is a kind the codecs support.
template <class Declared>
consteval bool IsFieldKind() {
    using T = FieldMemberOf<Declared>;
    constexpr bool poly = FieldDeclaration<Declared>::IsPolymorphic;
    if constexpr (IsVector<T>::value)
        return IsElementKind<typename T::value_type, poly>();
    else
        return IsElementKind<T, poly>();
}
// Evaluated where the field list is visited (so that the field's class is complete).
template <class Visitor, class Declared>
concept FieldKind = IsFieldKind<Declared>();

// Outside record fields (sync properties and the like), where no declaration
// says: a pointer to a class without fields can only be polymorphic.
template <class T>
consteval bool ImpliedPolymorphic() {
    if constexpr (IsVector<T>::value)
        return ImpliedPolymorphic<typename T::value_type>();
    else if constexpr (requires { typename T::element_type; })
        return std::is_same_v<T, std::shared_ptr<typename T::element_type>> && !IsRecordV<typename T::element_type>;
    else
        return false;
}

template <class E, bool Poly>
void CheckElementClass(const FieldEntry& field, const E& e) {
    if constexpr (!Poly && requires { ElementCodec<E, Poly>::CheckClass(field, e); })
        ElementCodec<E, Poly>::CheckClass(field, e);
}

// The records of one binary list, made a few at a time: one allocation per
// block instead of one per record. Each is still a record of its own at its
// own address; a block's memory goes with the last of its records. Records
// that hand out shared pointers to themselves are made one by one.
template <class R>
inline constexpr bool BlockMadeV = IsRecordV<R> && !requires(R& r) { r.weak_from_this(); };

template <class R>
class RecordBlocks {
public:
    static constexpr std::size_t MaxBlock = 16;

    // A new record; `left` counts it and the list's elements after it, so
    // that a block is never larger than what the list can still use.
    std::shared_ptr<R> Next(std::size_t left) {
        if (_used == _size) {
            _size = std::min(left, MaxBlock);
            _block = std::make_shared<R[]>(_size);
            _used = 0;
        }
        return std::shared_ptr<R>(_block, &_block[_used++]);
    }

private:
    std::shared_ptr<R[]> _block;
    std::size_t _size = 0;
    std::size_t _used = 0;
};

template <class R>
void ReadBinaryRecords(BinaryDataReader& r, std::vector<std::shared_ptr<R>>& field) {
    const uint16_t count = r.ReadListCount();
    RecordBlocks<R> blocks;
    for (uint16_t i = 0; i < count; ++i) {
        r.CheckElementAhead();
        if (r.ReadIsEmpty()) {
            field.push_back(nullptr);
            continue;
        }
        std::shared_ptr<R> record = blocks.Next(static_cast<std::size_t>(count - i));
        RecordCodec<R>::ReadBinaryInto(r, *record);
        field.push_back(std::move(record));
    }
}

// The kind ReadMemberNumber reads a field of type T as; none for the others.
template <class T>
inline constexpr int MemberNumberKind = -1;
#define TESSIL_MEMBER_NUMBER(CppType, Kind) \
    template <>                             \
    inline constexpr int MemberNumberKind<CppType> = static_cast<int>(IDataReader::NumberKind::Kind);
TESSIL_MEMBER_NUMBER(bool, Boolean)
TESSIL_MEMBER_NUMBER(uint8_t, Byte)
TESSIL_MEMBER_NUMBER(int8_t, SByte)
TESSIL_MEMBER_NUMBER(int16_t, Int16)
TESSIL_MEMBER_NUMBER(uint16_t, UInt16)
TESSIL_MEMBER_NUMBER(int32_t, Int32)
TESSIL_MEMBER_NUMBER(uint32_t, UInt32)
TESSIL_MEMBER_NUMBER(int64_t, Int64)
TESSIL_MEMBER_NUMBER(uint64_t, UInt64)
TESSIL_MEMBER_NUMBER(float, Single)
TESSIL_MEMBER_NUMBER(double, Double)
#undef TESSIL_MEMBER_NUMBER

// Over the binary reader (Reader = BinaryDataReader, a final class) every
// call is direct, and texts are copied once from the body into their field;
// over any other reader they go through the interface.
template <class T, bool Poly = false, class Reader>
void ReadField(Reader& r, std::string_view name, T& field) {
    constexpr bool binary = std::is_same_v<Reader, BinaryDataReader>;
    if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        if (const int32_t n = r.ListLengthHint(name); n > 0) field.reserve(field.size() + static_cast<std::size_t>(n));
        if constexpr (binary && std::is_same_v<E, String>) {
            r.ForEachNode([&] { field.emplace_back(r.ReadStringView()); });
        } else if constexpr (binary && !Poly && requires { typename E::element_type; }) {
            if constexpr (BlockMadeV<typename E::element_type>)
                ReadBinaryRecords(r, field);
            else
                r.ForEachNode([&] { field.push_back(ElementCodec<E, Poly>::Read(r)); });
        } else if constexpr (binary) {
            r.ForEachNode([&] { field.push_back(ElementCodec<E, Poly>::Read(r)); });
        } else {
            r.Nodes(name, [&](IDataReader& el) { field.push_back(ElementCodec<E, Poly>::Read(el)); });
        }
    } else if constexpr (binary && std::is_same_v<T, String>) {
        field.Assign(r.ReadStringView());
    } else if constexpr (binary) {
        // The binary form has no names: a node is the reader itself.
        field = ElementCodec<T, Poly>::Read(r);
    } else if constexpr (std::is_same_v<T, String> || std::is_enum_v<T>) {
        // Nearly every text member is text or left out: read without a node,
        // copied once, straight from the document.
        std::string_view text;
        switch (r.ReadMemberText(name, text)) {
            case IDataReader::MemberText::Text:
                if constexpr (std::is_same_v<T, String>)
                    field.Assign(text);
                else
                    field = static_cast<T>(ObjectType::ParseEnumNumberOfText(ClassOf<T>(), text));
                break;
            case IDataReader::MemberText::Absent:
                if constexpr (std::is_same_v<T, String>) {
                    // A new record's text is absent already.
                    if (!field.IsNull() || !field.empty()) field = String();
                } else {
                    field = static_cast<T>(ObjectType::ParseEnumNumberOfText(ClassOf<T>(), std::string_view()));
                }
                break;
            case IDataReader::MemberText::Other:
                field = ElementCodec<T, Poly>::Read(r.Node(name));
                break;
        }
    } else if constexpr (MemberNumberKind<T> >= 0) {
        // A number member is read where it stands, without a node, where the
        // form can.
        constexpr auto kind = static_cast<IDataReader::NumberKind>(MemberNumberKind<T>);
        if (!r.ReadMemberNumber(name, kind, &field)) field = ElementCodec<T, Poly>::Read(r.Node(name));
    } else {
        field = ElementCodec<T, Poly>::Read(r.Node(name));
    }
}

template <class T, bool Poly = false>
void WriteField(IDataWriter& w, std::string_view name, const T& field) {
    if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        if (field.size() > static_cast<std::size_t>(INT32_MAX)) throw InvalidOperationException("List too long.");
        IDataArrayWriter& a = w.Nodes(name, static_cast<int32_t>(field.size()));
        for (const auto& e : field) ElementCodec<E, Poly>::Write(a.Item(), e);
        a.Finish();
    } else {
        ElementCodec<T, Poly>::Write(w.Node(name), field);
    }
}

template <class T, bool Poly = false>
void CloneField(const T& source, T& target, bool autoNew) {
    if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        target.clear();
        target.reserve(source.size());
        for (const auto& e : source) target.push_back(ElementCodec<E, Poly>::Clone(e, autoNew));
    } else {
        target = ElementCodec<T, Poly>::Clone(source, autoNew);
    }
}

template <class T, bool Poly = false>
bool EqualsField(const T& a, const T& b) {
    if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!ElementCodec<E, Poly>::Equals(a[i], b[i])) return false;
        return true;
    } else {
        return ElementCodec<T, Poly>::Equals(a, b);
    }
}

template <class T, bool Poly = false>
Value FieldToValue(const T& field) {
    if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        auto l = std::make_shared<ListValue>();
        l->Element = &ElementCodec<E, Poly>::ElementClass();
        l->Items.reserve(field.size());
        for (const auto& e : field) l->Items.push_back(ElementCodec<E, Poly>::ToValue(e));
        return Value(std::move(l));
    } else {
        return ElementCodec<T, Poly>::ToValue(field);
    }
}

template <class T, bool Poly = false>
void FieldFromValue(const Value& v, T& field) {
    if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        // Lists are never absent: an absent value leaves the list empty.
        T items;
        if (!v.IsNone()) {
            const auto& l = v.AsList();
            items.reserve(l->Items.size());
            for (const auto& i : l->Items) items.push_back(ElementCodec<E, Poly>::FromValue(i));
        }
        field = std::move(items);
    } else {
        field = ElementCodec<T, Poly>::FromValue(v);
    }
}

// The table operations of one field type, shared by every field of that type.
template <class T, bool Poly>
struct FieldOpsOf {
    static void Read(IDataReader& r, const FieldEntry& f, void* at) { ReadField<T, Poly>(r, f.Name, *static_cast<T*>(at)); }
    static void ReadBinary(BinaryDataReader& r, const FieldEntry& f, void* at) {
        ReadField<T, Poly>(r, f.Name, *static_cast<T*>(at));
    }
    static void Write(IDataWriter& w, const FieldEntry& f, const void* at) {
        const T& field = *static_cast<const T*>(at);
        CheckClass(f, field);
        WriteField<T, Poly>(w, f.Name, field);
    }
    static void Clone(const FieldEntry& f, const void* source, void* target, bool autoNew) {
        const T& s = *static_cast<const T*>(source);
        CheckClass(f, s);
        CloneField<T, Poly>(s, *static_cast<T*>(target), autoNew);
    }
    static bool Equals(const void* a, const void* b) {
        return EqualsField<T, Poly>(*static_cast<const T*>(a), *static_cast<const T*>(b));
    }
    static Value Get(const void* at) { return FieldToValue<T, Poly>(*static_cast<const T*>(at)); }
    static void Set(void* at, const Value& v) { FieldFromValue<T, Poly>(v, *static_cast<T*>(at)); }
    static void CheckClass(const FieldEntry& f, const T& field) {
        if constexpr (IsVector<T>::value) {
            for (const auto& e : field) CheckElementClass<typename T::value_type, Poly>(f, e);
        } else {
            CheckElementClass<T, Poly>(f, field);
        }
    }
    static constexpr FieldOps Ops{&Read, &Write, &Clone, &Equals, &Get, &Set, &ReadBinary};
};

// The field table of record class R, built on first use from its field list.
// Offsets are measured on the record at hand: every R has the same layout.
template <class R>
const FieldTable& FieldTableOf(const R& sample) {
    static const FieldTable table = [&sample] {
        FieldTable t(&R::StaticClass());
        const char* base = reinterpret_cast<const char*>(&sample);
        R::TessilVisitFields([&](auto f) {
            using F = decltype(f);
            const char* at = reinterpret_cast<const char*>(&(sample.*(f.Member)));
            t.Add(f.Name, at - base, &FieldOpsOf<typename F::Type, F::IsPolymorphic>::Ops);
        });
        t.Seal();
        return t;
    }();
    return table;
}

template <class R>
struct RecordClassFunctions {
    static std::shared_ptr<Object> Create() { return std::make_shared<R>(); }
    static std::shared_ptr<Object> CreateAt(void*& start) {
        auto r = std::make_shared<R>();
        start = r.get();
        return r;
    }
    static void* Start(Object* o) {
        if (&o->GetClass() == &R::StaticClass()) return static_cast<R*>(o);
        return dynamic_cast<R*>(o);
    }
    static const FieldTable& Table(const void* start) { return FieldTableOf<R>(*static_cast<const R*>(start)); }
};
template <class R>
inline constexpr RecordClass RecordClassOf{&ClassOf<R>, &RecordClassFunctions<R>::Create,
                                           &RecordClassFunctions<R>::Start, &RecordClassFunctions<R>::Table,
                                           &RecordClassFunctions<R>::CreateAt};

template <class R>
struct RecordCodec {
    static const FieldTable& Table(const R& sample) { return FieldTableOf<R>(sample); }
    static std::shared_ptr<R> New() {
        return std::static_pointer_cast<R>(RecordClassFunctions<R>::Create());
    }
    static std::shared_ptr<R> ReadBody(IDataReader& r) {
        auto o = New();
        ReadInto(r, *o);
        return o;
    }
    static void ReadInto(IDataReader& r, R& o) {
        if (BinaryDataReader* binary = r.AsBinary()) return ReadBinaryInto(*binary, o);
        Table(o).ReadInto(r, &o);
    }
    // A binary body field by field in the table's order, each read a direct
    // call: the same steps as the table's, without a call through it per field.
    static void ReadBinaryInto(BinaryDataReader& r, R& o) {
        Table(o);
        NestingGuard nesting;
        R::TessilVisitFields([&](auto f) {
            using F = decltype(f);
            ReadField<typename F::Type, F::IsPolymorphic>(r, f.Name, o.*(f.Member));
        });
    }
    static void WriteBody(IDataWriter& w, const R& o) { Table(o).WriteBody(w, &o); }
    static std::shared_ptr<R> Clone(const R* source, std::shared_ptr<R> target, bool autoNew) {
        if (!source) return autoNew ? New() : nullptr;
        if (!target) target = New();
        // Copying a record onto itself leaves it as it is (and must not clear its lists).
        if (target.get() == source) return target;
        Table(*source).CloneInto(source, target.get(), autoNew);
        return target;
    }
    static bool Equals(const R* a, const R* b) {
        if (!a || !b) return a == b;
        return Table(*a).Equals(a, b);
    }
    static void Exchange(R& o, IExchange& ex) { Table(o).Exchange(&o, ex); }

    // The registry's untyped functions; each checks the class of what it is given.
    static constexpr const RecordClass& Class = RecordClassOf<R>;
    static Value ReadValue(IDataReader& r) { return RecordValues::Read(Class, r); }
    static void WriteValue(IDataWriter& w, const Value& v) { RecordValues::Write(Class, w, v); }
    static Value CloneValue(const Value& source, const Value& target, bool autoNew) {
        return RecordValues::Clone(Class, source, target, autoNew);
    }
    static bool EqualsValue(const Value& a, const Value& b) { return RecordValues::Equals(Class, a, b); }
    static void ExchangeValue(const Value& v, IExchange& ex) { RecordValues::Exchange(Class, v, ex); }
    // One field by name, through the table: nothing else of the record is touched.
    static Value GetPropertyValue(const Value& v, std::string_view name) {
        return RecordValues::GetProperty(Class, v, name);
    }
    static void SetPropertyValue(const Value& v, std::string_view name, const Value& value) {
        RecordValues::SetProperty(Class, v, name, value);
    }
    static std::vector<std::string> PropertyNamesValue(const Value& v) { return RecordValues::PropertyNames(Class, v); }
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

// The registry functions of record class T, handed to either registration.
template <class T, class Register>
void RegisterRecordWith(Register&& registerClass, const String& typeName) {
    using C = RecordCodec<T>;
    registerClass(&T::StaticClass(), typeName, String(), &C::ReadValue, &C::WriteValue, &C::CloneValue,
                  &C::EqualsValue, &C::ExchangeValue, &C::GetPropertyValue, &C::SetPropertyValue,
                  &C::PropertyNamesValue);
}

template <class T>
void TypeFamily::RegisterRecord(const String& typeName) {
    RegisterRecordWith<T>([this](auto... a) { this->RegisterClassType(a...); }, typeName);
}

template <class T>
void ObjectType::RegisterRecord(const String& typeName) {
    RegisterRecordWith<T>([](auto... a) { ObjectType::RegisterClassType(a...); }, typeName);
}

}  // namespace Tessil

#define TESSIL_DECLARE_FIELD(T, N, ...) ::Tessil::FieldMemberOf<T> N{__VA_ARGS__};
#define TESSIL_VISIT_FIELD(T, N, ...)                                                                       \
    static_assert(::Tessil::FieldKind<V, T>,                                                                \
                  "field " #N ": no codec for this type (a class without fields needs Tessil::Polymorphic)"); \
    if constexpr (::Tessil::FieldKind<V, T>)                                                                \
        v(::Tessil::FieldInfo<TessilSelf, ::Tessil::FieldMemberOf<T>, ::Tessil::FieldDeclaration<T>::IsPolymorphic>{ \
            std::string_view(::Tessil::FieldDeclaration<T>::WireName(#N)), &TessilSelf::N});
#define TESSIL_FIELD_NAME(T, N, ...) static constexpr const char* N = ::Tessil::FieldDeclaration<T>::WireName(#N);

#define TESSIL_RECORD(Type, BaseType, FIELDS) \
    TESSIL_CLASS(Type, BaseType)              \
    TESSIL_RECORD_FIELDS(Type, BaseType, FIELDS)

// TESSIL_RECORD with the descriptor functions defined once, in one source of
// the family (TESSIL_CLASS_DECLARED and TESSIL_CLASS_DEFINITIONS).
#define TESSIL_RECORD_DECLARED(Type, BaseType, FIELDS) \
    TESSIL_CLASS_DECLARED(Type, BaseType)              \
    TESSIL_RECORD_FIELDS(Type, BaseType, FIELDS)

#define TESSIL_RECORD_FIELDS(Type, BaseType, FIELDS) \
    using TessilRecordSelf = Type;                   \
    FIELDS(TESSIL_DECLARE_FIELD)                     \
    template <class V>                               \
    static void TessilVisitFields(V&& v) {           \
        ::Tessil::VisitBaseFields<BaseType>(v);      \
        FIELDS(TESSIL_VISIT_FIELD)                   \
    }

// A field whose wire name is no legal C++ name (a leading underscore before a
// capital is reserved): inside a field list,
//   TESSIL_WIRE_FIELD(F, "_EffAtk", int32_t, EffAtk_, 0)
// declares the member EffAtk_ and gives it the node name, exchange name and
// field-name constant "_EffAtk". The wire name travels inside the field's
// declared type, so the field keeps the one shape F(type, name, default) that
// every consumer of a field list takes.
#define TESSIL_WIRE_FIELD(F, Wire, T, N, ...) F(::Tessil::WireNamed<Wire>::Of<T>, N, __VA_ARGS__)

// The companion class of field-name constants (CardPetFields::Pet == "Pet").
#define TESSIL_FIELD_NAMES(Name, FIELDS) \
    struct Name {                        \
        FIELDS(TESSIL_FIELD_NAME)        \
    };

