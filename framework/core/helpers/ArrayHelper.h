#pragma once
// Bounds-tolerant access on lists and arrays (any container with size() and
// operator[]), searching, padding, and taking a few items from either end.
// An absent container is a null pointer.
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>

#include "framework/core/helpers/Sequence.h"

namespace Tessil::Helpers {

class ArrayHelper {
public:
    // Default for an absent or empty list or an index out of range.
    template <class C>
    static auto GetListItemSafe(const C* list, int32_t index) -> typename C::value_type {
        if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return typename C::value_type{};
        return (*list)[static_cast<std::size_t>(index)];
    }
    template <class C>
    static auto GetListItemSafe(const C& list, int32_t index) -> typename C::value_type {
        return GetListItemSafe(&list, index);
    }

    // Default for an absent or empty list; otherwise the index is clamped to the first or last item.
    template <class C>
    static auto GetListItemMinMax(const C* list, int32_t index) -> typename C::value_type {
        if (!list || list->empty()) return typename C::value_type{};
        if (index < 0) return (*list)[0];
        if (static_cast<std::size_t>(index) >= list->size()) return (*list)[list->size() - 1];
        return (*list)[static_cast<std::size_t>(index)];
    }
    template <class C>
    static auto GetListItemMinMax(const C& list, int32_t index) -> typename C::value_type {
        return GetListItemMinMax(&list, index);
    }

    template <class C>
    static auto GetArrayItemSafe(const C* ary, int32_t index) -> typename C::value_type {
        return GetListItemSafe(ary, index);
    }
    template <class C>
    static auto GetArrayItemSafe(const C& ary, int32_t index) -> typename C::value_type {
        return GetListItemSafe(&ary, index);
    }
    template <class C>
    static auto GetArrayItemMinMax(const C* ary, int32_t index) -> typename C::value_type {
        return GetListItemMinMax(ary, index);
    }
    template <class C>
    static auto GetArrayItemMinMax(const C& ary, int32_t index) -> typename C::value_type {
        return GetListItemMinMax(&ary, index);
    }

    // Appends default items until the list holds at least size items.
    template <class C>
    static void EnsureListSize(C& list, int32_t size) {
        if (size <= 0) return;
        while (list.size() < static_cast<std::size_t>(size)) list.push_back(typename C::value_type{});
    }

    // Index of the first item that satisfies the condition, or -1.
    template <class C, class Pred>
    static int32_t IndexOf(const C& list, Pred&& condition) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (condition(list[i])) return static_cast<int32_t>(i);
        return -1;
    }

    // Examines at most count items from the front and yields those that pass
    // the condition (all of them without one). The list must outlive the sequence.
    template <class T>
    static Sequence<T> TakeSafe(const std::vector<T>& list, int32_t count,
                                std::function<bool(const T&)> condition = nullptr) {
        const std::vector<T>* source = &list;
        return Sequence<T>([source, count, condition] {
            std::size_t i = 0;
            return typename Sequence<T>::Cursor([source, count, condition, i]() mutable -> std::optional<T> {
                while (count > 0 && i < static_cast<std::size_t>(count) && i < source->size()) {
                    const T& item = (*source)[i++];
                    if (!condition || condition(item)) return item;
                }
                return std::nullopt;
            });
        });
    }

    // The same from the back, last item first; the count of the list is read
    // when enumeration begins.
    template <class T>
    static Sequence<T> TakeLastSafe(const std::vector<T>& list, int32_t count,
                                    std::function<bool(const T&)> condition = nullptr) {
        const std::vector<T>* source = &list;
        return Sequence<T>([source, count, condition] {
            int64_t index = static_cast<int64_t>(source->size()) - 1;
            int64_t examined = 0;
            return typename Sequence<T>::Cursor([source, count, condition, index, examined]() mutable -> std::optional<T> {
                while (examined < count && index >= 0) {
                    ++examined;
                    const std::size_t at = static_cast<std::size_t>(index--);
                    if (at >= source->size()) continue;  // the list shrank meanwhile
                    const T& item = (*source)[at];
                    if (!condition || condition(item)) return item;
                }
                return std::nullopt;
            });
        });
    }

    // The items of the source, in order, that the set does not contain.
    template <class Range, class Set>
    static auto ExceptHashSet(const Range& source, const Set& except)
        -> Sequence<std::decay_t<decltype(*std::begin(source))>> {
        using T = std::decay_t<decltype(*std::begin(source))>;
        const Range* src = &source;
        const Set* set = &except;
        return Sequence<T>([src, set] {
            auto it = std::begin(*src);
            return typename Sequence<T>::Cursor([src, set, it]() mutable -> std::optional<T> {
                for (; it != std::end(*src); ++it) {
                    if (set->find(*it) == set->end()) {
                        T item = *it;
                        ++it;
                        return item;
                    }
                }
                return std::nullopt;
            });
        });
    }
};

}  // namespace Tessil::Helpers
