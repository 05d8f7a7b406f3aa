/*
 * Stores and looks up call arguments through a chain of contexts, and reuses contexts through a
 * pool. A look-up starts at the context itself and goes outwards until some level holds the name,
 * so an inner argument hides an outer one. The pool's Get overloads build on one another and fill
 * in only what they are given, which relies on Recycle having emptied the context before it went
 * back.
 */
#include "framework/core/types/FunctionContext.h"

namespace Tessil {

namespace {
// Runs inside the member initialisers, so a null inner context throws before the new object
// exists.
std::shared_ptr<FunctionContext> CheckInner(std::shared_ptr<FunctionContext> inner) {
    if (!inner) throw ArgumentNullException("inner");
    return inner;
}
}  // namespace

FunctionContext::FunctionContext(std::shared_ptr<FunctionContext> inner) : _inner(CheckInner(std::move(inner))) {}
FunctionContext::FunctionContext(std::shared_ptr<FunctionContext> inner, String eventKey)
    : EventKey(std::move(eventKey)), _inner(CheckInner(std::move(inner))) {}
FunctionContext::FunctionContext(std::shared_ptr<FunctionContext> inner, String eventKey, Value value)
    : EventKey(std::move(eventKey)), Value_(std::move(value)), _inner(CheckInner(std::move(inner))) {}

void FunctionContext::SetArgument(const String& id, Value argument) {
    if (id.IsNullOrEmpty()) throw ArgumentNullException("id");
    // None is never stored: setting it removes the name here, after which GetArgument finds the
    // outer context's value again, if there is one.
    if (argument.IsNone()) {
        if (_arguments) _arguments->erase(id.str());
        return;
    }
    // The map is made on the first real argument, so a context without arguments carries only a
    // null pointer.
    if (!_arguments) _arguments = std::make_unique<std::unordered_map<std::string, Value>>();
    (*_arguments)[id.str()] = std::move(argument);
}

Value FunctionContext::GetArgument(const String& id) const {
    if (id.IsNullOrEmpty()) return Value();
    // Walk outwards; bounded by the chain, which the constructors build without cycles.
    for (const FunctionContext* c = this; c != nullptr; c = c->_inner.get()) {
        if (c->_arguments) {
            auto it = c->_arguments->find(id.str());
            if (it != c->_arguments->end() && !it->second.IsNone()) return it->second;
        }
    }
    return Value();
}

std::string FunctionContext::ToString() const {
    if (EventKey.IsNullOrEmpty()) return "FunctionContext";
    return "FunctionContext:" + EventKey.str();
}

std::shared_ptr<FunctionContext> FunctionContextPool::Get() {
    if (_pool.empty()) return std::make_shared<FunctionContext>();
    auto c = std::move(_pool.back());
    _pool.pop_back();
    return c;
}
std::shared_ptr<FunctionContext> FunctionContextPool::Get(String eventKey) {
    auto c = Get();
    c->EventKey = std::move(eventKey);
    return c;
}
std::shared_ptr<FunctionContext> FunctionContextPool::Get(String eventKey, Value value) {
    auto c = Get(std::move(eventKey));
    c->Value_ = std::move(value);
    return c;
}
std::shared_ptr<FunctionContext> FunctionContextPool::Get(std::shared_ptr<FunctionContext> inner) {
    if (_pool.empty()) return std::make_shared<FunctionContext>(std::move(inner));
    auto c = Get();
    c->_inner = std::move(inner);
    return c;
}
std::shared_ptr<FunctionContext> FunctionContextPool::Get(std::shared_ptr<FunctionContext> inner, String eventKey) {
    auto c = Get(std::move(inner));
    c->EventKey = std::move(eventKey);
    return c;
}
std::shared_ptr<FunctionContext> FunctionContextPool::Get(std::shared_ptr<FunctionContext> inner, String eventKey,
                                                          Value value) {
    auto c = Get(std::move(inner), std::move(eventKey));
    c->Value_ = std::move(value);
    return c;
}

void FunctionContextPool::Recycle(std::shared_ptr<FunctionContext> context) {
    if (!context) throw ArgumentNullException("context");
    // Dropping `_inner` releases the outer context now instead of keeping it alive for as long as
    // this one sits in the pool.
    context->_inner.reset();
    context->EventKey = String();
    context->Value_ = Value();
    // The map object itself is kept, so a reused context does not allocate it again.
    if (context->_arguments) context->_arguments->clear();
    _pool.push_back(std::move(context));
}

}  // namespace Tessil
