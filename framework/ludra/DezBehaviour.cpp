/*
 * Carries the lifecycle steps of the scene components: a behaviour offers itself to the global
 * mapper when it wakes, a view holds its start actions back until the first display is done, and a
 * tree component makes its expression engine on first request. The engine factory is shared by the
 * whole process and read and written under one lock.
 */
#include "framework/ludra/DezBehaviour.h"

#include <exception>
#include <mutex>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"

namespace Tessil::LudraDez {

void DezBehaviour::Awake() {
    LudraDezSingleton::Instance();
    if (!_provideMe) return;
    // Under the component's own class: Get<C>() then finds it. A class the
    // mapper never provides gets the empty disposable.
    auto self = Self<Object>();
    if (!self) return;
    const Object& me = *self;
    Listeners += Dez::Mapping::DezMapper::Global()->Provide(&Dez::Mapping::DezType::OfRuntime(typeid(me)), self);
}

void ViewBehaviour::AddStartedAction(std::function<void()> action) {
    if (!action) throw ArgumentNullException("action");
    if (_isStarted) {
        action();
        return;
    }
    _startAction.push_back(std::move(action));
}

void ViewBehaviour::Start() {
    _isStarted = true;
    UpdateDisplayOnStart();
    // Moved out first, so an action that adds another cannot change the list being walked. Since
    // _isStarted is already set, the added one runs at once, inside this loop.
    auto pending = std::move(_startAction);
    _startAction.clear();
    // Each pending action runs; one that fails is logged and the rest still run.
    for (auto& action : pending) {
        try {
            action();
        } catch (const std::exception& e) {
            Logs::LogError(LogMessage(e));
        } catch (...) {
            Logs::LogError(LogMessage("A start action failed."));
        }
    }
}

void ViewBehaviour::OnDestroy() {
    _isStarted = false;
    if (Listeners) Listeners->Dispose();
}

namespace {
std::mutex& FactoryLock() {
    static std::mutex lock;
    return lock;
}
DezTreeComponent::ExpressionEngineFactory& Factory() {
    static DezTreeComponent::ExpressionEngineFactory factory;
    return factory;
}
}  // namespace

void DezTreeComponent::SetExpressionEngineFactory(ExpressionEngineFactory factory) {
    std::lock_guard<std::mutex> guard(FactoryLock());
    Factory() = std::move(factory);
}

std::shared_ptr<Object> DezTreeComponent::GetExpressionEngine() {
    if (_exprEngine) return _exprEngine;
    // Copied under the lock but called after its release: a factory that registers another one
    // would otherwise lock the same non-recursive mutex twice.
    ExpressionEngineFactory factory;
    {
        std::lock_guard<std::mutex> guard(FactoryLock());
        factory = Factory();
    }
    if (!factory) throw NotImplementedException("DezTreeComponent.GetExpressionEngine");
    // Kept from here on, so a factory registered later does not change this component's engine.
    _exprEngine = factory(_tree);
    return _exprEngine;
}

}  // namespace Tessil::LudraDez
