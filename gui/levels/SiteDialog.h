#pragma once
// A quest site's dialog (a SiteDialogVo handed to the mapper): the NPC with
// its name, the site's title, its quests as rows (newest first, as many as
// there are rows) and, for sites that have one, the banking chest that fills
// with one currency. It answers the rows: navigation to a quest's place on
// the map, and the claim of a completed quest with the reward window, the
// currency flight, the outro dialogue and the quest's completions.
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "gui/levels/Gui_QuestItemBehavior.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/LevelVos.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/SiteInfo.h"
#include "platform/engine/Math.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class SiteDialog final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(SiteDialog, Tessil::LudraDez::DezBehaviour)
public:
    using Record = Varnik::ClientModel::SiteDialogVo;
    // The chest button's sprites.
    static constexpr int32_t ChestFilling = 0;
    static constexpr int32_t ChestFull = 1;
    // The name's entrance: from this far below, after the delay, in the time.
    static constexpr float NameDrop = 20;
    static constexpr float NameDelay = 0.5f;
    static constexpr float NameDuration = 0.5f;

    SiteDialog() = default;
    // A copy takes the parts; it shows no site.
    SiteDialog(const SiteDialog& other)
        : DezBehaviour(other),
          CloseButton(other.CloseButton),
          SiteNpc(other.SiteNpc),
          SiteNpcName(other.SiteNpcName),
          IslandTitleText(other.IslandTitleText),
          BankingChestTitleText(other.BankingChestTitleText),
          BankingGroup(other.BankingGroup),
          BankingCurrencyIcon(other.BankingCurrencyIcon),
          BankingChestButton(other.BankingChestButton),
          BankingChestPreviewButton(other.BankingChestPreviewButton),
          BankingChestProgress(other.BankingChestProgress),
          BankingChestOkIcon(other.BankingChestOkIcon),
          BankingFavFoodIcon(other.BankingFavFoodIcon),
          QuestTitleText(other.QuestTitleText),
          QuestItems(other.QuestItems) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Button> CloseButton;
    // An indexed image with a sprite per NPC id.
    Platform::Handle<Platform::SceneObject> SiteNpc;
    Platform::Handle<Platform::Text> SiteNpcName;
    Platform::Handle<Platform::Text> IslandTitleText;
    Platform::Handle<Platform::Text> BankingChestTitleText;
    Platform::Handle<Platform::SceneObject> BankingGroup;
    // Indexed by the currency's number.
    Platform::Handle<Platform::SceneObject> BankingCurrencyIcon;
    // Its indexed image shows the chest filling or full.
    Platform::Handle<Platform::Button> BankingChestButton;
    Platform::Handle<Platform::Button> BankingChestPreviewButton;
    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> BankingChestProgress;
    Platform::Handle<Platform::SceneObject> BankingChestOkIcon;
    // Indexed by the favourite food's number.
    Platform::Handle<Platform::SceneObject> BankingFavFoodIcon;
    Platform::Handle<Platform::Text> QuestTitleText;
    std::vector<Platform::Handle<Gui_QuestItemBehavior>> QuestItems;

    void OnCopied(const Platform::CopyMap& map) override;
    void Awake() override;
    void Start() override;

    // A null record is an argument error naming "value", a record without
    // site a null-reference error; a site record without asset key or data
    // id fails with an invalid-operation error and opens nothing.
    void Open(const std::shared_ptr<Record>& record);
    void UpdateDisplay();
    void UpdateBankingChest();
    // Whether the confirmation was shown.
    bool HandleOpenBankingChest();
    void HandlePreview();
    void HandleClose();
    void OnNavigateQuestLocation(Gui_QuestItemBehavior* sender);
    void OnClaimQuestReward(Gui_QuestItemBehavior* sender);
    void HandlePostQuestClaim(const std::shared_ptr<Varnik::QuestModel::QuestInfo>& info);
    void OkIconGlint(Platform::SceneObject& icon, Platform::Vector3 scale);

    const std::shared_ptr<Varnik::QuestModel::SiteInfo>& Site() const noexcept { return _siteInfo; }
    const Tessil::String& SiteKey() const noexcept { return _siteKey; }
    const Tessil::String& SiteDataId() const noexcept { return _siteId; }

private:
    void SendOpenChest();
    void CloseWindow();

    Platform::Vector3 _siteNpcNamePos;
    Platform::Vector3 _bankingOkIconScale = Platform::Vector3::One();
    std::shared_ptr<Varnik::QuestModel::SiteInfo> _siteInfo;
    Tessil::String _siteKey;
    Tessil::String _siteId;
};

}  // namespace VarnikScripts::GuiComponent
