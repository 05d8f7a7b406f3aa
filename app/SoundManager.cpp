/*
 * Plays one-shot and looping clips, giving each sound an AudioSource on a new engine object. Two
 * maps hold handles to these sources, one-shots under the bare clip name and loops under the file
 * name as passed in. The engine may destroy the objects first, so a handle is locked before use
 * and an expired one counts as no sound.
 */
#include "app/SoundManager.h"

#include <string_view>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "registry/AppPrefs.h"

namespace Varnik::App {

using Client::AppPrefs;
using Platform::AudioClip;
using Platform::AudioSource;

namespace {

// A clip's name is its file's, without the folders.
std::string ClipName(const AudioClip& clip) {
    // "ui/click" gives "click"; a key without a slash is returned whole.
    const std::string_view key = clip.Key;
    const auto slash = key.rfind('/');
    return std::string(slash == std::string_view::npos ? key : key.substr(slash + 1));
}

std::shared_ptr<AudioSource> Find(const std::map<std::string, Platform::Handle<AudioSource>, std::less<>>& sources,
                                  const std::string& name) {
    auto it = sources.find(name);
    return it == sources.end() ? nullptr : it->second.Lock();
}

std::shared_ptr<AudioSource> NewSource(Platform::Engine& engine) {
    return engine.CreateObject("")->AddComponent<AudioSource>();
}

}  // namespace

SoundManager::SoundManager(ClipLookup clips) : _clips(std::move(clips)) {
    // Tests the member, since the parameter has already been moved from.
    if (!_clips) throw Tessil::ArgumentNullException("clips");
}

void SoundManager::Play(const std::string& fileName, bool stopLast) {
    auto clip = _clips(Folder + fileName);
    if (!clip) {
        // Reported even when sound is switched off, because that setting is only checked in the
        // overload that takes a clip.
        if (auto* engine = Platform::Engine::Current()) engine->App().Log(Platform::LogType::Error, "miss audio: " + fileName);
        return;
    }
    Play(clip, stopLast);
}

void SoundManager::Play(const std::shared_ptr<AudioClip>& clip, bool stopLast) { Play(clip, 0.0f, stopLast); }

void SoundManager::Play(const std::shared_ptr<AudioClip>& clip, float delay, bool stopLast) {
    if (!AppPrefs::EnableSound() || !clip) return;
    auto* engine = Platform::Engine::Current();
    if (!engine) return;
    const std::string name = ClipName(*clip);
    // Must come before the new source is stored under the name, or it would stop that one instead
    // of the older sound.
    if (stopLast) Stop(name);
    // Written as a negation so that NaN becomes 0 along with negative delays.
    if (!(delay > 0)) delay = 0;
    auto source = NewSource(*engine);
    // An older sound of the clip plays on, forgotten.
    _audioGroup[name] = source;
    source->Clip = clip;
    if (delay > 0) {
        // The delayed call captures a handle, not the shared pointer, so it does not keep the
        // source alive and does nothing if the source is gone by then.
        const Platform::Handle<AudioSource> handle(source);
        engine->DelayedCall(
            delay,
            [handle] {
                if (auto s = handle.Lock()) s->Play();
            },
            Platform::TimeKind::Scaled, handle);
    } else {
        source->Play();
    }
    // The delay counts towards the lifetime because playback starts that much later: a clip of 2
    // with a delay of 0.5 is destroyed after 2.5 plus DestroyMargin.
    engine->Destroy(source->Owner()->shared_from_this(), clip->Length + delay + DestroyMargin);
}

std::shared_ptr<AudioSource> SoundManager::PlayLoop(const std::string& fileName) {
    if (!AppPrefs::EnableSound()) return nullptr;
    // A loop whose object went with its scene is started anew.
    if (auto running = Find(_loopGroup, fileName)) return running;
    auto* engine = Platform::Engine::Current();
    if (!engine) return nullptr;
    auto clip = _clips(Folder + fileName);
    auto source = NewSource(*engine);
    _loopGroup[fileName] = source;
    source->Clip = clip;
    source->Loop = true;
    source->Play();
    return source;
}

void SoundManager::StopLoop(const std::string& name, bool detory) {
    auto it = _loopGroup.find(name);
    if (it == _loopGroup.end()) return;
    // Locked before the entry is erased, because the object is still needed for the destruction
    // below.
    auto loop = it->second.Lock();
    if (loop) Stop(name);
    if (!detory) return;
    _loopGroup.erase(it);
    if (loop)
        if (auto* engine = Platform::Engine::Current()) engine->Destroy(loop->Owner());
}

void SoundManager::Stop(const std::string& name) {
    auto it = _audioGroup.find(name);
    if (it == _audioGroup.end()) return;
    auto source = it->second.Lock();
    if (!source) return;
    source->Stop();
    _audioGroup.erase(it);
}

// One-shots are only stopped, as Play has already scheduled their destruction; loops have no such
// schedule, so playing ones are destroyed here. Without an engine the sounds still stop.
void SoundManager::StopAll() {
    auto* engine = Platform::Engine::Current();
    for (const auto& [name, handle] : _audioGroup)
        if (auto source = handle.Lock(); source && source->IsPlaying()) source->Stop();
    for (const auto& [name, handle] : _loopGroup) {
        auto loop = handle.Lock();
        if (!loop || !loop->IsPlaying()) continue;
        loop->Stop();
        if (engine) engine->Destroy(loop->Owner());
    }
    _audioGroup.clear();
    _loopGroup.clear();
}

// Stops the previous click first, so quick clicks do not overlap.
void SoundManager::PlayClick() { Play(ClickClip, true); }

std::shared_ptr<AudioSource> SoundManager::LastSound(const std::string& name) const { return Find(_audioGroup, name); }

std::shared_ptr<AudioSource> SoundManager::Loop(const std::string& name) const { return Find(_loopGroup, name); }

}  // namespace Varnik::App
