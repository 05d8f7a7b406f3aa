#pragma once
// The application's registry by type: objects (services), handlers of values,
// producers of named objects and mediator classes, each offered under a type
// and withdrawn by disposing the offer. A miss gives absent and is never an
// error; every resolution raises an event and is counted.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/String.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/base/EventArgs.h"
#include "framework/core/types/Object.h"
#include "framework/reactive/DezEvents.h"
#include "framework/reactive/Disposables.h"

namespace Tessil::Dez::Mapping {

inline constexpr const char* TessilNamespace = "Tessil.Dez.Mapping";

// "Ns::Class" of a C++ type, dotted ("Ns.Class").
std::string DezTypeFullName(const std::type_info& type);
std::string DezTypeFullName(std::type_index type);

// A mapper key: the identity of a C++ type, its names and, for the untyped
// offer, a test whether an object is one.
class DezType {
public:
    template <class T>
    static const DezType& Of() {
        static const DezType t(typeid(T), &DezType::CastTo<T>);
        return t;
    }

    // The descriptor of an object's own class, known only at run time: an
    // object is one when it is of exactly that class.
    static const DezType& OfRuntime(const std::type_info& type);

    std::type_index Id() const noexcept { return _id; }
    const std::string& Name() const noexcept { return _name; }
    const std::string& FullName() const noexcept { return _fullName; }
    // The object as a pointer to this type (as void), or null when it is none.
    std::shared_ptr<void> FromObject(const std::shared_ptr<Object>& o) const;

    friend bool operator==(const DezType& a, const DezType& b) noexcept { return a._id == b._id; }

private:
    using Cast = std::shared_ptr<void> (*)(const std::shared_ptr<Object>&);
    DezType(const std::type_info& t, Cast cast);
    template <class T>
    static std::shared_ptr<void> CastTo(const std::shared_ptr<Object>& o) {
        if constexpr (std::is_polymorphic_v<T>) {
            return std::dynamic_pointer_cast<T>(o);
        } else {
            return nullptr;
        }
    }

    std::type_index _id;
    std::string _name;
    std::string _fullName;
    Cast _cast;
};

class DezMapper;

template <class T>
class IDezHandler {
public:
    virtual ~IDezHandler() = default;
    virtual void Handle(const std::shared_ptr<T>& value) = 0;
};

template <class T>
class IDezProducer {
public:
    virtual ~IDezProducer() = default;
    virtual std::shared_ptr<T> Produce(const String& name) = 0;
    virtual bool Recycle(const String& name, const std::shared_ptr<T>& product) = 0;
};

template <class T>
class IDezMediator {
public:
    virtual ~IDezMediator() = default;
    virtual void InitializeTarget(const std::shared_ptr<DezMapper>& mapper, const std::shared_ptr<T>& target) = 0;
};

// Receives the mapper an object is offered to.
class IUseDezMapper {
public:
    virtual ~IUseDezMapper() = default;
    virtual void SetMapper(const std::shared_ptr<DezMapper>& mapper) = 0;
};

// An external resolver: answers with an object of the type, or nothing.
class IDezServiceProvider {
public:
    virtual ~IDezServiceProvider() = default;
    virtual std::shared_ptr<Object> GetService(const DezType& type) = 0;
};

enum class DezMappingMode : int32_t { External = 0, Preset = 1, Singleton = 2, Instance = 3 };

class DezNameRecord {
public:
    // An absent or empty name is an absent-argument error.
    explicit DezNameRecord(String name);
    const String& Name() const noexcept { return _name; }
    int32_t CounterSuccess = 0;
    int32_t CounterFailed = 0;
    void Increase(bool success) { ++(success ? CounterSuccess : CounterFailed); }

private:
    String _name;
};

// An info's key: the offered object (preset) or the implementing type.
struct DezMappingKey {
    const void* Object = nullptr;
    std::type_index Type = typeid(void);
    friend bool operator==(const DezMappingKey& a, const DezMappingKey& b) noexcept {
        return a.Object == b.Object && a.Type == b.Type;
    }
};
struct DezMappingKeyHash {
    std::size_t operator()(const DezMappingKey& k) const noexcept {
        return std::hash<const void*>()(k.Object) ^ (k.Type.hash_code() * 31);
    }
};

class DezMappingInfo {
public:
    using Factory = std::function<std::shared_ptr<void>()>;

    // Preset: the offered object (as the requested type) and its runtime type.
    DezMappingInfo(std::shared_ptr<void> presetObject, std::type_index runtimeType);
    // Singleton or instance of a type made by the factory.
    DezMappingInfo(std::type_index implementType, Factory factory, bool singleton);
    // External: counts resolutions made outside the tables.
    explicit DezMappingInfo(std::type_index requestType);

    std::type_index ImplementType() const noexcept { return _implementType; }
    DezMappingMode MappingMode() const noexcept { return _mode; }
    const std::shared_ptr<void>& PresetObject() const noexcept { return _preset; }
    const std::shared_ptr<void>& SingletonObject() const noexcept { return _singleton; }
    int32_t Counter() const noexcept { return _counter; }
    int32_t NewCounter() const noexcept { return _newCounter; }
    DezMappingKey Key() const noexcept;

    // Counts, then yields by mode (the preset object, the kept or a new
    // object, or nothing for the external info).
    std::shared_ptr<void> Resolve();
    void IncreaseCounter() noexcept { ++_counter; }
    // Ignores an absent or empty name.
    void AddName(const String& name, bool success);
    const std::vector<std::shared_ptr<DezNameRecord>>& ResolvedNames() const noexcept { return _names; }
    // "[External]", else the full name of the implementing type.
    std::string ToString() const;

private:
    std::type_index _implementType;
    DezMappingMode _mode;
    std::shared_ptr<void> _preset;
    std::shared_ptr<void> _singleton;
    Factory _factory;
    int32_t _counter = 0;
    int32_t _newCounter = 0;
    std::vector<std::shared_ptr<DezNameRecord>> _names;
};

class DezMappingCollection {
public:
    using Filter = std::function<bool(const DezMappingInfo&)>;

    explicit DezMappingCollection(const DezType* requestType, Filter filter = nullptr);

    const DezType& RequestType() const noexcept { return *_requestType; }
    // Sorted add: Instance infos first, then Singleton, then Preset, the
    // earliest first within a mode.
    void Add(const std::shared_ptr<DezMappingInfo>& info);
    bool Remove(const DezMappingKey& key);
    bool Contains(const DezMappingKey& key) const { return _index.count(key) != 0; }
    // The first info that passes the filter.
    std::shared_ptr<DezMappingInfo> First() const;
    // The infos that pass the filter, then the external info when there is one.
    std::vector<std::shared_ptr<DezMappingInfo>> Infos() const;
    std::shared_ptr<DezMappingInfo> IncreaseExternalResolved();

private:
    const DezType* _requestType;
    std::vector<std::shared_ptr<DezMappingInfo>> _infos;
    std::unordered_map<DezMappingKey, std::shared_ptr<DezMappingInfo>, DezMappingKeyHash> _index;
    std::shared_ptr<DezMappingInfo> _external;
    Filter _filter;
};

class DezMapperEventArgs : public EventArgsBase {
public:
    DezMapperEventArgs(const DezType* requestType, std::type_index resolvedType)
        : RequestType(requestType), ResolvedType(resolvedType) {}
    const DezType* RequestType;
    std::type_index ResolvedType;
};
class DezMapperHandlerEventArgs : public DezMapperEventArgs {
public:
    DezMapperHandlerEventArgs(const DezType* requestType, std::type_index resolvedType, std::shared_ptr<void> requestObject)
        : DezMapperEventArgs(requestType, resolvedType), RequestObject(std::move(requestObject)) {}
    std::shared_ptr<void> RequestObject;
};
class DezMapperProducerEventArgs : public DezMapperEventArgs {
public:
    DezMapperProducerEventArgs(const DezType* requestType, std::type_index resolvedType, String name,
                               std::shared_ptr<void> product)
        : DezMapperEventArgs(requestType, resolvedType), Name(std::move(name)), ProductObject(std::move(product)) {}
    String Name;
    std::shared_ptr<void> ProductObject;
};
class DezMapperAssemblerEventArgs : public DezMapperEventArgs {
public:
    using DezMapperEventArgs::DezMapperEventArgs;
};
// A value handed to Handle, before its handler (if any) runs: every handed
// value in order, taken or not. The value as an Object when its type is one.
class DezMapperHandedEventArgs : public EventArgsBase {
public:
    DezMapperHandedEventArgs(const DezType* requestType, std::shared_ptr<Object> value, bool handled)
        : RequestType(requestType), Value(std::move(value)), Handled(handled) {}
    const DezType* RequestType;
    std::shared_ptr<Object> Value;
    bool Handled;
};
class DezMapperUnsolvedEventArgs : public EventArgsBase {
public:
    explicit DezMapperUnsolvedEventArgs(const DezType* requestType) : RequestType(requestType) {}
    const DezType* RequestType;
};

namespace detail {
template <class T>
std::type_index RuntimeTypeOf(const T& obj) {
    if constexpr (std::is_polymorphic_v<T>) {
        return std::type_index(typeid(obj));
    } else {
        return std::type_index(typeid(T));
    }
}
}  // namespace detail

template <class T>
class DezMediatorSequence;

class DezMapper : public Object, public std::enable_shared_from_this<DezMapper> {
    TESSIL_CLASS(DezMapper, Object)

    DezMapper() : DezMapper(false) {}
    static const std::shared_ptr<DezMapper>& Global();
    // What the global mapper holds under T; none without a global mapper.
    template <class T>
    static std::shared_ptr<T> GlobalGet() {
        const auto& mapper = Global();
        return mapper ? mapper->template Get<T>() : nullptr;
    }
    // Tests only: replaces the global mapper with a fresh one; the old one
    // drops everything offered to it.
    static void ResetGlobalForTests();

    String GetName() const override { return _global ? String("Global DezMapper") : Object::GetName(); }

    void AddResolver(std::shared_ptr<IDezServiceProvider> resolver) {
        if (!resolver) throw ArgumentNullException("resolver");
        _resolvers.push_back(std::move(resolver));
    }

    // Offers an object under a type it must be an instance of.
    std::shared_ptr<IDisposable> Provide(const DezType* type, const std::shared_ptr<Object>& value);
    // Offers an object under its own most derived class (modules and views
    // offering themselves), so Get<ThatClass>() finds it.
    std::shared_ptr<IDisposable> ProvideAsOwnType(const std::shared_ptr<Object>& value) {
        if (!value) throw ArgumentNullException("value");
        const Object& o = *value;
        return Provide(&DezType::OfRuntime(typeid(o)), value);
    }
    template <class T>
    std::shared_ptr<IDisposable> Provide(const std::shared_ptr<T>& value) {
        if (!value) throw ArgumentNullException("value");
        return Offer(_objects, DezType::Of<T>(), value, detail::RuntimeTypeOf(*value), UseMapperOf(value));
    }
    template <class T>
    std::shared_ptr<IDisposable> ProvideHandler(const std::shared_ptr<IDezHandler<T>>& handler) {
        if (!handler) throw ArgumentNullException("handler");
        return Offer(_handlers, DezType::Of<T>(), handler, detail::RuntimeTypeOf(*handler), UseMapperOf(handler));
    }
    template <class T>
    std::shared_ptr<IDisposable> ProvideProducer(const std::shared_ptr<IDezProducer<T>>& producer) {
        if (!producer) throw ArgumentNullException("producer");
        return Offer(_producers, DezType::Of<T>(), producer, detail::RuntimeTypeOf(*producer), UseMapperOf(producer));
    }
    // Each resolution makes a new TMediator with its default constructor.
    template <class T, class TMediator>
    std::shared_ptr<IDisposable> ProvideMediator() {
        static_assert(std::is_base_of_v<IDezMediator<T>, TMediator>);
        const std::type_index type(typeid(TMediator));
        if (_disabled.count(type)) return EmptyDisposable::Empty();
        auto& collection = CollectionOf(_mediators, DezType::Of<T>());
        const DezMappingKey key{nullptr, type};
        if (!collection->Contains(key))
            collection->Add(std::make_shared<DezMappingInfo>(
                type, [] { return std::static_pointer_cast<void>(std::static_pointer_cast<IDezMediator<T>>(std::make_shared<TMediator>())); },
                false));
        std::weak_ptr<DezMappingCollection> weak = collection;
        return std::make_shared<DisposableAction>([weak, key] {
            if (auto c = weak.lock()) c->Remove(key);
        });
    }
    // T is never provided nor resolved from now on.
    template <class T>
    void DoNotProvide() {
        _disabled.insert(std::type_index(typeid(T)));
    }

    template <class T>
    std::shared_ptr<T> Get() {
        std::shared_ptr<DezMappingInfo> info;
        std::type_index resolved = typeid(void);
        auto obj = std::static_pointer_cast<T>(Resolve<T>(_objects, true, info, resolved));
        if (obj) {
            ObjectResolved.Raise(this, [&] { return DezMapperEventArgs(&DezType::Of<T>(), resolved); });
        } else {
            ObjectUnsolved.Raise(this, [&] { return DezMapperUnsolvedEventArgs(&DezType::Of<T>()); });
        }
        return obj;
    }
    // One handler: the earliest offered one that is not disabled, else a fallback.
    template <class T>
    void Handle(const std::shared_ptr<T>& value) {
        if (!value) throw ArgumentNullException("value");
        std::shared_ptr<DezMappingInfo> info;
        std::type_index resolved = typeid(void);
        auto handler = std::static_pointer_cast<IDezHandler<T>>(Resolve<IDezHandler<T>>(_handlers, true, info, resolved, &DezType::Of<T>()));
        // Built only when somebody watches.
        ValueHanded.Raise(this, [&] {
            std::shared_ptr<Object> object;
            if constexpr (std::is_base_of_v<Object, T>) object = value;
            return DezMapperHandedEventArgs(&DezType::Of<T>(), std::move(object), handler != nullptr);
        });
        if (!handler) {
            HandlerUnsolved.Raise(this, [&] { return DezMapperUnsolvedEventArgs(&DezType::Of<T>()); });
            return;
        }
        HandlerResolved.Raise(this, [&] { return DezMapperHandlerEventArgs(&DezType::Of<T>(), resolved, value); });
        handler->Handle(value);
    }
    template <class T>
    std::shared_ptr<T> Produce(const String& name = String()) {
        std::shared_ptr<DezMappingInfo> info;
        std::type_index resolved = typeid(void);
        auto producer =
            std::static_pointer_cast<IDezProducer<T>>(Resolve<IDezProducer<T>>(_producers, true, info, resolved, &DezType::Of<T>()));
        std::shared_ptr<T> product = producer ? producer->Produce(name) : nullptr;
        if (product) {
            info->AddName(name, true);
            ProducerResolved.Raise(this, [&] { return DezMapperProducerEventArgs(&DezType::Of<T>(), resolved, name, product); });
            return product;
        }
        if (info) info->AddName(name, false);
        ProducerUnsolved.Raise(this, [&] { return DezMapperUnsolvedEventArgs(&DezType::Of<T>()); });
        return nullptr;
    }
    // Only the table: no resolvers, no environment.
    template <class T>
    std::shared_ptr<IDezMediator<T>> GetMediator(const std::shared_ptr<T>& target) {
        std::shared_ptr<DezMappingInfo> info;
        std::type_index resolved = typeid(void);
        auto m = std::static_pointer_cast<IDezMediator<T>>(Resolve<IDezMediator<T>>(_mediators, false, info, resolved, &DezType::Of<T>()));
        if (!m) {
            MediatorUnsolved.Raise(this, [&] { return DezMapperUnsolvedEventArgs(&DezType::Of<T>()); });
            return nullptr;
        }
        MediatorResolved.Raise(this, [&] { return DezMapperEventArgs(&DezType::Of<T>(), resolved); });
        m->InitializeTarget(shared_from_this(), target);
        return m;
    }
    // Lazy: each step makes, announces and initialises one mediator; every
    // pass makes new ones.
    template <class T>
    DezMediatorSequence<T> GetMediators(const std::shared_ptr<T>& target);

    std::vector<std::type_index> DisabledTypes() const { return {_disabled.begin(), _disabled.end()}; }
    std::vector<std::shared_ptr<DezMappingCollection>> ObjectTypes() const { return List(_objects); }
    std::vector<std::shared_ptr<DezMappingCollection>> HandlerTypes() const { return List(_handlers); }
    std::vector<std::shared_ptr<DezMappingCollection>> ProducerTypes() const { return List(_producers); }
    std::vector<std::shared_ptr<DezMappingCollection>> AssemblerTypes() const { return List(_assemblers); }
    std::vector<std::shared_ptr<DezMappingCollection>> MediatorTypes() const { return List(_mediators); }

    DezSyncEvent<DezMapperEventArgs> ObjectResolved;
    DezSyncEvent<DezMapperEventArgs> MediatorResolved;
    DezSyncEvent<DezMapperHandlerEventArgs> HandlerResolved;
    DezSyncEvent<DezMapperProducerEventArgs> ProducerResolved;
    DezSyncEvent<DezMapperAssemblerEventArgs> AssemblerResolved;
    // Every value handed to Handle, in order, whether a handler took it or not.
    DezSyncEvent<DezMapperHandedEventArgs> ValueHanded;
    DezSyncEvent<DezMapperUnsolvedEventArgs> ObjectUnsolved;
    DezSyncEvent<DezMapperUnsolvedEventArgs> HandlerUnsolved;
    DezSyncEvent<DezMapperUnsolvedEventArgs> ProducerUnsolved;
    DezSyncEvent<DezMapperUnsolvedEventArgs> MediatorUnsolved;

private:
    template <class T>
    friend class DezMediatorSequence;

    // Collections in the order their types were first offered.
    struct Table {
        std::unordered_map<std::type_index, std::shared_ptr<DezMappingCollection>> byType;
        std::vector<std::shared_ptr<DezMappingCollection>> order;
    };

    explicit DezMapper(bool global) : _global(global) {}

    static std::vector<std::shared_ptr<DezMappingCollection>> List(const Table& t) { return t.order; }
    std::shared_ptr<DezMappingCollection>& CollectionOf(Table& table, const DezType& type);
    std::shared_ptr<DezMappingCollection> FindCollection(const Table& table, const DezType& type) const;
    template <class P>
    static IUseDezMapper* UseMapperOf(const std::shared_ptr<P>& p) {
        if constexpr (std::is_polymorphic_v<P>) {
            return dynamic_cast<IUseDezMapper*>(p.get());
        } else {
            return nullptr;
        }
    }
    std::shared_ptr<IDisposable> Offer(Table& table, const DezType& type, std::shared_ptr<void> value,
                                       std::type_index runtimeType, IUseDezMapper* useMapper);
    bool Disabled(std::type_index t) const { return _disabled.count(t) != 0; }

    // The first info of the table's collection for the key type; then the
    // resolvers and the environment (when asked) for an object of TImplement.
    template <class TImplement>
    std::shared_ptr<void> Resolve(Table& table, bool fallbacks, std::shared_ptr<DezMappingInfo>& info,
                                  std::type_index& resolved, const DezType* keyType = nullptr) {
        const DezType& key = keyType ? *keyType : DezType::Of<TImplement>();
        auto collection = FindCollection(table, key);
        if (collection) {
            info = collection->First();
            if (info) {
                if (auto obj = info->Resolve()) {
                    resolved = info->ImplementType();
                    return obj;
                }
            }
        }
        if (!fallbacks) return nullptr;
        const DezType& implement = DezType::Of<TImplement>();
        for (const auto& r : std::vector<std::shared_ptr<IDezServiceProvider>>(_resolvers)) {
            auto answer = r->GetService(implement);
            if (!answer) continue;
            auto obj = implement.FromObject(answer);
            const std::type_index runtime = detail::RuntimeTypeOf(*answer);
            if (!obj || Disabled(runtime)) continue;
            info = CountExternal(collection, key);
            resolved = runtime;
            return obj;
        }
        if (_environmentFallback) {
            auto service = Environment::GetService(typeid(TImplement));
            if (service && !Disabled(std::type_index(typeid(TImplement)))) {
                info = CountExternal(collection, key);
                resolved = typeid(TImplement);
                return service;
            }
        }
        return nullptr;
    }
    std::shared_ptr<DezMappingInfo> CountExternal(const std::shared_ptr<DezMappingCollection>& collection,
                                                  const DezType& key);

    bool _global = false;
    std::unordered_set<std::type_index> _disabled;
    Table _objects, _handlers, _producers, _assemblers, _mediators;
    std::vector<std::shared_ptr<IDezServiceProvider>> _resolvers;
    bool _environmentFallback = true;
};

// The lazy sequence of GetMediators: an input range; each increment makes the
// next mediator.
template <class T>
class DezMediatorSequence {
public:
    DezMediatorSequence(std::shared_ptr<DezMapper> mapper, std::shared_ptr<T> target,
                        std::vector<std::shared_ptr<DezMappingInfo>> infos)
        : _mapper(std::move(mapper)), _target(std::move(target)), _infos(std::move(infos)) {}

    class iterator {
    public:
        using value_type = std::shared_ptr<IDezMediator<T>>;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        const value_type& operator*() const noexcept { return _current; }
        iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        friend bool operator==(const iterator& a, const iterator& b) noexcept {
            return a._seq == b._seq && (a._seq == nullptr || a._pos == b._pos);
        }

    private:
        friend class DezMediatorSequence;
        explicit iterator(DezMediatorSequence* seq) : _seq(seq) { Advance(); }
        void Advance() {
            _current = nullptr;
            while (_seq && _pos < _seq->_infos.size()) {
                auto& info = _seq->_infos[_pos++];
                auto obj = info->Resolve();
                if (!obj) continue;
                _current = std::static_pointer_cast<IDezMediator<T>>(obj);
                _seq->_mapper->MediatorResolved.Raise(_seq->_mapper.get(), [&] {
                    return DezMapperEventArgs(&DezType::Of<T>(), info->ImplementType());
                });
                _current->InitializeTarget(_seq->_mapper, _seq->_target);
                return;
            }
            _seq = nullptr;
            _pos = 0;
        }
        DezMediatorSequence* _seq = nullptr;
        std::size_t _pos = 0;
        value_type _current;
    };

    iterator begin() { return iterator(this); }
    iterator end() { return iterator(); }

private:
    std::shared_ptr<DezMapper> _mapper;
    std::shared_ptr<T> _target;
    std::vector<std::shared_ptr<DezMappingInfo>> _infos;
};

template <class T>
DezMediatorSequence<T> DezMapper::GetMediators(const std::shared_ptr<T>& target) {
    auto collection = FindCollection(_mediators, DezType::Of<T>());
    return DezMediatorSequence<T>(shared_from_this(), target,
                                  collection ? collection->Infos() : std::vector<std::shared_ptr<DezMappingInfo>>());
}

}  // namespace Tessil::Dez::Mapping
