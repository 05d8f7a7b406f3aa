#pragma once
// Which of the built-in server tables the client talks to: the index into
// both endpoint tables.
#include <cstdint>

namespace Varnik::Client {

enum class NetworkTargets : int32_t { Local = 0, ExternalTest = 1, Official = 2 };

}  // namespace Varnik::Client
