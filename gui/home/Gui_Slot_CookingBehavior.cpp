/*
 * Draws one cooking slot: its pot item, the cooking and protection bars, the finish marks, the
 * smoke and the pot's flight into place. UpdateDisplay resets the widgets and then draws by the
 * record's state, while a tick each second redraws just the two bars from the server's time. When
 * the cooking time runs out, that tick marks the slot openable through _progress, which ends the
 * count-down and the smoke. The flag _fadingIn holds the smoke back during a flight; the landing
 * or DestroyItem clears it. Endless tweens are killed before they are started again or hidden.
 */
#include "gui/home/Gui_Slot_CookingBehavior.h"

#include <algorithm>
#include <exception>
#include <string>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "gui/home/HotpotViewHelpers.h"
#include "gui/shell/Gui_MainUIBehavior.h"
#include "gui/shell/Gui_NaviBarBehavior.h"
#include "gui/shell/Gui_NaviBarItemBehavior.h"
#include "gui/shell/IMainUIRoot.h"
#include "gui/shell/LayoutFields.h"
#include "gui/types/GuiTypes.h"
#include "model/battle/HotpotInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Model::CookingSlotStates;
using Varnik::Model::HotpotSlotStates;
using namespace HotpotViews;

namespace {

void ResetBar(const Platform::Handle<Tessil::LudraDez::ProgressBarComponent>& bar) {
    if (auto b = bar.Lock()) b->Reset();
}

}  // namespace

LayoutKindDef Gui_Slot_CookingBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Slot_CookingBehavior;
    return LayoutKindOf<C>(
        "Gui_Slot_CookingBehavior",
        {Ref<C>("hotpotHolder", &C::HotpotHolder, {}), Ref<C>("chestBtn", &C::ChestBtn, {"Button"}),
         Ref<C>("progressBar", &C::ProgressBar, {"ProgressBarComponent"}),
         Ref<C>("protectBar", &C::ProtectBar, {"ProgressBarComponent"}), Ref<C>("addBtn", &C::AddBtn, {"Button"}),
         Ref<C>("stealtext", &C::Stealtext, {"Text"}), Ref<C>("goldIcon", &C::GoldIcon, {}),
         Ref<C>("goldText", &C::GoldText, {"DigiImageGroup"}), Ref<C>("openLevelText", &C::OpenLevelText, {"Text"}),
         Ref<C>("backgroud", &C::Backgroud, {"Image"}), Ref<C>("light", &C::Light, {"Image"}),
         Ref<C>("readyToCookIcon", &C::ReadyToCookIcon, {}), Ref<C>("cookingSmokeType", &C::CookingSmokeType, {}),
         Ref<C>("finishCookingBG", &C::FinishCookingBG, {}),
         Ref<C>("finishCookingIcon", &C::FinishCookingIcon, {})});
}

// The copied handles still point into the source slot until they are remapped, so the base copy
// comes first and the remap after it.
void Gui_Slot_CookingBehavior::OnCopied(const Platform::CopyMap& map) {
    ViewBehaviourOf::OnCopied(map);
    RemapLayoutFields(*this, map);
}

void Gui_Slot_CookingBehavior::Start() {
    auto me = Self<Gui_Slot_CookingBehavior>();
    _mediators = StartMediators<Gui_Slot_CookingBehavior>(*this, me);
    const Platform::Handle<Gui_Slot_CookingBehavior> weak(me);
    // The subscription goes into Listeners and holds the slot weakly: a tick that arrives after
    // the slot has gone finds nothing to lock and does nothing.
    Listeners += Rexes::SecondAction().AddActionListener([weak] {
        if (auto slot = weak.Lock()) slot->OnSecond();
    });
    ViewBehaviourOf::Start();
}

void Gui_Slot_CookingBehavior::OnDestroy() {
    DestroyMediators(_mediators);
    // Both callbacks may hold captured objects. Clearing them lets go of those even if someone
    // still keeps a reference to the slot.
    DiamondOpenAction = nullptr;
    PressOpenHotpotAction = nullptr;
    ViewBehaviourOf::OnDestroy();
}

// The returned pointer shares ownership with the slot but points at its _face member. Whoever
// holds it keeps the whole slot alive, so the face cannot dangle.
std::shared_ptr<ICookingSlot> Gui_Slot_CookingBehavior::Face() {
    auto me = Self<Gui_Slot_CookingBehavior>();
    if (!me) return nullptr;
    return std::shared_ptr<ICookingSlot>(me, &me->_face);
}

// Read from the item's record, not the slot's: without an item, or with one that has displayed
// nothing yet, the answer is Empty whatever the slot's own record says.
HotpotSlotStates Gui_Slot_CookingBehavior::HotpotState() const {
    auto item = _hotpot.Lock();
    return item && item->DisplayedData() ? item->DisplayedData()->State : HotpotSlotStates::Empty;
}

void Gui_Slot_CookingBehavior::DestroyItem() {
    // Clearing the handle as well lets the next UpdateHotpotItem see that there is no item and
    // produce a new one.
    if (auto item = _hotpot.Lock()) DestroySceneObject(item->Owner());
    _hotpot = Platform::Handle<Gui_Item_HotpotBehavior>();
    // A fly-in of the item that went never lands: the smoke may come back.
    _fadingIn = false;
}

void Gui_Slot_CookingBehavior::ResetWidgets() {
    SetText(Stealtext, "");
    ResetLockedLook(*this);
    ResetBar(ProgressBar);
    ResetBar(ProtectBar);
    HideCookOk();
}

// Redraws the whole slot from its record. The order matters: widgets are reset first so nothing of
// the former state stays, and _progress gets the record before the states are drawn, because
// UpdateCookingProgress asks it whether the pot can already be opened.
void Gui_Slot_CookingBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    const auto& record = DisplayedData();
    ResetWidgets();
    _progress.Display(record);
    // Tested after the reset, so a null record still clears the texts, bars and finish marks.
    if (!record) return;
    switch (record->State) {
        case CookingSlotStates::Empty:
        case CookingSlotStates::SlotOpening:
            DestroyItem();
            Show(ProgressBar, false);
            Show(ProtectBar, false);
            ReadyToCookTest();
            break;
        case CookingSlotStates::HasHotPot:
            UpdateCookingProgress();
            UpdateProtect();
            UpdateHotpotItem();
            ShowReadyToCook(false);
            break;
        case CookingSlotStates::HotpotLost: {
            SetText(Stealtext, Varnik::Data::ClientText::HotpotLost());
            Show(ProgressBar, false);
            Show(ProtectBar, false);
            const Platform::Handle<Gui_Slot_CookingBehavior> weak(Self<Gui_Slot_CookingBehavior>());
            // The item is looked up inside the action, not here: for a slot that had none,
            // UpdateHotpotItem below is what creates it. The weak handle covers a slot that goes
            // before the action runs.
            Tessil::QueuedAction::Do([weak] {
                auto me = weak.Lock();
                auto item = me ? me->HotpotItem() : nullptr;
                if (auto toggle = item ? item->SelectBtn.Lock() : nullptr) toggle->Interactable = false;
            });
            UpdateHotpotItem();
            ReadyToCookTest();
            break;
        }
        default:
            return;  // a state from outside the four: nothing more is drawn
    }
    // Reached by the four known states; the default branch has returned without touching the
    // button.
    Show(ChestBtn, true);
    if (!record->Hotpot.IsNull() && record->Hotpot.str() == TutorialHotpot)
        ControllerEvent(Varnik::Functions::GuiTypes::ButtonPressed);
}

// The icon invites the player to cook, so it needs at least one idle pot in the storage. Without a
// cache it is hidden.
void Gui_Slot_CookingBehavior::ReadyToCookTest() {
    const auto& cache = VarnikClientGlobal::DataCache();
    ShowReadyToCook(cache && cache->GetIdleHotpotCount() >= 1);
}

// Makes the pot item on first need and reuses it on later redraws, then hands it a record of its
// own. A record without a hotpot name leaves things as they are. A failed production is logged and
// _hotpot stays empty, so the next full redraw tries again.
void Gui_Slot_CookingBehavior::UpdateHotpotItem() {
    const auto& record = DisplayedData();
    if (!record || record->Hotpot.IsNullOrEmpty()) return;
    auto item = _hotpot.Lock();
    if (!item) {
        try {
            item = Produce<Gui_Item_HotpotBehavior>(Tessil::String(OwnId(*this) + ItemSuffix));
        } catch (const std::exception& e) {
            Tessil::Logs::LogError(Tessil::LogMessage(std::string("The cooking slot's item: ") + e.what()));
        }
        auto holder = HotpotHolder.Lock();
        if (!item || !item->Owner() || !holder) {
            // An item that cannot be hung into the slot is destroyed at once; it was never stored
            // in _hotpot, so DestroyItem would not find it later.
            if (item) DestroySceneObject(item->Owner());
            return;
        }
        item->Owner()->SetName(Tessil::String(OwnId(*this) + ItemSuffix));
        item->Owner()->SetParent(holder.get(), false);
        // The slot's ChestBtn lies over the pot and takes every tap on it (it
        // opens and closes the item's menu itself): the pot's own toggle lets
        // the pointer through, so it is not a second button under the first.
        if (auto select = item->SelectBtn.Lock(); select && select->Owner())
            select->Owner()->GetOrAddComponent<Platform::CanvasGroup>()->BlocksRaycasts = false;
        _hotpot = item;
    }
    item->Index = Index;
    item->IsCooking = true;
    const bool lost = record->State == CookingSlotStates::HotpotLost;
    if (!lost) item->DiamondOpen = DiamondOpenAction;
    // The item displays a HotpotSlotItem, not a cooking record, so the name, rank and state are
    // carried over into a fresh one. Only the lost state is told apart; the other callers' state,
    // HasHotPot, becomes HasHotpot.
    auto shown = std::make_shared<Varnik::Model::HotpotSlotItem>();
    shown->Hotpot = record->Hotpot;
    shown->State = lost ? HotpotSlotStates::HotpotLost : HotpotSlotStates::HasHotpot;
    shown->Rank = record->Rank;
    item->PerformDisplay(shown);
}

// Draws the count-down and notices its end. It is called by the full redraw and by each tick, and
// does nothing for a slot that is already openable or is not cooking.
void Gui_Slot_CookingBehavior::UpdateCookingProgress() {
    const auto& record = DisplayedData();
    if (_progress.CanOpenHotpot() || !record || record->State != CookingSlotStates::HasHotPot) return;
    Show(ProgressBar, true);
    const auto definition = record->GetHotpotObject();
    // A hotpot without a definition counts as a cooking time of 0, which the fill below treats
    // apart to avoid dividing by it.
    const double duration = definition ? definition->CookingDuration : 0;
    const Tessil::DateTime now = ServerNow();
    const Tessil::TimeSpan remainingSpan = record->FinishTime - now;
    const double remaining = remainingSpan.TotalSeconds();
    // Elapsed time is derived from the finish time, as no start time is read. With a duration of
    // 600 seconds and 150 remaining, 450 have elapsed and the bar stands at 0.75.
    const double elapsed = duration - remaining;
    auto bar = ProgressBar.Lock();
    if (remaining > 0) {
        if (bar) bar->SetText(Tessil::String(RemainingText(remainingSpan)));
        HideCookOk();
    } else {
        // Marks the slot openable and tells a listening script.
        _progress.Update(now);
        // From the next tick on, the check at the top sees the slot as openable and returns. The
        // finish marks and the navigation bar are therefore not started over every second.
        Show(ChestBtn, true);
        if (bar) bar->SetText(Tessil::String(Varnik::Data::ClientText::CookFinish()));
        Show(ProgressBar, false);
        ShowCookOk();
        RedrawNaviBar();
    }
    // Without a cooking time the bar is full only once the time is up.
    float fill = duration > 0 ? static_cast<float>(elapsed) / static_cast<float>(duration) : (remaining > 0 ? 0.0f : 1.0f);
    // The finish time can lie outside the duration. With 600 seconds of cooking, 700 remaining
    // gives -100/600, cut to 0; 30 seconds past the finish gives 630/600, cut to 1.
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (bar) bar->UpdateProgress(fill, false);
}

// Draws the protection bar, which drains while the cooking bar fills. It goes by the record's
// protection times and does not look at the slot's state.
void Gui_Slot_CookingBehavior::UpdateProtect() {
    const auto& record = DisplayedData();
    if (!record) return;
    auto bar = ProtectBar.Lock();
    const double duration = record->ProtectionDuration;
    const Tessil::TimeSpan remainingSpan = record->ProtectionFinishTime - ServerNow();
    const double remaining = remainingSpan.TotalSeconds();
    // An ended protection is no protection: its last count-down must not stay.
    if (record->ProtectionDuration == 0 || !(remaining > 0)) {
        Show(ProtectBar, false);
        if (bar) bar->Reset();
        return;
    }
    const double elapsed = duration - remaining;
    if (bar) bar->SetText(Tessil::String(RemainingText(remainingSpan)));
    Show(ProtectBar, true);
    // This comes to remaining over duration: with 100 seconds of protection and 25 left, 1 -
    // 75/100 gives 0.25. The zero duration was turned away above, so the division holds.
    float fill = 1.0f - static_cast<float>(elapsed) / static_cast<float>(duration);
    if (fill < 0) fill = 0;
    // More time left than the duration allows gives a fill above 1: 120 seconds left of 100 makes
    // 1.2, and the bar is then set to MaxProtectFill instead.
    if (fill > 1) fill = MaxProtectFill;
    if (bar) bar->UpdateProgress(fill, false);
}

// The item and the buttons are left to UpdateDisplay; a tick touches them only through the finish
// branch of UpdateCookingProgress.
void Gui_Slot_CookingBehavior::OnSecond() {
    if (!DisplayedData()) return;
    UpdateCookingProgress();
    UpdateProtect();
}

// Any missing link, be it the root, the bar's object or its component, ends the redraw quietly, so
// a slot outside the main UI can finish cooking too.
void Gui_Slot_CookingBehavior::RedrawNaviBar() {
    auto root = std::dynamic_pointer_cast<Gui_MainUIBehavior>(Get<IMainUIRoot>());
    auto barObject = root ? root->NaviBar.Lock() : nullptr;
    if (auto bar = barObject ? barObject->GetComponent<Gui_NaviBarBehavior>() : nullptr) bar->UpdateDisplay();
}

// The look of a slot that is not yet open. The normal widgets are cleared first so that
// DrawLockedSlot draws on a blank slot; the texts and icons of the locked look are its work.
void Gui_Slot_CookingBehavior::DisplayOpenInformation() {
    ResetWidgets();
    Show(ProgressBar, false);
    HideCookOk();
    DrawLockedSlot<CookingSlotKind>(*this);
}

// Starts the endless pulse of the two finish marks, each with its own largest scale, and closes
// the pot's menu.
void Gui_Slot_CookingBehavior::ShowCookOk() {
    auto& tweens = GetEngine().Tweens();
    const std::pair<const Platform::Handle<Platform::SceneObject>*, float> marks[] = {{&FinishCookingBG, 1.07f},
                                                                                      {&FinishCookingIcon, 1.3f}};
    for (const auto& [mark, scale] : marks) {
        auto obj = mark->Lock();
        if (!obj) continue;
        obj->SetActive(true);
        // The pulse never ends by itself, so a second call would put another one on top. The scale
        // goes back to 1 because the killed pulse may have stopped halfway, and the new one would
        // swing from there.
        tweens.Kill(obj.get());
        obj->SetLocalScale(Vector3(1, 1, 1));
        tweens.Scale(*obj, scale, 0.3f)->SetEase(Platform::Ease::OutQuad).SetLoops(-1, Platform::LoopType::Yoyo);
    }
    if (auto item = _hotpot.Lock()) item->SetMenuShow(false);
}

void Gui_Slot_CookingBehavior::HideCookOk() {
    for (const auto* mark : {&FinishCookingBG, &FinishCookingIcon}) {
        auto obj = mark->Lock();
        if (!obj) continue;
        obj->SetActive(false);
        // Hiding does not stop the endless pulse; it has to be killed, and the scale it left
        // behind is put back to 1 for the next showing.
        obj->GetEngine().Tweens().Kill(obj.get());
        obj->SetLocalScale(Vector3(1, 1, 1));
    }
}

void Gui_Slot_CookingBehavior::ShowReadyToCook(bool show) {
    auto icon = ReadyToCookIcon.Lock();
    if (!icon) return;
    auto& tweens = GetEngine().Tweens();
    icon->SetActive(show);
    // Killed for both values of show: when hiding, the endless bounce must stop, and when showing
    // again, two must not run at once.
    tweens.Kill(icon.get());
    if (!show) return;
    // The bounce runs between the present height and 20. An old one stopped at 12 would leave a
    // bounce from 12 to 20 if the icon did not start from 0 again.
    icon->SetLocalPosition(Vector3(0, 0, 0));
    tweens.LocalMoveY(*icon, 20, 0.3f)->SetEase(Platform::Ease::OutQuad).SetLoops(-1, Platform::LoopType::Yoyo);
}

// Makes smoke while the pot cooks. An openable pot gives none, nor does one still flying into its
// slot.
void Gui_Slot_CookingBehavior::Update() {
    const auto& record = DisplayedData();
    if (!record || record->State != CookingSlotStates::HasHotPot || _progress.CanOpenHotpot() || _fadingIn) return;
    // The wait is tested before this frame's time is added, and what ran over the interval is
    // dropped, so a long frame gives one puff and not several. Time spent in other states is not
    // counted, because the method returns before reaching the sum.
    if (_wait >= SmokeInterval) {
        _wait = 0;
        CreateSmoke();
    }
    _wait += GetEngine().DeltaTime();
}

void Gui_Slot_CookingBehavior::CreateSmoke() {
    auto type = CookingSmokeType.Lock();
    if (!type || !Owner()) return;
    auto& engine = GetEngine();
    // The puff becomes a child of the slot's own object. The sibling index below is taken from the
    // holder only if that shares this parent, since an index means nothing among other siblings.
    auto puff = engine.Instantiate(*type, Owner(), false);
    if (!puff) return;
    // The smoke rises behind the pot: drawn over it, a puff covers its level.
    if (auto holder = HotpotHolder.Lock(); holder && holder->Parent() == Owner())
        puff->SetSiblingIndex(holder->GetSiblingIndex());
    puff->SetActive(true);
    auto& random = engine.Random();
    const float x = random.Range(-10.0f, 10.0f);
    const float y = random.Range(-10.0f, 10.0f);
    // A puff begins up to 10 units off the centre on both axes, with no size and no opacity, and
    // grows and fades in from there.
    puff->SetLocalPosition(Vector3(x, y, 0));
    puff->SetLocalScale(Vector3(0, 0, 0));
    auto& tweens = engine.Tweens();
    if (auto image = puff->GetComponent<Platform::Image>()) {
        image->GraphicColor = Platform::Color(1, 1, 1, 0);
        Platform::WidgetTweens::FadeTo(tweens, *image, 0.8f, 1.0f)->SetEase(Platform::Ease::Linear);
        // Both fades are set up together and the delay keeps them apart: the opacity climbs to 0.8
        // in the first second, holds until 2 seconds, and is back at 0 after 3.
        Platform::WidgetTweens::FadeTo(tweens, *image, 0.0f, 1.0f)->SetEase(Platform::Ease::Linear).SetDelay(2.0f);
    }
    tweens.Scale(*puff, 1.0f, SmokeLife);
    const float dx = random.Range(-10.0f, 10.0f);
    const float dy = random.Range(-10.0f, 10.0f);
    const Platform::Handle<Platform::SceneObject> weak(puff);
    // The random part is at most 10 either way, so a puff drifts 10 to 30 across and 40 to 60 up
    // from its start. The end of this move is also what removes the puff; without it puffs would
    // pile up under the slot.
    tweens.LocalMove(*puff, Vector3(x + dx + 20, y + dy + 50, 0), SmokeLife)
        ->SetEase(Platform::Ease::Linear)
        .OnComplete([weak] {
            if (auto p = weak.Lock()) DestroySceneObject(p.get());
        });
}

// Flies the pot from the given place into its holder. The item must exist already, so the slot has
// to be displayed before this is called; without an item or a holder nothing happens and no sound
// is played.
void Gui_Slot_CookingBehavior::HotpotFadeIn(Vector3 from, float delay) {
    auto item = _hotpot.Lock();
    auto holder = HotpotHolder.Lock();
    if (!item || !item->Owner() || !holder) return;
    Rexes::PlaySound().Invoke(Tessil::String("UI_Button1"));
    auto* obj = item->Owner();
    // The landing place is taken in two forms: the world position steers the tweens while the pot
    // is lifted out, and the local one sets it down exactly in the holder afterwards.
    const Landing landing = LiftForFlight(*obj, Owner(), from);
    const Vector3 world = landing.World, local = landing.Local;
    const float top = world.y + 2;
    // Set before the tweens start, so Update makes no smoke under a pot that is not there yet.
    _fadingIn = true;
    auto& tweens = GetEngine().Tweens();
    const Platform::Handle<Platform::SceneObject> weakObj(item->OwnerShared());
    tweens.Move(*obj, from, delay)->SetEase(Platform::Ease::Linear);
    // Height and sideways movement are separate tweens that together make an arc. The climb takes
    // 0.2 seconds and the fall 0.2, matching the 0.4 of the sideways move; with a delay of 0.2 the
    // pot lands after about 0.6 seconds.
    tweens.MoveY(*obj, top, 0.2f)
        ->SetEase(Platform::Ease::OutQuad)
        .SetDelay(delay)
        .OnComplete([weakObj, world] {
            // The fall starts from the end of the climb because both drive the same axis and would
            // otherwise work against each other.
            if (auto o = weakObj.Lock()) o->GetEngine().Tweens().MoveY(*o, world.y, 0.2f)->SetEase(Platform::Ease::InQuad);
        });
    const Platform::Handle<Gui_Slot_CookingBehavior> weakSlot(Self<Gui_Slot_CookingBehavior>());
    const Platform::Handle<Gui_Item_HotpotBehavior> weakItem(item);
    tweens.MoveX(*obj, world.x, 0.4f)
        ->SetEase(Platform::Ease::Linear)
        .SetDelay(delay)
        .OnComplete([weakSlot, weakItem, local] {
            auto slot = weakSlot.Lock();
            auto landed = weakItem.Lock();
            // The item went meanwhile (a push replaced it): nothing lands.
            if (!slot || !landed || slot->HotpotItem() != landed || !landed->Owner()) return;
            auto holder = slot->HotpotHolder.Lock();
            auto* o = landed->Owner();
            // The fall is due to end at about the same moment and may still have a step left.
            // Killing it first keeps it from moving the pot after it has been set down.
            o->GetEngine().Tweens().Kill(o);
            if (holder) o->SetParent(holder.get(), true);
            // Set after the parent, since the stored position is relative to the holder; it also
            // takes out whatever small error the tweens left.
            o->SetLocalPosition(local);
            slot->_fadingIn = false;
        });
}

}  // namespace VarnikScripts::GuiComponent
