/*
 * Shows one quest in a pop-up window and carries out its button presses. Start registers a
 * handler, so an incoming record reaches Open, which stores the quest with its two callbacks and
 * draws it through UpdateDisplay. The main button's label and its action are chosen in separate
 * methods by the same tests in the same order: completed, side level, challenge guide. A change to
 * one of them needs the same change in the other. A callback is moved to a local and its field
 * cleared before the window closes, and it runs last.
 */
#include "gui/levels/QuestDetailDialog.h"

#include <algorithm>
#include <string>

#include "cache/GameDataCache.h"
#include "game/views/CardImageComponent.h"
#include "gui/cards/CardImageFactoryHelper.h"
#include "gui/levels/QuestSupport.h"
#include "gui/shell/ICardImageFactory.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/QuestHelper.h"
#include "model/quest/QuestInfo.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

namespace QS = QuestSupport;
using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Data::ClientText;

namespace {

// Refers to the dialog weakly, because the dialog hands this object over as a shared handler and
// should not be kept alive by it. A record that arrives after the dialog has ended is dropped.
class Handler final : public Tessil::Dez::Mapping::IDezHandler<QuestDetailDialog::Record> {
public:
    explicit Handler(std::weak_ptr<QuestDetailDialog> dialog) : _dialog(std::move(dialog)) {}
    void Handle(const std::shared_ptr<QuestDetailDialog::Record>& value) override {
        if (auto me = _dialog.lock(); me && me->IsAlive()) me->Open(value);
    }

private:
    std::weak_ptr<QuestDetailDialog> _dialog;
};

}  // namespace

using namespace LayoutFields;

LayoutKindDef QuestDetailDialog::LayoutKind() {
    using C = QuestDetailDialog;
    return LayoutKindOf<C>(
        "QuestDetailDialog",
        {Ref<C>("titleText", &C::TitleText, {"Text"}), Ref<C>("descriptionText", &C::DescriptionText, {"Text"}),
         Ref<C>("rewardTitleText", &C::RewardTitleText, {"Text"}), Ref<C>("closeButton", &C::CloseButton, {"Button"}),
         Ref<C>("mainButton", &C::MainButton, {"Button"}),
         Ref<C>("debugClaimButton", &C::DebugClaimButton, {"Button"}),
         Ref<C>("mainButtonText", &C::MainButtonText, {"Text"}), Ref<C>("iconSpace", &C::IconSpace, {}),
         Refs<C>("progressItems", &C::ProgressItems, {"Gui_QuestProgressItemBehavior"}),
         Refs<C>("rewardIcons", &C::RewardIcons, {"ChestCardComponent"})});
}

void QuestDetailDialog::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void QuestDetailDialog::Start() {
    std::weak_ptr<QuestDetailDialog> weak = Self<QuestDetailDialog>();
    ProvideHandler<Record>(std::make_shared<Handler>(weak));
    // Wires a button to a member function. A button the layout leaves unset is skipped, and a
    // press does nothing once the dialog is no longer alive.
    auto subscribe = [&](const Platform::Handle<Platform::Button>& handle, void (QuestDetailDialog::*press)()) {
        if (auto button = handle.Lock())
            Listeners += button->OnClick.Subscribe([weak, press] {
                if (auto me = weak.lock(); me && me->IsAlive()) ((*me).*press)();
            });
    };
    subscribe(CloseButton, &QuestDetailDialog::HandleClose);
    subscribe(MainButton, &QuestDetailDialog::HandleButtonClick);
    subscribe(DebugClaimButton, &QuestDetailDialog::HandleDebugClaim);
    // Stays hidden until UpdateDisplay has checked the player's authority.
    QS::Show(DebugClaimButton, false);
}

void QuestDetailDialog::Open(const std::shared_ptr<Record>& record) {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
    QS::DestroyCard(_cardImg);
    // The quest and both callbacks are replaced together, so a callback from an earlier record
    // cannot run for this quest. A null record clears all three.
    _quest = record ? record->Quest : nullptr;
    _navigateCallBack = record ? record->NavigateCallBack : nullptr;
    _claimCallBack = record ? record->ClaimCallBack : nullptr;
    if (_quest) UpdateDisplay();
}

// Hides every row, slot and button first and then shows what applies, so it can run again for the
// same or another quest without leftovers. When the quest has no info object, it ends with those
// parts hidden.
void QuestDetailDialog::UpdateDisplay() {
    auto* cache = QS::Cache();
    QS::Show(DebugClaimButton, cache && cache->HasAuthority(Varnik::Model::DevAuthority::ModifyCurrency));
    for (const auto& row : ProgressItems) QS::Show(row, false);
    for (const auto& slot : RewardIcons) QS::Show(slot, false);
    QS::DestroyCard(_cardImg);
    for (auto& card : _rewardImgs) QS::DestroyCard(card);
    _rewardImgs.clear();
    QS::Show(MainButton, false);
    const auto info = _quest ? _quest->GetQuestObject() : nullptr;
    if (!info) return;

    // Comes before the rows read Progress by index and before the completion test further down.
    _quest->EnsureProgressValid();
    QS::SetText(TitleText, info->GetQuestName().str());
    QS::SetText(DescriptionText, info->GetQuestDescription().str());
    {
        auto space = IconSpace.Lock();
        _cardImg = QS::MakeIconCard(info->Icon, space.get());
    }

    for (std::size_t i = 0; i < info->Items.size(); ++i) {
        const auto& item = info->Items[i];
        // Item, progress entry and row are matched by index. An item that lacks one of them is
        // skipped and the later ones keep their own rows; with three items and two rows, the third
        // item is not shown.
        if (!item || i >= _quest->Progress.size() || !_quest->Progress[i] || i >= ProgressItems.size()) continue;
        auto row = ProgressItems[i].Lock();
        if (!row) continue;
        QS::Show(ProgressItems[i], true);
        row->PerformDisplay(item);
        row->UpdateProgress(_quest->Progress[i]);
    }

    auto rows = Varnik::Helpers::CardImageFactoryHelper::CreateReceiveItems(info->Reward);
    if (rows.empty()) {
        QS::Show(RewardTitleText, false);
    } else {
        QS::Show(RewardTitleText, true);
        // Rewards beyond the number of slots are cut off: six rewards with four slots give four
        // cards. This also keeps RewardIcons[i] in range in the loop below.
        if (rows.size() > RewardIcons.size()) rows.resize(RewardIcons.size());
        auto factory = Get<ICardImageFactory>();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!factory || !rows[i]) continue;
            bool isNew = false;
            auto card = Varnik::Helpers::CardImageFactoryHelper::CreateCard(factory.get(), rows[i], isNew);
            auto slot = RewardIcons[i].Lock();
            if (!card || !card->Owner()) continue;
            // The card already exists when its slot turns out to be gone. It would never enter
            // _rewardImgs, which the next redraw uses for its clean-up, so it is destroyed here.
            if (!slot) {
                card->Owner()->GetEngine().Destroy(card->Owner());
                continue;
            }
            QS::Show(RewardIcons[i], true);
            if (auto holder = slot->CardHolder.Lock()) {
                card->Owner()->SetParent(holder.get(), false);
                card->Owner()->SetLocalPosition(Platform::Vector3::Zero());
            }
            QS::Show(slot->NewImage, isNew);
            if (auto num = slot->CardNum.Lock()) num->text(String(std::to_string(rows[i]->Num)));
            _rewardImgs.emplace_back(card);
        }
    }

    const bool sideLevel = info->GetBindingSideLevelObject() != nullptr;
    // Completion is tested first, so a finished quest with a side level offers Claim and not Enter
    // or Goto. When no branch applies, the button stays hidden as set above.
    if (_quest->GetIsCompleted()) {
        QS::Show(MainButton, true);
        QS::SetText(MainButtonText, ClientText::ButtonText_Claim());
    } else if (sideLevel) {
        QS::Show(MainButton, true);
        QS::SetText(MainButtonText, info->BindingLocation.IsNullOrEmpty() ? ClientText::ButtonText_Enter()
                                                                          : ClientText::ButtonText_Goto());
    } else if (info->GuideToChallenge) {
        QS::Show(MainButton, true);
        QS::SetText(MainButtonText, ClientText::ButtonText_Goto());
    }
}

void QuestDetailDialog::CloseWindow() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close();
}

// The quest is cleared before the callback runs, so another press of the main button finds no
// quest info and returns without claiming again.
void QuestDetailDialog::ClaimAndClose() {
    auto claim = _claimCallBack;
    _claimCallBack = nullptr;
    _navigateCallBack = nullptr;
    _quest = nullptr;
    CloseWindow();
    QS::RunAction(claim);
}

void QuestDetailDialog::HandleButtonClick() {
    const auto info = _quest ? _quest->GetQuestObject() : nullptr;
    if (!info) return;
    if (_quest->GetIsCompleted()) {
        ClaimAndClose();
        return;
    }
    // From here on the quest is not completed. Without a side level, the only action left is the
    // way to the challenges, and it needs GuideToChallenge.
    if (!info->GetBindingSideLevelObject()) {
        if (!info->GuideToChallenge) return;
        CloseWindow();
        if (auto manager = Get<Varnik::Views::WindowManagerComponent>()) {
            // The dialog is already closed at this point. Pop-ups of the Assist and Normal layers
            // are cleared before the home page is requested, and the highlight on the challenge
            // entry is requested last.
            manager->ClearPopUpWindows(Varnik::Functions::WindowLayers::Assist);
            manager->ClearPopUpWindows(Varnik::Functions::WindowLayers::Normal);
        }
        Rexes::GuiBackHomePage().Invoke();
        Rexes::GuiHighlightGameSystem().Invoke(Varnik::Model::GameSystemEnum::ChallengeMode);
        return;
    }
    // This is the Enter case of UpdateDisplay: no place on the map to go to, so the level is
    // requested directly. The dialog stays open and keeps its callbacks.
    if (info->BindingLocation.IsNullOrEmpty()) {
        Rexes::RequestStartQuestSideLevel().Invoke(_quest->Quest);
        return;
    }
    // An unmet pre-condition shows its OK dialog; the window stays open.
    if (!Varnik::Helpers::QuestHelper::CheckCondition(_quest, true)) return;
    // Moved to a local because the field is cleared before the window closes. Unlike a claim, this
    // path keeps _quest.
    auto navigate = _navigateCallBack;
    _navigateCallBack = nullptr;
    _claimCallBack = nullptr;
    CloseWindow();
    QS::RunAction(navigate);
}

// Closes without running a callback. With the quest cleared, a later press of the main button
// returns early.
void QuestDetailDialog::HandleClose() {
    _claimCallBack = nullptr;
    _quest = nullptr;
    CloseWindow();
}

// Takes the same path as a normal claim but without the completion test, so it works at any
// progress. UpdateDisplay shows its button only to players with the ModifyCurrency authority.
void QuestDetailDialog::HandleDebugClaim() { ClaimAndClose(); }

}  // namespace VarnikScripts::GuiComponent
