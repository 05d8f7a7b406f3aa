#pragma once
// The synchronisation protocol: an object lists its named properties
// (ISyncObject), a list its indexed elements (ISyncList), to a visitor that
// reads them, writes them, or both; the sync mode says which.
//
// Visitors see every value as a Tessil::Value together with the class it is
// declared with. The typed Sync<T> wrappers convert on the way in and out
// (a value of another kind is an invalid-cast error).
#include <cstdint>
#include <vector>

#include "framework/core/base/String.h"
#include "framework/core/types/Object.h"
#include "framework/core/types/Record.h"
#include "framework/core/types/Value.h"

namespace Tessil::Synchonizing {

inline constexpr const char* TessilNamespace = "Tessil.Synchonizing";

TESSIL_ENUM(SyncMode, Initialize = 0, RequestElementType = 1, Get = 2, Set = 3, GetAll = 4, SetAll = 5, Insert = 6,
            RemoveAt = 7, CreateNew = 8)
TESSIL_ENUM(SyncIntent, None = 0, DataAccess = 1, Clone = 2, Visit = 3)
TESSIL_ENUM(SyncFlag, None = 0, ReadOnly = 1, NotNull = 2, ByRef = 4, AffectsOthers = 8, AffectsParent = 16,
            AttributeMode = 32, Element = 64, PathHidden = 128, NoSerialize = 256)

constexpr SyncFlag operator|(SyncFlag a, SyncFlag b) noexcept {
    return static_cast<SyncFlag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr SyncFlag operator&(SyncFlag a, SyncFlag b) noexcept {
    return static_cast<SyncFlag>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(SyncFlag flags, SyncFlag flag) noexcept { return (flags & flag) == flag; }

// The class a property or element of C++ type T is declared with: the value
// kind, enum or object class, "Object" for Tessil::Value, the list class for vectors.
template <class T>
const RuntimeClass& DeclaredClassOf() {
    if constexpr (IsVector<T>::value)
        return Value::ListClass();
    else
        return ElementCodec<T, ImpliedPolymorphic<T>()>::ElementClass();
}

template <class T>
Value ToSyncValue(const T& v) {
    return FieldToValue<T, ImpliedPolymorphic<T>()>(v);
}

template <class T>
T FromSyncValue(const Value& v) {
    T result{};
    FieldFromValue<T, ImpliedPolymorphic<T>()>(v, result);
    return result;
}

// A service provider with the parent of what is being visited.
class ISyncContext {
public:
    virtual ~ISyncContext() = default;
    virtual Tessil::Value Parent() const = 0;
    virtual Tessil::Value GetService(const RuntimeClass& type) const = 0;
};

// The property visitor.
class IPropertySync {
public:
    virtual ~IPropertySync() = default;
    virtual SyncMode Mode() const = 0;
    virtual SyncIntent Intent() const = 0;
    // The one property that Get and Set want.
    virtual String Name() const = 0;
    virtual std::vector<String> Names() const = 0;
    virtual Tessil::Value Value() const = 0;
    // One property: its name, current value, declared class, flags and default.
    // Returns the value the object stores back when the mode writes.
    virtual Tessil::Value SyncValue(const String& name, const Tessil::Value& obj, const RuntimeClass& type,
                                    SyncFlag flag, const Tessil::Value& defaultValue) = 0;

    template <class T>
    T Sync(const String& name, const T& obj, SyncFlag flag = SyncFlag::None, const T& defaultValue = T()) {
        return FromSyncValue<T>(
            SyncValue(name, ToSyncValue(obj), DeclaredClassOf<T>(), flag, ToSyncValue(defaultValue)));
    }
};

// The element visitor.
class IIndexSync {
public:
    virtual ~IIndexSync() = default;
    virtual SyncMode Mode() const = 0;
    virtual SyncIntent Intent() const = 0;
    // The number of elements a SetAll delivers.
    virtual int32_t Count() const = 0;
    // The element that Get, Set, Insert and RemoveAt want.
    virtual int32_t Index() const = 0;
    virtual Tessil::Value Value() const = 0;
    virtual Tessil::Value SyncValue(int32_t index, const Tessil::Value& obj, const RuntimeClass& type,
                                    SyncFlag flag) = 0;
    virtual String SyncAttribute(const String& name, const String& value) = 0;

    template <class T>
    T Sync(int32_t index, const T& obj, SyncFlag flag = SyncFlag::None) {
        return FromSyncValue<T>(SyncValue(index, ToSyncValue(obj), DeclaredClassOf<T>(), flag));
    }
};

class ISyncObject {
public:
    virtual ~ISyncObject() = default;
    // Calls sync.Sync once per property, in the object's own order, and stores
    // the result back when the mode writes.
    virtual void Sync(IPropertySync& sync, ISyncContext& context) = 0;
};

class ISyncList {
public:
    virtual ~ISyncList() = default;
    virtual int32_t Count() const = 0;
    virtual void Sync(IIndexSync& sync, ISyncContext& context) = 0;
};

// A list reached through operations instead of a list object.
class IIndexSyncOperation {
public:
    virtual ~IIndexSyncOperation() = default;
    virtual const RuntimeClass* GetElementType(IIndexSync& sync) = 0;
    virtual int32_t Count() const = 0;
    virtual Tessil::Value GetItem(IIndexSync& sync, int32_t index) = 0;
    virtual void SetItem(IIndexSync& sync, int32_t index, const Tessil::Value& value) = 0;
    virtual void Insert(IIndexSync& sync, int32_t index, const Tessil::Value& value) = 0;
    virtual void RemoveAt(IIndexSync& sync, int32_t index) = 0;
    virtual void Clear(IIndexSync& sync) = 0;
    virtual Tessil::Value CreateNew(IIndexSync& sync) = 0;
};

class EmptySyncContext final : public Object, public ISyncContext {
    TESSIL_CLASS(EmptySyncContext, Object)
    // The one process-wide instance.
    static EmptySyncContext& Empty();
    Tessil::Value Parent() const override { return Tessil::Value(); }
    Tessil::Value GetService(const RuntimeClass&) const override { return Tessil::Value(); }
};

}  // namespace Tessil::Synchonizing
