#pragma once
// The client's fixed texts, by key: for every key K of the table, `K()` is
// the text of the record "ClientText." + K and `GetKFormat(args)` the same
// text filled with `args`. A missing record gives the empty text (no marker);
// a placeholder that does not fit `args` stays as written. Nothing is cached.
#include <span>
#include <string>
#include <string_view>

#include "framework/core/base/Format.h"
#include "texts/ClientTextKeys.h"
#include "texts/TextHelper.h"

namespace Varnik::Data {

class ClientText {
public:
    // Record keys are this prefix followed by the key.
    static constexpr std::string_view KeyPrefix = "ClientText.";

    ClientText() = delete;

    // The record's Text as stored; empty without a record.
    static std::string GetText(std::string_view key);
    static std::string GetTextFormat(std::string_view key, std::span<const Tessil::FormatArg> args);

    // The keys in declaration order.
    static std::span<const std::string_view> Keys() noexcept;

#define VARNIK_DECLARE_CLIENT_TEXT(K)                                                             \
    static std::string K() { return GetText(#K); }                                                \
    static std::string Get##K##Format(std::span<const Tessil::FormatArg> args) {                  \
        return GetTextFormat(#K, args);                                                           \
    }                                                                                             \
    template <class... A>                                                                         \
        requires FormatArgs<A...>                                                                 \
    static std::string Get##K##Format(const A&... args) {                                         \
        const Tessil::FormatArg list[] = {Tessil::FormatArg(), Tessil::FormatArg(args)...};       \
        return GetTextFormat(#K, std::span<const Tessil::FormatArg>(list + 1, sizeof...(A)));     \
    }
    VARNIK_CLIENT_TEXT_KEYS(VARNIK_DECLARE_CLIENT_TEXT)
#undef VARNIK_DECLARE_CLIENT_TEXT
};

}  // namespace Varnik::Data
