#pragma once
// The GUI shell's classes carry the namespace the scripts and the mapper know
// them by ("VarnikScripts.GuiComponent.Gui_HeaderMediator").
namespace VarnikScripts::GuiComponent {
inline constexpr const char* TessilNamespace = "VarnikScripts.GuiComponent";
}  // namespace VarnikScripts::GuiComponent
