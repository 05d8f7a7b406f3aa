#pragma once
// The registry name of the scene views' namespace, for their classes.
namespace Varnik::Views {
inline constexpr const char* TessilNamespace = "Varnik.Views";
}  // namespace Varnik::Views
