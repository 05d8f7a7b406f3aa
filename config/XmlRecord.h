#pragma once
// The XML form of the configuration records: one more reader and writer over
// the record declaration every record uses (framework/core/types/Record.h).
// A configuration record declares its fields once with F(type, Name, default)
// and VARNIK_XML_RECORD, which is TESSIL_RECORD plus the loader's `PathName`
// and the record's named XML members:
//
//   #define VARNIK_INFO_FIELDS_PieceGroup(F)  F(Tessil::String, Key, "")
//       F(std::vector<Tessil::String>, Pieces) F(bool, FirstIsPrimary, true)
//   class PieceGroup : public Tessil::Object {
//       VARNIK_XML_RECORD(PieceGroup, Tessil::Object, VARNIK_INFO_FIELDS_PieceGroup)
//   };
//
// XmlRecordCodec<R> gives Read, ReadArray, Write, WriteArray, Clone,
// CloneArray, Equals, ZeroFields and FieldNames; the record also offers them
// as XmlRead<T>, XmlRead<T>Array, XmlWrite<T>, XmlWrite<T>Array, Clone<T> and
// Clone<T>Array for the loaders that register readers by name.
//
// Reading is lenient: each field comes from the first child element of its
// name, with the path `pathName` + "." + name; a missing element or text that
// does not read leaves the field at its declared default, so reading a record
// never fails on a field. An element marked n="e" is an absent record. Field
// kinds: bool, int32_t, float, Tessil::String, configuration enums (by member
// name), nested records (std::shared_ptr<R>), fields declared
// Tessil::Polymorphic (read by their "type" attribute through the formatter
// their interface names), and std::vector of any of these. Another kind joins
// by specialising XmlFieldCodec.
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "config/EnumFormatter.h"
#include "config/InfoBase.h"
#include "config/XmlHelpers.h"
#include "config/formatters/ValueFormatter.h"
#include "framework/core/base/NestingGuard.h"
#include "framework/core/base/String.h"
#include "framework/core/types/Record.h"

namespace Varnik::Infos {

template <class T>
using IsXmlRecord = Tessil::IsRecord<T>;

template <class R>
struct XmlRecordCodec;

// Read(element, default, path), Write(element, value), Clone(value) and
// Equals(a, b) of one field kind.
template <class T, class = void>
struct XmlFieldCodec;

#define VARNIK_XML_VALUE_CODEC(CppType, Kind)                                                            \
    template <>                                                                                          \
    struct XmlFieldCodec<CppType> {                                                                      \
        static CppType Read(pugi::xml_node e, const CppType& dftValue, std::string_view pathName) {      \
            return ::Varnik::Formatters::ValueFormatter::XmlRead##Kind(e, dftValue, pathName);            \
        }                                                                                                \
        static void Write(pugi::xml_node e, const CppType& value) {                                      \
            ::Varnik::Formatters::ValueFormatter::XmlWrite##Kind(e, value);                              \
        }                                                                                                \
        static CppType Clone(const CppType& value) { return ::Varnik::Formatters::ValueFormatter::Clone##Kind(value); } \
        static bool Equals(const CppType& a, const CppType& b) { return a == b; }                        \
    };
VARNIK_XML_VALUE_CODEC(bool, Boolean)
VARNIK_XML_VALUE_CODEC(int32_t, Int32)
VARNIK_XML_VALUE_CODEC(float, Single)
VARNIK_XML_VALUE_CODEC(Tessil::String, String)
VARNIK_XML_VALUE_CODEC(std::vector<bool>, BooleanArray)
VARNIK_XML_VALUE_CODEC(std::vector<int32_t>, Int32Array)
VARNIK_XML_VALUE_CODEC(std::vector<float>, SingleArray)
VARNIK_XML_VALUE_CODEC(std::vector<Tessil::String>, StringArray)
#undef VARNIK_XML_VALUE_CODEC

template <class E>
struct XmlFieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static E Read(pugi::xml_node e, E dftValue, std::string_view pathName) {
        return EnumFormatter<E>::XmlReadString(e, dftValue, pathName);
    }
    static void Write(pugi::xml_node e, E value) { EnumFormatter<E>::XmlWriteString(e, value); }
    static E Clone(E value) { return EnumFormatter<E>::CloneString(value); }
    static bool Equals(E a, E b) { return a == b; }
};

template <class E>
struct XmlFieldCodec<std::vector<E>, std::enable_if_t<std::is_enum_v<E>>> {
    static std::vector<E> Read(pugi::xml_node e, const std::vector<E>& dftValue, std::string_view pathName) {
        return EnumFormatter<E>::XmlReadStringArray(e, dftValue, pathName);
    }
    static void Write(pugi::xml_node e, const std::vector<E>& value) { EnumFormatter<E>::XmlWriteStringArray(e, value); }
    static std::vector<E> Clone(const std::vector<E>& value) { return EnumFormatter<E>::CloneArray(value); }
    static bool Equals(const std::vector<E>& a, const std::vector<E>& b) { return a == b; }
};

template <class R>
struct XmlFieldCodec<std::shared_ptr<R>, std::enable_if_t<Tessil::IsRecordV<R>>> {
    using Ptr = std::shared_ptr<R>;
    static Ptr Read(pugi::xml_node e, const Ptr& dftValue, std::string_view pathName) {
        return XmlRecordCodec<R>::Read(e, dftValue, pathName);
    }
    static void Write(pugi::xml_node e, const Ptr& value) { XmlRecordCodec<R>::Write(e, value); }
    static Ptr Clone(const Ptr& value) { return XmlRecordCodec<R>::Clone(value); }
    static bool Equals(const Ptr& a, const Ptr& b) { return XmlRecordCodec<R>::Equals(a.get(), b.get()); }
};

template <class R>
struct XmlFieldCodec<std::vector<std::shared_ptr<R>>, std::enable_if_t<Tessil::IsRecordV<R>>> {
    using List = std::vector<std::shared_ptr<R>>;
    static List Read(pugi::xml_node e, const List& dftValue, std::string_view pathName) {
        return XmlRecordCodec<R>::ReadArray(e, dftValue, pathName);
    }
    static void Write(pugi::xml_node e, const List& value) { XmlRecordCodec<R>::WriteArray(e, value); }
    static List Clone(const List& value) { return XmlRecordCodec<R>::CloneArray(value); }
    static bool Equals(const List& a, const List& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!XmlRecordCodec<R>::Equals(a[i].get(), b[i].get())) return false;
        return true;
    }
};

// A field declared Tessil::Polymorphic: a pointer to an interface I whose
// concrete class the element names in its attribute "type". The interface
// names the formatter that knows the registered classes
// (`using XmlFormatter = ...;`), and that formatter reads, writes, clones and
// compares such values: Read, ReadArray, Write, WriteArray, Clone, CloneArray
// and Equals.
template <class I>
struct XmlPolymorphicCodec {
    using Ptr = std::shared_ptr<I>;
    using Formatter = typename I::XmlFormatter;
    static Ptr Read(pugi::xml_node e, const Ptr& dftValue, std::string_view pathName) {
        return Formatter::Read(e, dftValue, pathName);
    }
    static void Write(pugi::xml_node e, const Ptr& value) { Formatter::Write(e, value); }
    static Ptr Clone(const Ptr& value) { return Formatter::Clone(value); }
    static bool Equals(const Ptr& a, const Ptr& b) { return Formatter::Equals(a, b); }
};

template <class I>
struct XmlPolymorphicListCodec {
    using List = std::vector<std::shared_ptr<I>>;
    using Formatter = typename I::XmlFormatter;
    static List Read(pugi::xml_node e, const List& dftValue, std::string_view pathName) {
        return Formatter::ReadArray(e, dftValue, pathName);
    }
    static void Write(pugi::xml_node e, const List& value) { Formatter::WriteArray(e, value); }
    static List Clone(const List& value) { return Formatter::CloneArray(value); }
    static bool Equals(const List& a, const List& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Formatter::Equals(a[i], b[i])) return false;
        return true;
    }
};

// The XML codec of a field as declared.
template <class T, bool Poly>
struct XmlCodecOf {
    using Type = XmlFieldCodec<T>;
};
template <class I>
struct XmlCodecOf<std::shared_ptr<I>, true> {
    using Type = XmlPolymorphicCodec<I>;
};
template <class I>
struct XmlCodecOf<std::vector<std::shared_ptr<I>>, true> {
    using Type = XmlPolymorphicListCodec<I>;
};
template <class Field>
using XmlCodec = typename XmlCodecOf<typename Field::Type, Field::IsPolymorphic>::Type;

// The generic members of every configuration record R.
template <class R>
struct XmlRecordCodec {
    using Ptr = std::shared_ptr<R>;
    using List = std::vector<Ptr>;

    // `dftValue` for an absent element, a node that is no element, or an
    // element marked n="e"; otherwise a new record read field by field.
    static Ptr Read(pugi::xml_node e, const Ptr& dftValue, std::string_view pathName) {
        if (!e || e.type() != pugi::node_element || Xml::IsAbsentRecord(e)) return dftValue;
        // The nesting bound of every encoding (a cyclic graph, a hostile file).
        Tessil::NestingGuard nesting;
        auto record = std::make_shared<R>();
        record->PathName = Tessil::String(pathName);
        const Xml::FieldElements elements(e, FieldIndex());
        std::size_t index = 0;
        R::TessilVisitFields([&](auto field) {
            // The fresh record holds the field's declared default.
            auto& member = (*record).*(field.Member);
            const std::string path = Xml::ChildPath(pathName, field.Name);
            member = XmlCodec<decltype(field)>::Read(elements[index++], member, path);
        });
        return record;
    }

    // The field names to their order, built once.
    static const Xml::FieldElements::NameIndex& FieldIndex() {
        static const Xml::FieldElements::NameIndex index = [] {
            Xml::FieldElements::NameIndex names;
            std::size_t i = 0;
            R::TessilVisitFields([&](auto field) { names.emplace(field.Name, i++); });
            return names;
        }();
        return index;
    }

    // One entry per child node of `e`: a child named "e" is a null entry, any
    // other is read with the default none and the path followed by its index
    // (so a comment gives none too). An absent element gives an empty list.
    static List ReadArray(pugi::xml_node e, const List& /*dftValue*/, std::string_view pathName) {
        List result;
        if (!e) return result;
        std::size_t index = 0;
        for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling(), ++index) {
            if (Xml::IsNullEntry(c))
                result.push_back(nullptr);
            else
                result.push_back(Read(c, nullptr, Xml::IndexPath(pathName, index)));
        }
        return result;
    }

    // An absent record as n="e"; otherwise one child per field, in order.
    // `PathName` is not written.
    static void Write(pugi::xml_node e, const Ptr& value) {
        Xml::RequireElement(e);
        if (!value) {
            Xml::MarkAbsentRecord(e);
            return;
        }
        Tessil::NestingGuard nesting;
        const R& record = *value;
        R::TessilVisitFields([&](auto field) {
            XmlCodec<decltype(field)>::Write(Xml::AppendElement(e, field.Name), record.*(field.Member));
        });
    }

    // One child per entry, named after the record type, "e" for a null entry.
    static void WriteArray(pugi::xml_node e, const List& values) {
        if (values.empty()) return;
        const std::string& typeName = R::StaticClass().Name();
        for (const Ptr& v : values) Write(Xml::AppendElement(e, v ? std::string_view(typeName) : "e"), v);
    }

    // A new record with the configured fields copied deeply; what the loader
    // set (the path, links, caches) is not copied.
    static Ptr Clone(const Ptr& value) {
        if (!value) return nullptr;
        auto copy = std::make_shared<R>();
        const R& source = *value;
        R::TessilVisitFields([&](auto field) {
            (*copy).*(field.Member) = XmlCodec<decltype(field)>::Clone(source.*(field.Member));
        });
        return copy;
    }

    static List CloneArray(const List& values) {
        List result;
        result.reserve(values.size());
        for (const Ptr& v : values) result.push_back(Clone(v));
        return result;
    }

    // Whether the configured fields are equal, nested records compared deeply.
    static bool Equals(const R* a, const R* b) {
        if (!a || !b) return a == b;
        bool same = true;
        R::TessilVisitFields([&](auto field) {
            if (same && !XmlCodec<decltype(field)>::Equals(a->*(field.Member), b->*(field.Member))) same = false;
        });
        return same;
    }

    // Every configured field zero, false or none: a record made without reading.
    static void ZeroFields(R& record) {
        R::TessilVisitFields([&](auto field) {
            using T = typename decltype(field)::Type;
            record.*(field.Member) = T{};
        });
    }

    // The configured field names in declaration order.
    static std::vector<std::string_view> FieldNames() {
        std::vector<std::string_view> names;
        R::TessilVisitFields([&](auto field) { names.push_back(field.Name); });
        return names;
    }
};

}  // namespace Varnik::Infos

// Inside the body of a configuration record class.
#define VARNIK_XML_RECORD(Type, BaseType, FIELDS)                                                                 \
    TESSIL_RECORD(Type, BaseType, FIELDS)                                                                         \
    /* The path under which the record was read; set by the reader only. */                                       \
    ::Tessil::String PathName;                                                                                    \
    static std::shared_ptr<Type> XmlRead##Type(pugi::xml_node e, const std::shared_ptr<Type>& dftValue,           \
                                               std::string_view pathName) {                                       \
        return ::Varnik::Infos::XmlRecordCodec<Type>::Read(e, dftValue, pathName);                                \
    }                                                                                                             \
    static std::vector<std::shared_ptr<Type>> XmlRead##Type##Array(                                               \
        pugi::xml_node e, const std::vector<std::shared_ptr<Type>>& dftValue, std::string_view pathName) {        \
        return ::Varnik::Infos::XmlRecordCodec<Type>::ReadArray(e, dftValue, pathName);                           \
    }                                                                                                             \
    static void XmlWrite##Type(pugi::xml_node e, const std::shared_ptr<Type>& value) {                            \
        ::Varnik::Infos::XmlRecordCodec<Type>::Write(e, value);                                                   \
    }                                                                                                             \
    static void XmlWrite##Type##Array(pugi::xml_node e, const std::vector<std::shared_ptr<Type>>& values) {       \
        ::Varnik::Infos::XmlRecordCodec<Type>::WriteArray(e, values);                                             \
    }                                                                                                             \
    static std::shared_ptr<Type> Clone##Type(const std::shared_ptr<Type>& value) {                                \
        return ::Varnik::Infos::XmlRecordCodec<Type>::Clone(value);                                               \
    }                                                                                                             \
    static std::vector<std::shared_ptr<Type>> Clone##Type##Array(const std::vector<std::shared_ptr<Type>>& values) { \
        return ::Varnik::Infos::XmlRecordCodec<Type>::CloneArray(values);                                         \
    }
