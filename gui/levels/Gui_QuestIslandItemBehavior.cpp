/*
 * Draws one quest as a map marker and decides what a press on it does. UpdateDisplay sets the lock
 * and the button from the bound quest, SetHighlight switches the light, and HandleButtonClick
 * later reads that light's visibility as its state. Since UpdateDisplay turns the light off, a
 * highlight has to be set again after a redraw. Markers coordinate their pointing fingers through
 * the CloseAllQuestIslandFinger action, which a marker listens to once it has started.
 */
#include "gui/levels/Gui_QuestIslandItemBehavior.h"

#include "framework/reactive/DezMapper.h"
#include "game/views/EffectHelper.h"
#include "gui/levels/QuestSupport.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/LevelVos.h"
#include "helpers/QuestHelper.h"
#include "model/quest/QuestInfo.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

namespace QS = QuestSupport;
using Tessil::String;
using Varnik::Client::Rexes;

using namespace LayoutFields;

LayoutKindDef Gui_QuestIslandItemBehavior::LayoutKind() {
    using C = Gui_QuestIslandItemBehavior;
    return LayoutKindOf<C>("Gui_QuestIslandItemBehavior",
                           {Ref<C>("levelButton", &C::LevelButton, {"Button"}), Ref<C>("light", &C::Light, {"Image"}),
                            Ref<C>("lock", &C::Lock, {}), Ref<C>("shipPosition", &C::ShipPosition, {}),
                            Ref<C>("finger", &C::Finger, {})});
}

void Gui_QuestIslandItemBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_QuestIslandItemBehavior::Awake() {
    ViewBehaviourOf::Awake();
    // Taken before any animation touches the scale, because DoUnlockAnimation shrinks the marker
    // to zero and grows it back to this value.
    if (Owner()) _originScale = Owner()->LocalScale();
    QS::Show(Light, false);
    QS::Show(Lock, false);
    QS::Show(Finger, false);
    if (auto button = LevelButton.Lock()) button->Interactable = false;
}

void Gui_QuestIslandItemBehavior::Start() {
    _mediators = QS::Mediators(*this);
    const Platform::Handle<Gui_QuestIslandItemBehavior> weak(Self<Gui_QuestIslandItemBehavior>());
    if (auto button = LevelButton.Lock()) {
        Listeners += button->OnClick.Subscribe([weak] {
            if (auto me = weak.Lock(); me && me->IsAlive()) me->HandleButtonClick();
        });
        QS::SetSprite(LevelButton, ButtonSprite);
    }
    // One raise of this action hides the finger of every started marker, so a newly unlocked one
    // can be the only one pointing.
    Listeners += Rexes::CloseAllQuestIslandFinger().AddActionListener([weak] {
        if (auto me = weak.Lock()) QS::Show(me->Finger, false);
    });
    ViewBehaviourOf::Start();
}

void Gui_QuestIslandItemBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    auto button = LevelButton.Lock();
    if (button) button->Interactable = false;
    QS::Show(Light, false);
    QS::Show(Lock, false);
    const auto& quest = DisplayedData();
    const auto info = quest ? quest->GetQuestObject() : nullptr;
    // Without a quest, its info or a bound side level, the marker stays without lock and light and
    // cannot be pressed.
    if (!info || !info->GetBindingSideLevelObject()) return;
    if (button) button->Interactable = true;
    // The lock is only a picture: the button stays active, so a locked quest can still open its
    // detail window.
    QS::Show(Lock, !Varnik::Helpers::QuestHelper::CheckCondition(quest, false));
}

void Gui_QuestIslandItemBehavior::DoUnlockAnimation() {
    QS::Show(Finger, false);
    Rexes::CloseAllQuestIslandFinger().Invoke();
    if (!Owner()) return;
    auto& tweens = GetEngine().Tweens();
    // Stops a scale animation still running from an earlier call; otherwise two of them would set
    // the same scale.
    tweens.Kill(Owner());
    Owner()->SetLocalScale(Platform::Vector3::Zero());
    const Platform::Handle<Gui_QuestIslandItemBehavior> weak(Self<Gui_QuestIslandItemBehavior>());
    // OutBack overshoots the target a little before settling on it. The finger appears only on
    // completion, after the raise above has cleared the others.
    tweens.Scale(*Owner(), _originScale, UnlockDuration)
        ->SetEase(Platform::Ease::OutBack)
        .OnComplete([weak] {
            if (auto me = weak.Lock()) QS::Show(me->Finger, true);
        });
    Rexes::PlaySound().Invoke(String("UI_LevelUnlock"));
}

void Gui_QuestIslandItemBehavior::SetHighlight(bool on) {
    // A request to highlight is refused while the quest's condition is unmet. HandleButtonClick
    // relies on this, since it starts the level on the light alone without checking the condition
    // again.
    if (!on || !Varnik::Helpers::QuestHelper::CheckCondition(DisplayedData(), false)) {
        QS::Show(Light, false);
        return;
    }
    QS::Show(Light, true);
    if (auto light = Light.Lock(); light && Owner())
        Varnik::Helpers::EffectHelper::WaveEffect(*light, *Owner(), 3, 5, 1, 0.2f);
}

void Gui_QuestIslandItemBehavior::HandleButtonClick() {
    // A copy of the pointer rather than a reference, so the quest stays alive even if a handler of
    // the actions below rebinds the marker.
    const auto quest = DisplayedData();
    const auto info = quest ? quest->GetQuestObject() : nullptr;
    if (!info) return;
    QS::Show(Finger, false);
    if (QS::IsShown(Light)) {
        Rexes::RequestStartQuestSideLevel().Invoke(quest->Quest);
        return;
    }
    if (quest->IsNew) {
        // Marked before the action is raised, because listeners such as Gui_SiteBehavior redraw
        // from the quest's new flag at once.
        QS::MarkQuestSeen(quest);
        Rexes::QuestIsNewUpdated().Invoke(quest->Quest);
        if (auto intro = QS::DialogOf(info->IntroDialog)) {
            const Platform::Handle<Gui_QuestIslandItemBehavior> weak(Self<Gui_QuestIslandItemBehavior>());
            QS::PlayDialog(intro, [weak] {
                if (auto me = weak.Lock(); me && me->IsAlive()) me->ShowQuestDetail();
            });
            // The dialogue's callback opens the detail window, so falling through here would open
            // it twice.
            return;
        }
    }
    ShowQuestDetail();
}

void Gui_QuestIslandItemBehavior::ShowQuestDetail() {
    const auto quest = DisplayedData();
    auto vo = std::make_shared<Varnik::ClientModel::QuestDetailDialogVo>();
    vo->Quest = quest;
    // The callback captures the key by value and not the marker, so it still works when the marker
    // is gone before the button is pressed.
    const String key = quest ? quest->Quest : String();
    vo->NavigateCallBack = QS::MakeAction([key] { Rexes::RequestStartQuestSideLevel().Invoke(key); });
    // A marker's quest is claimed from its owner site's dialog.
    vo->ClaimCallBack = QS::MakeAction([] {});
    Handle<Varnik::ClientModel::QuestDetailDialogVo>(vo);
}

}  // namespace VarnikScripts::GuiComponent
