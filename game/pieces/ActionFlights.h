#pragma once
// What the placers, poppers and attackers share about their flights: the
// sounds and controller events they raise, the rules they read, and the way a
// flight comes back. Every landing arrives through the board's scheduler (or
// an effect's curve move, which lands the same way), so it never runs inside
// the call that started it, and does nothing once the board is gone.
#include <functional>
#include <memory>

#include "config/GameConfigInfo.h"
#include "framework/core/base/String.h"
#include "game/board/BoardContext.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "gui/types/GuiTypes.h"

namespace Varnik::Game::ActionFlights {

// The rules table's default record; an empty record when the table has none.
inline const Infos::GameConfigInfo& Rules() {
    static const Infos::GameConfigInfo empty;
    auto config = Infos::GameConfigInfo::Default();
    return config ? *config : empty;
}

inline void PlaySound(IBoardContext& board, const Tessil::String& key) {
    if (key.IsNullOrEmpty()) return;
    if (IBoardEnvironment* env = board.Services().Environment) env->PlaySound(key);
}
inline void PlaySound(IBoardContext& board, const char* key) { PlaySound(board, Tessil::String(key)); }

inline void ControllerEvent(IBoardContext& board, const Tessil::String& key) {
    if (key.IsNullOrEmpty()) return;
    if (IBoardEnvironment* env = board.Services().Environment) env->DoControllerEvent(key);
}
inline void ControllerAction(IBoardContext& board, const Tessil::String& key, const Tessil::String& argument) {
    if (IBoardEnvironment* env = board.Services().Environment) env->DoControllerAction(key, argument);
}

// A time from data as a wait: NaN and negative values wait nothing.
inline float Wait(float seconds) noexcept { return seconds > 0.0f ? seconds : 0.0f; }

// Calls `landed` after `seconds` of game time unless the board is gone first.
inline void After(IBoardContext& board, float seconds, const void* owner, std::function<void()> landed) {
    board.Scheduler().After(Wait(seconds), owner, board.Liveness().Guard(std::move(landed)));
}

// Calls `work` after `seconds` of real time (the time scale does not stretch
// a start delay) unless the board is gone first.
inline void AfterRealTime(IBoardContext& board, float seconds, const void* owner, std::function<void()> work) {
    board.Scheduler().AfterUnscaled(Wait(seconds), owner, board.Liveness().Guard(std::move(work)));
}

// Flies the effect (when there is one) with `move`; without an effect the
// landing still comes after `duration`, so no action waits for good.
inline void FlyEffect(IBoardContext& board, const EffectHandle& fx, float duration, const void* owner,
                      const std::function<void(IEffectActors&, IEffectObject&, Callback)>& move,
                      std::function<void()> landed) {
    IEffectActors* effects = board.Services().Effects;
    if (fx && effects) {
        move(*effects, *fx, board.Liveness().Guard(std::move(landed)));
        return;
    }
    After(board, duration, owner, std::move(landed));
}

// The landing's end of a projectile: the message, then gone 2 s later. Landings
// hold their projectile weakly: the object's own flight carries the landing.
inline void Impact(const std::weak_ptr<IEffectObject>& shot) {
    EffectHandle fx = shot.lock();
    if (!fx) return;
    fx->SendMessage(Tessil::String("Impact"));
    fx->DestroyAfter(2.0f);
}

}  // namespace Varnik::Game::ActionFlights
