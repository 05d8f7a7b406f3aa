// The composition root: a host plays the sample level, is torn down, and a
// second host in the same process plays it again to the same result line;
// after each teardown no registry holds anything of the world before.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppSubSystem.h"
#include "app/ConsoleDevice.h"
#include "app/DataStage.h"
#include "app/Host.h"
#include "app/ResourceVersionCache.h"
#include "app/SceneMode.h"
#include "client/VarnikClientGlobal.h"
#include "config/GameConfigInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Environment.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/DezTree.h"
#include "game/board/GamePlays.h"
#include "game/board/TazenBoard.h"
#include "game/views/RoutineHelper.h"
#include "gui/windows/ToolTips.h"
#include "model/definitions/PlayerConfig.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"

namespace {

using Tessil::Dez::Mapping::DezMapper;
using Tessil::Dez::VirtualDom::DezTree;
using Tessil::LudraDez::LudraDezApplication;
using Varnik::App::Host;

const std::string Sample = VARNIK_SOURCE_DIR "/content/sample";

// What one world left in the process-wide registries, held weakly so that
// holding it keeps nothing alive.
struct Remains {
    std::weak_ptr<DezTree> Tree;
    std::weak_ptr<DezMapper> Mapper;
    std::weak_ptr<LudraDezApplication> Application;

    static Remains Of() { return {DezTree::Global(), DezMapper::Global(), LudraDezApplication::Instance()}; }
};

// Every registry as a new process finds it, and nothing of `before` alive;
// `device` was the world's device.
void ExpectNothingOf(const Remains& before, const Tessil::Device* device, const char* after) {
    SCOPED_TRACE(after);
    EXPECT_TRUE(before.Tree.expired()) << "the reactive tree outlives its world";
    EXPECT_TRUE(before.Mapper.expired()) << "the mapper outlives its world";
    EXPECT_TRUE(before.Application.expired()) << "the application host outlives its world";
    EXPECT_EQ(LudraDezApplication::Instance(), nullptr);
    EXPECT_NE(Tessil::Environment::CurrentDevice(), device) << "the world's device is still installed";

    const Varnik::App::ContentSummary left = Varnik::App::DataStage::Summarize();
    EXPECT_TRUE(left.Definitions.empty()) << Varnik::App::DataStage::Describe(left);
    EXPECT_EQ(left.RuleRecords, 0);
    EXPECT_EQ(left.Levels, 0);
    EXPECT_EQ(left.PieceTypes, 0);
    EXPECT_EQ(left.PieceGroups, 0);
    EXPECT_EQ(left.NpcNames, 0);
    EXPECT_EQ(Varnik::Infos::GameConfigInfo::Default(), nullptr);
    EXPECT_EQ(Varnik::Model::PlayerConfig::Default(), nullptr);

    EXPECT_EQ(Varnik::Game::GamePlays::GameMode(), nullptr);
    EXPECT_FALSE(Varnik::Game::TazenBoard::RecorderExInfoEnabled);
    EXPECT_EQ(Varnik::Client::VarnikClientGlobal::GameClient(), nullptr);
    EXPECT_EQ(Varnik::Client::VarnikClientGlobal::DataCache(), nullptr);
    EXPECT_TRUE(Varnik::AssetsBundles::ResourceVersionCache::Instance().VersionNum.empty());

    // The views' engine singletons went with their engine.
    EXPECT_EQ(Platform::Engine::Current(), nullptr);
    EXPECT_EQ(Varnik::Helpers::RoutineHelper::Instance(), nullptr);
    EXPECT_EQ(Varnik::Views::ToolTipComponent::Instance(), nullptr);
}

struct Played {
    int Code = -1;
    std::string Line, Err;
};

// The client program's headless scene, as main runs it inside its host.
Played PlaySampleLevel() {
    std::ostringstream out, err;
    Played p;
    p.Code = Varnik::App::RunSceneMode(
        {Sample, "--headless", "--level", "Level_1_1", "--seed", "1", "--inputs",
               Sample + "/scenarios/board_win_Level_1_1.json"},
        out, err);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("{\"result\"", 0) == 0) p.Line = line;
    p.Err = err.str();
    return p;
}

TEST(HostTest, ASecondHostPlaysTheSampleLevelAsTheFirstAndNothingOfTheFirstOutlivesIt) {
    std::vector<std::string> lines;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first host" : "second host");
        Remains before;
        const auto console = std::make_shared<Varnik::App::ConsoleDevice>();
        {
            Host host({console, nullptr});
            ASSERT_EQ(Tessil::Environment::CurrentDevice(), console.get());
            const Played p = PlaySampleLevel();
            ASSERT_EQ(p.Code, 0) << p.Err;
            ASSERT_FALSE(p.Line.empty());
            lines.push_back(p.Line);
            // The world held something worth tearing down.
            const Varnik::App::ContentSummary loaded = Varnik::App::DataStage::Summarize();
            EXPECT_GT(loaded.Levels, 0);
            EXPECT_FALSE(loaded.Definitions.empty());
            EXPECT_NE(Varnik::Infos::GameConfigInfo::Default(), nullptr);
            before = Remains::Of();
            ASSERT_FALSE(before.Tree.expired());
        }
        ExpectNothingOf(before, console.get(), "after the host's teardown");
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_NE(lines[0].find("\"result\":\"win\""), std::string::npos) << lines[0];
}

// A module world: the application host started over a module in an engine,
// then stopped and torn down; a second such world starts afresh.
TEST(HostTest, TheApplicationHostAndItsModulesGoAtTeardownAndASecondStartsAfresh) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first host" : "second host");
        Remains before;
        std::weak_ptr<Varnik::App::AppSubSystem> module;
        {
            Host host;
            auto engine = std::make_unique<Platform::Engine>();
            module = host.Add<Varnik::App::AppSubSystem>();
            host.Start();
            ASSERT_NE(host.Application(), nullptr);
            // Starting the application host installs its device.
            const Tessil::Device* device = Tessil::Environment::CurrentDevice();
            EXPECT_EQ(device, Tessil::LudraDez::LudraDezDevice::Instance().get());
            EXPECT_EQ(DezMapper::Global()->Get<Varnik::App::AppSubSystem>(), module.lock());
            // The application's beat runs its queue on the fixed step.
            bool ran = false;
            LudraDezApplication::QueueActionToMain([&ran] { ran = true; });
            engine->Step(engine->FixedDeltaTime());
            EXPECT_TRUE(ran);
            // Queued and never stepped: the host runs it when it stops.
            bool drained = false;
            LudraDezApplication::QueueActionToMain([&drained] { drained = true; });
            before = Remains::Of();
            host.Stop();
            EXPECT_TRUE(drained);
            EXPECT_EQ(LudraDezApplication::Instance(), nullptr) << "the application host did not quit";
            engine.reset();
            host.Teardown();
            EXPECT_TRUE(module.expired()) << "a module outlives its host";
            ExpectNothingOf(before, device, "after Teardown");
            EXPECT_EQ(host.Application(), nullptr);
        }
        EXPECT_TRUE(module.expired());
    }
}

TEST(HostTest, OneHostAtATime) {
    {
        Host host;
        const auto tree = DezTree::Global();
        EXPECT_THROW(Host second, Tessil::InvalidOperationException);
        // The refused host tore nothing down: the first's world stands.
        EXPECT_EQ(DezTree::Global(), tree);
    }
    // Once the first is torn down another may start.
    EXPECT_NO_THROW(Host next);
}

}  // namespace
