#pragma once
// Named, indexed states of which at most one is current, changed at once or
// after a delay measured on LocalTime. A delayed change happens in the first
// Update at which it is due, with that update's context; the state it enters
// gets its first update at the next one.
//
// Enter and exit callbacks may change state themselves. Scripts come from
// downloads, so two states that change to each other must not recurse without
// end: a machine refuses more than MaxNestedChanges changes inside one
// another with an invalid-operation error, and stays usable.
//
// Machines are made shared (make_shared): their states refer back to them weakly.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/types/Controller.h"
#include "framework/reactive/Trigger.h"

namespace Tessil::Controlling {

class StateMachine;

class State : public Object {
    TESSIL_CLASS(State, Object)

    // An absent or empty name is an argument-null error; callbacks may be absent.
    explicit State(const String& name, ContextAction enter = {}, ContextAction exit = {}, ContextAction update = {});

    String GetName() const override { return _name; }
    int32_t Index() const noexcept { return _index; }
    // The owning machine; null before the state is added (or once it is gone).
    std::shared_ptr<StateMachine> GetStateMachine() const { return _stateMachine.lock(); }
    bool IsEntered() const noexcept { return _entered; }

    // Seconds; above 0, entering the state schedules a change to the next one.
    float AutoChangeToNextState = 0;

    // Null is an argument-null error. Triggers go through the state's
    // collection (made by the first one), with its rules.
    void AddTrigger(const std::shared_ptr<Trigger>& trigger);
    void AddController(const std::shared_ptr<Controller>& controller);
    void AddStateMachine(const std::shared_ptr<StateMachine>& stateMachine);
    std::shared_ptr<Trigger> GetTrigger(const String& name) const;
    const std::shared_ptr<TriggerCollection>& Triggers() const noexcept { return _triggers; }

    void Enter(const FunctionContextPtr& ctx);
    void Exit(const FunctionContextPtr& ctx);
    void Update(const FunctionContextPtr& ctx);
    void DoAction(const FunctionContextPtr& ctx);

private:
    friend class StateMachine;
    String _name;
    ContextAction _enter, _exit, _update;
    std::shared_ptr<TriggerCollection> _triggers;
    std::vector<std::shared_ptr<Controller>> _controllers;
    std::vector<std::shared_ptr<StateMachine>> _stateMachines;
    std::weak_ptr<StateMachine> _stateMachine;
    const StateMachine* _owner = nullptr;  // identity only; never followed
    int32_t _index = 0;
    bool _entered = false;
};

class StateMachine : public Object, public std::enable_shared_from_this<StateMachine> {
    TESSIL_CLASS(StateMachine, Object)

    static constexpr int32_t MaxNestedChanges = 32;

    // Null is an argument-null error, a state of a machine an argument error,
    // a name in use "Name exists : " and the name (invalid operation); the
    // machine is then unchanged.
    void AddState(const std::shared_ptr<State>& state);
    std::shared_ptr<State> GetStateByIndex(int32_t index) const;
    std::shared_ptr<State> GetStateByName(const String& name) const;
    const std::shared_ptr<State>& CurrentState() const noexcept { return _currentState; }
    int32_t Count() const noexcept { return static_cast<int32_t>(_list.size()); }
    // The first trigger of that name among the states' own triggers, by state index.
    std::shared_ptr<Trigger> FindTrigger(const String& name) const;

    // On enter and on reset, change to the first state.
    bool AutoChangeToFirstState = false;

    void Enter(const FunctionContextPtr& ctx);
    void Exit(const FunctionContextPtr& ctx);
    void Update(const FunctionContextPtr& ctx);
    void DoAction(const FunctionContextPtr& ctx);
    void ResetState(const FunctionContextPtr& ctx);

    // Each returns whether a change was made or scheduled. A delayed change
    // to no state cancels the pending one.
    bool ChangeState(const FunctionContextPtr& ctx, const std::shared_ptr<State>& state);
    bool ChangeStateDelayed(const FunctionContextPtr& ctx, const std::shared_ptr<State>& state, float delaySeconds);
    bool ChangeToNextState(const FunctionContextPtr& ctx);
    bool ChangeToNextStateDelayed(const FunctionContextPtr& ctx, float delaySeconds);
    bool ChangeToPreviousState(const FunctionContextPtr& ctx);
    bool ChangeToPreviousStateDelayed(const FunctionContextPtr& ctx, float delaySeconds);

    // The pending change (null when none) and when it was scheduled.
    const std::shared_ptr<State>& PendingState() const noexcept { return _targetState; }
    float PendingSince() const noexcept { return _stateChangingStartTime; }
    float PendingDelay() const noexcept { return _stateChangingDelay; }

private:
    bool Owns(const std::shared_ptr<State>& state) const noexcept { return state && state->_owner == this; }
    // The state `step` places from the current one; null at either end.
    std::shared_ptr<State> Neighbour(int32_t step) const;

    std::vector<std::shared_ptr<State>> _list;
    std::unordered_map<std::string, std::shared_ptr<State>> _states;
    std::shared_ptr<State> _currentState;
    std::shared_ptr<State> _targetState;
    float _stateChangingStartTime = 0;
    float _stateChangingDelay = 0;
    int32_t _changeDepth = 0;
};

}  // namespace Tessil::Controlling
