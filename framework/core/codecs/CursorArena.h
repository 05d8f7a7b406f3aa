#pragma once
// Storage for the child cursors of one document reader or writer. Every cursor
// handed out is its own object at a fixed address until the arena is cleared,
// so two children held at once never alias. Objects are built in chunks that
// grow geometrically and are kept across Clear(), so a writer that is reset
// for every packet allocates nothing in the steady state.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Tessil::CodecDetail {

template <class T>
class CursorArena {
public:
    CursorArena() = default;
    CursorArena(const CursorArena&) = delete;
    CursorArena& operator=(const CursorArena&) = delete;
    ~CursorArena() { Truncate(0); }

    // The number of live objects; the next Emplace gets this serial.
    std::size_t Size() const noexcept { return _size; }

    template <class... Args>
    T& Emplace(Args&&... args) {
        std::size_t chunk = 0, index = _size;
        while (chunk < _chunks.size() && index >= _chunks[chunk].capacity) index -= _chunks[chunk++].capacity;
        if (chunk == _chunks.size()) {
            std::size_t capacity = _chunks.empty() ? FirstChunk : std::min(_chunks.back().capacity * 2, LastChunk);
            _chunks.push_back(Chunk{std::make_unique<Slot[]>(capacity), capacity});
            index = 0;
        }
        // clang cannot tell that a forwarded reference to an over-aligned type
        // (libbson's iterator) keeps its alignment, and warns; it does.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Walign-mismatch"
#endif
        T* p = ::new (static_cast<void*>(_chunks[chunk].slots[index].bytes)) T(std::forward<Args>(args)...);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
        ++_size;
        return *p;
    }

    T& At(std::size_t serial) noexcept {
        std::size_t chunk = 0;
        while (serial >= _chunks[chunk].capacity) serial -= _chunks[chunk++].capacity;
        return *std::launder(reinterpret_cast<T*>(_chunks[chunk].slots[serial].bytes));
    }

    // Destroys the objects from serial `size` on; the memory is kept.
    void Truncate(std::size_t size) noexcept {
        while (_size > size) At(--_size).~T();
    }
    void Clear() noexcept { Truncate(0); }

private:
    static constexpr std::size_t FirstChunk = 8;
    static constexpr std::size_t LastChunk = 512;
    struct Slot {
        alignas(T) unsigned char bytes[sizeof(T)];
    };
    struct Chunk {
        std::unique_ptr<Slot[]> slots;
        std::size_t capacity;
    };
    std::vector<Chunk> _chunks;
    std::size_t _size = 0;
};

}  // namespace Tessil::CodecDetail
