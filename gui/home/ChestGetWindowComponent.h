#pragma once
// The one window that reveals every reward received as a chest. A handed
// ChestGetVo pops it up: the closed chest shakes for a second, opens, and the
// reward's entries come out one at a time, each a card flying out of the
// chest with its caption and the player's owned amount counting up on the
// bar; a tap parks the card on show in the grid and brings out the next. The
// tap after the last card is parked closes the window and hands control back
// to the caller (after the character level-up window when one is pending).
//
// A record handed while another is on show waits for it: the records are
// revealed in the order they came, and every record's callback runs exactly
// once, after its own showing closed.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "gui/cards/ChestCardComponent.h"
#include "gui/cards/RewardReceiveItem.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/HomeVos.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class ChestGetWindowComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(ChestGetWindowComponent, Tessil::LudraDez::DezBehaviour)
public:
    using Record = Varnik::ClientModel::ChestGetVo;

    // The grid: five cards a row from (−173, 80), 85.8 apart across and
    // 109.55 down; a parked card's scale.
    static constexpr int32_t RowLength = 5;
    static constexpr float GridLeft = -173.0f;
    static constexpr float GridTop = 80.0f;
    static constexpr float GridStepX = 85.8f;
    static constexpr float GridStepY = 109.55f;
    static constexpr float ParkedScale = 0.32f;
    // The chest shakes this long before it opens.
    static constexpr float OpeningDelay = 1.0f;

    ChestGetWindowComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    // Not the implicit copy: a copy keeps the scene values; it has shown nothing.
    ChestGetWindowComponent(const ChestGetWindowComponent& other)
        : DezBehaviour(other),
          CardContainer(other.CardContainer),
          CardTemplate(other.CardTemplate),
          ContinueIcon(other.ContinueIcon),
          Shadow(other.Shadow),
          Light(other.Light),
          Title(other.Title),
          Chest(other.Chest),
          NextBtn(other.NextBtn),
          MainUI(other.MainUI),
          IntroGroup(other.IntroGroup),
          CardIntro(other.CardIntro),
          ProgressBar(other.ProgressBar),
          Titles(other.Titles) {}

    // ---- scene values
    Platform::Handle<Platform::SceneObject> CardContainer;
    // The resource path of the card template (a ChestCardComponent on its root).
    std::string CardTemplate;
    Platform::Handle<Platform::SceneObject> ContinueIcon;
    Platform::Handle<Platform::SceneObject> Shadow;
    Platform::Handle<Platform::SceneObject> Light;
    Platform::Handle<Platform::Image> Title;
    Platform::Handle<Platform::Image> Chest;
    Platform::Handle<Platform::Button> NextBtn;
    Platform::Handle<Platform::SceneObject> MainUI;
    Platform::Handle<Platform::SceneObject> IntroGroup;
    Platform::Handle<Platform::Text> CardIntro;
    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> ProgressBar;
    // Title banners by reward type: first time, challenge, three stars, cat
    // and chest, hotpot.
    std::vector<std::shared_ptr<Platform::Sprite>> Titles;

    void OnCopied(const Platform::CopyMap& map) override;
    // Offers itself as the record's handler and follows its button.
    void Start() override;
    void OnDestroy() override;

    // Shows the record now when nothing is on show, else after what is on
    // show and what waits before it. A null record is an argument error.
    void Handle(const std::shared_ptr<Record>& record);
    // The tap of the button: what the reveal does next.
    void OnNext();

    // ---- what is on show
    bool Showing() const noexcept { return _current != nullptr; }
    std::size_t WaitingCount() const noexcept { return _waiting.size(); }
    const std::vector<std::shared_ptr<ChestCardComponent>>& Cards() const noexcept { return _cards; }
    const std::vector<std::shared_ptr<Varnik::Helpers::RewardReceiveItem>>& Rewards() const noexcept { return _rewards; }
    const std::vector<Platform::Vector3>& Positions() const noexcept { return _pos; }
    // How many cards have been brought out (one past their number once the
    // last one is parked).
    int32_t Count() const noexcept { return _count; }
    Varnik::Model::ChestQuality Quality() const noexcept { return _quality; }
    // The grid position of entry `index`.
    static Platform::Vector3 GridPosition(int32_t index);

private:
    void Show(const std::shared_ptr<Record>& record);
    void Reset();
    void OpenChest();
    void BringOutCard();
    void ParkCard();
    void Close();
    // The caller's callback, then the next waiting record.
    void Finish(const Varnik::ClientModel::Action& callback);
    void SetChestPicture(bool open);
    void CountBarText(int32_t from, int32_t to, int32_t limit);
    void HideBar();
    Platform::TweenSystem& Tweens() const { return GetEngine().Tweens(); }

    std::vector<std::shared_ptr<ChestCardComponent>> _cards;
    std::vector<std::shared_ptr<Varnik::Helpers::RewardReceiveItem>> _rewards;
    Varnik::ClientModel::Action _onCloseCallback;
    int32_t _count = 0;
    int32_t _totalCard = 0;
    std::vector<Platform::Vector3> _pos;
    Platform::Vector3 _size = Platform::Vector3(ParkedScale, ParkedScale, ParkedScale);
    Varnik::Model::ChestQuality _quality = Varnik::Model::ChestQuality::Quality1;
    std::function<void()> _nextAction;
    std::shared_ptr<Platform::Tween> _tweenBarText;
    // The opening step's delayed call: a reset cancels it.
    std::shared_ptr<Platform::Tween> _opening;
    // The record on show (none when closed) and those that wait for it.
    std::shared_ptr<Record> _current;
    // From the close until the caller's callback has run: records wait.
    bool _closing = false;
    std::deque<std::shared_ptr<Record>> _waiting;
};

}  // namespace VarnikScripts::GuiComponent
