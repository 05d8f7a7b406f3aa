/*
 * Runs a site's window: the NPC's name, the banking chest, the quest rows and the two requests
 * sent from them. A record comes from the mapper to Open, which checks and stores the site;
 * UpdateDisplay then redraws everything from that site and the player cache. Opening the chest
 * goes from a yes/no question to a request, then to a reward dialog whose callback redraws the
 * window. Claiming a quest skips the question and ends by running the quest's completions. Replies
 * and callbacks hold weak handles, so they may outlive the window.
 */
#include "gui/levels/SiteDialog.h"

#include <algorithm>
#include <exception>
#include <string>

#include "cache/GameDataCache.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Logs.h"
#include "gui/levels/QuestSupport.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/GameData.h"
#include "model/quest/PlayerQuest.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"
#include "protocol/ChestMessages.h"
#include "protocol/QuestMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"
#include "texts/EnumTexts.h"
#include "texts/TextHelper.h"

namespace VarnikScripts::GuiComponent {

namespace QS = QuestSupport;
using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Data::ClientText;
using Varnik::Model::CurrencyTypes;
using Varnik::Model::PetFoodType;

namespace {

// Open reports a bad record by throwing, and for records from the mapper those exceptions end here
// in the log.
class Handler final : public Tessil::Dez::Mapping::IDezHandler<SiteDialog::Record> {
public:
    explicit Handler(std::weak_ptr<SiteDialog> dialog) : _dialog(std::move(dialog)) {}
    void Handle(const std::shared_ptr<SiteDialog::Record>& value) override {
        auto me = _dialog.lock();
        if (!me || !me->IsAlive()) return;
        // A faulty site record opens nothing; it must not take the caller down.
        try {
            me->Open(value);
        } catch (const std::exception& e) {
            Tessil::Logs::LogError(e.what());
        }
    }

private:
    std::weak_ptr<SiteDialog> _dialog;
};

std::string FoodText(PetFoodType food) { return Varnik::Model::Texts::EnumText<PetFoodType>::GetText(food); }

// Used for both the window's heading and the confirmation question, so the two name the chest
// alike.
std::string ChestTitle(const Varnik::QuestModel::SiteInfo& site) {
    return ClientText::GetBankingChestTitleFormat(FoodText(site.FavFood));
}

}  // namespace

using namespace LayoutFields;

LayoutKindDef SiteDialog::LayoutKind() {
    using C = SiteDialog;
    return LayoutKindOf<C>(
        "SiteDialog",
        {Ref<C>("closeButton", &C::CloseButton, {"Button"}), Ref<C>("siteNpc", &C::SiteNpc, {}),
         Ref<C>("siteNpcName", &C::SiteNpcName, {"Text"}), Ref<C>("islandTitleText", &C::IslandTitleText, {"Text"}),
         Ref<C>("bankingChestTitleText", &C::BankingChestTitleText, {"Text"}),
         Ref<C>("bankingGroup", &C::BankingGroup, {}), Ref<C>("bankingCurrencyIcon", &C::BankingCurrencyIcon, {}),
         Ref<C>("bankingChestButton", &C::BankingChestButton, {"Button"}),
         Ref<C>("bankingChestPreviewButton", &C::BankingChestPreviewButton, {"Button"}),
         Ref<C>("bankingChestProgress", &C::BankingChestProgress, {"ProgressBarComponent"}),
         Ref<C>("bankingChestOkIcon", &C::BankingChestOkIcon, {}),
         Ref<C>("bankingFavFoodIcon", &C::BankingFavFoodIcon, {}),
         Ref<C>("questTitleText", &C::QuestTitleText, {"Text"}),
         Refs<C>("questItems", &C::QuestItems, {"Gui_QuestItemBehavior"})});
}

void SiteDialog::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

// Records the icon's scale and the name's position before this dialog animates either of them. The
// animations start from these values, so a redraw in mid-flight cannot shift the resting state.
void SiteDialog::Awake() {
    DezBehaviour::Awake();
    if (auto icon = BankingChestOkIcon.Lock()) _bankingOkIconScale = icon->LocalScale();
    if (auto name = SiteNpcName.Lock(); name && name->Owner()) _siteNpcNamePos = name->Owner()->LocalPosition();
}

void SiteDialog::Start() {
    std::weak_ptr<SiteDialog> weak = Self<SiteDialog>();
    ProvideHandler<Record>(std::make_shared<Handler>(weak));
    // Wires one button: a button absent from the layout is skipped, and each press checks that the
    // dialog is still alive before it acts.
    auto subscribe = [&](const Platform::Handle<Platform::Button>& handle, std::function<void(SiteDialog&)> press) {
        if (auto button = handle.Lock())
            Listeners += button->OnClick.Subscribe([weak, press] {
                if (auto me = weak.lock(); me && me->IsAlive()) press(*me);
            });
    };
    subscribe(CloseButton, [](SiteDialog& d) { d.HandleClose(); });
    subscribe(BankingChestButton, [](SiteDialog& d) { d.HandleOpenBankingChest(); });
    subscribe(BankingChestPreviewButton, [](SiteDialog& d) { d.HandlePreview(); });
    // The rows are reused for every site, so they are subscribed once here and not in
    // UpdateDisplay, where each redraw would add another listener. The sender tells the handlers
    // which row was pressed.
    for (const auto& handle : QuestItems) {
        auto row = handle.Lock();
        if (!row) continue;
        Listeners += row->NavigateRequired.Subscribe([weak](Gui_QuestItemBehavior* sender) {
            if (auto me = weak.lock(); me && me->IsAlive()) me->OnNavigateQuestLocation(sender);
        });
        Listeners += row->ClaimRewardRequired.Subscribe([weak](Gui_QuestItemBehavior* sender) {
            if (auto me = weak.lock(); me && me->IsAlive()) me->OnClaimQuestReward(sender);
        });
    }
}

// Every check comes before the first assignment, so a rejected record leaves the previous site in
// place and does not pop up the window.
void SiteDialog::Open(const std::shared_ptr<Record>& record) {
    if (!record) throw Tessil::ArgumentNullException("value");
    if (!record->Site) throw Tessil::NullReferenceException();
    const Tessil::Value site(record->Site);
    // Two identifiers are kept: the key looks up the island's title text, while the id selects the
    // site's quests and names the site in the chest request.
    const String key = Tessil::DataStorage::GetAssetKey(site);
    const String id = Tessil::DataStorage::GetDataId(site);
    if (key.IsNullOrEmpty()) throw Tessil::InvalidOperationException("Site key is empty.");
    if (id.IsNullOrEmpty()) throw Tessil::InvalidOperationException("Site id is empty.");
    _siteInfo = record->Site;
    _siteKey = key;
    _siteId = id;
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
    UpdateDisplay();
}

// A full redraw, run on opening and again after a chest or a quest reward; each run also replays
// the name's entrance.
void SiteDialog::UpdateDisplay() {
    if (!_siteInfo) return;
    const auto& site = *_siteInfo;
    if (auto indexed = QS::IndexedOf(SiteNpc)) indexed->UpdateName(site.SiteNpc);
    if (auto name = SiteNpcName.Lock()) {
        name->Content = Varnik::TextHelper::GetText<Varnik::QuestModel::NpcInfo>(site.SiteNpc);
        if (auto* object = name->Owner()) {
            auto& tweens = GetEngine().Tweens();
            // The fade runs on the text and the move on its object, so both targets are cleared;
            // otherwise an unfinished animation would compete with the new one.
            tweens.Kill(name.get());
            tweens.Kill(object);
            name->GraphicColor = Platform::Color(1, 1, 1, 0);
            // Measured from the position saved in Awake, not the current one, so the name ends at
            // the same place however often it is replayed. It waits here, transparent, until the
            // delay has passed.
            object->SetLocalPosition(_siteNpcNamePos - Platform::Vector3(0, NameDrop, 0));
            Platform::WidgetTweens::FadeTo(tweens, *name, 1.0f, NameDuration)
                ->SetEase(Platform::Ease::Linear)
                .SetDelay(NameDelay);
            tweens.LocalMove(*object, _siteNpcNamePos, NameDuration)->SetEase(Platform::Ease::OutQuad).SetDelay(NameDelay);
        }
    }
    QS::SetText(IslandTitleText, Varnik::TextHelper::GetText(_siteKey));
    // A site whose currency is None has no banking chest, and the whole group is hidden.
    if (site.BankingCurrency != CurrencyTypes::None) {
        QS::Show(BankingGroup, true);
        QS::SetText(BankingChestTitleText, ChestTitle(site));
        UpdateBankingChest();
    } else {
        QS::Show(BankingGroup, false);
    }

    // Rows are hidden first, so those left over when there are fewer quests than rows stay hidden.
    for (const auto& row : QuestItems) QS::Show(row, false);
    auto* cache = QS::Cache();
    auto quests = cache ? cache->GetQuestsBySite(_siteId) : std::vector<std::shared_ptr<Varnik::QuestModel::PlayerQuest>>();
    // Must come before the sort, whose comparison dereferences both entries.
    quests.erase(std::remove(quests.begin(), quests.end(), nullptr), quests.end());
    // Latest start first, with ties left in the cache's order: starts of 10, 30 and 30 become the
    // two 30s as they came, then 10.
    std::stable_sort(quests.begin(), quests.end(),
                     [](const auto& a, const auto& b) { return a->StartTime > b->StartTime; });
    QS::Show(QuestTitleText, !quests.empty());
    // Quests beyond the number of rows are not shown; after the sort, those are the ones that
    // started earliest.
    for (std::size_t i = 0; i < quests.size() && i < QuestItems.size(); ++i) {
        auto row = QuestItems[i].Lock();
        if (!row) continue;
        QS::Show(QuestItems[i], true);
        row->PerformDisplay(quests[i]);
    }
}

void SiteDialog::UpdateBankingChest() {
    auto* cache = QS::Cache();
    // Called from UpdateDisplay after the None test, but the test is repeated so that the method
    // also holds up when called by itself.
    if (!cache || !cache->Data() || !_siteInfo || _siteInfo->BankingCurrency == CurrencyTypes::None) return;
    const auto currency = _siteInfo->BankingCurrency;
    QS::SetSprite(BankingCurrencyIcon, static_cast<int32_t>(currency));
    const int32_t amount = cache->GetCurrency(currency);
    const auto config = Varnik::Model::PlayerConfig::Default();
    const int32_t max = config ? config->CurrencyBankingMax : 0;
    // A maximum of 0 or less counts as full, as the chest widgets take it.
    const float rate = max > 0 ? static_cast<float>(amount) / static_cast<float>(max) : 1.0f;
    if (auto bar = BankingChestProgress.Lock()) {
        // With 150 of 600 the bar reads "150/600" and its rate is 0.25.
        bar->SetText(String(std::to_string(amount) + "/" + std::to_string(max)));
        bar->UpdateProgress(rate, false);
    }
    // The comparison is >= because the amount may exceed the maximum: 700 of 600 gives about 1.17
    // and still counts as full.
    const bool full = rate >= 1.0f;
    auto button = BankingChestButton.Lock();
    if (button && button->Owner())
        if (auto indexed = button->Owner()->GetComponent<Tessil::LudraDez::IndexedImage>())
            indexed->UpdateIndex(full ? ChestFull : ChestFilling);
    // The open button and its icon appear only when the bank is full.
    QS::Show(BankingChestButton, full);
    QS::Show(BankingChestOkIcon, full);
    if (full)
        if (auto icon = BankingChestOkIcon.Lock()) OkIconGlint(*icon, _bankingOkIconScale);
    const auto food = _siteInfo->FavFood;
    if (food != PetFoodType::Any && food != PetFoodType::EnergyBall)
        QS::SetSprite(BankingFavFoodIcon, static_cast<int32_t>(food));
}

void SiteDialog::OkIconGlint(Platform::SceneObject& icon, Platform::Vector3 scale) {
    auto& tweens = GetEngine().Tweens();
    // Each redraw with a full bank comes through here. Without the kill, endless tweens would pile
    // up on the icon, and without the scale reset a new one would start from the middle of the
    // last pulse.
    tweens.Kill(&icon);
    icon.SetLocalScale(scale);
    // Each half of the pulse takes 0.3 s, so out and back is 0.6 s, repeated without end.
    tweens.Scale(icon, 1.3f, 0.3f)->SetEase(Platform::Ease::OutQuad).SetLoops(-1, Platform::LoopType::Yoyo);
}

// Returns true once the question has been handed to the mapper, not when the chest is opened;
// nothing is sent until the player answers yes.
bool SiteDialog::HandleOpenBankingChest() {
    auto* cache = QS::Cache();
    if (!_siteInfo || _siteInfo->BankingCurrency == CurrencyTypes::None || _siteId.IsNullOrEmpty() || !cache)
        return false;
    const auto currency = _siteInfo->BankingCurrency;
    // This checks the site's BankingAmount, the sum named in the question, whereas the button is
    // shown by the configured CurrencyBankingMax. A change to one threshold does not move the
    // other.
    if (cache->GetCurrency(currency) < _siteInfo->BankingAmount) return false;
    std::string currencyName;
    if (auto text = Varnik::Model::ClientTextInfo::GetTextInfoByEnumValue(currency)) {
        currencyName = text->Text.str();
    } else {
        // With no text for the currency, the question uses the enum constant's name. The null
        // pointer only carries the enum's type.
        currencyName = TessilEnumClass(static_cast<CurrencyTypes*>(nullptr)).EnumName(static_cast<int64_t>(currency));
    }
    auto vo = std::make_shared<Varnik::ClientModel::YesNoDialogVo>();
    vo->Message = String(ClientText::GetAskOpenSiteChestFormat(_siteInfo->BankingAmount, currencyName, ChestTitle(*_siteInfo)));
    vo->Align = Varnik::Functions::Valigns::Top;
    const Platform::Handle<SiteDialog> weak(Self<SiteDialog>());
    vo->OnYes = QS::MakeAction([weak] {
        if (auto me = weak.Lock(); me && me->IsAlive()) me->SendOpenChest();
    });
    Handle<Varnik::ClientModel::YesNoDialogVo>(vo);
    return true;
}

void SiteDialog::SendOpenChest() {
    using Future = QS::Sender::FutureOf<Varnik::Protocol::OpenSiteChestResult>;
    const String site = _siteId;
    // Send calls the lambda before it returns, so capturing the local by reference is enough.
    auto future = QS::Send<Future>("OpenSiteChest", [&site](QS::Sender& s) {
        auto request = std::make_shared<Varnik::Protocol::OpenSiteChest>();
        request->Site = site;
        return s.SendOpenSiteChest(request, Tessil::Networking::NetworkDeliveryMethods::Default, 1);
    });
    // Null means Send has already handed an error to the mapper, so nothing more is reported here.
    if (!future) return;
    const Platform::Handle<SiteDialog> weak(Self<SiteDialog>());
    future
        ->OnResult([weak](const std::shared_ptr<Varnik::Protocol::OpenSiteChestResult>& result) {
            // A reply after the screen was left finds no dialog and is dropped.
            auto me = weak.Lock();
            if (!me || !me->IsAlive() || !result) return;
            auto chest = std::make_shared<Varnik::ClientModel::ChestGetVo>();
            chest->Reward = result->Rewards;
            chest->Quality = Varnik::Model::ChestQuality::Quality4;
            auto rewards = result->Rewards;
            // Runs when the reward dialog calls back, by which time this window may be gone, hence
            // the second weak check. The captured pointer keeps the rewards alive until then.
            chest->CallBack = QS::MakeAction([weak, rewards] {
                auto dialog = weak.Lock();
                if (!dialog || !dialog->IsAlive()) return;
                Rexes::GuiCheckTweenToHotpot().Invoke();
                auto button = dialog->BankingChestButton.Lock();
                // The fly effect is optional and starts from the chest button. It comes before the
                // redraw, which hides that button if the bank is no longer full.
                if (auto fly = dialog->Get<CurrencyFlyEffectComponent>())
                    fly->StartRewardFly(rewards, button ? button->Owner() : nullptr, 0);
                dialog->UpdateDisplay();
            });
            me->Handle<Varnik::ClientModel::ChestGetVo>(chest);
        })
        .OnError(&QS::ShowError);
}

// Passes the site's food and pets through the mapper to the preview dialog, which looks up the
// player's own cards itself.
void SiteDialog::HandlePreview() {
    if (!_siteInfo || _siteInfo->BankingCurrency == CurrencyTypes::None) return;
    auto vo = std::make_shared<Varnik::ClientModel::SiteChestPreviewDialogVo>();
    vo->FoodType = _siteInfo->FavFood;
    vo->Pets = _siteInfo->PreviewPets;
    Handle<Varnik::ClientModel::SiteChestPreviewDialogVo>(vo);
}

void SiteDialog::CloseWindow() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close();
}

void SiteDialog::HandleClose() { CloseWindow(); }

void SiteDialog::OnNavigateQuestLocation(Gui_QuestItemBehavior* sender) {
    const auto& quest = sender ? sender->DisplayedData() : nullptr;
    if (!quest) return;
    // The key is copied before the window closes, so navigation does not depend on what the row
    // holds afterwards.
    const String key = quest->Quest;
    CloseWindow();
    Rexes::NavigateToQuestLocation().Invoke(key, true);
}

void SiteDialog::OnClaimQuestReward(Gui_QuestItemBehavior* sender) {
    const auto quest = sender ? sender->DisplayedData() : nullptr;
    if (!quest) return;
    // Taken at the press, because a redraw may give the row another quest before the reply
    // arrives.
    const auto info = quest->GetQuestObject();
    const Platform::Handle<Gui_QuestItemBehavior> row(sender->Self<Gui_QuestItemBehavior>());
    using Future = QS::Sender::FutureOf<Varnik::Protocol::ClaimQuestRewardResult>;
    const String key = quest->Quest;
    auto future = QS::Send<Future>("ClaimQuestReward", [&key](QS::Sender& s) {
        auto request = std::make_shared<Varnik::Protocol::ClaimQuestReward>();
        request->Quest = key;
        return s.SendClaimQuestReward(request, Tessil::Networking::NetworkDeliveryMethods::Default, 1);
    });
    if (!future) return;
    const Platform::Handle<SiteDialog> weak(Self<SiteDialog>());
    future
        ->OnResult([weak, row, info](const std::shared_ptr<Varnik::Protocol::ClaimQuestRewardResult>& result) {
            // A reply after the screen was left finds no dialog and is dropped.
            auto me = weak.Lock();
            if (!me || !me->IsAlive()) return;
            const auto rewards = result ? result->Rewards : nullptr;
            // A reply without rewards skips the reward dialog and goes straight to the follow-up;
            // otherwise the follow-up waits for that dialog's callback.
            if (Varnik::Model::RewardInfo::IsNullOrEmpty(rewards)) {
                me->HandlePostQuestClaim(info);
                return;
            }
            auto chest = std::make_shared<Varnik::ClientModel::ChestGetVo>();
            chest->Reward = rewards;
            chest->Quality = Varnik::Model::ChestQuality::Quality4;
            chest->CallBack = QS::MakeAction([weak, row, info, rewards] {
                auto dialog = weak.Lock();
                if (!dialog || !dialog->IsAlive()) return;
                auto item = row.Lock();
                // If the row is gone the effect gets a null source, and the follow-up still runs.
                // The effect starts before the redraw, which hides and refills the rows.
                auto source = item ? item->Background.Lock() : nullptr;
                if (auto fly = dialog->Get<CurrencyFlyEffectComponent>()) fly->StartRewardFly(rewards, source.get(), 0);
                dialog->HandlePostQuestClaim(info);
            });
            me->Handle<Varnik::ClientModel::ChestGetVo>(chest);
        })
        .OnError(&QS::ShowError);
}

// Both claim paths end here. The rows are redrawn first; a quest without a definition stops after
// that, having no outro, completions or close flag to act on.
void SiteDialog::HandlePostQuestClaim(const std::shared_ptr<Varnik::QuestModel::QuestInfo>& info) {
    UpdateDisplay();
    if (!info) return;
    // Captures the quest definition but not the dialog, so it can still run after the window has
    // closed. The cache is fetched when it runs, which may be long after the claim if an outro
    // plays first.
    auto completions = [info] {
        auto* cache = QS::Cache();
        for (std::size_t i = 0; i < info->Completions.size(); ++i) {
            const auto& completion = info->Completions[i];
            if (!completion) continue;
            try {
                // The index is the position in the full list, with empty entries counted: if entry
                // 1 is null, the next completion still receives 2.
                completion->DoCompletion(cache, static_cast<int32_t>(i));
            } catch (const std::exception& e) {
                // One faulty completion leaves the others to run.
                Tessil::Logs::LogError(e.what());
            }
        }
    };
    // With a stored outro the completions wait for the dialogue to call back; without one they run
    // at once.
    if (auto outro = QS::DialogOf(info->OutroDialog)) {
        QS::PlayDialog(outro, completions);
    } else {
        completions();
    }
    // Does not wait for the outro: the window closes right after the dialogue has been handed
    // over.
    if (info->FinishClosePanel) CloseWindow();
}

}  // namespace VarnikScripts::GuiComponent
