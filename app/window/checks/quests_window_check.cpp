// The sample site's dialog and a quest's detail window drawn offscreen in a
// logged-in world's engine as the program draws them: first the dialog with
// the NPC's name, the completed quest's row with its OK mark and the banking
// bar; then, over it, the completed quest's details with its progress rows
// and reward card.
//
// The images and their sidecars stay in the test's working folder
// (quests_window_check/site_dialog.bmp, quest_detail.bmp) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "framework/core/data/DataStorage.h"
#include "framework/reactive/DezMapper.h"
#include "gui/viewmodels/LevelVos.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/GameData.h"
#include "model/quest/PlayerQuest.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/SiteInfo.h"
#include "platform/engine/Widgets.h"

namespace {

using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::Screenshot;
namespace QM = Varnik::QuestModel;

std::shared_ptr<QM::PlayerQuest> SampleQuest(const char* key, bool completed, bool isNew, int64_t seconds) {
    auto quest = std::make_shared<QM::PlayerQuest>();
    quest->Quest = Tessil::String(key);
    quest->IsNew = isNew;
    quest->StartTime = Tessil::DateTime(Tessil::DateTime(2024, 1, 1).Ticks() + seconds * 10'000'000);
    auto info = Tessil::DataStorage::GetObject<QM::QuestInfo>(Tessil::String(key));
    for (const auto& item : info->Items) {
        auto progress = std::make_shared<QM::PlayerQuestProgress>();
        progress->Completed = completed;
        progress->Progress = completed ? item->ValueMax : item->ValueMax / 2;
        quest->Progress.push_back(progress);
    }
    return quest;
}

class QuestsWindowCheck : public ::testing::Test, protected LoggedInWorld {
protected:
    void TearDown() override {
        if (auto config = Varnik::Model::PlayerConfig::Default()) config->CurrencyBankingMax = savedMax;
    }
    int32_t savedMax = 0;

    // Draws the screen and keeps it under `name`; the sidecar of the named objects.
    nlohmann::json Shoot(const std::string& name, const std::vector<std::string>& named) {
        Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
        EXPECT_TRUE(shot.Ready()) << shot.Error();
        if (!shot.Ready()) return {};
        shot.Draw();
        EXPECT_TRUE(shot.Warnings().empty()) << ::testing::PrintToString(shot.Warnings());
        const auto dir = std::filesystem::current_path() / "quests_window_check";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (name + ".bmp")).string();
        std::string error;
        EXPECT_TRUE(shot.Save(path, named, error)) << error;
        std::ifstream in(path + ".json");
        auto sidecar = nlohmann::json::parse(in);
        for (const auto& object : named)
            EXPECT_FALSE(sidecar.at("objects").at(object).is_null()) << object << " drew nothing";
        return sidecar;
    }
};

TEST_F(QuestsWindowCheck, TheSiteDialogAndAQuestsDetailsAreDrawn) {
    withData = true;
    Start();
    auto player = std::make_shared<Varnik::Model::GameData>();
    player->Gold = 60;
    player->OpenedSites = {Tessil::String("Site_Sample")};
    player->Quests = {SampleQuest("Quest_Sample_Battle", true, false, 100),
                      SampleQuest("Quest_Sample_Pops", false, true, 200)};
    LogIn(player);
    ASSERT_FALSE(HasFatalFailure());
    // A chest filling towards its maximum.
    auto config = Varnik::Model::PlayerConfig::Default();
    ASSERT_TRUE(config);
    savedMax = config->CurrencyBankingMax;
    config->CurrencyBankingMax = 100;
    auto windows = engine->Templates().Instantiate("Levels/QuestWindows");
    ASSERT_TRUE(windows);
    Step(2);

    auto site = std::make_shared<Varnik::ClientModel::SiteDialogVo>();
    site->Site = Tessil::DataStorage::GetObject<QM::SiteInfo>(Tessil::String("Site_Sample"));
    Tessil::Dez::Mapping::DezMapper::Global()->Handle(site);
    RunFor(1.2);
    const std::string dialog = "QuestWindowsCanvas/SiteDialog";
    const auto first = Shoot("site_dialog", {dialog + "/SiteNpc", dialog + "/SiteNpcName", dialog + "/IslandTitleText",
                                             dialog + "/Banking/Progress/Fill", dialog + "/Quests/Quest0/Background",
                                             dialog + "/Quests/Quest1/Background", dialog + "/Quests/Quest1/Ok"});
    ASSERT_FALSE(HasFailure());
    auto rectOf = [](const nlohmann::json& sidecar, const std::string& name) {
        return Varnik::App::Testing::SidecarRect(sidecar, name);
    };
    // The rows one under the other, the completed one's mark at its right.
    const auto row0 = rectOf(first, dialog + "/Quests/Quest0/Background");
    const auto row1 = rectOf(first, dialog + "/Quests/Quest1/Background");
    const auto ok = rectOf(first, dialog + "/Quests/Quest1/Ok");
    EXPECT_GT(row1.Y, row0.Y);
    EXPECT_GT(ok.X, row1.X + row1.Width / 2);

    auto detail = std::make_shared<Varnik::ClientModel::QuestDetailDialogVo>();
    detail->Quest = Cache()->GetQuest(Tessil::String("Quest_Sample_Battle"));
    Tessil::Dez::Mapping::DezMapper::Global()->Handle(detail);
    RunFor(1.0);
    const std::string window = "QuestWindowsCanvas/QuestDetailDialog";
    const auto second = Shoot("quest_detail", {window + "/TitleText", window + "/Progress/Row0/Progress/Full",
                                               window + "/Progress/Row4/Ok", window + "/Rewards/Reward0/CardNum",
                                               window + "/MainButton"});
    ASSERT_FALSE(HasFailure());
    const auto top = rectOf(second, window + "/Progress/Row0/Progress/Full");
    const auto reward = rectOf(second, window + "/Rewards/Reward0/CardNum");
    EXPECT_GT(reward.Y, top.Y);
}

}  // namespace
