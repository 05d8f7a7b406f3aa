/*
 * Turns a captured exception into a short name and a message, and runs the packet formatter so
 * that most decoding failures come back as text. Name and message are both found by rethrowing the
 * held exception and letting the catch clauses sort it. When the formatter throws, DecodeBody
 * joins the two with a colon; a failure the formatter returns brings its own text or a fixed one.
 * Both kinds then pass through one cleanup, which resets the outputs and puts the message type in
 * front of the cause if it can be read.
 */
#include "framework/net/NetworkErrors.h"

#include <algorithm>
#include <new>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/IOException.h"
#include "framework/core/helpers/NetworkTypes.h"
#include "framework/net/SocketException.h"

namespace Tessil::Networking {

std::string ExceptionTypeName(const std::exception_ptr& exception) {
    // std::rethrow_exception must not be given a null pointer, so this test has to come first.
    if (!exception) return "null";
    // Most derived first.
    try {
        std::rethrow_exception(exception);
    } catch (const SocketException&) {
        return "SocketException";
    } catch (const IOException&) {
        return "IOException";
    } catch (const ArgumentNullException&) {
        return "ArgumentNullException";
    } catch (const ArgumentOutOfRangeException&) {
        return "ArgumentOutOfRangeException";
    } catch (const ArgumentException&) {
        return "ArgumentException";
    } catch (const InvalidCastException&) {
        return "InvalidCastException";
    } catch (const InvalidOperationException&) {
        return "InvalidOperationException";
    } catch (const CommandNotImplementedException&) {
        return "CommandNotImplementedException";
    } catch (const NotImplementedException&) {
        return "NotImplementedException";
    } catch (const NotSupportedException&) {
        return "NotSupportedException";
    } catch (const NullReferenceException&) {
        return "NullReferenceException";
    } catch (const IndexOutOfRangeException&) {
        return "IndexOutOfRangeException";
    } catch (const SecurityException&) {
        return "SecurityException";
    } catch (const FormatException&) {
        return "FormatException";
    } catch (const KeyNotFoundException&) {
        return "KeyNotFoundException";
    } catch (const DataException&) {
        return "DataException";
    } catch (const ExecuteException&) {
        return "ExecuteException";
    } catch (const std::bad_alloc&) {
        // Other standard library exceptions have no clause and end as "Exception": a
        // std::runtime_error loses its class here, and just its text survives, through
        // ExceptionMessage.
        return "OutOfMemoryException";
    } catch (...) {
        return "Exception";
    }
}

std::string ExceptionMessage(const std::exception_ptr& exception) {
    if (!exception) return std::string();
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error.";
    }
}

// The formatter keeps the cause of a failed read with its result; a failure
// before the object is reached still raises, and is turned into a cause here.
DecodeOutcome DecodeBody(PacketFormatter& formatter, std::span<const uint8_t> data, int32_t offset, int32_t length,
                         String& typeName, Value& obj) {
    DecodeOutcome outcome;
    try {
        ObjectReadResult result = formatter.Decode(data, offset, length);
        outcome.Succeeded = result.Succeeded;
        if (result.Succeeded) {
            typeName = std::move(result.TypeName);
            obj = std::move(result.Object);
        } else if (result.Error) {
            outcome.Cause = result.ErrorText();
        } else {
            outcome.Cause = "the body holds no readable object of a registered type";
        }
    } catch (const std::bad_alloc&) {
        // Leaves before the reset below, so after this throw the caller cannot rely on typeName or
        // obj.
        throw;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        outcome.Succeeded = false;
        outcome.Cause = ExceptionTypeName(failure) + ": " + ExceptionMessage(failure);
    }
    if (!outcome.Succeeded) {
        typeName = String();
        obj = Value();
        // A refused body is named by its message type where its first bytes tell it.
        const auto body = data.subspan(std::min(data.size(), static_cast<std::size_t>(std::max(offset, 0))));
        // Both cuts are clamped because a span's subspan and first need arguments within its size,
        // and a bad offset or length may be the very reason for the failure. With 10 bytes, offset
        // 8 and length 5, body is the last 2 bytes and both are peeked at; a negative length
        // leaves nothing to peek at.
        const String type =
            formatter.PeekTypeName(body.first(std::min(body.size(), static_cast<std::size_t>(std::max(length, 0)))));
        if (!type.IsNullOrEmpty()) outcome.Cause = "message \"" + std::string(type.str()) + "\": " + outcome.Cause;
    }
    return outcome;
}

}  // namespace Tessil::Networking
