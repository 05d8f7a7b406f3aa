#pragma once
#include <cstdint>
#include <string>

#include "framework/core/base/IOException.h"

namespace Tessil::Networking {

// A failed socket operation: refused or timed-out connect, reset, a failed
// read or write. The code is the platform's error number (0 when the failure
// is the client's own, such as its connect time-out).
class SocketException : public IOException {
public:
    explicit SocketException(std::string message, int32_t errorCode = 0)
        : IOException(std::move(message)), _errorCode(errorCode) {}
    int32_t ErrorCode() const noexcept { return _errorCode; }

private:
    int32_t _errorCode;
};

}  // namespace Tessil::Networking
