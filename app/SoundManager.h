#pragma once
// The client's sound effects: one-shot sounds, each on a scene object of its
// own that goes shortly after its clip ends, and looped sounds by name. All
// of them are silent while the stored sound switch is off.
#include <map>
#include <memory>
#include <string>

#include "app/BgMusicManager.h"
#include "platform/engine/Audio.h"

namespace Varnik::App {

class SoundManager {
public:
    static constexpr const char* Folder = "Audio2/";
    static constexpr const char* ClickClip = "UI_Click";
    // How long a one-shot object outlives its clip, in seconds.
    static constexpr float DestroyMargin = 0.1f;

    // ArgumentNullException for a missing lookup.
    explicit SoundManager(ClipLookup clips);

    // The clip "Audio2/" + fileName; a missing one is logged as an engine
    // error. With `stopLast` the sound of that clip started last stops first.
    void Play(const std::string& fileName, bool stopLast);
    void Play(const std::shared_ptr<Platform::AudioClip>& clip, bool stopLast);
    // Starts after `delay` seconds of game time.
    void Play(const std::shared_ptr<Platform::AudioClip>& clip, float delay, bool stopLast);
    // The loop of that name: the running one untouched, else a new one. Null
    // while sounds are off. A missing clip is not reported (the loop is mute).
    std::shared_ptr<Platform::AudioSource> PlayLoop(const std::string& fileName);
    void StopLoop(const std::string& name, bool detory);
    // Stops the one-shot sound of that clip name started last.
    void Stop(const std::string& name);
    void StopAll();
    void PlayClick();

    // The last one-shot source of a clip name, and the loop of a name, or null.
    std::shared_ptr<Platform::AudioSource> LastSound(const std::string& name) const;
    std::shared_ptr<Platform::AudioSource> Loop(const std::string& name) const;

private:
    using Sources = std::map<std::string, Platform::Handle<Platform::AudioSource>, std::less<>>;

    ClipLookup _clips;
    Sources _audioGroup;
    Sources _loopGroup;
};

}  // namespace Varnik::App
