// The defence set-up dialog without a board: the drop-downs it fills, the
// deck toggles by the character level, the deck choice marking it dirty,
// restarting on a chosen level and tower count, and leaving or saving with
// and without changes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSceneSubSystem.h"
#include "app/testing/FakeMatchHost.h"
#include "app/testing/LoggedInWorld.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/tests/GameModeTestSupport.h"
#include "gui/home/DefenseSetupDialog.h"
#include "protocol/BattleMessages.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/RankConfig.h"
#include "model/player/GameData.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace {

using namespace Varnik::Model;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using VarnikScripts::GuiComponent::DefenseSetupDialog;

// Opens the dialog in a logged-in world without a board, then drives it by pressing its widgets or
// calling it directly. SetUp changes state shared by the whole process: the player and battle
// configurations, the playing level and the board's query services. It has to do so before the
// dialog gets its record, because the drop-downs and toggles are filled from that state. TearDown
// puts it back for the tests that follow.
class DefenseDialog : public ::testing::Test {
protected:
    void SetUp() override {
        auto player = std::make_shared<GameData>();
        player->CharacterLevel = 1;
        world.LogIn(player);
        ASSERT_FALSE(HasFatalFailure());
        savedPlayer = PlayerConfig::Default();
        // Clearing the default makes the next call to Default() supply another configuration, so
        // the deck count set below never touches the one kept in savedPlayer.
        PlayerConfig::Default(nullptr);
        ASSERT_TRUE(PlayerConfig::Default());
        PlayerConfig::Default()->GetCharLevelConfigMinMax(1)->CardDeckCount = 2;
        // Two bands with levels of the sample.
        auto& bands = BattleConfig::Default()->RankConfigs;
        ASSERT_GE(bands.size(), 2u);
        savedBands = bands;
        // The copy above shares its band objects with the configuration, so restoring it alone
        // would bring back bands with the edited levels. Each band's level list is therefore saved
        // separately, in the same order.
        for (auto& band : bands) savedLevels.push_back(band->LevelCaches);
        bands[0]->LevelCaches = {String("Level_1_1"), String("Level_1_2")};
        bands[1]->LevelCaches = {String("Level_1_3")};
        // The board's queries, as the game scene's host installs them.
        Varnik::GameModes::GameModeServices::Install(std::make_shared<VarnikGameTest::FakeQueries>(),
                                                     std::make_shared<VarnikGameTest::FakeTexts>());
        // This level and count decide the drop-downs' first values: Level_1_2 is the second level
        // of the first band, and 10 towers is the first tower option.
        Varnik::Game::GamePlays::SetLevelDefenseSetup(String("Level_1_2"), 10);
        // The listener only notes the requested page. No scene changes, so a test can go on using
        // the dialog after it has "gone home".
        world.keep.push_back(Rexes::CloseDoorToMainScene().AddActionListener(
            [this](Varnik::Functions::PageId page) { wentHome.push_back(page); }));
        questions = world.KeepRecords<Varnik::ClientModel::YesNoDialogVo>();
        layout = world.engine->Templates().Instantiate(DefenseSetupDialog::TemplatePath);
        ASSERT_TRUE(layout);
        world.Step(2);
        dialog = layout->Find("DefenseSetupDialog")->GetComponent<DefenseSetupDialog>();
        ASSERT_TRUE(dialog);
        // Handling the record is what pops the dialog up. The half second run below lets the
        // opening finish before a test looks at it.
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::DefenseSetupVo>(
            Varnik::ClientModel::DefenseSetupVo::Empty());
        world.RunFor(0.5);
    }
    void TearDown() override {
        auto& bands = BattleConfig::Default()->RankConfigs;
        // The band list goes back before the levels, because a test may have shortened it. After a
        // resize to one band, the loop below would otherwise stop at index 0 and leave the second
        // band with its edited levels.
        bands = savedBands;
        for (std::size_t i = 0; i < savedLevels.size() && i < bands.size(); ++i) bands[i]->LevelCaches = savedLevels[i];
        PlayerConfig::Default(savedPlayer);
        Varnik::Game::GamePlays::UnsetLevel();
        Varnik::GameModes::GameModeServices::ResetForTests();
    }
    std::shared_ptr<Platform::Dropdown> Drop(const std::string& name) const {
        return layout->Find("DefenseSetupDialog/" + name)->GetComponent<Platform::Dropdown>();
    }
    static std::vector<std::string> Texts(const Platform::Dropdown& d) {
        std::vector<std::string> out;
        for (const auto& o : d.Options) out.push_back(o.Text);
        return out;
    }
    // Finds a toggle even while its panel is closed, so a test can read toggle states without
    // opening the panel.
    std::shared_ptr<Platform::Toggle> Toggle(const std::string& name) const {
        return layout->Find("DefenseSetupDialog/CardDeckSelectPanel/" + name)->GetComponent<Platform::Toggle>();
    }
    // The toggles sit inside the panel, so it is opened before the press. A failed ASSERT here
    // leaves only this helper, and the test itself runs on.
    void Choose(const std::string& toggle) {
        TogglePanelOpen();
        ASSERT_TRUE(world.Press("DefenseSetupCanvas/DefenseSetupDialog/CardDeckSelectPanel/" + toggle));
    }
    void TogglePanelOpen() {
        // The button is pressed only when the panel is closed, so a second choice in one test
        // leaves an open panel as it is.
        if (!layout->Find("DefenseSetupDialog/CardDeckSelectPanel")->ActiveSelf()) {
            ASSERT_TRUE(world.Press("DefenseSetupCanvas/DefenseSetupDialog/ChangeCardDeckButton"));
            world.RunFor(0.3);
        }
    }

    LoggedInWorld world;
    std::shared_ptr<PlayerConfig> savedPlayer;
    std::vector<std::vector<String>> savedLevels;
    std::vector<std::shared_ptr<RankConfig>> savedBands;
    std::shared_ptr<Platform::SceneObject> layout;
    std::shared_ptr<DefenseSetupDialog> dialog;
    std::vector<Varnik::Functions::PageId> wentHome;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<Varnik::ClientModel::YesNoDialogVo>> questions;
};

TEST_F(DefenseDialog, OpensOnItsRecordWithTheDropDownsFilled) {
    EXPECT_TRUE(layout->Find("DefenseSetupDialog")->GetComponent<Varnik::Views::PopUpWindowComponent>()->IsPoppedUp());
    auto rank = Drop("RankLevelDropDown");
    ASSERT_EQ(rank->Options.size(), BattleConfig::Default()->RankConfigs.size());
    // Band labels count from one while option values count from zero, so option 0 reads as band 1.
    EXPECT_EQ(rank->Options[0].Text, "1分段");
    EXPECT_EQ(rank->Options[1].Text, "2分段");
    EXPECT_EQ(rank->Value(), 0);
    // The playing level chosen among its band's.
    EXPECT_EQ(Texts(*Drop("LevelDropDown")), (std::vector<std::string>{"Level_1_1", "Level_1_2"}));
    EXPECT_EQ(Drop("LevelDropDown")->Value(), 1);
    auto towers = Texts(*Drop("TowerCountDropDown"));
    ASSERT_EQ(towers.size(), 10u);
    // Option i stands for (i + 1) * 10 towers: option 0 gives 10 and option 9 gives 100.
    EXPECT_EQ(towers.front(), "10个塔");
    EXPECT_EQ(towers.back(), "100个塔");
    EXPECT_EQ(Drop("TowerCountDropDown")->Value(), 0);
    EXPECT_FALSE(layout->Find("DefenseSetupDialog/CardDeckSelectPanel")->ActiveSelf());
    EXPECT_FALSE(layout->Find("DefenseSetupDialog/BGCloseButton")->ActiveSelf());
    EXPECT_EQ(layout->Find("DefenseSetupDialog/SetupDefendButton/Label")->GetComponent<Platform::Text>()->Content,
              Varnik::Data::ClientText::DefenseSetup_Btn_Edit());

    // Another band: its levels, the first chosen.
    rank->SetValue(1);
    // Setting the band's value refills the levels at once, without a frame in between. The old
    // level value 1 would lie outside this one-entry list, so the choice falls back to 0.
    EXPECT_EQ(Texts(*Drop("LevelDropDown")), std::vector<std::string>{"Level_1_3"});
    EXPECT_EQ(Drop("LevelDropDown")->Value(), 0);
}

TEST_F(DefenseDialog, DeckTogglesFollowTheCharacterLevelAndTheChoiceMarksItDirty) {
    // Two attack decks open: A, B and the stored defence.
    const std::pair<const char*, bool> shown[] = {{"AttackA", true},  {"AttackB", true},  {"AttackC", false},
                                                 {"AttackD", false}, {"AttackE", false}, {"Defend", true}};
    // ActiveSelf is compared because the panel around the toggles is still closed. The deck count
    // of 2 set for level 1 shows A and B and hides C to E, while Defend does not depend on it.
    for (const auto& [name, visible] : shown) EXPECT_EQ(Toggle(name)->Owner()->ActiveSelf(), visible) << name;
    EXPECT_TRUE(Toggle("Defend")->IsOn());
    EXPECT_FALSE(dialog->IsDirty());
    // The choice already made changes nothing.
    dialog->ChangeAttack(std::nullopt);
    // An empty deck type stands for the stored defence, which is the choice the dialog opens with.
    EXPECT_FALSE(dialog->IsDirty());

    Choose("AttackB");
    EXPECT_EQ(dialog->CardDeckType(), CardDeckTypes::AttackB);
    EXPECT_TRUE(dialog->IsDirty());
    EXPECT_TRUE(Toggle("AttackB")->IsOn());
    EXPECT_FALSE(Toggle("Defend")->IsOn());
    // The chosen toggle's image is tinted half grey, and the one given up goes back to white.
    EXPECT_EQ(Toggle("AttackB")->Owner()->GetComponent<Platform::Image>()->GraphicColor, Platform::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Toggle("Defend")->Owner()->GetComponent<Platform::Image>()->GraphicColor, Platform::Color(1, 1, 1, 1));
    // The choice must reach the current game mode as well as the dialog. The cast is needed
    // because the deck type is read from the defence set-up mode.
    auto mode = std::dynamic_pointer_cast<Varnik::GameModes::GameModeDefenseSetup>(Varnik::Game::GamePlays::GameMode());
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->CardDeckType(), CardDeckTypes::AttackB);

    // The panel closes by its background.
    ASSERT_TRUE(world.Press("DefenseSetupCanvas/DefenseSetupDialog/BGCloseButton"));
    world.RunFor(0.3);
    EXPECT_FALSE(layout->Find("DefenseSetupDialog/CardDeckSelectPanel")->ActiveSelf());
}

TEST_F(DefenseDialog, RestartsOnTheChosenLevelWithTenTowersAnOption) {
    struct Case {
        int32_t option, towers;
    } cases[] = {{0, 10}, {3, 40}, {9, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // Level_1_1 differs from the Level_1_2 of SetUp, so the level check below cannot pass
        // unless a restart took place.
        Drop("LevelDropDown")->SetValue(0);
        Drop("TowerCountDropDown")->SetValue(c.option);
        ASSERT_TRUE(world.Press("DefenseSetupCanvas/DefenseSetupDialog/CreateLevelButton"));
        auto mode = Varnik::Game::GamePlays::GameMode();
        ASSERT_TRUE(mode && mode->IsDefenseSetup());
        EXPECT_EQ(mode->PlayingLevelKey(), String("Level_1_1"));
        EXPECT_EQ(mode->DefenseTowerCount(), c.towers);
    }
    // A band outside the configuration: no levels, and restarting does nothing.
    auto before = Varnik::Game::GamePlays::GameMode();
    // Band 1 is chosen while it still exists. Cutting the list to one band then leaves the
    // selection one past the last valid index, 0, and UpdateLevels is called by hand to make the
    // dialog look again.
    Drop("RankLevelDropDown")->SetValue(1);
    BattleConfig::Default()->RankConfigs.resize(1);
    dialog->UpdateLevels();
    EXPECT_TRUE(Drop("LevelDropDown")->Options.empty());
    dialog->CreateLevel();
    // The mode is compared by pointer, so even a restart on the same level with a new mode object
    // would fail here.
    EXPECT_EQ(Varnik::Game::GamePlays::GameMode(), before);
}

TEST_F(DefenseDialog, LeavingUnchangedGoesHomeAndAChangeAsksFirst) {
    ASSERT_TRUE(world.Press("DefenseSetupCanvas/DefenseSetupDialog/ExitButton"));
    EXPECT_EQ(wentHome, std::vector<Varnik::Functions::PageId>{Varnik::Functions::PageId::Home});
    EXPECT_TRUE(questions->Shown.empty());
    // Saving unchanged sends nothing.
    ASSERT_TRUE(world.Press("DefenseSetupCanvas/DefenseSetupDialog/SetupDefendButton"));
    // A message could still arrive a little later, so the check watches for a while instead of
    // reading the channel list once.
    EXPECT_FALSE(world.HappensSoon([&] { return !world.gameServer.ChannelsOf("SetupDefenseTower").empty(); }));

    wentHome.clear();
    Choose("AttackA");
    ASSERT_TRUE(world.Press("DefenseSetupCanvas/DefenseSetupDialog/ExitButton"));
    EXPECT_TRUE(wentHome.empty());
    ASSERT_EQ(questions->Shown.size(), 1u);
    EXPECT_EQ(questions->Shown[0]->Message, String(Varnik::Data::ClientText::DefenseSetup_Diag_CancelEdit()));
    ASSERT_TRUE(questions->Shown[0]->OnYes && questions->Shown[0]->OnYes->Callback());
    // The question is only recorded and no window answers it, so the test runs the Yes callback
    // itself. Going home hangs on that callback alone.
    questions->Shown[0]->OnYes->Callback()();
    EXPECT_EQ(wentHome, std::vector<Varnik::Functions::PageId>{Varnik::Functions::PageId::Home});
}

// With no editor state to read, there is no defence to build, and the dialog leaves even though it
// is dirty. The next test supplies an empty editor state, and there the same press sends.
TEST_F(DefenseDialog, SavingAChangeWithoutABoardGoesHomeWithoutSending) {
    Choose("AttackA");
    ASSERT_TRUE(world.Press("DefenseSetupCanvas/DefenseSetupDialog/SetupDefendButton"));
    EXPECT_EQ(wentHome, std::vector<Varnik::Functions::PageId>{Varnik::Functions::PageId::Home});
    EXPECT_FALSE(world.HappensSoon([&] { return !world.gameServer.ChannelsOf("SetupDefenseTower").empty(); }));
}

TEST_F(DefenseDialog, SavingSendsTheSetUpAndKeepsTheDialogDirty) {
    // A game scene whose defence editor has no pieces, answered by its match host.
    struct EmptyDefense final : Varnik::App::Testing::FakeMatchHost {
        // An engaged optional holding a default state means an editor without pieces, which
        // differs from having no editor at all.
        std::optional<Varnik::App::MatchDefenseEdit> DefenseEdit() override { return Varnik::App::MatchDefenseEdit{}; }
    };
    // The game scene's own offer is withdrawn first, so that the dialog's look-up for a match host
    // finds the fake one.
    Tessil::Dez::Mapping::DezMapper::Global()->DoNotProvide<Varnik::App::GameSceneSubSystem>();
    world.keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->Provide<Varnik::App::IMatchHost>(
        std::static_pointer_cast<Varnik::App::IMatchHost>(std::make_shared<EmptyDefense>())));
    world.Step();
    // The reply is registered before the press, since the OK dialog awaited below appears only
    // once the save is answered.
    world.gameServer.Reply<Varnik::Protocol::SetupDefenseTower, Varnik::Protocol::SetupDefenseTowerResult>(
        std::make_shared<Varnik::Protocol::SetupDefenseTowerResult>());
    auto oks = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
    Choose("AttackA");
    ASSERT_TRUE(world.Press("DefenseSetupCanvas/DefenseSetupDialog/SetupDefendButton"));
    ASSERT_TRUE(world.WaitFor([&] { return !oks->Shown.empty(); }));
    EXPECT_EQ(oks->Shown[0]->Message, String("OK"));
    EXPECT_EQ(world.gameServer.ChannelsOf("SetupDefenseTower"), std::vector<int32_t>{1});
    const auto sent = world.gameServer.Taken<Varnik::Protocol::SetupDefenseTower>();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_TRUE(sent[0].Defense);
    const auto& defense = *sent[0].Defense;
    // The level comes from the playing level set in SetUp, as the fake editor state names none.
    EXPECT_EQ(defense.Level, String("Level_1_2"));
    EXPECT_TRUE(defense.Towers.empty());
    // The deck choice made the dialog dirty, but this flag follows the editor's own state, where
    // no tower was moved.
    EXPECT_FALSE(defense.TowerModified);
    EXPECT_EQ(defense.TowerCount, 0);
    EXPECT_EQ(defense.LevelVersion, 0);
    EXPECT_EQ(defense.Score, 0);
    EXPECT_EQ(defense.TowerIncrement, 0);
    EXPECT_TRUE(defense.Pets.empty());
    EXPECT_EQ(defense.CardDeck, nullptr);
    // A save that was sent keeps the dialog open, unlike the save without a board.
    EXPECT_TRUE(wentHome.empty());
    // Saved, and still asked before leaving.
    ASSERT_TRUE(world.Press("DefenseSetupCanvas/DefenseSetupDialog/ExitButton"));
    EXPECT_EQ(questions->Shown.size(), 1u);
    EXPECT_TRUE(wentHome.empty());
}

}  // namespace
