/*
 * Runs the island map page. Each layout pass pairs the fixed children of LevelItemSpace with the
 * main-level collection by index, shows the levels the player has in the current series, and
 * records their islands in _levelIslands. The ship's placement and the unlock animation look
 * islands up there, so they depend on a pass having run first. Quest markers are made on demand,
 * one per location, and kept in _questIslands across redraws. Start subscribes the page to the
 * global signals that redraw it, sail the ship, scroll the map or start a quest's side level. That
 * start is a chain of three steps, from the vitality test through the hotpot warning to the
 * StartLevel request, whose result opens the match.
 */
#include "gui/levels/Gui_LevelIslandPageBehavior.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "config/InfoManagers.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/Results.h"
#include "framework/ludra/DezComponent.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/Disposables.h"
#include "game/board/GamePlays.h"
#include "game/views/SceneObjectHelper.h"
#include "gui/levels/BoardSceneReady.h"
#include "gui/levels/LevelsLayoutFields.h"
#include "gui/shell/MatchHostAccess.h"
#include "gui/viewmodels/DialogVos.h"
#include "helpers/QuestHelper.h"
#include "model/quest/PlayerQuest.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/ShipPosition.h"
#include "model/registry/LevelCondition.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "protocol/LevelMessages.h"
#include "registry/IDataService.h"
#include "registry/IEconomyService.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using Island = Gui_LevelIslandItemBehavior;
using Marker = Gui_QuestIslandItemBehavior;
namespace QM = Varnik::QuestModel;

namespace {

std::shared_ptr<Tessil::ErrorResult> ClientFailure(const std::string& what) {
    return std::make_shared<Tessil::ErrorResult>(String("ClientError"), String(what),
                                                 String("Gui_LevelIslandPageBehavior"));
}

// Goes through the global mapper and not the page, so the network callbacks can report a failure
// even when the page is already gone. A null error is dropped.
void HandError(const std::shared_ptr<Tessil::ErrorResult>& error) {
    if (error) Tessil::Dez::Mapping::DezMapper::Global()->Handle<Tessil::ErrorResult>(error);
}

}  // namespace

using namespace LayoutFields;
using namespace LevelsLayoutFields;

// Each field bound here also has to appear in the copy constructor's list below, or a copied page
// would start with that reference empty.
LayoutKindDef Gui_LevelIslandPageBehavior::LayoutKind() {
    using C = Gui_LevelIslandPageBehavior;
    return LayoutKindOf<C>(
        "Gui_LevelIslandPageBehavior",
        {Ref<C>("buttonBack", &C::ButtonBack, {"Button"}), Ref<C>("levelItemSpace", &C::LevelItemSpace, {}),
         Refs<C>("sites", &C::Sites, {"Gui_SiteBehavior"}), Ref<C>("homeShipPosition", &C::HomeShipPosition, {}),
         Ref<C>("ship", &C::Ship, {}), Ref<C>("locators", &C::Locators, {}),
         Ref<C>("mainLevelObject", &C::MainLevelObject, {"LevelScreenDragComponent"}),
         Ref<C>("levelShip", &C::LevelShip, {"ShipComponent"}), Ref<C>("hovercraft", &C::Hovercraft, {}),
         Ref<C>("tips", &C::Tips, {}), TemplateOf<C>("questIslandTemplate", &C::QuestIslandTemplate)});
}

// Only the layout fields are carried over. The island and marker maps and the sets of logged keys
// are not in the list, so a copy starts with empty ones and lays itself out from nothing. The
// copied handles still name the source's parts until OnCopied re-points them through the copy map.
Gui_LevelIslandPageBehavior::Gui_LevelIslandPageBehavior(const Gui_LevelIslandPageBehavior& other)
    : MainUIPage(other),
      IIslandPage(),
      ButtonBack(other.ButtonBack),
      LevelItemSpace(other.LevelItemSpace),
      Sites(other.Sites),
      HomeShipPosition(other.HomeShipPosition),
      Ship(other.Ship),
      Locators(other.Locators),
      MainLevelObject(other.MainLevelObject),
      LevelShip(other.LevelShip),
      Hovercraft(other.Hovercraft),
      Tips(other.Tips),
      QuestIslandTemplate(other.QuestIslandTemplate) {}

void Gui_LevelIslandPageBehavior::OnCreated(const std::shared_ptr<Platform::Component>& self) {
    MainUIPage::OnCreated(self);
    // The script functions and the home page find the page so, also while it
    // is hidden. A template's own tree is no page anybody sees: it offers
    // nothing.
    if (Owner() && Owner()->InScene()) OfferPage();
}

void Gui_LevelIslandPageBehavior::OfferPage() {
    // OnCreated and Awake both come here; the flag makes the second call do nothing. It is set
    // only after Self has given a pointer, so a call that comes too early leaves the offer open
    // for the next one.
    if (_offered) return;
    auto me = Self<Gui_LevelIslandPageBehavior>();
    if (!me) return;
    _offered = true;
    // The offer goes with the page.
    Provide<IIslandPage>(std::static_pointer_cast<IIslandPage>(me));
}

void Gui_LevelIslandPageBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_LevelIslandPageBehavior::Awake() {
    MainUIPage::Awake();
    OfferPage();
    // The locators are only marks for positions: FindLocator still finds them by name and reads
    // where they lie while their root is inactive.
    if (auto locators = Locators.Lock()) locators->SetActive(false);
    if (auto hovercraft = Hovercraft.Lock()) hovercraft->SetActive(false);
}

void Gui_LevelIslandPageBehavior::Start() {
    auto self = Self<Gui_LevelIslandPageBehavior>();
    for (const auto& mediator : GetMediators<Gui_LevelIslandPageBehavior>(self)) {
        auto object = std::dynamic_pointer_cast<Tessil::Object>(mediator);
        // The mediators' lifetime is tied to Listeners: disposing of that collection destroys them
        // together with the subscriptions below. The action holds its mediator strongly, so it is
        // still there to be destroyed.
        if (object) Listeners += std::make_shared<Tessil::Dez::DisposableAction>([object] { object->Destroy(); });
    }
    // Every subscription below captures this weak handle. A strong one would let the signals keep
    // the page alive, and a signal raised after the page's end would still work on it. Hence each
    // handler locks the handle and asks IsAlive before acting.
    const Platform::Handle<Gui_LevelIslandPageBehavior> weak(self);
    if (auto back = ButtonBack.Lock()) Listeners += back->OnClick.Subscribe([] { Rexes::GuiBackHomePage().Invoke(); });
    Listeners += Rexes::QuestRemoved().AddActionListener([weak](String) {
        if (auto me = weak.Lock(); me && me->IsAlive()) me->UpdateDisplay();
    });
    Listeners += Rexes::QuestAdded().AddActionListener([weak](String) {
        if (auto me = weak.Lock(); me && me->IsAlive()) me->UpdateDisplay();
    });
    Listeners += Rexes::ShipPositionUpdated().AddActionListener([weak] {
        if (auto me = weak.Lock(); me && me->IsAlive()) me->UpdateShipPosition(true);
    });
    Listeners += Rexes::NavigateToQuestLocation().AddActionListener([weak](String quest, bool highlight) {
        if (auto me = weak.Lock(); me && me->IsAlive()) me->NavigateToQuestLocation(quest, true, highlight);
    });
    Listeners += Rexes::RequestStartQuestSideLevel().AddActionListener([weak](String quest) {
        if (auto me = weak.Lock(); me && me->IsAlive()) me->HandleStartSideLevel(quest);
    });
    Listeners += Rexes::MoveIslandScreenGlobal().AddActionListener([weak](Vector3 world, float duration) {
        auto me = weak.Lock();
        if (!me || !me->IsAlive()) return;
        auto ship = me->Ship.Lock();
        auto* parent = ship ? ship->Parent() : nullptr;
        // ScreenToLocalPosition expects a height in the space of the ship's parent, the same one
        // ScreenToShipPosition takes from the ship's local position. The world point is therefore
        // converted first; without a ship or a parent it is used as it came.
        const Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
        me->ScreenToLocalPosition(local.y, duration);
    });
    // UpdateDisplay returns early until the page counts as started, so the first layout is called
    // directly, ahead of the base class's Start.
    UpdateLevelInfo();
    MainUIPage::Start();
}

void Gui_LevelIslandPageBehavior::OnDestroy() {
    MainUIPage::OnDestroy();
    _levelIslands.clear();
}

// ---- redraw

void Gui_LevelIslandPageBehavior::UpdateDisplay() {
    // Quest signals and other callers can ask for a redraw before Start has run; such a request is
    // dropped here.
    if (!IsStarted()) return;
    UpdateLevelInfo();
    for (const auto& handle : Sites)
        if (auto site = handle.Lock()) site->UpdateDisplay();
    // Has to follow UpdateLevelInfo: the ship's anchor on a main level comes from _levelIslands,
    // which that call has just rebuilt. The ship jumps and does not sail, as a redraw is no
    // journey.
    UpdateShipPosition(false);
    for (const auto& [location, handle] : _questIslands)
        if (auto marker = handle.Lock()) marker->UpdateDisplay();
    const auto& data = DisplayedData();
    if (!data) return;
    const auto quests = data->Quests;  // a marker's redraw may change the list
    for (const auto& quest : quests) {
        if (!quest) continue;
        const auto info = quest->GetQuestObject();
        // Only unfinished quests in location mode get a marker from a redraw. Other quests get one
        // only when NavigateToQuestLocation is asked for them by name.
        if (!info || !info->LocationMode || quest->GetIsCompleted()) continue;
        // With both flags false no unlock animation plays, and the marker's light is put out. A
        // highlight set by an earlier navigation therefore does not outlast the next redraw.
        NavigateToQuestLocation(quest->Quest, false, false);
    }
}

std::string Gui_LevelIslandPageBehavior::IslandButtonId(const std::string& levelKey) {
    // A key no longer than the left-out part keeps its whole text, so that
    // the ids of different keys stay different.
    const std::string suffix =
        levelKey.size() > IslandKeyPrefixLength ? levelKey.substr(IslandKeyPrefixLength) : levelKey;
    return std::string(IslandButtonIdPrefix) + suffix;
}

void Gui_LevelIslandPageBehavior::SetIslandButtonId(Island& island, const String& key) {
    auto button = island.LevelButton.Lock();
    auto* obj = button ? button->Owner() : nullptr;
    if (!obj) return;
    const std::string& text = key.str();
    // The layout runs again on every redraw, so the set lets each short key be warned about once.
    // The insert is evaluated only for keys that are short, which keeps the set down to those.
    if (text.size() <= IslandKeyPrefixLength && _shortKeysWarned.insert(text).second)
        Tessil::Logs::LogWarning(Tessil::LogMessage("The main level key \"" + text +
                                                    "\" is too short to leave out its first " +
                                                    std::to_string(IslandKeyPrefixLength) +
                                                    " characters: its island's id keeps the whole key."));
    auto dez = Varnik::Helpers::SceneObjectHelper::GetOrAddComponent<Tessil::LudraDez::DezComponent>(*obj);
    if (!dez) return;
    // The id is assigned before UpdateBinds, so that the call works with the new id and not the
    // one from an earlier layout.
    dez->Id = String(IslandButtonId(text));
    dez->UpdateBinds();
}

void Gui_LevelIslandPageBehavior::UpdateLevelInfo() {
    // The map is rebuilt from empty on each pass, so a level whose record has gone does not linger
    // in it. If the space is missing, it stays empty and IslandOf finds nothing.
    _levelIslands.clear();
    // Numbers this pass. The actions queued on the islands below may run only when an island
    // starts, perhaps after another pass. An action queued by pass 4 that runs when the counter is
    // at 5 sees the difference and returns, so old lock and light choices cannot overwrite newer
    // ones.
    const uint64_t generation = ++_layoutGeneration;
    auto space = LevelItemSpace.Lock();
    if (!space) return;
    auto dataService = Get<Varnik::App::IDataService>();
    const auto collection = dataService ? dataService->MainLevelData() : nullptr;
    const int32_t count = collection ? collection->Count() : 0;
    const auto& cache = VarnikClientGlobal::DataCache();

    std::shared_ptr<Varnik::Model::PlayerLevelItem> last;
    // The newest open level is the last in the cache: with 12 main levels it is index 11. Its
    // series decides which islands are drawn, and it alone can be lit. With no level open, last
    // and series both stay null.
    if (cache && cache->MainLevelCount() >= 1) last = cache->GetMainLevelAt(cache->MainLevelCount() - 1);
    std::shared_ptr<Varnik::Model::LevelSeries> series;
    if (last)
        if (auto basic = last->GetLevelObject()) series = basic->GetSeriesObject();

    const auto children = space->Children();
    // Names count from 1 while indices count from 0, so the child for index 0 is IslandItem1. All
    // children are named, including those without a level.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]) children[i]->SetName(String("IslandItem" + std::to_string(i + 1)));

    // The shorter of the two lists sets the limit. With 30 children and 20 levels, indices 0 to 19
    // are laid out and the closing loop deals with the other ten; with 30 children and 40 levels,
    // the last ten levels have no island.
    const int32_t shown = std::min(static_cast<int32_t>(children.size()), count);
    for (int32_t index = 0; index < shown; ++index) {
        const auto& child = children[static_cast<std::size_t>(index)];
        auto island = child ? child->GetComponent<Island>() : nullptr;
        const String key = collection->GetDataIdAt(index);
        if (key.IsNullOrEmpty()) continue;
        const auto info = Varnik::Infos::LevelInfoManager::Global().GetInfo(key, false);
        if (!info) {
            // A level the configuration does not know cannot be drawn: its
            // island goes, the others are laid out.
            if (_missingInfoLogged.insert(key.str()).second)
                Tessil::Logs::LogError("The main level " + key.str() + " has no level configuration record.");
            if (island) island->PerformDisplay(nullptr);
            child->SetActive(false);
            continue;
        }
        const auto record = cache ? cache->GetMainLevel(key) : nullptr;
        if (!island) continue;
        // The child is not deactivated at this point. Clearing the island's data is enough,
        // because the closing loop hides every island that displays none.
        if (!record) {
            // Not open to the player: an island shown before goes with its record.
            island->PerformDisplay(nullptr);
            continue;
        }

        // Recorded before the series check, so islands of other series are in the map too,
        // although hidden. IslandOf can thus still give the ship an anchor on one of them, and
        // SetAllIslandVisible has to test the displayed data before it shows an island.
        _levelIslands[key.str()] = Platform::Handle<Island>(island);
        SetIslandButtonId(*island, key);

        const auto basic = record->GetLevelObject();
        const auto levelSeries = basic ? basic->GetSeriesObject() : nullptr;
        // Compares the series objects by identity. Two nulls are equal, so when the newest level
        // has no series, the levels without one are those shown.
        if (levelSeries != series) {
            island->PerformDisplay(nullptr);
            if (!island->IsStarted()) island->ClearDisplay();
            child->SetActive(false);
            continue;
        }
        child->SetActive(true);
        island->PerformDisplay(record);
        island->UpdateLevelIndex(index);

        const bool isLast = last && last->Level == key;
        const bool cleared = record->State == Varnik::Model::LevelPlayState::Cleared;
        const int32_t icon = static_cast<int32_t>(info->Icon);
        const auto condition = Varnik::Model::ModelData::Get<Varnik::Model::LevelConditionInfo>(key);
        // The island's own redraw makes its button pressable and puts its
        // light out; the map's choices follow it, also when the island starts
        // later.
        const Platform::Handle<Island> weakIsland(island);
        const Platform::Handle<Gui_LevelIslandPageBehavior> weakPage(Self<Gui_LevelIslandPageBehavior>());
        island->AddStartedAction([weakIsland, weakPage, generation, condition, icon, cleared, isLast] {
            auto me = weakIsland.Lock();
            auto page = weakPage.Lock();
            if (!me || !page || page->_layoutGeneration != generation) return;
            me->ApplyCondition(condition, icon, cleared, isLast, VarnikClientGlobal::DataCache().get());
            // Of the open levels only the newest, while not cleared, is lit and keeps its button.
            // With levels 1 to 3 open and 3 not cleared, 3 is lit and the buttons of 1 and 2 are
            // switched off; once 3 is cleared, its button goes off as well, until a newer level
            // opens. ApplyCondition comes first, so these choices have the last word.
            if (isLast && !cleared) {
                me->SetHighlight(true);
            } else if (auto button = me->LevelButton.Lock()) {
                button->Interactable = false;
            }
        });
    }

    // Catches what the loop above left without data: children beyond the last level, islands
    // without a record and children that carry no island component.
    for (const auto& child : children) {
        if (!child) continue;
        auto island = child->GetComponent<Island>();
        if (!island || !island->DisplayedData()) child->SetActive(false);
    }
}

// ---- ship, hovercraft and visibility

void Gui_LevelIslandPageBehavior::UpdateShipPosition(bool tween) {
    const auto& cache = VarnikClientGlobal::DataCache();
    const auto& data = cache ? cache->Data() : nullptr;
    const auto position = data ? data->ShipPosition : nullptr;
    auto ship = Ship.Lock();
    if (!position || !ship) return;
    // Starts from where the ship is, so a place that cannot be resolved, such as a level without
    // an island, a site without an anchor or an unknown type, leaves it there.
    Vector3 target = ship->Position();
    switch (position->Type) {
        case QM::ShipPositionTypes::Homeland:
            if (auto home = HomeShipPosition.Lock()) target = home->Position();
            break;
        case QM::ShipPositionTypes::MainLineLevel: {
            auto island = position->Key.IsNull() ? nullptr : IslandOf(position->Key);
            auto anchor = island ? island->ShipPosition.Lock() : nullptr;
            if (anchor) target = anchor->Position();
            break;
        }
        case QM::ShipPositionTypes::Site:
            for (const auto& handle : Sites) {
                auto site = handle.Lock();
                if (!site || site->SiteId != position->Key) continue;
                if (auto anchor = site->ShipPosition.Lock()) target = anchor->Position();
                break;
            }
            break;
        default: break;
    }
    auto& tweens = GetEngine().Tweens();
    // A sail still under way is stopped first, also before a plain jump; otherwise it would go on
    // moving the ship away from the new target.
    tweens.Kill(ship.get());
    if (tween) {
        tweens.Move(*ship, target, ShipSailDuration)->SetEase(Platform::Ease::OutQuad);
    } else {
        ship->SetPosition(target);
    }
}

void Gui_LevelIslandPageBehavior::SetAllIslandVisible(bool visible) {
    // Only the islands the layout shows: the hidden ones stay hidden.
    for (const auto& [key, handle] : _levelIslands) {
        // The effect on level islands lasts until the next layout pass, which activates the shown
        // ones again whatever was set here.
        auto island = handle.Lock();
        if (island && island->Owner() && island->DisplayedData()) island->Owner()->SetActive(visible);
    }
    for (const auto& [location, handle] : _questIslands)
        if (auto marker = handle.Lock(); marker && marker->Owner()) marker->Owner()->SetActive(visible);
}

void Gui_LevelIslandPageBehavior::SetMyShipVisible(bool visible) {
    if (auto ship = Ship.Lock()) ship->SetActive(visible);
}

void Gui_LevelIslandPageBehavior::SetHovercraftVisible(bool visible) {
    if (auto hovercraft = Hovercraft.Lock()) hovercraft->SetActive(visible);
}

void Gui_LevelIslandPageBehavior::SetHovercraftPosition(Vector3 worldPosition, float duration) {
    auto hovercraft = Hovercraft.Lock();
    if (!hovercraft) return;
    // Awake leaves the hovercraft hidden, so giving it a position also shows it. A duration of 0
    // or less places it at once.
    hovercraft->SetActive(true);
    auto& tweens = GetEngine().Tweens();
    tweens.Kill(hovercraft.get());
    if (duration > 0) {
        tweens.Move(*hovercraft, worldPosition, duration)->SetEase(Platform::Ease::InOutQuad);
    } else {
        hovercraft->SetPosition(worldPosition);
    }
}

std::shared_ptr<Platform::SceneObject> Gui_LevelIslandPageBehavior::FindLocator(const String& name) {
    auto locators = Locators.Lock();
    if (!locators || name.IsNullOrEmpty()) return nullptr;
    return locators->Find(name.str());
}

// ---- scrolling

Platform::SceneObject* Gui_LevelIslandPageBehavior::MapObject() const {
    auto drag = MainLevelObject.Lock();
    return drag ? drag->Owner() : nullptr;
}

void Gui_LevelIslandPageBehavior::ScreenToLocalPosition(float y, float duration) {
    auto* map = MapObject();
    if (!map) return;
    // Below 0 (and no number) scrolls to the bottom end of the map.
    if (!(y > 0)) y = 0;
    auto& tweens = GetEngine().Tweens();
    tweens.Kill(map);
    const Vector3 at = map->LocalPosition();
    // The map moves against the height asked for: y = 350 puts it at local y = -350, which brings
    // that height to where the map's zero was. Zero is handled apart so that the result is plain 0
    // and not negative zero. x and z are kept, since scrolling is vertical only.
    const Vector3 target(at.x, y == 0 ? 0.0f : -y, at.z);
    if (duration > 0) {
        tweens.LocalMove(*map, target, duration)->SetEase(Platform::Ease::InOutQuad);
    } else {
        map->SetLocalPosition(target);
    }
}

void Gui_LevelIslandPageBehavior::ScreenToShipPosition(float duration) {
    auto ship = Ship.Lock();
    // Without a ship the height is 0, which scrolls to the bottom end.
    ScreenToLocalPosition(ship ? ship->LocalPosition().y : 0.0f, duration);
}

// ---- quest markers

void Gui_LevelIslandPageBehavior::NavigateToQuestLocation(const String& questKey, bool animation, bool highlight) {
    if (questKey.IsNullOrEmpty()) return;
    const auto& cache = VarnikClientGlobal::DataCache();
    const auto quest = cache ? cache->GetQuest(questKey) : nullptr;
    const auto info = quest ? quest->GetQuestObject() : nullptr;
    if (!info || info->BindingLocation.IsNullOrEmpty()) return;
    const std::string location = info->BindingLocation.str();

    // There is one marker per location, not per quest. A second quest bound to the same place
    // reuses the marker and replaces the quest it displays.
    auto marker = MarkerAt(info->BindingLocation);
    if (!marker) {
        auto locator = FindLocator(info->BindingLocation);
        auto locators = Locators.Lock();
        // The marker goes beside the locators, under their parent. As a child of the locators'
        // root, which Awake deactivates, it would never be seen.
        auto* parent = locators ? locators->Parent() : nullptr;
        if (!locator || !QuestIslandTemplate || !parent) return;
        auto made = GetEngine().Instantiate(*QuestIslandTemplate, parent, false);
        marker = made ? made->GetComponent<Marker>() : nullptr;
        if (!marker) {
            // A template without the marker component would leave an object in the scene that no
            // map entry leads to, so the copy is destroyed again.
            if (made) GetEngine().Destroy(made);
            return;
        }
        made->SetActive(true);
        made->SetPosition(locator->Position());
        _questIslands[location] = Platform::Handle<Marker>(marker);
    }
    marker->PerformDisplay(quest);
    const Platform::Handle<Marker> weak(marker);
    // A marker made just now has not started yet, so the animation and the light wait for its
    // start. The light comes last and is always set, to on or off.
    marker->AddStartedAction([weak, animation, highlight] {
        auto me = weak.Lock();
        if (!me) return;
        if (animation) me->DoUnlockAnimation();
        me->SetHighlight(highlight);
    });
}

std::shared_ptr<Marker> Gui_LevelIslandPageBehavior::MarkerAt(const String& location) const {
    if (location.IsNull()) return nullptr;
    auto it = _questIslands.find(location.str());
    if (it == _questIslands.end()) return nullptr;
    auto marker = it->second.Lock();
    // A marker that is no longer alive counts as absent. NavigateToQuestLocation then makes a new
    // one and overwrites the old entry under the same location.
    return marker && marker->IsAlive() ? marker : nullptr;
}

// Gives null for a level that the last layout pass did not record, so callers have to test the
// result.
std::shared_ptr<Island> Gui_LevelIslandPageBehavior::IslandOf(const String& level) const {
    if (level.IsNull()) return nullptr;
    auto it = _levelIslands.find(level.str());
    return it == _levelIslands.end() ? nullptr : it->second.Lock();
}

// ---- animations other screens ask for

void Gui_LevelIslandPageBehavior::DoSiteUnlockAnimation(const String& siteId) {
    for (const auto& handle : Sites) {
        auto site = handle.Lock();
        if (!site || site->SiteId != siteId) continue;
        const Platform::Handle<Gui_SiteBehavior> weak(site);
        // Deferred until the site has started, as this may be asked for while the page is still
        // being set up. The highlight animation below is played at once.
        site->AddStartedAction([weak] {
            if (auto me = weak.Lock()) me->DoSiteUnlockAnimation();
        });
        return;
    }
}

void Gui_LevelIslandPageBehavior::DoSiteHighlightAnimation(const String& siteId) {
    for (const auto& handle : Sites) {
        auto site = handle.Lock();
        if (!site || site->SiteId != siteId) continue;
        site->DoSiteHighlightAnimation();
        return;
    }
}

void Gui_LevelIslandPageBehavior::DoLevelUnlockAnimation(const String& level) {
    // The level may have opened since the last layout and so be missing from _levelIslands; the
    // fresh pass lets IslandOf find it and makes its island visible before the animation.
    UpdateLevelInfo();
    if (auto island = IslandOf(level)) island->DoUnlockAnimation();
}

// ---- a quest's side level

void Gui_LevelIslandPageBehavior::HandleStartSideLevel(const String& questKey) {
    if (questKey.IsNullOrEmpty()) return;
    const auto& cache = VarnikClientGlobal::DataCache();
    const auto quest = cache ? cache->GetQuest(questKey) : nullptr;
    const auto info = quest ? quest->GetQuestObject() : nullptr;
    // Checks that the bound level resolves to an object, not just that the quest names one, before
    // any cost is asked for.
    if (!info || !info->GetBindingSideLevelObject()) return;
    if (!Varnik::Helpers::QuestHelper::CheckCondition(quest, true)) return;
    HandleStartSideLevel1(quest, info->BindingSideLevel);
}

void Gui_LevelIslandPageBehavior::HandleStartSideLevel1(const std::shared_ptr<QM::PlayerQuest>&, const String& level) {
    auto economy = Get<Varnik::App::IEconomyService>();
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!economy || !cache) {
        HandError(ClientFailure("The game client is not set up."));
        return;
    }
    const Platform::Handle<Gui_LevelIslandPageBehavior> weak(Self<Gui_LevelIslandPageBehavior>());
    // What a battle costs, whichever level the quest names.
    economy->TestVitalityOrDiamond(cache->GetBattleVitiality(), [weak, level](Varnik::App::ConsumeState state) {
        auto me = weak.Lock();
        // The answer may come after the player has left the page, hence the checks. Cancel ends
        // the chain with nothing sent. UseDiamond turns into the consumeDiamond flag, which is
        // passed through the next two steps into the request.
        if (!me || !me->IsAlive() || state == Varnik::App::ConsumeState::Cancel) return;
        me->HandleStartSideLevel2(level, state == Varnik::App::ConsumeState::UseDiamond);
    });
}

void Gui_LevelIslandPageBehavior::HandleStartSideLevel2(const String& level, bool consumeDiamond) {
    const auto& cache = VarnikClientGlobal::DataCache();
    // The warning is shown only when the cache reports the hotpot slots full. In every other case,
    // also without a cache, the chain goes straight on to the request.
    if (!cache || !cache->IsHotpotSlotFull()) {
        HandleStartSideLevel3(level, consumeDiamond);
        return;
    }
    const Platform::Handle<Gui_LevelIslandPageBehavior> weak(Self<Gui_LevelIslandPageBehavior>());
    GetEngine().DelayedCall(
        HotpotDialogDelay,
        [weak, level, consumeDiamond] {
            auto me = weak.Lock();
            if (!me) return;
            auto dialog = std::make_shared<Varnik::ClientModel::YesNoDialogVo>();
            dialog->Align = Varnik::Functions::Valigns::Middle;
            dialog->Message = String(Varnik::Data::ClientText::StartBattleNoHotpot());
            // Only the yes answer has an action, so no other way of closing the dialog sends a
            // request. The page is looked up again here because it may have gone while the dialog
            // was open.
            dialog->OnYes = Tessil::Box(Tessil::Delegate<void()>([weak, level, consumeDiamond] {
                if (auto page = weak.Lock()) page->HandleStartSideLevel3(level, consumeDiamond);
            }));
            me->Handle<Varnik::ClientModel::YesNoDialogVo>(dialog);
        },
        Platform::TimeKind::Unscaled, Platform::Handle<Platform::EngineObject>(Self<Platform::Component>()));
}

void Gui_LevelIslandPageBehavior::HandleStartSideLevel3(const String& level, bool consumeDiamond) {
    const auto& sender = VarnikClientGlobal::Sender();
    if (!sender) {
        HandError(ClientFailure("The game client is not set up."));
        return;
    }
    auto request = std::make_shared<Varnik::Protocol::StartLevel>();
    request->LevelKey = level;
    request->ConsumeDiamond = consumeDiamond;
    // The level is known: the game scene is readied while the answer comes.
    ReadyBoardScene(GetEngine());
    // Covers only what is thrown while sending. The result and error handlers run when the answer
    // arrives, outside this block, which is why the result handler has a try of its own. All three
    // kinds of failure end in HandError.
    try {
        sender->SendStartLevel(request, Tessil::Networking::NetworkDeliveryMethods::Default, StartLevelChannel)
            ->OnResult([level](const std::shared_ptr<Varnik::Protocol::StartLevelResult>&) {
                // A mode that cannot be built leaves the player on the map.
                try {
                    // The match is set up before the page is hidden and the door closes. If it
                    // throws, the return skips both.
                    Varnik::Functions::PlayMatch(Varnik::App::PlayMainLine{level, 0});
                } catch (const std::exception& e) {
                    Tessil::Logs::LogError(std::string("The level cannot be started: ") + e.what());
                    HandError(ClientFailure(e.what()));
                    return;
                }
                Rexes::SubPageShowing().Value(false);
                Rexes::CloseDoorToGameScene().Invoke();
            })
            .OnError([](const std::shared_ptr<Tessil::ErrorResult>& error) { HandError(error); });
    } catch (const std::exception& e) {
        // A busy or closed channel.
        HandError(ClientFailure(e.what()));
    }
}

}  // namespace VarnikScripts::GuiComponent
