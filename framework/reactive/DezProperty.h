#pragma once
// Typed data handles on one tree path. DezProperty reads and writes the tree
// every time; DezPropertyCached keeps the last value it accepted in a field,
// which is what the board and the views read every frame.
#include <memory>
#include <string>
#include <utility>

#include "framework/reactive/DezTree.h"

namespace Tessil::Dez::VirtualDom {

namespace detail {
template <class T>
std::string PropertyText(const DezPath& path, const T& value) {
    const ::Tessil::Value v = DezValueTraits<T>::ToValue(value);
    if (v.IsNone()) return path.ToString() + " = null";
    return path.ToString() + " = " + v.ToString();
}
}  // namespace detail

template <class T>
class DezProperty : public IDezProperty<T> {
public:
    // Reads the path and writes the result straight back: afterwards the path
    // holds a T and its listeners have been told, changed or not.
    DezProperty(std::shared_ptr<DezTree> model, DezPath path) : _model(std::move(model)), _path(std::move(path)) {
        Model().template SetData<T>(_path, Model().template GetData<T>(_path));
    }
    DezProperty(std::shared_ptr<DezTree> model, DezPath path, const T& initValue)
        : _model(std::move(model)), _path(std::move(path)) {
        Model().template SetData<T>(_path, initValue);
    }
    virtual ~DezProperty() = default;

    const std::shared_ptr<DezTree>& Tree() const override { return _model; }
    const DezPath& Path() const override { return _path; }

    virtual T Value() const { return Model().template GetData<T>(_path); }
    virtual void Value(const T& value) { Model().template SetData<T>(_path, value); }
    virtual void SetValueQueued(const T& value) { Model().template SetDataQueued<T>(_path, value); }
    virtual void SetValueDeep(const T& value) { Model().template SetDataDeep<T>(_path, value); }
    std::shared_ptr<IDisposable> SetComputed(Delegate<T()> getter, Delegate<void(T)> setter) {
        return Model().template SetComputedData<T>(_path, std::move(getter), std::move(setter));
    }
    void Update() { Model().UpdateData(_path); }
    virtual std::string ToString() const { return detail::PropertyText(_path, Value()); }

private:
    DezTree& Model() const {
        if (!_model) throw NullReferenceException();
        return *_model;
    }

    std::shared_ptr<DezTree> _model;
    DezPath _path;
};

template <class T>
class DezPropertyCached : public IDezProperty<T>, public virtual IDisposable {
public:
    DezPropertyCached(std::shared_ptr<DezTree> model, DezPath path) : _model(std::move(model)), _path(std::move(path)) {
        _value = Model().template GetData<T>(_path);
        Model().template SetData<T>(_path, _value);
        Listen();
    }
    DezPropertyCached(std::shared_ptr<DezTree> model, DezPath path, const T& initValue)
        : _model(std::move(model)), _path(std::move(path)) {
        _value = initValue;
        Model().template SetData<T>(_path, initValue);
        Listen();
    }
    // The handle's callback goes with it.
    ~DezPropertyCached() override {
        try {
            Dispose();
        } catch (...) {
        }
    }
    DezPropertyCached(const DezPropertyCached&) = delete;
    DezPropertyCached& operator=(const DezPropertyCached&) = delete;

    const std::shared_ptr<DezTree>& Tree() const override { return _model; }
    const DezPath& Path() const override { return _path; }

    // One field: no walk, no conversion, no event.
    const T& Value() const noexcept { return _value; }
    // The cache first, then the tree (whose notification brings the same value).
    void Value(const T& value) {
        _value = value;
        Model().template SetData<T>(_path, value);
    }
    // The cache follows when the posted write runs and is heard.
    void SetValueQueued(const T& value) { Model().template SetDataQueued<T>(_path, value); }
    void Update() { Model().UpdateData(_path); }
    // Removes exactly the callback this handle registered; the cache then
    // keeps its last value and follows only writes through the handle.
    void Dispose() override {
        if (!_receiver) return;
        _receiver->Owner = nullptr;
        auto receiver = std::move(_receiver);
        if (_model && !_path.IsAbsent()) _model->RemoveListener<T>(_path, Callback(receiver));
    }
    std::string ToString() const { return detail::PropertyText(_path, _value); }

private:
    // What the path's listener set holds: it outlives the handle only as long
    // as a dispatch in progress still has it, and does nothing then.
    struct Receiver {
        DezPropertyCached* Owner;
        void HandleCallBack(T value) {
            if (Owner) Owner->_value = std::move(value);
        }
    };
    static Delegate<void(T)> Callback(const std::shared_ptr<Receiver>& r) {
        return Delegate<void(T)>::Bind(r, &Receiver::HandleCallBack);
    }
    void Listen() {
        _receiver = std::make_shared<Receiver>(Receiver{this});
        Model().template AddDataListener<T>(_path, Callback(_receiver));
    }
    DezTree& Model() const {
        if (!_model) throw NullReferenceException();
        return *_model;
    }

    std::shared_ptr<DezTree> _model;
    DezPath _path;
    T _value{};
    std::shared_ptr<Receiver> _receiver;
};

}  // namespace Tessil::Dez::VirtualDom
