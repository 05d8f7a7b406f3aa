#pragma once
// What the host offers to every script controller: named host functions,
// named values, named types and the activators that make instances of a type
// for scripts. One environment is shared by all controllers. Functions and
// values are copied into an engine once, when its controller is built; types
// and activators are looked up when a script asks, so later ones reach
// existing controllers too. A later registration under the same key replaces
// the earlier one in its place.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/controllers/JsBindings.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/base/String.h"
#include "framework/core/types/TypeInfo.h"

namespace Tessil::Extensions::JavaScript {

// A host type as scripts name it: its binding table.
using HostType = const Script::ScriptClass*;

// A table kept in first-registration order; a replaced entry keeps its place.
template <class K, class V>
class JsTable {
public:
    void Set(const K& key, V value) {
        auto it = _index.find(key);
        if (it != _index.end()) {
            _items[it->second].second = std::move(value);
            return;
        }
        _index.emplace(key, _items.size());
        _items.emplace_back(key, std::move(value));
    }
    const V* Find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_items[it->second].second;
    }
    const std::vector<std::pair<K, V>>& Items() const noexcept { return _items; }
    std::size_t Count() const noexcept { return _items.size(); }

private:
    std::vector<std::pair<K, V>> _items;
    std::unordered_map<K, std::size_t> _index;
};

class JsEnvironment {
public:
    JsEnvironment();

    // --- types
    void AddType(HostType type);                      // under its full name
    void AddType(HostType type, const String& name);  // under the name
    void AddType(const TypeInfo& typeInfo);           // the described type under the info's full name
    template <class T>
    void AddType() {
        AddType(RequireBinding<T>());
    }
    template <class T>
    void AddType(const String& name) {
        if (name.IsNullOrEmpty()) throw ArgumentNullException("name");
        AddType(RequireBinding<T>(), name);
    }

    // --- activators
    void AddActivator(HostType type, std::shared_ptr<Object> activator);
    template <class T>
    void AddActivator(std::shared_ptr<Object> activator) {
        if (!activator) throw ArgumentNullException("activator");
        AddActivator(RequireBinding<T>(), std::move(activator));
    }

    // --- functions and values
    void AddValue(const String& name, Script::ScriptValue value);
    void AddDelegate(const String& name, Script::HostFunction callback);
    void AddAction(const String& name, std::function<void()> action);
    template <class... A>
        requires(sizeof...(A) >= 1 && sizeof...(A) <= 4)
    void AddAction(const String& name, std::function<void(A...)> action) {
        CheckName(name);
        AddDelegate(name, [action = std::move(action)](Script::ScriptCall& call) {
            Invoke<A...>(action, call, std::index_sequence_for<A...>{});
            return Script::ScriptValue();
        });
    }
    template <class... A, class R>
        requires(sizeof...(A) <= 4)
    void AddFunc(const String& name, std::function<R(A...)> func) {
        CheckName(name);
        AddDelegate(name, [func = std::move(func)](Script::ScriptCall& call) {
            return JsConvert<std::decay_t<R>>::To(Invoke<A...>(func, call, std::index_sequence_for<A...>{}));
        });
    }

    // Hands the functions, in table order, then the values, to the engine's
    // globals: a value overrides a function of its name.
    void ConfigEngine(Script::ScriptEngine& engine) const;

    // The registered type of that name, else a type of an exposed family of
    // the type registry (by id, then by type key), else null.
    HostType GetType(const String& name) const;
    // The registered activator, else a new DefaultActivator of the type, kept.
    std::shared_ptr<Object> GetActivator(HostType type);

    // Opens a family of the type registry to GetType. Nothing is open until
    // the owner says so: scripts must not reach the model's types.
    void ExposeFamily(const String& familyName);

    const JsTable<std::string, HostType>& Types() const noexcept { return _types; }
    const JsTable<HostType, std::shared_ptr<Object>>& Activators() const noexcept { return _activators; }
    const JsTable<std::string, Script::ScriptValue>& Delegates() const noexcept { return _delegates; }
    const JsTable<std::string, Script::ScriptValue>& Values() const noexcept { return _values; }

    // The binding of a registry type: its class's table when it has one, else
    // a table without members under the type's name (a name scripts can pass
    // around, with nothing to call).
    static HostType TypeOfRegistry(const TypeInfo& info);

private:
    template <class T>
    static HostType RequireBinding() {
        const Script::ScriptClass* b = JsBindings::FindExact(ClassOf<T>());
        if (!b) throw ArgumentException(ClassOf<T>().QualifiedName() + " has no script binding", "type");
        return b;
    }
    static void CheckName(const String& name) {
        if (name.IsNullOrEmpty()) throw ArgumentNullException("name");
    }
    // Reads the arguments in order (a braced list guarantees it), then calls.
    template <class... A, class F, std::size_t... I>
    static decltype(auto) Invoke(const F& f, Script::ScriptCall& call, std::index_sequence<I...>) {
        std::tuple<std::decay_t<A>...> args{JsConvert<std::decay_t<A>>::From(call, static_cast<int>(I))...};
        return std::apply(f, std::move(args));
    }

    JsTable<std::string, HostType> _types;
    JsTable<HostType, std::shared_ptr<Object>> _activators;
    JsTable<std::string, Script::ScriptValue> _delegates;
    JsTable<std::string, Script::ScriptValue> _values;
    std::set<std::string> _families;
};

}  // namespace Tessil::Extensions::JavaScript
