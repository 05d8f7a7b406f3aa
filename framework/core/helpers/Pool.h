#pragma once
// A plain stack of reusable instances, so hot paths reuse their scratch
// objects instead of allocating new ones. Recycled values are kept as given:
// the caller empties them before handing them back.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tessil::Collections {

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
}  // namespace detail

template <class T>
class Pool {
public:
    Pool() = default;

    // The most recently recycled instance, or a new one when none is left. A
    // pool of shared pointers makes a new pointee rather than an empty pointer.
    T Get() {
        if (_pool.empty()) {
            if constexpr (detail::IsSharedPtr<T>::value) {
                return std::make_shared<typename T::element_type>();
            } else {
                return T();
            }
        }
        T value = std::move(_pool.back());
        _pool.pop_back();
        return value;
    }

    void Recycle(T value) { _pool.push_back(std::move(value)); }

    int32_t Count() const noexcept { return static_cast<int32_t>(_pool.size()); }

private:
    std::vector<T> _pool;
};

}  // namespace Tessil::Collections
