#pragma once
// The castle level-up panel: the castle of the player's character level
// grows in while the one before shrinks and fades (castle 12 is the last
// and stands for both at 12 and above); the text carries the full level.
#include <cstdint>

#include "framework/ludra/DezBehaviour.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class CastleLevelupComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(CastleLevelupComponent, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr int32_t LastCastle = 12;
    static constexpr float Delay = 0.2f, Duration = 0.3f;

    CastleLevelupComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Image> OldCastle;
    Platform::Handle<Platform::Image> NewCastle;
    Platform::Handle<Platform::Text> Content;

    void OnCopied(const Platform::CopyMap& map) override;
    // Shows the panel and plays the level-up of the player's character level.
    void SetupWindows();

    // The castles the panel shows for a character level: new at most 12,
    // old the one before (12 again at 12).
    static int32_t NewCastleOf(int32_t level);
    static int32_t OldCastleOf(int32_t level);
};

}  // namespace VarnikScripts::GuiComponent
