#pragma once
// A particle system at the level the views need: playing or not, an
// emission rate, a lifetime and a live particle count, with its renderer's
// sorting. Each particle leaves the system's origin in a direction and at a
// speed drawn at birth from the engine's visual random source, so the window
// draws it without a random source of its own.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"

namespace Platform {

struct Particle {
    double Birth = 0;  // on the system's own clock
    Vector2 Direction;  // in the unit disc
    float Speed = 0;    // world units per second
};

class ParticleSystem : public Component {
    TESSIL_CLASS(ParticleSystem, Component)
    // No system holds more than this, whatever MaxParticles says.
    static constexpr int32_t ParticleCap = 1000;
    bool PlayOnAwake = true;
    bool Loop = true;
    float Duration = 5.0f;       // seconds of emission for one play without loop
    float EmissionRate = 10.0f;  // particles per second of game time
    float StartLifetime = 1.0f;
    int32_t MaxParticles = 1000;
    float StartSpeed = 1.0f;  // the fastest particle, world units per second
    float StartSize = 0.2f;   // world units
    Color StartColor = Color::White();
    std::shared_ptr<Sprite> SpriteAsset;  // null: a plain square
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
    const std::deque<Particle>& Particles() const noexcept { return _births; }
    // Seconds of game time this system has lived (the particles' clock).
    double Clock() const noexcept { return _clock; }

    void OnEnable() override;
    void Update() override;

private:
    std::deque<Particle> _births;
    double _clock = 0;
    float _time = 0;
    float _toEmit = 0;
    bool _playing = false;
    bool _autoPlayed = false;
};

}  // namespace Platform
