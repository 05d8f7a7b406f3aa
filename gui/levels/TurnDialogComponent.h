#pragma once
// The banner of a tower battle that says whose turn it is: the board fires
// "Gui.ShowTurnDialog" at each change of turn; in tower mode the banner
// grows in from half its size, waits, shrinks away and hides. A second turn
// while it shows restarts it from half size.
//
// Its parts are the layout's references, checked when the layouts load: an
// image per side (MyTurn, DefenderTurn: one shows) and Message.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/definitions/DefinitionEnums.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class TurnDialogComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(TurnDialogComponent, Tessil::LudraDez::DezBehaviour)
    TurnDialogComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    static constexpr float GrowDuration = 0.5f, StayDuration = 0.7f, ShrinkDuration = 0.3f;

    // ---- parts
    Platform::Handle<Platform::SceneObject> MyTurn, DefenderTurn;
    Platform::Handle<Platform::Text> Message;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void OnDestroy() override;
    void ShowTurn(Varnik::Model::PlayerSides side);
    // The banner's object (this one's owner) shows.
    bool Showing() const;

private:
    Platform::Vector3 _scale{1, 1, 1};
};

}  // namespace VarnikScripts::GuiComponent
