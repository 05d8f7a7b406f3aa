#pragma once
// The registry name of the game helpers' namespace, for their enums and classes.
namespace Varnik::Helpers {
inline constexpr const char* TessilNamespace = "Varnik.Helpers";
}  // namespace Varnik::Helpers
