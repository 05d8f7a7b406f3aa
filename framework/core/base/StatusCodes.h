#pragma once
// The framework's result codes. Errors carry the member's name, not its
// number, so the name table below is part of the wire contract.
#include <cstdint>
#include <string>
#include <string_view>

namespace Tessil {

enum class StatusCodes : int32_t {
    None = 0,
    ServerInternalError = 1,
    ServerNoResponse = 2,
    ServerNotImplemented = 3,
    UnknownRequest = 4,
    BadRequest = 5,
    ServiceUnavailable = 6,
    ConnectionClosed = 11,
    ClientError = 12,
    ChannelNotIdle = 13,
    InvalidUserNameOrPassword = 21,
    NotLoggedIn = 22,
    NoPermission = 23,
    NetworkGroupUserOnly = 24,
    InvalidCast = 31,
    InvalidSignature = 32,
    Full = 41,
    TimeOut = 42,
    ResourceNotFound = 43,
    DataNotFound = 51,
    DataExists = 52,
    DataOperationFailed = 53,
};

// The member's name; the decimal number for a value that is no member.
std::string ToString(StatusCodes code);
// The member of a name (exact, case-sensitive); false for an unknown name.
bool TryParseStatusCodes(std::string_view name, StatusCodes& result) noexcept;

}  // namespace Tessil
