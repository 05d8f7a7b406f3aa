/*
 * Runs the client's game scene and answers the match host's calls from one match, chosen anew at
 * each call: a direct scene's while one is held, otherwise the one made by the last scene load.
 * OnStart has to run before the scene is loaded, as it offers the host, installs the mode services
 * and registers Configure for the scene. Configure then adds the windows, moves the old match to
 * _previous and shows a new one on the scene's board. Outcomes of both kinds of match leave
 * through the same _finished event.
 */
#include "app/GameSceneSubSystem.h"

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "game/board/GameModeServices.h"
#include "game/board/GamePlays.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneBuilder.h"
#include "game/views/scene/GameSceneRunner.h"
#include "game/views/scene/SceneMatch.h"
#include "game/views/scene/SceneSupport.h"
#include "gui/cards/CardInfoWindowLayer.h"
#include "gui/home/ChestWindowLayer.h"
#include "gui/home/DefenseSetupDialog.h"
#include "gui/home/DefenseSetupLayer.h"
#include "gui/levels/MatchWindowsLayer.h"
#include "gui/shell/EffectSceneLayer.h"
#include "gui/shell/GuideDialog.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/shell/SettingComponent.h"
#include "platform/engine/Engine.h"
#include "texts/TextHelper.h"

namespace Varnik::App {

namespace {

using Client::VarnikClientGlobal;
using PetList = GameModes::PetList;

// The player data cache's answers; before the server has sent the player's
// record there is no cache to ask, which is an error of the caller.
Client::ClientGameDataCache& Cache() {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!cache) throw Tessil::NullReferenceException("VarnikClientGlobal.DataCache == null");
    return *cache;
}

class CacheQueries final : public GameModes::IGameDataQueries {
public:
    std::shared_ptr<Model::GameData> Data() const override {
        // Unlike the other queries, which throw without a cache, this one answers null, so a
        // caller can use it to find out whether there is a record yet.
        const auto& cache = VarnikClientGlobal::DataCache();
        return cache ? cache->Data() : nullptr;
    }
    int32_t GetPlayerGameStepLimit(bool withCardAbilities) const override {
        return Cache().GetPlayerGameStepLimit(withCardAbilities);
    }
    std::string GetDisplayName() const override { return Cache().GetDisplayName().str(); }
    std::shared_ptr<Model::PlayerPetItem> GetSelectedAttackPet(int32_t index) const override {
        return Cache().GetSelectedAttackPet(index);
    }
    PetList GetAttackPets() const override { return Cache().GetAttackPets(); }
    Model::CardProfession GetAttackProfession() const override { return Cache().GetAttackProfession(); }
    std::shared_ptr<Model::PlayerPetItem> GetEquipedPet(Model::CardDeckTypes deck, int32_t index) const override {
        return Cache().GetEquipedPet(deck, index);
    }
    PetList GetSelectedPets(Model::CardDeckTypes deck) const override { return Cache().GetSelectedPets(deck); }
};

// The key of the main-line level GamePlays names; none for every other game
// (a battle, a replay, the defence set-up), which has no level to start again.
Tessil::String MainLineLevelKey() {
    const auto mode = Game::GamePlays::GameMode();
    // The cast also takes modes derived from GameModeLevel. It fails for a null mode too, so the
    // mode is dereferenced only when there is one.
    return dynamic_cast<const GameModes::GameModeLevel*>(mode.get()) ? mode->PlayingLevelKey() : Tessil::String();
}

class ClientTexts final : public GameModes::IGameTexts {
public:
    std::string GetNpcName(int32_t n) const override { return Varnik::TextHelper::GetNpcName(n); }
};

}  // namespace

std::vector<std::string> GameSceneLayerTemplates() {
    namespace Gui = VarnikScripts::GuiComponent;
    // Keep this list in step with the windows Configure adds: a window whose template is not named
    // here is not built ahead by the scene's preparation.
    std::vector<std::string> paths = {Gui::SceneDoorsTemplate, Gui::SettingComponent::TemplatePath,
                                      Gui::TutorialOverlayTemplate};
    for (const char* path : Gui::MatchWindowTemplates()) paths.emplace_back(path);
    paths.insert(paths.end(), {Gui::ChestWindowTemplate, Gui::DefenseSetupDialog::TemplatePath,
                               Gui::CardInfoWindowTemplate});
    return paths;
}

void AddGameSceneWindows(Views::SceneRunOptions& options,
                         const std::shared_ptr<const VarnikScripts::GuiComponent::LayoutLibrary>& layouts) {
    VarnikScripts::GuiComponent::AddGameSceneChestWindow(options, layouts);
    VarnikScripts::GuiComponent::AddGameSceneDefenseSetup(options, layouts);
    VarnikScripts::GuiComponent::AddGameSceneCardInfoWindow(options, layouts);
}

GameSceneSubSystem::GameSceneSubSystem() = default;
GameSceneSubSystem::GameSceneSubSystem(std::shared_ptr<const VarnikScripts::GuiComponent::LayoutLibrary> layouts)
    : _layouts(std::move(layouts)) {}
GameSceneSubSystem::~GameSceneSubSystem() = default;

// Reads _match and not Current(), so the session of a direct scene is not given here.
Game::GameSession* GameSceneSubSystem::Session() const noexcept { return _match ? &_match->Session() : nullptr; }

void GameSceneSubSystem::Play(const MatchPlay& play) { Views::PlayOn(play); }

bool GameSceneSubSystem::IsMatchOpen() const { return Current() && Current()->IsOpen(); }

// Without a match the command is dropped and the answer is false.
bool GameSceneSubSystem::Post(Game::MatchCommand command) { return Current() && Current()->Post(std::move(command)); }

std::shared_ptr<const MatchOutcome> GameSceneSubSystem::Outcome() const {
    std::shared_ptr<const MatchOutcome> outcome = Current() ? Current()->Outcome() : nullptr;
    // Right after a scene load the new match may have no outcome yet. If the match before it was
    // won, that outcome is still given for as long as the new match answers null. A direct match
    // gets no such fallback, because _previous belongs to the client's own scene.
    if (!outcome && !_direct && _previous) outcome = _previous->Outcome();
    return outcome;
}

IMatchBoardReads* GameSceneSubSystem::BoardReads() { return Current() ? Current()->BoardReads() : nullptr; }

IMatchSceneParts* GameSceneSubSystem::SceneParts() { return Current() ? Current()->SceneParts() : nullptr; }

void GameSceneSubSystem::HoldDirect(Views::SceneMatch* match) {
    // Null ends the hold, and Current() goes back to _match. The match is not owned here, so the
    // holder has to pass null before destroying it.
    _direct = match;
    // Each call with a match adds another handler, so a match is to be handed over once; a second
    // time would announce its outcome twice.
    if (match) match->Finished().Add([this](const MatchOutcome& outcome) { _finished.Invoke(outcome); });
}

std::shared_ptr<Model::BattleBriefInfo> GameSceneSubSystem::BattleBrief() {
    return Current() ? Current()->BattleBrief() : nullptr;
}

void GameSceneSubSystem::OnStart() {
    DezModule::OnStart();
    // shared_from_this needs a module already owned by a shared_ptr, so this work cannot move into
    // the constructor.
    auto self = std::static_pointer_cast<GameSceneSubSystem>(shared_from_this());
    Listeners += Mapper()->Provide<IMatchHost>(std::static_pointer_cast<IMatchHost>(self));
    Listeners += Mapper()->Provide<Views::IDirectMatchHolder>(std::static_pointer_cast<Views::IDirectMatchHolder>(self));
    GameModes::GameModeServices::Install(std::make_shared<CacheQueries>(), std::make_shared<ClientTexts>());
    Platform::Engine* engine = Platform::Engine::Current();
    // Without an engine there is no scene to register, but the host and the mode services above
    // are already in place.
    if (!engine) return;
    // The callback holds a bare `this`, so the module has to live as long as the scene can still
    // be loaded.
    Views::GameSceneBuilder::Register(*engine, [this](Platform::Engine& e) { Configure(e); });
    engine->Scenes().SetPreparation(Views::GameSceneBuilder::SceneName,
                                    Views::GameSceneBuilder::Preparation(GameSceneLayerTemplates()));
}

void GameSceneSubSystem::Configure(Platform::Engine& engine) {
    // The shell's layer, the windows of one match and, over them, the chest
    // window the win opens for each reward and the others.
    Views::SceneRunOptions windows;
    VarnikScripts::GuiComponent::AddMatchWindowsLayer(windows, _layouts);
    AddGameSceneWindows(windows, _layouts);
    // The windows are added before the match is shown, so they are in the scene when it begins.
    if (windows.GuiLayer) windows.GuiLayer(engine);
    // The scene's test game is for a scene entered without the boot.
    if (auto test = engine.FindObjectOfType<Views::LevelTestComponent>()) engine.DestroyImmediate(test->Owner());
    auto board = engine.FindObjectOfType<Views::BoardComponent>();
    // Leaves before the matches change hands: without a board, _match, _previous and the failure
    // text stay those of the last load.
    if (!board) {
        Tessil::Logs::LogError(Tessil::LogMessage(std::string("The game scene has no board view.")));
        return;
    }
    // Moved and not destroyed, since the old scene may still close its match. On a third load this
    // line frees the first match and keeps the second, and the next line makes the third.
    _previous = std::move(_match);
    _match = std::make_unique<Views::SceneMatch>();
    _failure.clear();
    // A failed frame (or a match that cannot be set up) is logged and kept;
    // the match stops there.
    _match->Session().SetFailureHandler([this](const std::string& what) {
        // The first failure since the load is the one kept; later ones are logged but do not
        // replace it. Clearing the text above lets the new match record its own.
        if (_failure.empty()) _failure = what;
        Tessil::Logs::LogError(Tessil::LogMessage("The match failed: " + what));
    });
    // The lose window's Retry starts it again from here.
    _match->SetLevelKey(MainLineLevelKey());
    _match->Finished().Add([this](const MatchOutcome& outcome) { _finished.Invoke(outcome); });
    _match->Show(*board);
}

}  // namespace Varnik::App
