/*
 * Shows a banner for the side whose turn begins, driven by the ShowTurnDialog action. Start
 * remembers the laid-out scale, subscribes and hides the object; each accepted turn then sets the
 * image and the text, and runs a chain of two scale tweens whose last callback hides the object
 * again. The chain ends at scale zero, so both the remembered scale and the reset at the start of
 * each turn are needed for the banner to be seen again.
 */
#include "gui/levels/TurnDialogComponent.h"

#include "gui/shell/LayoutFields.h"
#include "gui/shell/MatchHostAccess.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;

using namespace LayoutFields;

LayoutKindDef TurnDialogComponent::LayoutKind() {
    using C = TurnDialogComponent;
    return LayoutKindOf<C>("TurnDialogComponent", {Ref<C>("myTurn", &C::MyTurn, {}),
                                                   Ref<C>("defenderTurn", &C::DefenderTurn, {}),
                                                   Ref<C>("message", &C::Message, {"Text"})});
}

void TurnDialogComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void TurnDialogComponent::Start() {
    Platform::SceneObject* me = Owner();
    if (!me) return;
    // Read once, before any tween has run. Reading it later could pick up a half-grown or zero
    // scale and make that the banner's full size.
    _scale = me->LocalScale();
    const Platform::Handle<TurnDialogComponent> weak(Self<TurnDialogComponent>());
    Listeners += Rexes::ShowTurnDialog().AddActionListener([weak](Varnik::Model::PlayerSides side) {
        if (auto w = weak.Lock()) w->ShowTurn(side);
    });
    // Hidden only after the listener is in place; the subscription does not depend on the object
    // being active.
    me->SetActive(false);
}

void TurnDialogComponent::OnDestroy() {
    // Ends the tweens on the banner's object before the base class tears the behaviour down; the
    // weak handles in the callbacks cover a late call.
    if (Owner()) GetEngine().Tweens().Kill(Owner());
    DezBehaviour::OnDestroy();
}

bool TurnDialogComponent::Showing() const { return Owner() && Owner()->ActiveSelf(); }

void TurnDialogComponent::ShowTurn(Varnik::Model::PlayerSides side) {
    auto host = Varnik::Functions::MatchHost();
    const auto outcome = host && host->IsMatchOpen() ? host->Outcome() : nullptr;
    // Without an open match in tower mode the call returns before it touches images, sound or
    // tweens.
    if (!outcome || !outcome->TowerMode) return;
    // Any side other than DefenderSide counts as the player's own turn.
    const bool defender = side == Varnik::Model::PlayerSides::DefenderSide;
    if (auto o = MyTurn.Lock()) o->SetActive(!defender);
    if (auto o = DefenderTurn.Lock()) o->SetActive(defender);
    if (auto t = Message.Lock())
        t->Content = defender ? Varnik::Data::ClientText::Game_Notice_DefenderTurn()
                              : Varnik::Data::ClientText::Game_Notice_MyTurn();
    Rexes::PlaySound().Invoke(Tessil::String("Game_Turn"));
    Platform::SceneObject* me = Owner();
    me->SetActive(true);
    auto& tweens = GetEngine().Tweens();
    // The running grow or shrink must go before the scale is set, or it would go on writing its
    // own scale over the new one.
    tweens.Kill(me);
    me->SetLocalScale(Platform::Vector3(_scale.x * 0.5f, _scale.y * 0.5f, _scale.z * 0.5f));
    const Platform::Handle<TurnDialogComponent> weak(Self<TurnDialogComponent>());
    // The shrink is created only when the growth is complete. Undisturbed, the banner lasts 0.5 s
    // growing, 0.7 s waiting and 0.3 s shrinking, 1.5 s in all.
    tweens.Scale(*me, _scale, GrowDuration)->SetEase(Platform::Ease::OutBack).OnComplete([weak] {
        auto w = weak.Lock();
        if (!w || !w->Owner()) return;
        w->GetEngine()
            .Tweens()
            .Scale(*w->Owner(), Platform::Vector3(0, 0, 0), ShrinkDuration)
            ->SetDelay(StayDuration)
            .SetEase(Platform::Ease::InQuad)
            .OnComplete([weak] {
                if (auto w2 = weak.Lock(); w2 && w2->Owner()) w2->Owner()->SetActive(false);
            });
    });
}

}  // namespace VarnikScripts::GuiComponent
