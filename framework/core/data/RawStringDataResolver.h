#pragma once
// Turns raw text entries (script sources and the like) into objects of one class.
#include <functional>
#include <memory>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/String.h"
#include "framework/core/data/RawStringData.h"
#include "framework/core/types/Object.h"

namespace Tessil {

// Makes a T from the key that was looked up and one raw entry; null for none.
template <class T>
using RawStringDataResolve = std::function<std::shared_ptr<T>(const String& idOrKey, const std::shared_ptr<RawStringData>& data)>;

template <class T = void>
class RawStringDataResolver;

// The untyped base: RawStringDataResolver<>.
template <>
class RawStringDataResolver<void> {
public:
    virtual ~RawStringDataResolver() = default;
    // The class the resolver produces.
    virtual const RuntimeClass* DataType() const = 0;
    virtual std::shared_ptr<Object> CreateObject(const String& idOrKey, const std::shared_ptr<RawStringData>& data) = 0;
};

template <class T>
class RawStringDataResolver : public RawStringDataResolver<void> {
public:
    explicit RawStringDataResolver(RawStringDataResolve<T> creation) : _creation(std::move(creation)) {
        if (!_creation) throw ArgumentNullException("creation");
    }
    const RuntimeClass* DataType() const override { return &ClassOf<T>(); }
    std::shared_ptr<Object> CreateObject(const String& idOrKey, const std::shared_ptr<RawStringData>& data) override {
        return _creation(idOrKey, data);
    }
    std::shared_ptr<T> Create(const String& idOrKey, const std::shared_ptr<RawStringData>& data) {
        return _creation(idOrKey, data);
    }

private:
    RawStringDataResolve<T> _creation;
};

}  // namespace Tessil
