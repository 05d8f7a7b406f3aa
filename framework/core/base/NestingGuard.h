#pragma once
// One bound on how deeply records and values nest, shared by every encoding
// and by both directions: reading a hostile body and writing a cyclic record
// graph fail the same way, with NestingTooDeepException, instead of
// exhausting the stack. The count is per thread, so socket threads decoding at
// once do not add up.
#include "framework/core/base/Exceptions.h"

namespace Tessil {

// A DataException whose message is "Object nesting is too deep.". Outer reads
// pass it on as it is, so the caller sees the limit and not a chain of wrappers.
class NestingTooDeepException final : public DataException {
public:
    NestingTooDeepException() : DataException("Object nesting is too deep.") {}
};

[[noreturn]] inline void ThrowNestingTooDeep() { throw NestingTooDeepException(); }

class NestingGuard {
public:
    // Records and boxed values inside one another, counted from the outermost.
    static constexpr int MaxDepth = 64;

    NestingGuard() {
        int& d = Depth();
        if (d >= MaxDepth) ThrowNestingTooDeep();
        ++d;
    }
    ~NestingGuard() { --Depth(); }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

    static int Current() noexcept { return Depth(); }

private:
    static int& Depth() noexcept {
        thread_local int depth = 0;
        return depth;
    }
};

}  // namespace Tessil
