// The sample battle played in the game scene with the GUI layer: the views'
// hits and blasts go through the effect-actor player, the same way on every
// run, while the rules' result line and end state stay those of board_sim's
// run of the same battle (its expected output and its golden replay).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/DataStage.h"
#include "app/GuiTables.h"
#include "app/Host.h"
#include "framework/core/testing/CollectingDevice.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/RunResult.h"
#include "game/views/IEffectActorManager.h"
#include "game/views/scene/GameSceneRunner.h"
#include "gui/shell/EffectSceneLayer.h"
#include "gui/shell/EffectTemplates.h"
#include "gui/shell/LayoutLibrary.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"

namespace {

using namespace Varnik;

const std::string Content = VARNIK_SAMPLE_CONTENT;
// board_sim's frame for this battle.
constexpr float Dt = 1.0f / 60.0f;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The last result line ("{...}") of a run's output.
std::string LastResultLine(const std::string& text) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty() && line[0] == '{') last = line;
    return last;
}

// One spawned effect copy, seen by its play-on-wake sound: its template, the
// frame and whether it was muted (a projectile's own sound rule mutes its body).
using Spawn = std::tuple<std::string, int64_t, bool>;

struct Played {
    Views::GameSceneRunner::Result Result;
    std::vector<Spawn> Spawns;
    std::vector<std::string> Errors;
    bool PlayerFound = false;
};

// A batch's or an object's copy, or a projectile's body.
bool IsEffectTemplate(const std::string& name) {
    for (const auto& e : VarnikScripts::GuiComponent::EffectTemplateTable())
        if (name == e.Name || (e.Projectile && name == std::string(e.Name) + "_body")) return true;
    return false;
}

class EffectBattle : public ::testing::Test {
protected:
    static void SetUpTestSuite() { layouts = VarnikScripts::GuiComponent::LayoutLibrary::Load(Content, Varnik::App::ClientLayoutKinds()); }
    static void TearDownTestSuite() { layouts.reset(); }

    // One run's world: a host whose device keeps the log (the player's
    // misses are its errors) over the sample content.
    struct Hosted {
        std::shared_ptr<Tessil::Testing::CollectingDevice> device = std::make_shared<Tessil::Testing::CollectingDevice>();
        App::Host host{{device, nullptr}};
        Hosted() { App::DataStage::Load(Content); }
    };

    // The effect templates come from the sample's layouts, as in the program.
    static inline std::shared_ptr<const VarnikScripts::GuiComponent::LayoutLibrary> layouts;

    static Played Play(bool withLayer) {
        Played run;
        Hosted world;
        {
            Platform::Engine engine;
            engine.Random().Seed(11);
            engine.SetFixedDeltaTime(Dt);
            Views::SceneRunOptions o;
            o.Level = "Battle_1_1";
            o.Seed = 7;
            o.Dt = Dt;
            o.Setup = Views::MakeSceneScenarioReader().ReadFile(Content + "/scenarios/board_battle_won.json");
            if (withLayer) VarnikScripts::GuiComponent::AddGameSceneGuiLayer(o, layouts);
            Views::GameSceneRunner runner(engine);
            runner.Start(std::move(o));
            runner.Step(Dt);
            run.PlayerFound = static_cast<bool>(Views::IEffectActorManager::Global());
            runner.PlayToEnd();
            run.Result = runner.GetResult();
            run.Errors = world.device->Errors();
            for (const auto& e : engine.Audio().Events())
                if (e.Action == Platform::AudioAction::Play && IsEffectTemplate(e.Source))
                    run.Spawns.emplace_back(e.Source, e.Frame, e.Volume == 0);
        }
        return run;
    }
};

TEST_F(EffectBattle, TheViewsSpawnThroughThePlayerAlikeOnEveryRunAndTheRulesDoNotMove) {
    const Played first = Play(true);
    const Played second = Play(true);
    ASSERT_EQ(first.Result.Code, Game::RunExitOk) << first.Result.Failure;
    EXPECT_TRUE(first.PlayerFound);
    // The sample content defines every effect actor the battle asks for.
    EXPECT_EQ(first.Errors, std::vector<std::string>());
    EXPECT_FALSE(first.Spawns.empty());
    bool muted = false;
    for (const auto& s : first.Spawns) muted = muted || std::get<2>(s);
    EXPECT_TRUE(muted) << "no copy was a repeat of its frame";
    EXPECT_EQ(first.Spawns, second.Spawns);

    // board_sim's result line and digest of the same battle.
    EXPECT_EQ(Game::FormatRunResult(first.Result.Line),
              LastResultLine(Read(Content + "/scenarios/board_battle_won.expected")));
    const Game::GameFile golden = Game::ReadGameFile(Read(Content + "/replays/battle_won.game.json"));
    EXPECT_EQ(Game::DigestText(Game::Fnv1a64(first.Result.Dump)), Game::DigestText(golden.Summary.Digest));
    // And the run without the layer ends the same.
    const Played bare = Play(false);
    EXPECT_TRUE(bare.Spawns.empty());
    EXPECT_EQ(Game::FormatRunResult(bare.Result.Line), Game::FormatRunResult(first.Result.Line));
    EXPECT_EQ(bare.Result.Dump, first.Result.Dump);
}

}  // namespace

namespace {

// Every sample game played in the scene finds each effect actor its views ask
// for: the content defines them and the layer has their templates.
TEST_F(EffectBattle, EverySampleGameFindsTheEffectActorsItAsksFor) {
    struct Game {
        const char* scenario;
        const char* level;
        int32_t seed;
    } games[] = {{"board_win_Level_1_1.json", "Level_1_1", 1},    {"board_win_Level_1_2.json", "Level_1_2", 1},
                 {"board_win_Level_1_3.json", "Level_1_3", 1},    {"board_win_Level_1_4.json", "Level_1_4", 1},
                 {"board_battle_pet_skills.json", "Battle_1_1", 7}, {"board_battle_pets.json", "Battle_1_1", 7},
                 {"board_logics.json", "Level_Logics", 1},        {"board_close_area.json", "Level_CloseArea", 1}};
    for (const auto& g : games) {
        SCOPED_TRACE(g.scenario);
        Hosted world;
        {
            Platform::Engine engine;
            Views::SceneRunOptions o;
            o.Level = g.level;
            o.Seed = g.seed;
            o.Setup = Views::MakeSceneScenarioReader().ReadFile(Content + "/scenarios/" + g.scenario);
            VarnikScripts::GuiComponent::AddGameSceneGuiLayer(o, layouts);
            Views::GameSceneRunner runner(engine);
            runner.Start(std::move(o));
            runner.PlayToEnd();
            EXPECT_EQ(runner.GetResult().Code, Varnik::Game::RunExitOk) << runner.GetResult().Failure;
            EXPECT_EQ(world.device->Errors(), std::vector<std::string>());
        }
    }
}

}  // namespace
