/*
 * Maps integers to values through ranges that are built from one bound at a time. A new bound
 * outside the covered span extends the list at one end, and a bound inside a range cuts it in two,
 * so neighbouring ranges meet without gaps. Lookups and additions share the same binary search,
 * whose -1 tells an addition that it must extend. Changes to the list's structure raise a version
 * number that the iterators compare with their own.
 */
#pragma once
// A sorted list of non-overlapping inclusive integer ranges, each with a
// value, searched by binary search. A collection is filled by one kind of
// bound only: all upper bounds (ranges open down to the lowest integer) or
// all lower bounds (ranges open up to the highest integer).
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/RangeGroup.h"

namespace Tessil::Collections {

// Copying a collection copies the pointers, not the groups: a Value replaced through one copy
// shows in the other, while a cut changes only the list it is made in.
template <class T>
class RangeCollection {
public:
    using Group = RangeGroup<T>;
    using GroupPtr = std::shared_ptr<Group>;

    RangeCollection() = default;

    // Throws when a range already ends at highValue; the GetOrAdd form overwrites that range's
    // value instead.
    void AddByHighValue(int32_t highValue, T value) { AddByHigh(highValue, std::move(value), false); }
    // The group that ends at highValue, with its value set to value.
    GroupPtr GetOrAddByHighValue(int32_t highValue, T value) { return AddByHigh(highValue, std::move(value), true); }
    void AddByLowValue(int32_t lowValue, T value) { AddByLow(lowValue, std::move(value), false); }
    // The group that begins at lowValue, with its value set to value.
    GroupPtr GetOrAddByLowValue(int32_t lowValue, T value) { return AddByLow(lowValue, std::move(value), true); }

    int32_t FindIndex(int32_t number) const noexcept {
        int32_t hi = Count() - 1;
        if (hi < 0) return -1;
        int32_t lo = 0;
        for (;;) {
            const int32_t mid = (lo + hi) / 2;
            // The sign is the range's position relative to the number: negative means the range
            // lies below it, so the search goes right. With [0, 10], [11, 20] and [21, 30], 25
            // compares as -1 at index 1 and is found at index 2.
            const int32_t c = _groups[static_cast<std::size_t>(mid)]->CompareTo(number);
            if (c == 0) return mid;
            if (c < 0) {
                if (mid >= hi) return -1;
                lo = mid + 1;
            } else {
                if (lo >= mid) return -1;
                hi = mid - 1;
            }
        }
    }

    GroupPtr FindRangeGroup(int32_t number) const {
        const int32_t i = FindIndex(number);
        return i < 0 ? nullptr : _groups[static_cast<std::size_t>(i)];
    }
    T FindValue(int32_t number) const {
        const int32_t i = FindIndex(number);
        // A number outside the ranges gives a default T, which looks the same as a stored default
        // such as 0; FindRangeGroup tells the two apart by returning null.
        return i < 0 ? T{} : _groups[static_cast<std::size_t>(i)]->Value;
    }

    int32_t Count() const noexcept { return static_cast<int32_t>(_groups.size()); }

    // The reference is to a slot of the vector, which an addition may move or refill; copy the
    // pointer to keep the group.
    const GroupPtr& operator[](int32_t index) const {
        if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
        return _groups[static_cast<std::size_t>(index)];
    }

    // The index of that very group object; -1 when it is not in the list.
    int32_t IndexOf(const Group* group) const noexcept {
        for (std::size_t i = 0; i < _groups.size(); ++i) {
            if (_groups[i].get() == group) return static_cast<int32_t>(i);
        }
        return -1;
    }
    int32_t IndexOf(const GroupPtr& group) const noexcept { return IndexOf(group.get()); }

    void Clear() noexcept {
        _groups.clear();
        // Groups held by callers live on, but iterators already under way fail at their next step.
        ++_version;
    }

    // Live read-only view of the list; a change of the list while it is being
    // walked makes the next step fail.
    template <bool ValuesOnly>
    class View {
    public:
        class iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using difference_type = std::ptrdiff_t;
            using value_type = std::conditional_t<ValuesOnly, T, GroupPtr>;

            iterator() = default;
            decltype(auto) operator*() const {
                Check();
                if constexpr (ValuesOnly) {
                    // Gives a reference into the group, not a copy, and const so that a walk over
                    // the values cannot replace them.
                    return static_cast<const T&>(_owner->_groups[_index]->Value);
                } else {
                    return static_cast<const GroupPtr&>(_owner->_groups[_index]);
                }
            }
            iterator& operator++() {
                Check();
                ++_index;
                return *this;
            }
            void operator++(int) { ++*this; }
            // Compares with the live size and does not check the version. In a range-based for,
            // the increment runs before this test, so a change made in the loop body throws there.
            friend bool operator==(const iterator& i, std::default_sentinel_t) noexcept { return i.AtEnd(); }

        private:
            friend class View;
            iterator(const RangeCollection* owner) : _owner(owner), _version(owner->_version) {}
            bool AtEnd() const noexcept { return _index >= _owner->_groups.size(); }
            void Check() const {
                if (_owner->_version != _version)
                    throw InvalidOperationException("Collection was modified; enumeration operation may not execute.");
            }
            const RangeCollection* _owner = nullptr;
            std::size_t _index = 0;
            uint64_t _version = 0;
        };

        iterator begin() const { return iterator(_owner); }
        std::default_sentinel_t end() const noexcept { return {}; }

    private:
        friend class RangeCollection;
        explicit View(const RangeCollection* owner) : _owner(owner) {}
        // Not owned: the collection must outlive its views and their iterators.
        const RangeCollection* _owner;
    };

    View<false> RangeGroups() const noexcept { return View<false>(this); }
    View<true> Values() const noexcept { return View<true>(this); }

private:
    // Callers add or subtract 1 in 64 bits, where it cannot overflow; the result is then reduced
    // modulo 2^32, so 2147483648 becomes -2147483648.
    static int32_t Wrap(int64_t v) noexcept { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

    // With upper bounds only, adding 10, 20 and then 15 gives [lowest, 10], then [11, 20], then a
    // cut into [11, 15] with the new value and [16, 20] with the old one. The group returned is
    // the one ending at highValue.
    GroupPtr AddByHigh(int32_t highValue, T value, bool replace) {
        const int32_t i = FindIndex(highValue);
        if (i < 0) {
            const int32_t low =
                _groups.empty() ? std::numeric_limits<int32_t>::min() : Wrap(int64_t{_groups.back()->HighValue} + 1);
            auto group = std::make_shared<Group>(std::move(value), low, highValue);
            _groups.push_back(group);
            ++_version;
            return group;
        }
        const GroupPtr g = _groups[static_cast<std::size_t>(i)];
        if (highValue == g->HighValue) {
            if (!replace) throw InvalidOperationException("High value exist : " + std::to_string(highValue));
            // The bounds stay as they are, so the version does too, and a walk under way goes on.
            g->Value = std::move(value);
            return g;
        }
        // highValue lies in [L, H): cut into [L, highValue] (new value) and [highValue + 1, H].
        auto upper = std::make_shared<Group>(g->Value, highValue + 1, g->HighValue);
        auto lower = std::make_shared<Group>(std::move(value), g->LowValue, highValue);
        // Both halves and the room for them are allocated before the list is touched, so a failed
        // allocation leaves it as it was. The cut group is replaced, not altered: a caller still
        // holding it keeps the old bounds, and IndexOf no longer finds it.
        _groups.reserve(_groups.size() + 1);
        _groups[static_cast<std::size_t>(i)] = std::move(upper);
        _groups.insert(_groups.begin() + i, lower);
        ++_version;
        return lower;
    }

    // Mirror of AddByHigh, growing toward the front: adding 10, 0 and then 5 gives [10, highest],
    // then [0, 9], then a cut into [0, 4] with the old value and [5, 9] with the new one.
    GroupPtr AddByLow(int32_t lowValue, T value, bool replace) {
        const int32_t i = FindIndex(lowValue);
        if (i < 0) {
            if (_groups.empty()) {
                auto group = std::make_shared<Group>(std::move(value), lowValue, std::numeric_limits<int32_t>::max());
                _groups.push_back(group);
                ++_version;
                return group;
            }
            auto group =
                std::make_shared<Group>(std::move(value), lowValue, Wrap(int64_t{_groups.front()->LowValue} - 1));
            // Inserting at the front moves every existing group up one index, so indices kept from
            // earlier searches go stale.
            _groups.insert(_groups.begin(), group);
            ++_version;
            return group;
        }
        const GroupPtr g = _groups[static_cast<std::size_t>(i)];
        if (lowValue == g->LowValue) {
            if (!replace) throw InvalidOperationException("Low value exist : " + std::to_string(lowValue));
            g->Value = std::move(value);
            return g;
        }
        // lowValue lies in (L, H]: cut into [L, lowValue - 1] and [lowValue, H] (new value).
        auto lower = std::make_shared<Group>(g->Value, g->LowValue, lowValue - 1);
        auto upper = std::make_shared<Group>(std::move(value), lowValue, g->HighValue);
        _groups.reserve(_groups.size() + 1);
        _groups[static_cast<std::size_t>(i)] = upper;
        // Pushes the upper half, just stored at i, to i + 1, which keeps the list in ascending
        // order.
        _groups.insert(_groups.begin() + i, std::move(lower));
        ++_version;
        return upper;
    }

    std::vector<GroupPtr> _groups;
    uint64_t _version = 0;
};

}  // namespace Tessil::Collections
