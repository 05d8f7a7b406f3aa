#pragma once
// The one music track of the client: a scene object "BgMusic" with one audio
// source, made anew for every track (the previous one is destroyed first),
// silent while the stored music switch is off.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Audio.h"

namespace Varnik::App {

// An audio clip of the content by its path ("Music/..." or "Audio2/..."), or
// null when the content has none there.
using ClipLookup = std::function<std::shared_ptr<Platform::AudioClip>(std::string_view path)>;

class BgMusicManager {
public:
    static constexpr const char* Folder = "Music/";
    static constexpr const char* ObjectName = "BgMusic";
    static constexpr float DefaultVolume = 0.5f;

    // ArgumentNullException for a missing lookup.
    explicit BgMusicManager(ClipLookup clips);

    // The clip "Music/" + fileName; a missing one is logged as an engine error
    // and the current track plays on.
    void Play(const std::string& fileName, bool isloop);
    void Play(const std::shared_ptr<Platform::AudioClip>& clip, bool isloop);
    // Starts the current track again from its beginning, looping.
    void Play();
    // Stops the track; with `clear` its object goes too and no track is left.
    void Stop(bool clear);
    bool Isplaying() const;

    // The current track's source, or null.
    std::shared_ptr<Platform::AudioSource> Source() const { return _audioBGM.Lock(); }
    float Volume() const noexcept { return _volume; }

private:
    ClipLookup _clips;
    Platform::Handle<Platform::AudioSource> _audioBGM;
    float _volume = DefaultVolume;
};

}  // namespace Varnik::App
