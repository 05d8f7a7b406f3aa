#pragma once
// The window system keeps the namespace the scene views have always given it,
// so its classes and the views' share one registry name; the views' own
// namespace header takes the name from here.
namespace Varnik::Views {
inline constexpr const char* TessilNamespace = "Varnik.Views";
}  // namespace Varnik::Views
