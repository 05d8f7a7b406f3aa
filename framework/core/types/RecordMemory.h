#pragma once
// Where the records read on this thread are placed. By default each record is
// a heap block of its own; a reader that makes many records of one lifetime
// (the rows of a data collection) names a memory for them while it reads, so
// that they come from its blocks and no allocation of their own.
#include <cstddef>
#include <memory>

namespace Tessil {

class RecordMemory {
public:
    // `bytes` aligned to `align` (at most that of max_align_t), with one hold
    // on the memory, which Release lets go (on any thread).
    virtual void* AllocateHeld(std::size_t bytes, std::size_t align) = 0;
    virtual void Release() noexcept = 0;

    // The memory records made on this thread go to, or null for the heap.
    static RecordMemory* Current() noexcept { return Slot(); }

    // Names `memory` for this thread while it lives; the one named before
    // comes back after.
    class Scope {
    public:
        explicit Scope(RecordMemory* memory) noexcept : _before(Slot()) { Slot() = memory; }
        ~Scope() { Slot() = _before; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RecordMemory* const _before;
    };

protected:
    ~RecordMemory() = default;

private:
    static RecordMemory*& Slot() noexcept {
        thread_local RecordMemory* current = nullptr;
        return current;
    }
};

template <class T>
class RecordMemoryAllocator {
public:
    using value_type = T;
    explicit RecordMemoryAllocator(RecordMemory* memory) noexcept : _memory(memory) {}
    template <class U>
    RecordMemoryAllocator(const RecordMemoryAllocator<U>& other) noexcept : _memory(other.Memory()) {}

    T* allocate(std::size_t n) { return static_cast<T*>(_memory->AllocateHeld(n * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) noexcept { _memory->Release(); }

    RecordMemory* Memory() const noexcept { return _memory; }
    template <class U>
    bool operator==(const RecordMemoryAllocator<U>& other) const noexcept {
        return _memory == other.Memory();
    }

private:
    RecordMemory* _memory;
};

// A new default T, in the thread's record memory when one is named.
template <class T>
std::shared_ptr<T> MakeRecord() {
    if constexpr (alignof(T) <= alignof(std::max_align_t)) {
        if (RecordMemory* memory = RecordMemory::Current())
            return std::allocate_shared<T>(RecordMemoryAllocator<T>(memory));
    }
    return std::make_shared<T>();
}

}  // namespace Tessil
