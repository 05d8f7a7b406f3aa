#pragma once
// The level select list: every opened main level, four to a row under a
// title row, scrolled by a dragged page on the same object. Card views are
// made only for the seven rows from the top row in sight, and only when that
// row changes; a rebuild (a display, a new level, a sort button) destroys
// them all.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "cache/GameDataCache.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/cards/CardPageList.h"
#include "gui/levels/LevelPageEntries.h"
#include "gui/levels/LevelScreenDragPageComponent.h"
#include "gui/shell/ILevelSelectPage.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Widgets.h"
#include "model/player/GameData.h"
#include "registry/RexesTypes.h"

namespace VarnikScripts::GuiComponent {

class Gui_LevelSelectPageBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::GameData>,
                                          public ILevelSelectPage {
    TESSIL_CLASS(Gui_LevelSelectPageBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr int32_t RowsInSight = 7;

    // The main UI redraws the page directly; it is no handler of GameData.
    Gui_LevelSelectPageBehavior();
    // A copy takes the settings; it has made no card and subscribed to nothing.
    Gui_LevelSelectPageBehavior(const Gui_LevelSelectPageBehavior& other);
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    // ---- settings
    // A card object carrying a Gui_LevelSelectItemBehavior.
    std::shared_ptr<Platform::SceneObject> LevelCardType;
    std::shared_ptr<Platform::SceneObject> MainLevelTitleType;
    std::shared_ptr<Platform::SceneObject> SideLevelTitleType;
    float PageHeight = 0;
    // Shown with the page and hidden with it: the dim layer the list is drawn
    // on, over the whole screen, so that the screen under it neither shows
    // through nor takes presses; a press on it closes the list. Optional.
    Platform::Handle<Platform::Button> Backdrop;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void UpdateDisplay() override;

    // ILevelSelectPage
    Tessil::String HighlightingLevel() const override { return _highlightingLevel; }
    void SetHighlightingLevel(const Tessil::String& level) override { _highlightingLevel = level; }
    std::shared_ptr<ILevelSelectItem> GetLevelObject(const Tessil::String& level) override;

    void UpdateState(bool isOpen, bool animation, float duration);
    void Gui_SelectSortMode_All() { SelectSortMode(Varnik::Client::LevelSortModes::All); }
    void Gui_SelectSortMode_Side() { SelectSortMode(Varnik::Client::LevelSortModes::Side); }
    void Gui_SelectSortMode_Uncleared() { SelectSortMode(Varnik::Client::LevelSortModes::Uncleared); }
    void Gui_SelectSortMode_Not3Star() { SelectSortMode(Varnik::Client::LevelSortModes::Not3Star); }
    void Gui_SelectSortMode_Uncollected() { SelectSortMode(Varnik::Client::LevelSortModes::Uncollected); }

    const Varnik::CardPages::CardPageList& LevelPageList() const noexcept { return _levelPageList; }
    std::shared_ptr<Varnik::CardPages::LevelPageItem> FindItem(const Tessil::String& level) const;
    int32_t LastDisplayV() const noexcept { return _lastDisplayV; }
    std::shared_ptr<LevelScreenDragPageComponent> Dragger() const { return _dragger.Lock(); }

private:
    void SelectSortMode(Varnik::Client::LevelSortModes mode);
    void ClearItems();
    void Subscribe();
    void Unsubscribe();

    Tessil::String _highlightingLevel;
    Varnik::CardPages::CardPageList _levelPageList{4, Varnik::CardPages::LevelRowHeight,
                                                   Varnik::CardPages::LevelRowOffset};
    Platform::Handle<LevelScreenDragPageComponent> _dragger;
    std::unordered_map<std::string, std::shared_ptr<Varnik::CardPages::LevelPageItem>> _levelPageItems;
    int32_t _lastDisplayV = -1;
    std::weak_ptr<Varnik::Model::GameDataCache> _cache;
    Tessil::Dez::DezEventHandle<std::shared_ptr<Varnik::Protocol::LevelAddNotify>>::Callback _levelAdded;
};

}  // namespace VarnikScripts::GuiComponent
