// Sound through SDL2_mixer on SDL's dummy audio driver (a device that plays
// into nothing), and with no usable driver at all.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/desktop/MixerAudio.h"
#include "platform/engine/Audio.h"

namespace Platform::Desktop {
namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        sounds.LoadManifest(R"({"sounds": {
            "Audio2/Click": {"tone": {"hz": 1000, "ms": 300, "wave": "square"}},
            "Music/Main": {"tone": {"hz": 220, "ms": 500, "wave": "sine"}}
        }})",
                            "sounds.json", ".");
    }
    AudioEvent Event(AudioAction action, const std::string& source, const std::string& clip, bool loop = false) {
        return AudioEvent{0, source, clip, action, 1.0f, loop};
    }
    // Drains until the music asked for is handed over (a few seconds at most).
    static bool HandedOver(MixerAudio& audio) {
        AudioOutput none;
        for (int i = 0; i < 500 && audio.MusicPending(); ++i) {
            SDL_Delay(10);
            audio.Drain(none);
        }
        return !audio.MusicPending();
    }
    Render::SoundCatalogue sounds;
};

// The music's stream is made on a worker: asking for it returns at once and
// starts nothing; a later drain starts it. A stop before then cancels the
// start, a pause makes it start paused, and a stream made once starts at
// once the next time.
TEST_F(AudioTest, MusicIsMadeOffTheFrameAndStartedByALaterDrain) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MixerAudio audio(sounds);
    ASSERT_TRUE(audio.Open()) << audio.Warning();
    AudioOutput none;
    audio.Submit(Event(AudioAction::Play, "Bgm", "Music/Main", true));
    EXPECT_TRUE(audio.MusicPending());
    EXPECT_EQ(audio.MusicStarted(), 0);
    EXPECT_FALSE(Mix_PlayingMusic());
    ASSERT_TRUE(HandedOver(audio));
    EXPECT_EQ(audio.MusicStarted(), 1);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(Mix_PausedMusic());

    audio.Submit(Event(AudioAction::Stop, "Bgm", "Music/Main"));
    EXPECT_FALSE(Mix_PlayingMusic());
    audio.Submit(Event(AudioAction::Play, "Bgm", "Music/Main", true));
    EXPECT_FALSE(audio.MusicPending()) << "made before: started at once";
    EXPECT_EQ(audio.MusicStarted(), 2);
    audio.Submit(Event(AudioAction::Stop, "Bgm", "Music/Main"));

    // Stopped while it is made: it never starts.
    sounds.LoadManifest(R"({"sounds": {"Music/Other": {"tone": {"hz": 330, "ms": 400}},
                                      "Music/Third": {"tone": {"hz": 440, "ms": 400}}}})",
                        "more.json", ".");
    audio.Submit(Event(AudioAction::Play, "Bgm", "Music/Other", true));
    audio.Submit(Event(AudioAction::Stop, "Bgm", "Music/Other"));
    EXPECT_FALSE(audio.MusicPending());
    for (int i = 0; i < 30; ++i) {
        SDL_Delay(10);
        audio.Drain(none);
    }
    EXPECT_EQ(audio.MusicStarted(), 2);
    EXPECT_FALSE(Mix_PlayingMusic());

    // Paused while it is made: it starts paused, and goes on when unpaused.
    audio.Submit(Event(AudioAction::Play, "Bgm", "Music/Third", true));
    audio.Submit(Event(AudioAction::Pause, "Bgm", "Music/Third"));
    ASSERT_TRUE(HandedOver(audio));
    EXPECT_EQ(audio.MusicStarted(), 3);
    EXPECT_TRUE(Mix_PausedMusic());
    audio.Submit(Event(AudioAction::UnPause, "Bgm", "Music/Third"));
    EXPECT_FALSE(Mix_PausedMusic());
    audio.Submit(Event(AudioAction::Stop, "Bgm", "Music/Third"));
}

// An effect's tone is decoded into its chunk once; the catalogue lets its
// bytes go then, and plays it again from the chunk.
TEST_F(AudioTest, AnEffectsToneIsHeldOnceDecoded) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MixerAudio audio(sounds);
    ASSERT_TRUE(audio.Open()) << audio.Warning();
    const Render::SoundEntry* click = sounds.Find("Audio2/Click");
    ASSERT_NE(click, nullptr);
    audio.Submit(Event(AudioAction::PlayOneShot, "S", "Audio2/Click"));
    audio.Submit(Event(AudioAction::PlayOneShot, "S", "Audio2/Click"));
    EXPECT_EQ(audio.EffectsPlayed(), 2);
    EXPECT_EQ(click->HeldBytes(), 0u);
    // Made again on asking, the same bytes.
    EXPECT_EQ(click->Wav(), Render::MakeToneWav(*click->Tone));
}

TEST_F(AudioTest, EffectsReachTheMixerAndTheOldestMakesRoom) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MixerAudio audio(sounds);
    ASSERT_TRUE(audio.Open()) << audio.Warning();
    // The engine's sources land in its output; the window drains it.
    Engine engine;
    auto o = engine.CreateObject("Speaker");
    auto src = o->AddComponent<AudioSource>();
    src->PlayOnAwake = false;
    engine.Step(0.02f);
    src->PlayOneShot(std::make_shared<AudioClip>("Audio2/Click", 0.3f));
    engine.Step(0.02f);
    audio.Drain(engine.Audio());
    EXPECT_TRUE(engine.Audio().Events().empty());
    audio.Settle();
    EXPECT_EQ(audio.EffectsPlayed(), 1);
    // All 16 channels busy: the 17th and 18th still play.
    for (int i = 0; i < 17; ++i) audio.Submit(Event(AudioAction::PlayOneShot, "S" + std::to_string(i), "Audio2/Click"));
    EXPECT_EQ(audio.EffectsPlayed(), 18);
    EXPECT_EQ(Mix_Playing(-1), MixerChannels);
    // A looping source is the music; stopping it stops the stream.
    audio.Submit(Event(AudioAction::Play, "Bgm", "Music/Main", true));
    ASSERT_TRUE(HandedOver(audio));
    EXPECT_EQ(audio.MusicStarted(), 1);
    EXPECT_TRUE(Mix_PlayingMusic());
    audio.Submit(Event(AudioAction::Stop, "Bgm", "Music/Main"));
    EXPECT_FALSE(Mix_PlayingMusic());
    // A clip nobody listed stays silent.
    audio.Submit(Event(AudioAction::PlayOneShot, "S", "Audio2/Nothing"));
    EXPECT_EQ(audio.EffectsPlayed(), 18);
}

// A drain hands the frame's events to the player and returns; the player
// plays them in the order asked, muted when the mute came first, and the
// catalogue's tones are never made into bytes it holds.
TEST_F(AudioTest, ADrainHandsItsEventsOverInOrder) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MixerAudio audio(sounds);
    ASSERT_TRUE(audio.Open()) << audio.Warning();
    AudioOutput out;
    out.Submit(Event(AudioAction::Play, "A", "Audio2/Click"));
    out.Submit(Event(AudioAction::Stop, "A", "Audio2/Click"));
    out.Submit(Event(AudioAction::Play, "B", "Audio2/Click"));
    audio.Drain(out);
    EXPECT_TRUE(out.Events().empty());
    audio.Settle();
    EXPECT_EQ(audio.EffectsPlayed(), 2);
    EXPECT_EQ(Mix_Playing(-1), 1) << "A was stopped after it started; B plays";
    EXPECT_EQ(sounds.Find("Audio2/Click")->HeldBytes(), 0u);

    audio.SetMuted(true);
    out.Submit(Event(AudioAction::PlayOneShot, "C", "Audio2/Click"));
    audio.Drain(out);
    audio.Settle();
    EXPECT_EQ(audio.EffectsPlayed(), 3);
    for (int c = 0; c < MixerChannels; ++c) {
        if (Mix_Playing(c)) {
            EXPECT_EQ(Mix_Volume(c, -1), 0) << "channel " << c;
        }
    }
    EXPECT_TRUE(audio.Muted());
}

// Events still on their way when the player goes are dropped, without a wait
// for them or a fault.
TEST_F(AudioTest, GoingWithEventsHandedOverIsSafe) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (int round = 0; round < 3; ++round) {
        MixerAudio audio(sounds);
        ASSERT_TRUE(audio.Open()) << audio.Warning();
        AudioOutput out;
        for (int i = 0; i < 40; ++i) out.Submit(Event(AudioAction::PlayOneShot, "S" + std::to_string(i), "Audio2/Click"));
        out.Submit(Event(AudioAction::Play, "Bgm", "Music/Main", true));
        audio.Drain(out);
    }
}

TEST_F(AudioTest, NoDeviceIsSilenceWithOneWarning) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    MixerAudio audio(sounds);
    EXPECT_FALSE(audio.Open());
    EXPECT_FALSE(audio.Warning().empty());
    EXPECT_FALSE(audio.Open());  // no second attempt, no second warning
    audio.Submit(Event(AudioAction::PlayOneShot, "S", "Audio2/Click"));
    audio.Submit(Event(AudioAction::Play, "Bgm", "Music/Main", true));
    EXPECT_EQ(audio.EffectsPlayed(), 0);
    EXPECT_EQ(audio.MusicStarted(), 0);
}

}  // namespace
}  // namespace Platform::Desktop
