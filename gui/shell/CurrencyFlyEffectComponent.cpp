/*
 * Turns gains into timed icon flights towards the header counters. The currency starters pick a
 * target, a sound and a unit size, then hand over to StartCurrencyFly, which schedules one
 * FlyAnimation per icon. Each animation is a chain of tweens, where the end of one step starts the
 * next. StartRewardFly strings several currencies together by feeding each returned delay into the
 * next call, while hotpots go through the home page's slots and leave the delay unchanged. Scene
 * objects may disappear between steps, so the later steps hold handles and lock them again.
 */
#include "gui/shell/CurrencyFlyEffectComponent.h"

#include <algorithm>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/IHotpotSlots.h"
#include "gui/shell/LayoutFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Platform::SceneObject;
using Platform::Vector3;

LayoutKindDef CurrencyFlyEffectComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = CurrencyFlyEffectComponent;
    return LayoutKindOf<C>(
        "CurrencyFlyEffectComponent",
        {Ref<C>("experienceTarget", &C::ExperienceTarget, {}), Ref<C>("vitalityTarget", &C::VitalityTarget, {}),
         Ref<C>("goldTarget", &C::GoldTarget, {}), Ref<C>("diamondTarget", &C::DiamondTarget, {}),
         Ref<C>("starTarget", &C::StarTarget, {}), Ref<C>("ringTarget", &C::RingTarget, {}),
         Ref<C>("rankTarget", &C::RankTarget, {}), Ref<C>("goldCat", &C::GoldCat, {}),
         Ref<C>("shipSource", &C::ShipSource, {}), Ref<C>("ringCat", &C::RingCat, {}),
         Ref<C>("challengeCat", &C::ChallengeCat, {})});
}

void CurrencyFlyEffectComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

float CurrencyFlyEffectComponent::StartGoldFly(int32_t value, const SceneObject* source, float delay) {
    // The counter is passed twice: once as the goal and once as the object the icons are copied
    // from. At ten gold per icon, 250 gold shows as 25 icons.
    return StartCurrencyFly(value, source, GoldTarget, GoldTarget, "Currency_Gold", delay, 10);
}

float CurrencyFlyEffectComponent::StartGoldCatFly(int32_t value, float delay) {
    // The locked pointer keeps the cat alive during the call; if the cat is gone, the null source
    // makes the call return the delay unchanged.
    auto cat = GoldCat.Lock();
    return StartCurrencyFly(value, cat.get(), GoldTarget, GoldTarget, "Currency_Gold", delay, 10);
}

float CurrencyFlyEffectComponent::StartDiamondFly(int32_t value, const SceneObject* source, float delay) {
    return StartCurrencyFly(value, source, DiamondTarget, DiamondTarget, "Currency_Diamond", delay, 1);
}

float CurrencyFlyEffectComponent::StartRingFly(int32_t value, const SceneObject* source, float delay) {
    return StartCurrencyFly(value, source, RingTarget, RingTarget, "Currency_Ring", delay, 10);
}

float CurrencyFlyEffectComponent::StartVitalityFly(int32_t value, const SceneObject* source, float delay) {
    return StartCurrencyFly(value, source, VitalityTarget, VitalityTarget, "Currency_Vitality", delay, 10);
}

float CurrencyFlyEffectComponent::StartExperienceFly(int32_t value, const SceneObject* source, float delay) {
    return StartCurrencyFly(value, source, ExperienceTarget, ExperienceTarget, "Currency_Experience", delay, 10);
}

float CurrencyFlyEffectComponent::StartStarFly(int32_t value, const SceneObject* source, float delay) {
    return StartCurrencyFly(value, source, StarTarget, StarTarget, "Currency_Star", delay, 1);
}

float CurrencyFlyEffectComponent::StartRankFly(int32_t value, const SceneObject* source, float delay) {
    return StartCurrencyFly(value, source, RankTarget, RankTarget, "Currency_Rank", delay, 1);
}

float CurrencyFlyEffectComponent::StartCurrencyFly(int32_t c, const SceneObject* source, const Target& target,
                                                   const Target& objType, const std::string& sound, float delay,
                                                   int32_t scale) {
    if (c < 1 || !Owner()) return delay;
    // Without a place to start from there is nothing to show.
    if (!source) return delay;
    const float perIcon = static_cast<float>(std::max(scale, 1));
    // Worked at a scale of 10: 47 gives 4.7 and is cut to 4 icons, 5 gives 0.5 and is raised to 1,
    // and 1000 gives 100 and is capped at 30.
    const float icons = std::min(static_cast<float>(c) / perIcon, static_cast<float>(MaxIcons));
    const int32_t count = std::max(static_cast<int32_t>(icons), 1);
    // Taken now as a plain value, because the source object may no longer exist when the delayed
    // calls run.
    const Vector3 from = source->Position();
    Platform::Engine& engine = GetEngine();
    const Platform::Handle<Platform::EngineObject> me(Self<Platform::Component>());
    for (int32_t i = 0; i < count; ++i) {
        const float at = delay + static_cast<float>(i) * IconSpacing;
        // The lambda holds a bare `this`, so it relies on the `me` handle passed along to tie the
        // call to this component's lifetime.
        engine.DelayedCall(
            at, [this, from, target, objType, sound] { FlyAnimation(from, target, objType, sound); },
            Platform::TimeKind::Unscaled, me);
    }
    // For a delay of 1 and 4 icons, the starts are at 1, 1.05, 1.1 and 1.15, and 1.2 is returned.
    // That is the next free start time, not the landing time: an icon flies for about 1.5 s, so
    // consecutive flights overlap.
    return delay + static_cast<float>(count) * IconSpacing;
}

void CurrencyFlyEffectComponent::FlyAnimation(Vector3 source, const Target& target, const Target& objType,
                                              const std::string& sound) {
    // Locked only when the delayed call runs, since the counter may have gone in the meantime.
    auto templ = objType.Lock();
    if (!templ || !Owner()) return;
    Platform::Engine& engine = GetEngine();
    auto icon = engine.Instantiate(*templ, Owner(), true);
    icon->SetLocalScale(Vector3(IconScale, IconScale, IconScale));
    Platform::VisualRandom& random = engine.Random();
    const float rx = random.Range(-1.0f, 1.0f);
    const float ry = random.Range(-1.0f, 1.0f);
    // An offset of up to one unit each way in x and y keeps the icons from stacking on one point.
    icon->SetPosition(source + Vector3(rx, ry, 0));
    // Starting from zero lets the tween below grow the icon to IconScale in half a second.
    icon->SetLocalScale(Vector3(0, 0, 0));
    const Platform::Handle<SceneObject> flying(icon);
    engine.Tweens().Scale(*icon, IconScale, 0.5f)->OnComplete([flying, target, sound] {
        auto icon = flying.Lock();
        if (!icon) return;
        Platform::Engine& engine = icon->GetEngine();
        auto goal = target.Lock();
        if (!goal) {
            // With no goal there is no second tween, and that tween's end is what normally removes
            // the icon, so it is destroyed here.
            engine.Destroy(icon);
            return;
        }
        // The goal's position is read once, when the pop-up ends; a counter that moves after that
        // is not followed.
        engine.Tweens().Move(*icon, goal->Position(), 1.0f)->SetEase(Platform::Ease::InBack).OnComplete(
            [flying, target, sound] {
                auto icon = flying.Lock();
                if (!icon) return;
                Platform::Engine& engine = icon->GetEngine();
                // Destroyed before the goal is looked up, so the icon goes away even if the
                // counter has vanished during the flight.
                engine.Destroy(icon);
                if (auto goal = target.Lock()) {
                    // A pulse under way starts again from 1.
                    engine.Tweens().Kill(goal.get());
                    goal->SetLocalScale(Vector3(1, 1, 1));
                    // Two yoyo loops grow the counter to 1.5 in 0.2 s and bring it back to 1 in
                    // another 0.2 s. Icons can land 0.05 s apart, so the next one often arrives
                    // during a pulse.
                    engine.Tweens()
                        .Scale(*goal, 1.5f, 0.2f)
                        ->SetEase(Platform::Ease::OutQuad)
                        .SetLoops(2, Platform::LoopType::Yoyo);
                }
                if (!sound.empty()) Varnik::Client::Rexes::PlaySound().Invoke(Tessil::String(sound));
            });
    });
}

float CurrencyFlyEffectComponent::HotpotFly(int32_t index, const SceneObject* source, float delay) {
    if (!source) return delay;
    // Without the home page (another screen is up) nothing flies.
    auto slots = Tessil::Dez::Mapping::DezMapper::Global()->Get<IHotpotSlots>();
    if (!slots) return delay;
    if (auto slot = slots->SlotAt(index)) slot->HotpotFadeIn(source->Position(), delay);
    return delay;
}

CurrencyFlyEffectComponent::HotpotSlotList CurrencyFlyEffectComponent::Slots() const {
    // A function set by the owner takes precedence over the client's data cache.
    if (PlayerHotpotSlots) return PlayerHotpotSlots();
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    if (!cache || !cache->Data()) return {};
    return cache->Data()->HotpotSlots;
}

float CurrencyFlyEffectComponent::StartRewardFly(const std::shared_ptr<Varnik::Model::RewardInfo>& reward,
                                                 const SceneObject* source, float delay) {
    if (!reward || !source) return delay;
    bool flew = false;
    if (!reward->Hotpots.empty()) {
        const HotpotSlotList slots = Slots();
        for (const auto& hotpot : reward->Hotpots) {
            if (!hotpot) continue;
            for (size_t i = 0; i < slots.size(); ++i) {
                const auto& slot = slots[i];
                // A slot matches on hotpot, state and duration. The rank counts only when the
                // reward names one: a reward of rank 0 matches a slot of rank 3, a reward of rank
                // 2 does not.
                if (!slot || slot->Hotpot != hotpot->Hotpot) continue;
                if (hotpot->Rank != 0 && slot->Rank != hotpot->Rank) continue;
                if (slot->State != hotpot->State || slot->Duration != hotpot->Duration) continue;
                // The position in the slot list is used as the home page's slot index, so both
                // must keep the same order.
                HotpotFly(static_cast<int32_t>(i), source, 0);
                flew = true;
                break;
            }
        }
    }
    using Fly = float (CurrencyFlyEffectComponent::*)(int32_t, const SceneObject*, float);
    // The order of this table is the order in which the currencies fly.
    const std::pair<int32_t, Fly> amounts[] = {{reward->Gold, &CurrencyFlyEffectComponent::StartGoldFly},
                                               {reward->Diamond, &CurrencyFlyEffectComponent::StartDiamondFly},
                                               {reward->Ring, &CurrencyFlyEffectComponent::StartRingFly},
                                               {reward->Vitality, &CurrencyFlyEffectComponent::StartVitalityFly},
                                               {reward->Experience, &CurrencyFlyEffectComponent::StartExperienceFly}};
    for (const auto& [amount, fly] : amounts) {
        if (amount <= 0) continue;
        // With 30 gold and 2 diamonds from a delay of 0, gold takes 3 icons and returns 0.15, so
        // diamonds start at 0.35. They return 0.45, and the method returns 0.65.
        delay = (this->*fly)(amount, source, delay) + RewardGap;
        flew = true;
    }
    // Played once for the whole reward and at the time of the call, even if the first flight is
    // delayed.
    if (flew) Varnik::Client::Rexes::PlaySound().Invoke(Tessil::String("CurrencyFlyStart"));
    return delay;
}

}  // namespace VarnikScripts::GuiComponent
