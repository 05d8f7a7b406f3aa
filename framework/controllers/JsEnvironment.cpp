/*
 * Fills the tables of what scripts can name and answers look-ups from them. A null type, activator
 * or callback, or an empty name, given to a registration throws ArgumentNullException before a
 * table changes. Functions and values go out through ConfigEngine as engine globals. Types are
 * fetched instead: GetType turns a name into a binding table, and the address of that table is the
 * key under which GetActivator finds or makes the activator.
 */
#include "framework/controllers/JsEnvironment.h"

#include <mutex>

#include "framework/controllers/DefaultActivator.h"
#include "framework/core/types/ObjectType.h"

namespace Tessil::Extensions::JavaScript {

// Scripts can be handed a DefaultActivator by GetActivator, so its class needs a binding first.
// The flag is shared by all environments, so a second one does not register it again.
JsEnvironment::JsEnvironment() {
    static std::once_flag once;
    std::call_once(once, [] { JsBindings::Register(DefaultActivator::StaticClass(), DefaultActivator::Binding()); });
}

void JsEnvironment::AddType(HostType type) {
    if (!type) throw ArgumentNullException("type");
    _types.Set(type->Name, type);
}

void JsEnvironment::AddType(HostType type, const String& name) {
    if (!type) throw ArgumentNullException("type");
    if (name.IsNullOrEmpty()) throw ArgumentNullException("name");
    _types.Set(name.str(), type);
}

void JsEnvironment::AddType(const TypeInfo& typeInfo) { _types.Set(typeInfo.FullName(), TypeOfRegistry(typeInfo)); }

void JsEnvironment::AddActivator(HostType type, std::shared_ptr<Object> activator) {
    if (!type) throw ArgumentNullException("type");
    if (!activator) throw ArgumentNullException("activator");
    _activators.Set(type, std::move(activator));
}

void JsEnvironment::AddValue(const String& name, Script::ScriptValue value) {
    CheckName(name);
    _values.Set(name.str(), std::move(value));
}

void JsEnvironment::AddDelegate(const String& name, Script::HostFunction callback) {
    CheckName(name);
    if (!callback) throw ArgumentNullException("callback");
    _delegates.Set(name.str(), Script::ScriptValue::Function(name.str(), std::move(callback)));
}

void JsEnvironment::AddAction(const String& name, std::function<void()> action) {
    CheckName(name);
    // Checked here because the lambda below is never empty: AddDelegate's own check would pass,
    // and the empty action would fail at the script's call instead.
    if (!action) throw ArgumentNullException("action");
    AddDelegate(name, [action = std::move(action)](Script::ScriptCall&) {
        action();
        return Script::ScriptValue();
    });
}

void JsEnvironment::ConfigEngine(Script::ScriptEngine& engine) const {
    for (const auto& [name, fn] : _delegates.Items()) engine.SetGlobal(name, fn);
    for (const auto& [name, value] : _values.Items()) engine.SetGlobal(name, value);
}

void JsEnvironment::ExposeFamily(const String& familyName) {
    if (familyName.IsNullOrEmpty()) throw ArgumentNullException("familyName");
    _families.insert(familyName.str());
}

HostType JsEnvironment::GetType(const String& name) const {
    if (name.IsNullOrEmpty()) return nullptr;
    if (const HostType* t = _types.Find(name.str())) return *t;
    // With no family exposed, the type registry is not even asked.
    if (_families.empty()) return nullptr;
    std::shared_ptr<TypeInfo> info = ObjectType::GetTypeInfo(name);
    if (!info || !_families.count(info->FamilyName().str())) return nullptr;
    return TypeOfRegistry(*info);
}

std::shared_ptr<Object> JsEnvironment::GetActivator(HostType type) {
    if (!type) throw ArgumentNullException("type");
    if (const auto* a = _activators.Find(type)) return *a;
    auto activator = std::make_shared<DefaultActivator>(type);
    _activators.Set(type, activator);
    return activator;
}

HostType JsEnvironment::TypeOfRegistry(const TypeInfo& info) {
    if (info.Type()) {
        if (const Script::ScriptClass* b = JsBindings::FindExact(*info.Type())) return b;
    }
    // Registry types live for the process, and so do the tables made for them.
    static std::mutex lock;
    static std::unordered_map<const TypeInfo*, std::unique_ptr<Script::ScriptClass>> made;
    std::lock_guard<std::mutex> guard(lock);
    // Keyed by the info's address, so one info gives one table and activators registered for it
    // are found again. The table lives on the heap, so the returned pointer survives a rehash of
    // the map.
    auto& slot = made[&info];
    if (!slot) {
        slot = std::make_unique<Script::ScriptClass>();
        slot->Name = info.FullName();
    }
    return slot.get();
}

}  // namespace Tessil::Extensions::JavaScript
