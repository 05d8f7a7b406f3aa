#pragma once
// The small number badge of the main, card or level page: it adds up the
// waiting counts its switches select and shows only while the sum is above
// zero.
#include <cstdint>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

class NumTipsComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(NumTipsComponent, Tessil::LudraDez::DezBehaviour)
    NumTipsComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    bool MainPage = false;
    bool CardPage = false;
    bool LevelPage = false;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> Num;

    // Follows the selected counts; the first display waits for the main-thread queue.
    void Start() override;
    void UpdateNumber();
};

}  // namespace VarnikScripts::GuiComponent
