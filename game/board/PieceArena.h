#pragma once
// The storage of a board's pieces. Every piece the board makes lives here
// until the board is gone: a pointer to a piece stays valid (and readable as
// popped, with no cell) after the piece is destroyed, ids are never reused,
// and past the cap creation answers none instead of growing without end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Varnik::Game {

template <class T>
class PieceArena {
public:
    static constexpr int32_t DefaultCap = 100000;
    static constexpr std::size_t ChunkSize = 256;

    explicit PieceArena(int32_t cap = DefaultCap) noexcept : _cap(cap > 0 ? cap : 0) {}
    PieceArena(const PieceArena&) = delete;
    PieceArena& operator=(const PieceArena&) = delete;
    ~PieceArena() {
        // Newest first, so a piece never outlives one it was made after.
        for (std::size_t i = _count; i-- > 0;) Slot(i)->~T();
    }

    // A new piece constructed with (id, args...); none once the cap is reached.
    // Ids start at 1 and count up.
    template <class... Args>
    T* Create(Args&&... args) {
        if (_count >= static_cast<std::size_t>(_cap)) return nullptr;
        if (_count == _chunks.size() * ChunkSize) _chunks.push_back(std::make_unique<Storage[]>(ChunkSize));
        T* p = new (Slot(_count)) T(static_cast<int32_t>(_count + 1), std::forward<Args>(args)...);
        ++_count;
        return p;
    }

    // The piece of an id; none for ids never given out.
    T* Find(int32_t id) const noexcept {
        if (id < 1 || static_cast<std::size_t>(id) > _count) return nullptr;
        return Slot(static_cast<std::size_t>(id - 1));
    }

    int32_t Count() const noexcept { return static_cast<int32_t>(_count); }
    int32_t Cap() const noexcept { return _cap; }

private:
    struct alignas(T) Storage {
        unsigned char Bytes[sizeof(T)];
    };

    T* Slot(std::size_t i) const noexcept {
        return std::launder(reinterpret_cast<T*>(_chunks[i / ChunkSize][i % ChunkSize].Bytes));
    }

    int32_t _cap;
    std::size_t _count = 0;
    std::vector<std::unique_ptr<Storage[]>> _chunks;
};

// Held by callbacks that may outlive their owner (a flight landing after the
// board is gone): the owner keeps the token, the callbacks keep a watch.
class LivenessToken {
public:
    class Watch {
    public:
        Watch() = default;
        bool IsAlive() const noexcept { return !_alive.expired(); }

    private:
        friend class LivenessToken;
        explicit Watch(std::weak_ptr<const bool> alive) noexcept : _alive(std::move(alive)) {}
        std::weak_ptr<const bool> _alive;
    };

    LivenessToken() : _alive(std::make_shared<const bool>(true)) {}
    LivenessToken(const LivenessToken&) = delete;
    LivenessToken& operator=(const LivenessToken&) = delete;

    Watch GetWatch() const noexcept { return Watch(_alive); }
    // Wraps `fn` so that it does nothing once this token is gone.
    template <class F>
    auto Guard(F fn) const {
        return [watch = GetWatch(), fn = std::move(fn)](auto&&... args) mutable {
            if (watch.IsAlive()) fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const bool> _alive;
};

}  // namespace Varnik::Game
