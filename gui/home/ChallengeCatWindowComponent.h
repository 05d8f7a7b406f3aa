#pragma once
// The challenge cat's window: one box per challenge step, the steps already
// taken opened, the current one collecting, the later ones waiting. It is
// redrawn only when its record is handed again.
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/home/ChallengeBoxComponent.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/HomeVos.h"
#include "platform/engine/Engine.h"

namespace VarnikScripts::GuiComponent {

class ChallengeCatWindowComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(ChallengeCatWindowComponent, Tessil::LudraDez::DezBehaviour)
public:
    ChallengeCatWindowComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    std::vector<Platform::Handle<ChallengeBoxComponent>> ChallengeButtonBox;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void Show(const std::shared_ptr<Varnik::ClientModel::ChallengeCatVo>& record);
};

}  // namespace VarnikScripts::GuiComponent
