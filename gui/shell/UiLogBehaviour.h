#pragma once
// The on-screen log line: it shows the last message of the on-screen log
// action, coloured by its type. Debug messages never reach the screen.
#include "framework/core/base/String.h"
#include "framework/core/environment/LogMessage.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class UiLogBehaviour final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(UiLogBehaviour, Tessil::LudraDez::DezBehaviour)
    UiLogBehaviour() = default;
    // Its layout kind, declared next to it (no fields).
    static LayoutKindDef LayoutKind();

    static constexpr Platform::Color InfoColor = Platform::Color(1, 1, 1, 1);
    static constexpr Platform::Color WarningColor = Platform::Color(1, 0.9215686f, 0.0156863f, 1);
    static constexpr Platform::Color ErrorColor = Platform::Color(1, 0, 0, 1);

    void Start() override;

private:
    // Replaces the whole line; a type outside the four keeps the colour.
    void Show(Tessil::LogMessageType type, const Tessil::String& text);

    Platform::Handle<Platform::Text> _text;
};

}  // namespace VarnikScripts::GuiComponent
