#pragma once
// The window over the board in defence set-up: which pets defend (an attack
// deck or the stored defence pets), saving the towers as they stand
// (SetupDefenseTower), leaving for the home page (asking first once anything
// changed, saved or not), and restarting the board on another level and
// tower count chosen in three drop-downs. Its board changes go to the game
// session as the board's input does.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/HomeVos.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelEnums.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Model {
class PlayerDefenseInfo;
}
namespace Varnik::App {
struct MatchDefenseEdit;
}

namespace VarnikScripts::GuiComponent {

class DefenseSetupDialog final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(DefenseSetupDialog, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr int32_t RequestChannel = 1;
    static constexpr const char* TemplatePath = "home/DefenseSetupDialog";
    // The deck panel's tweens.
    static constexpr float PanelCloseSeconds = 0.15f;
    static constexpr float PanelOpenSeconds = 0.2f;

    DefenseSetupDialog() = default;
    // Written out because a copy has no chosen deck and nothing changed.
    DefenseSetupDialog(const DefenseSetupDialog& other)
        : DezBehaviour(other), RankLevelDropDown(other.RankLevelDropDown), LevelDropDown(other.LevelDropDown),
          TowerCountDropDown(other.TowerCountDropDown), CreateLevelButton(other.CreateLevelButton),
          SetupDefendButton(other.SetupDefendButton), ExitButton(other.ExitButton),
          ChangeCardDeckButton(other.ChangeCardDeckButton), BGCloseButton(other.BGCloseButton),
          CardDeckSelectPanel(other.CardDeckSelectPanel), AttackA(other.AttackA), AttackB(other.AttackB),
          AttackC(other.AttackC), AttackD(other.AttackD), AttackE(other.AttackE), Defend(other.Defend) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Dropdown> RankLevelDropDown;
    Platform::Handle<Platform::Dropdown> LevelDropDown;
    Platform::Handle<Platform::Dropdown> TowerCountDropDown;
    Platform::Handle<Platform::Button> CreateLevelButton;
    Platform::Handle<Platform::Button> SetupDefendButton;
    Platform::Handle<Platform::Button> ExitButton;
    Platform::Handle<Platform::Button> ChangeCardDeckButton;
    Platform::Handle<Platform::Button> BGCloseButton;
    Platform::Handle<Platform::SceneObject> CardDeckSelectPanel;
    Platform::Handle<Platform::Toggle> AttackA, AttackB, AttackC, AttackD, AttackE, Defend;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;

    void Open(const std::shared_ptr<Varnik::ClientModel::DefenseSetupVo>& record);
    void UpdateLevels();
    void CreateLevel();
    void ChangeAttack(std::optional<Varnik::Model::CardDeckTypes> type);
    void UpdateCardDeck();
    void TogglePanel();
    void ClosePanel();
    void Save();
    void Exit();

    bool IsDirty() const;
    std::optional<Varnik::Model::CardDeckTypes> CardDeckType() const noexcept { return _cardDeckType; }
    // The record a save sends, from the defence editor's towers.
    static std::shared_ptr<Varnik::Model::PlayerDefenseInfo> BuildDefense(const Varnik::App::MatchDefenseEdit& setup);
    // The tower count of a tower drop-down option.
    static int32_t TowerCountOf(int32_t option) noexcept { return 10 * option + 10; }

private:
    // The six toggles, attack decks A to E then the stored defence.
    std::vector<Platform::Handle<Platform::Toggle>> Toggles() const;
    static bool IsDefenseLanding();
    void GoHome();

    std::optional<Varnik::Model::CardDeckTypes> _cardDeckType;
    bool _cardDeckDirty = false;
};

}  // namespace VarnikScripts::GuiComponent
