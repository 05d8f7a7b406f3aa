#pragma once
// The scene components that join the framework: a behaviour that offers
// itself to the mapper by its class and releases all it collected with its
// object, a view that defers display work until it has started, the typed
// view that the mapper hands values of T to, and a private tree for a part
// of the scene.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/helpers/DisposeCollector.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/reactive/DezMapperObject.h"
#include "framework/reactive/DezTree.h"
#include "platform/engine/SceneObject.h"

namespace Tessil::LudraDez {

// A call that gives `component` while it lives and none once it is gone or
// destroyed: what replies, delayed calls and posted actions hold, so nothing
// runs for a view that has left the scene.
template <class T>
std::function<std::shared_ptr<T>()> WhileAlive(const std::shared_ptr<T>& component) {
    std::weak_ptr<T> weak = component;
    return [weak]() -> std::shared_ptr<T> {
        auto me = weak.lock();
        return me && me->IsAlive() ? me : nullptr;
    };
}

class DezBehaviour : public Platform::Component {
    TESSIL_CLASS(DezBehaviour, Platform::Component)

    DezBehaviour() : _provideMe(true) {}
    explicit DezBehaviour(bool provideMe) : _provideMe(provideMe) {}
    // A copy collects its own offers; it keeps only the flag.
    DezBehaviour(const DezBehaviour& other) : Platform::Component(other), _provideMe(other._provideMe) {}

    DisposeCollectorPtr Listeners;

    // Makes sure the host's beat exists, then offers the component under its
    // own class. Overrides call this first.
    void Awake() override;
    void Start() override {}
    // Releases everything collected; the collector stays set.
    void OnDestroy() override {
        if (Listeners) Listeners->Dispose();
    }
    // A component that never woke gets no OnDestroy, but may hold offers made
    // at its creation (a typed view's handler): they go with it all the same.
    void OnRemoved() override {
        if (Listeners) Listeners->Dispose();
    }

    // Shortcuts to the global mapper; offers go into Listeners.
    template <class T>
    std::shared_ptr<T> Get() {
        return Shortcuts::Get<T>(*Dez::Mapping::DezMapper::Global());
    }
    template <class T, class F>
    void Do(F&& action) {
        Shortcuts::Do<T>(*Dez::Mapping::DezMapper::Global(), std::forward<F>(action));
    }
    template <class T>
    void Handle(const std::shared_ptr<T>& value) {
        Shortcuts::Handle<T>(*Dez::Mapping::DezMapper::Global(), value);
    }
    template <class T>
    std::shared_ptr<T> Produce(const String& name = String()) {
        return Shortcuts::Produce<T>(*Dez::Mapping::DezMapper::Global(), name);
    }
    template <class T>
    void Provide(const std::shared_ptr<T>& value) {
        Shortcuts::Provide<T>(*Dez::Mapping::DezMapper::Global(), Listeners, value);
    }
    template <class T>
    void ProvideHandler(const std::shared_ptr<Dez::Mapping::IDezHandler<T>>& handler) {
        Shortcuts::ProvideHandler<T>(*Dez::Mapping::DezMapper::Global(), Listeners, handler);
    }
    // Offers `action` (a member of C, or a callable taking C& and the
    // record) as the mapper's handler of T for as long as the component
    // `self` lives: a record handed after it is destroyed is ignored. The
    // offer goes with Listeners.
    template <class T, class C, class Action>
    void ProvideHandlerWhileAlive(std::weak_ptr<C> self, Action action) {
        ProvideHandler<T>(std::make_shared<HandlerWhileAlive<T, C, Action>>(std::move(self), std::move(action)));
    }
    template <class T>
    void ProvideProducer(const std::shared_ptr<Dez::Mapping::IDezProducer<T>>& producer) {
        Shortcuts::ProvideProducer<T>(*Dez::Mapping::DezMapper::Global(), Listeners, producer);
    }
    template <class T>
    std::shared_ptr<Dez::Mapping::IDezMediator<T>> GetMediator(const std::shared_ptr<T>& target) {
        return Shortcuts::GetMediator<T>(*Dez::Mapping::DezMapper::Global(), target);
    }
    template <class T>
    Dez::Mapping::DezMediatorSequence<T> GetMediators(const std::shared_ptr<T>& target) {
        return Shortcuts::GetMediators<T>(*Dez::Mapping::DezMapper::Global(), target);
    }

protected:
    bool ProvidesItself() const noexcept { return _provideMe; }

private:
    template <class T, class C, class Action>
    class HandlerWhileAlive final : public Dez::Mapping::IDezHandler<T> {
    public:
        HandlerWhileAlive(std::weak_ptr<C> target, Action action) : _target(std::move(target)), _action(std::move(action)) {}
        void Handle(const std::shared_ptr<T>& value) override {
            if (auto me = _target.lock(); me && me->IsAlive()) std::invoke(_action, *me, value);
        }

    private:
        std::weak_ptr<C> _target;
        Action _action;
    };

    using Shortcuts = Dez::Mapping::DezMapperShortcuts;
    bool _provideMe;
};

class ViewBehaviour : public DezBehaviour {
    TESSIL_CLASS(ViewBehaviour, DezBehaviour)

    ViewBehaviour() = default;
    explicit ViewBehaviour(bool provideMe) : DezBehaviour(provideMe) {}
    ViewBehaviour(const ViewBehaviour& other) : DezBehaviour(other) {}

    bool IsStarted() const noexcept { return _isStarted; }

    // Runs at once on a started view, else when it starts.
    void AddStartedAction(std::function<void()> action);

    // Sets the started state, shows the first display, then runs the pending
    // actions in the order added. Overrides do their set-up, then call this.
    void Start() override;
    void OnDestroy() override;

    virtual void UpdateDisplayOnStart() { UpdateDisplay(); }
    virtual void UpdateDisplay() {}

private:
    bool _isStarted = false;
    std::vector<std::function<void()>> _startAction;
};

// The typed view: shows one object of T and is reached through the mapper as
// T's handler. (It cannot share the untyped view's name in C++.)
template <class T>
class ViewBehaviourOf : public ViewBehaviour, public Dez::Mapping::IDezHandler<T> {
public:
    ViewBehaviourOf() = default;
    explicit ViewBehaviourOf(bool provideMe) : ViewBehaviour(provideMe) {}
    // A copy shows nothing until it is handed data.
    ViewBehaviourOf(const ViewBehaviourOf& other) : ViewBehaviour(other), Dez::Mapping::IDezHandler<T>() {}

    // The handler offer is made as soon as the component exists, before it
    // wakes and also on an inactive object, so a window that is still hidden
    // opens through the mapper.
    void OnCreated(const std::shared_ptr<Platform::Component>& self) override {
        ViewBehaviour::OnCreated(self);
        if (!ProvidesItself()) return;
        auto me = std::dynamic_pointer_cast<ViewBehaviourOf<T>>(self);
        if (me) ProvideHandler<T>(std::static_pointer_cast<Dez::Mapping::IDezHandler<T>>(me));
    }

    const std::shared_ptr<T>& DisplayedData() const noexcept { return _displayedData; }

    void Handle(const std::shared_ptr<T>& value) override { PerformDisplay(value); }
    virtual void PerformDisplay(const std::shared_ptr<T>& data) {
        _displayedData = data;
        if (!IsStarted()) return;
        if (data) {
            UpdateDisplay();
        } else {
            ClearDisplay();
        }
    }
    virtual void ClearDisplay() {}
    void UpdateDisplayOnStart() override {
        if (_displayedData) UpdateDisplay();
    }

    // The mapper shortcut of the base, next to the handler entry of T.
    using DezBehaviour::Handle;

private:
    std::shared_ptr<T> _displayedData;
};

// A private reactive tree for a part of the scene (item templates).
class DezTreeComponent : public Platform::Component {
    TESSIL_CLASS(DezTreeComponent, Platform::Component)
    using ExpressionEngineFactory =
        std::function<std::shared_ptr<Object>(const std::shared_ptr<Dez::VirtualDom::DezTree>&)>;

    DezTreeComponent() : _tree(std::make_shared<Dez::VirtualDom::DezTree>()) {}
    // A copy has a tree of its own.
    DezTreeComponent(const DezTreeComponent& other)
        : Platform::Component(other), Id(other.Id), _tree(std::make_shared<Dez::VirtualDom::DezTree>()) {}

    const std::shared_ptr<Dez::VirtualDom::DezTree>& Tree() const noexcept { return _tree; }
    // Made on first use by the view binding's factory, then kept. Without a
    // registered factory it is not implemented.
    std::shared_ptr<Object> GetExpressionEngine();
    // The view binding registers how expression engines are made.
    static void SetExpressionEngineFactory(ExpressionEngineFactory factory);

    // The scope name of the components bound under this one.
    String Id;

private:
    std::shared_ptr<Dez::VirtualDom::DezTree> _tree;
    std::shared_ptr<Object> _exprEngine;
};

// The data of a view that needs none: Empty shows it, absent hides it.
class EmptyVo final : public Object {
    TESSIL_CLASS(EmptyVo, Object)
    static const std::shared_ptr<EmptyVo>& Empty() {
        static const std::shared_ptr<EmptyVo> empty = std::make_shared<EmptyVo>();
        return empty;
    }
};

}  // namespace Tessil::LudraDez
