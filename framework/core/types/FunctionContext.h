/*
 * Declares a context that links to an outer one by shared ownership, and a pool that hands out and
 * takes back such contexts. The pool is a friend because it must replace `_inner`, which no public
 * method changes once a context is built.
 */
#pragma once
// The argument bag of a named function call: an event key, one value, named
// arguments, and an outer context searched for names missing here.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/types/Value.h"

namespace Tessil {

class FunctionContext {
public:
    FunctionContext() = default;
    explicit FunctionContext(String eventKey) : EventKey(std::move(eventKey)) {}
    FunctionContext(String eventKey, Value value) : EventKey(std::move(eventKey)), Value_(std::move(value)) {}
    explicit FunctionContext(std::shared_ptr<FunctionContext> inner);
    FunctionContext(std::shared_ptr<FunctionContext> inner, String eventKey);
    FunctionContext(std::shared_ptr<FunctionContext> inner, String eventKey, Value value);

    void SetArgument(const String& id, Value argument);
    Value GetArgument(const String& id) const;
    std::string ToString() const;

    const std::shared_ptr<FunctionContext>& Inner() const noexcept { return _inner; }

    String EventKey;
    Value Value_;

private:
    friend class FunctionContextPool;
    // Null until the first argument that is not none is set. Recycling leaves an empty map behind,
    // so null and empty both mean no arguments.
    std::unique_ptr<std::unordered_map<std::string, Value>> _arguments;
    std::shared_ptr<FunctionContext> _inner;
};

// Works as a stack: the context recycled last is handed out first. It has no lock, so threads must
// not share one pool without their own locking.
class FunctionContextPool {
public:
    std::shared_ptr<FunctionContext> Get();
    std::shared_ptr<FunctionContext> Get(String eventKey);
    std::shared_ptr<FunctionContext> Get(String eventKey, Value value);
    std::shared_ptr<FunctionContext> Get(std::shared_ptr<FunctionContext> inner);
    std::shared_ptr<FunctionContext> Get(std::shared_ptr<FunctionContext> inner, String eventKey);
    std::shared_ptr<FunctionContext> Get(std::shared_ptr<FunctionContext> inner, String eventKey, Value value);
    void Recycle(std::shared_ptr<FunctionContext> context);
    std::size_t Count() const noexcept { return _pool.size(); }

private:
    std::vector<std::shared_ptr<FunctionContext>> _pool;
};

}  // namespace Tessil
