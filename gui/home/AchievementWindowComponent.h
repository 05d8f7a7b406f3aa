#pragma once
// The ring cat's window: the timer chest counting down once a second on the
// server's clock (a press before it is ready shows its reward range, after
// that opens it), and one row per daily task slot of the player, built each
// time the window opens.
#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "gui/home/DayWorkBoxComponent.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/HomeVos.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Protocol {
class OpenChestResult;
}

namespace VarnikScripts::GuiComponent {

class AchievementWindowComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(AchievementWindowComponent, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr int32_t RequestChannel = 1;
    // The rows stand this far apart from the first row's Y down.
    static constexpr float FirstRowY = 92.05f;
    static constexpr float RowStep = 65.0f;

    AchievementWindowComponent() = default;
    // Written out because a copy has no rows and no timer fill, and takes its icon's scale when it starts.
    AchievementWindowComponent(const AchievementWindowComponent& other)
        : DezBehaviour(other), TimesChestButton(other.TimesChestButton),
          TimerChestProgress(other.TimerChestProgress), TimesChestOkIcon(other.TimesChestOkIcon),
          DayWorkBoxParent(other.DayWorkBoxParent), DayWorkBox(other.DayWorkBox),
          DayWorkBoxTemplate(other.DayWorkBoxTemplate) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Button> TimesChestButton;
    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> TimerChestProgress;
    Platform::Handle<Platform::Image> TimesChestOkIcon;
    Platform::Handle<Platform::SceneObject> DayWorkBoxParent;
    Platform::Handle<DayWorkBoxComponent> DayWorkBox;
    // The resource path the rows are made from (buttons are not copied from
    // a live row); without one, DayWorkBox's object is copied.
    std::string DayWorkBoxTemplate;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;

    void Show(const std::shared_ptr<Varnik::ClientModel::AchievementVo>& record);
    void StartDayWork();
    void UpdateTimeChest();
    void SecoundUpdate() { UpdateTimeChest(); }
    void OkIconGlint(Platform::SceneObject& icon, Platform::Vector3 scale);
    void CloseWindow();
    void OnTimerChest();

    const std::vector<std::shared_ptr<DayWorkBoxComponent>>& Rows() const noexcept { return _rows; }
    // The countdown bar's fill as last drawn.
    float TimerFill() const noexcept { return _timerFill; }

private:
    void OnOpened(const std::shared_ptr<Varnik::Protocol::OpenChestResult>& result);
    Tessil::TimeSpan TimerRest() const;

    Platform::Vector3 _TimeOkIconScale = Platform::Vector3(1, 1, 1);
    std::vector<std::shared_ptr<DayWorkBoxComponent>> _rows;
    float _timerFill = 0;
};

}  // namespace VarnikScripts::GuiComponent
