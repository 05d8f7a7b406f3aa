#include "framework/core/base/StatusCodes.h"

#include <array>
#include <utility>

namespace Tessil {

namespace {

constexpr std::array<std::pair<StatusCodes, std::string_view>, 22> kNames{{
    {StatusCodes::None, "None"},
    {StatusCodes::ServerInternalError, "ServerInternalError"},
    {StatusCodes::ServerNoResponse, "ServerNoResponse"},
    {StatusCodes::ServerNotImplemented, "ServerNotImplemented"},
    {StatusCodes::UnknownRequest, "UnknownRequest"},
    {StatusCodes::BadRequest, "BadRequest"},
    {StatusCodes::ServiceUnavailable, "ServiceUnavailable"},
    {StatusCodes::ConnectionClosed, "ConnectionClosed"},
    {StatusCodes::ClientError, "ClientError"},
    {StatusCodes::ChannelNotIdle, "ChannelNotIdle"},
    {StatusCodes::InvalidUserNameOrPassword, "InvalidUserNameOrPassword"},
    {StatusCodes::NotLoggedIn, "NotLoggedIn"},
    {StatusCodes::NoPermission, "NoPermission"},
    {StatusCodes::NetworkGroupUserOnly, "NetworkGroupUserOnly"},
    {StatusCodes::InvalidCast, "InvalidCast"},
    {StatusCodes::InvalidSignature, "InvalidSignature"},
    {StatusCodes::Full, "Full"},
    {StatusCodes::TimeOut, "TimeOut"},
    {StatusCodes::ResourceNotFound, "ResourceNotFound"},
    {StatusCodes::DataNotFound, "DataNotFound"},
    {StatusCodes::DataExists, "DataExists"},
    {StatusCodes::DataOperationFailed, "DataOperationFailed"},
}};

}  // namespace

std::string ToString(StatusCodes code) {
    for (const auto& [value, name] : kNames)
        if (value == code) return std::string(name);
    return std::to_string(static_cast<int32_t>(code));
}

bool TryParseStatusCodes(std::string_view name, StatusCodes& result) noexcept {
    for (const auto& [value, n] : kNames) {
        if (n == name) {
            result = value;
            return true;
        }
    }
    return false;
}

}  // namespace Tessil
