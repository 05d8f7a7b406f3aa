// The script functions of the island level map, the level select page, the
// player's quests and sites, and the card page. The pages sit above the
// shell: they are reached through the interfaces they offer to the global
// mapper, looked up at each call.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/pets/ICardItemView.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/ICardPage.h"
#include "gui/shell/IIslandPage.h"
#include "gui/shell/ILevelSelectPage.h"
#include "model/player/PlayerCardDeck.h"
#include "model/player/PlayerPetItem.h"
#include "model/player/PlayerStickItem.h"
#include "model/quest/PlayerQuest.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/SiteInfo.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"

namespace Varnik::Functions {

using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
namespace Shell = VarnikScripts::GuiComponent;

namespace {

// Hands `change` to the island page to run once the page has started. The
// change holds the page weakly: the page keeps its pending actions, and a
// page that is destroyed before it starts takes them with it.
template <class F>
void WhenIslandStarted(F&& change) {
    auto page = DezMapper::GlobalGet<Shell::IIslandPage>();
    if (!page) return;
    std::weak_ptr<Shell::IIslandPage> weak = page;
    page->AddStartedAction([weak, change = std::forward<F>(change)] {
        if (auto started = weak.lock()) change(*started);
    });
}

// A duration that is no number moves at once.
float Duration(float seconds) { return std::isfinite(seconds) ? seconds : 0.0f; }

void Debug(const std::string& text) {
    if (auto* engine = Platform::Engine::Current())
        engine->App().Log(Platform::LogType::Log, text);
    else
        Tessil::Logs::LogDebug(Tessil::LogMessage(text));
}

// The two debug lines of the card level checks.
void DebugCardCheck(const std::shared_ptr<Tessil::Object>& item, const String& card) {
    Debug("stick: " + (item ? item->ToString() : std::string()));
    Debug("Card: " + (card.IsNull() ? std::string() : card.str()));
}

// The card item view of the scene object of that name; none without an
// engine, a name, the object or the view.
std::shared_ptr<Views::ICardItemView> CardItem(const String& name) {
    auto* engine = Platform::Engine::Current();
    if (!engine || name.IsNullOrEmpty()) return nullptr;
    auto obj = engine->Find(name.str());
    return obj ? obj->GetComponent<Views::ICardItemView>() : nullptr;
}

// The open-slot request of the card page's equip slot at `index`, without
// diamonds, while the player has no extra attack equip slot open.
void RequestOpenSlot(int32_t index) {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!cache || cache->GetEquipPetSlotCount() > 0) return;
    auto page = DezMapper::GlobalGet<Shell::ICardPage>();
    if (!page) return;
    const auto slots = page->EquipedPetContainers();
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size() || !slots[static_cast<std::size_t>(index)]) return;
    if (auto request = slots[static_cast<std::size_t>(index)]->RequestOpenEquipSlot()) request(false);
}

bool NamesQuest(const String& quest) {
    return !quest.IsNullOrEmpty() && Model::ModelData::Get<QuestModel::QuestInfo>(quest) != nullptr;
}

bool NamesSite(const String& site) {
    return !site.IsNullOrEmpty() && Model::ModelData::Get<QuestModel::SiteInfo>(site) != nullptr;
}

}  // namespace

void GuiFunction::OpenIsland(Ctx) { Rexes::GuiOpenIsland().Invoke(); }

void GuiFunction::IslandSetAllLevelsVisible(Ctx, bool visible) {
    WhenIslandStarted([visible](Shell::IIslandPage& page) { page.SetAllIslandVisible(visible); });
}

void GuiFunction::IslandSetMyShipVisible(Ctx, bool visible) {
    WhenIslandStarted([visible](Shell::IIslandPage& page) { page.SetMyShipVisible(visible); });
}

void GuiFunction::SetHovercraftToPosition(Ctx, Platform::Vector3 position, float duration) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return;
    if (auto page = DezMapper::GlobalGet<Shell::IIslandPage>()) page->SetHovercraftPosition(position, Duration(duration));
}

Platform::Vector3 GuiFunction::GetIslandLocatorPosition(Ctx, String locator) {
    auto page = DezMapper::GlobalGet<Shell::IIslandPage>();
    if (!page || locator.IsNullOrEmpty()) return Platform::Vector3::Zero();
    auto found = page->FindLocator(locator);
    return found ? found->Position() : Platform::Vector3::Zero();
}

void GuiFunction::HighlightLevel(Ctx, String) {}

void GuiFunction::CancelHighlightLevel(Ctx) {
    auto page = DezMapper::GlobalGet<Shell::ILevelSelectPage>();
    if (!page) return;
    const String level = page->HighlightingLevel();
    if (level.IsNullOrEmpty()) return;
    auto item = page->GetLevelObject(level);
    if (!item) return;
    item->CancelHighlightLevel();
    page->SetHighlightingLevel(String());
}

void GuiFunction::CardPetPressed(Ctx, String card) {
    if (auto item = CardItem(card)) item->OpenCardInfoWindow();
}

void GuiFunction::CardEquipPetPressed(Ctx, String card, int32_t) {
    // A key the player owns no card of would only be the server's refusal.
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!cache || !cache->GetPetItem(card)) return;
    Rexes::ClosePopupWindows().Invoke();
    auto page = DezMapper::GlobalGet<Shell::ICardPage>();
    if (!page) return;
    if (auto equip = page->EquipCardAction()) equip(card, 0);
}

void GuiFunction::CardIntroPressed(Ctx, String) {}

void GuiFunction::EquipSlotOpenPressed(Ctx, int32_t index) { RequestOpenSlot(index); }

void GuiFunction::DefendEquipOpenPressed(Ctx, int32_t index) { RequestOpenSlot(index); }

void GuiFunction::EquipSlotOpenPressed1(Ctx, int32_t) {
    throw Tessil::NotImplementedException("GuiFunction.EquipSlotOpenPressed1");
}

void GuiFunction::DefendCardDeckPressed(Ctx) {}

void GuiFunction::DoLevelUnlockAnimation(Ctx, String level) {
    if (level.IsNullOrEmpty()) return;
    Rexes::DoLevelUnlockAnimation().Invoke(level);
}

void GuiFunction::DoSiteUnlockAnimation(Ctx, String site) {
    if (NamesSite(site)) Rexes::DoSiteUnlockAnimation().Invoke(site);
}

void GuiFunction::DoQuestUnlockAnimation(Ctx, String quest, bool highlight) {
    if (NamesQuest(quest)) Rexes::NavigateToQuestLocation().Invoke(quest, highlight);
}

void GuiFunction::DoSiteHighlightAnimation(Ctx, String site) {
    if (NamesSite(site)) Rexes::DoSiteHighlightAnimation().Invoke(site);
}

bool GuiFunction::CheckStickCardLevel(Ctx, String card, int32_t level) {
    const auto& cache = VarnikClientGlobal::DataCache();
    auto item = cache ? cache->GetStickItem(card) : nullptr;
    DebugCardCheck(item, card);
    return item && item->Level == level;
}

bool GuiFunction::CheckPetCardLevel(Ctx, String card, int32_t level) {
    const auto& cache = VarnikClientGlobal::DataCache();
    auto item = cache ? cache->GetPetItem(card) : nullptr;
    DebugCardCheck(item, card);
    return item && item->Level == level;
}

bool GuiFunction::CheckEquipPetCard(Ctx, String card) {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!cache || !cache->GetPetItem(card)) return false;
    auto deck = cache->GetCardDeck(Model::CardDeckTypes::AttackA);
    if (!deck) return false;
    return std::find(deck->Cards.begin(), deck->Cards.end(), card) != deck->Cards.end();
}

bool GuiFunction::CheckItemIsOpen(Ctx, String card) {
    auto item = CardItem(card);
    return item && item->CardInfoDisplay();
}

void GuiFunction::ScrollIslandPageToPosition(Ctx, float y, float duration) {
    if (!std::isfinite(y)) return;
    const float seconds = Duration(duration);
    WhenIslandStarted([y, seconds](Shell::IIslandPage& page) { page.ScreenToLocalPosition(y, seconds); });
}

void GuiFunction::ScrollIslandPageToShipPosition(Ctx, float duration) {
    if (auto page = DezMapper::GlobalGet<Shell::IIslandPage>()) page->ScreenToShipPosition(Duration(duration));
}

bool GuiFunction::GetQuestIsNew(Ctx, String quest) {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!cache || quest.IsNullOrEmpty()) return false;
    auto held = cache->GetQuest(quest);
    return held && held->IsNew;
}

bool GuiFunction::HasQuest(Ctx, String quest) {
    const auto& cache = VarnikClientGlobal::DataCache();
    return cache && cache->ContainsQuest(quest);
}

bool GuiFunction::CheckLastClickedSite(Ctx, String site) {
    return Rexes::LastClickedSite().Value() == site;
}

}  // namespace Varnik::Functions
