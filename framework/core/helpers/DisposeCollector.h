#pragma once
// A bag of objects released together: framework objects through their
// Destroy, other disposables through Dispose. A holder keeps it in a field that
// starts absent and stores back the result of each + and -.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/types/Object.h"

namespace Tessil {

class DisposeCollector : public IDisposable {
public:
    DisposeCollector() = default;

    // Releases every entry in order of addition and empties the collector. A
    // failing release is logged and the walk goes on. Entries added while the
    // walk runs are kept for the next Dispose; none is released twice.
    void Dispose() override;

    int32_t Count() const noexcept { return static_cast<int32_t>(_list.size()); }
    bool IsEmpty() const noexcept { return _list.empty(); }

    template <class T>
    bool Contains(const std::shared_ptr<T>& item) const noexcept {
        if (!item) return false;
        const void* id = IdentityOf(item);
        for (const Entry& e : _list) {
            if (e.identity == id) return true;
        }
        return false;
    }

    template <class T>
    void Append(const std::shared_ptr<T>& item) {
        if (item) _list.push_back(MakeEntry(item));
    }

    // Removes the first entry that is this very object.
    template <class T>
    void RemoveFirst(const std::shared_ptr<T>& item) {
        if (!item) return;
        const void* id = IdentityOf(item);
        for (auto it = _list.begin(); it != _list.end(); ++it) {
            if (it->identity == id) {
                _list.erase(it);
                return;
            }
        }
    }

private:
    struct Entry {
        std::shared_ptr<void> ref;  // keeps the entry alive until released
        Object* object = nullptr;
        IDisposable* disposable = nullptr;
        const void* identity = nullptr;
    };

    template <class T>
    static const void* IdentityOf(const std::shared_ptr<T>& item) noexcept {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(item.get());
        } else {
            return static_cast<const void*>(item.get());
        }
    }

    template <class T>
    static Entry MakeEntry(const std::shared_ptr<T>& item) {
        using Raw = std::remove_cv_t<T>;
        Raw* raw = const_cast<Raw*>(item.get());
        Entry e;
        e.ref = std::const_pointer_cast<Raw>(item);
        e.identity = IdentityOf(item);
        if constexpr (std::is_polymorphic_v<Raw>) {
            e.object = dynamic_cast<Object*>(raw);
            e.disposable = dynamic_cast<IDisposable*>(raw);
        }
        return e;
    }

    static void Release(const Entry& entry) noexcept;

    std::vector<Entry> _list;
};

using DisposeCollectorPtr = std::shared_ptr<DisposeCollector>;

namespace detail {
template <class T>
struct IsSharedPointer : std::false_type {};
template <class U>
struct IsSharedPointer<std::shared_ptr<U>> : std::true_type {};

template <class R>
concept DisposableRange =
    std::ranges::input_range<R> && IsSharedPointer<std::remove_cvref_t<std::ranges::range_reference_t<R>>>::value;
}  // namespace detail

// collector + object: an absent object leaves the collector as it is (absent
// stays absent); otherwise the collector is made when absent and the object
// appended.
template <class T>
DisposeCollectorPtr operator+(DisposeCollectorPtr s, const std::shared_ptr<T>& d) {
    if (!d) return s;
    if (!s) s = std::make_shared<DisposeCollector>();
    s->Append(d);
    return s;
}
inline DisposeCollectorPtr operator+(DisposeCollectorPtr s, std::nullptr_t) { return s; }

// collector + sequence: the collector is made when absent, even for an empty
// sequence; absent elements are skipped.
template <detail::DisposableRange R>
DisposeCollectorPtr operator+(DisposeCollectorPtr s, R&& d) {
    if (!s) s = std::make_shared<DisposeCollector>();
    for (auto&& item : d) s->Append(item);
    return s;
}

// collector - object: removes the first entry that is the object. The result
// is the collector while it holds anything, else absent.
template <class T>
DisposeCollectorPtr operator-(DisposeCollectorPtr s, const std::shared_ptr<T>& d) {
    if (!s) return s;
    s->RemoveFirst(d);
    return s->IsEmpty() ? nullptr : s;
}
inline DisposeCollectorPtr operator-(DisposeCollectorPtr s, std::nullptr_t) {
    if (!s || s->IsEmpty()) return nullptr;
    return s;
}
template <detail::DisposableRange R>
DisposeCollectorPtr operator-(DisposeCollectorPtr s, R&& d) {
    if (!s) return s;
    for (auto&& item : d) s->RemoveFirst(item);
    return s->IsEmpty() ? nullptr : s;
}

template <class D>
DisposeCollectorPtr& operator+=(DisposeCollectorPtr& s, D&& d) {
    s = std::move(s) + std::forward<D>(d);
    return s;
}
template <class D>
DisposeCollectorPtr& operator-=(DisposeCollectorPtr& s, D&& d) {
    s = std::move(s) - std::forward<D>(d);
    return s;
}

}  // namespace Tessil
