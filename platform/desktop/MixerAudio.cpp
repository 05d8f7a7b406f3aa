/*
 * Plays the engine's audio events through SDL_mixer, split between the frame's thread and one
 * player thread. Drain, Submit and SetMuted turn requests into commands queued under _lock;
 * PlayerLoop takes the whole queue and runs it in order with the lock released. A looping play
 * becomes the single music stream, decoded on an async worker and started at once if ready, or
 * else by a later HandOver; other plays take effect channels. Chunks, streams and channel records
 * belong to the player until the destructor has joined it, so they need no lock. Nothing sounds
 * until Open has succeeded.
 */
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
    if (_player.joinable()) {
        {
            // Setting _stop under the lock keeps the player from missing it between testing its
            // condition and going to sleep.
            std::lock_guard<std::mutex> hold(_lock);
            _stop = true;
        }
        _wake.notify_all();
        // After the join this thread may touch the player's maps without a lock. Commands still
        // queued are dropped.
        _player.join();
    }
    if (_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [key, chunk] : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [key, stream] : _music) {
        // A valid future means the result was never collected: get() waits for the worker, so its
        // stream is freed here and no worker is still loading when the mixer closes.
        if (stream.Job.valid()) stream.Result = stream.Job.get();
        // The stream goes before its map entry, because it may still read from the Bytes held
        // there.
        if (stream.Result.Music) Mix_FreeMusic(stream.Result.Music);
    }
    if (_open) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Warn(std::string message) {
    std::lock_guard<std::mutex> hold(_lock);
    _warnings.push_back(std::move(message));
}

void MixerAudio::FlushWarnings() {
    std::vector<std::string> warnings;
    {
        std::lock_guard<std::mutex> hold(_lock);
        // The swap keeps the lock short; logging happens after it is released, so the player is
        // not held up by it.
        warnings.swap(_warnings);
    }
    for (const auto& w : warnings) Tessil::Logs::LogWarning(Tessil::LogMessage(w));
}

bool MixerAudio::Open() {
    if (_open) return true;
    // An earlier failure is final: the device is not tried again and the warning is not repeated.
    if (!_warning.empty()) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _warning = std::string("No audio: ") + SDL_GetError() + "; the game runs silent.";
        Tessil::Logs::LogWarning(Tessil::LogMessage(_warning));
        return false;
    }
    _subsystem = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MixerRate, AUDIO_S16SYS, 2, 1024) != 0) {
        _warning = std::string("No audio device: ") + Mix_GetError() + "; the game runs silent.";
        Tessil::Logs::LogWarning(Tessil::LogMessage(_warning));
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Cleared because the subsystem has just been quit; the destructor would otherwise quit it
        // a second time.
        _subsystem = false;
        return false;
    }
    // The count must match the size of _channels, which is indexed by mixer channel number.
    Mix_AllocateChannels(MixerChannels);
    _open = true;
    _player = std::thread([this] {
        PlayerLoop();
        // SDL keeps its error text per thread and frees it only for threads
        // of its own.
        SDL_TLSCleanup();
    });
    return true;
}

int32_t MixerAudio::MixerVolume(float volume) {
    // Written as a negation so that NaN gives 0 as well as zero and negative volumes. In between,
    // 0.5 gives 64 and 0.25 gives 32.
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

// ---- the frame's side

std::shared_ptr<const MixerAudio::ClipSource> MixerAudio::SourceOf(const std::string& key) {
    // Runs on the frame's thread only, so _sources needs no lock.
    if (auto it = _sources.find(key); it != _sources.end()) return it->second;
    auto clip = std::make_shared<ClipSource>();
    if (const Render::SoundEntry* e = _sounds.Resolve(key)) {
        clip->Listed = true;
        clip->Tone = e->Tone;
        // A tone leaves Read null; its bytes are synthesised later, on the thread that decodes
        // them.
        if (!e->Tone) clip->Read = &e->Wav();
        clip->File = e->File;
    }
    // Keys the catalogue does not list are kept too, with Listed false, so each key is resolved
    // once.
    _sources.emplace(key, clip);
    return clip;
}

void MixerAudio::Hand(std::vector<Command> commands) {
    if (commands.empty()) return;
    {
        // Commands are appended behind those not yet taken, so the order of the requests holds
        // across calls.
        std::lock_guard<std::mutex> hold(_lock);
        if (_queue.empty())
            _queue = std::move(commands);
        else
            for (auto& c : commands) _queue.push_back(std::move(c));
    }
    _wake.notify_one();
}

void MixerAudio::Drain(AudioOutput& output) {
    if (_open) {
        std::vector<Command> commands;
        commands.reserve(output.Events().size() + 1);
        // A music stream made since the last drain starts first: a frame's
        // drain is where it is handed over. An idle frame wakes no one.
        if (_musicPending.load()) commands.push_back(Command{AudioEvent{}, nullptr, Command::Kind::HandOver});
        for (const AudioEvent& e : output.Events()) commands.push_back(Command{e, SourceOf(e.Clip)});
        Hand(std::move(commands));
        FlushWarnings();
    }
    // Cleared even when no device is open, so the record does not grow while the game is silent.
    output.ClearEvents();
}

void MixerAudio::Submit(const AudioEvent& e) {
    if (!_open) return;
    std::vector<Command> one;
    one.push_back(Command{e, SourceOf(e.Clip)});
    Hand(std::move(one));
    Settle();
}

void MixerAudio::Settle() {
    if (!_open) return;
    {
        std::unique_lock<std::mutex> hold(_lock);
        // Both conditions are needed: the queue is already empty while the player is still running
        // the batch it took.
        _settled.wait_for(hold, std::chrono::seconds(5), [&] { return _queue.empty() && !_busy; });
    }
    FlushWarnings();
}

void MixerAudio::SetMuted(bool muted) {
    // The frame's own copy; the player follows _playerMuted, which changes only when this
    // command's turn comes in the queue.
    _muted = muted;
    if (!_open) return;
    std::vector<Command> one;
    one.push_back(Command{AudioEvent{}, nullptr, muted ? Command::Kind::Mute : Command::Kind::Unmute});
    Hand(std::move(one));
}

// ---- the player

void MixerAudio::PlayerLoop() {
    std::unique_lock<std::mutex> hold(_lock);
    for (;;) {
        _wake.wait(hold, [&] { return _stop || !_queue.empty(); });
        if (_stop) return;
        std::vector<Command> work;
        work.swap(_queue);
        _busy = true;
        // The batch runs unlocked so that the frame can go on queuing, and because Warn takes the
        // same non-recursive mutex.
        hold.unlock();
        for (const Command& c : work) Run(c);
        hold.lock();
        _busy = false;
        // If more work arrived during the batch, the loop takes it first and waiters stay asleep.
        if (_queue.empty()) _settled.notify_all();
    }
}

void MixerAudio::Run(const Command& c) {
    switch (c.What) {
        case Command::Kind::Event:
            if (c.Clip) Submitted(c.Event, *c.Clip);
            return;
        case Command::Kind::HandOver: HandOver(); return;
        case Command::Kind::Mute:
        case Command::Kind::Unmute: break;
    }
    _playerMuted = c.What == Command::Kind::Mute;
    if (_playerMuted) {
        Mix_Volume(-1, 0);
        Mix_VolumeMusic(0);
    } else {
        // Only the music's volume is restored here; an effect gets its volume in PlayEffect when
        // it starts.
        Mix_VolumeMusic(MixerVolume(_musicVolume));
    }
}

Mix_Chunk* MixerAudio::ChunkOf(const std::string& key, const ClipSource& clip) {
    // A null entry counts as found, so a clip that failed is neither decoded nor warned about
    // again.
    if (auto it = _chunks.find(key); it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (clip.Listed) {
        // The chunk holds the samples decoded to the device's format; a
        // tone's bytes are made here only for that and go with this scope.
        std::vector<uint8_t> made;
        if (clip.Tone) made = Render::MakeToneWav(*clip.Tone);
        const std::vector<uint8_t>* bytes = clip.Tone ? &made : clip.Read;
        if (bytes && !bytes->empty())
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        else if (Loadable(clip.File))
            chunk = Mix_LoadWAV(clip.File.c_str());
        if (!chunk) Warn("Sound \"" + key + "\" does not load: " + Mix_GetError() + "; it stays silent.");
    }
    _chunks.emplace(key, chunk);
    return chunk;
}

MixerAudio::Stream& MixerAudio::MusicOf(const std::string& key, const ClipSource* clip) {
    if (auto it = _music.find(key); it != _music.end()) {
        Stream& s = it->second;
        // The zero wait only polls, so a long decode never blocks the player here.
        if (!s.Ready && s.Job.valid() && s.Job.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            // Moving the result moves the vector's buffer without copying it, so the address the
            // stream was given for its bytes stays valid.
            s.Result = s.Job.get();
            s.Ready = true;
            if (!s.Result.Music)
                Warn("Music \"" + key + "\" does not load: " + s.Result.Error + "; it stays silent.");
        }
        return s;
    }
    // References into a std::map survive later insertions, so callers may hold this one while
    // other streams are added.
    Stream& s = _music[key];
    if (!clip || !clip->Listed) {
        s.Ready = true;  // not listed: silent, warned once by the catalogue
        return s;
    }
    // The worker reads only what it is given (see ClipSource).
    std::optional<Render::ToneSpec> tone = clip->Tone;
    const std::vector<uint8_t>* read = clip->Read;
    std::string file = clip->File;
    // The future is kept in the map because the destructor of a future from std::async would wait
    // for the job.
    s.Job = std::async(std::launch::async, [tone, read, file = std::move(file)]() {
        Made m;
        if (tone) m.Bytes = Render::MakeToneWav(*tone);
        const std::vector<uint8_t>* bytes = tone ? &m.Bytes : read;
        if (bytes && !bytes->empty())
            m.Music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        else if (Loadable(file))
            m.Music = Mix_LoadMUS(file.c_str());
        // The error is read on the worker, since SDL keeps it per thread, and before the cleanup
        // that frees it.
        if (!m.Music) m.Error = Mix_GetError();
        SDL_TLSCleanup();
        return m;
    });
    return s;
}

void MixerAudio::StartMusic(Mix_Music* music, float volume) {
    // The volume is set before the start so that the first samples are not heard at the previous
    // level. The -1 loops without end.
    Mix_VolumeMusic(_playerMuted ? 0 : MixerVolume(volume));
    if (Mix_PlayMusic(music, -1) == 0) ++_musicStarts;
}

void MixerAudio::HandOver() {
    if (_pending.Clip.empty()) return;
    // No clip source is needed: the request became pending only after MusicOf had made this entry.
    Stream& s = MusicOf(_pending.Clip, nullptr);
    if (!s.Ready) return;
    // The request is taken and reset before the load result is checked, so a stream that failed is
    // not asked for at every drain.
    const PendingMusic asked = std::exchange(_pending, PendingMusic{});
    _musicPending.store(false);
    if (!s.Result.Music) return;
    StartMusic(s.Result.Music, asked.Volume);
    // A pause that came while the stream was being made takes effect now, leaving it started and
    // ready for UnPause.
    if (asked.Paused) Mix_PauseMusic();
}

int32_t MixerAudio::FreeChannel() {
    int32_t oldest = 0;
    for (int32_t c = 0; c < MixerChannels; ++c) {
        if (!Mix_Playing(c)) return c;
        // Started comes from a growing counter, so the smallest is the oldest: with 5, 3 and 9 on
        // three busy channels, the second is stopped.
        if (_channels[static_cast<size_t>(c)].Started < _channels[static_cast<size_t>(oldest)].Started) oldest = c;
    }
    Mix_HaltChannel(oldest);
    return oldest;
}

void MixerAudio::ForEachChannelOf(const std::string& source, bool includeOneShots, void (*action)(int)) {
    for (int32_t c = 0; c < MixerChannels; ++c) {
        const ChannelUse& use = _channels[static_cast<size_t>(c)];
        // A channel's record stays after its clip ends, so Mix_Playing is checked to skip finished
        // ones.
        if (use.Source == source && (includeOneShots || !use.OneShot) && Mix_Playing(c)) action(c);
    }
}

void MixerAudio::PlayEffect(const AudioEvent& e, const ClipSource& clip, bool oneShot) {
    Mix_Chunk* chunk = ChunkOf(e.Clip, clip);
    if (!chunk) return;
    const int32_t c = FreeChannel();
    Mix_Volume(c, _playerMuted ? 0 : MixerVolume(e.Volume));
    if (Mix_PlayChannel(c, chunk, e.Loop ? -1 : 0) < 0) return;
    // Recorded only after a successful start; ++_clock makes the first stamp 1, above the 0 of
    // channels never used.
    _channels[static_cast<size_t>(c)] = ChannelUse{e.Source, ++_clock, oneShot};
    ++_effects;
}

void MixerAudio::Submitted(const AudioEvent& e, const ClipSource& clip) {
    // Decided before the switch, as the cases below change or clear _musicSource.
    const bool isMusic = !_musicSource.empty() && e.Source == _musicSource;
    switch (e.Action) {
        case AudioAction::Play:
            if (e.Loop) {
                Stream& m = MusicOf(e.Clip, &clip);
                if (m.Ready && !m.Result.Music) return;
                _musicSource = e.Source;
                _musicVolume = e.Volume;
                // A newer request replaces any pending one, so an older stream that finishes later
                // is not started.
                _pending = PendingMusic{};
                _musicPending.store(false);
                if (m.Ready) {
                    StartMusic(m.Result.Music, e.Volume);
                } else {
                    _pending = PendingMusic{e.Clip, e.Volume, false};  // what plays now goes on until then
                    _musicPending.store(true);
                }
                return;
            }
            // Playing again restarts the source's own clip; its one-shots go on.
            ForEachChannelOf(e.Source, false, [](int c) { Mix_HaltChannel(c); });
            if (isMusic) {
                Mix_HaltMusic();
                _musicSource.clear();
                _pending = PendingMusic{};
                _musicPending.store(false);
            }
            PlayEffect(e, clip, false);
            return;
        case AudioAction::PlayOneShot: PlayEffect(e, clip, true); return;
        case AudioAction::Stop:
            if (isMusic) {
                Mix_HaltMusic();
                _musicSource.clear();
                _pending = PendingMusic{};
                _musicPending.store(false);
            }
            ForEachChannelOf(e.Source, false, [](int c) { Mix_HaltChannel(c); });
            return;
        case AudioAction::Pause:
            if (isMusic) {
                Mix_PauseMusic();
                // The flag matters only while a clip is pending; HandOver returns early when Clip
                // is empty.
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

}  // namespace Platform::Desktop
