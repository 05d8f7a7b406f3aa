#pragma once
// The interfaces of handles on the store: a handle that can push its source's
// current value, a source of values that callbacks subscribe to, and a typed
// handle on one tree path.
#include <memory>

#include "framework/core/types/Object.h"
#include "framework/reactive/Delegate.h"
#include "framework/reactive/DezPath.h"

namespace Tessil::Dez {

namespace VirtualDom {
class DezTree;
}

class IDezHandle : public virtual IDisposable {
public:
    // Makes the source emit its current value now; returns this handle.
    virtual std::shared_ptr<IDezHandle> Push() = 0;
};

template <class T>
class IDezListener : public IDezHandle {
public:
    // Adds a callback and returns this stage; never calls it at once.
    virtual std::shared_ptr<IDezHandle> Subscribe(Delegate<void(T)> callback) = 0;
};

template <class T>
class IDezTreeInstance {
public:
    virtual ~IDezTreeInstance() = default;
    virtual const std::shared_ptr<VirtualDom::DezTree>& Tree() const = 0;
    virtual const DezPath& Path() const = 0;
};

// Marks a data handle, as opposed to an action handle.
template <class T>
class IDezProperty : public IDezTreeInstance<T> {};

}  // namespace Tessil::Dez
