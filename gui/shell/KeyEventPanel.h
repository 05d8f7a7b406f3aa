#pragma once
// The banner of the player's key events: a game system opened, a site with an
// NPC opened, a card profession unlocked. It slides up from 300 units below
// its place after half a second, stays three seconds and slides back, with
// its background turning while it is shown; a new event restarts the slide
// from the hidden position. It follows the data cache's events only.
#include <functional>
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "model/definitions/DefinitionEnums.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Protocol {
class OpenGameSystemNotify;
class SiteStatusNotify;
class ProfessionUnlockNotify;
}  // namespace Varnik::Protocol

namespace VarnikScripts::GuiComponent {

class KeyEventPanel final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(KeyEventPanel, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr float HiddenOffsetY = -300.0f;
    static constexpr float InDelay = 0.5f, InSeconds = 0.5f;
    static constexpr float OutDelay = 3.0f, OutSeconds = 0.5f;
    // Degrees about Z per drawn frame.
    static constexpr float TurnPerFrame = -0.3f;
    static constexpr const char* Sound = "UI_KeyEvent";

    KeyEventPanel() = default;
    // Kept: a copy holds no subscription and takes its places when it wakes.
    KeyEventPanel(const KeyEventPanel& other)
        : DezBehaviour(other),
          SystemIcon(other.SystemIcon),
          NpcIcon(other.NpcIcon),
          ProfessionIcon(other.ProfessionIcon),
          RotateBG(other.RotateBG),
          MessageText(other.MessageText) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    // ---- editor values: system icons in GameSystemEnum order, NPC pictures
    // named after the NPCs, profession icons in CardProfession order
    Platform::Handle<Tessil::LudraDez::IndexedImage> SystemIcon, NpcIcon, ProfessionIcon;
    Platform::Handle<Platform::Image> RotateBG;
    Platform::Handle<Platform::Text> MessageText;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The cache's events, on the main thread.
    void OnGameSystemOpened(const std::shared_ptr<Varnik::Protocol::OpenGameSystemNotify>& notify);
    void OnSiteStatus(const std::shared_ptr<Varnik::Protocol::SiteStatusNotify>& notify);
    void OnProfessionUnlocked(const std::shared_ptr<Varnik::Protocol::ProfessionUnlockNotify>& notify);

    Platform::Vector3 OriginPosition() const noexcept { return _originPosition; }
    Platform::Vector3 HiddenPosition() const noexcept { return _aniInPosition; }

private:
    void HideIcons();
    void ShowIcon(const Platform::Handle<Tessil::LudraDez::IndexedImage>& icon);
    void SlideIn();
    void Hide();
    void ResetTurn();

    Platform::Vector3 _originPosition, _aniInPosition;
    std::function<void()> _unsubscribe;
};

}  // namespace VarnikScripts::GuiComponent
