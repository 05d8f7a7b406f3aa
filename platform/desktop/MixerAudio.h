#pragma once
// The engine's audio sources played through SDL2_mixer: 44.1 kHz stereo;
// clips from the sound catalogue (a file, or WAV bytes read from memory),
// each decoded once; looping sources as the one music stream; everything else
// on 16 effect channels, the oldest stopped when all are busy; volume 0 to 1
// as 0 to 128; mute. Without an audio device the game runs silent, with one
// warning.
//
// Everything that calls into the mixer runs on a player thread of its own:
// the mixer takes the device's lock for each call, and SDL's audio thread
// holds that lock while it mixes, so calls on the frame waited for it; a
// clip's first play also decodes it (a tone is synthesised first). The frame
// only hands over what its sources asked for, in order; an effect starts
// once its clip is decoded, a fraction of a frame later on its first play.
// A music stream is made on a worker of its own (a long decode does not hold
// up the effects) and started by the player at the first drain after it is
// ready; a stop or another music before then cancels the start. The catalogue is read on the frame's
// thread only: each clip is looked up there once and the player gets what it
// needs to decode it.
//
// The engine's output keeps what its sources asked for; each frame the window
// hands that record here and clears it, so the engine never calls into SDL
// and either may be destroyed first.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/render/Catalogues.h"

namespace Platform::Desktop {

inline constexpr int32_t MixerChannels = 16;
inline constexpr int32_t MixerRate = 44100;

class MixerAudio {
public:
    // The catalogue must outlive this player (clips are decoded from its bytes).
    explicit MixerAudio(Render::SoundCatalogue& sounds) : _sounds(sounds) {}
    ~MixerAudio();
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the device and starts the player; false when there is none (one
    // warning, silent from then on).
    bool Open();
    bool IsOpen() const noexcept { return _open; }
    // The one warning of a missing device or driver, or empty.
    const std::string& Warning() const noexcept { return _warning; }

    // Hands the events `output` holds to the player, in order, then clears
    // them; returns without waiting for the player.
    void Drain(AudioOutput& output);
    // Hands one event over and waits until the player has taken it.
    void Submit(const AudioEvent& e);
    // Waits (a few seconds at most) until the player has taken everything
    // handed over; a music stream still being made stays pending.
    void Settle();
    void SetMuted(bool muted);
    bool Muted() const noexcept { return _muted; }

    // Effects that reached a mixer channel, and music streams started.
    int64_t EffectsPlayed() const noexcept { return _effects.load(); }
    int64_t MusicStarted() const noexcept { return _musicStarts.load(); }
    // A music stream asked for is being made; it starts at a drain after.
    bool MusicPending() const noexcept { return _musicPending.load(); }

    static int32_t MixerVolume(float volume);

private:
    // What the player needs of a catalogue entry to decode it: a tone's spec
    // (its bytes made on the player, its own), a WAV file's bytes the
    // catalogue read at load and keeps unchanged, or a file's path.
    struct ClipSource {
        bool Listed = false;
        std::optional<Render::ToneSpec> Tone;
        const std::vector<uint8_t>* Read = nullptr;
        std::string File;
    };
    struct Command {
        enum class Kind { Event, HandOver, Mute, Unmute };
        AudioEvent Event;
        std::shared_ptr<const ClipSource> Clip;
        Kind What = Kind::Event;
    };
    std::shared_ptr<const ClipSource> SourceOf(const std::string& key);
    void Hand(std::vector<Command> commands);
    void FlushWarnings();

    // ---- on the player thread
    void PlayerLoop();
    void Run(const Command& c);
    void Submitted(const AudioEvent& e, const ClipSource& clip);
    Mix_Chunk* ChunkOf(const std::string& key, const ClipSource& clip);
    // The stream of `key` once made; not ready while it is made (started now
    // on a worker when first asked for) or when it did not load.
    struct Stream;
    Stream& MusicOf(const std::string& key, const ClipSource* clip);
    void HandOver();
    void StartMusic(Mix_Music* music, float volume);
    int32_t FreeChannel();
    void PlayEffect(const AudioEvent& e, const ClipSource& clip, bool oneShot);
    void ForEachChannelOf(const std::string& source, bool includeOneShots, void (*action)(int));
    void Warn(std::string message);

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
    // The frame's thread's look-ups, by clip key.
    std::map<std::string, std::shared_ptr<const ClipSource>, std::less<>> _sources;

    // Between the two threads.
    std::mutex _lock;
    std::condition_variable _wake;     // work handed over, or stop
    std::condition_variable _settled;  // the player took everything
    std::vector<Command> _queue;
    std::vector<std::string> _warnings;  // logged on the frame's thread
    bool _busy = false;
    bool _stop = false;
    std::atomic<int64_t> _effects{0};
    std::atomic<int64_t> _musicStarts{0};
    std::atomic<bool> _musicPending{false};
    std::thread _player;

    // The player's own.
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
    bool _playerMuted = false;
};

}  // namespace Platform::Desktop
