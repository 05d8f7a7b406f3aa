/*
 * Sets a ship's sail sprite from the player's rank and moves the ship up and down with engine
 * time. Start sets the sail once, then listens to the second tick, which repeats this only while
 * FixNowShipSail is set. Update works from the stored resting height, not from the last frame's,
 * so the bob does not drift. The reward class only declares its icons to the layout and remaps
 * them after a copy.
 */
#include "gui/levels/ShipComponent.h"

#include <cmath>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "gui/shell/LayoutFields.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;

using namespace LayoutFields;

LayoutKindDef ShipComponent::LayoutKind() {
    using C = ShipComponent;
    return LayoutKindOf<C>("ShipComponent", {Ref<C>("sail", &C::Sail, {"IndexedImage"}), Float<C>("posY", &C::_posY),
                                             Bool<C>("fixNowShipSail", &C::FixNowShipSail),
                                             Bool<C>("fixShipPos", &C::FixShipPos)});
}

void ShipComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void ShipComponent::Start() {
    DezBehaviour::Start();
    SailToPlayerRank();
    // A weak handle, so the subscription does not keep the ship alive; the flag is read at each
    // tick and can be switched at run time.
    const Platform::Handle<ShipComponent> weak(Self<ShipComponent>());
    Listeners += Rexes::SecondAction().AddActionListener([weak] {
        auto me = weak.Lock();
        if (me && me->IsAlive() && me->FixNowShipSail) me->SailToPlayerRank();
    });
}

void ShipComponent::SailToPlayerRank() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    // Ranks count from 1 and sprites from 0: rank 5 shows sprite 4. Rank 0 would give -1, which
    // the setter raises to 0.
    if (cache && cache->Data()) SetShipSailTransfrom(cache->GetRankLevel() - 1);
}

void ShipComponent::Update() {
    if (FixShipPos || !Owner()) return;
    const float t = GetEngine().Time();
    const Platform::Vector3 at = Owner()->LocalPosition();
    // At t = 0 the cosine is 1, so the ship starts 2 units below _posY and is 2 above it about
    // 2.09 s later. Only y is overwritten; x and z keep what others set.
    Owner()->SetLocalPosition(Platform::Vector3(at.x, _posY - BobAmplitude * std::cos(BobSpeed * t), at.z));
}

void ShipComponent::SetShipSailTransfrom(int32_t index) {
    // The image picks a sprite at random for a negative index.
    if (auto sail = Sail.Lock()) sail->UpdateIndex(index < 0 ? 0 : index);
}

// Call this after placing the ship at a new height, since Update otherwise pulls it back to the
// old one.
void ShipComponent::SetShipOrginPos() {
    if (Owner()) _posY = Owner()->LocalPosition().y;
}

int32_t ShipComponent::SailIndex() const {
    auto sail = Sail.Lock();
    return sail ? sail->currentSprite : -1;
}

LayoutKindDef ShipRewardComponent::LayoutKind() {
    using C = ShipRewardComponent;
    return LayoutKindOf<C>("ShipRewardComponent",
                           {Ref<C>("vitalityIcon", &C::VitalityIcon, {}), Ref<C>("goldIcon", &C::GoldIcon, {}),
                            Ref<C>("diamondIcon", &C::DiamondIcon, {}), Ref<C>("experienceIcon", &C::ExperienceIcon, {}),
                            Ref<C>("rankIcon", &C::RankIcon, {}), Ref<C>("starIcon", &C::StarIcon, {})});
}

void ShipRewardComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

}  // namespace VarnikScripts::GuiComponent
