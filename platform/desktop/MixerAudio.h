#pragma once
// The engine's audio sources played through SDL2_mixer: 44.1 kHz stereo;
// clips from the sound catalogue (a file, or WAV bytes read from memory),
// each decoded once; looping sources as the one music stream; everything else
// on 16 effect channels, the oldest stopped when all are busy; volume 0 to 1
// as 0 to 128; mute. Without an audio device the game runs silent, with one
// warning.
//
// A music stream is made off the frame: its tone synthesised (or its file
// opened) and the stream read on a worker thread, handed over and started
// by the first drain after it is ready. A stop or another music before then
// cancels the start. An effect's tone goes from the catalogue once its chunk
// holds the decoded copy.
//
// The engine's output keeps what its sources asked for; each frame the window
// hands that record here and clears it, so the engine never calls into SDL
// and either may be destroyed first.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/render/Catalogues.h"

namespace Platform::Desktop {

inline constexpr int32_t MixerChannels = 16;
inline constexpr int32_t MixerRate = 44100;

class MixerAudio {
public:
    // The catalogue must outlive this player (music streams read its bytes).
    explicit MixerAudio(Render::SoundCatalogue& sounds) : _sounds(sounds) {}
    ~MixerAudio();
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the device; false when there is none (one warning, silent from then on).
    bool Open();
    bool IsOpen() const noexcept { return _open; }
    // The one warning of a missing device or driver, or empty.
    const std::string& Warning() const noexcept { return _warning; }

    // Plays the events `output` holds, then clears them.
    void Drain(AudioOutput& output);
    void Submit(const AudioEvent& e);
    void SetMuted(bool muted);
    bool Muted() const noexcept { return _muted; }

    // Effects that reached a mixer channel, and music streams started.
    int64_t EffectsPlayed() const noexcept { return _effects; }
    int64_t MusicStarted() const noexcept { return _musicStarts; }
    // A music stream asked for is being made; it starts at a drain after.
    bool MusicPending() const noexcept { return !_pending.Clip.empty(); }
    // Starts the music asked for whose stream is ready (each drain does so first).
    void HandOver();

    static int32_t MixerVolume(float volume);

private:
    Mix_Chunk* ChunkOf(const std::string& key);
    // The stream of `key` once made; null while it is made (started now on
    // a worker when first asked for) or when it did not load.
    struct Stream;
    Stream& MusicOf(const std::string& key);
    void StartMusic(Mix_Music* music, float volume);
    int32_t FreeChannel();
    void PlayEffect(const AudioEvent& e, bool oneShot);
    void ForEachChannelOf(const std::string& source, bool includeOneShots, void (*action)(int));
    void Warn(const std::string& message);

    struct ChannelUse {
        std::string Source;
        uint64_t Started = 0;
        bool OneShot = false;
    };

    Render::SoundCatalogue& _sounds;
    bool _open = false;
    bool _subsystem = false;
    bool _muted = false;
    std::string _warning;
    std::map<std::string, Mix_Chunk*, std::less<>> _chunks;  // null: did not load
    // What a worker makes of a music clip: the bytes the stream reads (its
    // own, for as long as it plays) and the stream.
    struct Made {
        std::vector<uint8_t> Bytes;
        Mix_Music* Music = nullptr;
        std::string Error;
    };
    struct Stream {
        std::future<Made> Job;
        Made Result;
        bool Ready = false;
    };
    std::map<std::string, Stream, std::less<>> _music;
    // The music asked for while its stream is made.
    struct PendingMusic {
        std::string Clip;
        float Volume = 1;
        bool Paused = false;
    } _pending;
    std::array<ChannelUse, MixerChannels> _channels{};
    uint64_t _clock = 0;
    std::string _musicSource;
    float _musicVolume = 1;
    int64_t _effects = 0;
    int64_t _musicStarts = 0;
};

}  // namespace Platform::Desktop
