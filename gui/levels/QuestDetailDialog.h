#pragma once
// A quest's detail window (a QuestDetailDialogVo handed to the mapper): name
// and description, the icon card, one progress row per condition item, the
// reward cards, and the main button: Claim for a completed quest, Enter for a
// side level played where it stands, Goto for a side level on the map or a
// quest that leads to the challenges. A developer claim button shows for
// players allowed to change currencies.
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "game/views/CardImageComponent.h"
#include "gui/cards/ChestCardComponent.h"
#include "gui/levels/Gui_QuestProgressItemBehavior.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/LevelVos.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class QuestDetailDialog final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(QuestDetailDialog, Tessil::LudraDez::DezBehaviour)
public:
    using Record = Varnik::ClientModel::QuestDetailDialogVo;
    QuestDetailDialog() = default;
    // A copy takes the parts; it shows no quest and holds no callback.
    QuestDetailDialog(const QuestDetailDialog& other)
        : DezBehaviour(other),
          TitleText(other.TitleText),
          DescriptionText(other.DescriptionText),
          RewardTitleText(other.RewardTitleText),
          CloseButton(other.CloseButton),
          MainButton(other.MainButton),
          DebugClaimButton(other.DebugClaimButton),
          MainButtonText(other.MainButtonText),
          IconSpace(other.IconSpace),
          ProgressItems(other.ProgressItems),
          RewardIcons(other.RewardIcons) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Text> TitleText;
    Platform::Handle<Platform::Text> DescriptionText;
    Platform::Handle<Platform::Text> RewardTitleText;
    Platform::Handle<Platform::Button> CloseButton;
    Platform::Handle<Platform::Button> MainButton;
    Platform::Handle<Platform::Button> DebugClaimButton;
    Platform::Handle<Platform::Text> MainButtonText;
    Platform::Handle<Platform::SceneObject> IconSpace;
    std::vector<Platform::Handle<Gui_QuestProgressItemBehavior>> ProgressItems;
    std::vector<Platform::Handle<ChestCardComponent>> RewardIcons;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void Open(const std::shared_ptr<Record>& record);
    void UpdateDisplay();
    void HandleButtonClick();
    void HandleClose();
    void HandleDebugClaim();

    const std::shared_ptr<Varnik::QuestModel::PlayerQuest>& Quest() const noexcept { return _quest; }
    std::size_t RewardCardCount() const noexcept { return _rewardImgs.size(); }

private:
    void CloseWindow();
    // Takes the claim callback, forgets both and the quest, closes, runs it.
    void ClaimAndClose();

    Varnik::ClientModel::Action _navigateCallBack;
    Varnik::ClientModel::Action _claimCallBack;
    std::shared_ptr<Varnik::QuestModel::PlayerQuest> _quest;
    Platform::Handle<Varnik::Views::CardImageComponent> _cardImg;
    std::vector<Platform::Handle<Varnik::Views::CardImageComponent>> _rewardImgs;
};

}  // namespace VarnikScripts::GuiComponent
