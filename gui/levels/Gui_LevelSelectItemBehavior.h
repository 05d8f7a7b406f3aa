#pragma once
// The card of one opened level in the level select list: its number (or its
// place in its series), stars or new mark, the developer remark, a pulsing
// highlight, and the press that starts the level.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/ILevelSelectPage.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "model/player/PlayerItems.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Views {
class CardImageComponent;
}

namespace VarnikScripts::GuiComponent {

class Gui_LevelSelectItemBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::PlayerLevelItem>,
                                          public ILevelSelectItem {
    TESSIL_CLASS(Gui_LevelSelectItemBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    // The request channel of the level start.
    static constexpr int32_t StartLevelChannel = 1;
    // Cards exist in many instances: none offers itself to the mapper.
    Gui_LevelSelectItemBehavior() : ViewBehaviourOf(false) {}
    // A copy takes the settings; it shows no level and no highlight yet.
    Gui_LevelSelectItemBehavior(const Gui_LevelSelectItemBehavior& other);
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    // ---- settings
    Platform::Handle<Platform::Text> LevelName;
    Platform::Handle<Platform::Text> DevText;
    // Its first three children with an image are the stars.
    Platform::Handle<Platform::SceneObject> StarBox;
    // Template with a sprite renderer.
    std::shared_ptr<Platform::SceneObject> HighlightEffect;
    Platform::Handle<Platform::SceneObject> NewLevelSprite;
    Platform::Handle<Platform::Image> Background;
    std::shared_ptr<Platform::Sprite> StarSprite;
    Platform::Handle<Varnik::Views::CardImageComponent> LevelCard;

    void Update() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void UpdateDisplay() override;

    // The press of the card: pays the level's vitality (or diamonds) and
    // starts it on the main line with level number 0.
    void Gui_ClickLevelHandle();
    void HighlightLevel();
    void CancelHighlightLevel() override;
    void SetState(bool isOpen, bool animation, float duration);

    const Tessil::String& LevelKey() const noexcept { return _levelKey; }
    bool IsHighlighted() const noexcept { return _highlight; }
    std::shared_ptr<Platform::SceneObject> HighlightObject() const { return _highlightObject.Lock(); }

private:
    void SendStartLevel(bool consumeDiamond);

    bool _highlightLock = false;
    bool _highlight = false;
    Platform::Handle<Platform::SceneObject> _highlightObject;
    Tessil::String _levelKey;
    int32_t _star = 0;
    int32_t _score = 0;
};

}  // namespace VarnikScripts::GuiComponent
