#pragma once
// The question before the clear-stick magic item empties the stick (a
// ClearStickVo handed to the mapper): Yes or No closes the window, forgets
// both answers and then calls the chosen one, once.
//
// Its parts are the layout's references, checked when the layouts load:
// YesButton, NoButton.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/CardVos.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class ClearStickDialog final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(ClearStickDialog, Tessil::LudraDez::DezBehaviour)
    using Record = Varnik::ClientModel::ClearStickVo;
    ClearStickDialog() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    // ---- parts
    Platform::Handle<Platform::Button> YesButton, NoButton;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void Open(const std::shared_ptr<Record>& record);
    void HandleYes();
    void HandleNo();

private:
    void Answer(bool yes);
    Tessil::Extensions::Ludra::Action _onYes, _onNo;
};

}  // namespace VarnikScripts::GuiComponent
