#pragma once
// The registry name of the client's namespace, for its enums and classes.
namespace Varnik::Client {
inline constexpr const char* TessilNamespace = "Varnik.Client";
}  // namespace Varnik::Client
