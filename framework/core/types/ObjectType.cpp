/*
 * Keeps the process-wide registry of types, functions and asset implements, and routes reading,
 * writing, cloning, comparing and property access of untyped values to the functions registered
 * for their class. Registration enters a type under its class and names; later calls look it up
 * and run the stored delegates. A value that names its own type travels as an envelope of empty
 * mark, type name and body, written by WriteObject and read by ReadObject or TryReadObject. The
 * tables are reached through Reg, which puts in the built-in types on first use. Some operations
 * fall back to interfaces or the object resolver.
 */
#include "framework/core/types/ObjectType.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <type_traits>
#include <unordered_map>

#include "framework/core/base/ExceptionInfo.h"
#include "framework/core/base/NestingGuard.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/SecretText.h"
#include "framework/core/types/Controller.h"
#include "framework/core/types/Results.h"
#include "framework/core/types/SecretValues.h"
#include "framework/core/base/ThreadAnnotations.h"

namespace Tessil {

namespace {

// The type tables are filled at start-up but read from socket threads while
// other code may still register (a family on first use, say): `tableLock`
// guards them, shared for look-ups, exclusive for each change. It is held
// only around the map operations themselves, never while calling out.
struct Registry {
    // Not held together with implementLock, so the two need no order between them. Each table
    // changes under its own hold of this lock, so other threads can see a type in one table
    // shortly before it is in the next.
    mutable SharedMutex tableLock;
    std::vector<std::shared_ptr<TypeFamily>> familyOrder GUARDED_BY(tableLock);
    std::unordered_map<std::string, std::shared_ptr<TypeFamily>> families GUARDED_BY(tableLock);
    std::unordered_map<const RuntimeClass*, std::shared_ptr<TypeInfo>> byClass GUARDED_BY(tableLock);
    // Holds both qualified class names and aliases, so these share one set of names and must not
    // collide; full names go into byKey.
    std::unordered_map<std::string, std::shared_ptr<TypeInfo>> byId GUARDED_BY(tableLock);
    std::unordered_map<std::string, std::shared_ptr<TypeInfo>> byKey GUARDED_BY(tableLock);
    std::unordered_map<std::string, std::shared_ptr<FunctionInfo>> functions GUARDED_BY(tableLock);
    // Data layers change the implements while the game runs: guarded.
    Mutex implementLock;
    std::unordered_map<std::string, std::vector<std::shared_ptr<AssetImplementInfo>>> implements
        GUARDED_BY(implementLock);
    std::unordered_map<const RuntimeClass*, std::string> assetKinds GUARDED_BY(implementLock);
    // A bare pointer that the registry does not own: whoever sets a resolver keeps it alive while
    // it is set.
    std::atomic<IObjectResolver*> resolver{nullptr};
    // Counts the changes of the tables: what was found by name before the
    // last one may be found otherwise now.
    std::atomic<uint64_t> generation{0};
};

void RegisterBuiltIns();

// The registry initialises itself on first use. Its initialisation registers
// records through the registry itself, so a nested call on the initialising
// thread must get the (partly filled) tables instead of waiting for itself.
//
// The same re-entrant lock serialises every family initialiser (see
// InitializeOnce), so that initialisers on different threads never wait for
// each other in opposite orders.
std::recursive_mutex& InitLock() {
    static std::recursive_mutex lock;
    return lock;
}

// The state goes from 0 through 1, under way, to 2, done. A finished registry costs one atomic
// load; the acquire pairs with the release store at the end, so a thread that sees 2 also sees the
// filled tables. Other threads arriving during state 1 block on the lock, while the initialising
// thread passes it again and returns early with what is there.
Registry& Reg() {
    static Registry reg;
    static std::atomic<int> state{0};
    if (state.load(std::memory_order_acquire) == 2) return reg;
    std::lock_guard<std::recursive_mutex> g(InitLock());
    if (state.load(std::memory_order_relaxed) == 0) {
        // Must be 1 before RegisterBuiltIns runs: that calls Reg again on this thread, and a 0
        // there would start the initialisation over without end.
        state.store(1, std::memory_order_relaxed);
        RegisterBuiltIns();
        // Records logged from now on reach devices with their secrets masked.
        SecretText::InstallDataMask(&MaskLoggedData);
        state.store(2, std::memory_order_release);
    }
    return reg;
}

[[noreturn]] void Duplicate(const std::string& table, const std::string& key) {
    throw ArgumentException("An item with the same key has already been added. Key: " + key + " (" + table + ")",
                            "key");
}

std::string KeyText(const std::string& s) { return s; }
std::string KeyText(const RuntimeClass* c) { return c->QualifiedName(); }

// The tables are named by member, so that they are reached only here, under
// the lock.
template <class Map, class K, class V>
void AddUnique(Registry& r, Map Registry::*map, const K& key, const V& value, const char* table) {
    LockGuard<SharedMutex> g(r.tableLock);
    if (!(r.*map).emplace(key, value).second) {
        g.Unlock();
        Duplicate(table, KeyText(key));
    }
    // Raised while the lock is still held and only after a successful insert; this is what makes
    // the entries kept by FindTypeToRead expire.
    r.generation.fetch_add(1, std::memory_order_release);
}

// A look-up in one of the type tables: the mapped value, or empty.
template <class Map, class K>
typename Map::mapped_type Lookup(const Registry& r, Map Registry::*map, const K& key) {
    // The mapped value is copied out under the lock; as the tables map to shared pointers, the
    // caller can go on using it after the lock is gone.
    SharedLockGuard g(r.tableLock);
    auto it = (r.*map).find(key);
    return it == (r.*map).end() ? typename Map::mapped_type() : it->second;
}

// Enters one type in the type tables; a name already in use throws at that step. The last call
// also files the info as an asset implement under its full name, with ClassTypeInfo or
// EnumTypeInfo as the service type, so that asset look-ups reach type infos too. `byKey` is false
// for a type registered without a key of its own.
void EnterType(Registry& r, const std::shared_ptr<TypeInfo>& info, bool byKey) {
    AddUnique(r, &Registry::byClass, info->Type(), info, "class");
    if (byKey) AddUnique(r, &Registry::byKey, info->FullName(), info, "type key");
    AddUnique(r, &Registry::byId, info->Type()->QualifiedName(), info, "id");
    if (!info->AliasName().empty()) AddUnique(r, &Registry::byId, info->AliasName(), info, "alias");
    ObjectType::RegisterAssetImplement(String(info->FullName()),
                                       info->IsEnum() ? &EnumTypeInfo::StaticClass() : &ClassTypeInfo::StaticClass(),
                                       info);
}

// Value equality of boxed values: a boxed NaN equals itself (record fields
// compare their floats with == instead, where NaN is never equal).
template <class T>
bool PrimitiveEquals(const Value& a, const Value& b) {
    // Two nones are equal, and a none never equals a value; a value of another type is unequal
    // instead of a failed cast. x != x holds only for NaN, so the second test below pairs NaN with
    // NaN: 1.0 against NaN is false, NaN against NaN is true.
    if (a.IsNone() || b.IsNone()) return a.IsNone() && b.IsNone();
    if (!a.Is<T>() || !b.Is<T>()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        T x = a.As<T>(), y = b.As<T>();
        return x == y || (x != x && y != y);
    } else {
        return a.As<T>() == b.As<T>();
    }
}

template <class T, T (IDataReader::*ReadT)(), void (IDataWriter::*WriteT)(T)>
struct PrimitiveFunctions {
    static Value Read(IDataReader& r) { return Value((r.*ReadT)()); }
    static void Write(IDataWriter& w, const Value& v) {
        // There is no encoding of none for a primitive, so callers deal with it beforehand, as
        // ObjectType::Write does with its empty mark.
        if (v.IsNone()) throw ArgumentNullException("value");
        (w.*WriteT)(v.As<T>());
    }
};

template <class T, T (IDataReader::*ReadT)(), void (IDataWriter::*WriteT)(T)>
void RegisterPrimitive(TypeFamily& f, const char* key, const char* alias) {
    using P = PrimitiveFunctions<T, ReadT, WriteT>;
    // The cloner hands back the source, as a primitive has no parts to copy, and the exchange
    // function does nothing, as there are no named fields.
    f.RegisterClassType(
        &ClassOf<T>(), String(key), String(alias), &P::Read, &P::Write,
        [](const Value& s, const Value&, bool) { return s; }, &PrimitiveEquals<T>, [](const Value&, IExchange&) {});
}

void RegisterBuiltIns() {
    auto f = std::make_shared<TypeFamily>(String("*System"));
    RegisterPrimitive<bool, &IDataReader::ReadBoolean, &IDataWriter::WriteBoolean>(*f, "Boolean", "bool");
    RegisterPrimitive<uint8_t, &IDataReader::ReadByte, &IDataWriter::WriteByte>(*f, "Byte", "byte");
    RegisterPrimitive<int8_t, &IDataReader::ReadSByte, &IDataWriter::WriteSByte>(*f, "SByte", "sbyte");
    RegisterPrimitive<int16_t, &IDataReader::ReadInt16, &IDataWriter::WriteInt16>(*f, "Int16", "short");
    RegisterPrimitive<int32_t, &IDataReader::ReadInt32, &IDataWriter::WriteInt32>(*f, "Int32", "int");
    RegisterPrimitive<int64_t, &IDataReader::ReadInt64, &IDataWriter::WriteInt64>(*f, "Int64", "long");
    RegisterPrimitive<uint16_t, &IDataReader::ReadUInt16, &IDataWriter::WriteUInt16>(*f, "UInt16", "ushort");
    RegisterPrimitive<uint32_t, &IDataReader::ReadUInt32, &IDataWriter::WriteUInt32>(*f, "UInt32", "uint");
    RegisterPrimitive<uint64_t, &IDataReader::ReadUInt64, &IDataWriter::WriteUInt64>(*f, "UInt64", "ulong");
    RegisterPrimitive<float, &IDataReader::ReadSingle, &IDataWriter::WriteSingle>(*f, "Single", "float");
    RegisterPrimitive<double, &IDataReader::ReadDouble, &IDataWriter::WriteDouble>(*f, "Double", "double");
    f->RegisterClassType(
        &ClassOf<String>(), String("String"), String("string"),
        [](IDataReader& r) { return Value(r.ReadString()); },
        [](IDataWriter& w, const Value& v) {
            // A missing string is passed on: the encodings write it as absent text.
            w.WriteString(v.IsNone() ? String() : String(v.As<std::string>()));
        },
        [](const Value& s, const Value&, bool) { return s; }, [](const Value& a, const Value& b) { return a == b; },
        [](const Value&, IExchange&) {});
    f->RegisterClassType(
        &ClassOf<DateTime>(), String("DateTime"), String(),
        [](IDataReader& r) { return Value(r.ReadDateTime()); },
        [](IDataWriter& w, const Value& v) {
            if (v.IsNone()) throw ArgumentNullException("value");
            w.WriteDateTime(v.As<DateTime>());
        },
        [](const Value& s, const Value&, bool) { return s; },
        [](const Value& a, const Value& b) {
            if (a.IsNone() || b.IsNone()) return a.IsNone() && b.IsNone();
            if (!a.Is<DateTime>() || !b.Is<DateTime>()) return false;
            return a.As<DateTime>().Ticks() == b.As<DateTime>().Ticks();
        },
        [](const Value&, IExchange&) {});
    // Registered without functions: it can be found by class or name, but UsableClass turns it
    // away for reading and writing.
    f->RegisterClassType(&Controller::StaticClass(), String(Controller::TessilAssetKind), String());
    ObjectType::RegisterFamily(f);
    RegistryDetail::RegisterResultTypes();
    RegistryDetail::RegisterDescriptorTypes();
}

std::shared_ptr<ClassTypeInfo> AsClass(const std::shared_ptr<TypeInfo>& t) {
    if (!t || !t->IsClass()) return nullptr;
    return std::static_pointer_cast<ClassTypeInfo>(t);
}
std::shared_ptr<EnumTypeInfo> AsEnum(const std::shared_ptr<TypeInfo>& t) {
    if (!t || !t->IsEnum()) return nullptr;
    return std::static_pointer_cast<EnumTypeInfo>(t);
}
// A class the registry can actually handle (the controller base has no functions).
std::shared_ptr<ClassTypeInfo> UsableClass(const RuntimeClass* c) {
    if (!c) return nullptr;
    auto t = AsClass(ObjectType::GetTypeInfo(c));
    return t && t->HasFunctions() ? t : nullptr;
}

// The same without sharing ownership: property access runs every frame, and
// the registry keeps its type infos for the life of the process.
const ClassTypeInfo* UsableClassInfo(const RuntimeClass* c) {
    if (!c) return nullptr;
    // Read under the shared lock like every look-up: a family may register
    // on another thread meanwhile.
    Registry& r = Reg();
    const TypeInfo* found = nullptr;
    {
        SharedLockGuard g(r.tableLock);
        auto it = r.byClass.find(c);
        if (it != r.byClass.end()) found = it->second.get();
    }
    if (!found || !found->IsClass()) return nullptr;
    const auto* info = static_cast<const ClassTypeInfo*>(found);
    return info->HasFunctions() ? info : nullptr;
}

std::string_view TrimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Accepts one number or a comma-separated list of member names. A digit or sign in front selects
// the number form, and a number need not belong to a member. Text that cannot be taken whole
// returns false and leaves `out` alone; the callers then choose their own default.
bool TryParseEnumText(const RuntimeClass& e, std::string_view text, int64_t& out) {
    text = TrimBlanks(text);
    if (text.empty()) return false;
    char c = text.front();
    if ((c >= '0' && c <= '9') || c == '+' || c == '-') {
        // from_chars takes a minus but no plus, so the plus is cut off by hand. The extra test is
        // needed because +-5 would otherwise pass as -5.
        if (c == '+') {
            text.remove_prefix(1);
            if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
        }
        int32_t v = 0;  // the system's enums are 32-bit
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text must be used and must fit 32 bits: 12 passes, 12x stops early at the x,
        // and 3000000000 is out of range.
        if (ec != std::errc() || p != text.data() + text.size()) return false;
        out = v;
        return true;
    }
    int64_t acc = 0;
    // Members are joined with OR, as flags: with Red = 1 and Blue = 4, the text "Red, Blue" gives
    // 1 | 4 = 5. One unknown name fails the whole text, so no partial set gets out. Without a
    // comma, find returns npos and substr takes all that is left.
    while (true) {
        auto comma = text.find(',');
        std::string_view name = TrimBlanks(text.substr(0, comma));
        const EnumMember* m = e.FindMember(name);
        if (!m) return false;
        acc |= m->Value;
        if (comma == std::string_view::npos) break;
        text = text.substr(comma + 1);
    }
    out = acc;
    return true;
}

// Reads a body whose type is already known; the envelope's empty mark and type name have been
// consumed by then. The caller must have checked the info with IsUsable, since a class without
// functions has no Reader to call.
Value ReadTyped(IDataReader& reader, const TypeInfo& info, bool isArray) {
    if (info.IsClass()) {
        const auto& cls = static_cast<const ClassTypeInfo&>(info);
        if (!isArray) return cls.Reader(reader);
        auto list = std::make_shared<ListValue>();
        list->Element = cls.Type();
        // List items of a class carry their own empty mark, matching WriteObjects; a marked item
        // becomes none and keeps its position.
        reader.Nodes("Array", [&](IDataReader& n) {
            list->Items.push_back(n.ReadIsEmpty() ? Value() : cls.Reader(n));
        });
        return Value(std::move(list));
    }
    const RuntimeClass& e = *info.Type();
    if (!isArray) return ObjectType::ParseEnumString(e, reader.ReadString());
    auto list = std::make_shared<ListValue>();
    list->Element = &e;
    // Enum items have no empty mark, only text, just as WriteObjects writes them. Asking
    // ReadIsEmpty here would put reader and data out of step.
    reader.Nodes("Array", [&](IDataReader& n) { list->Items.push_back(ObjectType::ParseEnumString(e, n.ReadString())); });
    return Value(std::move(list));
}

// An enum needs no registered functions, as its values are read and written as text by the code
// here; a class does.
bool IsUsable(const TypeInfo* info) {
    if (!info) return false;
    if (info->IsEnum()) return true;
    return info->IsClass() && static_cast<const ClassTypeInfo*>(info)->HasFunctions();
}

// The type an envelope names, for reading it. Every record of a data file
// names its type, most of them one of a few hundred: the types found are kept
// per thread, four to a set chosen by the name's length and last bytes (where
// type keys of one family differ), the last found first, so that a file's
// types all stay. The tables only grow and keep their infos for the life of
// the process, so an entry holds while no change came after it.
const TypeInfo* FindTypeToRead(std::string_view name) {
    struct Entry {
        uint64_t Generation = 0;
        std::string Name;
        const TypeInfo* Info = nullptr;
    };
    constexpr std::size_t Sets = 128;
    constexpr std::size_t Ways = 4;
    thread_local Entry kept[Sets][Ways];
    uint64_t tail = 0;
    // Takes the last eight bytes, or fewer for a short name, whose missing bytes stay zero. An
    // empty name skips the copy.
    const std::size_t n = std::min<std::size_t>(name.size(), sizeof tail);
    if (n > 0) std::memcpy(&tail, name.data() + name.size() - n, n);
    // Shifting a 64-bit product right by 57 leaves 7 bits, so the index runs from 0 to 127 and
    // stays within the 128 sets; a change of Sets must change the shift too. Names that share a
    // set are told apart by the full comparison below, so a clash costs time but never gives a
    // wrong type.
    Entry* const set = kept[((tail ^ name.size()) * 0x9E3779B97F4A7C15ull) >> 57];  // the top 7 bits
    Registry& r = Reg();
    // Read before the tables are searched. If a registration slips in between, the result is
    // stored under the older number and simply misses next time; if the number were read
    // afterwards, an outdated result could be stored as current.
    const uint64_t generation = r.generation.load(std::memory_order_acquire);
    for (std::size_t way = 0; way < Ways; ++way)
        if (set[way].Info && set[way].Generation == generation && set[way].Name == name) return set[way].Info;
    const TypeInfo* found = nullptr;
    {
        const std::string key(name);
        SharedLockGuard g(r.tableLock);
        if (auto it = r.byId.find(key); it != r.byId.end())
            found = it->second.get();
        else if (auto k = r.byKey.find(key); k != r.byKey.end())
            found = k->second.get();
    }
    if (found) {
        // The least recently entered way makes room.
        std::rotate(set, set + Ways - 1, set + Ways);
        // The rotation turns A B C D into D A B C, so the front slot now holds the former last
        // entry and can be overwritten. A name that was not found is not kept and is searched for
        // again each time.
        set[0].Generation = generation;
        set[0].Name.assign(name);
        set[0].Info = found;
    }
    return found;
}

}  // namespace

void ObjectType::EnsureInitialized() { Reg(); }

void ObjectType::InitializeOnce(std::atomic<int>& state, FunctionRef<void()> initialize) {
    // `state` is 0 for not done, 1 for under way and 2 for done. Reg is called first so that,
    // outside the registry's own start, the built-in types are in place before the initialiser
    // runs.
    if (state.load(std::memory_order_acquire) == 2) return;
    Reg();
    std::lock_guard<std::recursive_mutex> g(InitLock());
    // Done meanwhile on another thread, or under way on this one (a re-entrant call).
    if (state.load(std::memory_order_relaxed) != 0) return;
    state.store(1, std::memory_order_relaxed);
    try {
        initialize();
    } catch (...) {
        // A failed run counts as not done, so the next call runs the initialiser again.
        state.store(0, std::memory_order_relaxed);
        throw;
    }
    state.store(2, std::memory_order_release);
}

// ---- Registration ----

void ObjectType::RegisterFamily(const std::shared_ptr<TypeFamily>& family) {
    if (!family) throw ArgumentNullException("family");
    Registry& r = Reg();
    AddUnique(r, &Registry::families, family->AssetKey(), family, "family");
    {
        LockGuard<SharedMutex> g(r.tableLock);
        r.familyOrder.push_back(family);
    }
    for (const auto& t : family->TypeInfos())
        if (t) EnterType(r, t, true);
    for (const auto& fn : family->FunctionInfos())
        if (fn) AddUnique(r, &Registry::functions, fn->Name, fn, "function");
    RegisterAssetImplement(String(family->AssetKey()), &TypeFamily::StaticClass(), family);
}

void ObjectType::RegisterClassType(const RuntimeClass* type) {
    if (!type) throw ArgumentNullException("type");
    // Known by class and qualified name only: nothing goes into byKey, and the info is made
    // without any delegates.
    auto info = std::make_shared<ClassTypeInfo>(type, String(type->QualifiedName()), String());
    EnterType(Reg(), info, false);
}

void ObjectType::RegisterClassType(const RuntimeClass* type, const String& typeName, const String& aliasName) {
    EnterType(Reg(), std::make_shared<ClassTypeInfo>(type, typeName, aliasName), true);
}

void ObjectType::RegisterClassType(const RuntimeClass* type, const String& typeName, const String& aliasName,
                                   ReadDelegate reader, WriteDelegate writer, CloneDelegate cloner,
                                   EqualsDelegate equalsMatcher, ExchangeDelegate syncer,
                                   GetPropertyDelegate propGetter, SetPropertyDelegate propSetter,
                                   PropertyNamesDelegate propNames) {
    // The property delegates are not checked because they may be empty: GetProperty, SetProperty
    // and GetPropertyNames then run the exchange function instead.
    if (!type) throw ArgumentNullException("type");
    if (typeName.IsNullOrEmpty()) throw ArgumentNullException("typeName");
    if (!reader) throw ArgumentNullException("reader");
    if (!writer) throw ArgumentNullException("writer");
    if (!cloner) throw ArgumentNullException("cloner");
    if (!syncer) throw ArgumentNullException("syncer");
    auto info = std::make_shared<ClassTypeInfo>(type, typeName, aliasName, reader, writer, cloner, equalsMatcher,
                                                syncer, propGetter, propSetter, propNames);
    EnterType(Reg(), info, true);
}

void ObjectType::RegisterEnumType(const RuntimeClass* type, const String& typeName, const String& aliasName) {
    if (!type) throw ArgumentNullException("type");
    if (typeName.IsNullOrEmpty()) throw ArgumentNullException("typeName");
    EnterType(Reg(), std::make_shared<EnumTypeInfo>(type, typeName, aliasName), true);
}

void ObjectType::RegisterFunction(const String& name, FunctionDelegate handler) {
    if (name.IsNullOrEmpty()) throw ArgumentNullException("name");
    if (!handler) throw ArgumentNullException("handler");
    AddUnique(Reg(), &Registry::functions, name.str(), std::make_shared<FunctionInfo>(name.str(), std::move(handler)),
              "function");
}

// An asset key may carry several service types, but each type once. Registering the same pair
// again replaces the entry at its old position, so its rank among the others does not change. A
// new info object is made rather than the old one altered, so holders of the old one keep what
// they had.
void ObjectType::RegisterAssetImplement(const String& assetKey, const RuntimeClass* implementType,
                                        std::shared_ptr<Object> instance) {
    if (!implementType) throw ArgumentNullException("implementType");
    if (assetKey.IsNullOrEmpty()) throw ArgumentException("assetKey is emtpy.", "assetKey");
    if (instance && !implementType->IsAssignableFrom(instance->GetClass()))
        throw ArgumentException("Instance type mismatch.", "instance");
    Registry& r = Reg();
    auto info = std::make_shared<AssetImplementInfo>(assetKey, implementType, std::move(instance));
    LockGuard<Mutex> g(r.implementLock);
    auto& list = r.implements[assetKey.str()];
    for (auto& e : list)
        if (e->ServiceType() == implementType) {
            e = info;
            return;
        }
    list.push_back(info);
}

void ObjectType::UnregisterAssetImplement(const String& assetKey, const RuntimeClass* implementType) {
    if (!implementType) throw ArgumentNullException("implementType");
    if (assetKey.IsNullOrEmpty()) throw ArgumentException("assetKey is emtpy", "assetKey");
    Registry& r = Reg();
    LockGuard<Mutex> g(r.implementLock);
    auto it = r.implements.find(assetKey.str());
    if (it == r.implements.end()) return;
    // Only the exact type is removed, not classes derived from it. A key whose list becomes empty
    // is dropped as well.
    std::erase_if(it->second, [&](const auto& e) { return e->ServiceType() == implementType; });
    if (it->second.empty()) r.implements.erase(it);
}

void ObjectType::RegisterAssetDefinition(const String& assetTypeName, const RuntimeClass* serviceType) {
    if (assetTypeName.IsNullOrEmpty()) throw ArgumentException("assetTypeName is empty", "assetTypeName");
    if (!serviceType) throw ArgumentNullException("serviceType");
    Registry& r = Reg();
    LockGuard<Mutex> g(r.implementLock);
    // The last call for a type wins, and it takes precedence over the kind the class itself names,
    // see ResolveAssetDefinition.
    r.assetKinds[serviceType] = assetTypeName.str();
}

// ---- Look-ups ----

std::vector<std::shared_ptr<TypeFamily>> ObjectType::Families() {
    Registry& r = Reg();
    SharedLockGuard g(r.tableLock);
    return r.familyOrder;
}

std::shared_ptr<TypeFamily> ObjectType::GetFamily(const String& familyName) {
    if (familyName.IsNull()) return nullptr;
    Registry& r = Reg();
    return Lookup(r, &Registry::families, familyName.str());
}

std::shared_ptr<TypeInfo> ObjectType::GetTypeInfo(const RuntimeClass* type) {
    if (!type) return nullptr;
    Registry& r = Reg();
    return Lookup(r, &Registry::byClass, type);
}

std::shared_ptr<TypeInfo> ObjectType::GetTypeInfo(const String& typeName) {
    if (typeName.IsNull()) return nullptr;
    Registry& r = Reg();
    // One hold of the lock covers both searches. Ids and aliases come before type keys, so a text
    // present in both tables means the id; FindTypeToRead uses the same order.
    SharedLockGuard g(r.tableLock);
    if (auto it = r.byId.find(typeName.str()); it != r.byId.end()) return it->second;
    if (auto it = r.byKey.find(typeName.str()); it != r.byKey.end()) return it->second;
    return nullptr;
}

std::shared_ptr<ClassTypeInfo> ObjectType::GetClassTypeInfo(const RuntimeClass* type) { return AsClass(GetTypeInfo(type)); }
std::shared_ptr<EnumTypeInfo> ObjectType::GetEnumTypeInfo(const RuntimeClass* type) { return AsEnum(GetTypeInfo(type)); }

std::shared_ptr<ClassTypeInfo> ObjectType::GetClassTypeInfo(const String& typeName) {
    if (typeName.IsNull()) return nullptr;
    Registry& r = Reg();
    SharedLockGuard g(r.tableLock);
    // If the id belongs to an enum, the search goes on among the type keys, where GetTypeInfo
    // would have returned the enum.
    if (auto it = r.byId.find(typeName.str()); it != r.byId.end())
        if (auto c = AsClass(it->second)) return c;
    if (auto it = r.byKey.find(typeName.str()); it != r.byKey.end()) return AsClass(it->second);
    return nullptr;
}

std::shared_ptr<EnumTypeInfo> ObjectType::GetEnumTypeInfo(const String& typeName) {
    if (typeName.IsNull()) return nullptr;
    Registry& r = Reg();
    SharedLockGuard g(r.tableLock);
    if (auto it = r.byId.find(typeName.str()); it != r.byId.end())
        if (auto c = AsEnum(it->second)) return c;
    if (auto it = r.byKey.find(typeName.str()); it != r.byKey.end()) return AsEnum(it->second);
    return nullptr;
}

String ObjectType::GetTypeKey(const RuntimeClass* type) {
    auto t = GetTypeInfo(type);
    return t ? String(t->FullName()) : String();
}

// Gives the default value of a named type: the first member for an enum, zero, false or empty text
// for a simple kind, and a new instance for other classes. An unknown name, or an enum without
// members, gives none.
Value ObjectType::CreateObject(const String& typeName) {
    auto info = GetTypeInfo(typeName);
    if (!info) return Value();
    const RuntimeClass& c = *info->Type();
    if (info->IsEnum()) {
        const EnumMember* m = c.FirstMember();
        return m ? Value(EnumValue{&c, m->Value}) : Value();
    }
    switch (c.Kind()) {
        case ValueKind::Boolean: return Value(false);
        case ValueKind::Byte: return Value(uint8_t{0});
        case ValueKind::SByte: return Value(int8_t{0});
        case ValueKind::Int16: return Value(int16_t{0});
        case ValueKind::UInt16: return Value(uint16_t{0});
        case ValueKind::Int32: return Value(int32_t{0});
        case ValueKind::UInt32: return Value(uint32_t{0});
        case ValueKind::Int64: return Value(int64_t{0});
        case ValueKind::UInt64: return Value(uint64_t{0});
        case ValueKind::Single: return Value(0.0f);
        case ValueKind::Double: return Value(0.0);
        case ValueKind::DateTime: return Value(DateTime());
        case ValueKind::String: return Value(std::string());
        default: return Value(c.CreateInstance());
    }
}

Value ObjectType::CallFunction(const String& name, FunctionContext* context) {
    if (name.IsNull()) throw ArgumentNullException("name");
    if (!context) throw ArgumentNullException("context");
    Registry& r = Reg();
    auto fn = Lookup(r, &Registry::functions, name.str());
    // An unknown function is no error and gives none, which looks the same as a handler returning
    // none. The handler runs without a registry lock taken here, so it may itself register or look
    // up types.
    if (!fn) return Value();
    return fn->Handler(*context);
}

String ObjectType::ResolveAssetDefinition(const RuntimeClass* definitionType) {
    if (!definitionType) return String();
    Registry& r = Reg();
    {
        LockGuard<Mutex> g(r.implementLock);
        if (auto it = r.assetKinds.find(definitionType); it != r.assetKinds.end()) return String(it->second);
    }
    if (!definitionType->AssetKind().empty()) return String(definitionType->AssetKind());
    return String();
}

std::vector<std::shared_ptr<AssetImplementInfo>> ObjectType::GetAssetImplements(const String& assetKey) {
    if (assetKey.IsNullOrEmpty()) return {};
    Registry& r = Reg();
    LockGuard<Mutex> g(r.implementLock);
    auto it = r.implements.find(assetKey.str());
    return it == r.implements.end() ? std::vector<std::shared_ptr<AssetImplementInfo>>{} : it->second;
}

std::shared_ptr<AssetImplementInfo> ObjectType::ResolveAssetImplementInfo(const String& assetKey,
                                                                          const RuntimeClass* baseType) {
    if (!baseType) return nullptr;
    // Works on a copy of the list, so IsAssignableFrom runs outside the lock. The first assignable
    // entry wins: with Sword and then Bow registered under one key, both derived from Weapon,
    // asking for Weapon gives Sword, and asking for Bow gives Bow.
    for (const auto& i : GetAssetImplements(assetKey))
        if (baseType->IsAssignableFrom(*i->ServiceType())) return i;
    return nullptr;
}

bool ObjectType::ContainsAssetImplement(const String& assetKey, const RuntimeClass* baseType) {
    return ResolveAssetImplementInfo(assetKey, baseType) != nullptr;
}

const RuntimeClass* ObjectType::ResolveAssetImplementType(const String& assetKey, const RuntimeClass* baseType) {
    auto i = ResolveAssetImplementInfo(assetKey, baseType);
    return i ? i->ServiceType() : nullptr;
}

std::shared_ptr<Object> ObjectType::GetAssetImplement(const String& assetKey, const RuntimeClass* serviceType) {
    auto i = ResolveAssetImplementInfo(assetKey, serviceType);
    return i ? i->GetInstance() : nullptr;
}

std::shared_ptr<Object> ObjectType::CreateAssetImplement(const String& assetKey, const RuntimeClass* serviceType) {
    auto i = ResolveAssetImplementInfo(assetKey, serviceType);
    return i ? i->CreateInstance() : nullptr;
}

IObjectResolver* ObjectType::ObjectResolver() { return Reg().resolver.load(); }
void ObjectType::SetObjectResolver(IObjectResolver* resolver) { Reg().resolver.store(resolver); }

// ---- Enums ----

int64_t ObjectType::ParseEnumNumber(const RuntimeClass& enumType, const String& text) {
    return ParseEnumNumberOfText(enumType, text.view());
}

// Text that cannot be parsed gives the first member's value, or 0 for an enum without members. A
// caller can therefore not tell bad text from the first member's name.
int64_t ObjectType::ParseEnumNumberOfText(const RuntimeClass& enumType, std::string_view text) {
    int64_t v = 0;
    if (!text.empty() && TryParseEnumText(enumType, text, v)) return v;
    const EnumMember* first = enumType.FirstMember();
    return first ? first->Value : 0;
}

// The same fallback as ParseEnumNumberOfText, except that an enum without members gives none,
// since there is no value to wrap.
Value ObjectType::ParseEnumString(const RuntimeClass& enumType, const String& text) {
    int64_t v = 0;
    if (!text.IsNullOrEmpty() && TryParseEnumText(enumType, text.view(), v)) return Value(EnumValue{&enumType, v});
    const EnumMember* first = enumType.FirstMember();
    return first ? Value(EnumValue{&enumType, first->Value}) : Value();
}

Value ObjectType::ParseEnum(const RuntimeClass& enumType, const Value& obj) {
    if (obj.IsNone()) return ParseEnumString(enumType, String());
    // A value already of this enum passes unchanged. Anything else goes through its text, so an
    // enum value of another type is matched by that text, not by its number.
    if (obj.Is<EnumValue>() && obj.AsEnum().Type == &enumType) return obj;
    return ParseEnumString(enumType, String(obj.ToString()));
}

Value ObjectType::ReadEnum(IDataReader& reader, const RuntimeClass& enumType) {
    return ParseEnumString(enumType, reader.ReadString());
}

void ObjectType::WriteEnum(IDataWriter& writer, const Value& value) {
    const EnumValue& e = value.AsEnum();
    // Without a type there is no name to look up, so the number is written; TryParseEnumText takes
    // such text back as long as it fits 32 bits.
    writer.WriteString(String(e.Type ? e.Type->EnumName(e.Number) : std::to_string(e.Number)));
}

// ---- Values ----

Value ObjectType::Read(IDataReader* reader, const ReadDelegate& read) {
    // The empty mark comes first in the data and is consumed here, so `read` begins directly at
    // the body. A null reader counts as empty.
    if (!reader || reader->ReadIsEmpty()) return Value();
    return read(*reader);
}

void ObjectType::Write(IDataWriter& writer, const WriteDelegate& write, const Value& obj) {
    if (obj.IsNone()) {
        writer.WriteEmpty(true);
        return;
    }
    writer.WriteEmpty(false);
    write(writer, obj);
}

Value ObjectType::Read(const RuntimeClass* type, IDataReader* reader) {
    if (!reader || reader->ReadIsEmpty()) return Value();
    // No type name is in the data; the caller's `type` alone decides how the body is read. The
    // check comes after the empty mark, so an empty value of an unregistered type is still read as
    // none.
    auto c = UsableClass(type);
    if (!c)
        throw InvalidOperationException("Class type formatter not found : " + (type ? type->QualifiedName() : "") + ".");
    return c->Reader(*reader);
}

void ObjectType::Write(const RuntimeClass* type, IDataWriter& writer, const Value& obj) {
    if (obj.IsNone()) {
        writer.WriteEmpty(true);
        return;
    }
    auto info = GetTypeInfo(type);
    if (auto c = UsableClass(type)) {
        writer.WriteEmpty(false);
        c->Writer(writer, obj);
        return;
    }
    if (info && info->IsEnum()) {
        WriteEnum(writer, obj);
        return;
    }
    throw InvalidOperationException("Type formatter not found : " + (type ? type->QualifiedName() : "") + ".");
}

void ObjectType::WriteObject(IDataWriter& writer, const Value& obj) {
    if (obj.IsNone()) {
        writer.WriteEmpty(true);
        return;
    }
    NestingGuard nesting;
    if (obj.Is<std::shared_ptr<ListValue>>()) {
        const auto& l = obj.AsList();
        // The count is handed on as a 32-bit number, so a longer list must be refused before the
        // cast, which would change its value.
        if (l->Items.size() > static_cast<std::size_t>(INT32_MAX)) throw InvalidOperationException("List too long.");
        WriteObjects(writer, l->Element, static_cast<int32_t>(l->Items.size()), &l->Items);
        return;
    }
    const RuntimeClass* c = obj.GetClass();
    auto info = GetTypeInfo(c);
    if (auto cls = UsableClass(c)) {
        writer.WriteEmpty(false);
        // The order is fixed by ReadObject, which takes the empty mark, then the type name, then
        // the body.
        writer.WriteTypeName(cls->WrittenName());
        cls->Writer(writer, obj);
        return;
    }
    if (info && info->IsEnum()) {
        writer.WriteEmpty(false);
        writer.WriteTypeName(info->WrittenName());
        WriteEnum(writer, obj);
        return;
    }
    throw InvalidOperationException("Type formatter not found : " + c->QualifiedName() + ".");
}

void ObjectType::WriteObjects(IDataWriter& writer, const RuntimeClass* type, int32_t count,
                              const std::vector<Value>* objs) {
    if (!objs) {
        writer.WriteEmpty(true);
        return;
    }
    auto info = GetTypeInfo(type);
    auto cls = UsableClass(type);
    // Checked before anything is written, so an unknown element type leaves no half-written array
    // behind.
    if (!cls && !(info && info->IsEnum()))
        throw InvalidOperationException("Type formatter not found : " + (type ? type->QualifiedName() : "") + ".");
    NestingGuard nesting;
    writer.WriteEmpty(false);
    // The two brackets mark a list: a type written as Item goes out as Item[]. The readers cut
    // them off before looking the name up.
    writer.WriteTypeName(info->WrittenName() + "[]");
    IDataArrayWriter& a = writer.Nodes("Array", count);
    // `count` has already announced the length to the writer, so it must equal the size of `objs`,
    // as it does when WriteObject calls.
    for (const auto& e : *objs) {
        IDataWriter& item = a.Item();
        if (cls) {
            if (e.IsNone()) {
                item.WriteEmpty(true);
            } else {
                item.WriteEmpty(false);
                cls->Writer(item, e);
            }
        } else {
            WriteEnum(item, e);
        }
    }
    a.Finish();
}

Value ObjectType::ReadObject(IDataReader* reader, const RuntimeClass* hintType) {
    if (!reader || reader->ReadIsEmpty()) return Value();
    // The name is wanted again only when the body fails, after reads that may
    // end the reader's own copy: a short one is kept here, a longer one as a
    // text of its own.
    std::string_view name;
    String typeName;
    char kept[120];
    if (!reader->ReadTypeNameText(name)) {
        typeName = reader->ReadTypeName();
        name = typeName.view();
    } else if (name.size() <= sizeof kept) {
        // memcpy must not be given a null pointer, which an empty view may hold, even for zero
        // bytes.
        if (!name.empty()) std::memcpy(kept, name.data(), name.size());
        name = std::string_view(kept, name.size());
    } else {
        typeName = String(name);
        name = typeName.view();
    }
    // Item[] gives isArray and the name Item; a plain Item is left as it is.
    const bool isArray = name.size() >= 2 && name.substr(name.size() - 2) == "[]";
    if (isArray) name.remove_suffix(2);
    const TypeInfo* info = FindTypeToRead(name);
    // The hint serves only when the name in the data is unknown; it never overrides a known one.
    // Whether a list follows is still taken from the name.
    if (!info && hintType) info = GetTypeInfo(hintType).get();  // the registry keeps it
    if (!IsUsable(info))
        throw InvalidOperationException("ReadObject failed, type name not found : " + std::string(name) + ".");
    try {
        NestingGuard nesting;
        return ReadTyped(*reader, *info, isArray);
    } catch (const NestingTooDeepException&) {
        // Passed on as it is, so that each enclosing ReadObject lets it through and the caller at
        // the top can still recognise it. Other failures gain one DataException per level, each
        // holding the one below.
        throw;
    } catch (...) {
        throw DataException("ReadObject failed : " + std::string(name), std::current_exception());
    }
}

std::string ObjectReadResult::ErrorText() const { return DescribeException(Error); }

namespace {
// The envelope's body read as its type says, a failure inside it kept in
// `result`; `name` is the type name without the list mark.
void ReadEnvelopeBody(IDataReader& reader, std::string_view name, ObjectReadResult& result) {
    // `result.IsArray` must be set before the call, as it selects a list or a single value. A
    // nesting failure is kept like the others here, where ReadObject raises it; only a bad_alloc
    // arriving here is passed on.
    try {
        const TypeInfo* info = FindTypeToRead(name);
        if (!IsUsable(info))
            throw InvalidOperationException("ReadObject failed, type name not found : " + std::string(name) + ".");
        NestingGuard nesting;
        result.Object = ReadTyped(reader, *info, result.IsArray);
        result.Succeeded = true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        result.Object = Value();
        result.Error = std::current_exception();
    }
}

bool IsListName(std::string_view name) noexcept { return name.size() >= 2 && name.substr(name.size() - 2) == "[]"; }
}  // namespace

ObjectReadResult ObjectType::TryReadObject(IDataReader* reader) {
    ObjectReadResult result;
    if (!reader) return result;
    // What fails before the members are reached raises, as for any reader.
    if (reader->ReadIsEmpty()) {
        result.Succeeded = true;
        return result;
    }
    result.TypeName = reader->ReadTypeName();
    if (result.TypeName.IsNullOrEmpty()) return result;
    const std::string_view full = result.TypeName.view();
    result.IsArray = IsListName(full);
    // `full` views the text of TypeName. The shorter String is built before the old one is
    // replaced, so the view still holds at that moment; afterwards `full` must not be used. The
    // name stays in the result even when the body fails.
    if (result.IsArray) result.TypeName = String(full.substr(0, full.size() - 2));
    ReadEnvelopeBody(*reader, result.TypeName.view(), result);
    return result;
}

bool ObjectType::TryReadObject(IDataReader* reader, String& typeName, Value& obj, bool& isArray) {
    ObjectReadResult r = TryReadObject(reader);
    typeName = std::move(r.TypeName);
    obj = std::move(r.Object);
    isArray = r.IsArray;
    return r.Succeeded;
}

bool ObjectType::TryReadObject(IDataReader* reader, Value& obj) {
    obj = Value();
    if (!reader) return false;
    if (reader->ReadIsEmpty()) return true;
    std::string_view name;
    String owned;
    // The view may point into the reader's own text. No copy is made, unlike in ReadObject,
    // because the name is not used once the body read starts.
    if (!reader->ReadTypeNameText(name)) {
        owned = reader->ReadTypeName();
        name = owned.view();
    }
    if (name.empty()) return false;
    const bool isArray = IsListName(name);
    if (isArray) name.remove_suffix(2);
    // As ReadEnvelopeBody, with the value read in place and the failure not
    // kept: this form tells only whether the read succeeded.
    try {
        const TypeInfo* info = FindTypeToRead(name);
        if (!IsUsable(info)) return false;
        NestingGuard nesting;
        obj = ReadTyped(*reader, *info, isArray);
        return true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        obj = Value();
        return false;
    }
}

Value ObjectType::CloneObject(const Value& source, const Value& target, bool autoNew) {
    // autoNew creates nothing here: a none source ends at once, while RecordValues::Clone would
    // make a default record for it.
    if (source.IsNone()) return Value();
    // Only a registered cloner gets `target` and autoNew; the routes below ignore both and return
    // what the object or the resolver makes of the source.
    if (auto c = UsableClass(source.GetClass())) return c->Cloner(source, target, autoNew);
    if (auto o = source.ObjectAs<ICloneable>()) return o->CloneSelf();
    if (auto* r = ObjectResolver()) return r->Clone(source);
    return Value();
}

bool ObjectType::ObjectEquals(const Value& a, const Value& b) {
    if (a.IsNone() || b.IsNone()) return a.IsNone() && b.IsNone();
    // Classes must be identical, so an Int32 1 and an Int64 1 are unequal, and so are a record and
    // one of a derived class.
    if (a.GetClass() != b.GetClass()) return false;
    if (auto c = UsableClass(a.GetClass())) return c->EqualChecker(a, b);
    if (a.Is<EnumValue>()) return a.AsEnum() == b.AsEnum();
    if (auto o = a.ObjectAs<IComparableObject>()) return o->CompareTo(b) == 0;
    if (auto* r = ObjectResolver()) return r->ObjectEquals(a, b);
    return false;
}

void ObjectType::ExchangeObject(const Value& obj, IExchange& exchange) {
    if (obj.IsNone()) throw ArgumentNullException("obj");
    if (auto c = UsableClass(obj.GetClass())) {
        c->Exchanger(obj, exchange);
        return;
    }
    // An object that supports neither way is left alone without an error, and the resolver is not
    // asked.
    if (auto e = obj.ObjectAs<IExchangableObject>()) e->ExchangeProperty(exchange);
}

std::vector<std::string> ObjectType::GetPropertyNames(const Value& obj) {
    if (obj.IsNone()) return {};
    EnumPropertyExchange ex;
    if (const auto* c = UsableClassInfo(obj.GetClass())) {
        if (c->PropertyNames) return c->PropertyNames(obj);
        c->Exchanger(obj, ex);
        // `Names` is a member of a local, so a plain return would copy it; the move avoids that.
        return std::move(ex.Names);
    }
    if (auto e = obj.ObjectAs<IExchangableObject>()) {
        e->ExchangeProperty(ex);
        return std::move(ex.Names);
    }
    if (auto* r = ObjectResolver()) return r->GetPropertyNames(obj);
    return {};
}

Value ObjectType::GetProperty(const Value& obj, std::string_view name) {
    if (obj.IsNone()) return Value();
    if (const auto* c = UsableClassInfo(obj.GetClass())) {
        // The registered getter takes the name directly; the fallback below builds a string and
        // runs the whole exchange to obtain one value.
        if (c->PropertyGetter) return c->PropertyGetter(obj, name);
        GetPropertyExchange ex{std::string(name)};
        c->Exchanger(obj, ex);
        return ex.Value_;
    }
    if (auto e = obj.ObjectAs<IExchangableObject>()) {
        GetPropertyExchange ex{std::string(name)};
        e->ExchangeProperty(ex);
        return ex.Value_;
    }
    if (auto* r = ObjectResolver()) return r->GetProperty(obj, name);
    Logs::LogWarning("ObjectType.PropertyResolver is not set.");
    return Value();
}

void ObjectType::SetProperty(const Value& obj, std::string_view name, const Value& value) {
    if (obj.IsNone()) return;
    if (const auto* c = UsableClassInfo(obj.GetClass())) {
        if (c->PropertySetter) {
            c->PropertySetter(obj, name, value);
            return;
        }
        SetPropertyExchange ex{std::string(name), value};
        c->Exchanger(obj, ex);
        return;
    }
    if (auto e = obj.ObjectAs<IExchangableObject>()) {
        SetPropertyExchange ex{std::string(name), value};
        e->ExchangeProperty(ex);
        return;
    }
    if (auto* r = ObjectResolver()) {
        r->SetProperty(obj, name, value);
        return;
    }
    // Reached when nothing can take the value: the object stays unchanged and the call only logs.
    Logs::LogWarning("ObjectType.PropertyResolver is not set.");
}

}  // namespace Tessil
