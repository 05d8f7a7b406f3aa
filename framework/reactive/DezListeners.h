#pragma once
// Push chains over the tree and over events. A chain starts at a root (a tree
// path's data, or an event) and runs through stages (filter, map, each,
// combine, writers) to subscribed callbacks.
//
// Ownership: a root is held by what feeds it (the path's listener record or
// the event's list) and holds every stage below it through its callbacks; a
// stage refers to its source weakly. So a chain runs from its construction
// until it is disposed or its root is removed by tag, whether or not anybody
// keeps its last stage, and no cycle of references ever forms.
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/reactive/DezEvents.h"
#include "framework/reactive/DezTree.h"

namespace Tessil::Dez::Operators {

using VirtualDom::DezTree;

// An ordered list of callbacks, replaced on change, so a delivery walks the
// list as it was when it began.
template <class T>
class CallbackList {
public:
    void Add(Delegate<void(T)> cb) {
        auto next = std::make_shared<List>(_list ? *_list : List());
        next->push_back(std::move(cb));
        _list = std::move(next);
    }
    void Clear() noexcept { _list = nullptr; }
    bool Empty() const noexcept { return !_list || _list->empty(); }
    void Deliver(const T& value) const {
        const std::shared_ptr<const List> snapshot = _list;
        if (!snapshot) return;
        for (const auto& cb : *snapshot) cb(value);
    }

private:
    using List = std::vector<Delegate<void(T)>>;
    std::shared_ptr<const List> _list;
};

// Delivers nothing; stands where a chain is needed but nothing can feed it.
template <class T>
class EmptyDezListener final : public IDezListener<T>, public std::enable_shared_from_this<EmptyDezListener<T>> {
public:
    static const std::shared_ptr<EmptyDezListener<T>>& Empty() {
        static const std::shared_ptr<EmptyDezListener<T>> empty = std::make_shared<EmptyDezListener<T>>();
        return empty;
    }
    std::shared_ptr<IDezHandle> Subscribe(Delegate<void(T)>) override { return this->shared_from_this(); }
    std::shared_ptr<IDezHandle> Push() override { return this->shared_from_this(); }
    void Dispose() override {}
};

template <class... Ts>
class DezListenerBase;

// One source.
template <class TSource, class TResult>
class DezListenerBase<TSource, TResult> : public IDezListener<TResult>,
                                          public std::enable_shared_from_this<DezListenerBase<TSource, TResult>> {
public:
    std::shared_ptr<IDezHandle> Subscribe(Delegate<void(TResult)> callback) override {
        if (callback) _callBack.Add(std::move(callback));
        return this->shared_from_this();
    }
    std::shared_ptr<IDezHandle> Push() override {
        if (auto s = _source.lock()) s->Push();
        return this->shared_from_this();
    }
    // Empties the callbacks, then disposes the source (down to the root).
    void Dispose() override {
        _callBack.Clear();
        if (auto s = _source.lock()) s->Dispose();
    }

protected:
    explicit DezListenerBase(const std::shared_ptr<IDezListener<TSource>>& source) : _source(source) {
        if (!source) throw ArgumentNullException();
    }
    void HandleCallBack(const TResult& result) const { _callBack.Deliver(result); }
    // Subscribes the stage's receiver to its source; called once it is shared.
    template <class Self>
    void Attach(void (Self::*receiver)(TSource)) {
        auto self = std::static_pointer_cast<Self>(this->shared_from_this());
        if (auto s = _source.lock()) s->Subscribe(Delegate<void(TSource)>::Bind(self, receiver));
    }

private:
    std::weak_ptr<IDezListener<TSource>> _source;
    CallbackList<TResult> _callBack;
};

// Two sources.
template <class TSource1, class TSource2, class TResult>
class DezListenerBase<TSource1, TSource2, TResult>
    : public IDezListener<TResult>, public std::enable_shared_from_this<DezListenerBase<TSource1, TSource2, TResult>> {
public:
    std::shared_ptr<IDezHandle> Subscribe(Delegate<void(TResult)> callback) override {
        if (callback) _callBack.Add(std::move(callback));
        return this->shared_from_this();
    }
    std::shared_ptr<IDezHandle> Push() override {
        if (auto s = _source1.lock()) s->Push();
        if (auto s = _source2.lock()) s->Push();
        return this->shared_from_this();
    }
    void Dispose() override {
        _callBack.Clear();
        if (auto s = _source1.lock()) s->Dispose();
        if (auto s = _source2.lock()) s->Dispose();
    }

protected:
    DezListenerBase(const std::shared_ptr<IDezListener<TSource1>>& source1,
                    const std::shared_ptr<IDezListener<TSource2>>& source2)
        : _source1(source1), _source2(source2) {
        if (!source1 || !source2) throw ArgumentNullException();
    }
    void HandleCallBack(const TResult& result) const { _callBack.Deliver(result); }
    template <class Self>
    void Attach(void (Self::*first)(TSource1), void (Self::*second)(TSource2)) {
        auto self = std::static_pointer_cast<Self>(this->shared_from_this());
        if (auto s = _source1.lock()) s->Subscribe(Delegate<void(TSource1)>::Bind(self, first));
        if (auto s = _source2.lock()) s->Subscribe(Delegate<void(TSource2)>::Bind(self, second));
    }

private:
    std::weak_ptr<IDezListener<TSource1>> _source1;
    std::weak_ptr<IDezListener<TSource2>> _source2;
    CallbackList<TResult> _callBack;
};

// The root on a tree path: a data listener of T registered at construction.
template <class T>
class DezTreeListener : public IDezListener<T>, public std::enable_shared_from_this<DezTreeListener<T>> {
public:
    // `accept` (may be absent) drops the values it refuses, on dispatch and on Push.
    static std::shared_ptr<DezTreeListener<T>> Create(std::shared_ptr<DezTree> tree, DezPath path, String tag = String(),
                                                      bool (*accept)(const T&) = nullptr) {
        if (!tree) throw ArgumentNullException("model");
        std::shared_ptr<DezTreeListener<T>> r(new DezTreeListener<T>(tree, std::move(path)));
        r->_accept = accept;
        tree->template AddDataListener<T>(r->_path, r->Receiver(), tag);
        return r;
    }

    std::shared_ptr<IDezHandle> Subscribe(Delegate<void(T)> callback) override {
        if (callback) _callBack.Add(std::move(callback));
        return this->shared_from_this();
    }
    // Delivers the path's current value (T's default when none).
    std::shared_ptr<IDezHandle> Push() override {
        auto self = this->shared_from_this();
        if (auto model = _model.lock()) {
            const T v = model->template GetData<T>(_path);
            if (Accept(v)) _callBack.Deliver(v);
        }
        return self;
    }
    void Dispose() override {
        _callBack.Clear();
        if (auto model = _model.lock()) model->template RemoveListener<T>(_path, Receiver());
    }

    std::shared_ptr<DezTree> Tree() const noexcept { return _model.lock(); }
    const DezPath& Path() const noexcept { return _path; }

private:
    // The tree is held weakly: it holds this root through its record.
    DezTreeListener(const std::shared_ptr<DezTree>& tree, DezPath path) : _model(tree), _path(std::move(path)) {
        if (_path.IsAbsent()) throw ArgumentNullException("path");
    }
    bool Accept(const T& v) const { return !_accept || _accept(v); }

    Delegate<void(T)> Receiver() {
        return Delegate<void(T)>::Bind(this->shared_from_this(), &DezTreeListener::HandleCallBack);
    }
    void HandleCallBack(T value) {
        if (Accept(value)) _callBack.Deliver(value);
    }

    std::weak_ptr<DezTree> _model;
    DezPath _path;
    CallbackList<T> _callBack;
    bool (*_accept)(const T&) = nullptr;
};

namespace detail {
// The element class a list must have to be a sequence of T; null for any.
template <class T>
const RuntimeClass* ElementClass() {
    if constexpr (std::is_same_v<T, Value>) {
        return nullptr;
    } else if constexpr (Tessil::Dez::detail::IsSharedObject<T>::value) {
        return &ClassOf<typename T::element_type>();
    } else if constexpr (Tessil::Dez::detail::IsDelegate<T>::value || std::is_same_v<T, std::shared_ptr<ListValue>>) {
        return nullptr;
    } else {
        return &ClassOf<T>();
    }
}
}  // namespace detail

// The filter of a sequence root: a list whose element class is T or a
// subclass (an absent list passes as absent).
template <class T>
bool IsSequenceOf(const std::shared_ptr<ListValue>& list) {
    if (!list) return true;
    const RuntimeClass* want = detail::ElementClass<T>();
    if (!want) return true;
    return list->Element && want->IsAssignableFrom(*list->Element);
}

// The root on an event: delivers each event argument (an absent value for
// the argument-less event).
template <class... Ts>
class EventListener;

template <>
class EventListener<> final : public IDezListener<Value>, public std::enable_shared_from_this<EventListener<>> {
public:
    static std::shared_ptr<EventListener<>> Create(const std::shared_ptr<IDezEvent<>>& e) {
        if (!e) throw ArgumentException();
        std::shared_ptr<EventListener<>> r(new EventListener<>(e));
        e->AddListener(r->Receiver());
        return r;
    }
    std::shared_ptr<IDezHandle> Subscribe(Delegate<void(Value)> callback) override {
        if (callback) _callBack.Add(std::move(callback));
        return shared_from_this();
    }
    // An event has no current value.
    std::shared_ptr<IDezHandle> Push() override { return shared_from_this(); }
    void Dispose() override {
        _callBack.Clear();
        if (auto e = _event.lock()) e->RemoveListener(Receiver());
    }

private:
    explicit EventListener(const std::shared_ptr<IDezEvent<>>& e) : _event(e) {}
    Delegate<void()> Receiver() { return Delegate<void()>::Bind(shared_from_this(), &EventListener::OnEvent); }
    void OnEvent() { _callBack.Deliver(Value()); }

    std::weak_ptr<IDezEvent<>> _event;
    CallbackList<Value> _callBack;
};

template <class T>
class EventListener<T> final : public IDezListener<T>, public std::enable_shared_from_this<EventListener<T>> {
public:
    static std::shared_ptr<EventListener<T>> Create(const std::shared_ptr<IDezEvent<T>>& e) {
        if (!e) throw ArgumentException();
        std::shared_ptr<EventListener<T>> r(new EventListener<T>(e));
        e->AddListener(r->Receiver());
        return r;
    }
    std::shared_ptr<IDezHandle> Subscribe(Delegate<void(T)> callback) override {
        if (callback) _callBack.Add(std::move(callback));
        return this->shared_from_this();
    }
    std::shared_ptr<IDezHandle> Push() override { return this->shared_from_this(); }
    void Dispose() override {
        _callBack.Clear();
        if (auto e = _event.lock()) e->RemoveListener(Receiver());
    }

private:
    explicit EventListener(const std::shared_ptr<IDezEvent<T>>& e) : _event(e) {}
    Delegate<void(T)> Receiver() { return Delegate<void(T)>::Bind(this->shared_from_this(), &EventListener::OnEvent); }
    void OnEvent(T value) { _callBack.Deliver(value); }

    std::weak_ptr<IDezEvent<T>> _event;
    CallbackList<T> _callBack;
};

template <class T>
class Where final : public DezListenerBase<T, T> {
public:
    static std::shared_ptr<Where<T>> Create(const std::shared_ptr<IDezListener<T>>& source, Delegate<bool(T)> predicate) {
        std::shared_ptr<Where<T>> r(new Where<T>(source, std::move(predicate)));
        r->Attach(&Where::OnValue);
        return r;
    }

private:
    Where(const std::shared_ptr<IDezListener<T>>& source, Delegate<bool(T)> predicate)
        : DezListenerBase<T, T>(source), _predicate(std::move(predicate)) {
        if (!_predicate) throw ArgumentNullException("predicate");
    }
    void OnValue(T v) {
        if (_predicate(v)) this->HandleCallBack(v);
    }
    Delegate<bool(T)> _predicate;
};

template <class TSource, class TResult>
class Select final : public DezListenerBase<TSource, TResult> {
public:
    static std::shared_ptr<Select> Create(const std::shared_ptr<IDezListener<TSource>>& source,
                                          Delegate<TResult(TSource)> selector) {
        std::shared_ptr<Select> r(new Select(source, std::move(selector)));
        r->Attach(&Select::OnValue);
        return r;
    }

private:
    Select(const std::shared_ptr<IDezListener<TSource>>& source, Delegate<TResult(TSource)> selector)
        : DezListenerBase<TSource, TResult>(source), _selector(std::move(selector)) {
        if (!_selector) throw ArgumentNullException("selector");
    }
    void OnValue(TSource v) { this->HandleCallBack(_selector(std::move(v))); }
    Delegate<TResult(TSource)> _selector;
};

template <class T>
class NotNull final : public DezListenerBase<T, T> {
    static_assert(DezValueTraits<T>::AcceptsAbsent, "NotNull filters reference kinds");

public:
    static std::shared_ptr<NotNull<T>> Create(const std::shared_ptr<IDezListener<T>>& source) {
        std::shared_ptr<NotNull<T>> r(new NotNull<T>(source));
        r->Attach(&NotNull::OnValue);
        return r;
    }

private:
    explicit NotNull(const std::shared_ptr<IDezListener<T>>& source) : DezListenerBase<T, T>(source) {}
    void OnValue(T v) {
        if (!DezValueTraits<T>::ToValue(v).IsNone()) this->HandleCallBack(v);
    }
};

// Each element of each present list, converted by the store's value rule;
// elements that are not a T are skipped.
template <class T>
class Each final : public DezListenerBase<std::shared_ptr<ListValue>, T> {
public:
    static std::shared_ptr<Each<T>> Create(const std::shared_ptr<IDezListener<std::shared_ptr<ListValue>>>& source) {
        std::shared_ptr<Each<T>> r(new Each<T>(source));
        r->Attach(&Each::OnValue);
        return r;
    }

private:
    explicit Each(const std::shared_ptr<IDezListener<std::shared_ptr<ListValue>>>& source)
        : DezListenerBase<std::shared_ptr<ListValue>, T>(source) {}
    void OnValue(std::shared_ptr<ListValue> list) {
        if (!list) return;
        for (const Value& e : list->Items)
            if (DezValueTraits<T>::Accepts(e)) this->HandleCallBack(DezValueTraits<T>::From(e));
    }
};

template <class TSource, class TResult>
class SetDataTo final : public DezListenerBase<TSource, TResult> {
public:
    static std::shared_ptr<SetDataTo> Create(const std::shared_ptr<IDezListener<TSource>>& source,
                                             std::shared_ptr<DezTree> tree, Delegate<DezPath(TSource)> pathFunc,
                                             Delegate<TResult(TSource)> dataFunc) {
        std::shared_ptr<SetDataTo> r(new SetDataTo(source, std::move(tree), std::move(pathFunc), std::move(dataFunc)));
        r->Attach(&SetDataTo::OnValue);
        return r;
    }

private:
    SetDataTo(const std::shared_ptr<IDezListener<TSource>>& source, std::shared_ptr<DezTree> tree,
              Delegate<DezPath(TSource)> pathFunc, Delegate<TResult(TSource)> dataFunc)
        : DezListenerBase<TSource, TResult>(source),
          _tree(tree),
          _pathFunc(std::move(pathFunc)),
          _dataFunc(std::move(dataFunc)) {
        if (!tree) throw ArgumentNullException("model");
        if (!_pathFunc) throw ArgumentNullException("pathFunc");
        if (!_dataFunc) throw ArgumentNullException("dataFunc");
    }
    void OnValue(TSource v) {
        const DezPath path = _pathFunc(v);
        // No path: nothing is written or delivered.
        if (path.IsAbsent()) throw NullReferenceException();
        auto tree = _tree.lock();
        if (!tree) return;  // the tree written to is gone
        const TResult data = _dataFunc(std::move(v));
        tree->template SetData<TResult>(path, data);
        this->HandleCallBack(data);
    }
    // Weakly: the tree may hold this stage through the chain's root.
    std::weak_ptr<DezTree> _tree;
    Delegate<DezPath(TSource)> _pathFunc;
    Delegate<TResult(TSource)> _dataFunc;
};

// T is an action-argument record: each value is fired as the action at the
// path, then delivered.
template <class T>
class MapActionTo final : public DezListenerBase<T, T> {
public:
    static std::shared_ptr<MapActionTo<T>> Create(const std::shared_ptr<IDezListener<T>>& source,
                                                  std::shared_ptr<DezTree> tree, DezPath path) {
        std::shared_ptr<MapActionTo<T>> r(new MapActionTo<T>(source, std::move(tree), std::move(path)));
        r->Attach(&MapActionTo::OnValue);
        return r;
    }

private:
    MapActionTo(const std::shared_ptr<IDezListener<T>>& source, std::shared_ptr<DezTree> tree, DezPath path)
        : DezListenerBase<T, T>(source), _tree(tree), _path(std::move(path)) {
        if (!tree) throw ArgumentNullException("model");
        if (_path.IsAbsent()) throw ArgumentNullException("path");
    }
    void OnValue(T v) {
        auto tree = _tree.lock();
        if (!tree) return;
        tree->DoAction(_path, std::static_pointer_cast<ActionArguments>(v));
        this->HandleCallBack(v);
    }
    std::weak_ptr<DezTree> _tree;
    DezPath _path;
};

// The latest value of each of two sources; nothing until both have delivered.
template <class T1, class T2, class TResult>
class Combine final : public DezListenerBase<T1, T2, TResult> {
public:
    static std::shared_ptr<Combine> Create(const std::shared_ptr<IDezListener<T1>>& source1,
                                           const std::shared_ptr<IDezListener<T2>>& source2,
                                           Delegate<bool(T1, T2)> predicate, Delegate<TResult(T1, T2)> selector) {
        std::shared_ptr<Combine> r(new Combine(source1, source2, std::move(predicate), std::move(selector)));
        r->Attach(&Combine::OnFirst, &Combine::OnSecond);
        return r;
    }

private:
    Combine(const std::shared_ptr<IDezListener<T1>>& source1, const std::shared_ptr<IDezListener<T2>>& source2,
            Delegate<bool(T1, T2)> predicate, Delegate<TResult(T1, T2)> selector)
        : DezListenerBase<T1, T2, TResult>(source1, source2),
          _predicate(std::move(predicate)),
          _selector(std::move(selector)) {
        if (!_selector) throw ArgumentNullException("selector");
    }
    void OnFirst(T1 v) {
        _signal1 = true;
        _value1 = std::move(v);
        Emit();
    }
    void OnSecond(T2 v) {
        _signal2 = true;
        _value2 = std::move(v);
        Emit();
    }
    void Emit() {
        if (!_signal1 || !_signal2) return;
        if (_predicate && !_predicate(_value1, _value2)) return;
        this->HandleCallBack(_selector(_value1, _value2));
    }

    Delegate<bool(T1, T2)> _predicate;
    Delegate<TResult(T1, T2)> _selector;
    bool _signal1 = false;
    bool _signal2 = false;
    T1 _value1{};
    T2 _value2{};
};

}  // namespace Tessil::Dez::Operators
