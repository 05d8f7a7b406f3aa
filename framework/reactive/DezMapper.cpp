/*
 * Keeps offers by C++ type and turns requests into objects. An offer goes through the mapper into
 * the collection for its requested type, which is created on first use, and gives back a
 * disposable that takes the entry out again by its key. A lookup takes the first info in that
 * collection that passes the filter and calls its Resolve, which counts the call and yields an
 * object according to the mode. The filter the mapper installs reads the set of disabled types at
 * query time, so disabling a type also hides infos stored earlier.
 */
#include "framework/reactive/DezMapper.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace Tessil::Dez::Mapping {

std::string DezTypeFullName(const std::type_info& type) { return DezTypeFullName(std::type_index(type)); }

std::string DezTypeFullName(std::type_index type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // When demangling fails, the raw mangled name serves instead, so the result is still usable as
    // a label.
    std::string name = status == 0 && raw ? std::string(raw) : std::string(type.name());
    // The demangler allocates its result with malloc, so it is released with free; a null pointer
    // is allowed here.
    std::free(raw);
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Both colons become one dot, also inside template arguments: "A::B<C::D>" gives
        // "A.B<C.D>". A single colon is copied unchanged.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

DezType::DezType(const std::type_info& t, Cast cast) : _id(t), _fullName(DezTypeFullName(t)), _cast(cast) {
    // The short name: the last dotted part outside template arguments.
    int depth = 0;
    // For "Ns.Box<Ns.Item>" the dot at index 2 sets start to 3, the inner dot is skipped at depth
    // 1, and the name becomes "Box<Ns.Item>". Without any dot start stays 0 and the whole name is
    // kept.
    std::size_t start = 0;
    for (std::size_t i = 0; i < _fullName.size(); ++i) {
        const char c = _fullName[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (c == '.' && depth == 0) start = i + 1;
    }
    _name = _fullName.substr(start);
}

// Descriptors are cached for the life of the process, one per class. They sit behind unique_ptr so
// their addresses survive a rehash, which matters because collections keep a plain pointer to
// their request type. The null cast marks a descriptor as run-time and selects the exact-class
// test in FromObject.
const DezType& DezType::OfRuntime(const std::type_info& type) {
    static std::mutex lock;
    static std::unordered_map<std::type_index, std::unique_ptr<DezType>> known;
    std::lock_guard<std::mutex> guard(lock);
    auto& slot = known[std::type_index(type)];
    if (!slot) slot.reset(new DezType(type, nullptr));
    return *slot;
}

std::shared_ptr<void> DezType::FromObject(const std::shared_ptr<Object>& o) const {
    if (!o) return nullptr;
    if (_cast) return _cast(o);
    // A run-time descriptor: the object of exactly this class, by its most derived address.
    const Object& ref = *o;
    if (std::type_index(typeid(ref)) != _id) return nullptr;
    // Shares ownership with o while pointing at the start of the complete object. A later static
    // cast from void to that class needs exactly this address, which can differ from the Object
    // pointer under multiple inheritance.
    return std::shared_ptr<void>(o, dynamic_cast<void*>(o.get()));
}

DezNameRecord::DezNameRecord(String name) : _name(std::move(name)) {
    if (_name.IsNullOrEmpty()) throw ArgumentNullException("name");
}

// ---- infos ------------------------------------------------------------------

DezMappingInfo::DezMappingInfo(std::shared_ptr<void> presetObject, std::type_index runtimeType)
    : _implementType(runtimeType), _mode(DezMappingMode::Preset), _preset(std::move(presetObject)) {
    if (!_preset) throw ArgumentNullException("presetObj");
}

DezMappingInfo::DezMappingInfo(std::type_index implementType, Factory factory, bool singleton)
    : _implementType(implementType),
      _mode(singleton ? DezMappingMode::Singleton : DezMappingMode::Instance),
      _factory(std::move(factory)) {
    if (!_factory) throw ArgumentNullException("implementType");
}

DezMappingInfo::DezMappingInfo(std::type_index requestType) : _implementType(requestType), _mode(DezMappingMode::External) {}

// Presets are keyed by address, so several objects of one class can sit in a collection while the
// same object cannot be entered twice. Other modes are keyed by implementing type, which allows
// one entry per class.
DezMappingKey DezMappingInfo::Key() const noexcept {
    if (_mode == DezMappingMode::Preset) return DezMappingKey{_preset.get(), typeid(void)};
    return DezMappingKey{nullptr, _implementType};
}

std::shared_ptr<void> DezMappingInfo::Resolve() {
    ++_counter;
    switch (_mode) {
        case DezMappingMode::Instance: {
            // Counted before the factory runs, so an attempt that throws or yields null is
            // included.
            ++_newCounter;
            auto made = _factory();
            if (!made) throw InvalidCastException();
            return made;
        }
        case DezMappingMode::Singleton:
            // The object is made on the first request and kept. If the factory yields null,
            // nothing is kept and the next call tries again.
            if (_singleton) return _singleton;
            ++_newCounter;
            _singleton = _factory();
            if (!_singleton) throw InvalidCastException();
            return _singleton;
        case DezMappingMode::Preset:
            return _preset;
        default:
            return nullptr;
    }
}

// Keeps one record per distinct name, with successes and failures counted separately on it.
void DezMappingInfo::AddName(const String& name, bool success) {
    if (name.IsNullOrEmpty()) return;
    for (auto& r : _names) {
        if (r->Name() == name) {
            r->Increase(success);
            return;
        }
    }
    _names.push_back(std::make_shared<DezNameRecord>(name));
    _names.back()->Increase(success);
}

std::string DezMappingInfo::ToString() const {
    if (_mode == DezMappingMode::External) return "[External]";
    return DezTypeFullName(_implementType);
}

// ---- collections ------------------------------------------------------------

DezMappingCollection::DezMappingCollection(const DezType* requestType, Filter filter)
    : _requestType(requestType), _filter(std::move(filter)) {
    if (!requestType) throw ArgumentNullException("requestType");
}

void DezMappingCollection::Add(const std::shared_ptr<DezMappingInfo>& info) {
    if (!info) throw ArgumentNullException("info");
    const DezMappingMode mode = info->MappingMode();
    if (mode == DezMappingMode::Preset && !info->PresetObject()) throw NullReferenceException("PresetObject");
    // External infos are refused here; the collection holds its own one apart from the sorted list
    // and the index.
    if (mode != DezMappingMode::Preset && mode != DezMappingMode::Singleton && mode != DezMappingMode::Instance)
        throw InvalidOperationException();
    const DezMappingKey key = info->Key();
    if (_index.count(key)) throw InvalidOperationException("Object exist.");
    // Skips infos whose mode value is higher or equal. With modes 3, 3, 1 stored, a new 2 passes
    // both threes and lands before the 1; a new 3 goes behind the existing threes, which keeps the
    // order of arrival.
    auto at = _infos.begin();
    while (at != _infos.end() && static_cast<int32_t>((*at)->MappingMode()) >= static_cast<int32_t>(mode)) ++at;
    _infos.insert(at, info);
    _index.emplace(key, info);
}

// An unknown key is no error, so withdrawing an entry that is already gone just returns false.
bool DezMappingCollection::Remove(const DezMappingKey& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return false;
    // This copy keeps the info alive until both containers are updated. If it is the last owner,
    // the offered object is destroyed only after the collection is consistent again.
    auto info = it->second;
    _index.erase(it);
    _infos.erase(std::find(_infos.begin(), _infos.end(), info));
    return true;
}

std::shared_ptr<DezMappingInfo> DezMappingCollection::First() const {
    for (const auto& i : _infos)
        if (!_filter || _filter(*i)) return i;
    return nullptr;
}

std::vector<std::shared_ptr<DezMappingInfo>> DezMappingCollection::Infos() const {
    std::vector<std::shared_ptr<DezMappingInfo>> out;
    for (const auto& i : _infos)
        if (!_filter || _filter(*i)) out.push_back(i);
    // The external info is appended without asking the filter.
    if (_external) out.push_back(_external);
    return out;
}

// Made on the first external resolution and reused afterwards, so the count accumulates on one
// info per collection.
std::shared_ptr<DezMappingInfo> DezMappingCollection::IncreaseExternalResolved() {
    if (!_external) _external = std::make_shared<DezMappingInfo>(_requestType->Id());
    _external->IncreaseCounter();
    return _external;
}

// ---- mapper -----------------------------------------------------------------

namespace {
std::shared_ptr<DezMapper>& GlobalSlot() {
    static std::shared_ptr<DezMapper> global;
    return global;
}
}  // namespace

const std::shared_ptr<DezMapper>& DezMapper::Global() {
    auto& slot = GlobalSlot();
    if (!slot) slot = std::shared_ptr<DezMapper>(new DezMapper(true));
    return slot;
}

void DezMapper::ResetGlobalForTests() {
    // The fresh mapper is installed before the old one is emptied, so code run by the teardown
    // that asks for the global mapper gets the new one. The old pointer is null when no global
    // mapper was created yet.
    auto old = std::exchange(GlobalSlot(), std::shared_ptr<DezMapper>(new DezMapper(true)));
    if (!old) return;
    // The old mapper lets go of what it was offered. Offered views keep their
    // mediators, and mediators keep the mapper that made them: a world torn
    // down without its destroy hooks would otherwise leave that ring behind.
    // The tables are moved out first, so what their release runs finds an
    // empty mapper.
    Table objects = std::move(old->_objects), handlers = std::move(old->_handlers),
          producers = std::move(old->_producers), assemblers = std::move(old->_assemblers),
          mediators = std::move(old->_mediators);
    auto resolvers = std::move(old->_resolvers);
    // Moved-from containers have no guaranteed content, so they are reset explicitly. The
    // moved-out locals are destroyed at the end of the function, with old last because it was
    // declared first.
    old->_objects = {};
    old->_handlers = {};
    old->_producers = {};
    old->_assemblers = {};
    old->_mediators = {};
    old->_resolvers.clear();
}

// The returned reference points into the map and stays valid when other types are added, since
// unordered_map does not move its elements on a rehash. The type descriptor must outlive the
// collection, which stores its address.
std::shared_ptr<DezMappingCollection>& DezMapper::CollectionOf(Table& table, const DezType& type) {
    auto it = table.byType.find(type.Id());
    if (it != table.byType.end()) return it->second;
    // Every collection hides the infos of types that are never to be provided.
    auto c = std::make_shared<DezMappingCollection>(&type, [this](const DezMappingInfo& info) {
        return !Disabled(info.ImplementType());
    });
    table.order.push_back(c);
    return table.byType.emplace(type.Id(), c).first->second;
}

std::shared_ptr<DezMappingCollection> DezMapper::FindCollection(const Table& table, const DezType& type) const {
    auto it = table.byType.find(type.Id());
    return it == table.byType.end() ? nullptr : it->second;
}

std::shared_ptr<IDisposable> DezMapper::Provide(const DezType* type, const std::shared_ptr<Object>& value) {
    if (!type) throw ArgumentNullException("type");
    if (!value) throw ArgumentNullException("value");
    // The conversion yields the pointer adjusted to the requested type; lookups later cast it back
    // from void, so the unconverted Object pointer would not do.
    auto asType = type->FromObject(value);
    if (!asType) throw ArgumentException("Value is not a " + type->Name(), "value");
    return Offer(_objects, *type, std::move(asType), detail::RuntimeTypeOf(*value), dynamic_cast<IUseDezMapper*>(value.get()));
}

std::shared_ptr<IDisposable> DezMapper::Offer(Table& table, const DezType& type, std::shared_ptr<void> value,
                                              std::type_index runtimeType, IUseDezMapper* useMapper) {
    if (Disabled(runtimeType)) return EmptyDisposable::Empty();
    auto& collection = CollectionOf(table, type);
    // Taken before value is moved into the info. The key holds only the address and does not keep
    // the object alive.
    const DezMappingKey key{value.get(), typeid(void)};
    // Offering the same object again under the same type adds no second info, and the new
    // disposable carries the same key, so disposing either one withdraws the object.
    if (!collection->Contains(key)) {
        // Runs before the info is added, so the object knows its mapper before a lookup can find
        // it. The mapper itself must be owned by a shared_ptr for shared_from_this to work.
        if (useMapper) useMapper->SetMapper(shared_from_this());
        collection->Add(std::make_shared<DezMappingInfo>(std::move(value), runtimeType));
    }
    // The weak pointer keeps an outstanding disposable from holding the collection; once the
    // collection is gone, disposing does nothing.
    std::weak_ptr<DezMappingCollection> weak = collection;
    return std::make_shared<DisposableAction>([weak, key] {
        if (auto c = weak.lock()) c->Remove(key);
    });
}

std::shared_ptr<DezMappingInfo> DezMapper::CountExternal(const std::shared_ptr<DezMappingCollection>& collection,
                                                         const DezType& key) {
    if (collection) return collection->IncreaseExternalResolved();
    // A type without a collection counts on one made for this call alone.
    DezMappingCollection once(&key);
    // The returned info outlives the temporary collection through its shared_ptr. Its counter is 1
    // on every such call, and callers still get a non-null info to record names on.
    return once.IncreaseExternalResolved();
}

}  // namespace Tessil::Dez::Mapping
