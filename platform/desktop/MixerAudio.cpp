#include "platform/desktop/MixerAudio.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <cmath>

#include "framework/core/environment/Logs.h"

namespace Platform::Desktop {

MixerAudio::~MixerAudio() {
    if (_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [key, chunk] : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [key, stream] : _music) {
        if (stream.Job.valid()) stream.Result = stream.Job.get();
        if (stream.Result.Music) Mix_FreeMusic(stream.Result.Music);
    }
    if (_open) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Warn(const std::string& message) {
    Tessil::Logs::LogWarning(Tessil::LogMessage(message));
}

bool MixerAudio::Open() {
    if (_open) return true;
    if (!_warning.empty()) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _warning = std::string("No audio: ") + SDL_GetError() + "; the game runs silent.";
        Warn(_warning);
        return false;
    }
    _subsystem = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MixerRate, AUDIO_S16SYS, 2, 1024) != 0) {
        _warning = std::string("No audio device: ") + Mix_GetError() + "; the game runs silent.";
        Warn(_warning);
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
        return false;
    }
    Mix_AllocateChannels(MixerChannels);
    _open = true;
    return true;
}

int32_t MixerAudio::MixerVolume(float volume) {
    if (!(volume > 0)) return 0;
    if (volume >= 1) return MIX_MAX_VOLUME;
    return static_cast<int32_t>(std::lround(volume * static_cast<float>(MIX_MAX_VOLUME)));
}

namespace {

// A clip file from content: a regular file within the size cap.
bool Loadable(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           static_cast<uint64_t>(st.st_size) <= Render::MaxSoundFileBytes;
}

}  // namespace

Mix_Chunk* MixerAudio::ChunkOf(const std::string& key) {
    if (auto it = _chunks.find(key); it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (const Render::SoundEntry* e = _sounds.Resolve(key)) {
        if (const auto& wav = e->Wav(); !wav.empty()) {
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
            // The chunk holds the samples decoded to the device's format.
            e->ReleaseWav();
        } else if (Loadable(e->File)) {
            chunk = Mix_LoadWAV(e->File.c_str());
        }
        if (!chunk) Warn("Sound \"" + key + "\" does not load: " + Mix_GetError() + "; it stays silent.");
    }
    _chunks.emplace(key, chunk);
    return chunk;
}

MixerAudio::Stream& MixerAudio::MusicOf(const std::string& key) {
    if (auto it = _music.find(key); it != _music.end()) {
        Stream& s = it->second;
        if (!s.Ready && s.Job.valid() && s.Job.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            s.Result = s.Job.get();
            s.Ready = true;
            if (!s.Result.Music)
                Warn("Music \"" + key + "\" does not load: " + s.Result.Error + "; it stays silent.");
        }
        return s;
    }
    Stream& s = _music[key];
    const Render::SoundEntry* e = _sounds.Resolve(key);
    if (!e) {
        s.Ready = true;  // not listed: silent, warned once by the catalogue
        return s;
    }
    // The worker reads only what it is given: a tone's spec (its bytes made
    // there, its own), a WAV file's bytes the catalogue read at load and
    // keeps unchanged, or a file's path.
    std::optional<Render::ToneSpec> tone = e->Tone;
    const std::vector<uint8_t>* read = tone ? nullptr : &e->Wav();
    std::string file = e->File;
    s.Job = std::async(std::launch::async, [tone, read, file = std::move(file)]() {
        Made m;
        if (tone) m.Bytes = Render::MakeToneWav(*tone);
        const std::vector<uint8_t>& bytes = tone ? m.Bytes : *read;
        if (!bytes.empty())
            m.Music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        else if (Loadable(file))
            m.Music = Mix_LoadMUS(file.c_str());
        if (!m.Music) m.Error = Mix_GetError();
        return m;
    });
    return s;
}

void MixerAudio::StartMusic(Mix_Music* music, float volume) {
    Mix_VolumeMusic(_muted ? 0 : MixerVolume(volume));
    if (Mix_PlayMusic(music, -1) == 0) ++_musicStarts;
}

void MixerAudio::HandOver() {
    if (_pending.Clip.empty()) return;
    Stream& s = MusicOf(_pending.Clip);
    if (!s.Ready) return;
    const PendingMusic asked = std::exchange(_pending, PendingMusic{});
    if (!s.Result.Music) return;
    StartMusic(s.Result.Music, asked.Volume);
    if (asked.Paused) Mix_PauseMusic();
}

int32_t MixerAudio::FreeChannel() {
    int32_t oldest = 0;
    for (int32_t c = 0; c < MixerChannels; ++c) {
        if (!Mix_Playing(c)) return c;
        if (_channels[static_cast<size_t>(c)].Started < _channels[static_cast<size_t>(oldest)].Started) oldest = c;
    }
    Mix_HaltChannel(oldest);
    return oldest;
}

void MixerAudio::ForEachChannelOf(const std::string& source, bool includeOneShots, void (*action)(int)) {
    for (int32_t c = 0; c < MixerChannels; ++c) {
        const ChannelUse& use = _channels[static_cast<size_t>(c)];
        if (use.Source == source && (includeOneShots || !use.OneShot) && Mix_Playing(c)) action(c);
    }
}

void MixerAudio::PlayEffect(const AudioEvent& e, bool oneShot) {
    Mix_Chunk* chunk = ChunkOf(e.Clip);
    if (!chunk) return;
    const int32_t c = FreeChannel();
    Mix_Volume(c, _muted ? 0 : MixerVolume(e.Volume));
    if (Mix_PlayChannel(c, chunk, e.Loop ? -1 : 0) < 0) return;
    _channels[static_cast<size_t>(c)] = ChannelUse{e.Source, ++_clock, oneShot};
    ++_effects;
}

void MixerAudio::Submit(const AudioEvent& e) {
    if (!_open) return;
    const bool isMusic = !_musicSource.empty() && e.Source == _musicSource;
    switch (e.Action) {
        case AudioAction::Play:
            if (e.Loop) {
                Stream& m = MusicOf(e.Clip);
                if (m.Ready && !m.Result.Music) return;
                _musicSource = e.Source;
                _musicVolume = e.Volume;
                _pending = PendingMusic{};
                if (m.Ready)
                    StartMusic(m.Result.Music, e.Volume);
                else
                    _pending = PendingMusic{e.Clip, e.Volume, false};  // what plays now goes on until then
                return;
            }
            // Playing again restarts the source's own clip; its one-shots go on.
            ForEachChannelOf(e.Source, false, [](int c) { Mix_HaltChannel(c); });
            if (isMusic) {
                Mix_HaltMusic();
                _musicSource.clear();
                _pending = PendingMusic{};
            }
            PlayEffect(e, false);
            return;
        case AudioAction::PlayOneShot: PlayEffect(e, true); return;
        case AudioAction::Stop:
            if (isMusic) {
                Mix_HaltMusic();
                _musicSource.clear();
                _pending = PendingMusic{};
            }
            ForEachChannelOf(e.Source, false, [](int c) { Mix_HaltChannel(c); });
            return;
        case AudioAction::Pause:
            if (isMusic) {
                Mix_PauseMusic();
                _pending.Paused = true;
            }
            ForEachChannelOf(e.Source, true, [](int c) { Mix_Pause(c); });
            return;
        case AudioAction::UnPause:
            if (isMusic) {
                Mix_ResumeMusic();
                _pending.Paused = false;
            }
            for (int32_t c = 0; c < MixerChannels; ++c)
                if (_channels[static_cast<size_t>(c)].Source == e.Source && Mix_Paused(c)) Mix_Resume(c);
            return;
    }
}

void MixerAudio::Drain(AudioOutput& output) {
    HandOver();
    for (const AudioEvent& e : output.Events()) Submit(e);
    output.ClearEvents();
}

void MixerAudio::SetMuted(bool muted) {
    _muted = muted;
    if (!_open) return;
    if (muted) {
        Mix_Volume(-1, 0);
        Mix_VolumeMusic(0);
    } else {
        Mix_VolumeMusic(MixerVolume(_musicVolume));
    }
}

}  // namespace Platform::Desktop
