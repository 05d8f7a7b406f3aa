#pragma once
// The skill tips window of the game scene: pressing a pet card of either
// side opens it with the pet's skill (or ability) text and icon, a cast
// button for a pet of my side and a close button. It is a pop-up window of
// the Assist layer: moves stay on, the stick's tap stops. While it shows my
// pet it holds the rules' skill-panel gate open, and "GameSystem.
// IsMySkillPanelOpened" reads true, so that a tap on a board cell uses the
// skill ("GameSystem.UseCurrentSkill") instead of reaching the board.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "game/views/ViewsNamespace.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Game {
class TazenBoard;
class TazenPet;
}  // namespace Varnik::Game

namespace Varnik::Views {

class PopUpWindowComponent;

class SkillTipsComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(SkillTipsComponent, Tessil::LudraDez::DezBehaviour)
public:
    using Callback = std::function<void()>;

    SkillTipsComponent() = default;
    SkillTipsComponent(const SkillTipsComponent& other)
        : DezBehaviour(other),
          SkillTypeGroup(other.SkillTypeGroup),
          MyWindowPosition(other.MyWindowPosition),
          DefenderWindowPosition(other.DefenderWindowPosition) {}

    // ---- editor values
    Platform::Handle<Platform::Button> CastButton, CloseBtn;
    Platform::Handle<Platform::Image> SkillModeImage;
    Platform::Handle<Tessil::LudraDez::IndexedImage> SkillImage;
    // 0: the sign of a pet with a skill; 1: of a pet with an ability only.
    std::vector<std::shared_ptr<Platform::Sprite>> SkillTypeGroup;
    Platform::Handle<Platform::Text> IntroTxt;
    Platform::Handle<Platform::SceneObject> NoticeBG;
    Platform::Handle<Platform::Text> NoticeText;
    Platform::Vector2 MyWindowPosition, DefenderWindowPosition;

    // Stores the pet, then fills and pops the window up. The use callback
    // runs at most once; the close callback at every close until the next set-up.
    void SetupWindow(std::weak_ptr<Game::TazenBoard> board, std::weak_ptr<Game::TazenPet> pet, bool useEnabled,
                     Callback useCallBack, Callback closeCallBack);
    void UpdateWindow(bool useEnabled);
    bool IsPoppedUp() const;
    // The pet shown, of my side / of the defender's, while the window is up.
    bool IsMyPanelOpened() const;
    bool IsDefenderPanelOpened() const;
    void OnHandleUse();
    void Close();

    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<PopUpWindowComponent> Window() const;
    void UseCurrentSkill();
    bool CastButtonUsable() const;
    void SyncGate();

    std::weak_ptr<Game::TazenBoard> _board;
    std::weak_ptr<Game::TazenPet> _pet;
    Callback _useCallBack, _closeCallBack;
};

}  // namespace Varnik::Views
