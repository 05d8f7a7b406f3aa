#pragma once
// One revealed reward of the chest opening window (also the card of the
// quest dialogs' rewards): the amount received, the place of the card
// picture and the "new" mark. It has no behaviour: its window fills it.
#include "framework/ludra/DigiWidgets.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class ChestCardComponent final : public Platform::Component {
    TESSIL_CLASS(ChestCardComponent, Platform::Component)
public:
    ChestCardComponent() = default;
    // Its layout fields, re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    // "+" and the amount received; empty for none.
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> CardNum;
    // Receives the card picture at local position zero.
    Platform::Handle<Platform::SceneObject> CardHolder;
    Platform::Handle<Platform::Image> NewImage;
};

}  // namespace VarnikScripts::GuiComponent
