#pragma once
// A particle system at the level the views need: playing or not, an
// emission rate, a lifetime and a live particle count, with its renderer's
// sorting. Headless, particles have no positions.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/engine/Engine.h"

namespace Platform {

class ParticleSystem : public Component {
    TESSIL_CLASS(ParticleSystem, Component)
    bool PlayOnAwake = true;
    bool Loop = true;
    float Duration = 5.0f;       // seconds of emission for one play without loop
    float EmissionRate = 10.0f;  // particles per second of game time
    float StartLifetime = 1.0f;
    int32_t MaxParticles = 1000;
    std::string SortingLayerName = "Default";
    int32_t SortingOrder = 0;

    void Play();
    // Stops emitting; live particles die out by themselves unless cleared.
    void Stop(bool clear = false);
    void Clear() { _births.clear(); }
    // Emits `count` particles now (up to the maximum).
    void Emit(int32_t count);
    bool IsPlaying() const noexcept { return _playing; }
    bool IsEmitting() const noexcept { return _playing && (Loop || _time < Duration); }
    // Playing or with particles still alive.
    bool IsAlive() const noexcept { return _playing || !_births.empty(); }
    int32_t ParticleCount() const noexcept { return static_cast<int32_t>(_births.size()); }

    void OnEnable() override;
    void Update() override;

private:
    std::deque<double> _births;  // on the system's own clock
    double _clock = 0;
    float _time = 0;
    float _toEmit = 0;
    bool _playing = false;
    bool _autoPlayed = false;
};

}  // namespace Platform
