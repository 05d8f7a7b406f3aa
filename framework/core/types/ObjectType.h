#pragma once
// The process-wide type registry and the operations that dispatch through it:
// object envelopes, lists, field helpers, clone, equality and property walks.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/base/FunctionRef.h"
#include "framework/core/base/IDataReader.h"
#include "framework/core/base/IDataWriter.h"
#include "framework/core/types/TypeInfo.h"

namespace Tessil {

// Values that copy themselves (used when their class is not registered).
class ICloneable {
public:
    virtual ~ICloneable() = default;
    virtual Value CloneSelf() const = 0;
};

// Values that offer an ordering comparison (used for equality of unregistered values).
class IComparableObject {
public:
    virtual ~IComparableObject() = default;
    virtual int CompareTo(const Value& other) const = 0;
};

class IObjectResolver {
public:
    virtual ~IObjectResolver() = default;
    virtual std::vector<std::string> GetPropertyNames(const Value& obj) = 0;
    virtual Value GetProperty(const Value& obj, std::string_view propertyName) = 0;
    virtual void SetProperty(const Value& obj, std::string_view propertyName, const Value& value) = 0;
    virtual bool ObjectEquals(const Value& a, const Value& b) = 0;
    virtual Value Clone(const Value& source) = 0;
};

// The outcome of reading one object envelope: on success the type key, the
// object and whether it is a list; on failure the error that stopped the read
// (absent when there was no type key to go by), so that whoever reports the
// failure can say why.
struct ObjectReadResult {
    bool Succeeded = false;
    String TypeName;
    Value Object;
    bool IsArray = false;
    std::exception_ptr Error;
    explicit operator bool() const noexcept { return Succeeded; }
    // "<kind>: <message>" of the error; empty when there is none.
    std::string ErrorText() const;
};

// The registry is safe to use from any thread: look-ups and registrations are
// guarded by one reader/writer lock, family initialisers by InitializeOnce.
class ObjectType {
public:
    // Nesting of records and object envelopes that reading or writing follows
    // before it gives up (NestingGuard::MaxDepth; the same for every encoding).
    static constexpr int MaxReadDepth = 64;

    // Runs `initialize` once per `state` (initially 0) in the process. Callers
    // on other threads wait until it is done; a call from inside it on the same
    // thread returns at once. If it throws, the next call tries again.
    static void InitializeOnce(std::atomic<int>& state, FunctionRef<void()> initialize);

    // Registration.
    static void RegisterFamily(const std::shared_ptr<TypeFamily>& family);
    static void RegisterClassType(const RuntimeClass* type);
    static void RegisterClassType(const RuntimeClass* type, const String& typeName, const String& aliasName);
    static void RegisterClassType(const RuntimeClass* type, const String& typeName, const String& aliasName,
                                  ReadDelegate reader, WriteDelegate writer, CloneDelegate cloner,
                                  EqualsDelegate equalsMatcher, ExchangeDelegate syncer,
                                  GetPropertyDelegate propGetter = {}, SetPropertyDelegate propSetter = {},
                                  PropertyNamesDelegate propNames = {});
    template <class T>
    static void RegisterClassType() {
        RegisterClassType(&ClassOf<T>());
    }
    template <class T>
    static void RegisterRecord(const String& typeName);
    static void RegisterEnumType(const RuntimeClass* type, const String& typeName, const String& aliasName);
    static void RegisterFunction(const String& name, FunctionDelegate handler);
    static void RegisterAssetImplement(const String& assetKey, const RuntimeClass* implementType,
                                       std::shared_ptr<Object> instance);
    static void UnregisterAssetImplement(const String& assetKey, const RuntimeClass* implementType);
    static void RegisterAssetDefinition(const String& assetTypeName, const RuntimeClass* serviceType);

    // Look-ups.
    static std::vector<std::shared_ptr<TypeFamily>> Families();
    static std::shared_ptr<TypeFamily> GetFamily(const String& familyName);
    static std::shared_ptr<TypeInfo> GetTypeInfo(const RuntimeClass* type);
    static std::shared_ptr<TypeInfo> GetTypeInfo(const String& typeName);
    static std::shared_ptr<ClassTypeInfo> GetClassTypeInfo(const RuntimeClass* type);
    static std::shared_ptr<ClassTypeInfo> GetClassTypeInfo(const String& typeName);
    static std::shared_ptr<EnumTypeInfo> GetEnumTypeInfo(const RuntimeClass* type);
    static std::shared_ptr<EnumTypeInfo> GetEnumTypeInfo(const String& typeName);
    template <class T>
    static std::shared_ptr<TypeInfo> GetTypeInfo() {
        return GetTypeInfo(&ClassOf<T>());
    }
    // The type key a class is registered under, or absent.
    static String GetTypeKey(const RuntimeClass* type);
    static Value CreateObject(const String& typeName);
    static Value CallFunction(const String& name, FunctionContext* context);
    static String ResolveAssetDefinition(const RuntimeClass* definitionType);
    static std::vector<std::shared_ptr<AssetImplementInfo>> GetAssetImplements(const String& assetKey);
    static bool ContainsAssetImplement(const String& assetKey, const RuntimeClass* baseType);
    static const RuntimeClass* ResolveAssetImplementType(const String& assetKey, const RuntimeClass* baseType);
    static std::shared_ptr<AssetImplementInfo> ResolveAssetImplementInfo(const String& assetKey,
                                                                         const RuntimeClass* baseType);
    static std::shared_ptr<Object> GetAssetImplement(const String& assetKey, const RuntimeClass* serviceType);
    static std::shared_ptr<Object> CreateAssetImplement(const String& assetKey, const RuntimeClass* serviceType);
    template <class T>
    static std::shared_ptr<T> GetAssetImplement(const String& assetKey) {
        return CastImplement<T>(GetAssetImplement(assetKey, &ClassOf<T>()));
    }
    template <class T>
    static std::shared_ptr<T> CreateAssetImplement(const String& assetKey) {
        return CastImplement<T>(CreateAssetImplement(assetKey, &ClassOf<T>()));
    }

    static IObjectResolver* ObjectResolver();
    static void SetObjectResolver(IObjectResolver* resolver);

    // Enums by member name.
    static Value ReadEnum(IDataReader& reader, const RuntimeClass& enumType);
    static void WriteEnum(IDataWriter& writer, const Value& value);
    static Value ParseEnumString(const RuntimeClass& enumType, const String& text);
    static Value ParseEnum(const RuntimeClass& enumType, const Value& obj);
    // Parses into the enum's number; the first member's value when the text does not parse.
    static int64_t ParseEnumNumber(const RuntimeClass& enumType, const String& text);
    // The same for text that is present.
    static int64_t ParseEnumNumberOfText(const RuntimeClass& enumType, std::string_view text);

    // Values.
    static Value Read(IDataReader* reader, const ReadDelegate& read);
    static void Write(IDataWriter& writer, const WriteDelegate& write, const Value& obj);
    static Value Read(const RuntimeClass* type, IDataReader* reader);
    static void Write(const RuntimeClass* type, IDataWriter& writer, const Value& obj);
    template <class T>
    static std::shared_ptr<T> Read(IDataReader* reader) {
        Value v = Read(&ClassOf<T>(), reader);
        if (v.IsNone()) return nullptr;
        auto t = v.ObjectAs<T>();
        if (!t) throw InvalidCastException();
        return t;
    }
    template <class T>
    static void Write(IDataWriter& writer, const std::shared_ptr<T>& obj) {
        Write(&ClassOf<T>(), writer, Value(obj));
    }
    static void WriteObject(IDataWriter& writer, const Value& obj);
    static Value ReadObject(IDataReader* reader, const RuntimeClass* hintType = nullptr);
    // The envelope read, a failure inside it kept as the result's error. What
    // fails before the members are reached (no type key member, say) raises,
    // and so does allocation failure. Absent reader, or an empty type key:
    // failed with no error. A body holding an absent value succeeds with nothing.
    static ObjectReadResult TryReadObject(IDataReader* reader);
    static bool TryReadObject(IDataReader* reader, String& typeName, Value& obj, bool& isArray);
    // The same read for a caller that keeps only the object: the type name is
    // looked at where the reader holds it, not copied out.
    static bool TryReadObject(IDataReader* reader, Value& obj);
    static void WriteObjects(IDataWriter& writer, const RuntimeClass* type, int32_t count,
                             const std::vector<Value>* objs);
    // A list envelope of T elements; a missing list writes only the empty flag.
    template <class T>
    static void WriteObjects(IDataWriter& writer, const std::vector<T>* list) {
        if (!list) {
            writer.WriteEmpty(true);
            return;
        }
        std::vector<Value> items(list->begin(), list->end());
        if (items.size() > static_cast<std::size_t>(INT32_MAX)) throw InvalidOperationException("List too long.");
        WriteObjects(writer, &ElementClassOf<T>(), static_cast<int32_t>(items.size()), &items);
    }
    static Value CloneObject(const Value& source, const Value& target = Value(), bool autoNew = false);
    template <class T>
    static std::shared_ptr<T> Clone(const std::shared_ptr<T>& source, const std::shared_ptr<T>& target = nullptr,
                                    bool autoNew = false);
    static bool ObjectEquals(const Value& a, const Value& b);
    static void ExchangeObject(const Value& obj, IExchange& exchange);
    static std::vector<std::string> GetPropertyNames(const Value& obj);
    static Value GetProperty(const Value& obj, std::string_view name);
    static void SetProperty(const Value& obj, std::string_view name, const Value& value);

    // Makes sure the built-in family and the framework records are registered.
    static void EnsureInitialized();

private:
    template <class T>
    static const RuntimeClass& ElementClassOf() {
        if constexpr (requires { typename T::element_type; })
            return ClassOf<typename T::element_type>();
        else
            return ClassOf<T>();
    }
    template <class T>
    static std::shared_ptr<T> CastImplement(const std::shared_ptr<Object>& o) {
        if (!o) return nullptr;
        auto t = std::dynamic_pointer_cast<T>(o);
        if (!t) throw InvalidCastException();
        return t;
    }
};

template <class T>
std::shared_ptr<T> ObjectType::Clone(const std::shared_ptr<T>& source, const std::shared_ptr<T>& target, bool autoNew) {
    if (!source) return autoNew ? nullptr : nullptr;
    auto info = GetClassTypeInfo(&source->GetClass());
    if (info && info->HasFunctions()) {
        Value v = info->Cloner(Value(source), Value(target), autoNew);
        if (v.IsNone()) return nullptr;
        auto t = v.ObjectAs<T>();
        if (!t) throw InvalidCastException();
        return t;
    }
    return CloneObject(Value(source), Value(target), autoNew).template ObjectAs<T>();
}

}  // namespace Tessil
