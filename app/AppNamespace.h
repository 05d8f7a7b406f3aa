#pragma once
// The run-time namespace of the application modules' classes.
namespace Varnik::App {
inline constexpr const char* TessilNamespace = "Varnik.App";
}
