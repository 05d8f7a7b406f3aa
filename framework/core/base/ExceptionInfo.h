#pragma once
// What an error is, for results and reports that outlive the catch handler:
// the framework's exception kinds by name, and copies that keep the dynamic
// type (copying through `const std::exception&` would slice it).
#include <exception>
#include <string>

namespace Tessil {

// The class name of the framework's exception kinds ("ArgumentException",
// "KeyNotFoundException", ...), "bad_alloc" for allocation failure and
// "exception" for any other standard error.
std::string ExceptionTypeName(const std::exception& e);

// A copy of `e` as its own kind when it is one of the framework's or a
// standard allocation error; else a plain error carrying its message.
std::exception_ptr CopyException(const std::exception& e);

// "<type>: <message>" of the error held, or "unknown error" for one that is
// no std::exception; empty for none.
std::string DescribeException(const std::exception_ptr& error);

}  // namespace Tessil
