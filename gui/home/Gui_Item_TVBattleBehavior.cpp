/*
 * Draws one recorded battle and answers its three buttons. Start wires the buttons once, while
 * each redraw replaces the two handlers behind the title buttons, so a click acts for the battle
 * drawn last. A redraw passes each side's pets to SetListPet in turn, and both calls move their
 * old cards through the same static list, so one has to finish before the next begins. The replay
 * button hands the whole notice to the match player and falls back to a dialog.
 */
#include "gui/home/Gui_Item_TVBattleBehavior.h"

#include <exception>
#include <string>

#include "framework/core/environment/Logs.h"
#include "game/board/GamePlays.h"
#include "gui/home/CatSupport.h"
#include "gui/home/HotpotViewHelpers.h"
#include "gui/home/NoticeViews.h"
#include "gui/shell/LayoutFields.h"
#include "gui/shell/MatchHostAccess.h"
#include "gui/viewmodels/DialogVos.h"
#include "helpers/DateTimeHelper.h"
#include "registry/IInfoCacheService.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

// Nothing locks this list, so rebuilds have to run one after another; a rebuild started inside
// another would clear the cards the outer one still wants to reuse.
Gui_Item_TVBattleBehavior::Cards Gui_Item_TVBattleBehavior::_cacheGuiList;

void Gui_Item_TVBattleBehavior::Start() {
    std::weak_ptr<Gui_Item_TVBattleBehavior> weak = Self<Gui_Item_TVBattleBehavior>();
    // The handler is looked up at click time, so the button can be wired before any replay is
    // known. While none is drawn the handler is empty and the click does nothing.
    CatSupport::OnClick<Gui_Item_TVBattleBehavior>(Listeners, TitleLBtn, weak, [](Gui_Item_TVBattleBehavior& me) {
        if (me._onLeftPlayerInfo) me._onLeftPlayerInfo();
    });
    CatSupport::OnClick<Gui_Item_TVBattleBehavior>(Listeners, TitleRBtn, weak, [](Gui_Item_TVBattleBehavior& me) {
        if (me._onRightPlayerInfo) me._onRightPlayerInfo();
    });
    CatSupport::OnClick<Gui_Item_TVBattleBehavior>(Listeners, RepalyBtn, weak,
                                                   [](Gui_Item_TVBattleBehavior& me) { me.Gui_Replay(); });
    ViewBehaviourOf::Start();
}

void Gui_Item_TVBattleBehavior::OnDestroy() {
    ViewBehaviourOf::OnDestroy();
    _attackPets.clear();
    _defendPets.clear();
}

LayoutKindDef Gui_Item_TVBattleBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Item_TVBattleBehavior;
    const std::vector<std::string> digits = {"DigiImageGroup"}, button = {"Button"}, text = {"Text"};
    return LayoutKindOf<C>(
        "Gui_Item_TVBattleBehavior",
        {Ref<C>("titleL", &C::TitleL, text), Ref<C>("titleR", &C::TitleR, text),
         Ref<C>("levelAttack", &C::LevelAttack, digits), Ref<C>("levelDefend", &C::LevelDefend, digits),
         Ref<C>("towerIconGroup", &C::TowerIconGroup, {}), Ref<C>("towerCount", &C::TowerCount, digits),
         Ref<C>("titleLBtn", &C::TitleLBtn, button), Ref<C>("titleRBtn", &C::TitleRBtn, button),
         Ref<C>("time", &C::Time, text), Ref<C>("repalyBtn", &C::RepalyBtn, button),
         Ref<C>("cardGroupL", &C::CardGroupL, {}), Ref<C>("cardGroupR", &C::CardGroupR, {}),
         Ref<C>("defendStatus", &C::DefendStatus, {}), Ref<C>("attackStar", &C::AttackStar, {"Image"}),
         Ref<C>("attackProfessionIcon", &C::AttackProfessionIcon, {"IndexedImage"}), SpritesOf<C>("stars", &C::Stars)});
}

void Gui_Item_TVBattleBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_Item_TVBattleBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    // Cleared ahead of the early return: an item given no replay must not open the players of the
    // one before. Its texts and cards stay as they were in that case.
    _onLeftPlayerInfo = nullptr;
    _onRightPlayerInfo = nullptr;
    const auto& notice = DisplayedData();
    const auto replay = notice ? notice->Replay : nullptr;
    if (!replay) return;
    NoticeViews::SetDigits(TowerCount, std::to_string(replay->TowerCount));
    CatSupport::SetActive(TowerIconGroup, replay->TowerCount > 0);
    SetListPet(replay->PlayerPets, _attackPets, CardGroupL.Lock().get());
    SetListPet(replay->DefenderPets, _defendPets, CardGroupR.Lock().get());
    NoticeViews::SetDigits(LevelAttack, std::to_string(replay->PlayerCharLevel));
    NoticeViews::SetDigits(LevelDefend, std::to_string(replay->DefenderCharLevel));
    NoticeViews::SetText(TitleL, NoticeViews::Literal(replay->GetPlayerDisplayName()));
    NoticeViews::SetText(TitleR, NoticeViews::Literal(replay->GetDefenderDisplayName()));
    if (auto icon = AttackProfessionIcon.Lock()) icon->UpdateIndex(static_cast<int32_t>(replay->PlayerProfession));
    // Star 0 shows the defence mark and hides the star picture; any other value does the reverse.
    // With Star 2 the picture becomes Stars[2], so the list is indexed by the star count itself.
    CatSupport::SetActive(DefendStatus, replay->Star == 0);
    HotpotViews::Show(AttackStar, replay->Star != 0);
    // A star count outside the pictures keeps the picture.
    if (auto star = AttackStar.Lock(); star && replay->Star >= 0 && static_cast<std::size_t>(replay->Star) < Stars.size())
        if (const auto& sprite = Stars[static_cast<std::size_t>(replay->Star)]) star->SpriteAsset = sprite;
    NoticeViews::SetText(Time, Varnik::Helpers::DateTimeHelper::GetNowSpanString(notice->Time, HotpotViews::ServerNow()));
    // The ids are copied, so the handlers do not need the replay to stay alive. They hold a plain
    // this, which works because they are stored in the item itself and its copy constructor leaves
    // them out.
    const int64_t left = replay->PlayerId, right = replay->DefenderId;
    _onLeftPlayerInfo = [this, left] { ShowBriefInfo(left); };
    _onRightPlayerInfo = [this, right] { ShowBriefInfo(right); };
}

// Rebuilds one side's cards in pet order, reusing before producing. With 3 living cards and 5
// pets, three are redrawn and two produced; with 3 cards and 1 pet, one is redrawn and two are
// destroyed.
void Gui_Item_TVBattleBehavior::SetListPet(const std::vector<std::shared_ptr<Varnik::Model::PlayerPetItem>>& pets,
                                           Cards& cards, Platform::SceneObject* parent) {
    _cacheGuiList.clear();
    for (auto& card : cards)
        if (card && card->IsAlive()) _cacheGuiList.push_back(std::move(card));
    cards.clear();
    std::size_t next = 0;
    for (const auto& pet : pets) {
        std::shared_ptr<Gui_Item_TVCardBehavior> card;
        // The exchange leaves a null in the pool, so a card has one owner at a time and the
        // clean-up loop cannot destroy one that is in use.
        if (next < _cacheGuiList.size()) card = std::exchange(_cacheGuiList[next++], nullptr);
        if (!card) {
            try {
                card = Produce<Gui_Item_TVCardBehavior>();
            } catch (const std::exception& e) {
                Tessil::Logs::LogError(Tessil::LogMessage(std::string("The TV card view: ") + e.what()));
            }
            // One failed card ends the list, and the remaining pets get none. The pool is used up
            // by then, because a card is produced only when no old one is left.
            if (!card || !card->Owner()) break;
            // Done for new cards only; a reused card comes from the same side and keeps its parent
            // and scale.
            if (parent) card->Owner()->SetParent(parent, true);
            card->Owner()->SetLocalScale(Platform::Vector3(CardScale, CardScale, CardScale));
        }
        card->PerformDisplay(pet);
        cards.push_back(std::move(card));
    }
    for (std::size_t i = next; i < _cacheGuiList.size(); ++i)
        if (_cacheGuiList[i]) HotpotViews::DestroySceneObject(_cacheGuiList[i]->Owner());
    _cacheGuiList.clear();
}

void Gui_Item_TVBattleBehavior::Gui_Replay() {
    const auto& notice = DisplayedData();
    // Without a recorded game there is nothing to play, as for a notice.
    bool started = false;
    if (notice && notice->Replay && notice->Replay->Record) {
        try {
            Varnik::Functions::PlayMatch(Varnik::App::PlayBattleNotify{notice});
            started = true;
        } catch (const std::exception& e) {
            Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("The TV replay did not start: ") + e.what()));
        }
    }
    if (started) {
        // Raised only after PlayMatch has returned; if it throws, the player stays here and gets
        // the dialog below.
        Varnik::Client::Rexes::CloseDoorToGameScene().Invoke();
        return;
    }
    auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
    dialog->Message = Tessil::String(Varnik::Data::ClientText::ReplayNotExist());
    Handle<Varnik::ClientModel::OkDialogVo>(dialog);
}

void Gui_Item_TVBattleBehavior::ShowBriefInfo(int64_t playerId) {
    if (auto info = Get<Varnik::App::IInfoCacheService>()) info->ShowPlayerInfo(playerId);
}

}  // namespace VarnikScripts::GuiComponent
