#pragma once
// For a component's header that declares its layout kind next to itself
// (`static LayoutKindDef LayoutKind();`, defined in its source file with the
// makers of LayoutFields.h).
namespace VarnikScripts::GuiComponent {
struct LayoutKindDef;
}
