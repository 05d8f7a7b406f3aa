#pragma once
// Typed clone functions behind one base: CloneAdapter<TTo> copies a TTo, and
// CloneAdapter<TFrom, TTo> does it with the clone function of the concrete TFrom.
#include <functional>
#include <utility>

#include "config/formatters/XmlReadAdapter.h"
#include "framework/core/base/Exceptions.h"

namespace Varnik::Formatters {

template <class T>
using CloneDelegate = std::function<T(const T&)>;

template <class A, class B = void>
class CloneAdapter;

template <class TTo>
class CloneAdapter<TTo, void> {
public:
    virtual ~CloneAdapter() = default;
    virtual TTo Clone(const TTo& value) const = 0;
};

template <class TFrom, class TTo>
class CloneAdapter : public CloneAdapter<TTo, void> {
public:
    explicit CloneAdapter(CloneDelegate<TFrom> cloner) : _cloner(std::move(cloner)) {
        if (!_cloner) throw Tessil::ArgumentNullException("cloner");
    }

    // The copy the clone function made; InvalidCastException when `value` is not a TFrom.
    TTo Clone(const TTo& value) const override {
        return Detail::AdapterCast<TTo>(_cloner(Detail::AdapterCast<TFrom>(value)));
    }

private:
    CloneDelegate<TFrom> _cloner;
};

}  // namespace Varnik::Formatters
