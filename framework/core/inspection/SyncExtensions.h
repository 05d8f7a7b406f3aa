#pragma once
// The list side of the synchronisation protocol, written once for general
// lists (std::vector<Value>), typed lists, read-only lists and list adapters;
// the mode tests and the attribute conversions.
//
// The element type of a list reaches the visitor (RequestElementType) as the
// class's TypeDescription.
#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/TypeDescribeHelper.h"
#include "framework/core/inspection/SyncInterfaces.h"

namespace Tessil::Synchonizing {

class SyncExtensions {
public:
    using Check = std::function<bool(const Value&)>;
    using Factory = std::function<Value()>;
    using Callback = std::function<void(const Value&)>;

    // A general list of values. sync, list and elementType are required.
    static void SyncIList(IIndexSync* sync, std::vector<Value>* list, const RuntimeClass* elementType,
                          const Check& check = {}, const Factory& createNew = {}, const Callback& added = {},
                          const Callback& removed = {});

    // A typed list; an absent elementType means T.
    template <class T>
    static void SyncGenericIList(IIndexSync* sync, std::vector<T>* list, const RuntimeClass* elementType = nullptr,
                                 const std::type_identity_t<std::function<bool(const T&)>>& check = {},
                                 const std::type_identity_t<std::function<T()>>& createNew = {},
                                 const std::type_identity_t<std::function<void(const T&)>>& added = {},
                                 const std::type_identity_t<std::function<void(const T&)>>& removed = {}) {
        if (!sync) throw ArgumentNullException("sync");
        if (!list) throw ArgumentNullException("list");
        const RuntimeClass& type = elementType ? *elementType : DeclaredClassOf<T>();
        ServeList<T>(*sync, *list, type, check, createNew, added, removed);
    }

    // Serves only Get and GetAll.
    template <class T>
    static void SyncGenericIListReadOnly(IIndexSync* sync, const std::vector<T>* list) {
        if (!sync) throw ArgumentNullException("sync");
        if (!list) throw ArgumentNullException("list");
        switch (sync->Mode()) {
            case SyncMode::Get: {
                int32_t i = sync->Index();
                if (InRange(i, list->size())) sync->Sync<T>(i, (*list)[static_cast<std::size_t>(i)], SyncFlag::None);
                break;
            }
            case SyncMode::GetAll:
                for (std::size_t i = 0; i < list->size(); ++i)
                    sync->Sync<T>(static_cast<int32_t>(i), (*list)[i], SyncFlag::None);
                break;
            default:
                break;
        }
    }

    // The same protocol over a list adapter: no check, no callbacks.
    static void SyncListOperation(IIndexSync* sync, IIndexSyncOperation* list);

    // "True"/"False" and decimal text passed as an attribute; the value passed
    // in comes back when the returned text does not parse.
    static bool SyncBooleanAttribute(IPropertySync& sync, const String& name, bool value);
    static int32_t SyncInt32Attribute(IPropertySync& sync, const String& name, int32_t value);

    static bool IsSingleGetterOf(const IPropertySync& sync, const String& name);
    static bool IsSingleSetterOf(const IPropertySync& sync, const String& name);
    // Get of that name, or GetAll.
    static bool IsGetterOf(const IPropertySync& sync, const String& name);
    // Set of that name, SetAll or Initialize.
    static bool IsSetterOf(const IPropertySync& sync, const String& name);
    // RequestElementType, Get, GetAll and CreateNew.
    static bool IsGetter(SyncMode mode) noexcept;
    static bool IsGetter(const IPropertySync& sync) { return IsGetter(sync.Mode()); }
    static bool IsGetter(const IIndexSync& sync) { return IsGetter(sync.Mode()); }
    // Set, SetAll, Insert and RemoveAt.
    static bool IsSetter(SyncMode mode) noexcept;
    static bool IsSetter(const IPropertySync& sync) { return IsSetter(sync.Mode()); }
    static bool IsSetter(const IIndexSync& sync) { return IsSetter(sync.Mode()); }

    // A new default instance of a class: a new object, or zero of a value kind or enum.
    static Value CreateDefault(const RuntimeClass& type);

private:
    static bool InRange(int32_t index, std::size_t count) noexcept {
        return index >= 0 && static_cast<std::size_t>(index) < count;
    }
    // The visitor gives the index; a wrong one is an error, never a stray write.
    static std::size_t CheckIndex(int32_t index, std::size_t count, bool allowEnd) {
        if (index < 0 || static_cast<std::size_t>(index) > count ||
            (!allowEnd && static_cast<std::size_t>(index) == count))
            throw ArgumentOutOfRangeException(
                "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
        return static_cast<std::size_t>(index);
    }

    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class T>
    struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

    template <class T>
    static bool IsPresent(const T& v) {
        if constexpr (std::is_same_v<T, Value>)
            return !v.IsNone();
        else if constexpr (std::is_same_v<T, String>)
            return !v.IsNull();
        else if constexpr (IsSharedPtr<T>::value)
            return v != nullptr;
        else
            return true;
    }

    template <class T>
    static void ServeList(IIndexSync& sync, std::vector<T>& list, const RuntimeClass& elementType,
                          const std::function<bool(const T&)>& check, const std::function<T()>& createNew,
                          const std::function<void(const T&)>& added, const std::function<void(const T&)>& removed);
};

template <class T>
void SyncExtensions::ServeList(IIndexSync& sync, std::vector<T>& list, const RuntimeClass& elementType,
                               const std::function<bool(const T&)>& check, const std::function<T()>& createNew,
                               const std::function<void(const T&)>& added,
                               const std::function<void(const T&)>& removed) {
    constexpr SyncFlag none = SyncFlag::None;
    switch (sync.Mode()) {
        case SyncMode::Initialize:
            break;
        case SyncMode::RequestElementType:
            sync.Sync<Helpers::TypeRef>(0, Helpers::TypeDescription::Of(elementType), none);
            break;
        case SyncMode::Get: {
            int32_t i = sync.Index();
            if (InRange(i, list.size())) sync.Sync<T>(i, list[static_cast<std::size_t>(i)], none);
            break;
        }
        case SyncMode::Set: {
            int32_t index = sync.Index();
            std::size_t i = CheckIndex(index, list.size(), false);
            T n = sync.Sync<T>(index, list[i], none);
            if (check && !check(n)) break;
            i = CheckIndex(index, list.size(), false);
            T old = list[i];
            if (removed && IsPresent(old)) removed(old);
            i = CheckIndex(index, list.size(), false);
            list[i] = n;
            if (added) added(n);
            break;
        }
        case SyncMode::GetAll:
            // The visitor may not change the list while it reads it; stop at its end all the same.
            for (std::size_t i = 0; i < list.size(); ++i) sync.Sync<T>(static_cast<int32_t>(i), list[i], none);
            break;
        case SyncMode::SetAll: {
            if (removed) {
                std::vector<T> old = list;
                for (const auto& e : old) removed(e);
            }
            list.clear();
            int32_t count = sync.Count();
            for (int32_t i = 0; i < count; ++i) {
                T n = sync.Sync<T>(i, T{}, none);
                if (check && !check(n)) continue;
                list.push_back(n);
                if (added) added(n);
            }
            break;
        }
        case SyncMode::Insert: {
            int32_t index = sync.Index();
            T n = sync.Sync<T>(index, T{}, none);
            if (check && !check(n)) break;
            std::size_t i = CheckIndex(index, list.size(), true);
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), n);
            if (added) added(n);
            break;
        }
        case SyncMode::RemoveAt: {
            int32_t index = sync.Index();
            std::size_t i = CheckIndex(index, list.size(), false);
            T old = list[i];
            if (removed && IsPresent(old)) removed(old);
            i = CheckIndex(index, list.size(), false);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        case SyncMode::CreateNew: {
            // A created instance of another class than T is a cast error.
            T n = createNew ? createNew() : FromSyncValue<T>(CreateDefault(elementType));
            sync.Sync<T>(0, n, none);
            break;
        }
    }
}

}  // namespace Tessil::Synchonizing
