/*
 * Plays one music track at a time, each on a scene object of its own. The overloads of Play check
 * the stored switch, and a named track passes from the lookup to the clip overload, which replaces
 * the object.
 */
#include "app/BgMusicManager.h"

#include <utility>

#include "framework/core/base/Exceptions.h"
#include "registry/AppPrefs.h"

namespace Varnik::App {

using Client::AppPrefs;

BgMusicManager::BgMusicManager(ClipLookup clips) : _clips(std::move(clips)) {
    if (!_clips) throw Tessil::ArgumentNullException("clips");
}

void BgMusicManager::Play(const std::string& fileName, bool isloop) {
    if (!AppPrefs::EnableBGM()) return;
    auto clip = _clips(Folder + fileName);
    if (!clip) {
        if (auto* engine = Platform::Engine::Current()) engine->App().Log(Platform::LogType::Error, "missing music: " + fileName);
        return;
    }
    Play(clip, isloop);
}

void BgMusicManager::Play(const std::shared_ptr<Platform::AudioClip>& clip, bool isloop) {
    if (!AppPrefs::EnableBGM()) return;
    auto* engine = Platform::Engine::Current();
    if (!engine) return;
    // This comes after the switch and engine checks, so a refused request leaves the current track
    // alone.
    Stop(true);
    auto source = engine->CreateObject(ObjectName)->AddComponent<Platform::AudioSource>();
    _audioBGM = source;
    source->Clip = clip;
    source->Loop = isloop;
    source->Volume = _volume;
    source->Play();
}

void BgMusicManager::Play() {
    if (!AppPrefs::EnableBGM()) return;
    // The lock gives null when no track was made or its object is gone, and then nothing starts.
    if (auto source = _audioBGM.Lock()) {
        source->Loop = true;
        source->Play();
    }
}

void BgMusicManager::Stop(bool clear) {
    auto source = _audioBGM.Lock();
    if (!source) return;
    source->Stop();
    if (!clear) return;
    if (auto* engine = Platform::Engine::Current()) engine->Destroy(source->Owner());
    _audioBGM.Reset();
}

bool BgMusicManager::Isplaying() const {
    auto source = _audioBGM.Lock();
    return source && source->IsPlaying();
}

}  // namespace Varnik::App
