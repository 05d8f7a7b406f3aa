#pragma once
// Objects that talk to the mapper and keep every offer they make in one
// collector, so destroying them withdraws all of it: the shortcuts (for the
// scene behaviours too), the mapper-bound base of modules and mediators, and
// the mediator base.
#include <memory>
#include <utility>

#include "framework/core/helpers/DisposeCollector.h"
#include "framework/reactive/DezMapper.h"

namespace Tessil::Dez::Mapping {

// The mapper operations of an owner with a collector. Offers add their
// disposables to `listeners` (made when absent); refused offers add the
// shared empty disposable.
class DezMapperShortcuts {
public:
    template <class T>
    static std::shared_ptr<T> Get(DezMapper& mapper) {
        return mapper.Get<T>();
    }
    template <class T, class F>
    static void Do(DezMapper& mapper, F&& callback) {
        if (auto t = mapper.Get<T>()) callback(t);
    }
    template <class T>
    static void Handle(DezMapper& mapper, const std::shared_ptr<T>& value) {
        mapper.Handle<T>(value);
    }
    template <class T>
    static std::shared_ptr<T> Produce(DezMapper& mapper, const String& name = String()) {
        return mapper.Produce<T>(name);
    }
    template <class T>
    static void Provide(DezMapper& mapper, DisposeCollectorPtr& listeners, const std::shared_ptr<T>& value) {
        auto d = mapper.Provide<T>(value);
        listeners += d;
    }
    template <class T>
    static void ProvideHandler(DezMapper& mapper, DisposeCollectorPtr& listeners,
                               const std::shared_ptr<IDezHandler<T>>& handler) {
        auto d = mapper.ProvideHandler<T>(handler);
        listeners += d;
    }
    template <class T>
    static void ProvideProducer(DezMapper& mapper, DisposeCollectorPtr& listeners,
                                const std::shared_ptr<IDezProducer<T>>& producer) {
        auto d = mapper.ProvideProducer<T>(producer);
        listeners += d;
    }
    template <class T>
    static std::shared_ptr<IDezMediator<T>> GetMediator(DezMapper& mapper, const std::shared_ptr<T>& target) {
        return mapper.GetMediator<T>(target);
    }
    template <class T>
    static DezMediatorSequence<T> GetMediators(DezMapper& mapper, const std::shared_ptr<T>& target) {
        return mapper.GetMediators<T>(target);
    }
};

class DezMapperObject : public Object {
    TESSIL_CLASS(DezMapperObject, Object)

    DezMapperObject() : _mapper(DezMapper::Global()) {}

    // The object's own Destroy, then every offer and subscription in
    // Listeners is released and the collector forgotten.
    void Destroy() override {
        Object::Destroy();
        if (auto l = std::move(Listeners)) l->Dispose();
        Listeners = nullptr;
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return DezMapperShortcuts::Get<T>(*_mapper);
    }
    template <class T, class F>
    void Do(F&& callback) {
        DezMapperShortcuts::Do<T>(*_mapper, std::forward<F>(callback));
    }
    template <class T>
    void Handle(const std::shared_ptr<T>& value) {
        DezMapperShortcuts::Handle<T>(*_mapper, value);
    }
    template <class T>
    void Provide(const std::shared_ptr<T>& value) {
        DezMapperShortcuts::Provide<T>(*_mapper, Listeners, value);
    }
    template <class T>
    void ProvideHandler(const std::shared_ptr<IDezHandler<T>>& handler) {
        DezMapperShortcuts::ProvideHandler<T>(*_mapper, Listeners, handler);
    }
    template <class T>
    void ProvideProducer(const std::shared_ptr<IDezProducer<T>>& producer) {
        DezMapperShortcuts::ProvideProducer<T>(*_mapper, Listeners, producer);
    }

    DisposeCollectorPtr Listeners;

protected:
    const std::shared_ptr<DezMapper>& Mapper() const noexcept { return _mapper; }
    void SetMapperInternal(std::shared_ptr<DezMapper> mapper) { _mapper = std::move(mapper); }

private:
    std::shared_ptr<DezMapper> _mapper;
};

// The base of the logic objects of a view of T. The target is held weakly:
// the view owns its mediators, not the other way round.
template <class T>
class DezMediator : public DezMapperObject, public IDezMediator<T>, public virtual IDisposable {
public:
    void InitializeTarget(const std::shared_ptr<DezMapper>& mapper, const std::shared_ptr<T>& target) override {
        if (!mapper) throw ArgumentNullException("mapper");
        SetMapperInternal(mapper);
        _target = target;
        OnInitialize();
    }
    std::shared_ptr<T> Target() const { return _target.lock(); }
    bool IsDisposed() const noexcept { return _isDisposed; }

    // Once: OnDispose (the target still set), then the target is cleared.
    // The mediator's own subscriptions stay until Destroy.
    void Dispose() override {
        if (_isDisposed) return;
        _isDisposed = true;
        OnDispose();
        _target.reset();
    }
    void Destroy() override {
        Dispose();
        DezMapperObject::Destroy();
    }

protected:
    virtual void OnInitialize() {}
    virtual void OnDispose() {}

private:
    std::weak_ptr<T> _target;
    bool _isDisposed = false;
};

}  // namespace Tessil::Dez::Mapping
