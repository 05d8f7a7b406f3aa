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
    BoardUIComponent() = default;
    BoardUIComponent(const BoardUIComponent&) = default;

    // ---- scene values (the three rectangles and the flag are read by no one)
    bool WindowShow = false;
    Platform::Rect WinWindowPopup{}, LoseWindowPopup{};
    std::weak_ptr<Platform::SceneObject> SettingButton;
    std::weak_ptr<Platform::SceneObject> SkillGroup;
    std::weak_ptr<HighlightEfect> HighlightMoveAera;

    // Both do nothing in a scene without the button or the group. The group,
    // shown or hidden, then hears its item list's display message
    // (GameMagicItemList::DisplayMessage), on which the list redraws its items.
    void SetSettingButtonVisible(bool visible);
    void SetMagicItemGroupVisible(bool visible);

    void OnApplicationQuit() override;
};

}  // namespace Varnik::Views
