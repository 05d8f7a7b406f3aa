#pragma once
// The entries of the level select list's layout: a level item (a card slot
// of its row) and the title row, each owning the view made for it. Views are
// made when their row first comes into sight and kept until destroyed.
#include <array>
#include <memory>

#include "gui/cards/CardPageList.h"
#include "model/player/PlayerItems.h"
#include "platform/engine/SceneObject.h"

namespace VarnikScripts::GuiComponent {
class Gui_LevelSelectItemBehavior;
}

namespace Varnik::CardPages {

// The local x of the four columns and the rows' spacing below y 250.
inline constexpr std::array<float, 4> LevelColumnX = {-130, -43, 43, 130};
inline constexpr float LevelRowHeight = 100;
inline constexpr float LevelRowOffset = 250;

class LevelPageItem final : public CardPageItem {
public:
    // An argument error without a record.
    explicit LevelPageItem(std::shared_ptr<Model::PlayerLevelItem> data);

    const std::shared_ptr<Model::PlayerLevelItem>& Data() const noexcept { return _data; }
    std::shared_ptr<VarnikScripts::GuiComponent::Gui_LevelSelectItemBehavior> GuiItem() const;
    std::shared_ptr<Platform::SceneObject> GuiObject() const { return _object.Lock(); }

    // Shows the view, making it from the template (a card object) first.
    void ShowItem(const Platform::SceneObject* templ, Platform::SceneObject* parent);
    void HideItem();
    void DestroyItem();

private:
    std::shared_ptr<Model::PlayerLevelItem> _data;
    Platform::Handle<Platform::SceneObject> _object;
};

class LevelPageTitle final : public CardPageRow {
public:
    std::shared_ptr<Platform::SceneObject> GuiItem() const { return _object.Lock(); }

    void ShowItem(const Platform::SceneObject* templ, Platform::SceneObject* parent);
    void HideItem();
    void DestroyItem();

private:
    Platform::Handle<Platform::SceneObject> _object;
};

// The dialog id of a level's card: "Dialog_Level_" and the key with every
// "." turned into "_".
std::string LevelCardId(const Tessil::String& levelKey);

}  // namespace Varnik::CardPages
