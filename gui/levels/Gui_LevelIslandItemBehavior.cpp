/*
 * Shows one main line level as an island on the map and starts that level when the island is
 * pressed. UpdateDisplay fills it from its record, ClearDisplay empties it, and ApplyCondition
 * adds the lock and the reward tip. A press runs through HandleLevelButton and then
 * HandleStartLevel1, 2 and 3, which settle the condition dialog, the cost and the hotpot question
 * before the request is sent. The choice to pay with diamonds is handed along these steps as an
 * argument, while the level key is read from _levelKey only at the last one.
 */
#include "gui/levels/Gui_LevelIslandItemBehavior.h"

#include <cmath>
#include <exception>
#include <string>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "config/InfoManagers.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/Results.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/Disposables.h"
#include "game/board/GamePlays.h"
#include "game/views/EffectHelper.h"
#include "gui/levels/BoardSceneReady.h"
#include "gui/levels/LevelsLayoutFields.h"
#include "gui/shell/MatchHostAccess.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/LevelVos.h"
#include "model/quest/ShipPosition.h"
#include "model/registry/LevelCondition.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"
#include "protocol/LevelMessages.h"
#include "protocol/QuestMessages.h"
#include "registry/IEconomyService.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Tessil::String;
using Varnik::Client::Rexes;

namespace {

// Puts a local failure into the same result type that a failed request delivers, so that HandError
// can report both in one way.
std::shared_ptr<Tessil::ErrorResult> ClientFailure(const std::string& what) {
    return std::make_shared<Tessil::ErrorResult>(String("ClientError"), String(what),
                                                 String("Gui_LevelIslandItemBehavior"));
}

void HandError(const std::shared_ptr<Tessil::ErrorResult>& error) {
    if (error) Tessil::Dez::Mapping::DezMapper::Global()->Handle<Tessil::ErrorResult>(error);
}

void SetActive(const std::shared_ptr<Platform::SceneObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}

}  // namespace

using namespace LayoutFields;
using namespace LevelsLayoutFields;

// An island's reward tip is a template.
LayoutKindDef Gui_LevelIslandItemBehavior::LayoutKind() {
    using C = Gui_LevelIslandItemBehavior;
    return LayoutKindOf<C>(
        "Gui_LevelIslandItemBehavior",
        {Ref<C>("starBox", &C::StarBox, {"IndexedImage"}), Ref<C>("levelNumber", &C::LevelNumber, {"DigiImageGroup"}),
         Ref<C>("levelButton", &C::LevelButton, {"Button"}), Ref<C>("light", &C::Light, {"Image"}),
         Ref<C>("lock", &C::Lock, {}), Ref<C>("shipPosition", &C::ShipPosition, {}),
         TemplateOf<C>("diamondTips", &C::DiamondTips)});
}

void Gui_LevelIslandItemBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_LevelIslandItemBehavior::Awake() {
    ViewBehaviourOf::Awake();
    // The scale is read here, before DoUnlockAnimation can set it to zero; that animation grows
    // the island back to this value.
    if (Owner()) _originScale = Owner()->LocalScale();
    // Until a record is displayed the island stays dark: no press, no stars, no number, no light
    // and no lock.
    SetInteractable(false);
    if (auto n = LevelNumber.Lock(); n && n->Owner()) n->Owner()->SetActive(false);
    if (auto l = Light.Lock(); l && l->Owner()) l->Owner()->SetActive(false);
    SetActive(Lock.Lock(), false);
}

void Gui_LevelIslandItemBehavior::Start() {
    // The mediators the mapper pairs with the view go with it.
    for (const auto& mediator : GetMediators<Gui_LevelIslandItemBehavior>(Self<Gui_LevelIslandItemBehavior>())) {
        auto object = std::dynamic_pointer_cast<Tessil::Object>(mediator);
        // The action holds a shared reference to the mediator, so the object is still there to
        // destroy when Listeners is disposed.
        if (object) Listeners += std::make_shared<Tessil::Dez::DisposableAction>([object] { object->Destroy(); });
    }
    if (auto button = LevelButton.Lock()) {
        // The handle is weak so that the subscription does not keep the island alive; a press that
        // comes after the island is gone does nothing.
        const Platform::Handle<Gui_LevelIslandItemBehavior> weak(Self<Gui_LevelIslandItemBehavior>());
        Listeners += button->OnClick.Subscribe([weak] {
            if (auto me = weak.Lock()) me->HandleLevelButton();
        });
    }
    ViewBehaviourOf::Start();
}

void Gui_LevelIslandItemBehavior::SetButtonInteractable(bool interactable) {
    if (auto button = LevelButton.Lock()) button->Interactable = interactable;
}

void Gui_LevelIslandItemBehavior::SetIslandSprite(int32_t index) {
    // The sprite sits on the button's own object. A missing button, or one without an indexed
    // image, leaves the picture as it is.
    auto button = LevelButton.Lock();
    auto* obj = button ? button->Owner() : nullptr;
    if (auto image = obj ? obj->GetComponent<Tessil::LudraDez::IndexedImage>() : nullptr) image->UpdateIndex(index);
}

// Switches more than the button: the star box is shown and hidden with it. SetStarBoxVisible can
// change the stars alone afterwards.
void Gui_LevelIslandItemBehavior::SetInteractable(bool interactable) {
    SetButtonInteractable(interactable);
    auto star = StarBox.Lock();
    auto* obj = star ? star->Owner() : nullptr;
    if (!obj) return;
    if (interactable)
        if (auto image = obj->GetComponent<Platform::Image>()) image->GraphicColor = Platform::Color::White();
    obj->SetActive(interactable);
}

void Gui_LevelIslandItemBehavior::UpdateDisplay() {
    // A record that arrives before Start, or a missing one, changes nothing here.
    if (!IsStarted()) return;
    const auto& data = DisplayedData();
    if (!data) return;
    // The button is off while the key and stars change, and SetInteractable below turns it on
    // again.
    SetButtonInteractable(false);
    _levelKey = data->Level;
    if (auto star = StarBox.Lock()) star->UpdateIndex(data->Star);
    LevelKey = _levelKey;
    SetInteractable(true);
    SetHighlight(false);
    if (auto n = LevelNumber.Lock(); n && n->Owner()) n->Owner()->SetActive(false);
    // An empty key is not looked up, and a level without an info record keeps the sprite it had.
    const auto info = _levelKey.IsNullOrEmpty() ? nullptr : Varnik::Infos::LevelInfoManager::Global().GetInfo(_levelKey, false);
    if (info) UpdateIcon(static_cast<int32_t>(info->Icon));
}

void Gui_LevelIslandItemBehavior::ClearDisplay() {
    ViewBehaviourOf::ClearDisplay();
    SetInteractable(false);
    SetHighlight(false);
    if (auto n = LevelNumber.Lock(); n && n->Owner()) n->Owner()->SetActive(false);
    // Sprite 0 is the emptied island's; level icons begin at sprite 1, see UpdateIcon.
    SetIslandSprite(0);
    SetButtonInteractable(false);
    // An emptied island starts nothing, whoever presses it.
    _levelKey = String();
    LevelKey = String();
}

void Gui_LevelIslandItemBehavior::UpdateLevelIndex(int32_t index) {
    LevelIndex = index;
    // Widened before the addition, so the largest index does not overflow. Index 0 gives "01", 8
    // gives "09" and 9 gives "10". The text is only written; the number object is not switched on
    // here.
    const int64_t number = static_cast<int64_t>(index) + 1;
    std::string text = std::to_string(number);
    if (number >= 0 && number < 10) text = "0" + text;
    if (auto n = LevelNumber.Lock()) n->UpdateText(String(text));
}

// Locking also puts the light out. Unlocking does not light it again; the caller has to call
// SetHighlight after it.
void Gui_LevelIslandItemBehavior::SetLocked(bool locked) {
    SetActive(Lock.Lock(), locked);
    if (locked) SetHighlight(false);
}

// The active flag of the lock object is the only record of the locked state, so an island without
// a lock object counts as unlocked.
bool Gui_LevelIslandItemBehavior::IsLocked() const {
    auto lock = Lock.Lock();
    return lock && lock->ActiveSelf();
}

bool Gui_LevelIslandItemBehavior::IsLit() const {
    auto light = Light.Lock();
    return light && light->Owner() && light->Owner()->ActiveSelf();
}

void Gui_LevelIslandItemBehavior::SetHighlight(bool highlight) {
    auto light = Light.Lock();
    auto* obj = light ? light->Owner() : nullptr;
    if (!obj) return;
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    // The lock wins over the request: a locked island stays dark even when highlight is true, and
    // its running fade is stopped.
    if (IsLocked()) {
        obj->SetActive(false);
        tweens.Kill(light.get());
        return;
    }
    obj->SetActive(highlight);
    // The old fade is stopped first, so repeated calls do not stack endless tweens on one light.
    // It may have stopped half transparent, which is why the colour goes back to white before the
    // new fade starts.
    tweens.Kill(light.get());
    if (!highlight) return;
    light->GraphicColor = Platform::Color::White();
    // Fades from white to transparent and back without end, one way in each LightPeriod.
    Platform::WidgetTweens::ColorTo(tweens, *light, Platform::Color(1, 1, 1, 0), LightPeriod)
        ->SetEase(Platform::Ease::Linear)
        .SetLoops(-1, Platform::LoopType::Yoyo);
}

// Keeps at most one tip for the island. It is made from the template on the first call that needs
// it, reused by later calls with new text, icon and progress, and destroyed once the level is
// cleared or the tip is not wanted.
void Gui_LevelIslandItemBehavior::SetRewardIsland(Varnik::Model::CurrencyTypes type, int32_t value, float rate,
                                                  bool cleared, bool showTips) {
    auto tips = _tips.Lock();
    if (cleared || !showTips) {
        if (tips && tips->Owner()) GetEngine().Destroy(tips->OwnerShared());
        // The handle is emptied along with the tip, so the next call that shows one makes a new
        // tip.
        _tips = Platform::Handle<ValueProgressComponent>();
        return;
    }
    if (!tips && DiamondTips && Owner()) {
        auto made = GetEngine().Instantiate(*DiamondTips, Owner(), false);
        if (made) {
            made->SetActive(true);
            made->SetLocalPosition(TipPosition);
            tips = made->GetComponent<ValueProgressComponent>();
            _tips = tips;
        }
    }
    if (!tips) return;
    tips->SetText(String(std::to_string(value)));
    tips->SetIcon(static_cast<int32_t>(type));
    // A rate that is no number shows an empty bar.
    if (rate >= 1.0f) {
        // A rate of 1 or more, such as 1.5, is shown as just full.
        tips->SetProgressFull();
    } else {
        // NaN fails the comparison above and so arrives here, where it becomes 0.
        tips->SetProgress(std::isnan(rate) ? 0.0f : rate);
    }
}

// Shifted by one because sprite 0 belongs to the emptied island: icon 0 shows sprite 1, icon 3
// shows sprite 4.
void Gui_LevelIslandItemBehavior::UpdateIcon(int32_t icon) { SetIslandSprite(icon + 1); }

void Gui_LevelIslandItemBehavior::SetStarBoxVisible(bool visible) {
    auto star = StarBox.Lock();
    if (star && star->Owner()) star->Owner()->SetActive(visible);
}

void Gui_LevelIslandItemBehavior::DoUnlockAnimation() {
    Platform::SceneObject* me = Owner();
    if (!me) return;
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    // A scale tween still running from an earlier call would fight with the new one.
    tweens.Kill(me);
    me->SetLocalScale(Vector3(0, 0, 0));
    // Grows to the scale stored in Awake and not to the current one, which was just set to zero.
    // OutBack overshoots a little before it settles.
    tweens.Scale(*me, _originScale, UnlockDuration)->SetEase(Platform::Ease::OutBack);
    Rexes::PlaySound().Invoke(String("UI_LevelUnlock"));
    if (auto light = Light.Lock()) Varnik::Helpers::EffectHelper::WaveEffect(*light, *me, 3, 5, 1, 0.2f);
}

void Gui_LevelIslandItemBehavior::ApplyCondition(const std::shared_ptr<Varnik::Model::LevelConditionInfo>& info,
                                                 int32_t icon, bool cleared, bool isLast,
                                                 Varnik::Model::IGameDataCache* cache) {
    Varnik::Model::LevelCondition* condition = info ? info->Condition.get() : nullptr;
    // A level without a condition is open. The lock is set on each call, so an island used for
    // another level does not keep the old one.
    SetLocked(condition && !condition->TestCondition(cache));
    const bool reward = info && info->RewardType != Varnik::Model::CurrencyTypes::None && info->RewardValue > 0;
    if (reward && condition) {
        // The tip shows only on the island passed as last, and only while it is not cleared. This
        // path returns before UpdateIcon, so the icon argument is not used for a reward island.
        SetRewardIsland(info->RewardType, info->RewardValue, condition->GetRate(cache), cleared, isLast);
        return;
    }
    if (reward)
        Tessil::Logs::LogWarning(
            Tessil::LogMessage("The condition record of " + _levelKey.str() + " names a reward and no condition."));
    // With showTips false this only removes a tip left from an earlier call; the type, value and
    // rate are not read.
    SetRewardIsland(Varnik::Model::CurrencyTypes::None, 0, 0.0f, cleared, false);
    UpdateIcon(icon);
}

// The sound plays on each press, even when no condition record is found and nothing follows. A
// record without a condition goes straight to the cost, otherwise the dialog comes first and its
// OK continues.
void Gui_LevelIslandItemBehavior::HandleLevelButton() {
    Rexes::PlaySound().Invoke(String("UI_Button2"));
    const auto condition = Varnik::Model::ModelData::Get<Varnik::Model::LevelConditionInfo>(_levelKey);
    if (!condition) return;
    if (!condition->HasCondition()) {
        HandleStartLevel1();
        return;
    }
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const Platform::Handle<Gui_LevelIslandItemBehavior> weak(Self<Gui_LevelIslandItemBehavior>());
    auto dialog = std::make_shared<Varnik::ClientModel::MainLevelConditionDialogVo>();
    dialog->Condition = condition;
    // Without a cache the level counts as not claimed.
    dialog->IsClaimed = cache && cache->IsLevelCleared(_levelKey);
    dialog->OnOk = Tessil::Box(Tessil::Delegate<void()>([weak] {
        if (auto me = weak.Lock()) me->HandleStartLevel1();
    }));
    Handle<Varnik::ClientModel::MainLevelConditionDialogVo>(dialog);
}

void Gui_LevelIslandItemBehavior::HandleStartLevel1() {
    auto economy = Get<Varnik::App::IEconomyService>();
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    if (!economy || !cache) {
        HandError(ClientFailure("The game client is not set up."));
        return;
    }
    const Platform::Handle<Gui_LevelIslandItemBehavior> weak(Self<Gui_LevelIslandItemBehavior>());
    // A match's cost, whichever level: the island tests what a battle costs.
    economy->TestVitalityOrDiamond(cache->GetBattleVitiality(), [weak](Varnik::App::ConsumeState state) {
        auto me = weak.Lock();
        if (!me || state == Varnik::App::ConsumeState::Cancel) return;
        me->HandleStartLevel2(state == Varnik::App::ConsumeState::UseDiamond);
    });
}

void Gui_LevelIslandItemBehavior::HandleStartLevel2(bool consumeDiamond) {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    if (!cache || !cache->IsHotpotSlotFull()) {
        HandleStartLevel3(consumeDiamond);
        return;
    }
    const Platform::Handle<Gui_LevelIslandItemBehavior> weak(Self<Gui_LevelIslandItemBehavior>());
    // The wait runs on unscaled time, so a changed game speed does not stretch it. The island is
    // looked up again when the wait ends and once more on Yes, as it may be gone by either. Only
    // OnYes is set, so no other answer leads on to the request.
    GetEngine().DelayedCall(
        HotpotDialogDelay,
        [weak, consumeDiamond] {
            auto me = weak.Lock();
            if (!me) return;
            auto dialog = std::make_shared<Varnik::ClientModel::YesNoDialogVo>();
            dialog->Align = Varnik::Functions::Valigns::Middle;
            dialog->Message = String(Varnik::Data::ClientText::StartBattleNoHotpot());
            dialog->OnYes = Tessil::Box(Tessil::Delegate<void()>([weak, consumeDiamond] {
                if (auto island = weak.Lock()) island->HandleStartLevel3(consumeDiamond);
            }));
            me->Handle<Varnik::ClientModel::YesNoDialogVo>(dialog);
        },
        Platform::TimeKind::Unscaled, Platform::Handle<Platform::EngineObject>(Self<Platform::Component>()));
}

void Gui_LevelIslandItemBehavior::HandleStartLevel3(bool consumeDiamond) {
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender || _levelKey.IsNullOrEmpty()) {
        HandError(ClientFailure(sender ? "The island shows no level." : "The game client is not set up."));
        return;
    }
    auto request = std::make_shared<Varnik::Protocol::StartLevel>();
    request->LevelKey = _levelKey;
    request->ConsumeDiamond = consumeDiamond;
    // The key and number are copied because the island may be cleared or show another level before
    // the answer comes. The answer's handler uses these copies and never touches the island.
    // LevelIndex 0 is sent on as number 1.
    const String key = _levelKey;
    const int32_t number = LevelIndex + 1;
    // The level is known: the game scene is readied while the answer comes.
    ReadyBoardScene(GetEngine());
    try {
        sender->SendStartLevel(request, Tessil::Networking::NetworkDeliveryMethods::Default, StartLevelChannel)
            ->OnResult([key, number](const std::shared_ptr<Varnik::Protocol::StartLevelResult>&) {
                // A mode that cannot be built leaves the player on the map.
                try {
                    // Runs before anything else changes: if it throws, the handler returns with
                    // the sub page, the door and the ship's position untouched.
                    Varnik::Functions::PlayMatch(Varnik::App::PlayMainLine{key, number});
                } catch (const std::exception& e) {
                    Tessil::Logs::LogError(std::string("The level cannot be started: ") + e.what());
                    HandError(ClientFailure(e.what()));
                    return;
                }
                Rexes::SubPageShowing().Value(false);
                Rexes::CloseDoorToGameScene().Invoke();
                const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
                if (cache && cache->Data()) {
                    auto position = std::make_shared<Varnik::QuestModel::ShipPositionItem>();
                    position->Type = Varnik::QuestModel::ShipPositionTypes::MainLineLevel;
                    position->Key = key;
                    // The local position is set without waiting for the server, and before
                    // ShipPositionUpdated is invoked below, so its listeners already find the new
                    // level.
                    cache->Data()->ShipPosition = position;
                }
                // A background mark: nobody waits for its answer.
                if (const auto& s = Varnik::Client::VarnikClientGlobal::Sender()) {
                    auto ship = std::make_shared<Varnik::Protocol::UpdateShipPosition>();
                    ship->Type = Varnik::QuestModel::ShipPositionTypes::MainLineLevel;
                    ship->Key = key;
                    try {
                        // Has its own try, so a failed send is only logged and the update below
                        // still goes out.
                        s->SendUpdateShipPosition(ship, Tessil::Networking::NetworkDeliveryMethods::Default,
                                                  ShipPositionChannel);
                    } catch (const std::exception& e) {
                        Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("The ship's position was not sent: ") + e.what()));
                    }
                }
                Rexes::ShipPositionUpdated().Invoke();
            })
            .OnError([](const std::shared_ptr<Tessil::ErrorResult>& error) { HandError(error); });
    } catch (const std::exception& e) {
        // A busy or closed channel.
        HandError(ClientFailure(e.what()));
    }
}

}  // namespace VarnikScripts::GuiComponent
