#pragma once
// One main level on the island map: the island picture that is the level's
// button, its stars, a lock while the level's condition is unmet, a blinking
// light on the level to play next, a reward tip on the newest level whose
// condition brings a reward, and the unlock animation. Pressing it starts
// the level: the condition dialog when the level has a real condition, the
// vitality test with the diamond offer, a warning when every hotpot slot is
// taken, then StartLevel; on its result the board scene loads and the ship
// moves to this island.
//
// The map owns the islands (fixed children of its layout) and decides which
// are shown, locked, pressable and lit after each island's own redraw.
//
// Its parts are the layout's references, checked when the layouts load (a
// copy's point into the copy): StarBox (an indexed image, sprite = stars),
// LevelNumber (digits), LevelButton (a button with an indexed image, sprite =
// the level's icon + 1, 0 for the empty island), Light (an image), Lock,
// ShipPosition (the ship's anchor).
#include <cstdint>
#include <memory>

#include "framework/core/base/String.h"
#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ValueProgressComponent.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/player/PlayerItems.h"
#include "model/registry/Levels.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Model {
class IGameDataCache;
}

namespace VarnikScripts::GuiComponent {

class Gui_LevelIslandItemBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::PlayerLevelItem> {
    TESSIL_CLASS(Gui_LevelIslandItemBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr int32_t StartLevelChannel = 1;
    static constexpr int32_t ShipPositionChannel = 2;
    // Where the reward tip lies on the island.
    static constexpr Platform::Vector3 TipPosition = Platform::Vector3(-66, 108, 0);
    static constexpr float LightPeriod = 0.5f;
    static constexpr float UnlockDuration = 1.5f;
    // The hotpot warning follows the vitality test after this long, in real time.
    static constexpr float HotpotDialogDelay = 0.3f;

    // Islands exist in many instances: none offers itself to the mapper.
    Gui_LevelIslandItemBehavior() : ViewBehaviourOf(false) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    // ---- settings and parts
    Tessil::String LevelKey;
    Platform::Handle<Tessil::LudraDez::IndexedImage> StarBox;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> LevelNumber;
    Platform::Handle<Platform::Button> LevelButton;
    Platform::Handle<Platform::Image> Light;
    Platform::Handle<Platform::SceneObject> Lock;
    Platform::Handle<Platform::SceneObject> ShipPosition;
    std::shared_ptr<Platform::Sprite> DiamondIsland;  // not read
    // The reward tip's template (a ValueProgressComponent at its root).
    std::shared_ptr<Platform::SceneObject> DiamondTips;
    // The island's place in the main-level collection, from 0.
    int32_t LevelIndex = 0;

    void Awake() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void UpdateDisplay() override;
    void ClearDisplay() override;

    void UpdateLevelIndex(int32_t index);
    void SetLocked(bool locked);
    void SetHighlight(bool highlight);
    void SetRewardIsland(Varnik::Model::CurrencyTypes type, int32_t value, float rate, bool cleared, bool showTips);
    void UpdateIcon(int32_t icon);
    void SetStarBoxVisible(bool visible);
    void DoUnlockAnimation();
    // What the map lays on the island from the level's condition record:
    // the lock of an unmet condition, and the reward tip of a condition
    // that brings a reward (shown on the newest level only), else the
    // level's icon. A reward without a condition has no progress to show:
    // the island shows the level's icon.
    void ApplyCondition(const std::shared_ptr<Varnik::Model::LevelConditionInfo>& info, int32_t icon, bool cleared,
                        bool isLast, Varnik::Model::IGameDataCache* cache);

    // ---- the start road
    void HandleLevelButton();
    void HandleStartLevel1();
    void HandleStartLevel2(bool consumeDiamond);
    void HandleStartLevel3(bool consumeDiamond);

    bool IsLocked() const;
    bool IsLit() const;
    std::shared_ptr<ValueProgressComponent> Tips() const { return _tips.Lock(); }

private:
    void SetInteractable(bool interactable);
    void SetButtonInteractable(bool interactable);
    void SetIslandSprite(int32_t index);

    Tessil::String _levelKey;
    Platform::Vector3 _originScale = Platform::Vector3::One();
    Platform::Handle<ValueProgressComponent> _tips;
};

}  // namespace VarnikScripts::GuiComponent
