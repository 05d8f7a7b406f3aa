#pragma once
// Action handles: a tree and a path, with a typed invocation and a typed way
// to listen. Plain values: making one registers nothing; any number of
// handles of one path act on the same action.
#include <memory>
#include <string>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/reactive/DezTree.h"

namespace Tessil::Dez::VirtualDom {

template <class... Ts>
class DezAction final : public IDezTreeInstance<ActionArgument<Ts...>> {
    static_assert(sizeof...(Ts) <= 2, "actions carry at most two arguments");

public:
    using Callback = Delegate<void(Ts...)>;

    // Tests neither argument: a handle without a tree fails when used.
    DezAction(std::shared_ptr<DezTree> model, DezPath path) : _model(std::move(model)), _path(std::move(path)) {}

    const std::shared_ptr<DezTree>& Tree() const override { return _model; }
    const DezPath& Path() const override { return _path; }

    void Invoke(Ts... args) const {
        if constexpr (sizeof...(Ts) == 0) {
            Model().DoAction(_path);
        } else {
            Model().template DoAction<Ts...>(_path, std::move(args)...);
        }
    }
    // Posts the invocation to the main-thread queue (argument-less actions only).
    void InvokeQueued() const
        requires(sizeof...(Ts) == 0)
    {
        Model().DoActionQueued(_path);
    }
    std::shared_ptr<IDisposable> AddActionListener(Callback callback, const String& tag = String()) const {
        return Model().template AddActionListener<Ts...>(_path, std::move(callback), tag);
    }
    std::string ToString() const {
        if (_path.IsAbsent()) throw NullReferenceException();
        return _path.ToString();
    }

private:
    DezTree& Model() const {
        if (!_model) throw NullReferenceException();
        return *_model;
    }

    std::shared_ptr<DezTree> _model;
    DezPath _path;
};

}  // namespace Tessil::Dez::VirtualDom
