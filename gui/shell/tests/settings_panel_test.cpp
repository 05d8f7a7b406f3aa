// The settings panel in the logged-in world: opened by "Gui.OpenSetting" in
// the main UI and in the board's scene, its quit chosen by the scene, its
// toggles writing the preferences at once and showing the stored ones.
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "config/InfoManagers.h"
#include "framework/core/data/DataStorage.h"
#include "game/board/GameModeServices.h"
#include "game/board/GamePlays.h"
#include "gui/shell/SettingComponent.h"
#include "gui/viewmodels/LevelVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/battle/ReplayInfo.h"
#include "model/registry/Levels.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Widgets.h"
#include "registry/AppPrefs.h"
#include "framework/reactive/Delegate.h"
#include "registry/Rexes.h"

namespace {

using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::AppPrefs;
using Varnik::Client::Rexes;
using Varnik::ClientModel::LoseVo;
using Varnik::Game::GamePlays;
using namespace VarnikScripts::GuiComponent;

// The player the game modes read: the logged-in one's record, nothing more.
class Queries final : public Varnik::GameModes::IGameDataQueries {
public:
    using PetList = Varnik::GameModes::PetList;
    // A new, empty record on every call, so what a caller writes into one is not seen by the next.
    std::shared_ptr<Varnik::Model::GameData> Data() const override { return std::make_shared<Varnik::Model::GameData>(); }
    int32_t GetPlayerGameStepLimit(bool) const override { return 25; }
    std::string GetDisplayName() const override { return "me"; }
    std::shared_ptr<Varnik::Model::PlayerPetItem> GetSelectedAttackPet(int32_t) const override { return nullptr; }
    PetList GetAttackPets() const override { return {}; }
    Varnik::Model::CardProfession GetAttackProfession() const override { return Varnik::Model::CardProfession::Cooking; }
    std::shared_ptr<Varnik::Model::PlayerPetItem> GetEquipedPet(Varnik::Model::CardDeckTypes, int32_t) const override {
        return nullptr;
    }
    PetList GetSelectedPets(Varnik::Model::CardDeckTypes) const override { return {}; }
};
class Texts final : public Varnik::GameModes::IGameTexts {
public:
    std::string GetNpcName(int32_t n) const override { return std::to_string(n); }
};

// Runs the panel in a logged-in world and notes what its quit sets off: "Quit" and "Home n" go
// into `events`, in the order they come, and cancelled battles into `loses`. The game modes'
// services and the current game are static, so SetUp installs the one and TearDown resets both.
class SettingsPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // The preferences reach "Audio.SoundEnabled" and "Audio.BGMEnabled" through the audio module.
        world.withAudio = true;
        world.LogIn();
        // A fatal failure inside LogIn just returns from LogIn; without this check the setup would
        // go on in a world that is not logged in.
        ASSERT_FALSE(HasFatalFailure());
        Varnik::GameModes::GameModeServices::Install(std::make_shared<Queries>(), std::make_shared<Texts>());
        // The board's scene is registered with nothing but a layer and the panel, so the quit can
        // be tested without building a board.
        world.engine->Scenes().Register(SettingComponent::BoardSceneName, [](Platform::Engine& e) {
            auto layer = e.CreateObject("GuiLayer");
            AddSettingPanel(e, *layer, nullptr);
        });
        // The rexes are not owned by this fixture and the listeners capture `this`, so their
        // handles are kept and disposed in TearDown.
        keep.push_back(Rexes::HandleApplicationQuit().AddActionListener([this] { events.push_back("Quit"); }));
        keep.push_back(Rexes::CloseDoorToMainScene().AddActionListener([this](Varnik::Functions::PageId page) {
            events.push_back("Home " + std::to_string(static_cast<int>(page)));
        }));
        loses = world.KeepRecords<LoseVo>();
    }
    void TearDown() override {
        for (auto& k : keep) k->Dispose();
        GamePlays::ResetForTests();
        Varnik::GameModes::GameModeServices::ResetForTests();
    }

    // The scene loaded; its panel.
    std::shared_ptr<Platform::SceneObject> Load(const std::string& scene) {
        // The login's notice would open over the panel on entering the main UI.
        world.Cache()->NoticeMessage(Tessil::String());
        world.engine->Scenes().LoadScene(scene);
        world.Step(3);
        // The main UI is entered through its doors, which start closed.
        if (scene == "MainUI") {
            // The argument is what to run once the doors are open; nothing is needed here, so it
            // is an empty function. The run after it gives the doors time to open.
            Rexes::OpenDoor().Invoke(Tessil::Delegate<void()>([] {}));
            world.RunFor(1.2);
        }
        // The panel hides itself once started: it is found among inactive objects.
        auto holder = world.engine->Find(scene == "MainUI" ? "Settings" : "GuiLayer");
        auto panel = holder ? holder->GetComponentInChildren<SettingComponent>(true) : nullptr;
        return panel ? panel->OwnerShared() : nullptr;
    }
    std::shared_ptr<Platform::SceneObject> OpenIn(const std::string& scene) {
        auto panel = Load(scene);
        if (!panel) return nullptr;
        // The panel listens to this rex, so it has to be loaded and started first. The half second
        // lets it finish opening before a test looks at it or clicks.
        Rexes::GuiOpenSetting().Invoke();
        world.RunFor(0.5);
        return panel;
    }
    static bool Popped(const std::shared_ptr<Platform::SceneObject>& panel) {
        return panel->GetComponent<Varnik::Views::PopUpWindowComponent>()->IsPoppedUp();
    }
    static void ClickQuit(const std::shared_ptr<Platform::SceneObject>& panel) {
        // Calls the button directly and not through the pointer, so it also reaches the button of
        // a panel that is hidden.
        panel->Find("QuitBtn")->GetComponent<Platform::Button>()->Click();
    }

    // Declared first and therefore destroyed last: the listener handles and the kept records go
    // while the world still exists.
    LoggedInWorld world;
    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;
    std::vector<std::string> events;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<LoseVo>> loses;
};

TEST_F(SettingsPanel, TheQuitButtonBeforeAnyOpeningDoesNothing) {
    for (const char* scene : {"MainUI", SettingComponent::BoardSceneName}) {
        SCOPED_TRACE(scene);
        // A level is being played, so a quit that did run in the board's scene would show up as
        // "Home 0". With no game set, the empty lists would prove nothing there.
        GamePlays::SetLevelMainLine(Tessil::String("Level_1_1"), 1);
        auto panel = Load(scene);
        ASSERT_TRUE(panel);
        EXPECT_FALSE(Popped(panel));
        ClickQuit(panel);
        world.Step(3);
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(loses->Shown.empty());
    }
}

TEST_F(SettingsPanel, QuitInTheMainUIAsksToQuitAtOnce) {
    auto panel = OpenIn("MainUI");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Popped(panel));
    ASSERT_TRUE(world.Press("QuitBtn"));
    // Checked without a step in between: in the main UI the quit goes out within the press, and
    // just once.
    EXPECT_EQ(events, std::vector<std::string>{"Quit"});
}

TEST_F(SettingsPanel, QuitInTheBoardSceneLeavesTheGameAtTheNextDrainByWhatIsPlayed) {
    // A challenge level for the battle.
    auto collection = std::make_shared<Tessil::DataCollection>();
    // The key is used three times: for this data object, for the level read from the XML below and
    // for the match of the battle case. They must agree for the match to find a challenge level.
    auto data = std::make_shared<Tessil::DataObject>(Tessil::String("Challenge_Test"));
    data->Add(std::make_shared<Varnik::Model::LevelChallengeInfo>());
    collection->AddDataObject(data);
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<Level><L><Key>Challenge_Test</Key></L></Level>"));
    Varnik::Infos::LevelInfoManager::Global().ReadXml(doc.document_element(), true);

    // Each case names the game to set up and what leaving it should cause. A replay and a main
    // line level go to the main scene with page 0. A battle gives one lose record and does not go
    // home by itself. With no game, nothing is sent.
    struct Case {
        const char* name;
        std::function<void()> play;
        std::vector<std::string> events;
        size_t loses;
    } cases[] = {
        {"replay",
         [] {
             auto item = std::make_shared<Varnik::Model::PlayerReplayItem>();
             item->Record = std::make_shared<Varnik::Model::ReplayInfo>();
             item->Record->Level = Tessil::String("Level_1_1");
             GamePlays::SetLevelReplay(item);
         },
         {"Home 0"}, 0},
        {"battle",
         [] {
             auto match = std::make_shared<Varnik::Model::BattleMatchInfo>();
             match->Level = Tessil::String("Challenge_Test");
             GamePlays::SetLevelMatch(match);
         },
         {}, 1},
        {"level", [] { GamePlays::SetLevelMainLine(Tessil::String("Level_1_1"), 1); }, {"Home 0"}, 0},
        {"nothing", [] { GamePlays::ResetForTests(); }, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists live as long as the fixture, so what the previous case left would be counted
        // again.
        events.clear();
        loses->Shown.clear();
        // The game is set before the scene is loaded and the panel opened, as it would be when a
        // player enters the board.
        c.play();
        auto panel = OpenIn(SettingComponent::BoardSceneName);
        ASSERT_TRUE(panel);
        ASSERT_TRUE(Popped(panel));
        ClickQuit(panel);
        // Queued: nothing happened yet.
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(loses->Shown.empty());
        // One step drains the queue, and the quit takes effect in it.
        world.Step();
        EXPECT_EQ(events, c.events);
        // An ASSERT, because the next check reads the first record and must not do so on an empty
        // list.
        ASSERT_EQ(loses->Shown.size(), c.loses);
        if (c.loses) {
            EXPECT_EQ(loses->Shown[0], LoseVo::Cancel());
        }
        // The panel closes in all four cases, also when there is no game to leave.
        EXPECT_FALSE(Popped(panel));
    }
}

TEST_F(SettingsPanel, EachToggleChangeIsWrittenAtOnceAndTheStoredPreferencesAreShown) {
    // The two preferences get opposite values before the panel opens, so toggles that were swapped
    // or showed a fixed default would be noticed.
    AppPrefs::EnableSound(false);
    AppPrefs::EnableBGM(true);
    auto panel = OpenIn("MainUI");
    ASSERT_TRUE(panel);
    auto sound = panel->Find("SoundBtn")->GetComponent<Platform::Toggle>();
    auto music = panel->Find("BGMBtn")->GetComponent<Platform::Toggle>();
    EXPECT_FALSE(panel->Find("SoundBtn/Box/On")->ActiveSelf());
    EXPECT_TRUE(panel->Find("BGMBtn/Box/On")->ActiveSelf());
    EXPECT_FALSE(sound->IsOn());
    EXPECT_TRUE(music->IsOn());

    ASSERT_TRUE(world.Press("SoundBtn"));
    // Read right after the press without a step: the toggle writes the preference within the
    // change itself. The second press shows that switching off is written the same way.
    EXPECT_TRUE(AppPrefs::EnableSound());
    ASSERT_TRUE(world.Press("SoundBtn"));
    EXPECT_FALSE(AppPrefs::EnableSound());
    ASSERT_TRUE(world.Press("BGMBtn"));
    EXPECT_FALSE(AppPrefs::EnableBGM());
    // The marks are looked at after a frame has run, unlike the preferences, which are checked at
    // once.
    world.Step();
    EXPECT_FALSE(panel->Find("BGMBtn/Box/On")->ActiveSelf());
    EXPECT_FALSE(panel->Find("SoundBtn/Box/On")->ActiveSelf());
    EXPECT_FALSE(music->IsOn());
    EXPECT_FALSE(sound->IsOn());
    // Closing writes nothing.
    AppPrefs::EnableSound(false);
    panel->GetComponent<SettingComponent>()->CloseWindow();
    world.Step(3);
    EXPECT_FALSE(AppPrefs::EnableSound());
}

}  // namespace
