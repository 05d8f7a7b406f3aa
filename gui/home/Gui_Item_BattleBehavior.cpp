/*
 * Fills one row from a battle notice and handles its three buttons. A redraw sets the widgets and
 * stores the handler that the info button calls, so the click listeners are registered just once,
 * in Start. Replay starts the match directly and falls back to a dialog. Revenge passes through up
 * to two questions and a queued step, then SendRevenge looks up the notice in the cache, sends the
 * request and starts the match when the reply arrives. In both cases the door to the game scene
 * closes only after the match has started.
 */
#include "gui/home/Gui_Item_BattleBehavior.h"

#include <exception>
#include <string>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "game/board/GamePlays.h"
#include "gui/home/CatSupport.h"
#include "gui/home/HotpotViewHelpers.h"
#include "gui/home/NoticeViews.h"
#include "gui/shell/LayoutFields.h"
#include "gui/shell/MatchHostAccess.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/ToolTips.h"
#include "helpers/CardHelper.h"
#include "helpers/DateTimeHelper.h"
#include "model/battle/HotpotInfo.h"
#include "model/player/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "protocol/BattleMessages.h"
#include "registry/IInfoCacheService.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"
#include "texts/TextHelper.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Data::ClientText;
using Varnik::Model::BattleNotifyItem;
using Varnik::Model::BattleNotifyTypes;

namespace {

constexpr Platform::Color Red{1, 0, 0, 1};

// Shown both when the notice has no record to play and when starting the replay throws.
void ShowReplayMissing() {
    auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
    dialog->Message = Tessil::String(ClientText::ReplayNotExist());
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::OkDialogVo>(dialog);
}

// The tool-tip trigger on the object or under it.
std::shared_ptr<Varnik::Views::TooltipTrigger> TipOf(Platform::SceneObject* object) {
    if (!object) return nullptr;
    // A trigger on the object itself wins over one further down.
    if (auto own = object->GetComponent<Varnik::Views::TooltipTrigger>()) return own;
    return object->GetComponentInChildren<Varnik::Views::TooltipTrigger>(true);
}

// The change shown with its icon when not 0, else the icon hidden and no text.
void ShowChange(const Gui_Item_BattleBehavior::Object& icon, const Gui_Item_BattleBehavior::Digits& digits,
                int32_t value) {
    CatSupport::SetActive(icon, value != 0);
    // A zero change clears the digits instead of showing 0, which also wipes a number left from an
    // earlier draw.
    NoticeViews::SetDigits(digits, value != 0 ? NoticeViews::Signed(value) : std::string());
}

}  // namespace

void Gui_Item_BattleBehavior::Start() {
    // The listeners get a weak pointer, so a registered click does not keep the view alive.
    std::weak_ptr<Gui_Item_BattleBehavior> weak = Self<Gui_Item_BattleBehavior>();
    CatSupport::OnClick<Gui_Item_BattleBehavior>(Listeners, CharacterInfoBtn, weak, [](Gui_Item_BattleBehavior& me) {
        // Calls whatever handler the last redraw stored. It is empty when the notice has no
        // opponent to show, and the click then does nothing.
        if (me._onGetBriefInfo) me._onGetBriefInfo();
    });
    CatSupport::OnClick<Gui_Item_BattleBehavior>(Listeners, ReplayBtn, weak,
                                                 [](Gui_Item_BattleBehavior& me) { me.Gui_Replay(); });
    CatSupport::OnClick<Gui_Item_BattleBehavior>(Listeners, RevengeBtn, weak,
                                                 [](Gui_Item_BattleBehavior& me) { me.Gui_Revenge(); });
    ViewBehaviourOf::Start();
}

LayoutKindDef Gui_Item_BattleBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Item_BattleBehavior;
    const std::vector<std::string> digits = {"DigiImageGroup"}, button = {"Button"}, text = {"Text"},
                                   indexed = {"IndexedImage"};
    // Each entry ties a layout field name to a member and lists the component type expected there.
    // The plain scene object handles have an empty list.
    return LayoutKindOf<C>(
        "Gui_Item_BattleBehavior",
        {Ref<C>("title", &C::Title, text), Ref<C>("name", &C::Name, text), Ref<C>("level", &C::Level, digits),
         Ref<C>("rankNum", &C::RankNum, digits), Ref<C>("time", &C::Time, text),
         Ref<C>("towerIconGroup", &C::TowerIconGroup, {}), Ref<C>("towerCount", &C::TowerCount, digits),
         Ref<C>("rankIncrementNum", &C::RankIncrementNum, digits), Ref<C>("goldIcon", &C::GoldIcon, {}),
         Ref<C>("goldIncrementNum", &C::GoldIncrementNum, digits), Ref<C>("ringIcon", &C::RingIcon, {}),
         Ref<C>("ringIncrementNum", &C::RingIncrementNum, digits), Ref<C>("diamondIcon", &C::DiamondIcon, {}),
         Ref<C>("diamondIncrementNum", &C::DiamondIncrementNum, digits), Ref<C>("hotpot", &C::Hotpot, {"Image"}),
         Ref<C>("hotpotType", &C::HotpotType, indexed), Ref<C>("star", &C::Star, indexed),
         Ref<C>("revengeBtn", &C::RevengeBtn, button), Ref<C>("characterInfoBtn", &C::CharacterInfoBtn, button),
         Ref<C>("getRank", &C::GetRank, {}), Ref<C>("replayBtn", &C::ReplayBtn, button)});
}

// The copy constructor takes the handles over as they are, so they still point at the source's
// objects until the map turns them to the copy's own.
void Gui_Item_BattleBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_Item_BattleBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    const auto& notice = DisplayedData();
    // Cleared before the null check, so that after a notice is taken away the info button cannot
    // open the previous opponent.
    _onGetBriefInfo = nullptr;
    _briefInfoPlayer = 0;
    if (!notice) return;
    const auto& replay = notice->Replay;
    // Read once, so the revenge button and the elapsed time below are judged at the same moment.
    const Tessil::DateTime now = HotpotViews::ServerNow();

    // A notice may come without a replay. Towers and stars then count as 0 and their icons are
    // hidden.
    const int32_t towers = replay ? replay->TowerCount : 0;
    NoticeViews::SetDigits(TowerCount, std::to_string(towers));
    CatSupport::SetActive(TowerIconGroup, towers > 0);

    // The grabbed hotpot, only with a definition.
    const auto definition =
        notice->Hotpot && !notice->Hotpot->Hotpot.IsNullOrEmpty() ? notice->Hotpot->GetHotpotObject() : nullptr;
    HotpotViews::Show(Hotpot, definition != nullptr);
    HotpotViews::Show(HotpotType, definition != nullptr);
    if (definition) {
        // The definition's type serves directly as the badge's image index.
        if (auto badge = HotpotType.Lock()) badge->UpdateIndex(static_cast<int32_t>(definition->Type));
        if (auto image = Hotpot.Lock()) {
            const std::string key = "Hotpot/" + Varnik::Helpers::CardHelper::GetHotpotRes(true, definition->ImageKey);
            if (auto sprite = GetEngine().SpriteAssets().FindAs<Platform::Sprite>(key)) image->SpriteAsset = sprite;
            if (auto tip = TipOf(image->Owner())) tip->text = Varnik::TextHelper::GetText(definition->Name);
        }
    }

    HotpotViews::Show(RevengeBtn, notice->CanRevenge(now));

    const int32_t stars = replay ? replay->Star : 0;
    HotpotViews::Show(Star, stars != 0);
    // Stars count from 1 and the images from 0: 3 stars show image 2. Zero stars must not get
    // here, as the index would be -1.
    if (auto star = Star.Lock(); star && stars != 0) star->UpdateIndex(stars - 1);

    // Only these kinds have a result line. For another kind, or without a replay, the info handler
    // stays empty and the player id 0.
    if (replay && (notice->BattleType == BattleNotifyTypes::Attack || notice->BattleType == BattleNotifyTypes::Defend ||
                   notice->BattleType == BattleNotifyTypes::RevengeDefend)) {
        // Decides which side of the replay is the opponent: the defender for an attack, the
        // replay's player for the two defend kinds. Name, rank, level and info id below all follow
        // this choice and must stay in step.
        const bool attack = notice->BattleType == BattleNotifyTypes::Attack;
        std::string title;
        if (attack) {
            const std::string name = replay->GetDefenderDisplayName();
            // A defender id of 0 with a name that is a whole number means an NPC, and the number
            // is looked up for its name. With any other id a player called 123 is still shown as
            // 123.
            const auto npc = replay->DefenderId == 0 ? NoticeViews::WholeNumber(name) : std::nullopt;
            title = npc ? Varnik::TextHelper::GetNpcName(*npc) : NoticeViews::Literal(name);
        } else {
            title = NoticeViews::Literal(replay->GetPlayerDisplayName());
        }
        NoticeViews::SetText(Title, title);
        if (auto name = Name.Lock()) {
            // White for the player's success, red for a loss.
            const bool won = attack == notice->AttackerWin;
            // The comparison covers both sides: an attack with AttackerWin true is a success, and
            // so is a defence with AttackerWin false. The two mixed cases are losses.
            name->GraphicColor = won ? Platform::Color::White() : Red;
            // For a defence the formats are crossed, because the attacker's win is the player's
            // failed defence.
            name->Content = attack ? (notice->AttackerWin ? ClientText::GetChallengeSuccessFormat(title)
                                                          : ClientText::GetChallengeFailFormat(title))
                                   : (notice->AttackerWin ? ClientText::GetDefendFailFormat(title)
                                                          : ClientText::GetDefendSuccessFormat(title));
        }
        NoticeViews::SetDigits(RankNum, std::to_string(attack ? replay->DefenderRank : replay->PlayerRank));
        NoticeViews::SetDigits(Level, std::to_string(attack ? replay->DefenderCharLevel : replay->PlayerCharLevel));
        _briefInfoPlayer = attack ? replay->DefenderId : replay->PlayerId;
        // The id is copied into the handler by value. The handler may use this because it is
        // stored in the view itself and the copy constructor leaves it behind.
        const int64_t player = _briefInfoPlayer;
        _onGetBriefInfo = [this, player] {
            if (auto info = Get<Varnik::App::IInfoCacheService>()) info->ShowPlayerInfo(player);
        };
    }

    NoticeViews::SetText(Time, Varnik::Helpers::DateTimeHelper::GetNowSpanString(notice->Time, now));

    ShowChange(GoldIcon, GoldIncrementNum, notice->GoldMod);
    CatSupport::SetActive(GetRank, notice->RankMod != 0);
    // Follows the same rule as ShowChange, but the object switched on and off is GetRank rather
    // than an icon beside the digits.
    NoticeViews::SetDigits(RankIncrementNum, notice->RankMod != 0 ? NoticeViews::Signed(notice->RankMod) : std::string());
    // The ring is drawn only when the layout supplies both its icon and its digits.
    if (RingIcon.Lock() && RingIncrementNum.Lock()) ShowChange(RingIcon, RingIncrementNum, notice->RingMod);
    ShowChange(DiamondIcon, DiamondIncrementNum, notice->DiamondMod);
    // The tip explains a diamond change, so it is set only when there is one. TipOf takes a null
    // object, which covers a layout without the icon.
    if (notice->DiamondMod != 0)
        if (auto tip = TipOf(DiamondIcon.Lock().get())) tip->text = ClientText::DefendScoreDown();
}

// Checks the notice, its replay and the record in turn, since each may be null.
void Gui_Item_BattleBehavior::Gui_Replay() {
    const auto& notice = DisplayedData();
    if (!notice || !notice->Replay || !notice->Replay->Record) {
        ShowReplayMissing();
        return;
    }
    try {
        Varnik::Functions::PlayMatch(Varnik::App::PlayBattleNotify{notice});
    } catch (const std::exception& e) {
        Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("The notice's replay did not start: ") + e.what()));
        ShowReplayMissing();
        return;
    }
    // Reached only when PlayMatch returned normally. After a throw the player stays on this page
    // with the dialog.
    Rexes::CloseDoorToGameScene().Invoke();
}

// Builds the rest of the revenge as one function, then either runs it at once or hangs it on the
// yes answer of the protection dialog. Without that answer nothing is queued or sent.
void Gui_Item_BattleBehavior::Gui_Revenge() {
    const auto notice = DisplayedData();
    if (!notice) return;
    // The tapped notice itself goes through the dialogs, not this view (which
    // a redraw may give another notice meanwhile).
    std::function<void()> goOn = [notice] {
        Tessil::QueuedAction::Do([notice] {
            const auto& cache = VarnikClientGlobal::DataCache();
            // Checked inside the queued step, after any protection dialog, so it reflects the
            // slots at that moment rather than at the tap.
            if (cache && cache->IsHotpotSlotFull()) {
                auto ask = std::make_shared<Varnik::ClientModel::YesNoDialogVo>();
                ask->Message = Tessil::String(ClientText::StartBattleNoHotpot());
                ask->OnYes = Tessil::Box(Tessil::Delegate<void()>([notice] { SendRevenge(notice); }));
                // This step captures the notice and not the view, so it asks through the global
                // mapper instead of the view's own Handle.
                Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::YesNoDialogVo>(ask);
                return;
            }
            SendRevenge(notice);
        });
    };
    const auto data = CatSupport::Data();
    // Protection counts as running while its end lies after the server's time. An end equal to now
    // asks nothing.
    if (data && data->BattleProtectEndTime > HotpotViews::ServerNow()) {
        auto ask = std::make_shared<Varnik::ClientModel::YesNoDialogVo>();
        ask->Message = Tessil::String(ClientText::StartBattleNoProtect());
        ask->OnYes = Tessil::Box(Tessil::Delegate<void()>(goOn));
        Handle<Varnik::ClientModel::YesNoDialogVo>(ask);
        return;
    }
    goOn();
}

void Gui_Item_BattleBehavior::SendRevenge(const std::shared_ptr<BattleNotifyItem>& notice) {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!cache || !notice) return;
    const auto& list = cache->GetBattleNotifyItemsList();
    int32_t index = -1;
    // Matches the very same object, not equal contents. In a list A, B, C the notice B gives 1; if
    // A is dropped and D added before sending, B gives 0.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == notice) index = static_cast<int32_t>(i);
    if (index < 0) {
        Tessil::Logs::LogWarning(Tessil::LogMessage("The notice to avenge is no longer kept: no revenge sent."));
        return;
    }
    using Sender = Varnik::Protocol::Updaters::ProtocolSender;
    // Attacker and level are read here and captured by value, because the request is built inside
    // the callback. Without a replay the attacker is sent as 0.
    const int64_t attacker = notice->Replay ? notice->Replay->PlayerId : 0;
    const Tessil::String level = notice->Level;
    auto future = CatSupport::Send<Sender::FutureOf<Varnik::Protocol::RefreshRevengeResult>>(
        "RefreshRevenge", [index, attacker, level](Sender& s) {
            auto request = std::make_shared<Varnik::Protocol::RefreshRevenge>();
            request->NotifyItemIndex = index;
            request->PlayerId = attacker;
            request->Level = level;
            return s.SendRefreshRevenge(request, Tessil::Networking::NetworkDeliveryMethods::Default,
                                        NoticeViews::RequestChannel);
        });
    // No future means there is no reply to wait for, so no match is started.
    if (!future) return;
    future
        ->OnResult([](const std::shared_ptr<Varnik::Protocol::RefreshRevengeResult>&) {
            // The server pushed the revenge opponent before its reply.
            const auto data = CatSupport::Data();
            // The match is read when the reply arrives, not when the request is sent. Without
            // player data a null match is passed on, and an exception from the start is logged and
            // leaves the door open.
            try {
                Varnik::Functions::PlayMatch(Varnik::App::PlayBattle{data ? data->CurrentBattleMatch : nullptr});
            } catch (const std::exception& e) {
                Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("The revenge did not start: ") + e.what()));
                return;
            }
            Rexes::CloseDoorToGameScene().Invoke();
        })
        .OnError(&CatSupport::ShowError);
}

}  // namespace VarnikScripts::GuiComponent
