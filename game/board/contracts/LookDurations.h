#pragma once
// How long the views take for what the rules wait on. The times the rules
// name are theirs; the ones left to the look (pop styles, slides, flights) are
// one constant each, shared by the real and the headless views so that both
// complete in the same frame.
#include "config/InfoEnums.h"

namespace Varnik::Game::LookDurations {

// Rule-given.
inline constexpr float ScaleInPop = 0.3f;          // shrink before the view goes
inline constexpr float CloseAreaGrow = 0.2f;       // the closing mark, after its delay
inline constexpr float StickSlideOut = 0.5f;       // DisableStick with animation
inline constexpr float PetsReposition = 0.5f;      // UpdatePetsPosition with tween
inline constexpr float BuffEnter = 0.5f;           // StartBuffEnterEffect's move
inline constexpr float BigNotifyScaleUp = 0.3f;    // ShowBigNotifyText's scale-up
// MoveOut's slide, after its delay: the rules move the card on when it ends.
inline constexpr float PetMoveOut = 0.5f;
// FadeInFromOtherList: each card's move (after its slot's stagger), and the
// real-time wait, counted from the call, before the fade is over.
inline constexpr float PetFadeIn = 0.5f;
inline constexpr float PetFadeInComplete = 1.0f;

// Left to the look.
inline constexpr float BigNotifyHold = 1.2f;       // after the scale-up, before onComplete
inline constexpr float StickSwap = 0.5f;           // SetupStick: each of out and in
inline constexpr float ScaleBeforeCollect = 0.2f;
inline constexpr float GravityFall = 2.0f;         // GravityPop's throw (the gravity updater's duration)
inline constexpr float RandomFan = 0.5f;
inline constexpr float EnergyBallGap = 0.1f;       // between balls flown one by one

// The pop animation of one pop style; DoPop with destroy removes the view at its end.
constexpr float PopStyleDuration(Infos::PopStyles style) noexcept {
    switch (style) {
        case Infos::PopStyles::Food: return 0.35f;
        case Infos::PopStyles::Tower: return 0.6f;
        case Infos::PopStyles::Garbage: return 0.4f;
        case Infos::PopStyles::Plant: return 0.4f;
        case Infos::PopStyles::Gravity: return GravityFall;
        case Infos::PopStyles::Unlock: return 0.3f;
        case Infos::PopStyles::Custom: return 0.5f;
        case Infos::PopStyles::Standard:
        default: return 0.3f;
    }
}

}  // namespace Varnik::Game::LookDurations
