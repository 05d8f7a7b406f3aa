#pragma once
// Listener chains at the engine's edge: the UI operators start a chain at a
// widget's event, the apply stages end one at a scene object or a widget.
//
// Ownership as in every chain: the widget's event list holds its operator
// (through the handler), the source holds its apply stage (through the
// stage's receiver); operators and stages hold their widget or object only
// by a handle, so a destroyed target is simply no longer touched.
#include <cstdint>
#include <memory>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/core/types/Value.h"
#include "framework/ludra/ButtonHelper.h"
#include "framework/reactive/DezListeners.h"
#include "platform/engine/Widgets.h"

namespace Tessil::LudraDez::Operators {

// One widget event as a source. The operator is its own handle: disposing
// what any Subscribe returned ends every subscription.
template <class TWidget, class TValue, class... EventArgs>
class WidgetEventOperator : public Dez::IDezListener<TValue>,
                            public std::enable_shared_from_this<WidgetEventOperator<TWidget, TValue, EventArgs...>> {
public:
    std::shared_ptr<Dez::IDezHandle> Subscribe(Delegate<void(TValue)> callback) override {
        if (callback) _callBack.Add(std::move(callback));
        return this->shared_from_this();
    }
    // A widget event has no current value.
    std::shared_ptr<Dez::IDezHandle> Push() override { return this->shared_from_this(); }
    // Forgets every callback and leaves the widget's event.
    void Dispose() override {
        _callBack.Clear();
        const auto id = _handlerId;
        _handlerId = 0;
        if (auto w = _widget.Lock(); w && id) EventOf(*w).Remove(id);
    }

    std::shared_ptr<TWidget> Widget() const { return _widget.Lock(); }

protected:
    using Event = EventList<EventArgs...>;

    explicit WidgetEventOperator(const std::shared_ptr<TWidget>& widget) : _widget(widget) {
        if (!widget) throw ArgumentException();
    }
    virtual Event& EventOf(TWidget& widget) const = 0;
    virtual TValue ValueOf(TWidget& widget, EventArgs... args) const = 0;

    // Joins the widget's event; called once the operator is shared.
    void Attach() {
        auto w = _widget.Lock();
        if (!w) return;
        auto self = this->shared_from_this();
        _handlerId = EventOf(*w).Add([self](EventArgs... args) { self->OnEvent(args...); });
    }

private:
    void OnEvent(EventArgs... args) {
        if (_callBack.Empty()) return;
        auto w = _widget.Lock();
        if (!w) return;
        _callBack.Deliver(ValueOf(*w, args...));
    }

    Platform::Handle<TWidget> _widget;
    uint64_t _handlerId = 0;
    Dez::Operators::CallbackList<TValue> _callBack;
};

// Clicks of a button, as the name of the button's scene object.
class ButtonClick final : public WidgetEventOperator<Platform::Button, Value> {
public:
    static std::shared_ptr<ButtonClick> Create(const std::shared_ptr<Platform::Button>& button) {
        std::shared_ptr<ButtonClick> r(new ButtonClick(button));
        r->Attach();
        return r;
    }

private:
    explicit ButtonClick(const std::shared_ptr<Platform::Button>& button) : WidgetEventOperator(button) {}
    Event& EventOf(Platform::Button& b) const override { return b.OnClick; }
    Value ValueOf(Platform::Button& b) const override {
        return b.Owner() ? Value(b.Owner()->NameText()) : Value();
    }
};

// Option changes of a drop-down, as the new option index.
class DropdownChanged final : public WidgetEventOperator<Platform::Dropdown, int32_t, int32_t> {
public:
    static std::shared_ptr<DropdownChanged> Create(const std::shared_ptr<Platform::Dropdown>& dropdown) {
        std::shared_ptr<DropdownChanged> r(new DropdownChanged(dropdown));
        r->Attach();
        return r;
    }

private:
    explicit DropdownChanged(const std::shared_ptr<Platform::Dropdown>& d) : WidgetEventOperator(d) {}
    Event& EventOf(Platform::Dropdown& d) const override { return d.OnValueChanged; }
    int32_t ValueOf(Platform::Dropdown&, int32_t index) const override { return index; }
};

// Changes of a toggle, as its new on/off state.
class ToggleClick final : public WidgetEventOperator<Platform::Toggle, bool, bool> {
public:
    static std::shared_ptr<ToggleClick> Create(const std::shared_ptr<Platform::Toggle>& toggle) {
        std::shared_ptr<ToggleClick> r(new ToggleClick(toggle));
        r->Attach();
        return r;
    }

private:
    explicit ToggleClick(const std::shared_ptr<Platform::Toggle>& t) : WidgetEventOperator(t) {}
    Event& EventOf(Platform::Toggle& t) const override { return t.OnValueChanged; }
    bool ValueOf(Platform::Toggle&, bool on) const override { return on; }
};

// ---- apply stages: each value sets the target; nothing is passed on, so
// callbacks subscribed to a stage are never called.

namespace detail {
template <class T>
void RequireTarget(const std::shared_ptr<T>& target) {
    if (!target || !target->IsAlive()) throw ArgumentNullException();
}
}  // namespace detail

template <class T>
class ApplyActive final : public Dez::Operators::DezListenerBase<T, T> {
public:
    static std::shared_ptr<ApplyActive> Create(const std::shared_ptr<Dez::IDezListener<T>>& source,
                                               const std::shared_ptr<Platform::SceneObject>& obj,
                                               Delegate<bool(T)> activeFunc) {
        std::shared_ptr<ApplyActive> r(new ApplyActive(source, obj, std::move(activeFunc)));
        r->Attach(&ApplyActive::OnValue);
        return r;
    }

private:
    ApplyActive(const std::shared_ptr<Dez::IDezListener<T>>& source, const std::shared_ptr<Platform::SceneObject>& obj,
                Delegate<bool(T)> f)
        : Dez::Operators::DezListenerBase<T, T>(source), _target(obj), _func(std::move(f)) {
        detail::RequireTarget(obj);
        if (!_func) throw ArgumentNullException();
    }
    void OnValue(T v) {
        const bool active = _func(std::move(v));
        if (auto o = _target.Lock()) o->SetActive(active);
    }
    Platform::Handle<Platform::SceneObject> _target;
    Delegate<bool(T)> _func;
};

template <class T>
class ApplyColor final : public Dez::Operators::DezListenerBase<T, T> {
public:
    static std::shared_ptr<ApplyColor> Create(const std::shared_ptr<Dez::IDezListener<T>>& source,
                                              const std::shared_ptr<Platform::Graphic>& graphic,
                                              Delegate<Platform::Color(T)> colorFunc) {
        std::shared_ptr<ApplyColor> r(new ApplyColor(source, graphic, std::move(colorFunc)));
        r->Attach(&ApplyColor::OnValue);
        return r;
    }

private:
    ApplyColor(const std::shared_ptr<Dez::IDezListener<T>>& source, const std::shared_ptr<Platform::Graphic>& graphic,
               Delegate<Platform::Color(T)> f)
        : Dez::Operators::DezListenerBase<T, T>(source), _target(graphic), _func(std::move(f)) {
        detail::RequireTarget(graphic);
        if (!_func) throw ArgumentNullException();
    }
    void OnValue(T v) {
        const Platform::Color c = _func(std::move(v));
        if (auto g = _target.Lock()) g->GraphicColor = c;
    }
    Platform::Handle<Platform::Graphic> _target;
    Delegate<Platform::Color(T)> _func;
};

template <class T>
class ApplyEnabled final : public Dez::Operators::DezListenerBase<T, T> {
public:
    static std::shared_ptr<ApplyEnabled> Create(const std::shared_ptr<Dez::IDezListener<T>>& source,
                                                const std::shared_ptr<Platform::Selectable>& widget,
                                                Delegate<bool(T)> enabledFunc) {
        std::shared_ptr<ApplyEnabled> r(new ApplyEnabled(source, widget, std::move(enabledFunc)));
        r->Attach(&ApplyEnabled::OnValue);
        return r;
    }

private:
    ApplyEnabled(const std::shared_ptr<Dez::IDezListener<T>>& source, const std::shared_ptr<Platform::Selectable>& widget,
                 Delegate<bool(T)> f)
        : Dez::Operators::DezListenerBase<T, T>(source), _target(widget), _func(std::move(f)) {
        detail::RequireTarget(widget);
        if (!_func) throw ArgumentNullException();
    }
    void OnValue(T v) {
        const bool enabled = _func(std::move(v));
        if (auto w = _target.Lock()) ButtonHelper::SetEnabledWithEffect(*w, enabled);
    }
    Platform::Handle<Platform::Selectable> _target;
    Delegate<bool(T)> _func;
};

template <class T>
class ApplyText final : public Dez::Operators::DezListenerBase<T, T> {
public:
    static std::shared_ptr<ApplyText> Create(const std::shared_ptr<Dez::IDezListener<T>>& source,
                                             const std::shared_ptr<Platform::Text>& text, Delegate<String(T)> textFunc) {
        std::shared_ptr<ApplyText> r(new ApplyText(source, text, std::move(textFunc)));
        r->Attach(&ApplyText::OnValue);
        return r;
    }

private:
    ApplyText(const std::shared_ptr<Dez::IDezListener<T>>& source, const std::shared_ptr<Platform::Text>& text,
              Delegate<String(T)> f)
        : Dez::Operators::DezListenerBase<T, T>(source), _target(text), _func(std::move(f)) {
        detail::RequireTarget(text);
        if (!_func) throw ArgumentNullException();
    }
    void OnValue(T v) {
        const String s = _func(std::move(v));
        if (auto t = _target.Lock()) t->Content = s.IsNull() ? std::string() : s.str();
    }
    Platform::Handle<Platform::Text> _target;
    Delegate<String(T)> _func;
};

}  // namespace Tessil::LudraDez::Operators
