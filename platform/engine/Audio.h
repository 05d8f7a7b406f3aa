#pragma once
// Audio sources on scene objects and the output they play through. Headless,
// the output records what was played, stopped and at what volume; the
// window's backend plays the same calls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace Platform {

class AudioClip final : public Tessil::Object {
    TESSIL_CLASS(AudioClip, Tessil::Object)
    AudioClip() = default;
    AudioClip(std::string key, float length) : Key(std::move(key)), Length(length) {}
    Tessil::String GetName() const override { return Tessil::String(Key); }
    std::string Key;
    float Length = 0;  // seconds; 0 when unknown (plays until stopped)
};

class AudioSource;

enum class AudioAction : uint8_t { Play, PlayOneShot, Stop, Pause, UnPause };

struct AudioEvent {
    int64_t Frame;
    std::string Source;  // the source object's name
    std::string Clip;
    AudioAction Action;
    float Volume;  // the effective volume: 0 while muted
    bool Loop;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Every call reaches the output here; the headless output keeps it.
    virtual void Submit(AudioEvent e) { _events.push_back(std::move(e)); }
    const std::vector<AudioEvent>& Events() const noexcept { return _events; }
    void ClearEvents() { _events.clear(); }

private:
    std::vector<AudioEvent> _events;
};

class AudioSource : public Component {
    TESSIL_CLASS(AudioSource, Component)
    std::shared_ptr<AudioClip> Clip;
    float Volume = 1.0f;  // 0 to 1
    bool Mute = false;
    bool Loop = false;
    bool PlayOnAwake = true;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever plays; it does not change Clip.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Playing, not paused, and (for a clip of known length without loop) not yet over.
    bool IsPlaying() const noexcept { return _playing && !_paused; }
    // Seconds into the clip (unscaled time).
    float PlayTime() const noexcept { return _time; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Send(AudioAction action, const std::string& clip, float volume);
    bool _playing = false;
    bool _paused = false;
    bool _awakePlayed = false;
    float _time = 0;
};

}  // namespace Platform
