/*
 * Turns three quest events into one banner that slides in, waits, slides out and hides itself. The
 * event handlers set the text, and ShowQuest fills in the icon card and starts the chain of moves.
 * All the moves run on the owner object, so killing its tweens ends whichever phase is running.
 * Start records the resting position that the slides are measured from, and events are ignored
 * until its opening move has ended.
 */
#include "gui/levels/QuestNoticeTips.h"

#include "framework/core/data/DataStorage.h"
#include "game/views/CardImageComponent.h"
#include "game/views/EffectHelper.h"
#include "gui/levels/QuestSupport.h"
#include "gui/shell/LayoutFields.h"
#include "model/quest/QuestInfo.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

namespace QS = QuestSupport;
using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Data::ClientText;

using namespace LayoutFields;

LayoutKindDef QuestNoticeTips::LayoutKind() {
    using C = QuestNoticeTips;
    return LayoutKindOf<C>("QuestNoticeTips", {Ref<C>("iconSpace", &C::IconSpace, {}),
                                               Ref<C>("completeText", &C::CompleteText, {"Text"}),
                                               Ref<C>("highlight", &C::Highlight, {"Image"})});
}

void QuestNoticeTips::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void QuestNoticeTips::Start() {
    if (!Owner()) return;
    Owner()->SetActive(false);
    QS::Show(Highlight, false);
    // Read before the first slide moves the object. A value taken in the middle of a slide would
    // shift the banner's resting place.
    _originPosition = Owner()->LocalPosition();
    const Platform::Handle<QuestNoticeTips> weak(Self<QuestNoticeTips>());
    auto on = [weak](void (QuestNoticeTips::*handle)(const String&)) {
        return [weak, handle](String key) {
            if (auto me = weak.Lock(); me && me->IsAlive()) ((*me).*handle)(key);
        };
    };
    Listeners += Rexes::QuestAdded().AddActionListener(on(&QuestNoticeTips::OnAdded));
    Listeners += Rexes::QuestCompleted().AddActionListener(on(&QuestNoticeTips::OnCompleted));
    Listeners += Rexes::QuestProgress().AddActionListener(on(&QuestNoticeTips::OnProgress));
    // A move to where it stands: only its end matters.
    GetEngine().Tweens().LocalMove(*Owner(), _originPosition, 1.0f)->OnComplete([weak] {
        if (auto me = weak.Lock()) me->_noticeEnabled = true;
    });
}

void QuestNoticeTips::OnDestroy() {
    // Ends a running or delayed move on the object before the base class cleans up.
    if (Owner()) GetEngine().Tweens().Kill(Owner());
    DezBehaviour::OnDestroy();
}

void QuestNoticeTips::OnAdded(const String& key) {
    if (!_noticeEnabled) return;
    QS::SetText(CompleteText, ClientText::QuestAdded());
    ShowQuest(key);
}

void QuestNoticeTips::OnCompleted(const String& key) {
    if (!_noticeEnabled) return;
    QS::SetText(CompleteText, ClientText::QuestCompleted());
    ShowQuest(key);
    Rexes::PlaySound().Invoke(String("UI_QuestComplete"));
}

void QuestNoticeTips::OnProgress(const String& key) {
    if (!_noticeEnabled) return;
    QS::SetText(CompleteText, ClientText::QuestProgress());
    // An empty key gives no info without a lookup, and without info no banner is started.
    const auto info = key.IsNullOrEmpty() ? nullptr : Tessil::DataStorage::GetObject<Varnik::QuestModel::QuestInfo>(key);
    if (info && info->ProgressNotice) ShowQuest(key);
}

// Call it only after _noticeEnabled is set, as the event handlers do. It kills the owner's tweens,
// and the opening move from Start that sets the flag is one of them.
void QuestNoticeTips::ShowQuest(const String& questKey) {
    if (!Owner()) return;
    QS::DestroyCard(_cardImg);
    const auto info =
        questKey.IsNullOrEmpty() ? nullptr : Tessil::DataStorage::GetObject<Varnik::QuestModel::QuestInfo>(questKey);
    // A quest that cannot be found hides the banner; its old icon card is already gone by now.
    if (!info) {
        Owner()->SetActive(false);
        return;
    }
    // Must be tested before the SetActive(true) below. The wave plays just when the banner was
    // hidden; an event during a showing slides it in again without a wave.
    if (!Owner()->ActiveSelf()) {
        if (auto highlight = Highlight.Lock())
            Varnik::Helpers::EffectHelper::WaveEffect(*highlight, *Owner(), 3, 5, 1, 0.2f);
    }
    Owner()->SetActive(true);
    auto& tweens = GetEngine().Tweens();
    // Drops the moves of an earlier showing, whose pending slide-out would otherwise hide the new
    // quest too soon.
    tweens.Kill(Owner());
    {
        auto space = IconSpace.Lock();
        _cardImg = QS::MakeIconCard(info->Icon, space.get());
    }
    // The slide starts SlideDistance to the left of the resting place: a resting x of 100 gives a
    // start at -150. The slide-out ends at the same point.
    const Platform::Vector3 start = _originPosition - Platform::Vector3(SlideDistance, 0, 0);
    Owner()->SetLocalPosition(start);
    const Platform::Handle<QuestNoticeTips> weak(Self<QuestNoticeTips>());
    // Half a second in, 2.5 s of delay and half a second out hide the banner about 3.5 s after the
    // call. The second move is created only when the first has ended, and the weak handles let
    // each step stop if the banner is gone by then.
    tweens.LocalMove(*Owner(), _originPosition, SlideDuration)
        ->SetEase(Platform::Ease::OutQuad)
        .OnComplete([weak, start] {
            auto me = weak.Lock();
            if (!me || !me->Owner()) return;
            me->GetEngine()
                .Tweens()
                .LocalMove(*me->Owner(), start, SlideDuration)
                ->SetEase(Platform::Ease::InQuad)
                .SetDelay(ShowDuration)
                .OnComplete([weak] {
                    if (auto again = weak.Lock(); again && again->Owner()) again->Owner()->SetActive(false);
                });
        });
}

}  // namespace VarnikScripts::GuiComponent
