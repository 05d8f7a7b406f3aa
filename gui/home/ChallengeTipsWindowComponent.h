#pragma once
// The invitation to the challenge mode: Go leads the player there (the home
// page highlights the challenge entry), OK only closes.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/HomeVos.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class ChallengeTipsWindowComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(ChallengeTipsWindowComponent, Tessil::LudraDez::DezBehaviour)
public:
    ChallengeTipsWindowComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Button> GoButton;
    Platform::Handle<Platform::Button> OkButton;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void Show(const std::shared_ptr<Varnik::ClientModel::ChallengeTipsVo>& record);

private:
    void Close();
};

}  // namespace VarnikScripts::GuiComponent
