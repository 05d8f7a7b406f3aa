#pragma once
// The keys of the effect actors the game starts by name: each is the data key
// of an effect actor definition, "EffectActor." followed by the member's name
// (`ConfettiBlast_` is the bare prefix the confetti builder extends). Callers
// use these constants, never literals, so a renamed definition is one edit.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "config/InfoEnums.h"
#include "model/definitions/DefinitionEnums.h"

namespace Varnik::Infos {
class PieceInfo;
}

namespace Varnik::Data {

#define VARNIK_EFFECT_ACTOR_KEYS(X)                                                                        \
    X(ConfettiBlast0) X(ConfettiBlast1) X(ConfettiBlast2) X(ConfettiBlast3) X(CombineDishLine)               \
    X(CombineDishCross) X(CombineRainbow) X(BlastLine) X(BlastCross) X(BlastRainbow) X(ShowRainbow)          \
    X(CardReadyGreen) X(CardReadyBlue) X(CardReadyPink) X(CardReadyYellow) X(DishBonusLine)                  \
    X(DishBonusCross) X(DishBonusRainbow) X(DishGarbage) X(DishDark) X(DishBoss) X(StickTouch1)              \
    X(StickTouch2) X(StickTouch3) X(StickTouch4) X(TowerHit) X(BossHit) X(GarbageHit) X(PlantHit)            \
    X(PlacementDust) X(BuffWithAbilityAura) X(BuffDestroyed) X(BuffHighLight) X(EnergyHighLight)             \
    X(FillEnergy) X(EnergyBall) X(Bomb) X(BombGarbage) X(FireBallGreenOBJ) X(FireBallBlueOBJ)                \
    X(FireBallPinkOBJ) X(FireBallFireOBJ) X(FireBallGreenOBJ1_Slow) X(FireBallBlueOBJ1_Slow)                 \
    X(FireBallPinkOBJ1_Fast) X(FireBallFireOBJ1_Slow) X(MagicSoftGreenOBJ) X(MagicSoftBlueOBJ)               \
    X(MagicSoftPinkOBJ) X(MagicSoftFireOBJ) X(NovaGreenOBJ) X(NovaBlueOBJ) X(NovaPinkOBJ) X(NovaFireOBJ)     \
    X(SingleBeamOBJ) X(NinjaSmall) X(NinjaBig) X(BowSmall) X(BowBig) X(Monk) X(Panda) X(GunSmall) X(Mouse)   \
    X(Samurai) X(BronzeSword) X(BronzeWarrior) X(EarthShieldSimple) X(LightSource) X(SmoothShield)           \
    X(SmoothShield2) X(AirShield) X(ShadowShield) X(EarthDome)

class EffectActorKeys {
public:
    EffectActorKeys() = delete;

    static constexpr std::string_view Prefix = "EffectActor.";

#define VARNIK_DECLARE_EFFECT_ACTOR_KEY(K) static constexpr std::string_view K = "EffectActor." #K;
    VARNIK_EFFECT_ACTOR_KEYS(VARNIK_DECLARE_EFFECT_ACTOR_KEY)
#undef VARNIK_DECLARE_EFFECT_ACTOR_KEY
    static constexpr std::string_view ConfettiBlast_ = "EffectActor.ConfettiBlast";
    static constexpr std::string_view StickTouch = "EffectActor.StickTouch";

    // Every key in declaration order (75).
    static std::span<const std::string_view> All() noexcept;

    // "EffectActor.ConfettiBlast" followed by the star count; any count builds a key.
    static std::string GetConfettiBlast(int32_t star);
    // Powers 1 to 3 have their own touch; every other power takes the strongest.
    static std::string_view GetStickTouch(int32_t power) noexcept;
    // The projectile of a dish flight: the defender throws garbage (a boss when
    // the piece put on the dish is one); my side a line or a cross bonus.
    static std::string_view GetDishBonusKey(Infos::DishTypes dishType, Model::PlayerSides side,
                                            const Infos::PieceInfo* changeInfo) noexcept;
};

}  // namespace Varnik::Data
