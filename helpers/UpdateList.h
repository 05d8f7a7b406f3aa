#pragma once
// An ordered list of values that each carry a state mark. A refresh reuses
// the views of the last one by index, marks them, and removes what stayed
// unmarked.
//
// Items() and GetItems() are live views evaluated while they are enumerated.
// Changing the list (Add, AddRange, RemoveAll) while a view is enumerated is a
// programmer error the enumeration reports as InvalidOperationException;
// marking stays allowed and is seen by the rest of the enumeration.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/base/Exceptions.h"

namespace Varnik::Helpers {

template <class TValue, class TState>
class UpdateList {
public:
    struct UpdateItem {
        TValue Value;
        TState State;
    };

    // Live view of the values, optionally only those whose state equals a filter.
    class View {
    public:
        class iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = TValue;
            using difference_type = std::ptrdiff_t;
            using pointer = const TValue*;
            using reference = const TValue&;

            iterator() = default;
            const TValue& operator*() const {
                _owner->CheckVersion(_version);
                return _owner->_list[_index].Value;
            }
            iterator& operator++() {
                _owner->CheckVersion(_version);
                ++_index;
                Skip();
                return *this;
            }
            void operator++(int) { ++*this; }
            // Ends where the list ends now; a changed list fails on the next step.
            friend bool operator==(const iterator& a, const iterator& b) {
                return a.AtEnd() == b.AtEnd() && (a.AtEnd() || a._index == b._index);
            }

        private:
            friend class View;
            iterator(const UpdateList* owner, std::size_t index, const View* view)
                : _owner(owner), _index(index), _version(owner->_version), _view(view) {
                Skip();
            }
            bool AtEnd() const { return !_owner || _index >= _owner->_list.size(); }
            void Skip() {
                if (!_view || !_view->_filtered) return;
                _owner->CheckVersion(_version);
                while (_index < _owner->_list.size() && !(_owner->_list[_index].State == _view->_state)) ++_index;
            }

            const UpdateList* _owner = nullptr;
            std::size_t _index = 0;
            uint64_t _version = 0;
            const View* _view = nullptr;
        };

        iterator begin() const { return iterator(_owner, 0, this); }
        iterator end() const { return iterator(); }

    private:
        friend class UpdateList;
        View(const UpdateList* owner, bool filtered, TState state)
            : _owner(owner), _filtered(filtered), _state(std::move(state)) {}
        const UpdateList* _owner;
        bool _filtered;
        TState _state;
    };

    UpdateList() = default;
    template <class Range>
    explicit UpdateList(const Range& values) {
        AddRange(values);
    }
    template <class Range>
    UpdateList(const Range& values, const TState& state) {
        AddRange(values, state);
    }

    void Add(TValue value) { Add(std::move(value), TState{}); }
    void Add(TValue value, TState state) {
        _list.push_back(UpdateItem{std::move(value), std::move(state)});
        ++_version;
    }
    template <class Range>
    void AddRange(const Range& values) {
        AddRange(values, TState{});
    }
    template <class Range>
    void AddRange(const Range& values, const TState& state) {
        for (const auto& v : values) _list.push_back(UpdateItem{v, state});
        ++_version;
    }

    // Removes every item whose value equals `value`; the others keep their order.
    int32_t RemoveAllValues(const TValue& value) {
        return RemoveWhere([&](const UpdateItem& item) { return item.Value == value; });
    }
    // Removes every item whose state equals `state`.
    int32_t RemoveAllStates(const TState& state) {
        return RemoveWhere([&](const UpdateItem& item) { return item.State == state; });
    }
    // Overloads by argument type, as callers name them; when both types are
    // the same the value form is chosen, and the named forms above say which.
    int32_t RemoveAll(const TValue& value) { return RemoveAllValues(value); }
    template <class S, class = std::enable_if_t<!std::is_same_v<TValue, TState> && std::is_same_v<S, TState>>>
    int32_t RemoveAll(const S& state) {
        return RemoveAllStates(state);
    }

    int32_t Count() const noexcept { return static_cast<int32_t>(_list.size()); }

    // ArgumentOutOfRangeException outside 0 … Count - 1.
    const TValue& operator[](int32_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= _list.size())
            throw Tessil::ArgumentOutOfRangeException("index", "Index was out of range. Must be non-negative and less than the size of the collection.");
        return _list[static_cast<std::size_t>(index)].Value;
    }

    // Marks the item and gives its value; none (nothing changed) outside the list.
    TValue MarkAndGetItemSafe(int32_t index, const TState& state) {
        if (index < 0 || static_cast<std::size_t>(index) >= _list.size()) return TValue{};
        UpdateItem& item = _list[static_cast<std::size_t>(index)];
        item.State = state;
        return item.Value;
    }
    TValue GetItemSafe(int32_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= _list.size()) return TValue{};
        return _list[static_cast<std::size_t>(index)].Value;
    }

    View Items() const { return View(this, false, TState{}); }
    View GetItems(const TState& state) const { return View(this, true, state); }

    // The item at the index, for tests and inspection; same bounds as operator[].
    const UpdateItem& ItemAt(int32_t index) const {
        (void)(*this)[index];
        return _list[static_cast<std::size_t>(index)];
    }

private:
    template <class Pred>
    int32_t RemoveWhere(Pred pred) {
        std::size_t before = _list.size();
        std::vector<UpdateItem> kept;
        kept.reserve(_list.size());
        for (auto& item : _list)
            if (!pred(item)) kept.push_back(std::move(item));
        _list = std::move(kept);
        ++_version;
        return static_cast<int32_t>(before - _list.size());
    }
    void CheckVersion(uint64_t version) const {
        if (version != _version)
            throw Tessil::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
    }

    std::vector<UpdateItem> _list;
    uint64_t _version = 0;
};

}  // namespace Varnik::Helpers
