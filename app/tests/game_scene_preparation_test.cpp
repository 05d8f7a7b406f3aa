// The game scene readied ahead of its load (its GUI layer's templates built
// in the frames before, one a frame) is the scene built without it: the same
// tree, its components made in the same order, and the same game played. A
// readying dropped for another scene leaves nothing of the game scene behind
// and starts over when the scene is asked for again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/DataStage.h"
#include "app/GameSceneSubSystem.h"
#include "app/GuiTables.h"
#include "app/Host.h"
#include "app/SceneMode.h"
#include "game/views/scene/GameSceneBuilder.h"
#include "game/views/scene/GameSceneRunner.h"
#include "gui/levels/MatchWindowsLayer.h"
#include "gui/shell/LayoutLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Templates.h"
#include "registry/Rexes.h"

namespace {

using Varnik::Views::GameSceneBuilder;
using Layouts = std::shared_ptr<const VarnikScripts::GuiComponent::LayoutLibrary>;

const std::string Sample = VARNIK_SOURCE_DIR "/content/sample";
const std::string WinScenario = Sample + "/scenarios/board_win_Level_1_1.json";

// The scene as built: every object depth first with its active flag and its
// components' types, then the components in the order they were made (the
// order they wake and start in).
struct SceneShape {
    std::vector<std::string> Tree, Made;
};

void Walk(const Platform::SceneObject& obj, const std::string& path, SceneShape& shape,
          std::vector<std::pair<uint64_t, std::string>>& made) {
    std::string line = path + (obj.ActiveSelf() ? "" : " (inactive)");
    for (const auto& c : obj.Components()) {
        line += ' ';
        line += typeid(*c).name();
        made.emplace_back(c->Serial(), path + ':' + typeid(*c).name());
    }
    shape.Tree.push_back(std::move(line));
    for (const auto& child : obj.Children()) Walk(*child, path + '/' + child->NameText(), shape, made);
}

SceneShape ShapeOf(const Platform::Engine& engine) {
    SceneShape shape;
    std::vector<std::pair<uint64_t, std::string>> made;
    for (const auto& root : engine.RootObjects()) Walk(*root, root->NameText(), shape, made);
    std::sort(made.begin(), made.end());
    for (auto& [serial, what] : made) shape.Made.push_back(std::move(what));
    return shape;
}

struct Played {
    SceneShape Shape;
    int Code = -1;
    Varnik::Game::GameOutcome Outcome = Varnik::Game::GameOutcome::Playing;
    std::string Dump;
};

class GameScenePreparation : public ::testing::Test {
protected:
    ~GameScenePreparation() override { Varnik::Client::Rexes::ResetForTests(); }

    // The content and its layouts, loaded under the host of the moment.
    void Load() {
        Varnik::App::DataStage::Load(Sample);
        layouts = VarnikScripts::GuiComponent::LayoutLibrary::Load(Sample, Varnik::App::ClientLayoutKinds());
    }

    // The sample's winning scenario in the client's scene, its GUI layer and
    // windows as the client adds them; `ready` runs on the engine first.
    Played Play(const std::function<void(Platform::Engine&)>& ready) {
        Varnik::App::Host host;
        Varnik::Client::Rexes::ApplicationStarted().Value(false);
        Load();
        Platform::Engine engine;
        Varnik::App::EngineQueueScope queue(engine);
        layouts->Register(engine);
        if (ready) ready(engine);
        if (HasFatalFailure()) return {};
        Varnik::Views::SceneRunOptions o;
        VarnikScripts::GuiComponent::AddMatchWindowsLayer(o, layouts);
        Varnik::App::AddGameSceneWindows(o, layouts);
        o.Level = "Level_1_1";
        o.Seed = 1;
        o.PieceBox = &Varnik::App::QuestPieceBox;
        o.Setup = Varnik::Views::MakeSceneScenarioReader().ReadFile(WinScenario);
        const float dt = o.Dt;
        Played p;
        {
            Varnik::Views::GameSceneRunner runner(engine);
            runner.Start(std::move(o));
            runner.Step(dt);
            p.Shape = ShapeOf(engine);
            runner.PlayToEnd();
            const auto& r = runner.GetResult();
            p.Code = r.Code;
            p.Outcome = r.Outcome;
            p.Dump = r.Dump;
        }
        return p;
    }

    // Readies the game scene with the client's preparation, a step a frame
    // (no clock), and counts the frames it took.
    static int ReadyAhead(Platform::Engine& engine) {
        auto& scenes = engine.Scenes();
        int frames = 0;
        while (!scenes.IsPrepared(GameSceneBuilder::SceneName) && frames < 1000) {
            engine.Step(0.02f);
            ++frames;
        }
        return frames;
    }

    static void RegisterClientScene(Platform::Engine& engine) {
        GameSceneBuilder::Register(engine);
        engine.Scenes().SetPreparation(GameSceneBuilder::SceneName,
                                       GameSceneBuilder::Preparation(Varnik::App::GameSceneLayerTemplates()));
    }

    Layouts layouts;
};

TEST_F(GameScenePreparation, TheLayersTemplatesAreAllTheLibrarysAndEachIsBuiltInAStepOfItsOwn) {
    const std::vector<std::string> paths = Varnik::App::GameSceneLayerTemplates();
    Varnik::App::Host host;
    Load();
    Platform::Engine engine;
    layouts->Register(engine);
    for (const auto& path : paths) EXPECT_TRUE(engine.Templates().Contains(path)) << path;
    RegisterClientScene(engine);
    engine.Scenes().Prepare(GameSceneBuilder::SceneName);
    EXPECT_EQ(ReadyAhead(engine), static_cast<int>(paths.size()));
    // Nothing of the scene is made: only templates, outside every scene.
    EXPECT_TRUE(engine.RootObjects().empty());
    for (const auto& path : paths) {
        const auto made = engine.Templates().TryGet(path);
        ASSERT_TRUE(made) << path;
        EXPECT_FALSE(made->InScene()) << path;
    }
}

TEST_F(GameScenePreparation, AReadiedSceneIsTheSceneBuiltAtItsLoadAndPlaysTheSame) {
    const Played cold = Play({});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(cold.Code, Varnik::Game::RunExitOk);
    ASSERT_EQ(cold.Outcome, Varnik::Game::GameOutcome::Win);
    ASSERT_FALSE(cold.Shape.Tree.empty());

    const int templates = static_cast<int>(Varnik::App::GameSceneLayerTemplates().size());
    // Readied, then let go half-way for another scene, which loads; asked
    // for again, the readying starts over and runs to its end.
    const Played ahead = Play([templates](Platform::Engine& engine) {
        auto& scenes = engine.Scenes();
        RegisterClientScene(engine);
        scenes.Register("Other", [](Platform::Engine& e) { e.CreateObject("OtherRoot"); });
        scenes.Prepare(GameSceneBuilder::SceneName);
        engine.Step(0.02f);
        engine.Step(0.02f);
        scenes.Prepare("Other");
        scenes.LoadScene("Other");
        engine.Step(0.02f);
        EXPECT_FALSE(scenes.IsPrepared(GameSceneBuilder::SceneName));
        ASSERT_EQ(engine.RootObjects().size(), 1u);
        EXPECT_EQ(engine.RootObjects()[0]->NameText(), "OtherRoot");
        scenes.Prepare(GameSceneBuilder::SceneName);
        EXPECT_EQ(ReadyAhead(engine), templates);
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ahead.Shape.Tree, cold.Shape.Tree);
    EXPECT_EQ(ahead.Shape.Made, cold.Shape.Made);
    EXPECT_EQ(ahead.Code, cold.Code);
    EXPECT_EQ(ahead.Outcome, cold.Outcome);
    EXPECT_EQ(ahead.Dump, cold.Dump);
}

}  // namespace
