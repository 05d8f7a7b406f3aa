/*
 * Binds the registry's audio actions to a music player and a sound player, both built on the same
 * clip lookup. An action passes its clip name to a player, while the track methods first build a
 * "Music_UI" or "Music_Game" name from a number. The two switches are stored in AppPrefs and
 * exposed as computed values, so a write to one runs EnableBGM or EnableSound here.
 */
#include "app/AudioSubSystem.h"

#include <algorithm>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "registry/AppPrefs.h"
#include "registry/Rexes.h"

namespace Varnik::App {

using Client::AppPrefs;
using Client::Rexes;
using Tessil::String;

namespace {

// A track number drawn uniformly from 1 to `count`; 1 without an engine.
int32_t DrawTrack(int32_t count) {
    // The upper bound is excluded, hence the added one: a count of 4 asks for Range(1, 5) and
    // yields 1 to 4.
    auto* engine = Platform::Engine::Current();
    return engine ? engine->Random().Range(1, count + 1) : 1;
}

}  // namespace

AudioSubSystem::AudioSubSystem(ClipLookup clips) {
    if (!clips) throw Tessil::ArgumentNullException("clips");
    // The lookup is copied here and moved into the sound manager next, so these two lines cannot
    // change places.
    _bgmManager = std::make_unique<BgMusicManager>(clips);
    _soundManager = std::make_unique<SoundManager>(std::move(clips));

    // The module lives as long as the process; its destroy hook ends these.
    BgMusicManager& music = *_bgmManager;
    SoundManager& sounds = *_soundManager;
    // Capturing these local references is sound after the constructor returns: the lambdas bind to
    // the heap objects that the unique pointers own.
    Listeners += Rexes::PlayBGMLoop().AddActionListener([&music](String name) { music.Play(name.str(), true); });
    Listeners += Rexes::PlayBGMOnce().AddActionListener([&music](String name) { music.Play(name.str(), false); });
    Listeners += Rexes::PlayBGM_MainUI().AddActionListener([this] { PlayBGM_UI(); });
    Listeners += Rexes::PlayBGM_Game().AddActionListener([this] { PlayBGM_Game(); });
    Listeners += Rexes::PlayBGM_Game_Id().AddActionListener([this](int32_t id) { PlayBGM_Game(id); });
    Listeners += Rexes::BGMEnabled().SetComputed([] { return AppPrefs::EnableBGM(); },
                                                 [this](bool value) { EnableBGM(value); });
    Listeners += Rexes::StopAllBgm().AddActionListener([&music] { music.Stop(true); });
    Listeners += Rexes::PlaySound().AddActionListener([&sounds](String name) { sounds.Play(name.str(), true); });
    Listeners += Rexes::PlaySoundOverlap().AddActionListener([&sounds](String name) { sounds.Play(name.str(), false); });
    Listeners += Rexes::PlayClick().AddActionListener([&sounds] { sounds.PlayClick(); });
    // The reward sound goes back through the PlaySound action, so it takes the same path as a
    // sound fired by a screen.
    Listeners += Rexes::PlayRare().AddActionListener(
        [](Model::RareValue rare) { Rexes::PlaySound().Invoke(String(RareSound(rare))); });
    Listeners += Rexes::PlaySoundLoop().AddActionListener([&sounds](String name) { sounds.PlayLoop(name.str()); });
    Listeners += Rexes::StopSoundLoop().AddActionListener([&sounds](String name) { sounds.StopLoop(name.str(), true); });
    Listeners += Rexes::StopAllSound().AddActionListener([&sounds] { sounds.StopAll(); });
    Listeners += Rexes::SoundEnabled().SetComputed([] { return AppPrefs::EnableSound(); },
                                                   [this](bool value) { EnableSound(value); });
}

void AudioSubSystem::PlayBGM_UI() { _bgmManager->Play("Music_UI" + std::to_string(DrawTrack(UiTracks)), true); }

void AudioSubSystem::PlayBGM_Game() {
    _bgmManager->Play("Music_Game" + std::to_string(DrawTrack(RandomGameTracks)), true);
}

void AudioSubSystem::PlayBGM_Game(int32_t id) {
    if (id < 1) {
        PlayBGM_Game();
        return;
    }
    // An id of 2 plays "Music_Game2" and an id of 9 is held to "Music_Game4"; 0 or less has
    // already gone to the draw.
    _bgmManager->Play("Music_Game" + std::to_string(std::min(id, GameTracks)), true);
}

void AudioSubSystem::EnableBGM(bool value) {
    // The preference is written first because Play() returns at once while the stored switch is
    // off. Switching off stops the track without clearing it, so switching on again can restart
    // the same source.
    AppPrefs::EnableBGM(value);
    if (value) {
        _bgmManager->Play();
    } else {
        _bgmManager->Stop(false);
    }
}

void AudioSubSystem::EnableSound(bool value) {
    AppPrefs::EnableSound(value);
    // Nothing is restarted here, so a looping sound has to be requested again after the switch
    // changes.
    _soundManager->StopAll();
}

std::string AudioSubSystem::RareSound(Model::RareValue rare) {
    // The default case covers the remaining values, so there is always a name to play.
    switch (rare) {
        case Model::RareValue::Rare: return "UI_ItemRewardMid";
        case Model::RareValue::Epic:
        case Model::RareValue::Legend: return "UI_ItemRewardBig";
        default: return "UI_ItemRewardSmall";
    }
}

}  // namespace Varnik::App
