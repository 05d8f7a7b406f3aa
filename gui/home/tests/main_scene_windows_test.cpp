// The windows the home page opens, in the main scene as the player meets it
// after the boot: each of its window buttons pressed through the pointer
// pops its window up in that scene, drawn on the screen, and a tap outside
// the window closes it. Then every button and toggle of the scene, shown or
// not, pressed in turn, hands the mapper only records that something in the
// scene (a window, a dialog, a module) takes: a window that a button or its
// mediator opens by record cannot be missing from the scene that shows the
// button.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/testing/BootWorld.h"
#include "gui/windows/PopUpWindows.h"
#include "model/player/GameData.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Widgets.h"

namespace {

using Tessil::String;
using Varnik::App::Testing::BootWorld;
using Varnik::Views::PopUpWindowComponent;
using namespace VarnikScripts::GuiComponent;
namespace M = Varnik::Model;

const std::string Home = "MainUI/Canvas/Pages/Strip/HomePage/Home/";

class MainSceneWindows : public ::testing::Test, protected BootWorld {
protected:
    void SetUp() override {
        auto player = gameServer.NewRecord();
        player->PlayerName = String("小明");
        player->CharacterLevel = 3;
        player->OpenedGameSystem = {M::GameSystemEnum::GoldCat, M::GameSystemEnum::RingCat,
                                    M::GameSystemEnum::ProtectCat, M::GameSystemEnum::ChallengeCat};
        gameServer.Record(player);
        // The header's vitality step and the root's day change.
        gameServer.AnswerDailyClock();
        EnterTheMainScene();
    }

    std::shared_ptr<Platform::SceneObject> MainRoot() const {
        for (const auto& root : engine->RootObjects())
            if (root && root->IsAlive() && root->GetName().str() == "MainUI") return root;
        return nullptr;
    }
    // An object of the main scene by its path from the scene's root ("MainUI/…"), shown or not.
    std::shared_ptr<Platform::SceneObject> InMain(const std::string& path) const {
        auto root = MainRoot();
        const std::string prefix = "MainUI/";
        if (!root || path.rfind(prefix, 0) != 0) return nullptr;
        return root->Find(path.substr(prefix.size()));
    }
    std::shared_ptr<PopUpWindowComponent> Window(const std::string& path) const {
        auto object = InMain(path);
        return object ? object->GetComponent<PopUpWindowComponent>() : nullptr;
    }
    // The boot to the main scene, its doors open and the login's notice closed.
    void EnterTheMainScene() {
        EnterTheMainUI();
        if (HasFatalFailure()) return;
        auto notice = InMain("MainUI/OkDialogCanvas/OkDialog");
        ASSERT_TRUE(notice);
        ASSERT_TRUE(WaitFor([&] { return notice->ActiveInHierarchy(); })) << "no notice";
        RunFor(0.5);
        ASSERT_TRUE(Press("MainUI/OkDialogCanvas/OkDialog/OkButton"));
        ASSERT_TRUE(WaitFor([&] { return !notice->ActiveInHierarchy(); }));
        RunFor(0.5);
    }
    // A press and release of the pointer at a point of the screen.
    void TapAt(Platform::Vector2 point) {
        auto& input = engine->GetInput();
        input.FeedPointerPosition(point);
        input.FeedPointerDown();
        Step();
        input.FeedPointerUp();
        Step();
    }
    bool OnScreen(const Platform::SceneObject& object) const {
        const auto centre = ScreenCentre(object);
        return centre && centre->x > 0 && centre->x < static_cast<float>(options.ScreenWidth) && centre->y > 0 &&
               centre->y < static_cast<float>(options.ScreenHeight);
    }
    std::vector<std::string> Unhandled() const {
        std::vector<std::string> types;
        for (const auto& handed : mapper.All())
            if (!handed.Handled) types.push_back(handed.Type);
        return types;
    }
};

TEST_F(MainSceneWindows, TheHomePagesButtonsOpenTheirWindowsAndATapOutsideClosesThem) {
    const struct {
        std::string button, window, record;
    } cases[] = {
        {Home + "TopBar/PlayerInfoBtn", "MainUI/NoticeWindowsCanvas/CharaterInfoWindow", "MyPlayerInfoVo"},
        {Home + "Viewport/PageBox/CastleSpan/ShipHolder/ShipBtn", "MainUI/NoticeWindowsCanvas/BattleDetalWindow", "BattleDetalVo"},
        {Home + "Viewport/PageBox/CatSpan/CatGroup/RingCat/ChestBtn", "MainUI/CatWindowsCanvas/AchievementWindow", "AchievementVo"},
        {Home + "Viewport/PageBox/CatSpan/CatGroup/ProtectionCat/ProtectBtn", "MainUI/CatWindowsCanvas/ProtectCatWindow",
         "ProtectCatVo"},
        {Home + "Viewport/PageBox/CastleSpan/DefenseSetupButton", "MainUI/CatWindowsCanvas/ProtectCatWindow", "ProtectCatVo"},
        {Home + "Viewport/PageBox/CatSpan/CatGroup/ChallengeCat/ChallengeBtn", "MainUI/CatWindowsCanvas/ChallengeCatWindow",
         "ChallengeCatVo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto window = Window(c.window);
        ASSERT_TRUE(window) << "the main scene has no " << c.window;
        ASSERT_FALSE(window->IsPoppedUp());
        mapper.Clear();
        ASSERT_TRUE(Press(c.button));
        ASSERT_TRUE(WaitFor([&] { return window->IsPoppedUp(); }, std::chrono::seconds(3)))
            << ::testing::PrintToString(mapper.Types());
        EXPECT_EQ(mapper.Types(), std::vector<std::string>{c.record});
        EXPECT_TRUE(Unhandled().empty()) << ::testing::PrintToString(Unhandled());
        RunFor(0.6);
        EXPECT_TRUE(window->Owner()->ActiveInHierarchy());
        EXPECT_TRUE(OnScreen(*window->Owner()));
        // Below the window, on its mask: the window goes, the home page stays.
        TapAt(Platform::Vector2(20, 20));
        ASSERT_TRUE(WaitFor([&] { return !window->IsPoppedUp(); }, std::chrono::seconds(3)))
            << "a tap outside did not close " << c.window;
        RunFor(0.5);
        EXPECT_FALSE(window->Owner()->ActiveInHierarchy());
    }
    EXPECT_TRUE(InScene("MainUI"));
}

TEST_F(MainSceneWindows, EveryRecordTheScenesButtonsHandIsTakenInTheScene) {
    auto root = MainRoot();
    ASSERT_TRUE(root);
    // The buttons and toggles as the scene holds them now, shown or not, by path.
    std::vector<std::string> paths;
    std::set<std::string> seen;
    for (const auto& selectable : root->GetComponentsInChildren<Platform::Selectable>(true)) {
        if (!std::dynamic_pointer_cast<Platform::Button>(selectable) &&
            !std::dynamic_pointer_cast<Platform::Toggle>(selectable))
            continue;
        const std::string path = Varnik::App::Testing::PathOf(*selectable->Owner());
        if (seen.insert(path).second) paths.push_back(path);
    }
    ASSERT_GT(paths.size(), 20u);
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        // A press that left the scene (into a match, say) is followed by the scene again.
        if (!InScene("MainUI")) {
            engine->Scenes().LoadScene("MainUI");
            Step(3);
        }
        auto object = InMain(path);
        if (!object) continue;  // an item a press before took away
        mapper.Clear();
        try {
            // Shown or not: the windows' own buttons and the hidden pages' count too.
            if (auto button = object->GetComponent<Platform::Button>()) {
                button->OnClick.Invoke();
            } else if (auto toggle = object->GetComponent<Platform::Toggle>()) {
                toggle->SetIsOn(!toggle->IsOn());
            }
            RunFor(0.3);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "pressing it threw: " << e.what();
        }
        EXPECT_TRUE(Unhandled().empty()) << "no window of the scene takes " << ::testing::PrintToString(Unhandled());
        // Whatever it opened goes again, so that the next press starts from the page.
        for (const auto& window : engine->FindObjectsOfType<PopUpWindowComponent>())
            if (window->IsPoppedUp()) window->Close(false);
        RunFor(0.3);
    }
}

}  // namespace
