#pragma once
// What the tests that play a level in the client's game scene share: the
// player logged in on the main UI with a new level on the list, the list's
// card pressed, the player's stick the sample's win scenario was solved with,
// the scene's board and its open match, a scenario's gestures fed as pointer
// input, and whether the win window is up.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "game/board/GameSession.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/ScenarioGestures.h"
#include "gui/levels/Gui_LevelSelectItemBehavior.h"
#include "gui/levels/Gui_LevelSelectPageBehavior.h"
#include "gui/levels/WinWindowComponent.h"
#include "gui/windows/PopUpWindows.h"
#include "model/player/CharacterAbilityInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerItems.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Widgets.h"

namespace VarnikAppTest {

// Logs `player` in with the support and data modules, loads the main UI and
// the content's data cache, and puts `level` on the player's main line as new.
inline void LogInOnTheMainUI(Varnik::App::Testing::LoggedInWorld& world, std::shared_ptr<Varnik::Model::GameData> player,
                             const char* level) {
    world.withSupport = true;
    world.withData = true;
    world.LogIn(std::move(player));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    world.engine->Scenes().LoadScene("MainUI");
    world.Step(3);
    world.LoadContent();
    ASSERT_TRUE(world.data);
    world.data->BuildDataCache();
    auto item = std::make_shared<Varnik::Model::PlayerLevelItem>();
    item->Level = Tessil::String(level);
    item->State = Varnik::Model::LevelPlayState::New;
    world.Cache()->RebuildLevelCache({item});
}

// Presses the card of `level` in the main UI's level list (its start is the
// card's: the cost test, then StartLevel).
inline void PressListCard(Varnik::App::Testing::LoggedInWorld& world, const char* level) {
    std::shared_ptr<Platform::SceneObject> pageObj;
    for (const auto& root : world.engine->RootObjects())
        if (root->GetName().str() == "MainUI") pageObj = root->Find("LevelSelectCanvas/LevelSelect/LevelSelectPage");
    ASSERT_TRUE(pageObj);
    auto page = pageObj->GetComponent<VarnikScripts::GuiComponent::Gui_LevelSelectPageBehavior>();
    ASSERT_TRUE(page);
    page->UpdateState(true, false, 0);
    world.Step();
    page->PerformDisplay(world.Cache()->Data());
    world.Step(2);
    auto item = page->FindItem(Tessil::String(level));
    ASSERT_TRUE(item && item->GuiItem());
    auto button = item->GuiItem()->Owner()->GetComponent<Platform::Button>();
    ASSERT_TRUE(button && button->Click());
}

// The scenario was played with the game's default stick (five long): a
// player without a character record holds the level-0 branch stick (four
// long, popped by hand), on which its fifth tap finds no room.
inline void GiveDefaultStick(Varnik::Model::GameData& player) {
    player.CharacterAbility = std::make_shared<Varnik::Model::CharacterAbilityInfo>();
    player.CharacterAbility->Enabled = true;
    player.CharacterAbility->BaseStick = Tessil::String("Stick.Default");
}

inline std::shared_ptr<Varnik::Views::BoardComponent> SceneBoard(const Varnik::App::Testing::LoggedInWorld& world) {
    return world.engine->FindObjectOfType<Varnik::Views::BoardComponent>();
}

inline Varnik::Game::GameSession* OpenSession(const Varnik::App::Testing::LoggedInWorld& world) {
    auto board = SceneBoard(world);
    return board ? board->OpenSession() : nullptr;
}

// Feeds the gestures frame by frame into the engine's input until they are
// used; with `applied`, each input goes there timed by the session frame the
// rules take it on, as the scene runner records a game.
inline bool PlayOut(Varnik::App::Testing::LoggedInWorld& world, Varnik::Views::ScenarioGestures& gestures,
                    std::chrono::milliseconds limit, std::vector<Varnik::Game::ScenarioInput>* applied = nullptr) {
    return world.RunUntil(
        [&] {
            auto board = SceneBoard(world);
            auto* session = board ? board->OpenSession() : nullptr;
            if (board && session)
                gestures.Feed(board.get(), *session, world.engine->FixedDeltaTime(), world.engine->TimeScale(),
                              world.engine->GetInput(), [&](const Varnik::Game::ScenarioInput& in, bool, bool) {
                                  if (applied) applied->push_back(Varnik::Views::ScenarioGestures::AsApplied(in, *session));
                              });
            return gestures.Used();
        },
        limit);
}

inline std::shared_ptr<Platform::SceneObject> WinWindow(const Varnik::App::Testing::LoggedInWorld& world) {
    auto win = world.engine->FindObjectOfType<VarnikScripts::GuiComponent::WinWindowComponent>();
    return win ? win->OwnerShared() : nullptr;
}

inline bool WinShown(const Varnik::App::Testing::LoggedInWorld& world) {
    auto win = WinWindow(world);
    auto popup = win ? win->GetComponent<Varnik::Views::PopUpWindowComponent>() : nullptr;
    return popup && popup->IsPoppedUp();
}

}  // namespace VarnikAppTest
