/*
 * Shows a quest as a row and routes a press on it to a claim or to the detail window.
 * UpdateDisplay first resets the marks and destroys the old icon card, then rebuilds from the
 * bound quest; without a quest it stops after the reset. HandleClick settles the new mark before
 * it chooses a path, and puts the intro dialogue in front when there is one. The row performs no
 * claim or navigation itself: it raises ClaimRewardRequired and NavigateRequired, and the host has
 * to act on them.
 */
#include "gui/levels/Gui_QuestItemBehavior.h"

#include "framework/reactive/DezMapper.h"
#include "game/views/CardImageComponent.h"
#include "gui/levels/QuestSupport.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/LevelVos.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/SiteInfo.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

namespace QS = QuestSupport;
using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::QuestModel::QuestTypes;

using namespace LayoutFields;

LayoutKindDef Gui_QuestItemBehavior::LayoutKind() {
    using C = Gui_QuestItemBehavior;
    return LayoutKindOf<C>(
        "Gui_QuestItemBehavior",
        {Ref<C>("background", &C::Background, {}), Ref<C>("iconSpace", &C::IconSpace, {}),
         Ref<C>("questTypeIcon", &C::QuestTypeIcon, {}), Ref<C>("newIcon", &C::NewIcon, {}),
         Ref<C>("okIcon", &C::OkIcon, {}), Ref<C>("progress", &C::Progress, {"ProgressBarComponent"}),
         Ref<C>("questLight", &C::QuestLight, {"QuestLightEffect"})});
}

void Gui_QuestItemBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_QuestItemBehavior::Start() {
    _mediators = QS::Mediators(*this);
    QS::Show(OkIcon, false);
    QS::Show(Background, false);
    if (auto light = QuestLight.Lock()) light->SetLightEnable(false);
    // The press target is an optional button on the background object; without one the row still
    // displays but cannot be pressed.
    auto background = Background.Lock();
    if (auto button = background ? background->GetComponent<Platform::Button>() : nullptr) {
        // Not collected: the press lives as long as the row.
        const Platform::Handle<Gui_QuestItemBehavior> weak(Self<Gui_QuestItemBehavior>());
        button->OnClick.Add([weak] {
            if (auto me = weak.Lock(); me && me->IsAlive()) me->HandleClick();
        });
    }
    ViewBehaviourOf::Start();
}

void Gui_QuestItemBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    // A new card is made below for a quest with an icon, so the old one has to go first or cards
    // would pile up in the icon space.
    QS::DestroyCard(_cardImg);
    QS::Show(QuestTypeIcon, false);
    QS::Show(OkIcon, false);
    QS::Show(NewIcon, false);
    QS::Show(Background, false);
    auto light = QuestLight.Lock();
    if (light) light->SetLightEnable(false);
    const auto& quest = DisplayedData();
    const auto info = quest ? quest->GetQuestObject() : nullptr;
    if (!info) return;

    if (info->Type == QuestTypes::SideQuest) {
        const auto site = info->GetOwnerSiteObject();
        QS::Show(QuestTypeIcon, true);
        // Without an owner site the mark falls back to sprite 0.
        QS::SetSprite(QuestTypeIcon, site ? static_cast<int32_t>(site->FavFood) : 0);
    } else if (info->Type == QuestTypes::MainQuest) {
        QS::Show(QuestTypeIcon, true);
        QS::SetSprite(QuestTypeIcon, 0);
        if (light) light->SetLightEnable(true);
    }
    QS::Show(NewIcon, quest->IsNew);
    if (info->Icon) {
        auto space = IconSpace.Lock();
        _cardImg = QS::MakeIconCard(info->Icon, space.get());
    }
    QS::Show(Background, true);
    if (quest->GetIsCompleted()) {
        QS::SetSprite(Background, CompletedSprite);
        // A completed fast-claim quest gets the completed background but no ready mark, as its
        // press claims directly.
        QS::Show(OkIcon, !info->FastClaim);
    } else {
        QS::SetSprite(Background, InProgressSprite);
    }
    auto bar = Progress.Lock();
    if (info->ShowTotalPercentage) {
        // Switched on again because an earlier quest without total progress may have hidden the
        // bar.
        if (bar && bar->Owner()) bar->Owner()->SetActive(true);
        const float rate = quest->GetTotalProgress();
        if (bar) {
            bar->UpdateProgress(rate, false);
            bar->SetText(String(QS::PercentText(rate)));
        }
    } else if (bar && bar->Owner()) {
        bar->Owner()->SetActive(false);
    }
}

// For a new, completed fast-claim quest with an intro, the first press marks it seen, redraws,
// plays the dialogue and then raises the claim. A later press finds it no longer new and raises
// the claim at once.
void Gui_QuestItemBehavior::HandleClick() {
    const auto quest = DisplayedData();
    const auto info = quest ? quest->GetQuestObject() : nullptr;
    if (!info) return;
    const bool wasNew = quest->IsNew;
    std::shared_ptr<Varnik::Functions::DialogSequenceInfo> intro;
    if (wasNew) {
        // Fetched only while the quest is new; otherwise it stays null, and both paths below skip
        // the dialogue.
        intro = QS::DialogOf(info->IntroDialog);
        QS::MarkQuestSeen(quest);
        // The row does not listen to the action raised next, so it redraws itself to drop the new
        // mark.
        UpdateDisplay();
        Rexes::QuestIsNewUpdated().Invoke(quest->Quest);
    }
    const Platform::Handle<Gui_QuestItemBehavior> weak(Self<Gui_QuestItemBehavior>());
    // Both conditions are needed: a fast-claim quest still in progress opens the detail window
    // like any other.
    if (info->FastClaim && quest->GetIsCompleted()) {
        if (intro) {
            // The row may be destroyed while the dialogue plays; the weak handle then drops the
            // claim.
            QS::PlayDialog(intro, [weak] {
                if (auto me = weak.Lock(); me && me->IsAlive()) me->RaiseClaim();
            });
        } else {
            RaiseClaim();
        }
        return;
    }
    if (intro) {
        QS::PlayDialog(intro, [weak] {
            if (auto me = weak.Lock(); me && me->IsAlive()) me->ShowQuestDetail();
        });
    } else {
        ShowQuestDetail();
    }
}

void Gui_QuestItemBehavior::ShowQuestDetail() {
    auto vo = std::make_shared<Varnik::ClientModel::QuestDetailDialogVo>();
    // Read again here rather than carried through the dialogue, so the window shows the quest the
    // row holds at that moment.
    vo->Quest = DisplayedData();
    const Platform::Handle<Gui_QuestItemBehavior> weak(Self<Gui_QuestItemBehavior>());
    // The window can outlive the row; its buttons then do nothing.
    vo->NavigateCallBack = QS::MakeAction([weak] {
        if (auto me = weak.Lock(); me && me->IsAlive()) me->RaiseNavigate();
    });
    vo->ClaimCallBack = QS::MakeAction([weak] {
        if (auto me = weak.Lock(); me && me->IsAlive()) me->RaiseClaim();
    });
    Handle<Varnik::ClientModel::QuestDetailDialogVo>(vo);
}

}  // namespace VarnikScripts::GuiComponent
