/*
 * Turns a store of keyed, typed values into an XML document and back, and carries that document
 * through files and preferences. Writing runs from ToXml through TypeOf, which picks a type name
 * for each entry, to WriteEntryValue. Reading runs from FromXml, which first resolves the
 * document's type list, through ReadEntryValue to Set, so loaded entries pass the same checks as
 * those a caller sets. Records are written and read member by member through the type registry,
 * each member with its own type, and may hold lists and further records. The entries stand in
 * _data in the order they were first set, and _index maps each key to its position there.
 */
#include "app/SaveData.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <cmath>
#include <sys/stat.h>

#include "framework/core/base/Base64.h"
#include "framework/core/base/IOException.h"
#include "framework/core/base/NestingGuard.h"
#include "framework/core/codecs/ValueText.h"
#include "framework/core/codecs/XmlNodeReader.h"
#include "framework/core/codecs/XmlNodeWriter.h"
#include "framework/core/types/ObjectType.h"
#include "framework/core/types/TypeInfo.h"
#include "framework/core/types/Value.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Paths.h"
#include "platform/services/Preferences.h"
#include "platform/services/PrivateFiles.h"

namespace Varnik::App {

namespace {

using Tessil::DataException;
using Tessil::NodeQuery::XmlInnerText;
using Tessil::NodeQuery::XmlSetInnerText;

constexpr const char* XsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* XsdNamespace = "http://www.w3.org/2001/XMLSchema";
// The reader looks these attributes up by their literal names, prefix included. A document that
// binds the schema namespace to another prefix would have values without a type.
constexpr const char* TypeAttribute = "xsi:type";
constexpr const char* NilAttribute = "xsi:nil";
// Lists inside records: their items and the element class they were made with.
constexpr const char* ListType = "ArrayOfAnyType";
constexpr const char* ListItem = "anyType";
constexpr const char* ListElementAttribute = "element";
constexpr const char* DateTimeType = "DateTime";
// Holds the date's kind as a number from 0 to 2; the element's text holds the ticks.
constexpr const char* DateTimeKindAttribute = "kind";

// The value types of entries. Primitive ones have no type name and are never
// listed in "serializedTypes"; the others are listed under their qualified
// name, which also resolves without its module part.
struct EntryKind {
    // Written as the value's xsi:type, and what the reader matches to choose a parser.
    const char* XsiType;
    const char* QualifiedName;  // null for primitives
    // Accepted when a type list is read, never written: ToXml lists the qualified name.
    const char* ShortName;
};
// Text counts as a listed type although its xsi:type is a schema one. A document with a text entry
// must therefore name it in its type list, or ReadEntryValue refuses the entry.
constexpr EntryKind TextKind{"xsd:string", "Tessil.String, tessil_core, Version=1.0", "Tessil.String"};
constexpr EntryKind FlagKind{"xsd:boolean", nullptr, nullptr};
constexpr EntryKind Int32Kind{"xsd:int", nullptr, nullptr};
constexpr EntryKind Int64Kind{"xsd:long", nullptr, nullptr};
constexpr EntryKind FloatKind{"xsd:float", nullptr, nullptr};
constexpr EntryKind DoubleKind{"xsd:double", nullptr, nullptr};
constexpr EntryKind VectorKind{"Vector3", "Platform.Vector3, platform_engine, Version=1.0", "Platform.Vector3"};
constexpr EntryKind RotationKind{"Quaternion", "Platform.Quaternion, platform_engine, Version=1.0",
                                 "Platform.Quaternion"};
constexpr const EntryKind* ListedKinds[] = {&TextKind, &VectorKind, &RotationKind};
// ReadEntryValue tests for the first four by address and takes what remains for the double. A kind
// added here needs its own branch there, or its text is parsed as a double.
constexpr const EntryKind* PrimitiveKinds[] = {&FlagKind, &Int32Kind, &Int64Kind, &FloatKind, &DoubleKind};

// The kinds a record's members may hold, by their xsi:type.
struct MemberKind {
    Tessil::ValueKind Kind;
    const char* XsiType;
};
// Used in both directions, by kind when writing and by name when reading, and the first match
// wins, so neither column may repeat an entry. Enumerations, lists and records are missing on
// purpose: their type name is a registry key or ListType, and they have their own branches in
// WriteMember and ReadMember.
constexpr MemberKind MemberKinds[] = {
    {Tessil::ValueKind::Boolean, "xsd:boolean"},     {Tessil::ValueKind::Byte, "xsd:unsignedByte"},
    {Tessil::ValueKind::SByte, "xsd:byte"},          {Tessil::ValueKind::Int16, "xsd:short"},
    {Tessil::ValueKind::UInt16, "xsd:unsignedShort"}, {Tessil::ValueKind::Int32, "xsd:int"},
    {Tessil::ValueKind::UInt32, "xsd:unsignedInt"},  {Tessil::ValueKind::Int64, "xsd:long"},
    {Tessil::ValueKind::UInt64, "xsd:unsignedLong"}, {Tessil::ValueKind::Single, "xsd:float"},
    {Tessil::ValueKind::Double, "xsd:double"},       {Tessil::ValueKind::String, "xsd:string"},
    {Tessil::ValueKind::DateTime, DateTimeType},
};

const char* MemberXsiType(Tessil::ValueKind kind) {
    for (const auto& m : MemberKinds)
        if (m.Kind == kind) return m.XsiType;
    // Null is an expected answer: ClassNameForList then goes on to try the registry's key.
    return nullptr;
}

const MemberKind* FindMemberKind(std::string_view xsiType) {
    for (const auto& m : MemberKinds)
        if (xsiType == m.XsiType) return &m;
    return nullptr;
}

// The registry's record class of a type key, or null.
const Tessil::RuntimeClass* RecordClassOf(std::string_view typeKey) {
    if (typeKey.empty()) return nullptr;
    auto info = Tessil::ObjectType::GetClassTypeInfo(Tessil::String(std::string(typeKey)));
    // The class must be creatable because ReadRecordBody makes an instance of it before it reads
    // any member.
    if (!info || !info->HasFunctions() || !info->Type() || !info->Type()->CanCreate()) return nullptr;
    return info->Type();
}

// The type key of a record's class when it is a record of a registered family.
std::optional<std::string> RecordKeyOf(const Tessil::Object& record) {
    const Tessil::RuntimeClass* cls = &record.GetClass();
    auto info = Tessil::ObjectType::GetClassTypeInfo(cls);
    // The same conditions as in RecordClassOf, applied from the object's side, so that a record is
    // refused when it is set or written rather than when the document is read again.
    if (!info || !info->HasFunctions() || !cls->CanCreate()) return std::nullopt;
    Tessil::String key = Tessil::ObjectType::GetTypeKey(cls);
    if (key.IsNull() || key.empty()) return std::nullopt;
    return key.str();
}

// ------------------------------------------------------------ number text

std::string FloatText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    // std::to_chars without a precision gives the shortest text that reads back as the same value,
    // and 32 bytes hold the longest one for a float or a double, so the result's error code needs
    // no test.
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

// Kept apart from FloatText because the shortest text depends on the type: 0.1f is written as
// "0.1", but widened to a double first it would become "0.10000000149011612".
std::string DoubleText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

bool ParseFloat(std::string_view text, float& v) {
    text = Tessil::ValueText::TrimWhite(text);
    // These three spellings are the ones FloatText writes for values that have no digits. They are
    // matched exactly, case included, before the number parser sees the text.
    if (text == "NaN") v = std::numeric_limits<float>::quiet_NaN();
    else if (text == "INF") v = std::numeric_limits<float>::infinity();
    else if (text == "-INF") v = -std::numeric_limits<float>::infinity();
    else return Tessil::ValueText::TryParseSingle(text, v);
    return true;
}

bool ParseDouble(std::string_view text, double& v) {
    text = Tessil::ValueText::TrimWhite(text);
    if (text == "NaN") v = std::numeric_limits<double>::quiet_NaN();
    else if (text == "INF") v = std::numeric_limits<double>::infinity();
    else if (text == "-INF") v = -std::numeric_limits<double>::infinity();
    else return Tessil::ValueText::TryParseDouble(text, v);
    return true;
}

// XML Schema booleans: "true", "false", "1", "0".
bool ParseFlag(std::string_view text, bool& v) {
    // Case matters, so "True" is refused. An empty text is refused too, which IsNil relies on for
    // elements without the attribute.
    text = Tessil::ValueText::TrimWhite(text);
    if (text == "true" || text == "1") v = true;
    else if (text == "false" || text == "0") v = false;
    else return false;
    return true;
}

// ------------------------------------------------------------ writing

pugi::xml_node Child(pugi::xml_node parent, const char* name) { return parent.append_child(name); }

void SetType(pugi::xml_node e, const std::string& type) { e.append_attribute(TypeAttribute) = type.c_str(); }

// Text the parser would not give back as written travels as Base64: text that
// is only white space (dropped as formatting) and text with a carriage return
// (read back as a line feed).
constexpr const char* EncodingAttribute = "encoding";
constexpr const char* Base64Encoding = "base64";

// A single space, for example, is written as "IA==" with the encoding attribute, and "a", carriage
// return, "b" as "YQ1i". An empty text is not counted as white space and stays plain.
void SetText(pugi::xml_node e, std::string_view text) {
    const bool allWhite = !text.empty() && text.find_first_not_of(" \t\r\n") == std::string_view::npos;
    if (allWhite || text.find('\r') != std::string_view::npos) {
        e.append_attribute(EncodingAttribute) = Base64Encoding;
        XmlSetInnerText(e, Tessil::Base64::Encode(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } else {
        XmlSetInnerText(e, text);
    }
}

std::string GetText(pugi::xml_node e) {
    const std::string_view encoding = e.attribute(EncodingAttribute).value();
    // A missing attribute reads as an empty string in pugixml, so plain text takes this way out.
    // Any encoding other than Base64 is an error, as its text would otherwise be taken literally.
    if (encoding.empty()) return XmlInnerText(e);
    if (encoding != Base64Encoding) throw DataException("The text encoding '" + std::string(encoding) + "' is unknown.");
    auto bytes = Tessil::Base64::Decode(XmlInnerText(e));
    if (!bytes) throw DataException("A text is not valid Base64.");
    return std::string(bytes->begin(), bytes->end());
}

void WriteFloatFields(pugi::xml_node e, std::initializer_list<std::pair<const char*, float>> fields) {
    for (const auto& [name, v] : fields) XmlSetInnerText(Child(e, name), FloatText(v));
}

// Declared ahead because WriteMember and WriteRecordBody call each other for records inside
// records.
void WriteRecordBody(pugi::xml_node e, const std::shared_ptr<Tessil::Object>& record);

// Names a list's element class so that ListElementClass can find it again: "xsd:int" for 32-bit
// integers, the type key for enumerations and object classes. An empty result means no name is
// known; the attribute is then left out and the list reads back with the class of kind None.
std::string ClassNameForList(const Tessil::RuntimeClass* element) {
    if (!element) return std::string();
    if (const char* x = MemberXsiType(element->Kind())) return x;
    if (element->IsEnum() || element->IsObjectClass()) {
        Tessil::String key = Tessil::ObjectType::GetTypeKey(element);
        if (!key.IsNull()) return key.str();
    }
    return std::string();
}

// One member value of a record, with its own type.
void WriteMember(pugi::xml_node e, const Tessil::Value& v) {
    using Tessil::ValueKind;
    if (v.IsNone()) {
        // A missing value gets no xsi:type, which is why ReadMember looks at this attribute before
        // it looks for a type.
        e.append_attribute(NilAttribute) = "true";
        return;
    }
    const ValueKind kind = v.Kind();
    switch (kind) {
        case ValueKind::Boolean:
            SetType(e, MemberXsiType(kind));
            XmlSetInnerText(e, v.As<bool>() ? "true" : "false");
            return;
        case ValueKind::Single:
            SetType(e, MemberXsiType(kind));
            XmlSetInnerText(e, FloatText(v.As<float>()));
            return;
        case ValueKind::Double:
            SetType(e, MemberXsiType(kind));
            XmlSetInnerText(e, DoubleText(v.As<double>()));
            return;
        case ValueKind::String:
            SetType(e, MemberXsiType(kind));
            SetText(e, v.As<std::string>());
            return;
        case ValueKind::DateTime: {
            const Tessil::DateTime& d = v.As<Tessil::DateTime>();
            SetType(e, DateTimeType);
            // The kind travels beside the ticks because the tick count alone does not carry it.
            // ReadMember refuses a date without a valid one.
            e.append_attribute(DateTimeKindAttribute) = static_cast<int>(d.Kind());
            XmlSetInnerText(e, Tessil::ValueText::FormatInteger(d.Ticks()));
            return;
        }
        case ValueKind::Enum: {
            const Tessil::EnumValue& en = v.AsEnum();
            Tessil::String key = Tessil::ObjectType::GetTypeKey(en.Type);
            if (key.IsNull()) throw DataException("The enumeration " + en.Type->QualifiedName() + " is not registered.");
            SetType(e, key.str());
            // The member's name is the text, not its number, so a stored value follows the name if
            // the enumeration's numbers change.
            XmlSetInnerText(e, en.Type->EnumName(en.Number));
            return;
        }
        case ValueKind::List: {
            // Lists and records refer to each other to any depth, and these functions recurse with
            // them. Each level of a list or a record holds one guard for as long as its contents
            // are written or read.
            Tessil::NestingGuard depth;
            const auto& list = v.AsList();
            SetType(e, ListType);
            const std::string element = ClassNameForList(list->Element);
            // Describes the list as a whole. The items still carry their own types, so items of
            // different kinds keep theirs.
            if (!element.empty()) e.append_attribute(ListElementAttribute) = element.c_str();
            for (const auto& item : list->Items) WriteMember(Child(e, ListItem), item);
            return;
        }
        case ValueKind::Object: {
            const auto& obj = v.AsObject();
            auto key = RecordKeyOf(*obj);
            if (!key) throw DataException("Cannot write " + obj->GetClass().QualifiedName() + ": not a registered record.");
            SetType(e, *key);
            WriteRecordBody(e, obj);
            return;
        }
        // Whatever has no case above lands here and must have an entry in MemberKinds: SetType
        // builds a string from the name, which must not be null.
        default:
            // The integer kinds.
            SetType(e, MemberXsiType(kind));
            XmlSetInnerText(e, v.ToString());
            return;
    }
}

void WriteRecordBody(pugi::xml_node e, const std::shared_ptr<Tessil::Object>& record) {
    Tessil::NestingGuard depth;
    // The registry works on a Value, so the record is wrapped once and its members are fetched by
    // name. Each name becomes the name of a child element, by which ReadRecordBody finds the
    // member again.
    const Tessil::Value obj(record);
    for (const std::string& name : Tessil::ObjectType::GetPropertyNames(obj))
        WriteMember(Child(e, name.c_str()), Tessil::ObjectType::GetProperty(obj, name));
}

// The entry's type: its kind for the type list and its xsi:type.
struct WrittenType {
    std::string XsiType;
    std::string ListedName;  // empty for primitives
};

// Chooses the type names without writing anything, so that ToXml can fill the type list before it
// writes the value. A record of an unregistered class throws here.
WrittenType TypeOf(const SaveValue& value) {
    struct Visitor {
        WrittenType operator()(std::monostate) const { return {}; }
        WrittenType operator()(const std::string&) const { return {TextKind.XsiType, TextKind.QualifiedName}; }
        WrittenType operator()(bool) const { return {FlagKind.XsiType, {}}; }
        WrittenType operator()(int32_t) const { return {Int32Kind.XsiType, {}}; }
        WrittenType operator()(int64_t) const { return {Int64Kind.XsiType, {}}; }
        WrittenType operator()(float) const { return {FloatKind.XsiType, {}}; }
        WrittenType operator()(double) const { return {DoubleKind.XsiType, {}}; }
        WrittenType operator()(const Platform::Vector3&) const { return {VectorKind.XsiType, VectorKind.QualifiedName}; }
        WrittenType operator()(const Platform::Quaternion&) const {
            return {RotationKind.XsiType, RotationKind.QualifiedName};
        }
        WrittenType operator()(const std::shared_ptr<Tessil::Object>& r) const {
            auto key = RecordKeyOf(*r);
            if (!key) throw DataException("Cannot write " + r->GetClass().QualifiedName() + ": not a registered record.");
            // For a record the type key is both the listed name and the xsi:type.
            // ResolveListedName therefore gives a record's name back unchanged, while it
            // translates those of text, vectors and rotations.
            return {*key, *key};
        }
    };
    return std::visit(Visitor{}, value.storage());
}

void WriteEntryValue(pugi::xml_node e, const SaveValue& value, const std::string& xsiType) {
    SetType(e, xsiType);
    struct Visitor {
        pugi::xml_node e;
        // Nothing to write: ToXml skips entries without a value before it gets here.
        void operator()(std::monostate) const {}
        void operator()(const std::string& v) const { SetText(e, v); }
        void operator()(bool v) const { XmlSetInnerText(e, v ? "true" : "false"); }
        void operator()(int32_t v) const { XmlSetInnerText(e, Tessil::ValueText::FormatInteger(v)); }
        void operator()(int64_t v) const { XmlSetInnerText(e, Tessil::ValueText::FormatInteger(v)); }
        void operator()(float v) const { XmlSetInnerText(e, FloatText(v)); }
        void operator()(double v) const { XmlSetInnerText(e, DoubleText(v)); }
        // Each component becomes a child element of its own, and ReadFloatField later finds it by
        // that name.
        void operator()(const Platform::Vector3& v) const { WriteFloatFields(e, {{"x", v.x}, {"y", v.y}, {"z", v.z}}); }
        void operator()(const Platform::Quaternion& v) const {
            WriteFloatFields(e, {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
        }
        void operator()(const std::shared_ptr<Tessil::Object>& r) const { WriteRecordBody(e, r); }
    };
    std::visit(Visitor{e}, value.storage());
}

// ------------------------------------------------------------ reading

// The elements below a node, skipping comments and text.
std::vector<pugi::xml_node> Elements(pugi::xml_node parent) {
    std::vector<pugi::xml_node> result;
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) result.push_back(c);
    return result;
}

pugi::xml_node Element(pugi::xml_node parent, const char* name) {
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && std::string_view(c.name()) == name) return c;
    // A null node, which tests as false. When a name occurs more than once among the children, the
    // first one counts.
    return {};
}

bool IsNil(pugi::xml_node e) {
    bool nil = false;
    // An absent attribute gives an empty text that ParseFlag refuses, so the element counts as
    // having a value. So does one whose attribute is not a valid flag.
    return ParseFlag(e.attribute(NilAttribute).value(), nil) && nil;
}

template <class T, class Parse>
T ParseOrThrow(pugi::xml_node e, const char* what, Parse parse) {
    // `what` serves the message alone, as in "'abc' is no float."; the type and the parser decide
    // what is accepted.
    T v{};
    const std::string text = XmlInnerText(e);
    if (!parse(text, v)) throw DataException("'" + text + "' is no " + what + ".");
    return v;
}

float ReadFloatField(pugi::xml_node parent, const char* name) {
    pugi::xml_node e = Element(parent, name);
    // A missing component is an error and does not become zero, so a vector cut short is refused.
    if (!e) throw DataException(std::string("The member ") + name + " is missing.");
    return ParseOrThrow<float>(e, "float", ParseFloat);
}

std::shared_ptr<Tessil::Object> ReadRecordBody(pugi::xml_node e, const Tessil::RuntimeClass& cls);

Tessil::Value ReadMember(pugi::xml_node e);

// The reverse of ClassNameForList, trying the same sources in the same order: no name, a
// primitive's schema name, then a registered type. An unknown name fails the document even when
// the list is empty.
const Tessil::RuntimeClass* ListElementClass(std::string_view name) {
    if (name.empty()) return &Tessil::PrimitiveClass(Tessil::ValueKind::None);
    if (const MemberKind* m = FindMemberKind(name)) return &Tessil::PrimitiveClass(m->Kind);
    if (auto info = Tessil::ObjectType::GetTypeInfo(Tessil::String(std::string(name)))) return info->Type();
    throw DataException("The list element type '" + std::string(name) + "' is unknown.");
}

// T decides the kind of the Value made, so a member written as a 16-bit integer comes back as one
// and is not widened on its way to SetProperty.
template <class T>
Tessil::Value ReadInteger(pugi::xml_node e, bool (*parse)(std::string_view, T&) noexcept) {
    T v{};
    const std::string text = XmlInnerText(e);
    if (!parse(text, v)) throw DataException("'" + text + "' is no integer of its type.");
    return Tessil::Value(v);
}

Tessil::Value ReadMember(pugi::xml_node e) {
    using Tessil::ValueKind;
    namespace VT = Tessil::ValueText;
    if (IsNil(e)) return Tessil::Value();
    const std::string type = e.attribute(TypeAttribute).value();
    // The type name selects the branch: first the fixed table, then the list type, then
    // enumeration keys by their first character, and last the record classes. A name that fits
    // none of them throws at the end.
    if (const MemberKind* m = FindMemberKind(type)) {
        switch (m->Kind) {
            case ValueKind::Boolean: return Tessil::Value(ParseOrThrow<bool>(e, "flag", ParseFlag));
            case ValueKind::Byte: return ReadInteger<uint8_t>(e, &VT::TryParseByte);
            case ValueKind::SByte: return ReadInteger<int8_t>(e, &VT::TryParseSByte);
            case ValueKind::Int16: return ReadInteger<int16_t>(e, &VT::TryParseInt16);
            case ValueKind::UInt16: return ReadInteger<uint16_t>(e, &VT::TryParseUInt16);
            case ValueKind::Int32: return ReadInteger<int32_t>(e, &VT::TryParseInt32);
            case ValueKind::UInt32: return ReadInteger<uint32_t>(e, &VT::TryParseUInt32);
            case ValueKind::Int64: return ReadInteger<int64_t>(e, &VT::TryParseInt64);
            case ValueKind::UInt64: return ReadInteger<uint64_t>(e, &VT::TryParseUInt64);
            case ValueKind::Single: return Tessil::Value(ParseOrThrow<float>(e, "float", ParseFloat));
            case ValueKind::Double: return Tessil::Value(ParseOrThrow<double>(e, "double", ParseDouble));
            case ValueKind::String: return Tessil::Value(GetText(e));
            case ValueKind::DateTime: {
                const int64_t ticks = ReadInteger<int64_t>(e, &VT::TryParseInt64).As<int64_t>();
                int32_t kind = 0;
                // Checked before the cast below, which would turn any number into a DateTimeKind
                // without complaint.
                if (!VT::TryParseInt32(e.attribute(DateTimeKindAttribute).value(), kind) || kind < 0 || kind > 2)
                    throw DataException("A date has no valid kind.");
                // Both ends are tested before the DateTime is made from a number the document
                // supplied.
                if (ticks < 0 || ticks > Tessil::DateTime::MaxTicks) throw DataException("A date is out of range.");
                return Tessil::Value(Tessil::DateTime(ticks, static_cast<Tessil::DateTimeKind>(kind)));
            }
            default: break;
        }
    }
    if (type == ListType) {
        Tessil::NestingGuard depth;
        auto list = std::make_shared<Tessil::ListValue>();
        // Kept as a property of the list. Reading the items does not depend on it, since each one
        // names its own type.
        list->Element = ListElementClass(e.attribute(ListElementAttribute).value());
        for (pugi::xml_node item : Elements(e)) {
            if (std::string_view(item.name()) != ListItem)
                throw DataException("A list holds the element '" + std::string(item.name()) + "'.");
            list->Items.push_back(ReadMember(item));
        }
        return Tessil::Value(std::move(list));
    }
    // Enumeration keys are told from record keys by a leading percent sign. The test for an empty
    // name must come first, as front() on an empty string is undefined.
    if (!type.empty() && type.front() == '%') {
        auto info = Tessil::ObjectType::GetEnumTypeInfo(Tessil::String(type));
        if (!info) throw DataException("The enumeration type '" + type + "' is unknown.");
        const Tessil::RuntimeClass* cls = info->Type();
        const std::string text(Tessil::ValueText::TrimWhite(XmlInnerText(e)));
        // The name is tried first and a number second. A text of "7" that names no member thus
        // gives the value 7, even if the enumeration has no member with that number.
        if (const Tessil::EnumMember* member = cls->FindMember(text)) return Tessil::Value(Tessil::EnumValue{cls, member->Value});
        int64_t number = 0;
        if (!Tessil::ValueText::TryParseInt64(text, number))
            throw DataException("'" + text + "' is no member of " + cls->QualifiedName() + ".");
        return Tessil::Value(Tessil::EnumValue{cls, number});
    }
    if (const Tessil::RuntimeClass* cls = RecordClassOf(type)) return Tessil::Value(ReadRecordBody(e, *cls));
    throw DataException("The member type '" + type + "' is unknown.");
}

std::shared_ptr<Tessil::Object> ReadRecordBody(pugi::xml_node e, const Tessil::RuntimeClass& cls) {
    Tessil::NestingGuard depth;
    // Reading starts from a new instance, so members the document does not mention keep the values
    // CreateInstance gave them.
    std::shared_ptr<Tessil::Object> record = cls.CreateInstance();
    if (!record) throw DataException("Cannot create " + cls.QualifiedName() + ".");
    const Tessil::Value obj(record);
    const std::vector<std::string> names = Tessil::ObjectType::GetPropertyNames(obj);
    for (pugi::xml_node member : Elements(e)) {
        const std::string name = member.name();
        // An unknown member fails the whole document instead of being skipped. Removing or
        // renaming a record's member therefore makes documents that hold it unreadable.
        if (std::find(names.begin(), names.end(), name) == names.end())
            throw DataException(cls.QualifiedName() + " has no member '" + name + "'.");
        Tessil::Value value = ReadMember(member);
        try {
            Tessil::ObjectType::SetProperty(obj, name, value);
        } catch (const DataException&) {
            throw;
        } catch (const std::exception& error) {
            throw DataException("The member '" + name + "' of " + cls.QualifiedName() + " cannot take the value read: " +
                                error.what());
        }
    }
    return record;
}

// The non-primitive types a document's type list may name, by xsi:type.
struct KnownTypes {
    // Filled from the type list before any entry is read. A repeated name does no harm, as the
    // list is only searched.
    std::vector<std::string> XsiTypes;
    bool Contains(std::string_view t) const {
        return std::find(XsiTypes.begin(), XsiTypes.end(), t) != XsiTypes.end();
    }
};

// Resolves one listed name: the closed list, then records by type key.
std::string ResolveListedName(std::string_view name) {
    // Either form of a built-in name is accepted and gives the xsi:type: "Platform.Vector3" and
    // its qualified form both become "Vector3".
    for (const EntryKind* k : ListedKinds)
        if (name == k->QualifiedName || name == k->ShortName) return k->XsiType;
    if (RecordClassOf(name)) return std::string(name);
    // Thrown even if no entry uses the type, so one unresolvable name in the list refuses the
    // document.
    throw DataException("The type '" + std::string(name) + "' cannot be resolved.");
}

SaveValue ReadEntryValue(pugi::xml_node e, const KnownTypes& known) {
    if (IsNil(e)) return SaveValue();
    const std::string type = e.attribute(TypeAttribute).value();
    if (type.empty()) throw DataException("A value has no type.");
    for (const EntryKind* k : PrimitiveKinds) {
        if (type != k->XsiType) continue;
        // The pointers in PrimitiveKinds are the addresses of these same constants, so comparing
        // addresses tells the kinds apart. After four tests the double is left.
        if (k == &FlagKind) return SaveValue(ParseOrThrow<bool>(e, "flag", ParseFlag));
        if (k == &Int32Kind) return SaveValue(ParseOrThrow<int32_t>(e, "32-bit integer", Tessil::ValueText::TryParseInt32));
        if (k == &Int64Kind) return SaveValue(ParseOrThrow<int64_t>(e, "64-bit integer", Tessil::ValueText::TryParseInt64));
        if (k == &FloatKind) return SaveValue(ParseOrThrow<float>(e, "float", ParseFloat));
        return SaveValue(ParseOrThrow<double>(e, "double", ParseDouble));
    }
    // Primitives have returned by now, as the writer never lists them. For records this check also
    // makes the last line's dereference valid: ResolveListedName let the key into the list after
    // the same RecordClassOf lookup had found a class.
    if (!known.Contains(type)) throw DataException("The value type '" + type + "' is not in the type list.");
    if (type == TextKind.XsiType) return SaveValue(GetText(e));
    if (type == VectorKind.XsiType)
        return SaveValue(Platform::Vector3(ReadFloatField(e, "x"), ReadFloatField(e, "y"), ReadFloatField(e, "z")));
    if (type == RotationKind.XsiType)
        return SaveValue(Platform::Quaternion(ReadFloatField(e, "x"), ReadFloatField(e, "y"), ReadFloatField(e, "z"),
                                              ReadFloatField(e, "w")));
    // Listed, so a record class.
    return SaveValue(ReadRecordBody(e, *RecordClassOf(type)));
}

}  // namespace

// ------------------------------------------------------------ SaveValue

bool operator==(const SaveValue& a, const SaveValue& b) {
    const auto* ra = a.Record();
    const auto* rb = b.Record();
    // Records are compared by content, since comparing the shared pointers would tell only whether
    // both are the same object. Other values must agree in type as well: a 32-bit 5 does not equal
    // a 64-bit 5.
    if (ra && rb) return Tessil::ObjectType::ObjectEquals(Tessil::Value(*ra), Tessil::Value(*rb));
    return a._v == b._v;
}

// ------------------------------------------------------------ the store

SaveValue SaveData::Get(std::string_view key) const {
    auto it = _index.find(std::string(key));
    // A key that is not there and a key stored without a value give the same result; HasKey or
    // TryGetValue tells them apart.
    return it == _index.end() ? SaveValue() : _data[it->second].value;
}

void SaveData::Set(std::string_view key, SaveValue value) {
    // Both checks run before the store is touched, so a refused value leaves it as it was.
    // Components are tested first to get a message of their own.
    if (const auto* r = value.Record()) {
        if (std::dynamic_pointer_cast<Platform::Component>(*r))
            throw Tessil::InvalidOperationException("Cannot serialize classes derived from Component!");
        if (!RecordKeyOf(**r))
            throw Tessil::InvalidOperationException("Cannot serialize " + (*r)->GetClass().QualifiedName() +
                                                    ": it is no record of a registered family.");
    }
    // Replacing comes before the size check, so a full store still takes new values for the keys
    // it has. The entry keeps its place in the order.
    auto it = _index.find(std::string(key));
    if (it != _index.end()) {
        _data[it->second].value = std::move(value);
        return;
    }
    if (_data.size() >= MaxEntries)
        throw Tessil::InvalidOperationException("A save store holds at most " + std::to_string(MaxEntries) +
                                                " entries.");
    // The size before the append is the position the new entry is about to take: with three
    // entries the key maps to 3. Code that removed or reordered entries would have to rebuild
    // _index.
    _index.emplace(std::string(key), _data.size());
    _data.emplace_back(std::string(key), std::move(value));
}

bool SaveData::HasKey(std::string_view key) const { return _index.count(std::string(key)) != 0; }

bool SaveData::TryGetValue(std::string_view key, SaveValue& value) const {
    auto it = _index.find(std::string(key));
    if (it == _index.end()) {
        // The argument is overwritten on a miss too, so a default the caller put there does not
        // survive.
        value = SaveValue();
        return false;
    }
    value = _data[it->second].value;
    return true;
}

std::vector<std::string> SaveData::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_data.size());
    // In the order the keys were first set, including keys stored without a value.
    for (const auto& c : _data) keys.push_back(c.key);
    return keys;
}

std::string SaveData::ToXml() const {
    Tessil::NodeQuery::XmlNodeWriter writer("SaveData", true);
    pugi::xml_node root = writer.Root();
    root.append_attribute("xmlns:xsi") = XsiNamespace;
    root.append_attribute("xmlns:xsd") = XsdNamespace;
    SetText(Child(root, "fileName"), fileName);
    // Both parents are created before the loop, so one pass over the entries can fill them
    // together while the type list stays ahead of the data.
    pugi::xml_node types = Child(root, "serializedTypes");
    pugi::xml_node data = Child(root, "serializedData");
    std::vector<std::string> seen;
    for (const DataContainer& entry : _data) {
        // Entries without a value are left out, so their keys are gone after a round trip and
        // HasKey answers false for them.
        if (entry.value.IsNone()) continue;
        WrittenType type = TypeOf(entry.value);
        // Each type is listed once, at its first use. Two vectors and an integer give a single
        // item, the one for the vector, because primitives have no listed name.
        if (!type.ListedName.empty() && std::find(seen.begin(), seen.end(), type.ListedName) == seen.end()) {
            seen.push_back(type.ListedName);
            XmlSetInnerText(Child(types, "string"), type.ListedName);
        }
        pugi::xml_node container = Child(data, "DataContainer");
        SetText(Child(container, "key"), entry.key);
        WriteEntryValue(Child(container, "value"), entry.value, type.XsiType);
    }
    return writer.ToString();
}

void SaveData::Save(const std::string& path) const {
    // Mode 0600 lets the owner alone read and write the file.
    Platform::Services::WriteFileAtomically(path, ToXml(), 0600);
}

void SaveData::Save(const Platform::Services::IPaths& paths) const {
    Save(Platform::Services::JoinPath(paths.StreamingAssetsPath(), fileName + extension));
}

void SaveData::SavePrefs(Platform::Services::IPreferences& preferences) const {
    std::string text = ToXml();
    // Measured on the finished text and before the preference is set, so a store that is too large
    // leaves the earlier preference in place. LoadPrefs applies the same limit.
    if (text.size() > MaxPreferenceBytes)
        throw Tessil::InvalidOperationException("The save store is larger than " +
                                                std::to_string(MaxPreferenceBytes) + " bytes: preference \"" +
                                                PreferenceKey + "\" not written.");
    preferences.SetString(PreferenceKey, text);
}

SaveData SaveData::FromXml(std::string_view xml, const std::string& source) {
    // Errors gain context on their way out: the entry's key is added inside, the source here. A
    // bad value reads like "Cannot read the save store of preference "p": entry 'k': 'x' is no
    // float." Callers get a DataException whatever standard exception was thrown below.
    try {
        std::shared_ptr<pugi::xml_document> doc;
        try {
            doc = Tessil::NodeQuery::XmlNodeReader::LoadXml(xml);
        } catch (const Tessil::NodeQuery::XmlLoadException& e) {
            throw DataException(std::string("not a well-formed document: ") + e.what());
        }
        pugi::xml_node root = doc->document_element();
        if (std::string_view(root.name()) != "SaveData")
            throw DataException("the root element is '" + std::string(root.name()) + "', not 'SaveData'.");
        pugi::xml_node types = Element(root, "serializedTypes");
        // The list is required even when it would be empty, and it is resolved first because
        // ReadEntryValue checks types against it. A missing fileName or serializedData is accepted
        // and gives the default name or an empty store.
        if (!types) throw DataException("there is no serializedTypes element.");
        KnownTypes known;
        for (pugi::xml_node t : Elements(types)) known.XsiTypes.push_back(ResolveListedName(XmlInnerText(t)));

        pugi::xml_node name = Element(root, "fileName");
        SaveData store(name ? GetText(name) : std::string(DefaultFileName));
        std::size_t entries = 0;
        if (pugi::xml_node data = Element(root, "serializedData")) {
            for (pugi::xml_node container : Elements(data)) {
                // Counts containers, not distinct keys, so repeated keys use up the limit as well.
                // The increment comes first, which lets exactly MaxEntries through and makes the
                // number in the message below start at 1.
                if (++entries > MaxEntries)
                    throw DataException("more than " + std::to_string(MaxEntries) + " entries.");
                pugi::xml_node key = Element(container, "key");
                if (!key) throw DataException("entry " + std::to_string(entries) + " has no key.");
                const std::string keyText = GetText(key);
                // A container without this element still creates its key, with no value.
                pugi::xml_node value = Element(container, "value");
                try {
                    // Later duplicates of a key replace earlier ones.
                    store.Set(keyText, value ? ReadEntryValue(value, known) : SaveValue());
                } catch (const std::exception& e) {
                    throw DataException("entry '" + keyText + "': " + e.what());
                }
            }
        }
        return store;
    } catch (const std::exception& e) {
        throw DataException("Cannot read the save store of " + source + ": " + e.what());
    }
}

std::optional<SaveData> SaveData::Load(const std::string& path) {
    // Looking for the last dot or slash keeps a dot in a folder's name from passing for an
    // extension: in "saves.d/slot" the slash is found, and the path is refused.
    const std::size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.' || path.compare(dot, std::string::npos, extension) != 0)
        return std::nullopt;
    auto read = Platform::Services::ReadFileCapped(path, MaxFileBytes);
    using Platform::Services::ReadOutcome;
    // A missing file is an ordinary answer and gives no store. Any other failure to read throws,
    // so a caller can tell that there is no save from a save that cannot be read.
    if (read.Outcome == ReadOutcome::Missing) return std::nullopt;
    if (read.Outcome != ReadOutcome::Read)
        throw DataException("Cannot read the save store of file '" + path + "': " + read.Reason + ".");
    return FromXml(read.Bytes, "file '" + path + "'");
}

std::optional<SaveData> SaveData::LoadFromStreamingAssets(const Platform::Services::IPaths& paths,
                                                          std::string_view name) {
    // Unlike Save, this adds no extension: `name` must bring it along, or Load returns nothing.
    return Load(Platform::Services::JoinPath(paths.StreamingAssetsPath(), name));
}

SaveData SaveData::LoadPrefs(const Platform::Services::IPreferences& preferences, std::string_view key) {
    const std::string text = preferences.GetString(key);
    const std::string source = "preference \"" + std::string(key) + "\"";
    // An empty text gives a new default store and is not passed on to the parser, which would have
    // no root element to find.
    if (text.empty()) return SaveData();
    if (text.size() > MaxPreferenceBytes)
        throw DataException("Cannot read the save store of " + source + ": larger than " +
                            std::to_string(MaxPreferenceBytes) + " bytes.");
    return FromXml(text, source);
}

}  // namespace Varnik::App
