#pragma once
// The buttons of the board scene that scripts show and hide: the settings
// button, the magic item group and the move-area highlight. It also tells
// the application that it quits, so that the server connections close.
#include <memory>

#include "game/views/ViewsNamespace.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace Varnik::Views {

class HighlightEfect;

class BoardUIComponent final : public Platform::Component {
    TESSIL_CLASS(BoardUIComponent, Platform::Component)
public:
    // The message the magic item group hears after it was shown or hidden:
    // its item list redraws its items then.
    static constexpr const char* GroupShownMessage = "GameItemDisplay";

    BoardUIComponent() = default;
    BoardUIComponent(const BoardUIComponent&) = default;

    // ---- scene values (the three rectangles and the flag are read by no one)
    bool WindowShow = false;
    Platform::Rect WinWindowPopup{}, LoseWindowPopup{};
    std::weak_ptr<Platform::SceneObject> SettingButton;
    std::weak_ptr<Platform::SceneObject> SkillGroup;
    std::weak_ptr<HighlightEfect> HighlightMoveAera;

    // Both do nothing in a scene without the button or the group.
    void SetSettingButtonVisible(bool visible);
    void SetMagicItemGroupVisible(bool visible);

    void OnApplicationQuit() override;
};

}  // namespace Varnik::Views
