/*
 * Ages, emits and retires particles on a clock that Update advances by the frame's delta, playing
 * or not. Update drops the expired first, which frees room under the cap for new births.
 */
#include "platform/engine/Particles.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void ParticleSystem::Play() {
    if (!_playing) {
        _time = 0;
        _toEmit = 0;
    }
    _playing = true;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int32_t count) {
    const int32_t most = std::min(MaxParticles, ParticleCap);
    for (int32_t i = 0; i < count && static_cast<int32_t>(_births.size()) < most; ++i) {
        Particle p;
        p.Birth = _clock;
        if (Owner()) {
            VisualRandom& random = GetEngine().Random();
            p.Direction = random.InsideUnitCircle();
            p.Speed = StartSpeed * random.Value();
        }
        _births.push_back(p);
    }
}

void ParticleSystem::OnEnable() {
    if (PlayOnAwake && !_autoPlayed) {
        _autoPlayed = true;
        Play();
    }
}

void ParticleSystem::Update() {
    const float dt = GetEngine().DeltaTime();
    // Births are appended in clock order, so the oldest is at the front.
    _clock += dt;
    while (!_births.empty() && _clock - _births.front().Birth >= StartLifetime) _births.pop_front();
    if (!_playing) return;
    if (IsEmitting()) {
        // At rate 10 and a step of 0.25, 2.5 are due: 2 are emitted and 0.5 carries over.
        _toEmit += (EmissionRate > 0 && std::isfinite(EmissionRate) ? EmissionRate : 0.0f) * dt;
        const auto whole = static_cast<int32_t>(std::floor(_toEmit));
        _toEmit -= static_cast<float>(whole);
        Emit(whole);
    }
    _time += dt;
    // A single play ends by itself only once its last particle is gone.
    if (!Loop && _time >= Duration && _births.empty()) _playing = false;
}

}  // namespace Platform
