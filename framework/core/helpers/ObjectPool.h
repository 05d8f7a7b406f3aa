#pragma once
// A stack of reusable objects with a factory, an optional size limit and two
// hooks for subclasses.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/base/Exceptions.h"

namespace Tessil::Extensions {

template <class T>
class ObjectPool {
public:
    using Creation = std::function<std::shared_ptr<T>()>;

    explicit ObjectPool(Creation creation) : _creation(std::move(creation)) {
        if (!_creation) throw ArgumentNullException("creation");
    }
    virtual ~ObjectPool() = default;

    // The most objects kept; 0 or less means no limit.
    int32_t MaxSize() const noexcept { return _maxSize; }
    void MaxSize(int32_t value) noexcept { _maxSize = value; }

    int32_t Count() const noexcept { return static_cast<int32_t>(_pool.size()); }

    // A recycled object, or a new one from the factory; absent when the factory
    // gives none (or, for a pool without factory, when the stack is empty).
    std::shared_ptr<T> GetObject() {
        std::shared_ptr<T> obj;
        if (_pool.empty()) {
            if (!_creation) return nullptr;
            obj = _creation();
            if (!obj) return nullptr;
        } else {
            obj = std::move(_pool.back());
            _pool.pop_back();
        }
        OnCreate(obj);
        return obj;
    }

    // True when the pool kept the object; false when it is full.
    bool Recycle(std::shared_ptr<T> obj) {
        if (!obj) throw ArgumentNullException("obj");
        if (_maxSize > 0 && static_cast<int64_t>(_pool.size()) >= _maxSize) return false;
        _pool.push_back(obj);
        OnRecycle(obj);
        return true;
    }

protected:
    ObjectPool() = default;

    virtual void OnCreate(const std::shared_ptr<T>& obj) { (void)obj; }
    virtual void OnRecycle(const std::shared_ptr<T>& obj) { (void)obj; }

private:
    std::vector<std::shared_ptr<T>> _pool;
    Creation _creation;
    int32_t _maxSize = 0;
};

}  // namespace Tessil::Extensions
