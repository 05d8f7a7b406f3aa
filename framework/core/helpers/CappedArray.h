#pragma once
// A ring of fixed capacity. All positions always exist (never-written ones
// hold the default value); adding at one end overwrites the other end.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "framework/core/base/Exceptions.h"

namespace Tessil::Collections {

template <class T>
class CappedArray {
public:
    explicit CappedArray(int32_t length) {
        if (length < 1) throw ArgumentException("length < 1", "length");
        _array.resize(static_cast<std::size_t>(length));
    }

    // Overwrites the first value; the value becomes the last.
    void AddLast(T value) {
        _array[static_cast<std::size_t>(_cursorIndex)] = std::move(value);
        MoveCursorForward();
    }
    // Overwrites the last value; the value becomes the first.
    void AddFirst(T value) {
        MoveCursorBackward();
        _array[static_cast<std::size_t>(_cursorIndex)] = std::move(value);
    }

    void MoveCursorForward() noexcept {
        if (++_cursorIndex >= Length()) _cursorIndex = 0;
    }
    void MoveCursorBackward() noexcept {
        if (--_cursorIndex < 0) _cursorIndex = Length() - 1;
    }

    const T& FirstValue() const noexcept { return _array[Slot(0)]; }
    void FirstValue(T value) { _array[Slot(0)] = std::move(value); }
    const T& LastValue() const noexcept { return _array[Slot(Length() - 1)]; }
    void LastValue(T value) { _array[Slot(Length() - 1)] = std::move(value); }

    // Logical position 0 (first) to Length() - 1 (last); other indexes fail
    // with an argument-out-of-range error rather than reaching another slot.
    T& operator[](int32_t index) { return _array[Slot(Checked(index))]; }
    const T& operator[](int32_t index) const { return _array[Slot(Checked(index))]; }

    int32_t Length() const noexcept { return static_cast<int32_t>(_array.size()); }
    // The slots in physical order, whatever the cursor.
    std::span<const T> RawValues() const noexcept { return _array; }

    // Every slot back to the default; the cursor stays where it is.
    void Clear() {
        for (T& slot : _array) slot = T{};
    }

    // Reads each position when reached, so it sees writes made meanwhile.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = T;

        const_iterator() = default;
        const T& operator*() const { return (*_owner)[_index]; }
        const_iterator& operator++() noexcept {
            ++_index;
            return *this;
        }
        const_iterator operator++(int) noexcept {
            const_iterator copy = *this;
            ++_index;
            return copy;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) noexcept {
            return a._index == b._index;
        }

    private:
        friend class CappedArray;
        const_iterator(const CappedArray* owner, int32_t index) : _owner(owner), _index(index) {}
        const CappedArray* _owner = nullptr;
        int32_t _index = 0;
    };

    const_iterator begin() const noexcept { return const_iterator(this, 0); }
    const_iterator end() const noexcept { return const_iterator(this, Length()); }

private:
    int32_t Checked(int32_t index) const {
        if (index < 0 || index >= Length()) throw ArgumentOutOfRangeException("index");
        return index;
    }
    std::size_t Slot(int32_t index) const noexcept {
        const int32_t i = index + _cursorIndex;
        return static_cast<std::size_t>(i < Length() ? i : i - Length());
    }

    std::vector<T> _array;
    int32_t _cursorIndex = 0;
};

}  // namespace Tessil::Collections
