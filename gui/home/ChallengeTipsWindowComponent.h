#pragma once
// The invitation to the challenge mode: Go leads the player there (the home
// page highlights the challenge entry), OK only closes.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/home/HomeNamespace.h"
#include "gui/viewmodels/HomeVos.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class ChallengeTipsWindowComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(ChallengeTipsWindowComponent, Tessil::LudraDez::DezBehaviour)
public:
    ChallengeTipsWindowComponent() = default;
    ChallengeTipsWindowComponent(const ChallengeTipsWindowComponent& other)
        : DezBehaviour(other), GoButton(other.GoButton), OkButton(other.OkButton) {}

    Platform::Handle<Platform::Button> GoButton;
    Platform::Handle<Platform::Button> OkButton;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void Show(const std::shared_ptr<Varnik::ClientModel::ChallengeTipsVo>& record);

private:
    void Close();
};

}  // namespace VarnikScripts::GuiComponent
