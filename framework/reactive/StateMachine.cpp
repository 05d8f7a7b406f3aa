/*
 * Runs a set of states one at a time. A change exits the current state, makes the new one current
 * and then enters it; a delayed change is only recorded, and Update carries it out once its delay
 * has run. The current state passes each call on to its own callback or triggers, then to its
 * nested machines, then to its controllers, so one call on the outer machine reaches the whole
 * active branch. AddState has to come first, since it sets the owner and the index that changes
 * depend on.
 */
#include "framework/reactive/StateMachine.h"

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/LocalTime.h"

namespace Tessil::Controlling {

// ---- State

State::State(const String& name, ContextAction enter, ContextAction exit, ContextAction update)
    : _name(name), _enter(std::move(enter)), _exit(std::move(exit)), _update(std::move(update)) {
    if (name.IsNullOrEmpty()) throw ArgumentNullException("name");
}

void State::AddTrigger(const std::shared_ptr<Trigger>& trigger) {
    if (!trigger) throw ArgumentNullException("trigger");
    // Made with make_shared because the collection gives its triggers a weak reference to itself,
    // which needs a shared owner.
    if (!_triggers) _triggers = std::make_shared<TriggerCollection>();
    _triggers->AddTrigger(trigger);
}

void State::AddController(const std::shared_ptr<Controller>& controller) {
    if (!controller) throw ArgumentNullException("controller");
    _controllers.push_back(controller);
}

void State::AddStateMachine(const std::shared_ptr<StateMachine>& stateMachine) {
    if (!stateMachine) throw ArgumentNullException("stateMachine");
    _stateMachines.push_back(stateMachine);
}

std::shared_ptr<Trigger> State::GetTrigger(const String& name) const {
    return _triggers ? _triggers->GetTrigger(name) : nullptr;
}

void State::Enter(const FunctionContextPtr& ctx) {
    // A second Enter without an Exit in between runs nothing, so callback and children see one
    // entry.
    if (_entered) return;
    // Marked first: the callbacks below may ask, and may change state.
    _entered = true;
    // Scheduled before the enter callback runs, so a callback that picks another state or delay
    // replaces this change. In a machine of three states, index 1 schedules index 2.
    if (AutoChangeToNextState > 0) {
        // On the last state the next one is null, which only cancels.
        if (auto machine = _stateMachine.lock())
            machine->ChangeStateDelayed(ctx, machine->GetStateByIndex(_index + 1), AutoChangeToNextState);
    }
    if (_enter) _enter(ctx);
    // A copy, because a child's Enter may call back and add machines to this state, and a growing
    // vector would invalidate the loop's iterators.
    const auto machines = _stateMachines;
    for (const auto& m : machines) m->Enter(ctx);
    const auto controllers = _controllers;
    for (const auto& c : controllers) c->Enter(ctx);
}

void State::Exit(const FunctionContextPtr& ctx) {
    if (!_entered) return;
    // Cleared before the callbacks, so an Exit reached again from inside them returns at once.
    _entered = false;
    if (_exit) _exit(ctx);
    const auto machines = _stateMachines;
    for (const auto& m : machines) m->Exit(ctx);
    const auto controllers = _controllers;
    for (const auto& c : controllers) c->Exit(ctx);
}

void State::Update(const FunctionContextPtr& ctx) {
    if (!_entered) return;
    if (_update) _update(ctx);
    const auto machines = _stateMachines;
    for (const auto& m : machines) m->Update(ctx);
    const auto controllers = _controllers;
    for (const auto& c : controllers) c->Update(ctx);
}

void State::DoAction(const FunctionContextPtr& ctx) {
    if (!_entered) return;
    // Triggers come first and are picked by the context's event key; nested machines and
    // controllers get the same context whether or not one matched.
    if (_triggers) _triggers->DoAction(ctx);
    const auto machines = _stateMachines;
    for (const auto& m : machines) m->DoAction(ctx);
    const auto controllers = _controllers;
    for (const auto& c : controllers) c->DoAction(ctx);
}

// ---- StateMachine

void StateMachine::AddState(const std::shared_ptr<State>& state) {
    if (!state) throw ArgumentNullException("state");
    // _owner is set once and never cleared, so a state joins one machine in its lifetime.
    if (state->_owner) throw ArgumentException("The state belongs to a state machine already.", "state");
    const std::string name = state->GetName().str();  // GetName() gives a temporary
    if (_states.count(name) != 0) throw InvalidOperationException("Name exists : " + name);
    // Empty unless a shared_ptr holds the machine. It is tested before the first write, so a
    // refusal leaves state and machine as they were.
    std::weak_ptr<StateMachine> self = weak_from_this();
    if (self.expired()) throw InvalidOperationException("A state machine is made shared before states join it.");
    state->_stateMachine = std::move(self);
    state->_owner = this;
    // Read before the push, so it equals the state's place in _list: the third state gets 2.
    // States are not removed, so the index stays right.
    state->_index = static_cast<int32_t>(_list.size());
    _states.emplace(name, state);
    _list.push_back(state);
}

std::shared_ptr<State> StateMachine::GetStateByIndex(int32_t index) const {
    // Callers step past the ends on purpose and rely on null there: with three states, -1 and 3
    // both give null.
    if (index < 0 || index >= Count()) return nullptr;
    return _list[static_cast<std::size_t>(index)];
}

std::shared_ptr<State> StateMachine::GetStateByName(const String& name) const {
    if (name.IsNullOrEmpty()) return nullptr;
    auto it = _states.find(name.str());
    return it == _states.end() ? nullptr : it->second;
}

std::shared_ptr<Trigger> StateMachine::FindTrigger(const String& name) const {
    for (const auto& s : _list)
        if (auto t = s->GetTrigger(name)) return t;
    return nullptr;
}

void StateMachine::Enter(const FunctionContextPtr& ctx) {
    // In a machine without states the lookup gives null, which ChangeState refuses, so nothing
    // happens.
    if (AutoChangeToFirstState) ChangeState(ctx, GetStateByIndex(0));
}

void StateMachine::Exit(const FunctionContextPtr& ctx) {
    if (auto current = _currentState) current->Exit(ctx);
    _currentState = nullptr;
    // Cleared after the exit callback, so a delayed change which that callback schedules is
    // dropped too.
    _targetState = nullptr;
}

void StateMachine::Update(const FunctionContextPtr& ctx) {
    // The current state is updated before the due time is tested, so a change its callback
    // schedules with delay 0 is made within this same call.
    if (auto current = _currentState) current->Update(ctx);
    if (_targetState && LocalTime::Time() - _stateChangingStartTime >= _stateChangingDelay) {
        auto target = _targetState;
        ChangeState(ctx, target);
    }
}

void StateMachine::DoAction(const FunctionContextPtr& ctx) {
    if (auto current = _currentState) current->DoAction(ctx);
}

void StateMachine::ResetState(const FunctionContextPtr& ctx) {
    // Forgets the current state first; without that, ChangeState would refuse to re-enter a first
    // state that is still current.
    Exit(ctx);
    if (AutoChangeToFirstState) ChangeState(ctx, GetStateByIndex(0));
}

namespace {
// Counts one running change for as long as it lives. The destructor also runs when a callback
// throws, so a failed change gives its level back.
struct DepthGuard {
    explicit DepthGuard(int32_t& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
    int32_t& depth;
};
}  // namespace

bool StateMachine::ChangeState(const FunctionContextPtr& ctx, const std::shared_ptr<State>& state) {
    // A refusal here leaves the pending change in place.
    if (!Owns(state) || state == _currentState) return false;
    // Depths 0 to 31 pass, so 32 changes may run inside one another; the next one throws before it
    // exits the current state.
    if (_changeDepth >= MaxNestedChanges)
        throw InvalidOperationException("State changes nest too deeply : " + state->GetName().str());
    DepthGuard guard(_changeDepth);
    // Held here: an exit callback may drop the machine's own reference.
    const std::shared_ptr<State> keep = state;
    if (auto current = _currentState) current->Exit(ctx);
    _currentState = keep;
    // Cleared before Enter and not after it, because entering may schedule the new state's own
    // automatic change, which has to survive.
    _targetState = nullptr;
    keep->Enter(ctx);
    return true;
}

bool StateMachine::ChangeStateDelayed(const FunctionContextPtr&, const std::shared_ptr<State>& state,
                                      float delaySeconds) {
    // Owns is false for null, so null is let through separately: it is the request to cancel.
    if (state && !Owns(state)) return false;
    if (state == _currentState) return false;  // two nulls included
    // There is one pending slot: a later request replaces the earlier one, and its delay counts
    // from now.
    _targetState = state;
    _stateChangingDelay = delaySeconds;
    _stateChangingStartTime = LocalTime::Time();
    return true;
}

std::shared_ptr<State> StateMachine::Neighbour(int32_t step) const {
    // Before the first change there is no neighbour, so asking for the next state does not start
    // the machine.
    if (!_currentState) return nullptr;
    return GetStateByIndex(_currentState->Index() + step);
}

bool StateMachine::ChangeToNextState(const FunctionContextPtr& ctx) {
    auto next = Neighbour(1);
    return next && ChangeState(ctx, next);
}

bool StateMachine::ChangeToNextStateDelayed(const FunctionContextPtr& ctx, float delaySeconds) {
    auto next = Neighbour(1);
    return next && ChangeStateDelayed(ctx, next, delaySeconds);
}

bool StateMachine::ChangeToPreviousState(const FunctionContextPtr& ctx) {
    auto previous = Neighbour(-1);
    return previous && ChangeState(ctx, previous);
}

bool StateMachine::ChangeToPreviousStateDelayed(const FunctionContextPtr& ctx, float delaySeconds) {
    auto previous = Neighbour(-1);
    return previous && ChangeStateDelayed(ctx, previous, delaySeconds);
}

}  // namespace Tessil::Controlling
