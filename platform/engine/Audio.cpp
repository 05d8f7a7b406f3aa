/*
 * Turns calls on an audio source into events for the engine's audio output and keeps the source's
 * own playing, paused and time state beside them. The state changes first, then Send adds frame,
 * owner and effective volume. Update advances the time and decides when a clip of known length is
 * over.
 */
#include "platform/engine/Audio.h"

#include <algorithm>

namespace Platform {

void AudioSource::Send(AudioAction action, const std::string& clip, float volume) {
    if (!Owner()) return;
    Engine& engine = GetEngine();
    // Clamped after scaling: Volume 0.8 with a one-shot scale of 1.5 gives 1.2, sent as 1.
    const float v = Mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    engine.Audio().Submit(AudioEvent{engine.FrameCount(), Owner()->NameText(), clip, action, v, Loop});
}

void AudioSource::Play() {
    if (!Clip || !IsActiveAndEnabled()) return;
    _playing = true;
    _paused = false;
    _time = 0;
    Send(AudioAction::Play, Clip->Key, Volume);
}

void AudioSource::Stop() {
    if (!_playing) return;
    _playing = false;
    _paused = false;
    Send(AudioAction::Stop, Clip ? Clip->Key : std::string(), Volume);
}

void AudioSource::Pause() {
    if (!_playing || _paused) return;
    _paused = true;
    Send(AudioAction::Pause, Clip ? Clip->Key : std::string(), Volume);
}

void AudioSource::UnPause() {
    if (!_playing || !_paused) return;
    _paused = false;
    Send(AudioAction::UnPause, Clip ? Clip->Key : std::string(), Volume);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    Send(AudioAction::PlayOneShot, clip->Key, Volume * volumeScale);
}

void AudioSource::OnEnable() {
    if (PlayOnAwake && !_awakePlayed) {
        _awakePlayed = true;
        Play();
    }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (!_playing || _paused) return;
    _time += GetEngine().UnscaledDeltaTime();
    if (Clip && Clip->Length > 0 && _time >= Clip->Length) {
        if (Loop) {
            // Keeps the overshoot: a 2 s clip at 2.1 s goes on from 0.1 s.
            _time -= Clip->Length;
        } else {
            _playing = false;  // over by itself: nothing to tell the output
        }
    }
}

}  // namespace Platform
