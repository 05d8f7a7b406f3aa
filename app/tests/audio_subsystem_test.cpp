// The audio module on the engine's headless recording output, with its clips
// from a sound catalogue: one music track at a time, one-shot sounds that go
// after their clip, loops by name, the two stored switches, and clip names
// that lead nowhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AudioSubSystem.h"
#include "app/Host.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/DezTree.h"
#include "platform/engine/Engine.h"
#include "platform/render/Catalogues.h"
#include "platform/services/ServiceSet.h"
#include "registry/AppPrefs.h"
#include "registry/Rexes.h"

using Platform::AudioAction;
using Platform::AudioEvent;
using Platform::AudioSource;
using Platform::LogType;
using Tessil::String;
using Varnik::App::AudioSubSystem;
using Varnik::Client::AppPrefs;
using Varnik::Client::Rexes;

namespace {

// Clip lengths: the UI sounds 40 ms, the music 2 s, the loops 500 ms.
std::string Manifest() {
    // Builds the catalogue as JSON text in which each sound is a generated tone, for example
    // "Audio2/UI_Click": {"tone": {"hz": 440, "ms": 40}}.
    std::string sounds;
    auto add = [&](const std::string& key, int ms) {
        // The comma goes in front of each entry but the first, so the list has none left over at
        // its end.
        if (!sounds.empty()) sounds += ",";
        sounds += "\"" + key + "\": {\"tone\": {\"hz\": 440, \"ms\": " + std::to_string(ms) + "}}";
    };
    for (int i = 1; i <= 4; ++i) {
        add("Music/Music_UI" + std::to_string(i), 2000);
        add("Music/Music_Game" + std::to_string(i), 2000);
    }
    for (const char* s : {"UI_Click", "UI_ItemRewardSmall", "UI_ItemRewardMid", "UI_ItemRewardBig"})
        add(std::string("Audio2/") + s, 40);
    add("Audio2/UI_ScoreCounting", 500);
    add("Audio2/Game_PieceInitialize", 500);
    return "{\"sounds\": {" + sounds + "}}";
}

// The real audio module on a host with an engine stepped by hand. Tests fire the registry's
// actions, then read the engine's event log, the live sources and the clip paths that were asked
// for.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        auto services = Platform::Services::ServiceSet::InMemory();
        // The two switches live in static preferences, so each test starts from a fresh in-memory
        // set.
        AppPrefs::Install(services.Preferences, services.Paths);
        // The manifest names tones and no files, so the folder given here does not have to exist.
        catalogue.LoadManifest(Manifest(), "sounds.json", "/nonexistent");
        engine = std::make_unique<Platform::Engine>();
        // A fixed seed makes the random tracks the same in each run of the test.
        engine->Random().Seed(7);
        engine->Scenes().Register("Other", [](Platform::Engine&) {});
        // Keeps the text of errors alone, so the tests can compare the list exactly without
        // warnings in between.
        engine->App().LogMessageReceived.Add([this](const std::string& message, const std::string&, LogType type) {
            if (type == LogType::Error) errors.push_back(message);
        });
        // The module gets its clips through this function. The path is noted before the lookup, so
        // paths that lead nowhere are recorded too.
        audio = host.Add<AudioSubSystem>([this](std::string_view path) {
            lookups.emplace_back(path);
            return catalogue.MakeClip(path);
        });
    }
    // The host stops while the engine is still alive, so the module can still reach its sources.
    // The engine must also go here: lookups and errors are declared after it and would otherwise
    // be destroyed first, while its log callback still writes to errors.
    ~AudioTest() override {
        host.Stop();
        audio.reset();
        engine.reset();
        host.Teardown();
    }

    // Frames of 20 ms for about that long.
    void Frames(float seconds) {
        // Rounded, because a float quotient just below a whole number would lose a frame if cut
        // off. 0.1 s gives 5 frames and 0.46 s gives 23.
        const long n = std::lround(seconds / 0.02f);
        for (long i = 0; i < n; ++i) engine->Step(0.02f);
    }
    // A reference to the engine's growing log, not a copy; a test clears it to look at one stretch
    // alone.
    const std::vector<AudioEvent>& Events() { return engine->Audio().Events(); }
    // "Play music Music/Music_UI1", "Stop sound Audio2/UI_Click", ...
    std::vector<std::string> Trace() {
        // Turns the events into short text in the order they happened. Music is told from sound by
        // the name of the source's object, so an action other than play or stop shows up as
        // "Other" and fails a comparison.
        std::vector<std::string> out;
        for (const auto& e : Events()) {
            std::string what = e.Action == AudioAction::Play ? "Play" : e.Action == AudioAction::Stop ? "Stop" : "Other";
            out.push_back(what + (e.Source == "BgMusic" ? " music " : " sound ") + e.Clip);
        }
        return out;
    }
    // Sources that exist but are silent, such as a finished one-shot waiting to go, are left out;
    // Sources counts those as well.
    std::vector<std::shared_ptr<AudioSource>> Playing() {
        std::vector<std::shared_ptr<AudioSource>> out;
        for (auto& s : engine->FindObjectsOfType<AudioSource>())
            if (s->IsPlaying()) out.push_back(s);
        return out;
    }
    std::size_t Sources() { return engine->FindObjectsOfType<AudioSource>().size(); }
    // Empty when there is no track or the track has no clip, so it can be compared without a check
    // first.
    std::string MusicClip() {
        auto source = audio->Music().Source();
        return source && source->Clip ? source->Clip->Key : std::string();
    }

    Varnik::App::Host host;
    Platform::Render::SoundCatalogue catalogue;
    std::unique_ptr<Platform::Engine> engine;
    std::shared_ptr<AudioSubSystem> audio;
    // The paths in the order they were asked for; a test clears them to prove that a step looked
    // nothing up.
    std::vector<std::string> lookups;
    std::vector<std::string> errors;
};

TEST_F(AudioTest, OneMusicTrackPlaysAtATimeOnItsOwnObject) {
    Rexes::PlayBGMLoop().Invoke(String("Music_UI2"));
    // Taken before the next track starts, since Source gives whichever track is current.
    auto first = audio->Music().Source();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Owner()->NameText(), "BgMusic");
    EXPECT_TRUE(first->Loop);
    EXPECT_FLOAT_EQ(first->Volume, 0.5f);
    EXPECT_TRUE(audio->Music().Isplaying());

    Rexes::PlayBGMOnce().Invoke(String("Music_Game1"));
    // The old track stops before the new one starts, so two are not heard together even for a
    // moment.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Play music Music/Music_UI2", "Stop music Music/Music_UI2",
                                                 "Play music Music/Music_Game1"}));
    EXPECT_FALSE(audio->Music().Source()->Loop);
    // Five frames give the replaced object time to go, since the count below is of objects and not
    // of what plays.
    Frames(0.1f);
    // The previous track's object is gone: one music source is left.
    EXPECT_EQ(Sources(), 1u);
    EXPECT_EQ(engine->Find("BgMusic")->GetComponent<AudioSource>(), audio->Music().Source());
}

// Switching music off keeps the current track, and switching it on plays that one again, whatever
// was asked for in between.
TEST_F(AudioTest, MusicOffLoadsNothingStopsNothingAndOnRestartsTheKeptTrackLooping) {
    Rexes::PlayBGMOnce().Invoke(String("Music_UI1"));
    // Setting the value does two things: it stores the preference and stops the track. Both are
    // checked below.
    Rexes::BGMEnabled().Value(false);
    EXPECT_FALSE(AppPrefs::EnableBGM());
    EXPECT_FALSE(Rexes::BGMEnabled().Value());
    EXPECT_FALSE(audio->Music().Isplaying());
    ASSERT_TRUE(audio->Music().Source());  // stopped, kept

    lookups.clear();
    engine->Audio().ClearEvents();
    // Three different ways to start music, by name, by draw and by id, all have to respect the
    // switch.
    Rexes::PlayBGMLoop().Invoke(String("Music_Game2"));
    Rexes::PlayBGM_MainUI().Invoke();
    Rexes::PlayBGM_Game_Id().Invoke(3);
    // The switch is looked at before the clip is, so music that will not be heard costs no lookup.
    EXPECT_TRUE(lookups.empty());
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(MusicClip(), "Music/Music_UI1");

    Rexes::BGMEnabled().Value(true);
    EXPECT_TRUE(AppPrefs::EnableBGM());
    EXPECT_EQ(Trace(), std::vector<std::string>{"Play music Music/Music_UI1"});
    // The track began as a single play and comes back as a loop.
    EXPECT_TRUE(audio->Music().Source()->Loop);
    // It starts from the beginning, not from where it was stopped.
    EXPECT_FLOAT_EQ(audio->Music().Source()->PlayTime(), 0.0f);
}

TEST_F(AudioTest, StopAllBgmLeavesNoTrackToTurnOnAgain) {
    Rexes::PlayBGMLoop().Invoke(String("Music_UI3"));
    Rexes::StopAllBgm().Invoke();
    // Unlike the switch, this lets go of the track, so there is nothing left for the switch to
    // restart.
    EXPECT_FALSE(audio->Music().Source());
    // Sets the value it already has; even then no music may come back.
    Rexes::BGMEnabled().Value(true);
    Frames(0.1f);
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(Sources(), 0u);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Play music Music/Music_UI3", "Stop music Music/Music_UI3"}));
}

TEST_F(AudioTest, GameTracksByIdAndByDraw) {
    struct Case {
        int32_t Id;
        const char* Clip;
    };
    // Ids from 1 to 4 name their track and larger ones end at 4. The largest int32 is there to
    // show that the limit holds without overflow.
    for (const Case& c : {Case{1, "Music/Music_Game1"}, Case{3, "Music/Music_Game3"}, Case{4, "Music/Music_Game4"},
                          Case{7, "Music/Music_Game4"}, Case{2147483647, "Music/Music_Game4"}}) {
        Rexes::PlayBGM_Game_Id().Invoke(c.Id);
        EXPECT_EQ(MusicClip(), c.Clip) << c.Id;
    }
    // Below 1, and without an id, the track is drawn from 1 to 3: never 4.
    std::set<std::string> drawnGame, drawnUi;
    for (int i = 0; i < 60; ++i) {
        // Even rounds ask for 0 and odd ones for -5, so both zero and a negative id take the path
        // of the draw.
        Rexes::PlayBGM_Game_Id().Invoke(i % 2 == 0 ? 0 : -5);
        drawnGame.insert(MusicClip());
        Rexes::PlayBGM_Game().Invoke();
        drawnGame.insert(MusicClip());
        Rexes::PlayBGM_MainUI().Invoke();
        drawnUi.insert(MusicClip());
    }
    // Comparing whole sets checks two things: each of the three tracks came up at least once, and
    // track 4 did not.
    EXPECT_EQ(drawnGame, (std::set<std::string>{"Music/Music_Game1", "Music/Music_Game2", "Music/Music_Game3"}));
    EXPECT_EQ(drawnUi, (std::set<std::string>{"Music/Music_UI1", "Music/Music_UI2", "Music/Music_UI3", "Music/Music_UI4"}));

    // The draws come from the engine's source: the same seed, the same tracks.
    auto draws = [&] {
        // Seeded anew on each call, so the earlier draws do not matter, nor does the order in
        // which the two calls below are evaluated.
        engine->Random().Seed(11);
        std::vector<std::string> out;
        for (int i = 0; i < 8; ++i) {
            Rexes::PlayBGM_Game_Id().Invoke(0);
            out.push_back(MusicClip());
        }
        return out;
    };
    EXPECT_EQ(draws(), draws());
}

// A track and a loop are running first, so the test can also show that a bad name does not disturb
// what plays.
TEST_F(AudioTest, ClipNamesThatLeadNowhereAreMissingAndLogged) {
    Rexes::PlayBGMLoop().Invoke(String("Music_UI1"));
    Rexes::PlaySoundLoop().Invoke(String("UI_ScoreCounting"));
    engine->Audio().ClearEvents();
    // Names out of scripts and data: nothing outside the audio folders is found.
    for (const char* name : {"Nope", "../../x", "../Audio2/UI_Click", "./Music_UI1", "Music_UI1/..", "", "/etc/passwd",
                             "..\\Audio2\\UI_Click"}) {
        errors.clear();
        // Each name is tried as music and as a sound. Each try logs its own message, music first,
        // with the name exactly as it was given.
        Rexes::PlayBGMLoop().Invoke(String(name));
        Rexes::PlaySound().Invoke(String(name));
        EXPECT_EQ(errors, (std::vector<std::string>{std::string("missing music: ") + name,
                                                    std::string("miss audio: ") + name}))
            << name;
    }
    // The name is put behind its folder as it stands, without being resolved, and the catalogue
    // then finds nothing under that path.
    EXPECT_EQ(std::count(lookups.begin(), lookups.end(), "Music/../../x"), 1);
    // The track plays on; nothing new started.
    EXPECT_TRUE(Events().empty());
    // A clip is looked for before the current track is stopped, so a missing one leaves the old
    // track playing.
    EXPECT_EQ(MusicClip(), "Music/Music_UI1");
    EXPECT_TRUE(audio->Music().Isplaying());

    // A loop of a missing clip is silent and not reported.
    errors.clear();
    // A missing clip still gives a source, just one without a clip. No source at all is the answer
    // when sound is switched off.
    auto mute = audio->Sounds().PlayLoop("../Music/Music_UI1");
    ASSERT_TRUE(mute);
    EXPECT_FALSE(mute->Clip);
    EXPECT_FALSE(mute->IsPlaying());
    EXPECT_TRUE(errors.empty());
}

TEST_F(AudioTest, PlaySoundStopsItsLastInstanceAndOverlapKeepsBoth) {
    Rexes::PlaySound().Invoke(String("UI_ItemRewardBig"));
    // Fetched before the second play, after which the last instance would be the new one.
    auto first = audio->Sounds().LastSound("UI_ItemRewardBig");
    Rexes::PlaySound().Invoke(String("UI_ItemRewardBig"));
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(Playing().size(), 1u);
    // The same clip stops its earlier instance first, so quick repeats do not add up in loudness.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Play sound Audio2/UI_ItemRewardBig", "Stop sound Audio2/UI_ItemRewardBig",
                                                 "Play sound Audio2/UI_ItemRewardBig"}));

    engine->Audio().ClearEvents();
    Rexes::PlaySoundOverlap().Invoke(String("UI_ItemRewardMid"));
    Rexes::PlaySoundOverlap().Invoke(String("UI_ItemRewardMid"));
    // One reward sound from above and the two overlapping ones make 3. No frame is stepped in
    // between, so none of the 40 ms clips has run out.
    EXPECT_EQ(Playing().size(), 3u);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Play sound Audio2/UI_ItemRewardMid", "Play sound Audio2/UI_ItemRewardMid"}));
    // Unnamed objects, not the music's.
    for (const auto& s : Playing()) EXPECT_EQ(s->Owner()->NameText(), "");
}

TEST_F(AudioTest, AOneShotObjectGoesAfterItsClipAndAMomentMore) {
    Rexes::PlayClick().Invoke();  // 40 ms: the object lives 140 ms
    EXPECT_EQ(Trace(), std::vector<std::string>{"Play sound Audio2/UI_Click"});
    // Six frames, 120 ms: the clip is over but the object's 140 ms are not.
    Frames(0.12f);
    EXPECT_EQ(Sources(), 1u);
    // Eight frames in all, 160 ms, are past the 140 ms, so the object is gone.
    Frames(0.04f);
    EXPECT_EQ(Sources(), 0u);

    // Delayed: silent for the delay, gone after clip + delay + 0.1 s.
    auto clip = catalogue.MakeClip("Audio2/UI_ItemRewardSmall");
    engine->Audio().ClearEvents();
    // The object's life is 40 ms of clip, 500 ms of delay and 100 ms more, 640 ms in all. The
    // frames below look at it at 460, 520, 560 and 680 ms.
    audio->Sounds().Play(clip, 0.5f, false);
    Frames(0.46f);
    EXPECT_TRUE(Events().empty());
    Frames(0.06f);
    EXPECT_EQ(Trace(), std::vector<std::string>{"Play sound Audio2/UI_ItemRewardSmall"});
    Frames(0.04f);
    // At 560 ms the clip has ended but the object is still there; without the delay in its
    // lifetime it would have gone long before.
    EXPECT_EQ(Sources(), 1u);
    // Another 120 ms make 680 ms, past the 640 ms.
    Frames(0.12f);
    EXPECT_EQ(Sources(), 0u);
}

TEST_F(AudioTest, ALoopByNameIsNotRestartedAndStopsByName) {
    auto loop = audio->Sounds().PlayLoop("UI_ScoreCounting");
    Frames(0.1f);
    Rexes::PlaySoundLoop().Invoke(String("UI_ScoreCounting"));
    EXPECT_EQ(audio->Sounds().Loop("UI_ScoreCounting"), loop);
    // The loop had played 100 ms before the second request; a restart would have put the time back
    // to 0.
    EXPECT_GT(loop->PlayTime(), 0.05f);
    EXPECT_EQ(Trace(), std::vector<std::string>{"Play sound Audio2/UI_ScoreCounting"});
    EXPECT_TRUE(loop->Loop);
    // The clip lasts 500 ms, so it has come round at least twice by now.
    Frames(1.0f);  // longer than its clip
    EXPECT_TRUE(loop->IsPlaying());

    Rexes::StopSoundLoop().Invoke(String("UI_ScoreCounting"));
    // Two frames are enough here: a stopped loop does not wait the extra moment that a one-shot
    // does.
    Frames(0.04f);
    EXPECT_EQ(Sources(), 0u);
    EXPECT_EQ(Trace().back(), "Stop sound Audio2/UI_ScoreCounting");
    // The name is forgotten with the stop, which is what lets the next request start a new loop.
    EXPECT_FALSE(audio->Sounds().Loop("UI_ScoreCounting"));
    Rexes::PlaySoundLoop().Invoke(String("UI_ScoreCounting"));
    EXPECT_EQ(Playing().size(), 1u);
}

// Sources belong to the scene that was active when they started, music included, so the module
// must not trust what it noted down before a scene change.
TEST_F(AudioTest, LoopsAndTracksEndWithTheirSceneAndALoopStartsAnewAfterIt) {
    Rexes::PlayBGMLoop().Invoke(String("Music_Game1"));
    Rexes::PlaySoundLoop().Invoke(String("Game_PieceInitialize"));
    engine->Scenes().LoadScene("Other");
    Frames(0.04f);
    EXPECT_EQ(Sources(), 0u);
    // The track's object went with its scene, so the module reports no source rather than a dead
    // one.
    EXPECT_FALSE(audio->Music().Source());
    // The new scene starts its own sounds; the name of a loop that ended with
    // the old scene does not keep it silent.
    Rexes::PlaySoundLoop().Invoke(String("Game_PieceInitialize"));
    // A loop counts as running while its source is alive, not while its name is known.
    EXPECT_EQ(Playing().size(), 1u);
    Rexes::PlayBGMLoop().Invoke(String("Music_Game2"));
    EXPECT_EQ(Playing().size(), 2u);
}

TEST_F(AudioTest, TheSoundSwitchStopsEverySoundWhicheverItsValue) {
    // Even setting the switch to true, the value it already has, silences the sounds that are
    // playing.
    for (const bool value : {true, false}) {
        // Written straight to the preferences, which turns sound on for the round without going
        // through the switch under test.
        AppPrefs::EnableSound(true);
        Rexes::PlaySoundOverlap().Invoke(String("UI_ItemRewardBig"));
        Rexes::PlaySoundLoop().Invoke(String("UI_ScoreCounting"));
        Rexes::PlayBGMLoop().Invoke(String("Music_UI4"));
        // The overlapping sound, the loop and the music: three sources, of which the switch must
        // stop two.
        ASSERT_EQ(Playing().size(), 3u);
        Rexes::SoundEnabled().Value(value);
        EXPECT_EQ(AppPrefs::EnableSound(), value);
        // Only the music plays on.
        ASSERT_EQ(Playing().size(), 1u) << value;
        EXPECT_EQ(Playing()[0]->Owner()->NameText(), "BgMusic");
        // Ten frames let the stopped objects go before the next round counts its sources.
        Frames(0.2f);
    }
    // Off: no sound, no loop, but the music.
    engine->Audio().ClearEvents();
    Rexes::PlaySound().Invoke(String("UI_Click"));
    Rexes::PlayClick().Invoke();
    Rexes::PlaySoundLoop().Invoke(String("UI_ScoreCounting"));
    // With sound off there is no source at all, so callers have to be ready for null.
    EXPECT_EQ(audio->Sounds().PlayLoop("UI_ScoreCounting"), nullptr);
    // The music has been playing since before the log was cleared, so it adds no event.
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Rexes::SoundEnabled().Value());
    // The computed value reads the stored switch.
    AppPrefs::EnableSound(true);
    // The preference was changed behind the switch's back, and the switch still gives the new
    // value, so it keeps no copy of its own.
    EXPECT_TRUE(Rexes::SoundEnabled().Value());
}

TEST_F(AudioTest, ARarityPlaysItsRewardSound) {
    using Varnik::Model::RareValue;
    struct Case {
        RareValue Rare;
        const char* Sound;
    };
    std::vector<std::string> fired;
    // Listens to the same action the module does, to show that a rarity is played by firing
    // PlaySound with a name and not by a way of its own.
    auto sub = Rexes::PlaySound().AddActionListener([&](String name) { fired.push_back(name.str()); });
    // The two highest rarities share the big sound. A value outside the named ones, here 9, falls
    // back to the small one.
    for (const Case& c : {Case{RareValue::Normal, "UI_ItemRewardSmall"}, Case{RareValue::Rare, "UI_ItemRewardMid"},
                          Case{RareValue::Epic, "UI_ItemRewardBig"}, Case{RareValue::Legend, "UI_ItemRewardBig"},
                          Case{static_cast<RareValue>(9), "UI_ItemRewardSmall"}}) {
        // 200 ms is longer than the 140 ms life of the sound. Legend repeats Epic's clip, so an
        // instance still playing would put a stop into the trace.
        Frames(0.2f);  // the previous sound is over
        fired.clear();
        engine->Audio().ClearEvents();
        Rexes::PlayRare().Invoke(c.Rare);
        EXPECT_EQ(fired, std::vector<std::string>{c.Sound});
        EXPECT_EQ(Trace(), std::vector<std::string>{std::string("Play sound Audio2/") + c.Sound});
    }
    // The listener writes to a local by reference, so it is removed before that local goes.
    sub->Dispose();
}

}  // namespace
