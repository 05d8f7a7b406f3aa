/*
 * Builds and keeps one scene object for a level card or a title row, placed on a grid by column
 * and row. ShowItem first reuses a live object and otherwise instantiates the template, positions
 * the copy and stores its handle. HideItem only deactivates that object, while DestroyItem removes
 * it and clears the handle, so the next ShowItem builds a new one.
 */
#include "gui/levels/LevelPageEntries.h"

#include "framework/core/base/Exceptions.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/levels/Gui_LevelSelectItemBehavior.h"
#include "platform/engine/Engine.h"

namespace Varnik::CardPages {

using Platform::Vector3;

// The key "3.12" gives "Dialog_Level_3_12".
std::string LevelCardId(const Tessil::String& levelKey) {
    std::string id = "Dialog_Level_" + levelKey.str();
    for (auto& c : id)
        if (c == '.') c = '_';
    return id;
}

namespace {

// Rows run downwards: row 0 sits at y 250, row 1 at 150 and row 3 at -50.
float RowY(int32_t v) { return -static_cast<float>(v) * LevelRowHeight + LevelRowOffset; }

}  // namespace

LevelPageItem::LevelPageItem(std::shared_ptr<Model::PlayerLevelItem> data) : _data(std::move(data)) {
    if (!_data) throw Tessil::ArgumentNullException("data");
}

std::shared_ptr<VarnikScripts::GuiComponent::Gui_LevelSelectItemBehavior> LevelPageItem::GuiItem() const {
    auto obj = _object.Lock();
    return obj ? obj->GetComponent<VarnikScripts::GuiComponent::Gui_LevelSelectItemBehavior>() : nullptr;
}

void LevelPageItem::ShowItem(const Platform::SceneObject* templ, Platform::SceneObject* parent) {
    // A view shown again keeps its position and content, since U, V and _data are read only when
    // it is made.
    if (auto obj = _object.Lock()) {
        obj->SetActive(true);
        return;
    }
    if (!templ) return;
    auto obj = templ->GetEngine().Instantiate(*templ, parent, false);
    if (!obj) return;
    if (auto tree = obj->GetComponent<Tessil::LudraDez::DezTreeComponent>()) tree->Id = Tessil::String(LevelCardId(_data->Level));
    obj->SetActive(true);
    obj->SetLocalScale(Vector3(1, 1, 1));
    // A U outside the columns falls back to column 0, which keeps the index inside the array; U 2
    // gives x 43.
    const auto column = static_cast<size_t>(U >= 0 && U < static_cast<int32_t>(LevelColumnX.size()) ? U : 0);
    obj->SetLocalPosition(Vector3(LevelColumnX[column], RowY(V), 0));
    _object = obj;
    if (auto view = obj->GetComponent<VarnikScripts::GuiComponent::Gui_LevelSelectItemBehavior>())
        view->PerformDisplay(_data);
}

void LevelPageItem::HideItem() {
    if (auto obj = _object.Lock()) obj->SetActive(false);
}

void LevelPageItem::DestroyItem() {
    if (auto obj = _object.Lock()) obj->GetEngine().Destroy(obj);
    _object = nullptr;
}

void LevelPageTitle::ShowItem(const Platform::SceneObject* templ, Platform::SceneObject* parent) {
    if (auto obj = _object.Lock()) {
        obj->SetActive(true);
        return;
    }
    if (!templ) return;
    auto obj = templ->GetEngine().Instantiate(*templ, parent, false);
    if (!obj) return;
    obj->SetActive(true);
    obj->SetLocalScale(Vector3(1, 1, 1));
    // x 0 is the middle of the columns, which run from -130 to 130.
    obj->SetLocalPosition(Vector3(0, RowY(V), 0));
    _object = obj;
}

void LevelPageTitle::HideItem() {
    if (auto obj = _object.Lock()) obj->SetActive(false);
}

void LevelPageTitle::DestroyItem() {
    if (auto obj = _object.Lock()) obj->GetEngine().Destroy(obj);
    _object = nullptr;
}

}  // namespace Varnik::CardPages
