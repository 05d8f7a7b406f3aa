/*
 * Turns a caught error into a type name, an owned copy or a line of text. ExceptionTypeName and
 * CopyException both go through Classify, so the name and the copied type come from one table of
 * kinds. DescribeException unwraps a stored error by rethrowing it and then asks for the name.
 */
#include "framework/core/base/ExceptionInfo.h"

#include <new>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/IOException.h"
#include "framework/core/base/NestingGuard.h"

namespace Tessil {

namespace {

// Most derived kinds first. Each entry copies the error as its own kind.
template <class E>
bool Match(const std::exception& e, const char*& name, std::exception_ptr* copy, const char* n) {
    auto* p = dynamic_cast<const E*>(&e);
    if (!p) return false;
    name = n;
    // Copying *p through the static type E keeps what that kind adds, such as a parameter name or
    // status code. A class derived from E but absent from the table is cut down to E here.
    if (copy) *copy = std::make_exception_ptr(*p);
    return true;
}

const char* Classify(const std::exception& e, std::exception_ptr* copy) {
    const char* name = nullptr;
    // The chain stops at the first match, so a derived kind must stand before its base: with
    // ArgumentException ahead of ArgumentNullException, a null-argument error would be named and
    // copied as the base. NestingTooDeepException is copied as itself but reported as
    // DataException.
    Match<NestingTooDeepException>(e, name, copy, "DataException") ||
        Match<DataException>(e, name, copy, "DataException") ||
        Match<ArgumentNullException>(e, name, copy, "ArgumentNullException") ||
        Match<ArgumentOutOfRangeException>(e, name, copy, "ArgumentOutOfRangeException") ||
        Match<ArgumentException>(e, name, copy, "ArgumentException") ||
        Match<InvalidOperationException>(e, name, copy, "InvalidOperationException") ||
        Match<InvalidCastException>(e, name, copy, "InvalidCastException") ||
        Match<NotImplementedException>(e, name, copy, "NotImplementedException") ||
        Match<NotSupportedException>(e, name, copy, "NotSupportedException") ||
        Match<NullReferenceException>(e, name, copy, "NullReferenceException") ||
        Match<IndexOutOfRangeException>(e, name, copy, "IndexOutOfRangeException") ||
        Match<SecurityException>(e, name, copy, "SecurityException") ||
        Match<FormatException>(e, name, copy, "FormatException") ||
        Match<KeyNotFoundException>(e, name, copy, "KeyNotFoundException") ||
        Match<ExecuteException>(e, name, copy, "ExecuteException") ||
        Match<IOException>(e, name, copy, "IOException") || Match<Exception>(e, name, copy, "Exception") ||
        Match<std::bad_alloc>(e, name, copy, "bad_alloc");
    if (name) return name;
    // Nothing matched, as for std::runtime_error("x"): the copy becomes an Exception with the text
    // "x", while the name returned is "exception".
    if (copy) *copy = std::make_exception_ptr(Exception(e.what()));
    return "exception";
}

}  // namespace

std::string ExceptionTypeName(const std::exception& e) { return Classify(e, nullptr); }

std::exception_ptr CopyException(const std::exception& e) {
    std::exception_ptr copy;
    Classify(e, &copy);
    return copy;
}

std::string DescribeException(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return ExceptionTypeName(e) + ": " + e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace Tessil
