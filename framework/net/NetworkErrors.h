#pragma once
// Naming failures for logs and error records, and decoding a received body
// with its failure's cause kept.
#include <cstdint>
#include <exception>
#include <span>
#include <string>

#include "framework/core/base/String.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/types/Value.h"

namespace Tessil::Networking {

// The short class name of the exception held ("IOException",
// "ArgumentOutOfRangeException"); "Exception" for one outside the framework's
// hierarchy.
std::string ExceptionTypeName(const std::exception_ptr& exception);
// The exception's message; "Unknown error." for a thrown value that is no exception.
std::string ExceptionMessage(const std::exception_ptr& exception);

// The outcome of decoding one body.
struct DecodeOutcome {
    bool Succeeded = false;
    // Why it failed: the failure's type and message, or what the formatter
    // refused. Never any of the body's bytes.
    std::string Cause;
    explicit operator bool() const noexcept { return Succeeded; }
};

// Decodes `length` bytes of `data` from `offset` into the type key and the
// object. Never throws for what the bytes hold; allocation failure still
// propagates.
DecodeOutcome DecodeBody(PacketFormatter& formatter, std::span<const uint8_t> data, int32_t offset, int32_t length,
                         String& typeName, Value& obj);

}  // namespace Tessil::Networking
