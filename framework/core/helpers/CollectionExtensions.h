#pragma once
// Dictionary conveniences, list and sequence utilities and lazy sequence
// adapters. Dictionaries are any map with key_type/mapped_type, find, erase
// and try_emplace (std::map, std::unordered_map). A key is "absent" when it is
// a null pointer, an absent text or an empty optional (see NullTest.h).
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <stack>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/helpers/NullTest.h"
#include "framework/core/helpers/Sequence.h"
#include "framework/core/types/Object.h"

namespace Tessil::Helpers {

template <class M>
concept Dictionary = requires { typename M::key_type; typename M::mapped_type; };

template <class R>
using RangeItem = std::decay_t<decltype(*std::begin(std::declval<const R&>()))>;

class CollectionExtensions {
public:
    // ---------------------------------------------------------------- dictionaries

    // Default for an absent or missing key; never inserts.
    template <Dictionary M>
    static typename M::mapped_type GetValueOrDefault(const M& dictionary, const typename M::key_type& key) {
        if (IsAbsent(key)) return typename M::mapped_type{};
        auto it = dictionary.find(key);
        return it == dictionary.end() ? typename M::mapped_type{} : it->second;
    }

    // Default (and no call) for an absent key; a miss adds the created value
    // (the function is called once) or the given default value.
    template <Dictionary M, class F>
    static typename M::mapped_type GetValueOrCreate(M& dictionary, const typename M::key_type& key, F&& createOrDefault) {
        if (IsAbsent(key)) return typename M::mapped_type{};
        auto it = dictionary.find(key);
        if (it != dictionary.end()) return it->second;
        if constexpr (std::is_invocable_v<F&>) {
            auto [pos, added] = dictionary.try_emplace(key, createOrDefault());
            (void)added;
            return pos->second;
        } else {
            auto [pos, added] = dictionary.try_emplace(key, std::forward<F>(createOrDefault));
            (void)added;
            return pos->second;
        }
    }

    // False, with nothing changed, when the key is already there.
    template <Dictionary M, class V>
    static bool TryAdd(M& dictionary, const typename M::key_type& key, V&& value) {
        return dictionary.try_emplace(key, std::forward<V>(value)).second;
    }

    template <Dictionary M>
    static typename M::mapped_type RemoveAndGet(M& dictionary, const typename M::key_type& key) {
        if (IsAbsent(key)) return typename M::mapped_type{};
        auto it = dictionary.find(key);
        if (it == dictionary.end()) return typename M::mapped_type{};
        typename M::mapped_type value = std::move(it->second);
        dictionary.erase(it);
        return value;
    }

    template <Dictionary M>
    static bool TryRemoveAndGet(M& dictionary, const typename M::key_type& key, typename M::mapped_type& value) {
        auto it = IsAbsent(key) ? dictionary.end() : dictionary.find(key);
        if (it == dictionary.end()) {
            value = typename M::mapped_type{};
            return false;
        }
        value = std::move(it->second);
        dictionary.erase(it);
        return true;
    }

    // Removes each key of a sequence (missing keys are ignored), or every key
    // that a predicate accepts.
    template <Dictionary M, class KeysOrPredicate>
    static void RemoveAllByKey(M& dictionary, const KeysOrPredicate& keysOrPredicate) {
        if constexpr (std::is_invocable_r_v<bool, const KeysOrPredicate&, const typename M::key_type&>) {
            RemoveMatching(dictionary, [&](const auto& pair) { return keysOrPredicate(pair.first); });
        } else {
            for (const auto& key : keysOrPredicate) dictionary.erase(key);
        }
    }

    template <Dictionary M, class Pred>
    static void RemoveAllByValue(M& dictionary, const Pred& predicate) {
        RemoveMatching(dictionary, [&](const auto& pair) { return predicate(pair.second); });
    }

    // The values removed, in the order their keys were met (empty when none).
    template <Dictionary M, class KeysOrPredicate>
    static std::vector<typename M::mapped_type> RemoveAllByKeyAndGet(M& dictionary, const KeysOrPredicate& keysOrPredicate) {
        if constexpr (std::is_invocable_r_v<bool, const KeysOrPredicate&, const typename M::key_type&>) {
            return RemoveMatching(dictionary, [&](const auto& pair) { return keysOrPredicate(pair.first); });
        } else {
            std::vector<typename M::mapped_type> removed;
            for (const auto& key : keysOrPredicate) {
                typename M::mapped_type value;
                if (TryRemoveAndGet(dictionary, key, value)) removed.push_back(std::move(value));
            }
            return removed;
        }
    }

    template <Dictionary M, class Pred>
    static std::vector<typename M::mapped_type> RemoveAllByValueAndGet(M& dictionary, const Pred& predicate) {
        return RemoveMatching(dictionary, [&](const auto& pair) { return predicate(pair.second); });
    }

    // Stores each item under keyResolve(item); a later item with the same key replaces an earlier one.
    template <Dictionary M, class Range, class KeyResolve>
    static void AddRange(M& dictionary, const Range& source, const KeyResolve& keyResolve) {
        for (const auto& item : source) dictionary.insert_or_assign(keyResolve(item), item);
    }

    // ---------------------------------------------------------------- lists

    // Default when the index is out of range.
    template <class T>
    static T GetValueOrDefault(const std::vector<T>& list, int32_t index) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return T{};
        return list[static_cast<std::size_t>(index)];
    }

    template <class T, class Pred>
    static int32_t IndexOf(const std::vector<T>& list, const Pred& predicate) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (predicate(list[i])) return static_cast<int32_t>(i);
        return -1;
    }

    // Inserts before the first element e with compare(item, e) < 0, so equal
    // items keep their insertion order.
    template <class T, class Compare>
    static void InsertSorted(std::vector<T>& list, T item, const Compare& compare) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (compare(item, list[i]) < 0) {
                list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), std::move(item));
                return;
            }
        }
        list.push_back(std::move(item));
    }

    // False when either list is absent or the counts differ; else pairwise ==.
    template <class T>
    static bool ElementEquals(const std::vector<T>* list, const std::vector<T>* other) {
        if (!list || !other || list->size() != other->size()) return false;
        for (std::size_t i = 0; i < list->size(); ++i)
            if (!((*list)[i] == (*other)[i])) return false;
        return true;
    }
    template <class T>
    static bool ElementEquals(const std::vector<T>& list, const std::vector<T>& other) {
        return ElementEquals(&list, &other);
    }

    // An absent other adds nothing.
    template <class C, class Range>
    static void AddRange(C& collection, const Range* other) {
        if (!other) return;
        for (const auto& item : *other) collection.push_back(item);
    }
    template <class C, class Range>
        requires(!Dictionary<C>)
    static void AddRange(C& collection, const Range& other) {
        AddRange(collection, &other);
    }

    template <class Range, class Action>
    static void Foreach(const Range& source, const Action& action) {
        for (const auto& item : source) action(item);
    }

    template <class T, class Create>
    static T PopOrCreate(std::stack<T>& stack, const Create& create) {
        if (stack.empty()) return create();
        T item = std::move(stack.top());
        stack.pop();
        return item;
    }

    // The only item, or default for none or several; stops at the second.
    template <class Range>
    static RangeItem<Range> OnlyOneOfDefault(const Range& collection) {
        auto it = std::begin(collection);
        const auto end = std::end(collection);
        if (it == end) return RangeItem<Range>{};
        RangeItem<Range> first = *it;
        ++it;
        return it == end ? first : RangeItem<Range>{};
    }

    template <class Range>
    static bool CountOne(const Range* source) {
        if (!source) return false;
        auto it = std::begin(*source);
        const auto end = std::end(*source);
        if (it == end) return false;
        ++it;
        return it == end;
    }
    template <class Range>
    static bool CountOne(const Range& source) {
        return CountOne(&source);
    }

    template <class Range>
    static bool CountMoreThanOne(const Range* source) {
        if (!source) return false;
        auto it = std::begin(*source);
        const auto end = std::end(*source);
        if (it == end) return false;
        ++it;
        return it != end;
    }
    template <class Range>
    static bool CountMoreThanOne(const Range& source) {
        return CountMoreThanOne(&source);
    }

    // False when empty; true when every item equals the first.
    template <class Range>
    static bool AllEqual(const Range& source) {
        auto it = std::begin(source);
        const auto end = std::end(source);
        if (it == end) return false;
        const RangeItem<Range> first = *it;
        for (++it; it != end; ++it)
            if (!(*it == first)) return false;
        return true;
    }

    // The nearest common base class, or null for an empty sequence (or
    // classes whose base chains do not meet).
    static const RuntimeClass* GetCommonType(const std::vector<const RuntimeClass*>& types);
    static const RuntimeClass* GetCommonType(const std::vector<std::shared_ptr<Object>>& objects);

    // ---------------------------------------------------------------- lazy adapters
    // The sources must outlive the sequences.

    // One output per input: the item as a T, or null when it is not a T or absent.
    template <class T, class Range>
    static Sequence<std::shared_ptr<T>> As(const Range& source) {
        return Map<std::shared_ptr<T>>(source, [](const auto& item) { return std::dynamic_pointer_cast<T>(item); });
    }

    template <class Range>
    static Sequence<RangeItem<Range>> Pass(const Range& collection) {
        return Map<RangeItem<Range>>(collection, [](const auto& item) { return item; });
    }

    template <class Range>
    static Sequence<RangeItem<Range>> SkipNull(const Range& collection) {
        using T = RangeItem<Range>;
        const Range* src = &collection;
        return Sequence<T>([src] {
            auto it = std::begin(*src);
            return typename Sequence<T>::Cursor([src, it]() mutable -> std::optional<T> {
                for (; it != std::end(*src); ++it) {
                    if (!IsAbsent(*it)) {
                        T item = *it;
                        ++it;
                        return item;
                    }
                }
                return std::nullopt;
            });
        });
    }

    // The source's items, then other: always, even when other is absent or
    // already present. No set union.
    template <class Range>
    static Sequence<RangeItem<Range>> UnionOne(const Range& source, RangeItem<Range> other) {
        using T = RangeItem<Range>;
        const Range* src = &source;
        return Sequence<T>([src, other] {
            auto it = std::begin(*src);
            bool done = false;
            return typename Sequence<T>::Cursor([src, other, it, done]() mutable -> std::optional<T> {
                if (it != std::end(*src)) {
                    T item = *it;
                    ++it;
                    return item;
                }
                if (done) return std::nullopt;
                done = true;
                return other;
            });
        });
    }

    // The collection's items, then each of the others in order.
    template <class Range, class Other>
    static Sequence<RangeItem<Range>> ConcatMultiple(const Range& collection, const std::vector<const Other*>& others) {
        using T = RangeItem<Range>;
        const Range* first = &collection;
        return Sequence<T>([first, others] {
            std::size_t part = 0;  // 0: the collection; k: others[k - 1]
            bool started = false;
            decltype(std::begin(*first)) it{};
            decltype(std::begin(*others[0])) oit{};
            return typename Sequence<T>::Cursor([=]() mutable -> std::optional<T> {
                while (true) {
                    if (part == 0) {
                        if (!started) {
                            it = std::begin(*first);
                            started = true;
                        }
                        if (it != std::end(*first)) {
                            T item = *it;
                            ++it;
                            return item;
                        }
                        part = 1;
                        started = false;
                        continue;
                    }
                    if (part > others.size()) return std::nullopt;
                    const Other* o = others[part - 1];
                    if (!o) {
                        ++part;
                        continue;
                    }
                    if (!started) {
                        oit = std::begin(*o);
                        started = true;
                    }
                    if (oit != std::end(*o)) {
                        T item = *oit;
                        ++oit;
                        return item;
                    }
                    ++part;
                    started = false;
                }
            });
        });
    }

private:
    template <class Out, class Range, class F>
    static Sequence<Out> Map(const Range& source, F f) {
        const Range* src = &source;
        return Sequence<Out>([src, f] {
            auto it = std::begin(*src);
            return typename Sequence<Out>::Cursor([src, f, it]() mutable -> std::optional<Out> {
                if (it == std::end(*src)) return std::nullopt;
                Out item = f(*it);
                ++it;
                return item;
            });
        });
    }

    // Collects the matching pairs first, then removes them: the dictionary is
    // never changed while it is enumerated.
    template <class M, class Test>
    static std::vector<typename M::mapped_type> RemoveMatching(M& dictionary, const Test& test) {
        std::vector<typename M::key_type> keys;
        std::vector<typename M::mapped_type> values;
        for (const auto& pair : dictionary) {
            if (test(pair)) {
                keys.push_back(pair.first);
                values.push_back(pair.second);
            }
        }
        for (const auto& key : keys) dictionary.erase(key);
        return values;
    }
};

}  // namespace Tessil::Helpers
