#pragma once
// A lazy sequence: its work runs only while it is enumerated, each
// enumeration (each begin()) starts afresh from the captured arguments and
// reads the sources live. Items come out by value.
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Tessil::Helpers {

template <class T>
class Sequence {
public:
    // A cursor gives the next item, or nullopt at the end.
    using Cursor = std::function<std::optional<T>()>;
    using CursorFactory = std::function<Cursor()>;

    Sequence() : _factory([] { return Cursor([]() -> std::optional<T> { return std::nullopt; }); }) {}
    explicit Sequence(CursorFactory factory) : _factory(std::move(factory)) {}

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        iterator() = default;
        explicit iterator(Cursor cursor) : _cursor(std::make_shared<Cursor>(std::move(cursor))) { Advance(); }

        const T& operator*() const { return *_current; }
        const T* operator->() const { return &*_current; }
        iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        friend bool operator==(const iterator& a, const iterator& b) { return a.AtEnd() == b.AtEnd(); }

    private:
        bool AtEnd() const { return !_current.has_value(); }
        void Advance() {
            _current = (*_cursor)();
            if (!_current) _cursor.reset();  // releases the source state at the end
        }
        std::shared_ptr<Cursor> _cursor;
        std::optional<T> _current;
    };

    iterator begin() const { return iterator(_factory()); }
    iterator end() const { return iterator(); }

    std::vector<T> ToVector() const {
        std::vector<T> out;
        for (const T& item : *this) out.push_back(item);
        return out;
    }

private:
    CursorFactory _factory;
};

}  // namespace Tessil::Helpers
