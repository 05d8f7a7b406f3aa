// The home page's battle notice list and TV list drawn offscreen in a
// logged-in world's engine as the program draws them: three notices at the
// top, the newest by a player who named himself "<color=#FF0000>X</color>",
// and two TV replays with their pet cards below. The drawn title and result
// line of that notice carry the name as written, in the text's own colour,
// and no pixel of the title turns red; a gain's plus keeps its upright stroke.
//
// The image and its sidecar stay in the test's working folder
// (notices_window_check/notices_window.bmp) for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "gui/home/Gui_Group_BattleStateBehavior.h"
#include "gui/home/Gui_Group_TVBattleBehavior.h"
#include "gui/shell/Gui_SpanBehavior.h"
#include "model/battle/HotpotBattleItem.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/Widgets.h"
#include "platform/render/DrawList.h"

namespace {

using Tessil::String;
using Tessil::TimeSpan;
using Varnik::App::Testing::DrawScreen;
using Varnik::App::Testing::SaveWithSidecar;
using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::Near;
using Varnik::App::Testing::Screenshot;
using namespace Varnik::Model;
using namespace VarnikScripts::GuiComponent;

const std::string Typed = "<color=#FF0000>X</color>";

std::shared_ptr<PlayerPetItem> Pet(const char* key, int32_t level, int32_t strengthen = 0) {
    auto pet = std::make_shared<PlayerPetItem>();
    pet->Pet = String(key);
    pet->Level = level;
    pet->Strengthen = strengthen;
    return pet;
}

std::shared_ptr<PlayerReplayItem> Replay(const char* attacker, const char* defender) {
    auto replay = std::make_shared<PlayerReplayItem>();
    replay->PlayerId = 7001;
    replay->PlayerName = String(attacker);
    replay->PlayerCharLevel = 4;
    replay->PlayerRank = 140;
    replay->DefenderId = 7002;
    replay->DefenderName = String(defender);
    replay->DefenderCharLevel = 6;
    replay->DefenderRank = 260;
    return replay;
}

class NoticesWindowCheck : public ::testing::Test, protected LoggedInWorld {
protected:
    // A list under its own span on the canvas, its first row `top` above the middle.
    std::shared_ptr<Platform::SceneObject> List(const char* path, float top) {
        auto span = engine->CreateObject(std::string(path).substr(std::string(path).find('/') + 1) + "Span", canvas.get());
        span->AddComponent<Platform::RectTransform>();
        span->AddComponent<Gui_SpanBehavior>();
        auto list = engine->Templates().Instantiate(path, span.get());
        if (list) list->SetLocalPosition(Platform::Vector3(0, 354 + top, 0));
        return list;
    }
    // The drawn runs of a text object, joined, and whether each kept the text's colour.
    std::string Drawn(const Screenshot& shot, const Platform::SceneObject* object, bool& plain) const {
        std::string seen;
        plain = true;
        for (const auto& text : shot.List().Texts)
            if (text.Object == object)
                for (const auto& line : text.Lines)
                    for (const auto& run : line.Runs) {
                        seen += run.Text;
                        plain = plain && run.Tint.g > 0.5f;
                    }
        return seen;
    }

    std::shared_ptr<Platform::SceneObject> canvas;
};

TEST_F(NoticesWindowCheck, TheNoticesShowATypedNameLiterallyAboveTheTVReplays) {
    auto player = std::make_shared<GameData>();
    player->CharacterLevel = 1;
    player->PlayerName = String("Me");
    LogIn(player);
    ASSERT_FALSE(HasFatalFailure());
    const auto now = Cache()->ServerTime()->ServerNow();

    canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<Platform::RectTransform>();
    canvas->AddComponent<Platform::Canvas>()->ReferenceResolution = Platform::Vector2(720, 1280);
    auto notices = List("home/BattleStateList", 470);
    auto tv = List("home/TVBattleList", -90);
    ASSERT_TRUE(notices && tv);
    Step(2);

    std::vector<std::shared_ptr<BattleNotifyItem>> list;
    auto notice = [&](BattleNotifyTypes type, bool attackerWin, const char* opponent, int hoursAgo) {
        auto n = std::make_shared<BattleNotifyItem>();
        n->BattleType = type;
        n->AttackerWin = attackerWin;
        n->Time = now - TimeSpan::FromHours(hoursAgo);
        n->Replay = type == BattleNotifyTypes::Attack ? Replay("Me", opponent) : Replay(opponent, "Me");
        n->Replay->TowerCount = 3;
        n->Replay->Star = attackerWin ? 2 : 0;
        list.push_back(n);
        return n;
    };
    notice(BattleNotifyTypes::Attack, true, "Bob", 30)->GoldMod = 120;
    notice(BattleNotifyTypes::Defend, false, "Ann", 5)->RankMod = 12;
    auto typed = notice(BattleNotifyTypes::Defend, true, Typed.c_str(), 1);
    typed->GoldMod = -25;
    typed->RankMod = -8;
    typed->Hotpot = std::make_shared<HotpotBattleItem>();
    typed->Hotpot->Hotpot = String("Hotpot.Gold");
    Cache()->GetBattleNotifyItemsList() = list;
    auto noticeList = notices->GetComponent<Gui_Group_BattleStateBehavior>();
    noticeList->PerformDisplay(std::make_shared<BattleNotifyList>(list));

    std::vector<std::shared_ptr<BattleNotifyItem>> replays;
    for (int i = 0; i < 2; ++i) {
        auto r = std::make_shared<BattleNotifyItem>();
        r->Time = now - TimeSpan::FromMinutes(20 + 40 * i);
        r->Replay = Replay(i == 0 ? "Chef" : "Cook", i == 0 ? "Baker" : Typed.c_str());
        r->Replay->Star = i == 0 ? 3 : 0;
        r->Replay->TowerCount = 2;
        r->Replay->PlayerPets = {Pet("Pet.Tabby", 3), Pet("Pet.Fox", 5, 1)};
        r->Replay->DefenderPets = {Pet("Pet.Dragon", 2), Pet("Pet.Corgi", 4)};
        replays.push_back(r);
    }
    auto tvList = tv->GetComponent<Gui_Group_TVBattleBehavior>();
    tvList->PerformDisplay(std::make_shared<TVReplayList>(replays));
    RunFor(1.0);
    ASSERT_EQ(noticeList->Items().size(), 3u);
    ASSERT_EQ(tvList->Items().size(), 2u);
    // The list objects are named by their row, so the sidecar can tell them apart.
    for (std::size_t r = 0; r < noticeList->Items().size(); ++r)
        noticeList->Items()[r]->Owner()->SetName("Notice" + std::to_string(r));
    for (std::size_t r = 0; r < tvList->Items().size(); ++r)
        tvList->Items()[r]->Owner()->SetName("Replay" + std::to_string(r));
    Step();

    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(DrawScreen(shot));

    const std::string rows = "Canvas/BattleStateListSpan/BattleStateList/";
    const std::string tvRows = "Canvas/TVBattleListSpan/TVBattleList/";
    const std::vector<std::string> named = {rows + "Notice0/Title",   rows + "Notice0/Name", rows + "Notice1/Title",
                                            rows + "Notice2/Title",   tvRows + "Replay0/TitleL",
                                            tvRows + "Replay0/TitleR", tvRows + "Replay0/CardGroupL",
                                            rows + "Notice0/RankIncrementNum/c2",
                                            rows + "Notice1/RankIncrementNum/c3"};
    nlohmann::json sidecar;
    ASSERT_TRUE(SaveWithSidecar(shot, "notices_window_check", "notices_window.bmp", named, sidecar));
    auto rectOf = [&](const std::string& name) { return Varnik::App::Testing::SidecarRect(sidecar, name); };

    // The newest notice at the top, then the older ones; the TV rows below.
    EXPECT_LT(rectOf(rows + "Notice0/Title").Y, rectOf(rows + "Notice1/Title").Y);
    EXPECT_LT(rectOf(rows + "Notice1/Title").Y, rectOf(rows + "Notice2/Title").Y);
    EXPECT_LT(rectOf(rows + "Notice2/Title").Y, rectOf(tvRows + "Replay0/TitleL").Y);

    // The typed name, drawn as written in the text's own colour (the newest
    // replay, on top, has the typed defender).
    auto* title = noticeList->Items()[0]->Title.Lock()->Owner();
    auto* line = noticeList->Items()[0]->Name.Lock()->Owner();
    auto* tvTitle = tvList->Items()[0]->TitleR.Lock()->Owner();
    bool plain = false;
    EXPECT_EQ(Drawn(shot, title, plain), Typed);
    EXPECT_TRUE(plain);
    EXPECT_NE(Drawn(shot, line, plain).find(Typed), std::string::npos);
    EXPECT_EQ(Drawn(shot, tvTitle, plain), Typed);
    EXPECT_TRUE(plain);
    const ImageRect titleRect = rectOf(rows + "Notice0/Title");
    EXPECT_EQ(Near(shot, titleRect, 0xFF0000, 40), 0) << "no part of the title turns red";
    EXPECT_GT(Near(shot, titleRect, 0xFFFFFF, 60), 20) << "the title's characters are drawn";

    // A gain reads as one: the sign of "+12" is lit over more rows than the
    // bar of "-8", its upright stroke standing above and below the bar (a
    // number's first character sits on its last image).
    auto litRows = [&](const ImageRect& r) {
        int lit = 0;
        for (int32_t y = r.Y; y < r.Y + r.Height; ++y) lit += Near(shot, ImageRect{r.X, y, r.Width, 1}, 0xFFFFFF, 100) > 0;
        return lit;
    };
    const int minusRows = litRows(rectOf(rows + "Notice0/RankIncrementNum/c2"));
    const int plusRows = litRows(rectOf(rows + "Notice1/RankIncrementNum/c3"));
    EXPECT_GT(minusRows, 0) << "the minus is drawn";
    EXPECT_GE(plusRows, minusRows + 4) << "the plus reads as a minus";
}

}  // namespace
