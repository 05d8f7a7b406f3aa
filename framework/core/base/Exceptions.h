/*
 * Defines the error types that framework code throws and catches. Exception holds the text and an
 * optional inner error, and the other kinds derive from it, so one catch of Exception or
 * std::exception takes them all. Most kinds differ in type and default message alone; the argument
 * kinds add a parameter name, and ExecuteException adds a status code. ExceptionInfo.cpp lists
 * these kinds by hand, and a new one is reported under its base until it is added there.
 */
#pragma once
// The framework's exception hierarchy. Message and parameter name are kept
// apart so that callers and tests can check each on its own.
#include <exception>
#include <string>
#include <utility>

#include "framework/core/base/StatusCodes.h"

namespace Tessil {

class Exception : public std::exception {
public:
    explicit Exception(std::string message = {}) : _message(std::move(message)) {}
    Exception(std::string message, std::exception_ptr inner)
        : _message(std::move(message)), _inner(std::move(inner)) {}
    // The pointer refers to this object's own string and dies with it, so code that keeps the text
    // past the catch handler has to copy it.
    const char* what() const noexcept override { return _message.c_str(); }
    const std::string& Message() const noexcept { return _message; }
    const std::exception_ptr& InnerException() const noexcept { return _inner; }

private:
    std::string _message;
    // Null when no cause was given; test it before rethrowing.
    std::exception_ptr _inner;
};

class ArgumentException : public Exception {
public:
    explicit ArgumentException(std::string message = {}, std::string paramName = {})
        : Exception(std::move(message)), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

class ArgumentNullException : public ArgumentException {
public:
    // The arguments come in the opposite order to ArgumentException: the parameter name is first
    // here and the message second. A lone string is therefore a name for this class and a message
    // for its base.
    explicit ArgumentNullException(std::string paramName = {}, std::string message = "Value cannot be null.")
        : ArgumentException(std::move(message), std::move(paramName)) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(std::string paramName = {},
                                         std::string message = "Specified argument was out of the range of valid values.")
        : ArgumentException(std::move(message), std::move(paramName)) {}
};

// Inherits both constructors of Exception, so it can wrap an inner error; kinds that declare their
// own constructor with a default message take no inner error.
class InvalidOperationException : public Exception {
public:
    using Exception::Exception;
};

class InvalidCastException : public Exception {
public:
    explicit InvalidCastException(std::string message = "Specified cast is not valid.") : Exception(std::move(message)) {}
};

class NotImplementedException : public Exception {
public:
    explicit NotImplementedException(std::string message = "The method or operation is not implemented.")
        : Exception(std::move(message)) {}
};

class NotSupportedException : public Exception {
public:
    explicit NotSupportedException(std::string message = "Specified method is not supported.")
        : Exception(std::move(message)) {}
};

class NullReferenceException : public Exception {
public:
    explicit NullReferenceException(std::string message = "Object reference not set to an instance of an object.")
        : Exception(std::move(message)) {}
};

class IndexOutOfRangeException : public Exception {
public:
    explicit IndexOutOfRangeException(std::string message = "Index was outside the bounds of the array.")
        : Exception(std::move(message)) {}
};

class SecurityException : public Exception {
public:
    using Exception::Exception;
};

class FormatException : public Exception {
public:
    using Exception::Exception;
};

class KeyNotFoundException : public Exception {
public:
    using Exception::Exception;
};

// The data-read error: a record that failed to read, with the cause as inner error.
class DataException : public Exception {
public:
    using Exception::Exception;
};

// An error that carries the name of a status code (framework or game list).
class ExecuteException : public Exception {
public:
    explicit ExecuteException(StatusCodes code) : ExecuteException(ToString(code)) {}
    ExecuteException(StatusCodes code, std::string message) : ExecuteException(ToString(code), std::move(message)) {}
    // The code doubles as the message. The base is initialized before the member, so it must copy
    // statusCode and leave the move to _statusCode; moving in the base call would leave the member
    // without the code.
    explicit ExecuteException(std::string statusCode)
        : Exception(statusCode), _statusCode(std::move(statusCode)) {}
    ExecuteException(std::string statusCode, std::string message)
        : Exception(std::move(message)), _statusCode(std::move(statusCode)) {}
    ExecuteException(std::string statusCode, std::string message, std::exception_ptr inner)
        : Exception(std::move(message), std::move(inner)), _statusCode(std::move(statusCode)) {}
    const std::string& StatusCode() const noexcept { return _statusCode; }
    // Replaces the code alone. An error built from the code "A" and then set to "B" still has the
    // message "A".
    void SetStatusCode(std::string code) { _statusCode = std::move(code); }

private:
    std::string _statusCode;
};

}  // namespace Tessil
