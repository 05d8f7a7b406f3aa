#pragma once
// The window before a main level in the main UI's window layer: the player's
// high score on the level, the vitality it costs (red when the player cannot
// pay it), the first-time reward (closed until the level has a star), the
// series chest of side levels, and Start, Watch and Close. Start pays the
// vitality (or the diamonds for what is missing) through StartLevel and
// enters the game scene on the main line with level number 0; Watch fetches
// the level's replays of other players and plays one of them. The script
// function StartGame presses Start of the window while it is shown.
//
// No screen opens it on its own: SetupWindow with a level key fills and
// shows it. Start and Watch take one press each until the answer, the error
// or a No comes back, so a double tap sends nothing twice.
//
// Its parts are the layout's references, checked when the layouts load:
// LevelText, UpdateVitality, UpdateStar (texts), FristRewardChest (an image),
// StartButton, WatchButton, CloseButton, LevelSeriesChest.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/base/String.h"
#include "framework/core/helpers/DisposeCollector.h"
#include "framework/core/types/Results.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/IGameBeginWindow.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/definitions/DefinitionEnums.h"
#include "platform/engine/Widgets.h"

namespace Platform {
class VisualRandom;
}

namespace VarnikScripts::GuiComponent {

class GameBeginWindowComponent final : public Tessil::LudraDez::DezBehaviour, public IGameBeginWindow {
    TESSIL_CLASS(GameBeginWindowComponent, Tessil::LudraDez::DezBehaviour)
    GameBeginWindowComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    static constexpr const char* TemplatePath = "Levels/GameBeginWindow";
    static constexpr int32_t RequestChannel = 1;
    // The vitality cost's colours: the player can pay it, or cannot.
    static constexpr Platform::Color PayableColor = Platform::Color(1.0f, 0.87f, 0.416f, 1.0f);
    static constexpr Platform::Color ShortColor = Platform::Color(1.0f, 0.0f, 0.0f, 1.0f);

    Platform::Handle<Platform::Text> LevelText;
    Platform::Handle<Platform::Text> UpdateVitality;
    Platform::Handle<Platform::Text> UpdateStar;
    Platform::Handle<Platform::Image> FristRewardChest;
    Platform::Handle<Platform::Button> StartButton;
    Platform::Handle<Platform::Button> WatchButton;
    Platform::Handle<Platform::Button> CloseButton;
    Platform::Handle<Platform::SceneObject> LevelSeriesChest;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void OnDestroy() override;

    // Fills the window for the level and shows it; the callback runs once
    // when it closes.
    void SetupWindow(const Tessil::String& levelKey, std::function<void()> closeCallBack = {});
    void Gui_HandleBeginLevel();
    void HandleBeginLevel() override { Gui_HandleBeginLevel(); }
    void HandleWatch();
    void Close();

    // The replay to watch: of the replays of `data` recorded on the level's
    // challenge version, walked from the last to the first, the one at
    // draw × count (draw in [0, 1]); none when the data is of another level
    // or nothing was recorded on that version.
    static std::shared_ptr<Varnik::Model::PlayerReplayItem> GetPrimaryReplayItem(
        const Varnik::Model::PlayerReplayData* data, const Tessil::String& levelKey, int32_t version, float draw);

    const Tessil::String& CurrentLevelKey() const noexcept { return _currentLevelKey; }
    bool ButtonEnabled() const noexcept { return _buttonEnabled; }

private:
    void SetFirstReward(Varnik::Model::ChestQuality quality, bool open);
    void SendStartLevel(bool consumeDiamond);
    void OnRequestError(const std::shared_ptr<Tessil::ErrorResult>& error, const char* what);
    void OkDialog(const std::string& message);
    static void EnterGameScene();
    std::shared_ptr<GameBeginWindowComponent> Me() { return Self<GameBeginWindowComponent>(); }

    Tessil::String _currentLevelKey;
    bool _buttonEnabled = true;
    std::function<void()> _closeCallBack;
    // The offer under the script functions' interface, while shown.
    std::shared_ptr<Tessil::IDisposable> _offer;
};

}  // namespace VarnikScripts::GuiComponent
