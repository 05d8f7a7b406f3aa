/*
 * Runs trigger actions by event key. Joining a collection files a trigger under the events it
 * holds at that moment, which is why AddEvent refuses afterwards. The collection's DoAction goes
 * from the context's event key to the list of triggers filed there, and each trigger then decides
 * by its enabled flag whether its action runs.
 */
#include "framework/reactive/Trigger.h"

#include <algorithm>

#include "framework/core/base/Exceptions.h"

namespace Tessil::Controlling {

Trigger::Trigger(const String& key, ContextAction action) : _key(key), _action(std::move(action)) {
    if (key.IsNullOrEmpty()) throw ArgumentNullException("key");
}

void Trigger::AddEvent(const String& eventKey) {
    if (eventKey.IsNullOrEmpty()) throw ArgumentNullException("eventKey");
    if (_joined) throw InvalidOperationException("The trigger is in a collection already : " + _key.str());
    // A repeated key would file the trigger twice in one event's list and run its action twice per
    // event.
    if (std::find(_events.begin(), _events.end(), eventKey.str()) == _events.end()) _events.push_back(eventKey.str());
}

void Trigger::DoAction(const FunctionContextPtr& ctx) {
    if (IsEnabled && _action) _action(ctx);
}

void TriggerCollection::AddTrigger(const std::shared_ptr<Trigger>& trigger) {
    if (!trigger) throw ArgumentNullException("trigger");
    const std::string& key = trigger->Key().str();
    if (_triggers.count(key) != 0) throw InvalidOperationException("Trigger exists : " + key);
    trigger->_collection = weak_from_this();
    trigger->_joined = true;
    _triggers.emplace(key, trigger);
    for (const std::string& e : trigger->Events()) {
        // try_emplace leaves an existing list alone and reports whether the key is new, so three
        // triggers sharing one event make one entry in _eventOrder and three in the list.
        auto [it, added] = _triggersByEvent.try_emplace(e);
        if (added) _eventOrder.push_back(e);
        it->second.push_back(trigger);
    }
}

std::shared_ptr<Trigger> TriggerCollection::GetTrigger(const String& key) const {
    if (key.IsNull()) return nullptr;
    auto it = _triggers.find(key.str());
    return it == _triggers.end() ? nullptr : it->second;
}

void TriggerCollection::DoAction(const FunctionContextPtr& ctx) {
    if (!ctx) throw ArgumentNullException("ctx");
    if (ctx->EventKey.IsNullOrEmpty()) return;
    auto it = _triggersByEvent.find(ctx->EventKey.str());
    if (it == _triggersByEvent.end()) return;
    // A trigger's action may add triggers: the call walks the list it began with.
    const std::vector<std::shared_ptr<Trigger>> triggers = it->second;
    for (const auto& t : triggers) t->DoAction(ctx);
}

}  // namespace Tessil::Controlling
