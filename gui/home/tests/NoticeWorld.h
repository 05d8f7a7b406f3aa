#pragma once
// What the notice, TV, mail and player info tests share: the kit's logged-in
// world on a still clock with the support module (the player info service),
// an orthographic main camera of 10 units up and down, the three lists each
// under a span of a canvas, placed so that the first row stands at the
// screen's middle, the notice windows, and short ways to read widgets and to
// build notices and replays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/home/Gui_Group_BattleStateBehavior.h"
#include "gui/home/Gui_Group_MailBehavior.h"
#include "gui/home/Gui_Group_TVBattleBehavior.h"
#include "gui/shell/Gui_SpanBehavior.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/MatchConfig.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/player/GameData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "platform/render/Text.h"

namespace NoticeTest {

using namespace Varnik::Model;
using namespace VarnikScripts::GuiComponent;
using Tessil::DateTime;
using Tessil::String;
using Tessil::TimeSpan;
using Varnik::App::Testing::LoggedInWorld;

inline Varnik::App::Testing::WorldOptions StillClock() {
    Varnik::App::Testing::WorldOptions o;
    o.ClockFollowsFrames = false;
    return o;
}

// The opponent who attacks the player in the tests' notices.
inline constexpr int64_t Attacker = 7001;

inline std::shared_ptr<PlayerReplayItem> Replay(const char* attacker, int64_t attackerId, const char* defender,
                                                int64_t defenderId) {
    auto replay = std::make_shared<PlayerReplayItem>();
    replay->PlayerId = attackerId;
    replay->PlayerName = String(attacker);
    replay->PlayerCharLevel = 4;
    replay->PlayerRank = 140;
    replay->DefenderId = defenderId;
    replay->DefenderName = String(defender);
    replay->DefenderCharLevel = 6;
    replay->DefenderRank = 260;
    return replay;
}

// A notice of `type`; the player is the attacker of an Attack and the
// defender otherwise.
inline std::shared_ptr<BattleNotifyItem> Notice(BattleNotifyTypes type, bool attackerWin,
                                                const char* opponent = "Rival", const char* level = "Level_1_2") {
    auto notice = std::make_shared<BattleNotifyItem>();
    notice->BattleType = type;
    notice->AttackerWin = attackerWin;
    notice->Level = String(level);
    notice->Replay = type == BattleNotifyTypes::Attack ? Replay("Me", LoggedInWorld::PlayerId, opponent, Attacker)
                                                       : Replay(opponent, Attacker, "Me", LoggedInWorld::PlayerId);
    return notice;
}

class NoticeWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.withSupport = true;
        world.LogIn(player);
        ASSERT_FALSE(HasFatalFailure());
        savedMatch = MatchConfig::Default();
        ASSERT_TRUE(savedMatch) << "the sample holds a match configuration";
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
        notices = List("home/BattleStateList");
        tv = List("home/TVBattleList");
        mails = List("home/MailList");
        windows = world.engine->Templates().Instantiate("home/NoticeWindows");
        ASSERT_TRUE(notices && tv && mails && windows);
        world.Step(2);
        noticeList = notices->GetComponent<Gui_Group_BattleStateBehavior>();
        tvList = tv->GetComponent<Gui_Group_TVBattleBehavior>();
        mailList = mails->GetComponent<Gui_Group_MailBehavior>();
        ASSERT_TRUE(noticeList && tvList && mailList);
    }
    void TearDown() override { MatchConfig::Default(savedMatch); }

    // A list under its own span, its first row (354 below it) at the middle.
    std::shared_ptr<Platform::SceneObject> List(const char* path) {
        auto span = world.engine->CreateObject(std::string(path).substr(std::string(path).find('/') + 1) + "Span", canvas.get());
        span->AddComponent<Platform::RectTransform>();
        span->AddComponent<Gui_SpanBehavior>();
        spans.push_back(span);
        auto list = world.engine->Templates().Instantiate(path, span.get());
        if (list) list->SetLocalPosition(Platform::Vector3(0, 354, 0));
        return list;
    }
    float SpanHeight(const std::shared_ptr<Platform::SceneObject>& list) const {
        return list->Parent()->GetComponent<Gui_SpanBehavior>()->Height;
    }
    // A match configuration of the sample with another notice maximum.
    void KeepAtMost(int32_t max) {
        auto config = std::make_shared<MatchConfig>(*savedMatch);
        config->NotifyItemMax = max;
        MatchConfig::Default(config);
    }
    // The cache's notices, replaced, drawn into the list.
    void ShowNotices(std::vector<std::shared_ptr<BattleNotifyItem>> list) {
        world.Cache()->GetBattleNotifyItemsList() = std::move(list);
        Redraw();
    }
    void Redraw() {
        noticeList->PerformDisplay(std::make_shared<BattleNotifyList>(world.Cache()->GetBattleNotifyItemsList()));
        world.Step();
    }
    DateTime Now() const { return world.Cache()->ServerTime()->ServerNow(); }

    static std::shared_ptr<Platform::SceneObject> At(const Platform::Component& view, const std::string& path) {
        return view.Owner() ? view.Owner()->Find(path) : nullptr;
    }
    static bool Active(const Platform::Component& view, const std::string& path) {
        auto obj = At(view, path);
        return obj && obj->ActiveSelf();
    }
    static std::string TextAt(const Platform::Component& view, const std::string& path) {
        auto obj = At(view, path);
        auto text = obj ? obj->GetComponent<Platform::Text>() : nullptr;
        return text ? text->Content : std::string("<none>");
    }
    // What a reader sees of a rich text: its runs' characters.
    static std::string SeenAt(const Platform::Component& view, const std::string& path) {
        std::string seen;
        for (const auto& run : Platform::Render::ParseColorRuns(TextAt(view, path), Platform::Color::White()))
            seen += run.Text;
        return seen;
    }
    static std::string DigitsAt(const Platform::Component& view, const std::string& path) {
        auto obj = At(view, path);
        auto digits = obj ? obj->GetComponent<Tessil::LudraDez::DigiImageGroup>() : nullptr;
        return digits ? digits->text().str() : std::string("<none>");
    }
    bool PoppedUp(const std::string& window) const {
        auto object = windows->Find(window);
        auto popUp = object ? object->GetComponent<Varnik::Views::PopUpWindowComponent>() : nullptr;
        return popUp && popUp->IsPoppedUp();
    }

    LoggedInWorld world{StillClock()};
    std::shared_ptr<GameData> player = [] {
        auto p = std::make_shared<GameData>();
        p->CharacterLevel = 1;
        p->PlayerName = String("Me");
        return p;
    }();
    std::shared_ptr<MatchConfig> savedMatch;
    std::shared_ptr<Platform::SceneObject> cameraObject, canvas, notices, tv, mails, windows;
    std::vector<std::shared_ptr<Platform::SceneObject>> spans;
    std::shared_ptr<Gui_Group_BattleStateBehavior> noticeList;
    std::shared_ptr<Gui_Group_TVBattleBehavior> tvList;
    std::shared_ptr<Gui_Group_MailBehavior> mailList;
};

}  // namespace NoticeTest
