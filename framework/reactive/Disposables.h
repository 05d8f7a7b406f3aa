#pragma once
// The two small disposables of the store: one that runs a callback once, and
// the shared one that has nothing to undo.
#include <functional>
#include <memory>
#include <utility>

#include "framework/core/types/Object.h"

namespace Tessil::Dez {

class DisposableAction final : public virtual IDisposable {
public:
    explicit DisposableAction(std::function<void()> action) : _action(std::move(action)) {}

    // Takes the callback out before running it, so it runs at most once, also
    // when it disposes this very object again.
    void Dispose() override {
        auto action = std::move(_action);
        _action = nullptr;
        if (action) action();
    }

private:
    std::function<void()> _action;
};

class EmptyDisposable final : public virtual IDisposable {
public:
    static const std::shared_ptr<EmptyDisposable>& Empty() {
        static const std::shared_ptr<EmptyDisposable> empty = std::make_shared<EmptyDisposable>();
        return empty;
    }
    void Dispose() override {}
};

}  // namespace Tessil::Dez
