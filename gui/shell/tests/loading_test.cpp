// The logo, the loading screen, the scene doors, the loading lock and the
// black fade screen, from the sample's layouts in the screen test kit's
// worlds: frames of the fixed step on the ManualClock, the scene "GameBegin"
// (doors open) or "MainUI" (doors closed) loaded into the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "framework/core/base/String.h"
#include "framework/reactive/Delegate.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/BlackFadeScreen.h"
#include "gui/shell/DoorComponent.h"
#include "gui/shell/EffectSceneLayer.h"
#include "gui/shell/GameLoadingComponent.h"
#include "gui/shell/LoadingLockComponent.h"
#include "gui/shell/LogoAnimactionComponent.h"
#include "gui/viewmodels/DialogVos.h"
#include "platform/engine/Widgets.h"
#include "registry/IDataService.h"
#include "registry/Rexes.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Platform::SceneObject;
using Tessil::Delegate;
using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::SampleContent;
using Varnik::Client::Rexes;

// Answers loading tips from a list, in turn; nothing else is asked.
class TipData final : public Varnik::App::IDataService {
public:
    std::vector<std::string> Tips;
    size_t Next = 0;
    String GetRandomLoadingTips() override { return Tips.empty() ? String("") : String(Tips[Next++ % Tips.size()]); }
    std::shared_ptr<Varnik::Model::PetInfo> GetPetCard(const String&) override { return nullptr; }
    std::vector<std::shared_ptr<Varnik::Model::PetInfo>> PetInfos() override { return {}; }
    std::vector<std::shared_ptr<Varnik::Model::PetInfo>> GetPetInfosExceptWith(const std::vector<String>&) override {
        return {};
    }
    std::shared_ptr<Tessil::DataCollection> MainLevelData() override { return nullptr; }
    std::shared_ptr<Tessil::DataCollection> StoryRewardData() override { return nullptr; }
    std::vector<std::shared_ptr<Varnik::Model::LevelSeries>> Series() override { return {}; }
    int32_t GetLevelIndexInSeries(const String&) override { return -1; }
    int32_t GetMainLevelIndex(const String&) override { return -1; }
    std::shared_ptr<Varnik::Model::LevelSeries> GetLevelSeries(const String&) override { return nullptr; }
    String GetLevelSeriesKey(const String&) override { return String(); }
    int32_t GetLevelSeriesIndex(const String&) override { return -1; }
    void SortSideLevel(std::vector<std::shared_ptr<Varnik::Model::PlayerLevelItem>>&) override {}
    int32_t CompareSideLevel(const std::shared_ptr<Varnik::Model::PlayerLevelItem>&,
                             const std::shared_ptr<Varnik::Model::PlayerLevelItem>&) override {
        return 0;
    }
    int32_t CompareSideLevel(const String&, const String&) override { return 0; }
};

// The world with the GUI modules and the sample's layouts (not logged in
// unless a test logs in), what the doors and the loading screen fire, in
// order, and the scene of a test.
class Loading : public ::testing::Test {
protected:
    void Begin(bool logIn = false) {
        if (logIn) world.LogIn();
        else world.Start();
        ASSERT_FALSE(HasFatalFailure());
        Record();
    }
    void Record() {
        auto& k = world.keep;
        k.push_back(Rexes::StopAllBgm().AddActionListener([this] { fired.push_back("StopAllBgm"); }));
        k.push_back(Rexes::StopAllSound().AddActionListener([this] { fired.push_back("StopAllSound"); }));
        k.push_back(Rexes::PlaySound().AddActionListener([this](String name) { fired.push_back(name.str()); }));
        k.push_back(Rexes::LoadScene().AddActionListener([this](String name) { fired.push_back("LoadScene " + name.str()); }));
        k.push_back(Rexes::StartLoading().AddActionListener([this] { fired.push_back("StartLoading"); }));
        k.push_back(Rexes::SceneEntered().AddActionListener([this] { fired.push_back("SceneEntered"); }));
        k.push_back(Rexes::StartBoot().AddActionListener([this] { fired.push_back("StartBoot"); }));
    }
    // Loads a sample scene and runs its first frame.
    void Enter(const char* scene) {
        world.engine->Scenes().LoadScene(scene);
        world.Step(2);
        ASSERT_EQ(world.engine->Scenes().ActiveSceneName(), scene);
    }
    std::shared_ptr<DoorComponent> Doors() const { return world.engine->FindObjectOfType<DoorComponent>(); }
    static std::shared_ptr<SceneObject> Left(const DoorComponent& d) { return d.LeftDoor.Lock(); }
    static std::shared_ptr<SceneObject> Right(const DoorComponent& d) { return d.RightDoor.Lock(); }
    static bool Shown(const Platform::Handle<SceneObject>& o) {
        auto obj = o.Lock();
        return obj && obj->ActiveSelf();
    }
    // A callback that notes `name` when it runs.
    Delegate<void()> Note(std::string name) {
        return Delegate<void()>([this, name] { fired.push_back(name); });
    }
    int Count(const std::string& what) const { return static_cast<int>(std::count(fired.begin(), fired.end(), what)); }
    // Position of the first `what` in `fired`, or -1.
    int IndexOf(const std::string& what) const {
        auto it = std::find(fired.begin(), fired.end(), what);
        return it == fired.end() ? -1 : static_cast<int>(it - fired.begin());
    }

    LoggedInWorld world;
    std::vector<std::string> fired;
};

// ---- the layouts

// The three scenes carry one set of doors, lock, fade screen and log line:
// the boot and main UI scenes hold copies of the game scene's template, their
// references written from the scene's root; only whether the doors start
// open differs (closed in the main UI, which opens them).
TEST_F(Loading, TheScenesCarryTheDoorsTemplateAsItIs) {
    auto read = [](const std::string& file) {
        std::ifstream in(SampleContent() + "/gui/" + file);
        return nlohmann::json::parse(in);
    };
    // Without the scene's prefix on references and without the doors' start state.
    std::function<void(nlohmann::json&, const std::string&)> normal = [&](nlohmann::json& v, const std::string& prefix) {
        if (v.is_object()) {
            v.erase("isOpen");
            for (auto& [key, item] : v.items()) normal(item, prefix);
        } else if (v.is_array()) {
            for (auto& item : v) normal(item, prefix);
        } else if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            if (!prefix.empty() && s.rfind(prefix, 0) == 0) v = s.substr(prefix.size());
        }
    };
    nlohmann::json templ = read("loading/SceneDoors.json")["root"];
    normal(templ, "");
    for (const char* scene : {"scenes/GameBegin.json", "scenes/MainUI.json"}) {
        SCOPED_TRACE(scene);
        const nlohmann::json doc = read(scene);
        nlohmann::json copy;
        for (const auto& child : doc["root"]["children"])
            if (child["name"] == "Canvas")
                for (const auto& node : child["children"])
                    if (node["name"] == "SceneDoors") copy = node;
        ASSERT_FALSE(copy.is_null());
        normal(copy, "Canvas/SceneDoors/");
        EXPECT_EQ(copy, templ);
    }
}

// ---- the logo and the loading screen

TEST_F(Loading, AtTimeScaleZeroTheLogoStillStartsTheLoadingAfterThreeSecondsOfRealTime) {
    Begin();
    world.engine->SetTimeScale(0);
    Enter("GameBegin");
    auto logo = world.engine->FindObjectOfType<LogoAnimactionComponent>();
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->LogoElements.size(), 2u);
    world.RunFor(2.9);
    EXPECT_EQ(Count("StartLoading"), 0);
    EXPECT_TRUE(logo->Owner()->ActiveSelf());
    world.RunFor(0.2);
    EXPECT_FALSE(logo->Owner()->ActiveSelf());
    // The loading screen answers: the application started, the scene entered, the boot begins.
    EXPECT_EQ(fired, (std::vector<std::string>{"StartLoading", "SceneEntered", "StartBoot"}));
    EXPECT_TRUE(Rexes::ApplicationStarted().Value());
    world.RunFor(5);
    EXPECT_EQ(Count("StartLoading"), 1);
}

TEST_F(Loading, TheLoginAndCountDownPanelsClearEachOther) {
    Begin();
    Enter("GameBegin");
    auto loading = world.engine->FindObjectOfType<GameLoadingComponent>();
    ASSERT_TRUE(loading);
    auto panel = world.engine->CreateObject("CountDown");
    panel->SetActive(false);
    loading->CountDownComp = panel;

    Rexes::LoginDialog().Value(std::make_shared<Varnik::ClientModel::LoginDialogVo>());
    Rexes::CountDownDialog().Value(Tessil::LudraDez::EmptyVo::Empty());
    EXPECT_FALSE(Rexes::LoginDialog().Value());
    EXPECT_TRUE(panel->ActiveSelf());

    Rexes::LoginDialog().Value(std::make_shared<Varnik::ClientModel::LoginDialogVo>());
    EXPECT_FALSE(Rexes::CountDownDialog().Value());
    EXPECT_TRUE(Rexes::LoginDialog().Value());
}

// The percentage as the load runs: its progress is the share of the load's
// frames done, so a load of 10 frames shows 0.9 last and one of 1000 shows
// 0.999 last; the text is cut, never rounded up, and never goes back.
TEST_F(Loading, TheMainUILoadsBehindClosedDoorsWithACutPercentage) {
    Begin();
    struct Case {
        int Frames;
        const char* Last;
    };
    for (const Case& c : {Case{10, "加载中 90%"}, Case{1000, "加载中 99%"}}) {
        SCOPED_TRACE(c.Frames);
        fired.clear();
        Enter("GameBegin");
        auto loading = world.engine->FindObjectOfType<GameLoadingComponent>();
        ASSERT_TRUE(loading);
        auto text = loading->Loadtext.Lock();
        auto line = loading->ProgressLine.Lock();
        ASSERT_TRUE(text && line);
        world.engine->Scenes().SetLoadFrames(c.Frames);
        Rexes::LoadMainUI().Invoke();
        // The doors close first (half a second, then a second's slide); nothing loads meanwhile.
        world.RunFor(1.4);
        EXPECT_FALSE(loading->IsLoadingScene());
        EXPECT_EQ(text->Content, "");
        std::vector<std::string> shown;
        for (int frame = 0; frame < c.Frames + 200 && text->IsAlive(); ++frame) {
            // Written from the first frame of the load on.
            if (!text->Content.empty() && (shown.empty() || shown.back() != text->Content)) shown.push_back(text->Content);
            world.Step();
        }
        ASSERT_EQ(world.engine->Scenes().ActiveSceneName(), "MainUI");
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.Last);
        // The progress line followed the text.
        EXPECT_FLOAT_EQ(line->FillAmount(), static_cast<float>(std::stoi(shown.back().substr(std::string("加载中 ").size()))) / 100.0f);
        int last = -1;
        for (const auto& line : shown) {
            ASSERT_EQ(line.rfind("加载中 ", 0), 0u) << line;
            const int percent = std::stoi(line.substr(std::string("加载中 ").size()));
            EXPECT_GE(percent, last) << line;
            EXPECT_LT(percent, 100) << line;
            last = percent;
        }
        // The main UI's doors stand closed until it opens them.
        auto doors = Doors();
        ASSERT_TRUE(doors);
        EXPECT_TRUE(Shown(doors->LeftDoor));
        EXPECT_TRUE(Shown(doors->RightDoor));
    }
}

// ---- the doors

TEST_F(Loading, OpenDoorsStartHiddenAndClosedOnesCoverTheScreenUntilOpened) {
    Begin();
    Enter("GameBegin");
    auto open = Doors();
    ASSERT_TRUE(open);
    EXPECT_FALSE(Shown(open->LeftDoor));
    EXPECT_FALSE(Shown(open->RightDoor));
    EXPECT_FALSE(open->IsMoving());
    EXPECT_EQ(open->Duration(), DoorComponent::SlideSeconds);

    Enter("MainUI");
    auto closed = Doors();
    ASSERT_TRUE(closed);
    const float leftIn = Left(*closed)->LocalPosition().x;
    const float rightIn = Right(*closed)->LocalPosition().x;
    world.RunFor(3);
    EXPECT_TRUE(Shown(closed->LeftDoor));
    EXPECT_TRUE(Shown(closed->RightDoor));

    Rexes::OpenDoor().Invoke(Note("opened"));
    // The main UI's root announces its entry.
    EXPECT_EQ(fired, (std::vector<std::string>{"SceneEntered", "UI_OpenDoor"}));
    EXPECT_TRUE(Shown(closed->Mask));
    world.RunFor(0.9);
    EXPECT_EQ(Count("opened"), 0);
    world.RunFor(0.2);
    EXPECT_EQ(Count("opened"), 1);
    EXPECT_FALSE(Shown(closed->LeftDoor));
    EXPECT_FALSE(Shown(closed->RightDoor));
    EXPECT_TRUE(Rexes::GuiInputEnabledCustom().Value());
    EXPECT_FALSE(Shown(closed->Mask));
    const float width = Left(*closed)->GetComponent<Platform::RectTransform>()->GetRect().width;
    EXPECT_GT(width, 0.0f);
    EXPECT_FLOAT_EQ(Left(*closed)->LocalPosition().x, leftIn - width);
    EXPECT_FLOAT_EQ(Right(*closed)->LocalPosition().x, rightIn + width);

    // The switch off from elsewhere shows the mask again.
    Rexes::GuiInputEnabledCustom().Value(false);
    EXPECT_TRUE(Shown(closed->Mask));
    Rexes::GuiInputEnabledCustom().Value(true);
    EXPECT_FALSE(Shown(closed->Mask));

    // Opening open doors leaves them where they are; closing brings them back.
    Rexes::OpenDoor().Invoke(Note("opened again"));
    world.RunFor(1.1);
    EXPECT_EQ(Count("opened again"), 1);
    EXPECT_FLOAT_EQ(Left(*closed)->LocalPosition().x, leftIn - width);
    Rexes::CloseDoor().Invoke(Note("closed"));
    world.RunFor(1.6);
    EXPECT_EQ(Count("closed"), 1);
    EXPECT_FLOAT_EQ(Left(*closed)->LocalPosition().x, leftIn);
    EXPECT_FLOAT_EQ(Right(*closed)->LocalPosition().x, rightIn);
}

TEST_F(Loading, ACloseWaitsHalfASecondThenStopsTheMusicPlaysItsSoundAndShowsATip) {
    Begin();
    auto tips = std::make_shared<TipData>();
    tips->Tips = {"先合成再出手"};
    world.keep.push_back(DezMapper::Global()->Provide<Varnik::App::IDataService>(
        std::static_pointer_cast<Varnik::App::IDataService>(tips)));
    Enter("GameBegin");
    auto doors = Doors();
    ASSERT_TRUE(doors);
    Rexes::CloseDoor().Invoke(Note("closed"));
    EXPECT_TRUE(doors->IsMoving());
    world.RunFor(0.4);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(Shown(doors->LeftDoor));
    world.RunFor(0.2);
    EXPECT_EQ(fired, (std::vector<std::string>{"StopAllBgm", "StopAllSound", "UI_CloseDoor"}));
    EXPECT_TRUE(Shown(doors->Mask));
    EXPECT_TRUE(Shown(doors->LeftDoor));
    auto tip = doors->LoadingTips.Lock();
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->Owner()->ActiveSelf());
    EXPECT_EQ(tip->Content, "");
    world.RunFor(1.0);
    EXPECT_EQ(fired.back(), "closed");
    EXPECT_EQ(tip->Content, "先合成再出手");
    EXPECT_FALSE(doors->IsMoving());
}

// At time scale 0 the wait, counted in real time, still ends, but the slide,
// in game time, stands still: the halves show where they were and the
// callback waits.
TEST_F(Loading, AtTimeScaleZeroACloseStartsAfterHalfASecondAndThenStandsStill) {
    Begin();
    Enter("GameBegin");
    auto doors = Doors();
    ASSERT_TRUE(doors);
    const float leftOut = Left(*doors)->LocalPosition().x;
    world.engine->SetTimeScale(0);
    Rexes::CloseDoor().Invoke(Note("closed"));
    world.RunFor(0.4);
    EXPECT_EQ(Count("UI_CloseDoor"), 0);
    world.RunFor(0.2);
    EXPECT_EQ(Count("UI_CloseDoor"), 1);
    EXPECT_TRUE(Shown(doors->LeftDoor));
    world.RunFor(5);
    EXPECT_FLOAT_EQ(Left(*doors)->LocalPosition().x, leftOut);
    EXPECT_EQ(Count("closed"), 0);
    EXPECT_TRUE(doors->IsMoving());
    world.engine->SetTimeScale(1);
    world.RunFor(1.1);
    EXPECT_EQ(Count("closed"), 1);
}

// A request while the doors move waits for the slide's end; of several, the
// last one runs and each one it replaced is dropped with a warning.
TEST_F(Loading, ARequestDuringASlideRunsAfterItAndOnlyTheLastOneWaits) {
    Begin();
    Enter("GameBegin");
    auto doors = Doors();
    ASSERT_TRUE(doors);

    // Closing, then opening at once: the open runs after the close.
    Rexes::CloseDoor().Invoke(Note("closed"));
    Rexes::OpenDoor().Invoke(Note("opened"));
    EXPECT_TRUE(doors->HasWaitingRequest());
    world.RunFor(1.6);
    EXPECT_EQ(Count("closed"), 1);
    EXPECT_EQ(Count("opened"), 0);
    EXPECT_TRUE(doors->IsMoving());  // opening now
    world.RunFor(1.1);
    EXPECT_EQ(Count("opened"), 1);
    EXPECT_LT(IndexOf("closed"), IndexOf("opened"));
    EXPECT_FALSE(Shown(doors->LeftDoor));
    EXPECT_FALSE(doors->IsMoving());

    // Three while closing: the first two are dropped, each with a warning naming it.
    fired.clear();
    Rexes::CloseDoor().Invoke(Note("closed"));
    Rexes::OpenDoor().Invoke(Note("opened 1"));
    Rexes::CloseDoor().Invoke(Note("closed 2"));
    Rexes::OpenDoor().Invoke(Note("opened 3"));
    EXPECT_EQ(world.LinesContaining(Platform::LogType::Warning, "Door request dropped: OpenDoor"), 1);
    EXPECT_EQ(world.LinesContaining(Platform::LogType::Warning, "Door request dropped: CloseDoor"), 1);
    world.RunFor(5);
    EXPECT_EQ(Count("closed"), 1);
    EXPECT_EQ(Count("opened 1"), 0);
    EXPECT_EQ(Count("closed 2"), 0);
    EXPECT_EQ(Count("opened 3"), 1);
    EXPECT_FALSE(Shown(doors->LeftDoor));
}

// ---- the loading lock and the fade screen

TEST_F(Loading, TheLockShowsWhileSetAndItsTextGainsADotASecond) {
    Begin();
    Enter("GameBegin");
    auto lock = world.engine->FindObjectOfType<LoadingLockComponent>();
    ASSERT_TRUE(lock);
    auto text = lock->LoadText.Lock();
    auto roll = lock->RollImg.Lock();
    ASSERT_TRUE(text && roll);
    const float rest = roll->LocalPosition().y;
    EXPECT_FALSE(Shown(lock->Dialog));

    Rexes::LoadingScreenLock().Value(true);
    EXPECT_TRUE(Shown(lock->Dialog));
    EXPECT_TRUE(roll->ActiveSelf());
    // Changes of the text, with the second in which each came.
    const std::string base = LoadingLockComponent::LoadingText;
    std::vector<std::string> texts;
    std::vector<int> seconds;
    float highest = rest, lowest = rest;
    std::string last = text->Content;
    for (int frame = 1; frame <= 50 * 11; ++frame) {
        world.Step();
        highest = std::max(highest, roll->LocalPosition().y);
        lowest = std::min(lowest, roll->LocalPosition().y);
        if (text->Content != last) {
            last = text->Content;
            texts.push_back(last);
            seconds.push_back(static_cast<int>(frame * 0.02 + 1e-6));
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{base + ".", base + "..", base + "...", base + "....", base, base + ".",
                                               base + "..", base + "...", base, base + "."}));
    EXPECT_EQ(seconds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The picture bounces 13 up from where it rests.
    EXPECT_NEAR(highest, rest + LoadingLockComponent::BounceHeight, 0.5f);
    EXPECT_FLOAT_EQ(lowest, rest);

    Rexes::LoadingScreenLock().Value(false);
    EXPECT_FALSE(Shown(lock->Dialog));
    EXPECT_FALSE(roll->ActiveSelf());
    // Shown again, it bounces from the same place.
    Rexes::LoadingScreenLock().Value(true);
    EXPECT_FLOAT_EQ(roll->LocalPosition().y, rest);
}

TEST_F(Loading, TheFadeScreenFadesInAndStaysThenFadesOutAndHides) {
    Begin();
    Enter("MainUI");
    auto fade = DezMapper::Global()->Get<BlackFadeScreen>();
    ASSERT_TRUE(fade);
    EXPECT_FALSE(fade->Owner()->ActiveSelf());
    auto image = fade->GetComponent<Platform::Image>();
    ASSERT_TRUE(image);

    fade->FadeIn(1.0f);
    EXPECT_TRUE(fade->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(image->GraphicColor.a, 0.0f);
    world.RunFor(0.5);
    EXPECT_NEAR(image->GraphicColor.a, 0.5f, 0.03f);
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(image->GraphicColor.a, 1.0f);
    EXPECT_TRUE(fade->Owner()->ActiveSelf());

    // A fade out in the middle of a fade in starts from black.
    fade->FadeIn(1.0f);
    world.RunFor(0.3);
    fade->FadeOut(1.0f);
    EXPECT_FLOAT_EQ(image->GraphicColor.a, 1.0f);
    world.RunFor(0.5);
    EXPECT_NEAR(image->GraphicColor.a, 0.5f, 0.03f);
    EXPECT_TRUE(fade->Owner()->ActiveSelf());
    world.RunFor(0.6);
    EXPECT_FLOAT_EQ(image->GraphicColor.a, 0.0f);
    EXPECT_FALSE(fade->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(image->GraphicColor.r, 1.0f);
}

// ---- the game scene's layer

TEST_F(Loading, TheGameScenesLayerCarriesOpenDoorsThatClose) {
    Begin();
    auto layer = AddEffectActorLayer(*world.engine);
    world.Step(2);
    auto doors = layer->GetComponentInChildren<DoorComponent>(true);
    ASSERT_TRUE(doors);
    EXPECT_FALSE(Shown(doors->LeftDoor));
    EXPECT_TRUE(layer->GetComponentInChildren<LoadingLockComponent>(true));
    EXPECT_TRUE(layer->GetComponentInChildren<BlackFadeScreen>(true));
    Rexes::CloseDoor().Invoke(Note("closed"));
    world.RunFor(1.6);
    EXPECT_EQ(Count("closed"), 1);
    EXPECT_TRUE(Shown(doors->LeftDoor));
}

// ---- end to end, logged in

// The script controller's "Scene.Action.LoadMainUI" closes the boot scene's
// doors and loads the main UI, which opens its doors; a close to the game
// scene asked for while they open still happens once they are open. The
// world has no game session, so the game scene itself is not built: what
// shows is that its load was asked for.
TEST_F(Loading, FromTheBootSceneToTheMainUIAndOnToTheGameScene) {
    Begin(true);
    Enter("GameBegin");
    auto loading = world.engine->FindObjectOfType<GameLoadingComponent>();
    ASSERT_TRUE(loading);
    auto text = loading->Loadtext.Lock();
    world.engine->Scenes().SetLoadFrames(20);
    fired.clear();
    Rexes::LoadMainUI().Invoke();
    std::vector<int> percents;
    for (int frame = 0; frame < 400 && world.engine->Scenes().ActiveSceneName() != "MainUI"; ++frame) {
        world.Step();
        if (text->IsAlive() && !text->Content.empty())
            percents.push_back(std::stoi(text->Content.substr(std::string("加载中 ").size())));
    }
    ASSERT_EQ(world.engine->Scenes().ActiveSceneName(), "MainUI");
    ASSERT_FALSE(percents.empty());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(fired, (std::vector<std::string>{"StopAllBgm", "StopAllSound", "UI_CloseDoor", "SceneEntered"}));

    world.Step();
    auto doors = Doors();
    ASSERT_TRUE(doors);
    EXPECT_TRUE(Shown(doors->LeftDoor));
    Rexes::GuiInputEnabledCustom().Value(false);  // as a lock during the load would leave it
    Rexes::OpenDoor().Invoke(Note("opened"));
    world.RunFor(0.3);
    Rexes::CloseDoorToGameScene().Invoke();
    world.RunFor(0.8);
    EXPECT_EQ(Count("opened"), 1);
    EXPECT_TRUE(Rexes::GuiInputEnabledCustom().Value());
    EXPECT_TRUE(Rexes::GuiInputEnabled().Value());
    // Open: the mask is gone; the close that waited has begun its wait.
    EXPECT_FALSE(Shown(doors->Mask));
    EXPECT_FALSE(Shown(doors->LeftDoor));
    EXPECT_TRUE(doors->IsMoving());
    EXPECT_EQ(Count("LoadScene Varnik"), 0);
    world.RunFor(1.6);
    EXPECT_EQ(Count("LoadScene Varnik"), 1);
    EXPECT_LT(IndexOf("opened"), IndexOf("LoadScene Varnik"));
}

}  // namespace
