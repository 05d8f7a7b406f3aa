#pragma once
// The notice of how often the player's defence held and the diamonds it won,
// from the record that arrives with the game login; the record is consumed by
// its first showing, so a second showing keeps the texts of the first.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/HomeVos.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class PerfectProtectDialog final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(PerfectProtectDialog, Tessil::LudraDez::DezBehaviour)
public:
    PerfectProtectDialog() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Text> LevelText;
    Platform::Handle<Platform::Text> DiamondText;
    Platform::Handle<Platform::Button> SubmitBtn;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void Show(const std::shared_ptr<Varnik::ClientModel::PerfectProtectVo>& record);
};

}  // namespace VarnikScripts::GuiComponent
