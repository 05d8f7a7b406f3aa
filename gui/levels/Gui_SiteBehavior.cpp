/*
 * Draws one site of the island map and handles the press on its NPC. Start subscribes
 * UpdateDisplay to the quest actions, so the site redraws from the game-data cache when quests
 * change, while the marks themselves are drawn by the icon in Npc. DoSiteUnlockAnimation sets
 * _animating for the length of its fade, and UpdateDisplay does nothing while that flag is set. A
 * press opens the site dialog, after an intro if one is due, and moves the ship here in the local
 * data before telling the server.
 */
#include "gui/levels/Gui_SiteBehavior.h"

#include <string>

#include "cache/GameDataCache.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Logs.h"
#include "gui/levels/QuestSupport.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/LevelVos.h"
#include "model/player/GameData.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/ShipPosition.h"
#include "model/quest/SiteInfo.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"
#include "protocol/QuestMessages.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

namespace QS = QuestSupport;
using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::QuestModel::ShipPositionTypes;
using Varnik::QuestModel::SiteInfo;

namespace {

// An empty id gives null without a lookup, so callers need only one null check for an unset and an
// unresolved site.
std::shared_ptr<SiteInfo> SiteOf(const String& siteId) {
    return siteId.IsNullOrEmpty() ? nullptr : Tessil::DataStorage::GetObject<SiteInfo>(siteId);
}

}  // namespace

using namespace LayoutFields;

LayoutKindDef Gui_SiteBehavior::LayoutKind() {
    using C = Gui_SiteBehavior;
    return LayoutKindOf<C>(
        "Gui_SiteBehavior",
        {TStr<C>("siteId", &C::SiteId), Ref<C>("npc", &C::Npc, {"Gui_NpcIconBehavior"}),
         Ref<C>("unlockedObjects", &C::UnlockedObjects, {}), Ref<C>("background", &C::Background, {"Image"}),
         Ref<C>("lockedFog", &C::LockedFog, {"Image"}), Ref<C>("shipPosition", &C::ShipPosition, {})});
}

void Gui_SiteBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_SiteBehavior::Awake() {
    ViewBehaviour::Awake();
    const Platform::Handle<Gui_SiteBehavior> weak(Self<Gui_SiteBehavior>());
    // Subscribed in Awake, so an island opening that comes before Start is still heard.
    Listeners += Rexes::GuiOpenIsland().AddActionListener([weak] {
        if (auto me = weak.Lock(); me && me->IsAlive()) me->OnOpenIsland();
    });
}

void Gui_SiteBehavior::OnOpenIsland() {
    auto* cache = QS::Cache();
    const auto& data = cache ? cache->Data() : nullptr;
    const auto& ship = data ? data->ShipPosition : nullptr;
    // Only the site where the ship lies goes on; the others leave their NPC alone.
    if (!ship || ship->Type != ShipPositionTypes::Site || ship->Key != SiteId) return;
    for (const auto& quest : cache->GetQuestsBySite(SiteId)) {
        if (quest && quest->GetIsCompleted()) {
            if (auto npc = Npc.Lock()) npc->HighlightEffect();
            // One completed quest is enough; stopping here keeps the wave and its sound from being
            // started once per quest.
            return;
        }
    }
}

void Gui_SiteBehavior::Start() {
    _mediators = QS::Mediators(*this);
    const Platform::Handle<Gui_SiteBehavior> weak(Self<Gui_SiteBehavior>());
    if (auto npc = Npc.Lock()) {
        Listeners += npc->NpcButtonClicked.Subscribe([weak](Gui_NpcIconBehavior*) {
            if (auto me = weak.Lock(); me && me->IsAlive()) me->HandleButtonClick();
        });
    }
    // The action's argument is ignored, so a change to any quest redraws this site, whether or not
    // the quest belongs to it.
    auto redraw = [weak](String) {
        if (auto me = weak.Lock(); me && me->IsAlive()) me->UpdateDisplay();
    };
    Listeners += Rexes::QuestAdded().AddActionListener(redraw);
    Listeners += Rexes::QuestRemoved().AddActionListener(redraw);
    Listeners += Rexes::QuestCompleted().AddActionListener(redraw);
    Listeners += Rexes::QuestIsNewUpdated().AddActionListener(redraw);
    // An unlock animation may already be running when Start comes, and hiding the fog would cut it
    // short.
    if (!_animating) {
        QS::Show(LockedFog, false);
        if (auto npc = Npc.Lock()) npc->SetNpcLightVisible(false);
    }
    ViewBehaviour::Start();
}

void Gui_SiteBehavior::UpdateDisplay() {
    auto* cache = QS::Cache();
    if (!IsStarted() || !cache || !cache->Data() || _animating) return;
    auto npc = Npc.Lock();
    // The marks are cleared first because the code below only switches them on; a mark that no
    // longer applies would otherwise stay.
    if (npc) {
        npc->HideNumTips();
        npc->HideQuest();
        npc->SetNewIconVisible(false);
    }
    const auto info = SiteOf(SiteId);
    if (!info) return;
    info->CheckSiteNpc(SiteId);
    if (npc) npc->UpdateNpcIcon(info->SiteNpc, true);

    if (cache->GetIsSiteOpened(SiteId)) {
        QS::Show(Background, true);
        QS::Show(LockedFog, false);
        if (npc && npc->Owner()) npc->Owner()->SetActive(true);
        QS::Show(UnlockedObjects, true);
        const auto quests = cache->GetQuestsBySite(SiteId);
        int32_t completed = 0;
        bool anyNew = false;
        for (const auto& quest : quests) {
            if (!quest) continue;
            if (quest->GetIsCompleted()) ++completed;
            anyNew = anyNew || quest->IsNew;
        }
        if (npc) {
            // The order matters: ShowMainQuest hides the number tip, and UpdateNumTips brings it
            // back. A main quest with two completed quests therefore shows the main mark together
            // with an important tip "2". With three quests, none completed and no side quest among
            // them, the tip is a plain "3".
            if (cache->ContainsMainQuest(SiteId)) npc->ShowMainQuest();
            if (completed >= 1) {
                npc->UpdateNumTips(completed, true);
            } else if (cache->ContainsSideQuest(SiteId)) {
                npc->ShowSideQuest(*info);
            } else if (!quests.empty()) {
                npc->UpdateNumTips(static_cast<int32_t>(quests.size()), false);
            }
            if (anyNew) npc->SetNewIconVisible(true);
        }
    } else {
        // For a closed site, FogEnabled picks exactly one of the two pictures, fog or background,
        // and the NPC is hidden either way.
        QS::Show(Background, !info->FogEnabled);
        QS::Show(LockedFog, info->FogEnabled);
        if (npc && npc->Owner()) npc->Owner()->SetActive(false);
        QS::Show(UnlockedObjects, false);
    }
    // Raised last, so a listener that copies the icon reads the finished marks.
    if (!info->SiteNpc.IsNullOrEmpty()) Rexes::GuiOnNpcIconUpdated().Invoke(info->SiteNpc);
}

void Gui_SiteBehavior::DoSiteUnlockAnimation() {
    auto background = Background.Lock();
    auto fog = LockedFog.Lock();
    // Both images are needed for the cross-fade. Leaving before the flag is touched means a site
    // without them keeps redrawing normally.
    if (!background || !fog || !background->Owner() || !fog->Owner()) return;
    auto& tweens = GetEngine().Tweens();
    // Fades left from an earlier call are stopped, so they do not work against the new ones on the
    // same images.
    tweens.Kill(background.get());
    tweens.Kill(fog.get());
    // The last state is drawn just before the animation.
    _animating = false;
    UpdateDisplay();
    // Set after the redraw, which would otherwise return at once, and before the fade, so that a
    // quest action arriving meanwhile cannot switch the images.
    _animating = true;
    // The redraw may have hidden either image, so both are switched on. The fade starts with
    // opaque fog and a transparent background.
    background->Owner()->SetActive(true);
    fog->Owner()->SetActive(true);
    background->GraphicColor = Platform::Color(1, 1, 1, 0);
    fog->GraphicColor = Platform::Color(1, 1, 1, 1);
    Rexes::PlaySound().Invoke(String("UI_SiteUnlock"));
    Platform::WidgetTweens::FadeTo(tweens, *background, 1.0f, UnlockFade)
        ->SetEase(Platform::Ease::Linear)
        .SetDelay(UnlockDelay);
    const Platform::Handle<Gui_SiteBehavior> weak(Self<Gui_SiteBehavior>());
    // Both fades have the same delay and length, so the end of this one can stand for the end of
    // the whole animation.
    Platform::WidgetTweens::FadeTo(tweens, *fog, 0.0f, UnlockFade)
        ->SetEase(Platform::Ease::Linear)
        .SetDelay(UnlockDelay)
        .OnComplete([weak] {
            auto me = weak.Lock();
            if (!me) return;
            QS::Show(me->LockedFog, false);
            me->_animating = false;
        });
}

void Gui_SiteBehavior::DoSiteHighlightAnimation() {
    if (auto npc = Npc.Lock()) npc->HighlightEffect();
}

void Gui_SiteBehavior::HandleButtonClick() {
    const auto info = SiteOf(SiteId);
    if (!info) {
        Tessil::Logs::LogError("Site not found : " + SiteId.str());
        return;
    }
    // Stored before the controller event is raised, so its handlers can already read which site
    // was pressed.
    Rexes::LastClickedSite().Value(SiteId);
    Rexes::DoControllerEvent().Invoke(String(SiteClickedEvent));

    auto* cache = QS::Cache();
    std::shared_ptr<Varnik::QuestModel::PlayerQuest> newest;
    std::shared_ptr<Varnik::QuestModel::QuestInfo> newestInfo;
    if (cache) {
        for (const auto& quest : cache->GetQuestsBySite(SiteId)) {
            // Candidates are new, unfinished quests with a site intro, and the latest StartTime
            // wins: of 100 and 250, the quest with 250 is taken. On a tie the first one found
            // stays.
            if (!quest || !quest->IsNew || quest->GetIsCompleted()) continue;
            auto questInfo = quest->GetQuestObject();
            if (!questInfo || !questInfo->GetSiteIntroDialogObject()) continue;
            if (!newest || quest->StartTime > newest->StartTime) {
                newest = quest;
                newestInfo = questInfo;
            }
        }
    }
    // Captures the site record and not this view, so the dialog still opens if the view is gone
    // when the intro ends.
    auto openDialog = [info] {
        auto vo = std::make_shared<Varnik::ClientModel::SiteDialogVo>();
        vo->Site = info;
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::SiteDialogVo>(vo);
    };
    if (auto intro = newestInfo ? QS::DialogOf(newestInfo->SiteIntroDialog) : nullptr) {
        QS::PlayDialog(intro, openDialog);
    } else {
        openDialog();
    }

    // The ship moves right away, without waiting for the intro or the dialog.
    const auto& data = cache ? cache->Data() : nullptr;
    if (!data) return;
    auto& ship = data->ShipPosition;
    // The ship is already here, so neither a message nor an update action is needed.
    if (ship && ship->Type == ShipPositionTypes::Site && ship->Key == SiteId) return;
    // The variable is a reference into the game data, so the new item is stored there and not just
    // in this method.
    if (!ship) ship = std::make_shared<Varnik::QuestModel::ShipPositionItem>();
    ship->Type = ShipPositionTypes::Site;
    ship->Key = SiteId;
    // Without a sender the move stays local, and the update action below is still raised.
    if (const auto& sender = Varnik::Client::VarnikClientGlobal::Sender()) {
        auto request = std::make_shared<Varnik::Protocol::UpdateShipPosition>();
        request->Type = ShipPositionTypes::Site;
        request->Key = SiteId;
        try {
            sender->SendUpdateShipPosition(request, Tessil::Networking::NetworkDeliveryMethods::Default, 2);
        } catch (const std::exception&) {
            // A background mark: a failure is not reported, the ship stays moved.
        }
    }
    Rexes::ShipPositionUpdated().Invoke();
}

}  // namespace VarnikScripts::GuiComponent
