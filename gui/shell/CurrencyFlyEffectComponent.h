#pragma once
// The main UI's currency flights: a gain shows as small icons that pop up
// around where it was earned and fly into the header's counter, which then
// pulses. Each icon stands for a unit of the amount (at most 30 icons, one
// every 0.05 s of real time); every operation returns the delay at which the
// next flight of a sequence should start, so callers chain them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/definitions/RewardInfo.h"
#include "platform/engine/SceneObject.h"

namespace VarnikScripts::GuiComponent {

class CurrencyFlyEffectComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(CurrencyFlyEffectComponent, Tessil::LudraDez::DezBehaviour)
    using Target = Platform::Handle<Platform::SceneObject>;
    using HotpotSlotList = std::vector<std::shared_ptr<Varnik::Model::HotpotSlotItem>>;

    CurrencyFlyEffectComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    static constexpr int32_t MaxIcons = 30;
    static constexpr float IconSpacing = 0.05f;
    static constexpr float IconScale = 0.45f;
    static constexpr float RewardGap = 0.2f;

    // The header's counters: where the icons fly and what they are copies of.
    Target ExperienceTarget, VitalityTarget, GoldTarget, DiamondTarget, StarTarget, RingTarget, RankTarget;
    Target GoldCat;
    Target ShipSource, RingCat, ChallengeCat;
    // The player's hotpot slots; by default those of the client's data cache.
    std::function<HotpotSlotList()> PlayerHotpotSlots;

    float StartGoldFly(int32_t value, const Platform::SceneObject* source, float delay);
    float StartGoldCatFly(int32_t value, float delay);
    float StartDiamondFly(int32_t value, const Platform::SceneObject* source, float delay);
    float StartRingFly(int32_t value, const Platform::SceneObject* source, float delay);
    float StartVitalityFly(int32_t value, const Platform::SceneObject* source, float delay);
    float StartExperienceFly(int32_t value, const Platform::SceneObject* source, float delay);
    float StartStarFly(int32_t value, const Platform::SceneObject* source, float delay);
    float StartRankFly(int32_t value, const Platform::SceneObject* source, float delay);
    // The hotpot of slot `index` fades into its home-page slot; the delay stays.
    float HotpotFly(int32_t index, const Platform::SceneObject* source, float delay);
    // Hotpots at once, then gold, diamonds, rings, vitality and experience in turn.
    float StartRewardFly(const std::shared_ptr<Varnik::Model::RewardInfo>& reward, const Platform::SceneObject* source,
                         float delay);

    // `c` icons' worth of `scale` each fly from `source` to `target`, copies of `objType`.
    float StartCurrencyFly(int32_t c, const Platform::SceneObject* source, const Target& target, const Target& objType,
                           const std::string& sound, float delay, int32_t scale);

private:
    void FlyAnimation(Platform::Vector3 source, const Target& target, const Target& objType,
                      const std::string& sound);
    HotpotSlotList Slots() const;
};

}  // namespace VarnikScripts::GuiComponent
