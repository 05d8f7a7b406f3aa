/*
 * Keeps the level list as rows of light entries and makes card views as their rows come into
 * sight. UpdateDisplay rebuilds the rows from the client's data cache, sets the scroll range and
 * marks the shown row as stale; the next Update turns the dragger's position into a top row and
 * shows the rows from there. A new level and a sort choice both end in that rebuild. UpdateState
 * opens or closes the list with its backdrop and hands the change on to the cards.
 */
#include "gui/levels/Gui_LevelSelectPageBehavior.h"

#include <algorithm>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "gui/levels/Gui_LevelSelectItemBehavior.h"
#include "gui/levels/LevelsLayoutFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Varnik::CardPages::LevelPageItem;
using Varnik::CardPages::LevelPageTitle;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;

using namespace LayoutFields;
using namespace LevelsLayoutFields;

LayoutKindDef Gui_LevelSelectPageBehavior::LayoutKind() {
    using C = Gui_LevelSelectPageBehavior;
    return LayoutKindOf<C>("Gui_LevelSelectPageBehavior",
                           {TemplateOf<C>("levelCardType", &C::LevelCardType),
                            TemplateOf<C>("mainLevelTitleType", &C::MainLevelTitleType),
                            TemplateOf<C>("sideLevelTitleType", &C::SideLevelTitleType),
                            Float<C>("pageHeight", &C::PageHeight), Ref<C>("backdrop", &C::Backdrop, {"Button"})});
}

Gui_LevelSelectPageBehavior::Gui_LevelSelectPageBehavior() : ViewBehaviourOf(false) {}

Gui_LevelSelectPageBehavior::Gui_LevelSelectPageBehavior(const Gui_LevelSelectPageBehavior& other)
    : ViewBehaviourOf(other),
      ILevelSelectPage(),
      LevelCardType(other.LevelCardType),
      MainLevelTitleType(other.MainLevelTitleType),
      SideLevelTitleType(other.SideLevelTitleType),
      PageHeight(other.PageHeight),
      Backdrop(other.Backdrop) {}

void Gui_LevelSelectPageBehavior::OnCopied(const Platform::CopyMap& map) {
    ViewBehaviourOf::OnCopied(map);
    RemapLayoutFields(*this, map);
}

void Gui_LevelSelectPageBehavior::Awake() {
    ViewBehaviourOf::Awake();
    // The script functions reach the page (and through it its cards) so.
    if (auto self = Self<Gui_LevelSelectPageBehavior>()) Provide<ILevelSelectPage>(std::static_pointer_cast<ILevelSelectPage>(self));
}

// The base Start runs last, so whatever it sets off already finds the dragger and the listeners in
// place.
void Gui_LevelSelectPageBehavior::Start() {
    Subscribe();
    if (Owner()) _dragger = Owner()->GetComponent<LevelScreenDragPageComponent>();
    if (auto backdrop = Backdrop.Lock()) {
        const Platform::Handle<Gui_LevelSelectPageBehavior> weak(Self<Gui_LevelSelectPageBehavior>());
        Listeners += backdrop->OnClick.Subscribe([weak] {
            if (auto page = weak.Lock()) page->UpdateState(false, false, 0);
        });
    }
    ViewBehaviourOf::Start();
}

// Unsubscribing comes first, so that no level notice can rebuild the rows while the page is being
// taken down.
void Gui_LevelSelectPageBehavior::OnDestroy() {
    Unsubscribe();
    ViewBehaviourOf::OnDestroy();
    ClearItems();
}

// The callback is kept in a member because removing it takes the same one again. The cache is
// remembered weakly, so Unsubscribe turns to the cache that was joined even if the global one has
// changed since.
void Gui_LevelSelectPageBehavior::Subscribe() {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!cache) return;
    const Platform::Handle<Gui_LevelSelectPageBehavior> weak(Self<Gui_LevelSelectPageBehavior>());
    _levelAdded = decltype(_levelAdded)([weak](const std::shared_ptr<Varnik::Protocol::LevelAddNotify>&) {
        if (auto me = weak.Lock()) me->UpdateDisplay();
    });
    cache->LevelAdded.AddListener(_levelAdded);
    _cache = cache;
}

void Gui_LevelSelectPageBehavior::Unsubscribe() {
    if (auto cache = _cache.lock()) cache->LevelAdded.RemoveListener(_levelAdded);
    _cache.reset();
}

// Titles are reached through the rows, cards through the key map, which names each card once. The
// views must be destroyed before the two containers are emptied, as the entries are the page's way
// to them.
void Gui_LevelSelectPageBehavior::ClearItems() {
    for (const auto& row : _levelPageList)
        if (auto* title = dynamic_cast<LevelPageTitle*>(row.get())) title->DestroyItem();
    for (const auto& [key, item] : _levelPageItems) item->DestroyItem();
    _levelPageList.Clear();
    _levelPageItems.clear();
}

void Gui_LevelSelectPageBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    ClearItems();
    const auto& cache = VarnikClientGlobal::DataCache();
    if (cache && cache->MainLevelCount() > 0) {
        // The title takes row 0, so cards begin at row 1: ten levels make three card rows and four
        // rows in all.
        _levelPageList.AddRow(std::make_shared<LevelPageTitle>());
        for (const auto& level : cache->GetMainLevelItems()) {
            // A key listed twice shows once; a record without a key has no card.
            if (!level || level->Level.IsNullOrEmpty()) continue;
            if (_levelPageItems.count(level->Level.str())) continue;
            auto item = std::make_shared<LevelPageItem>(level);
            _levelPageList.AutoAppend(item);
            _levelPageItems.emplace(level->Level.str(), item);
        }
    }
    if (auto dragger = _dragger.Lock()) {
        // A list reaching 1500 with a page height of 900 can scroll by 600; one shorter than the
        // page gets 0 and stays put.
        dragger->MaxY = std::max(_levelPageList.MaxY() - PageHeight, 0.0f);
        // The end of the list, where the newest levels are.
        dragger->SetYPosition(dragger->MaxY);
    }
    // Stands for no row shown yet. Without it, a rebuild that ends at the same top row would leave
    // the new rows without views until the player scrolled.
    _lastDisplayV = -100;
}

void Gui_LevelSelectPageBehavior::Update() {
    auto dragger = _dragger.Lock();
    const float y = dragger ? dragger->GetYPosition() : 0.0f;
    const int32_t v = _levelPageList.GetV(_levelPageList.YOffset() - y);
    if (v == _lastDisplayV) return;
    _lastDisplayV = v;
    // The top row may lie outside the list, so each index is checked: from -1 the rows 0 to 5 are
    // shown. Moving down by one row visits six rows again, so ShowItem has to bear repeated calls
    // on the same entry.
    for (int64_t i = v; i < static_cast<int64_t>(v) + RowsInSight; ++i) {
        if (i < 0 || i >= _levelPageList.Count()) continue;
        const auto& row = _levelPageList[static_cast<int32_t>(i)];
        if (auto* title = dynamic_cast<LevelPageTitle*>(row.get())) {
            title->ShowItem(MainLevelTitleType.get(), Owner());
        } else if (auto* container = dynamic_cast<Varnik::CardPages::CardPageRowContainer*>(row.get())) {
            for (int32_t u = 0; u < container->Length(); ++u)
                if (auto item = std::dynamic_pointer_cast<LevelPageItem>((*container)[u]))
                    item->ShowItem(LevelCardType.get(), Owner());
        }
    }
}

std::shared_ptr<LevelPageItem> Gui_LevelSelectPageBehavior::FindItem(const Tessil::String& level) const {
    if (level.IsNullOrEmpty()) return nullptr;
    auto it = _levelPageItems.find(level.str());
    return it == _levelPageItems.end() ? nullptr : it->second;
}

// An unknown or empty key gives null. A level whose row has not been in sight has no view yet;
// showing and hiding it at once makes one, so the scripts can get hold of the card before the list
// is scrolled to it.
std::shared_ptr<ILevelSelectItem> Gui_LevelSelectPageBehavior::GetLevelObject(const Tessil::String& level) {
    auto item = FindItem(level);
    if (!item) return nullptr;
    if (!item->GuiObject()) {
        item->ShowItem(LevelCardType.get(), Owner());
        item->HideItem();
    }
    return item->GuiItem();
}

// Whatever the mode, the rebuild destroys the present cards and puts the list back at its end.
void Gui_LevelSelectPageBehavior::SelectSortMode(Varnik::Client::LevelSortModes mode) {
    Rexes::LevelSortMode().Value(mode);
    // Every mode lists all main levels.
    UpdateDisplay();
    Rexes::ClosePopupWindows().Invoke();
}

void Gui_LevelSelectPageBehavior::UpdateState(bool isOpen, bool animation, float duration) {
    if (!Owner()) return;
    Owner()->SetActive(isOpen);
    if (auto backdrop = Backdrop.Lock())
        if (auto* object = backdrop->Owner()) object->SetActive(isOpen);
    auto& tweens = GetEngine().Tweens();
    // The parent is scaled, not the page itself, and a tween still running on it is stopped before
    // a new scale is set.
    if (auto* parent = Owner()->Parent()) {
        tweens.Kill(parent);
        if (isOpen && animation) {
            parent->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
            tweens.Scale(*parent, 1.0f, duration)->SetDelay(0.1f);
        } else if (animation) {
            tweens.Scale(*parent, 1.0f, duration);
        } else {
            // Needed even without animation, as a tween just stopped may have left the parent at
            // some scale between 0.5 and 1.
            parent->SetLocalScale(Vector3(1, 1, 1));
        }
    }
    // Reaches the cards that exist at this moment; titles carry no card component and are passed
    // over.
    for (const auto& child : Owner()->Children())
        if (auto card = child->GetComponent<Gui_LevelSelectItemBehavior>()) card->SetState(isOpen, animation, duration);
}

}  // namespace VarnikScripts::GuiComponent
