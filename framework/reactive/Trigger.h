#pragma once
// Triggers react to event keys; a collection routes the event key of a
// function context to the triggers that handle it. A trigger starts disabled
// and takes event keys only until it joins a collection, so the collection's
// index by event key stays complete.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/types/Controller.h"
#include "framework/core/types/Object.h"

namespace Tessil::Controlling {

inline constexpr const char* TessilNamespace = "Tessil.Controlling";

using ContextAction = std::function<void(const FunctionContextPtr&)>;

class TriggerCollection;

class Trigger : public Object {
    TESSIL_CLASS(Trigger, Object)

    // An absent or empty key is an argument-null error; the action may be absent.
    explicit Trigger(const String& key, ContextAction action = {});

    String GetName() const override { return _key; }
    const String& Key() const noexcept { return _key; }
    const std::vector<std::string>& Events() const noexcept { return _events; }
    // The collection it was last added to (null when none, or gone).
    std::shared_ptr<TriggerCollection> Collection() const { return _collection.lock(); }

    // Adding a key twice keeps one. Empty keys are argument-null errors; once
    // the trigger is in a collection, an invalid-operation error.
    void AddEvent(const String& eventKey);
    // Runs the action when enabled.
    void DoAction(const FunctionContextPtr& ctx);

    bool IsEnabled = false;

private:
    friend class TriggerCollection;
    String _key;
    std::vector<std::string> _events;
    ContextAction _action;
    std::weak_ptr<TriggerCollection> _collection;
    bool _joined = false;
};

// Made shared (make_shared): its triggers refer back to it weakly.
class TriggerCollection : public Object, public std::enable_shared_from_this<TriggerCollection> {
    TESSIL_CLASS(TriggerCollection, Object)

    // Null is an argument-null error, a key already present an invalid-operation error.
    void AddTrigger(const std::shared_ptr<Trigger>& trigger);
    std::shared_ptr<Trigger> GetTrigger(const String& key) const;
    // Calls the triggers of the context's event key in the order added;
    // nothing for an empty key or one no trigger handles. A null context is
    // an argument-null error.
    void DoAction(const FunctionContextPtr& ctx);
    // The event keys for which a trigger was added, in the order first seen.
    std::vector<std::string> HandledEvents() const { return _eventOrder; }

private:
    std::unordered_map<std::string, std::shared_ptr<Trigger>> _triggers;
    std::unordered_map<std::string, std::vector<std::shared_ptr<Trigger>>> _triggersByEvent;
    std::vector<std::string> _eventOrder;
};

}  // namespace Tessil::Controlling
