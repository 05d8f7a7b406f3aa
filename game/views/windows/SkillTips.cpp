/*
 * Fills and opens the panel that shows a pet's skill, for either side. SetupWindow stores weak
 * references to the board and pet plus two callbacks, and UpdateWindow builds the contents from
 * them and pops the window up. Clicks and the Rexes actions end in OnHandleUse or Close. After
 * opening and closing, SyncGate tells the rules whether the player's own panel is showing, so that
 * state is derived afresh and not tracked separately.
 */
#include "game/views/windows/SkillTips.h"

#include "config/GameConfigInfo.h"
#include "framework/ludra/ButtonHelper.h"
#include "game/board/TazenBoard.h"
#include "game/skills/AttackSkills.h"
#include "game/skills/SkillExtensions.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenPetList.h"
#include "helpers/CardHelper.h"
#include "gui/windows/PopUpWindows.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"
#include "texts/EnumTexts.h"

namespace Varnik::Views {

using Client::Rexes;
using Game::PlayerSides;

std::shared_ptr<PopUpWindowComponent> SkillTipsComponent::Window() const {
    return Owner() ? Owner()->GetComponent<PopUpWindowComponent>() : nullptr;
}

void SkillTipsComponent::Start() {
    DezBehaviour::Start();
    Platform::Handle<SkillTipsComponent> self(Self<SkillTipsComponent>());
    if (auto cast = CastButton.Lock())
        Listeners += cast->OnClick.Subscribe([self] {
            if (auto me = self.Lock()) me->OnHandleUse();
        });
    if (auto close = CloseBtn.Lock())
        Listeners += close->OnClick.Subscribe([self] {
            auto me = self.Lock();
            if (!me) return;
            me->Close();
            if (auto board = me->_board.lock()) board->BoardView().CheckShowStickHint(true);
        });
    Listeners += Rexes::IsMySkillPanelOpened().SetComputed(
        Tessil::Delegate<bool()>([this] { return IsMyPanelOpened(); }), Tessil::Delegate<void(bool)>());
    Listeners += Rexes::IsDefenderSkillPanelOpened().SetComputed(
        Tessil::Delegate<bool()>([this] { return IsDefenderPanelOpened(); }), Tessil::Delegate<void(bool)>());
    Listeners += Rexes::UseCurrentSkill().AddActionListener(Tessil::Delegate<void()>([this] { UseCurrentSkill(); }));
    Listeners += Rexes::CloseSkillPanel().AddActionListener(Tessil::Delegate<void()>([this] { Close(); }));
    // This hangs on the window's own event, so it does not rely on the closing having come through
    // Close. The close callback stays stored after it runs, until SetupWindow or OnDestroy
    // replaces it.
    if (auto window = Window())
        Listeners += window->WindowClosed.Subscribe([self] {
            auto me = self.Lock();
            if (!me) return;
            me->SyncGate();
            if (auto callback = me->_closeCallBack) callback();
            if (auto notice = me->NoticeBG.Lock()) notice->SetActive(false);
        });
    if (auto notice = NoticeBG.Lock()) notice->SetActive(false);
}

// Dropping the callbacks first releases what they captured and leaves nothing to call during the
// base teardown.
void SkillTipsComponent::OnDestroy() {
    _useCallBack = nullptr;
    _closeCallBack = nullptr;
    DezBehaviour::OnDestroy();
}

bool SkillTipsComponent::IsPoppedUp() const {
    auto window = Window();
    return window && window->IsPoppedUp();
}

// An expired pet counts as closed, even if the window is still up.
bool SkillTipsComponent::IsMyPanelOpened() const {
    auto pet = _pet.lock();
    return pet && pet->Side == PlayerSides::MySide && IsPoppedUp();
}

bool SkillTipsComponent::IsDefenderPanelOpened() const {
    auto pet = _pet.lock();
    return pet && pet->Side == PlayerSides::DefenderSide && IsPoppedUp();
}

void SkillTipsComponent::SyncGate() {
    // The rules take a board tap as the skill's aim while my panel shows.
    if (auto board = _board.lock()) board->Gates().SetSkillPanelOpened(IsMyPanelOpened());
}

// The fields must be set before UpdateWindow, which reads the board and pet from them. A second
// call replaces the earlier callbacks without running them here.
void SkillTipsComponent::SetupWindow(std::weak_ptr<Game::TazenBoard> board, std::weak_ptr<Game::TazenPet> pet,
                                     bool useEnabled, Callback useCallBack, Callback closeCallBack) {
    _board = std::move(board);
    _pet = std::move(pet);
    _useCallBack = std::move(useCallBack);
    _closeCallBack = std::move(closeCallBack);
    UpdateWindow(useEnabled);
}

namespace {
// The description of a pet whose skill repeats its side's last one: that
// skill's owner named, when it is another pet's.
std::string UseLastSkillText(const Game::TazenBoard& board, const Game::TazenPet& pet, std::string description) {
    // A pet without a skill also leaves here, since the cast of a null pointer gives null.
    if (!dynamic_cast<const Game::Skill_UseLastSkill*>(pet.Skill.get())) return description;
    const Game::TazenPetList* list = board.GetSkillList(pet.Side);
    const auto last = list ? list->LastUsedSkill : nullptr;
    if (!last || last == pet.Skill) return description;
    return Data::ClientText::GetUseLastSkillFormat(Helpers::CardHelper::GetPetName(last->PetItem));
}

// Any status but Success shows its text, even when the button was already disabled. The status can
// only keep or remove permission: with enabled false the result is false whatever CanSkillCast
// says.
bool CastAllowed(Game::TazenBoard& board, Game::TazenPet& pet, bool enabled) {
    // A status that names a missing target still lets the skill be aimed.
    const Model::SkillStatusCode status = pet.CheckSkill();
    if (status == Model::SkillStatusCode::Success) return enabled;
    board.BoardView().Indicator().ShowSmallNotifyText(
        Tessil::String(Model::Texts::SkillStatusCodeText::GetText(status)));
    return enabled && Game::SkillExtensions::CanSkillCast(status);
}
}  // namespace

void SkillTipsComponent::UpdateWindow(bool useEnabled) {
    auto board = _board.lock();
    auto pet = _pet.lock();
    // If either has expired, a refresh changes nothing, and a window already up stays as it is.
    if (!board || !pet) return;
    const bool mine = pet->Side == PlayerSides::MySide;
    std::string description = Helpers::CardHelper::GetPetDescriptions(pet->Side, pet->PetItem);
    if (auto icon = SkillImage.Lock(); icon && pet->Info)
        icon->UpdateIndex(static_cast<int32_t>(mine ? pet->Info->AttackSkillIcon : pet->Info->DefendSkillIcon));
    description = UseLastSkillText(*board, *pet, std::move(description));
    auto cast = CastButton.Lock();
    auto mode = SkillModeImage.Lock();
    if (pet->Skill) {
        if (mode && !SkillTypeGroup.empty()) mode->SpriteAsset = SkillTypeGroup[0];
        if (cast && cast->Owner()) cast->Owner()->SetActive(true);
        bool enabled = useEnabled && pet->IsEnergyMax() && mine;
        if (auto notice = NoticeBG.Lock()) notice->SetActive(false);
        // The other side's pet skips this check, so looking at it raises no status text, and its
        // button stays disabled through the mine term above.
        if (mine) enabled = CastAllowed(*board, *pet, enabled);
        if (cast) Tessil::LudraDez::ButtonHelper::SetEnabledWithEffect(*cast, enabled);
    } else {
        if (mode && SkillTypeGroup.size() > 1) mode->SpriteAsset = SkillTypeGroup[1];
        if (cast && cast->Owner()) cast->Owner()->SetActive(false);
    }
    if (auto intro = IntroTxt.Lock()) intro->Content = description;
    auto config = Infos::GameConfigInfo::Default();
    // This has to follow the skill branch, which may just have activated the button. A missing
    // config counts as manual casting being off.
    if ((!config || !config->CanManualCastMySkill) && cast && cast->Owner()) cast->Owner()->SetActive(false);
    auto window = Window();
    if (!window) return;
    window->WindowPopup = mine ? MyWindowPosition : DefenderWindowPosition;
    // My panel ignores clicks outside it, because a board tap then aims the skill.
    window->AeraClickClose = !mine;
    // Popped already: only the contents and the place are refreshed.
    window->PopUp(true, Functions::Valigns::Middle);
    // The gate reads the window's popped state, so syncing before PopUp would report a first
    // opening as closed.
    SyncGate();
}

bool SkillTipsComponent::CastButtonUsable() const {
    auto cast = CastButton.Lock();
    return cast && cast->Owner() && cast->Owner()->ActiveInHierarchy() && cast->IsInteractable();
}

// When the button is hidden or disabled, for instance with manual casting off, the same action
// just dismisses the panel.
void SkillTipsComponent::UseCurrentSkill() {
    if (CastButtonUsable()) OnHandleUse();
    else Close();
}

// Closing comes first, so the gate is synced before the callback acts. Moving the callback out and
// clearing the field makes it run at most once per SetupWindow, and lets it set up the panel again
// without its new callback being wiped. An empty callback, as for the other side's pet, leaves
// only the close.
void SkillTipsComponent::OnHandleUse() {
    Close();
    auto callback = std::move(_useCallBack);
    _useCallBack = nullptr;
    if (callback) callback();
}

void SkillTipsComponent::Close() {
    if (auto window = Window()) window->Close();
    // Needed even without a window, where it clears the gate. Repeating it after the WindowClosed
    // handler is harmless, as it writes the current state and does not toggle.
    SyncGate();
}

}  // namespace Varnik::Views
