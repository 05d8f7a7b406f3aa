#pragma once
// The player's ship picture: the sail shows the player's battle rank (one
// sprite per rank), and the picture bobs gently about its resting height.
// On the island map and in the battle detail and character info windows.
#include <cstdint>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "game/views/FxUpdates.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"

namespace VarnikScripts::GuiComponent {

class ShipComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(ShipComponent, Tessil::LudraDez::DezBehaviour)
public:
    // The bob: this many units either side of the resting height, at this
    // angular speed (a period of about 4.19 s).
    static constexpr float BobAmplitude = 2.0f;
    static constexpr float BobSpeed = 1.5f;

    // Ships exist in many instances: none offers itself to the mapper.
    ShipComponent() : DezBehaviour(false) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    // The resting local height, taken by SetShipOrginPos.
    float _posY = 0;
    Platform::Handle<Tessil::LudraDez::IndexedImage> Sail;
    // Set: the sail follows the player's rank every second.
    bool FixNowShipSail = false;
    // Set: the picture does not bob.
    bool FixShipPos = false;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void Update() override;

    // The sail's sprite; a negative index shows the first.
    void SetShipSailTransfrom(int32_t index);
    void SetShipOrginPos();
    int32_t SailIndex() const;

private:
    void SailToPlayerRank();
};

// Six reward icons a window shows; it has no behaviour of its own.
class ShipRewardComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(ShipRewardComponent, Tessil::LudraDez::DezBehaviour)
public:
    struct UpdaterInstance {
        Platform::Handle<Platform::SceneObject> Obj;
        std::shared_ptr<Varnik::FxUpdates::IFxUpdater> Updater;
    };

    ShipRewardComponent() : DezBehaviour(false) {}
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::SceneObject> VitalityIcon;
    Platform::Handle<Platform::SceneObject> GoldIcon;
    Platform::Handle<Platform::SceneObject> DiamondIcon;
    Platform::Handle<Platform::SceneObject> ExperienceIcon;
    Platform::Handle<Platform::SceneObject> RankIcon;
    Platform::Handle<Platform::SceneObject> StarIcon;

    void OnCopied(const Platform::CopyMap& map) override;
};

}  // namespace VarnikScripts::GuiComponent
