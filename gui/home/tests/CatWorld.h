#pragma once
// The cats' tests share this: the kit's logged-in world on a clock that
// moves only when a test moves it, a level-1 player of the sample with all
// four cats' systems open, the cat group and the cats' windows made from
// their layouts, and the header's currency flights counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/testing/LoggedInWorld.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/home/Gui_Group_CatSlotBehavior.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/windows/PopUpWindows.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/GameData.h"
#include "model/player/PlayerItems.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace CatTest {

using namespace Varnik::Model;
using Tessil::DateTime;
using Tessil::String;
using Tessil::TimeSpan;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::WorldOptions;
using namespace VarnikScripts::GuiComponent;

inline WorldOptions StillClock() {
    WorldOptions o;
    o.ClockFollowsFrames = false;
    return o;
}

class CatWorld : public ::testing::Test {
protected:
    // The player as the server sends it; times are set from the server's now
    // once logged in (SetTimes).
    CatWorld() {
        player = std::make_shared<GameData>();
        player->CharacterLevel = 1;
        player->Gold = 100;
        player->OpenedGameSystem = {GameSystemEnum::GoldCat, GameSystemEnum::RingCat, GameSystemEnum::ProtectCat,
                                    GameSystemEnum::ChallengeCat};
        player->DefendTowerMin = 12;
        player->DefendTowerMax = 30;
    }
    // Collected two hours ago, two hours of cool-down left, four stars of the
    // first step, the timer chest started now.
    void SetTimes() {
        auto& data = *world.Cache()->Data();
        const DateTime now = world.Cache()->ServerTime()->ServerNow();
        data.GoldCat = now - TimeSpan::FromHours(2);
        data.ProtectionCat = std::make_shared<ProtectionCatState>();
        data.ProtectionCat->ProtectionLevel = 3;
        data.ProtectionCat->CoolDownFinishTime = now + TimeSpan::FromHours(2);
        data.ChallengeChest = std::make_shared<ChestState>();
        data.ChallengeChest->Value = 4;
        data.TimerChest = std::make_shared<ChestState>();
        data.TimerChest->StartTime = now;
    }
    void SetUp() override {
        world.LogIn(player);
        ASSERT_FALSE(HasFatalFailure());
        // The sample's player configuration (60 gold an hour, a store of eight hours).
        savedPlayer = PlayerConfig::Default();
        PlayerConfig::Default(nullptr);
        ASSERT_TRUE(PlayerConfig::Default() && PlayerConfig::Default() != savedPlayer);
        SetTimes();
        canvas = world.engine->CreateObject("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        cats = world.engine->Templates().Instantiate("home/CatGroup", canvas.get());
        windows = world.engine->Templates().Instantiate("home/CatWindows");
        ASSERT_TRUE(cats && windows);
        // The header's flights: the gold counter is the target of gold icons.
        auto ui = world.engine->CreateObject("FlyUI");
        fly = ui->AddComponent<CurrencyFlyEffectComponent>();
        for (const char* name : {"GoldIcon", "DiamondIcon", "RingIcon", "ExperienceIcon"}) {
            auto icon = world.engine->CreateObject(name, ui.get());
            targets.push_back(icon);
        }
        fly->GoldTarget = targets[0];
        fly->DiamondTarget = targets[1];
        fly->RingTarget = targets[2];
        fly->ExperienceTarget = targets[3];
        fly->GoldCat = cats->Find("GoldCat");
        group = cats->GetComponent<Gui_Group_CatSlotBehavior>();
        // The cats stand in the middle of the visible band.
        cats->SetPosition(Platform::Vector3(0, 0, 0));
        ASSERT_TRUE(group);
        world.Step(2);
        Show();
    }
    void TearDown() override { PlayerConfig::Default(savedPlayer); }
    void Show() {
        group->PerformDisplay(world.Cache()->Data());
        world.Step();
    }
    // Moves the clock and runs frames past a per-second refresh.
    void Pass(TimeSpan span) {
        world.clock->Advance(span);
        world.RunFor(1.05);
    }
    std::string Digits(const std::string& path) const {
        return cats->Find(path)->GetComponent<Tessil::LudraDez::DigiImageGroup>()->text().str();
    }
    std::string Text(const std::string& path) const {
        return cats->Find(path)->GetComponent<Platform::Text>()->Content;
    }
    bool PoppedUp(const std::string& window) const {
        auto object = windows->Find(window);
        auto popUp = object ? object->GetComponent<Varnik::Views::PopUpWindowComponent>() : nullptr;
        return popUp && popUp->IsPoppedUp();
    }
    // The flying copies of a counter alive now.
    int Flying(const std::string& name) const {
        int n = 0;
        for (const auto& c : fly->Owner()->Children())
            if (c->NameText() == name && !c->IsGoingAway() &&
                std::find(targets.begin(), targets.end(), c) == targets.end())
                ++n;
        return n;
    }
    // The most copies alive at once over `seconds`.
    int MostFlying(const std::string& name, double seconds) {
        int most = 0;
        for (double t = 0; t < seconds; t += world.engine->FixedDeltaTime()) {
            world.Step();
            most = std::max(most, Flying(name));
        }
        return most;
    }

    LoggedInWorld world{StillClock()};
    std::shared_ptr<GameData> player;
    std::shared_ptr<PlayerConfig> savedPlayer;
    std::shared_ptr<Platform::SceneObject> canvas, cats, windows;
    std::shared_ptr<Gui_Group_CatSlotBehavior> group;
    std::shared_ptr<CurrencyFlyEffectComponent> fly;
    std::vector<std::shared_ptr<Platform::SceneObject>> targets;
};

}  // namespace CatTest
