// A battle notice's replay in the kit's logged-in world: the notice holds the
// record and pets of the sample's won battle; its replay button closes the
// doors on the client's game scene, which plays the record as a battle-notice
// replay to the end the file's summary names. Without a record the row says
// so and the scene stays.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "app/testing/LoggedInWorld.h"
#include "app/testing/MatchProbe.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/GameReplay.h"
#include "game/board/GameResults.h"
#include "game/headless/ReplayVerifier.h"
#include "gui/home/Gui_Group_BattleStateBehavior.h"
#include "gui/shell/Gui_SpanBehavior.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/GameData.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Widgets.h"
#include "texts/ClientText.h"

namespace {

using namespace Varnik::Model;
using namespace VarnikScripts::GuiComponent;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;

std::string Field(const Varnik::Game::GameSummary& summary, const std::string& name) {
    for (const auto& [key, value] : summary.Fields)
        if (key == name) return value;
    return "<none>";
}

// A level clear in a battle is the way to its bonus; the battle ends won or lost.
bool IsOver(Varnik::Game::GameResults result) {
    // Any other result counts as still playing, so a wait built on this goes on through a level
    // clear.
    return result == Varnik::Game::GameResults::Win || result == Varnik::Game::GameResults::Lose;
}

// SetUp logs a player in, loads the main scene and puts a notice list on its own canvas. A test
// then draws one notice with Show, presses its replay button and watches Session and the active
// scene.
class NoticeReplayRoad : public ::testing::Test {
protected:
    void SetUp() override {
        world.withSupport = true;
        world.withData = true;
        auto player = std::make_shared<GameData>();
        player->CharacterLevel = 1;
        world.LogIn(player);
        // A fatal failure inside LogIn only leaves LogIn, so it is checked here before the world
        // is used further.
        ASSERT_FALSE(HasFatalFailure());
        world.engine->Scenes().LoadScene("MainUI");
        world.Step(3);
        world.LoadContent();
        ASSERT_TRUE(world.data);
        world.data->BuildDataCache();
        // The sample's player configuration: the replayed attacker's level sets its steps.
        savedPlayer = PlayerConfig::Default();
        // The default is static and outlives the fixture, so the earlier one is kept for TearDown.
        // It is cleared before the file is read, so what an earlier test left is not carried in.
        PlayerConfig::Default(nullptr);
        file = Varnik::Game::ReadGameFilePath(Varnik::App::Testing::SampleContent() + "/replays/battle_won.game.json");

        auto canvas = world.engine->CreateObject("NoticeCanvas");
        canvas->AddComponent<Platform::RectTransform>();
        // Over the main scene's doors, as the home page's list is once they open.
        canvas->AddComponent<Platform::Canvas>()->SortingOrder = 100;
        auto span = world.engine->CreateObject("NoticeSpan", canvas.get());
        span->AddComponent<Platform::RectTransform>();
        span->AddComponent<Gui_SpanBehavior>();
        auto list = world.engine->Templates().Instantiate("home/BattleStateList", span.get());
        ASSERT_TRUE(list);
        list->SetLocalPosition(Platform::Vector3(0, 354, 0));
        world.Step(2);
        notices = list->GetComponent<Gui_Group_BattleStateBehavior>();
        ASSERT_TRUE(notices);
        keep.push_back(canvas);
    }
    void TearDown() override {
        // The level and the default configuration are both static state. Left as they are, they
        // would reach the next test in the process.
        Varnik::Game::GamePlays::UnsetLevel();
        PlayerConfig::Default(savedPlayer);
    }

    // A lost defence against the file's attacker: its pets and its record.
    std::shared_ptr<BattleNotifyItem> RecordedNotice(bool withRecord) const {
        // The record is spliced in as raw JSON, not as a quoted string. Without it the "Record"
        // key is absent altogether, while players and pets stay the same, so the two tests differ
        // in the record alone.
        const std::string item = std::string(R"({"@type":"Model.ktype|PlayerReplayItem","PlayerId":7001,)") +
                                 R"("PlayerName":"Ann","PlayerCharLevel":3,"DefenderId":)" +
                                 std::to_string(LoggedInWorld::PlayerId) + R"(,"DefenderCharLevel":1,"PlayerPets":[)" +
                                 R"({"@type":"Model.ktype|PlayerPetItem","Pet":"Pet.Hawk","Level":1},)" +
                                 R"({"@type":"Model.ktype|PlayerPetItem","Pet":"Pet.Mole","Level":1}],)" +
                                 R"("DefenderPets":[{"@type":"Model.ktype|PlayerPetItem","Pet":"Pet.Turtle","Level":1}])" +
                                 (withRecord ? ",\"Record\":" + file.Record : std::string()) + "}";
        auto notice = std::make_shared<BattleNotifyItem>();
        notice->BattleType = BattleNotifyTypes::Defend;
        // The logged-in player is the defender, so the attacker's win is the defeat this notice
        // reports.
        notice->AttackerWin = true;
        notice->Level = String(file.Level);
        notice->Replay = Varnik::Game::ReadReplayItemJson(item);
        return notice;
    }
    // Replaces the cached list with this single notice, then hands the view a list built from the
    // cache, so there is one row and one replay button to press.
    void Show(const std::shared_ptr<BattleNotifyItem>& notice) {
        world.Cache()->GetBattleNotifyItemsList() = {notice};
        notices->PerformDisplay(std::make_shared<BattleNotifyList>(world.Cache()->GetBattleNotifyItemsList()));
        world.Step();
    }
    // Looked up afresh on every call and null while no match is open, so callers test the pointer
    // before using it.
    Varnik::Game::GameSession* Session() const { return Varnik::App::Testing::OpenSession(); }

    LoggedInWorld world;
    std::shared_ptr<PlayerConfig> savedPlayer;
    Varnik::Game::GameFile file;
    std::shared_ptr<Gui_Group_BattleStateBehavior> notices;
    std::vector<std::shared_ptr<Platform::SceneObject>> keep;
};

TEST_F(NoticeReplayRoad, TheRecordedBattleIsReplayedInTheGameSceneToItsRecordedEnd) {
    // The later expectation of a win rests on the sample being a won battle.
    ASSERT_EQ(file.Summary.Outcome, "win");
    auto notice = RecordedNotice(true);
    // Shows that the JSON was read with its record, so a failure further on lies in the replay and
    // not in the notice.
    ASSERT_TRUE(notice->Replay && notice->Replay->Record);
    Show(notice);
    ASSERT_TRUE(world.Press("ReplayBtn"));
    ASSERT_TRUE(world.WaitFor([&] { return Session() && Session()->IsOpen(); }, std::chrono::seconds(30)))
        << "the game scene did not open its match";
    EXPECT_EQ(world.engine->Scenes().ActiveSceneName(), "Varnik");
    {
        // The current match is looked up within this scope. The block ends it before the world
        // runs more frames.
        Varnik::Game::MatchScope scope(Session()->Context());
        auto mode = std::dynamic_pointer_cast<Varnik::GameModes::GameModeBattleNotify>(
            Varnik::Game::CurrentMatch::Mode());
        ASSERT_TRUE(mode) << "played as the notice's replay";
        // Pointers are compared: the mode must hold this very notice, not an equal one.
        EXPECT_EQ(mode->Notify(), notice);
    }
    ASSERT_TRUE(world.RunUntilWithin(
        [&] { return Session() && Session()->IsOpen() && IsOver(Session()->Board().GameResult()); }, 180.0))
        << "the replay did not end";
    const auto& board = Session()->Board();
    char score[16];
    // The score is compared by its bits as eight lower-case hex digits, so even a last-bit
    // difference fails. A 32-bit float of 1.0 would read 3f800000.
    std::snprintf(score, sizeof score, "%08x", std::bit_cast<uint32_t>(board.Score()));
    EXPECT_EQ(std::to_string(static_cast<int32_t>(board.GameResult())), Field(file.Summary, "result"));
    // The comparison above would accept whatever result the summary names; this one pins it to a
    // win.
    EXPECT_EQ(board.GameResult(), Varnik::Game::GameResults::Win);
    EXPECT_EQ(score, Field(file.Summary, "Score"));
    EXPECT_EQ(std::to_string(board.StepUsed()), Field(file.Summary, "StepUsed"));
    EXPECT_EQ(std::to_string(board.StepRest()), Field(file.Summary, "StepRest"));
}

TEST_F(NoticeReplayRoad, WithoutARecordTheRowSaysSoAndTheSceneStays) {
    Show(RecordedNotice(false));
    ASSERT_TRUE(world.Press("ReplayBtn"));
    int said = 0;
    // Counts each matching dialog instead of stopping at the first, so a message shown twice fails
    // as well.
    for (const auto& dialog : world.mapper.Of<Varnik::ClientModel::OkDialogVo>())
        said += dialog->Message == String(Varnik::Data::ClientText::ReplayNotExist());
    EXPECT_EQ(said, 1) << ::testing::PrintToString(world.mapper.Types());
    // Time passes before the scene is checked, so a scene change that starts late would still be
    // caught.
    world.RunFor(1.0);
    EXPECT_EQ(world.engine->Scenes().ActiveSceneName(), "MainUI");
    EXPECT_FALSE(Session());
}

}  // namespace
