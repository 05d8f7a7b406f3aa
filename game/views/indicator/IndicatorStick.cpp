// The stick's operation indicators, the combo badges and counter, the undo
// button and the black screen of the in-game display.
#include "framework/ludra/DigiWidgets.h"
#include "game/views/indicator/IndicatorComponent.h"
#include "game/views/indicator/IndicatorParts.h"
#include "platform/engine/WidgetTweens.h"
#include "texts/ClientText.h"

namespace Varnik::Views {

using namespace IndicatorParts;
namespace WidgetTweens = Platform::WidgetTweens;

namespace {

// Null goes in and null comes out, so a caller can pass a lookup that failed and test only the
// renderer it gets back.
std::shared_ptr<Platform::SpriteRenderer> RendererOf(SceneObject* obj) {
    return obj ? obj->GetComponent<Platform::SpriteRenderer>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the five indicators

void IndicatorComponent::HideStickIndicators() {
    SetShown(StickOperationText, false);
    // Hiding alone would not stop an indicator with attention: its pulse starts the next cycle
    // from its own completion, so the tweens have to be killed as well. The combo badge, the ring,
    // the mascot and the undo button are not in this list and keep what they are doing.
    for (SceneObject* obj : {ObjectOf(MoveRotator), ObjectOf(PopIndicator), ObjectOf(FullIndicator),
                             ObjectOf(PopRotator), ObjectOf(PierceIndicator), ObjectOf(StickTouchIndicator),
                             ObjectOf(FinishIndicator)}) {
        SetShown(obj, false);
        KillTweens(obj);
    }
    // The badge's pulse is left to run out.
    SetShown(MatchCountIndicator, false);
    // Cleared here so that the next ShowStickFull shows its indicator again instead of returning
    // early.
    _fullIndicatorShown = false;
}

// Grows `indicator` from nothing to its normal scale in 0.2 s, with a slight overshoot. With
// `attention` the end of the growth starts the repeating pulse. Since this first hides the
// rotator, the operation text and the match badge, a caller that wants them beside the indicator
// must show them after this call.
void IndicatorComponent::PopIn(const Obj& indicator, bool attention) {
    // One indicator at a time, every one at the ready-to-pop indicator's home.
    HideStickIndicators();
    SceneObject* obj = ObjectOf(indicator);
    if (!obj) return;
    obj->SetActive(true);
    obj->SetLocalPosition(_indicatorPos);
    KillTweens(obj);
    obj->SetLocalScale(Platform::Vector3::Zero());
    auto grow = TweensOf(*obj).Scale(*obj, _indicatorScale, 0.2f);
    grow->SetEase(Platform::Ease::OutBack);
    // The lambda holds a copy of the handle, not the object, and PopIndicatorAnimation looks it up
    // again, so the chain simply ends if the indicator is gone by then.
    if (attention)
        grow->OnComplete(Later([indicator](IndicatorComponent& me) { me.PopIndicatorAnimation(indicator); }));
}

void IndicatorComponent::PopIndicatorAnimation(const Obj& indicator) {
    // One cycle of 1.4 s: a second's rest, then the rotator and the indicator
    // swell and settle, and the stick-down ring shows as they start.
    if (SceneObject* rotator = ObjectOf(PopRotator)) {
        // This asks only whether the rotator exists, not whether it is shown, so the cycle of
        // every indicator with attention starts this tween, and with it the ring.
        auto pulse = TweensOf(*rotator).Scale(*rotator, _rotatorScaleBig, 0.2f);
        // Two yoyo loops go out to the big scale and back, so the next cycle begins from the scale
        // this one began with: 1.0 s of delay plus 2 x 0.2 s.
        pulse->SetDelay(1.0f).SetEase(Platform::Ease::OutQuad).SetLoops(2, Platform::LoopType::Yoyo);
        pulse->OnStart(Later([](IndicatorComponent& me) { me.ShowStickDownRing(); }));
    }
    SceneObject* obj = ObjectOf(indicator);
    if (!obj) return;
    auto pulse = TweensOf(*obj).Scale(*obj, _indicatorScaleBig, 0.2f);
    pulse->SetDelay(1.0f).SetEase(Platform::Ease::OutQuad).SetLoops(2, Platform::LoopType::Yoyo);
    // The repeat hangs on the indicator's own tween, not the rotator's, so killing the indicator's
    // tweens ends the whole cycle. Starting a new tween each time gives every pulse its second of
    // rest.
    pulse->OnComplete(Later([indicator](IndicatorComponent& me) { me.PopIndicatorAnimation(indicator); }));
}

void IndicatorComponent::PopRotatorAnimation() {
    SceneObject* rotator = ObjectOf(PopRotator);
    if (!rotator) return;
    // Repeated calls would otherwise stack several spins on one object. The kill also takes a
    // running scale pulse, but in ShowStickReadyToPop the pulse begins only once the 0.2 s growth
    // is over, after this call.
    KillTweens(rotator);
    // One full turn in 2 s at constant speed, so each restart joins the last without a jump.
    // 100000 turns last about 55 hours, in effect until the tween is killed.
    auto spin = TweensOf(*rotator).RotateBy(*rotator, Platform::Vector3(0, 0, 1), -360.0f, 2.0f);
    spin->SetEase(Platform::Ease::Linear).SetLoops(100000, Platform::LoopType::Restart);
}

void IndicatorComponent::ShowOperationText(std::string_view key) {
    WriteText(StickOperationText, Data::ClientText::GetText(key));
    SetShown(StickOperationText, true);
}

// PopIn has to come first because it hides the rotator, the text and the badge that the later
// lines show. A count of zero or less leaves the badge hidden.
void IndicatorComponent::ShowStickReadyToPop(int32_t count) {
    PopIn(PopIndicator, true);
    SetShown(PopRotator, true);
    PopRotatorAnimation();
    ShowOperationText("StickOp_ClickPop");
    if (count > 0) ShowMatchCount(count);
}

void IndicatorComponent::ShowStickFull(bool matched) {
    // While the indicator is up, further calls do nothing, so the text stays the one chosen by the
    // first call's `matched`.
    if (_fullIndicatorShown) return;
    PopIn(FullIndicator, false);
    // Set after PopIn, which clears the flag through HideStickIndicators; set before it, the flag
    // would be lost and each call would replay the growth.
    _fullIndicatorShown = true;
    ShowOperationText(matched ? "StickOp_ClickPop" : "StickOp_StickFull");
}

void IndicatorComponent::ShowStickHintIndicator() { PopIn(PierceIndicator, true); }

void IndicatorComponent::HideStickHintIndicators() {
    // Takes away the hint alone; whatever text, ring or badge is showing stays.
    SceneObject* obj = ObjectOf(PierceIndicator);
    SetShown(obj, false);
    KillTweens(obj);
}

void IndicatorComponent::ShowBuffAttack() { PopIn(StickTouchIndicator, true); }

void IndicatorComponent::ShowClickToMoveDown() {
    PopIn(FinishIndicator, true);
    ShowOperationText("StickOp_ClickFinishStep");
}

void IndicatorComponent::ShowMatchCount(int32_t count) {
    auto badge = MatchCountIndicator.Lock();
    SceneObject* obj = badge ? badge->Owner() : nullptr;
    if (!obj) return;
    // A pulse cut short leaves the badge at some scale in between, so it is put back to one before
    // the next pulse starts from there.
    KillTweens(obj);
    obj->SetLocalScale(Platform::Vector3::One());
    if (count == 3) {
        obj->SetActive(false);
        return;
    }
    // Badges for runs of 4, 5, 6 and 7 or more; a shorter run leaves it hidden.
    if (count >= 4) {
        obj->SetActive(true);
        // The pictures are numbered from 0: a run of 4 gives 0, 6 gives 2, and 7 or 9 both give 3,
        // which keeps the index in range for long runs.
        badge->UpdateIndex(count >= 7 ? 3 : count - 4);
    }
    Pulse(*obj, Platform::Vector3::One(), 1.5f, 0.1f, Platform::Ease::OutQuad);
}

void IndicatorComponent::HideMatchCount() { SetShown(MatchCountIndicator, false); }

// ---------------------------------------------------------------- ring, highlight, combos

void IndicatorComponent::ShowStickDownRing() {
    SceneObject* ring = ObjectOf(DownIndicator);
    if (!ring) return;
    ring->SetActive(true);
    KillTweens(ring);
    ring->SetLocalScale(Platform::Vector3::Zero());
    if (auto renderer = RendererOf(ring)) {
        // The colour fade runs on the renderer and the growth on the object, so killing the ring's
        // tweens above does not cover the fade.
        KillTweens(renderer.get());
        // The fade waits 0.15 s and takes 0.15 s, so the ring is transparent at 0.30 s, just
        // before the growth ends at 0.31 s and hides it.
        WidgetTweens::MaterialColorTo(ring->GetEngine().Tweens(), *renderer, Color_Transparent, 0.15f)->SetDelay(0.15f);
    }
    auto grow = TweensOf(*ring).Scale(*ring, _touchIndicatorScale, 0.31f);
    // White is put back only once the ring is hidden, so the change is not seen and the next
    // showing starts opaque.
    grow->OnComplete([ringRef = DownIndicator] {
        SceneObject* o = ObjectOf(ringRef);
        if (!o) return;
        o->SetActive(false);
        if (auto renderer = RendererOf(o)) renderer->MaterialColor = Platform::Color::White();
    });
}

void IndicatorComponent::SetStickIndicatorHighlight(bool highLight) {
    // Only these three are raised; the hint, touch and finish indicators keep their sorting order.
    for (const Obj* obj : {&PopIndicator, &FullIndicator, &ComboIndicator})
        if (auto renderer = RendererOf(ObjectOf(*obj))) renderer->SortingOrder = highLight ? 2 : 0;
}

void IndicatorComponent::ShowOneStepCombo() {
    if (SceneObject* badge = ObjectOf(ComboIndicator)) {
        badge->SetActive(true);
        KillTweens(badge);
        badge->SetLocalScale(Platform::Vector3::Zero());
        // The badge lives 1.4 s in all: 0.2 s to grow, then ComboIndicatorAniOut waits 1.0 s and
        // shrinks it in 0.2 s before hiding it.
        auto grow = TweensOf(*badge).Scale(*badge, _indicatorScale, 0.2f);
        grow->SetEase(Platform::Ease::OutBack).OnComplete(Later([](IndicatorComponent& me) { me.ComboIndicatorAniOut(); }));
    }
    if (SceneObject* mascot = ObjectOf(MascotIndicator)) {
        KillTweens(mascot);
        // The yoyo returns to the scale it starts from, so a mascot caught in mid-swell must first
        // go back to its normal scale or it would stay too large.
        mascot->SetLocalScale(_mascotScale);
        auto pulse = TweensOf(*mascot).Scale(*mascot, _mascotScaleBig, 0.1f);
        pulse->SetEase(Platform::Ease::OutQuad).SetLoops(2, Platform::LoopType::Yoyo);
    }
    ShowPopping();
}

void IndicatorComponent::ComboIndicatorAniOut() {
    SceneObject* badge = ObjectOf(ComboIndicator);
    if (!badge) return;
    auto shrink = TweensOf(*badge).Scale(*badge, 0.0f, 0.2f);
    shrink->SetDelay(1.0f).SetEase(Platform::Ease::Linear).OnComplete([badgeRef = ComboIndicator] { SetShown(badgeRef, false); });
}

void IndicatorComponent::ShowPopping() {
    SceneObject* flash = ObjectOf(PoppingIndicator);
    if (!flash) return;
    flash->SetActive(true);
    for (const auto& child : flash->Children()) {
        auto renderer = RendererOf(child.get());
        if (!renderer) continue;
        KillTweens(renderer.get());
        // An earlier fade ends transparent, so without this the second flash would not be seen.
        renderer->MaterialColor = Platform::Color::White();
        auto fade = WidgetTweens::MaterialColorTo(flash->GetEngine().Tweens(), *renderer, Color_Transparent, 0.8f);
        // The fades have equal lengths and end together, so any of them may hide the shared
        // parent.
        fade->OnComplete([flashRef = PoppingIndicator] { SetShown(flashRef, false); });
    }
}

void IndicatorComponent::ShowCombo(int32_t combo) {
    auto digits = Combo.Lock();
    SceneObject* obj = digits ? digits->Owner() : nullptr;
    if (!obj) return;
    // Zero or less ends the combo: the tween is stopped and the home scale restored before the
    // digits are cleared and hidden.
    if (combo < 1) {
        KillTweens(obj);
        obj->SetLocalScale(_comboOriginScale);
        digits->ClearArtFont();
        obj->SetActive(false);
        return;
    }
    obj->SetActive(true);
    digits->UpdateDigi(combo);
    digits->ShowImage();
    KillTweens(obj);
    // From half size to one and a half times in 0.2 s, then back to the home scale in another 0.2
    // s by a second tween that the first one starts.
    obj->SetLocalScale(_comboOriginScale * 0.5f);
    auto grow = TweensOf(*obj).Scale(*obj, _comboOriginScale * 1.5f, 0.2f);
    // The handle and the home scale are captured by value, so this callback needs nothing from the
    // component itself.
    grow->SetEase(Platform::Ease::Linear).OnComplete([comboRef = Combo, home = _comboOriginScale] {
        SceneObject* o = ObjectOf(comboRef);
        if (o) TweensOf(*o).Scale(*o, home, 0.2f)->SetEase(Platform::Ease::Linear);
    });
}

void IndicatorComponent::HideCombo() {
    auto digits = Combo.Lock();
    if (!digits) return;
    digits->ClearArtFont();
    SetShown(digits->Owner(), false);
}

// ---------------------------------------------------------------- undo and black screen

void IndicatorComponent::ShowUndo() {
    // Calling this while the button is out does not replay the slide. The flag is set only after
    // the button is found, so a call without one leaves the next free to try again.
    if (_undoShown) return;
    SceneObject* button = ObjectOf(UndoButton);
    if (!button) return;
    _undoShown = true;
    button->SetActive(true);
    button->SetLocalPosition(_undoPosOut);
    TweensOf(*button).LocalMove(*button, _undoPos, 0.2f)->SetEase(Platform::Ease::OutQuad);
}

void IndicatorComponent::HideUndo() {
    // The flag is cleared before the button is looked up, so the next ShowUndo slides in again
    // from the outer position.
    _undoShown = false;
    SceneObject* button = ObjectOf(UndoButton);
    SetShown(button, false);
    KillTweens(button);
}

void IndicatorComponent::ShowBlackScreen(float alpha, float duration) {
    auto screen = BlackScreen.Lock();
    if (!screen || !screen->Owner()) return;
    screen->Owner()->SetActive(true);
    // Stops a fade left from HideBlackScreen, whose completion would otherwise hide the screen
    // while this one is darkening it.
    KillTweens(screen.get());
    screen->SpriteColor = Platform::Color(0, 0, 0, 0);
    WidgetTweens::ColorTo(screen->GetEngine().Tweens(), *screen, Platform::Color(0, 0, 0, alpha), duration)
        ->SetEase(Platform::Ease::Linear);
}

void IndicatorComponent::HideBlackScreen(float duration) {
    auto screen = BlackScreen.Lock();
    if (!screen || !screen->Owner()) return;
    auto fade = WidgetTweens::ColorTo(screen->GetEngine().Tweens(), *screen, Platform::Color(0, 0, 0, 0), duration);
    // The fade starts from whatever darkness the screen has now, and the object is switched off
    // only at the end so that the fade can be seen.
    fade->SetEase(Platform::Ease::Linear).OnComplete([screenRef = BlackScreen] { SetShown(screenRef, false); });
}

}  // namespace Varnik::Views
