#include "framework/net/NetworkErrors.h"

#include <new>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/IOException.h"
#include "framework/core/environment/NetworkTypes.h"
#include "framework/net/SocketException.h"

namespace Tessil::Networking {

std::string ExceptionTypeName(const std::exception_ptr& exception) {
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

// Today's formatters answer false without a cause for a body whose object
// cannot be read and raise for one that fails earlier; this is the one place
// that turns both into a kept cause.
DecodeOutcome DecodeBody(PacketFormatter& formatter, std::span<const uint8_t> data, int32_t offset, int32_t length,
                         String& typeName, Value& obj) {
    DecodeOutcome outcome;
    try {
        outcome.Succeeded = formatter.Decode(data, offset, length, typeName, obj);
        if (!outcome.Succeeded) outcome.Cause = "the body holds no readable object of a registered type";
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        outcome.Succeeded = false;
        outcome.Cause = ExceptionTypeName(failure) + ": " + ExceptionMessage(failure);
    }
    if (!outcome.Succeeded) {
        typeName = String();
        obj = Value();
    }
    return outcome;
}

}  // namespace Tessil::Networking
