/*
 * Declares the data model of the type registry. A TypeFamily owns shared lists of type infos and
 * functions under one asset key, and each type info ties a RuntimeClass to the names it is known
 * by. ClassTypeInfo adds plain function pointers for reading, writing, cloning, comparing and
 * exchanging values, while EnumTypeInfo only marks its kind. Keys of the form "main|element" are
 * handled by KeyCode. Runtime classes are held by raw pointer throughout, so they must outlive the
 * entries made here.
 */
#pragma once
// Type keys, type infos, families and asset implements of the type registry.
#include <functional>
#include <memory>
#include <mutex>

#include "framework/core/base/ThreadAnnotations.h"
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/types/Exchange.h"
#include "framework/core/types/FunctionContext.h"
#include "framework/core/types/Object.h"
#include "framework/core/types/Value.h"

namespace Tessil {

// Declared only, since this header uses them just by reference or as a shared_ptr's type. Code
// that calls their members needs their full headers.
class IDataReader;
class IDataWriter;
class TypeInfoDescriptor;

// A class's codec functions are stateless: plain function pointers.
using ReadDelegate = Value (*)(IDataReader&);
using WriteDelegate = void (*)(IDataWriter&, const Value&);
using CloneDelegate = Value (*)(const Value& source, const Value& target, bool autoNew);
using EqualsDelegate = bool (*)(const Value&, const Value&);
using ExchangeDelegate = void (*)(const Value&, IExchange&);
using GetPropertyDelegate = Value (*)(const Value&, std::string_view);
using SetPropertyDelegate = void (*)(const Value&, std::string_view, const Value&);
using PropertyNamesDelegate = std::vector<std::string> (*)(const Value&);
using FunctionDelegate = std::function<Value(FunctionContext&)>;

// A two-part key "main|element".
class KeyCode {
public:
    static constexpr char Splitter = '|';
    KeyCode() = default;
    explicit KeyCode(const String& fullCode);
    KeyCode(const String& mainKey, const String& elementKey);

    const std::string& MainKey() const noexcept { return _mainKey; }
    const std::string& ElementKey() const noexcept { return _elementKey; }
    bool IsEmpty() const noexcept { return _mainKey.empty() && _elementKey.empty(); }
    // Parsing this text again gives an equal key, because neither constructor lets a bar into the
    // main key.
    std::string ToString() const { return Combine(_mainKey, _elementKey); }
    static std::string Combine(const String& mainKey, const String& elementKey);
    static bool HasElement(const String& text);
    friend bool operator==(const KeyCode& a, const KeyCode& b) noexcept {
        return a._mainKey == b._mainKey && a._elementKey == b._elementKey;
    }
    // Hashes the combined text, so keys that compare equal also hash equal, as hashed containers
    // require.
    std::size_t Hash() const { return std::hash<std::string>()(ToString()); }

private:
    std::string _mainKey;
    std::string _elementKey;
};

// Strips the leading marks ~ # ? % @ & of a key.
std::string_view PlainNameOf(std::string_view key) noexcept;

// Base of the class and enum entries. The names are worked out once in the constructor and have no
// setters, so the references the accessors return stay valid as long as the entry lives.
class TypeInfo : public Object {
    TESSIL_CLASS(TypeInfo, Object)
    TypeInfo(const RuntimeClass* type, const String& typeName, const String& aliasName);

    const RuntimeClass* Type() const noexcept { return _type; }
    const String& FamilyName() const noexcept { return _familyName; }
    const std::string& FullName() const noexcept { return _fullName; }
    const std::string& AliasName() const noexcept { return _aliasName; }
    const std::string& PlainName() const noexcept { return _plainName; }
    const std::string& WrittenName() const noexcept { return _writtenName; }

    // Gives the runtime class's name, whereas GetName gives the alias or, without one, the
    // registered full name. The two can differ, so they aren't interchangeable as lookup keys.
    std::string ToString() const override { return _type->Name(); }
    String GetName() const override { return String(_writtenName); }
    virtual bool IsEnum() const { return false; }
    virtual bool IsClass() const { return false; }

    // The descriptor stored as data under the type key, looked up anew on each call.
    std::shared_ptr<TypeInfoDescriptor> Descriptor() const;
    std::string Description() const;

private:
    // Not owned, and not null after construction, since the constructor throws on null. ToString
    // relies on that.
    const RuntimeClass* _type;
    // Set only when the plain name has an element part, as in "fam|Item".
    String _familyName;
    std::string _fullName;
    std::string _aliasName;
    std::string _plainName;
    std::string _writtenName;
};

// Entry for a class, in one of two forms: with its codec functions, or with none of them, when the
// pointers keep their null defaults.
class ClassTypeInfo final : public TypeInfo {
    TESSIL_ASSET_KIND(ClassTypeInfo, "DStruct")
    TESSIL_CLASS(ClassTypeInfo, TypeInfo)
    // Without functions (such as the scripted controller base).
    ClassTypeInfo(const RuntimeClass* type, const String& typeName, const String& aliasName);
    // The functions up to exchanger are required and a null one throws. The property functions are
    // optional and default to null.
    ClassTypeInfo(const RuntimeClass* type, const String& typeName, const String& aliasName, ReadDelegate reader,
                  WriteDelegate writer, CloneDelegate cloner, EqualsDelegate equalChecker, ExchangeDelegate exchanger,
                  GetPropertyDelegate propertyGetter = {}, SetPropertyDelegate propertySetter = {},
                  PropertyNamesDelegate propertyNames = {});
    bool IsClass() const override { return true; }
    // Testing one pointer is enough, as the constructors set the five required functions together
    // or not at all. Check this before calling through the pointers below.
    bool HasFunctions() const noexcept { return Reader != nullptr; }

    ReadDelegate Reader = nullptr;
    WriteDelegate Writer = nullptr;
    CloneDelegate Cloner = nullptr;
    EqualsDelegate EqualChecker = nullptr;
    ExchangeDelegate Exchanger = nullptr;
    // Property access by name that touches one field; without them the
    // registry walks the exchange.
    GetPropertyDelegate PropertyGetter = nullptr;
    SetPropertyDelegate PropertySetter = nullptr;
    PropertyNamesDelegate PropertyNames = nullptr;
};

// Entry for an enum. It takes over the base constructor, with its null checks and name rules, and
// adds no data.
class EnumTypeInfo final : public TypeInfo {
    TESSIL_ASSET_KIND(EnumTypeInfo, "DEnum")
    TESSIL_CLASS(EnumTypeInfo, TypeInfo)
    using TypeInfo::TypeInfo;
    bool IsEnum() const override { return true; }
};

class FunctionInfo {
public:
    FunctionInfo(std::string name, FunctionDelegate handler) : Name(std::move(name)), Handler(std::move(handler)) {}
    std::string ToString() const { return Name; }
    // A handler that does nothing and returns an absent value. It can be registered where a name
    // needs an entry, since RegisterFunction refuses an empty handler.
    static Value EmptyDelegate(FunctionContext&) { return Value(); }
    std::string Name;
    FunctionDelegate Handler;
};

// Collects the types and functions registered under one asset key. Entries are only ever appended,
// and nothing here locks, so registering from several threads at once needs outside
// synchronization.
class TypeFamily : public Object {
    TESSIL_ASSET_KIND(TypeFamily, "DTypeLibrary")
    TESSIL_CLASS(TypeFamily, Object)
    explicit TypeFamily(const String& assetKey);

    const std::string& AssetKey() const noexcept { return _assetKey; }
    String GetName() const override { return String(_assetKey); }
    // A reference to the live list: a later registration may reallocate it and invalidate
    // iterators, though the shared entries themselves stay put.
    const std::vector<std::shared_ptr<TypeInfo>>& TypeInfos() const noexcept { return _types; }
    const std::vector<std::shared_ptr<FunctionInfo>>& FunctionInfos() const noexcept { return _functions; }

    void RegisterClassType(const RuntimeClass* type, const String& typeName, const String& aliasName);
    void RegisterClassType(const RuntimeClass* type, const String& typeName, const String& aliasName,
                           ReadDelegate reader, WriteDelegate writer, CloneDelegate cloner, EqualsDelegate comparer,
                           ExchangeDelegate exchanger, GetPropertyDelegate propGetter = {},
                           SetPropertyDelegate propSetter = {}, PropertyNamesDelegate propNames = {});
    void RegisterEnumType(const RuntimeClass* type, const String& typeName, const String& aliasName);
    void RegisterFunction(const String& name, FunctionDelegate handler);

    // Record classes declared with TESSIL_RECORD and enums declared with TESSIL_ENUM.
    template <class T>
    void RegisterRecord(const String& typeName);
    template <class E>
    void RegisterEnum(const String& typeName) {
        // The class descriptor comes from the enum type itself, so only the name has to be given.
        // No alias is passed.
        RegisterEnumType(&ClassOf<E>(), typeName, String());
    }

private:
    std::string _assetKey;
    std::vector<std::shared_ptr<TypeInfo>> _types;
    std::vector<std::shared_ptr<FunctionInfo>> _functions;
};

// Links an asset key to the class that implements it. GetInstance shares one object under the
// lock, while CreateInstance neither reads nor changes that object and so needs no lock.
class AssetImplementInfo {
public:
    AssetImplementInfo(const String& assetKey, const RuntimeClass* serviceType, std::shared_ptr<Object> instance);
    const std::string& AssetKey() const noexcept { return _assetKey; }
    const RuntimeClass* ServiceType() const noexcept { return _serviceType; }
    std::string ToString() const { return _serviceType->Name(); }
    // The one shared instance, created on first use.
    std::shared_ptr<Object> GetInstance();
    // A new default instance on every call.
    std::shared_ptr<Object> CreateInstance() const { return _serviceType->CreateInstance(); }

private:
    std::string _assetKey;
    const RuntimeClass* _serviceType;
    // May be empty until the first GetInstance call, and is then kept for the life of this entry.
    std::shared_ptr<Object> _instance GUARDED_BY(_lock);
    Mutex _lock;
};

}  // namespace Tessil
