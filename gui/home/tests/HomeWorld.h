#pragma once
// What the home page's tests share: the kit's logged-in world on a clock
// that moves only when a test moves it, a player like the local server's new
// one (two stoves, one cooking; two stored hotpots and a free slot; the four
// cats; three battle notices), the home page made from its layout on a
// canvas under a main camera, the support module's economy service, and a
// stand-in island map the page reaches through the mapper.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "client/ServerDateTime.h"
#include "framework/reactive/DezMapper.h"
#include "gui/home/Gui_PageHomeBehavior.h"
#include "gui/home/tests/HomePlayers.h"
#include "gui/shell/IIslandPage.h"
#include "gui/shell/ScreenDragPageComponent.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/player/GameData.h"
#include "model/player/PlayerItems.h"
#include "model/battle/PlayerReplayItem.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent::Testing {

// The island map as a real view: what the home page asks of it, in order.
class FakeIslandPage final : public Tessil::LudraDez::ViewBehaviour, public IIslandPage {
    TESSIL_CLASS(FakeIslandPage, Tessil::LudraDez::ViewBehaviour)
public:
    FakeIslandPage() : Tessil::LudraDez::ViewBehaviour(false) {}
    FakeIslandPage(const FakeIslandPage& other) : Tessil::LudraDez::ViewBehaviour(other) {}

    void AddStartedAction(std::function<void()> action) override {
        Tessil::LudraDez::ViewBehaviour::AddStartedAction(std::move(action));
    }
    Platform::SceneObject* Placement() override { return Owner(); }
    void UpdateDisplay() override { Calls.push_back("redraw"); }
    void SetAllIslandVisible(bool) override {}
    void SetMyShipVisible(bool) override {}
    void SetHovercraftPosition(Platform::Vector3, float) override {}
    std::shared_ptr<Platform::SceneObject> FindLocator(const Tessil::String&) override { return nullptr; }
    void ScreenToLocalPosition(float, float) override {}
    void ScreenToShipPosition(float d) override { Calls.push_back("to ship " + std::to_string(static_cast<int>(d))); }
    void DoSiteUnlockAnimation(const Tessil::String& site) override { Calls.push_back("site unlock " + site.str()); }
    void DoSiteHighlightAnimation(const Tessil::String& site) override { Calls.push_back("site highlight " + site.str()); }
    void DoLevelUnlockAnimation(const Tessil::String& level) override { Calls.push_back("level unlock " + level.str()); }

    std::vector<std::string> Calls;
};

}  // namespace VarnikScripts::GuiComponent::Testing

namespace HomeTest {

using namespace Varnik::Model;
using namespace VarnikScripts::GuiComponent;
using Tessil::DateTime;
using Tessil::String;
using Tessil::TimeSpan;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using VarnikScripts::GuiComponent::Testing::FakeIslandPage;

inline Varnik::App::Testing::WorldOptions StillClock() {
    Varnik::App::Testing::WorldOptions o;
    o.ClockFollowsFrames = false;
    return o;
}

class HomeWorld : public ::testing::Test {
protected:
    HomeWorld() : player(NewPlayer()) {}
    ~HomeWorld() override { Rexes::ResetForTests(); }

    // Logs the player in; the first stove cooks from the server's now on.
    void LogIn() {
        world.withSupport = true;
        world.LogIn(player);
        ASSERT_FALSE(HasFatalFailure());
        const DateTime now = Now();
        auto& cooking = world.Cache()->Data()->CookingSlots.at(0);
        cooking->State = CookingSlotStates::HasHotPot;
        cooking->Hotpot = String("Hotpot.Card");
        cooking->FinishTime = now + TimeSpan::FromSeconds(1200);
        world.Cache()->GetBattleNotifyItemsList() = {Notice("Rival", true), Notice("Bandit", false),
                                                    Notice("Pirate", true)};
    }
    // Makes the page from its layout and draws it from the cache.
    void OpenPage() {
        auto camera = world.engine->CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->SetPosition(Platform::Vector3(0, 0, -10));
        auto lens = camera->AddComponent<Platform::Camera>();
        lens->OrthographicSize = 10;
        lens->Depth = -100;
        cameraObject = camera;
        canvas = world.engine->CreateObject("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        root = world.engine->Templates().Instantiate("home/HomePage", canvas.get());
        ASSERT_TRUE(root);
        // The layout's own island map goes: the tests offer a stand-in, or none.
        if (auto map = root->Find("LevelIslandPage")) world.engine->DestroyImmediate(map.get());
        auto home = root->Find("Home");
        ASSERT_TRUE(home);
        page = home->GetComponent<Gui_PageHomeBehavior>();
        ASSERT_TRUE(page);
        world.Step(2);
        ASSERT_TRUE(page->IsStarted());
        Redraw();
    }
    void Open() {
        LogIn();
        ASSERT_FALSE(HasFatalFailure());
        OpenPage();
    }
    void Redraw() {
        page->PerformDisplay(world.Cache()->Data());
        world.Step(2);
    }
    // A stand-in island map offered to the mapper for the test's life.
    std::shared_ptr<FakeIslandPage> OfferIsland() {
        auto obj = world.engine->CreateObject("LevelIslandPage", root.get());
        auto island = obj->AddComponent<FakeIslandPage>();
        world.keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->Provide<IIslandPage>(
            std::static_pointer_cast<IIslandPage>(island)));
        return island;
    }
    // Counts how often `action` is invoked from now on.
    template <class Handle>
    std::shared_ptr<int> Count(Handle& action) {
        auto n = std::make_shared<int>(0);
        world.keep.push_back(action.AddActionListener([n](auto&&...) { ++*n; }));
        return n;
    }
    int Requests(const std::string& type) { return world.gameServer.Count(type + " on channel 1"); }
    // Waits (bounded) until `type` has come `n` times.
    bool WaitForRequests(const std::string& type, int n) {
        return world.WaitFor([&] { return Requests(type) >= n; });
    }
    DateTime Now() const { return world.Cache()->ServerTime()->ServerNow(); }
    GameData& Data() const { return *world.Cache()->Data(); }
    template <class T>
    static bool Shown(const Platform::Handle<T>& handle) {
        auto c = handle.Lock();
        return c && c->Owner() && c->Owner()->ActiveSelf();
    }
    static bool Shown(const Platform::Handle<Platform::SceneObject>& handle) {
        auto o = handle.Lock();
        return o && o->ActiveSelf();
    }

    LoggedInWorld world{StillClock()};
    std::shared_ptr<GameData> player;
    std::shared_ptr<Platform::SceneObject> cameraObject, canvas, root;
    std::shared_ptr<Gui_PageHomeBehavior> page;
};

}  // namespace HomeTest
